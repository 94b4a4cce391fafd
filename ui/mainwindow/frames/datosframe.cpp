#include "ui/mainwindow/frames/datosframe.h"

#include "foundation/runtime/settings/varconfig.h"
#include "foundation/text/vectors.h"

bool TDatosFrame::Lee_Config(TFrameFlotante* controller) {
  if (!controller) return false;
  TstringConfig* cfg = controller->GetConfigPos();
  if (!cfg) return false;
  DString text(cfg->cc_str());
  if (text.IsEmpty()) {
    // The 3-D view opens floating the first time.
    if (controller->GetFrameNameStored() == "TFrame_3D")
      text = "3,100,100,500,460";
    else
      return false;
  }
  return Lee_Texto(text);
}

bool TDatosFrame::Lee_Texto(const DString& text) {
  VectorS<DString> words(0, 10);
  text.Separa_En_Palabras(",", words, -1, false, true);
  if (words.Numero() < 5) return false;
  const int pos = words[0].atoi();
  const int l = words[1].atoi();
  const int t = words[2].atoi();
  const int w = words[3].atoi();
  const int h = words[4].atoi();
  // The file is edited by hand: a place we do not dock at, or an empty
  // rectangle, would lose the frame, so it is as good as no value at all.
  if (pos < int(epfInferior) || pos > int(epfTopBanner) || w < 1 || h < 1) return false;
  // Nor is a rectangle no screen holds, whose far edge would not fit an int.
  if (l < -kMaxCoord || l > kMaxCoord || t < -kMaxCoord || t > kMaxCoord || w > kMaxCoord || h > kMaxCoord)
    return false;
  transparente = false;
  posicion = EPosFrames(pos);
  left = l;
  top = t;
  width = w;
  height = h;
  if (words.Numero() >= 6) transparente = words[5].atoi() != 0;
  // The banner's height is the add parameters' business, never a stored one.
  return posicion != epfTopBanner;
}

DString TDatosFrame::Texto() const {
  DString text;
  text << int(posicion) << "," << left << "," << top << "," << width << "," << height << ","
       << (transparente ? 1 : 0);
  return text;
}

void TDatosFrame::Guarda_Config(TFrameFlotante* controller) {
  if (!controller || posicion == epfTopBanner || !controller->keepPosition) return;
  TstringConfig* cfg = controller->GetConfigPos();
  if (!cfg) return;
  *cfg = Texto();
}
