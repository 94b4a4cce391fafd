#include "foundation/drawing/idcbase3d.h"

#include "foundation/bitmaps/dib.h"

namespace {

// Line styles drawn narrower than the pen: a thin core inside an edge.
constexpr int kEstiloBorde75 = 1236;
constexpr int kEstiloBorde25 = 1237;

}  // namespace

void IDCbase3D::SetPen(const TColorIG& colour, int width, int style, TDibIG* pattern, const TColorIG& background) {
  penStyle = style;
  penColour = colour;
  penPattern = pattern;
  if (background.valor != TColorIG::kNull && pattern && style != 0 && pattern->Bits_Per_Pixel() == 32 &&
      pattern->EsSoloGrises(0)) {
    if (!(recolouredPattern && pattern == lastPatternSource && colour == lastPenColour &&
          background == lastBackground)) {
      lastPatternSource = pattern;
      lastPenColour = colour;
      lastBackground = background;
      if (!recolouredPattern) recolouredPattern = new TDibIG;
      recolouredPattern->Asigna(*pattern, false);
      recolouredPattern->SustituyeColoresBN(background, colour);
      recolouredPattern->texto = "dibStyle_ST2";
    }
    penPattern = recolouredPattern;
  }
  int w = width;
  if (style == kEstiloBorde75 || style == kEstiloBorde25) {
    if (w < 10)
      w = w - (style == kEstiloBorde75 ? 3 : 4);
    else
      w = static_cast<int>(w * (style == kEstiloBorde75 ? 0.75 : 0.25));
    if (w < 1) w = 1;
  }
  CancelPolygonTexture();
  SetColor(colour);
  LineWidth(static_cast<float>(w));
}
