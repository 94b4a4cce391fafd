// The pen state every 3D back end inherits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idcbase3d.h"

namespace {

// Records the calls the base makes to the implementation's slots.
class Registro : public IDCbase3D {
 public:
  std::vector<std::string> llamadas;
  TColorIG color;

  void IniPaint() override {}
  int EndPaint() override { return 0; }
  void Line(const vector3D&, const vector3D&) override {}
  bool StretchDIBits(const TRectIG&, const TRectIG&, TDibIG&, const TColorIG*, int) override { return false; }
  bool StretchDIBits_Adv(const TRectIG&, const TRectIG&, TDibIG&, TAdvStetchDIBitsData*, const TColorIG*) override {
    return false;
  }
  void Rectangle(const TRectIG&, const TColorIG*) override {}
  void Rectangle_Arrodonit(const TRectIG&, int) override {}
  void SetBrush(const TColorIG&, const uint8_t*, int, TDibIG*) override {}
  void SetColor(const TColorIG& c) override {
    llamadas.push_back("SetColor");
    color = c;
  }
  void SetClearColor(const TColorIG&) override {}
  void SetClipRectXY(const TRectIGd&) override {}
  void CancelClipRectXY() override {}
  void SetBlend(bool) override {}
  void Polyline_Adv(const TPointIG*, int, const TColorIG*, bool) override {}
  void Polygon(const vector3D*, int, const TColorIG*, EModoRenderObjs, bool) override {}
  void Polygon(const TPointIG*, int, const TColorIG*, EModoRenderObjs, bool) override {}
  bool Polygon_Adv(const TPointIG*, int, const void*, int, const uint8_t*, bool) override { return false; }
  void LineWidth(float w) override {
    llamadas.push_back("LineWidth");
    IDCbase3D::LineWidth(w);
  }
  void CancelPolygonTexture() override { llamadas.push_back("CancelPolygonTexture"); }
  void SetOrigin(int, int) override {}
  TPointIG GetOrigin() const override { return {}; }
  ~Registro() override { delete recolouredPattern; }
};

// A 32-bit grey ramp: black, grey, white.
void Rampa(TDibIG& d) {
  ASSERT_TRUE(d.Crea(3, 1, 32, 123));
  d.SetPixel(0, 0, TColorIG(0, 0, 0), 255);
  d.SetPixel(1, 0, TColorIG(128, 128, 128), 255);
  d.SetPixel(2, 0, TColorIG(255, 255, 255), 255);
}

}  // namespace

TEST(IDCbase3D, DefaultsAndSimpleSetters) {
  Registro r;
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.lineWidth, 1);
  EXPECT_EQ(r.SetHalftoneMode(false), 1);
  EXPECT_EQ(r.SetHalftoneMode(true), 1);
  EXPECT_TRUE(r.halftone);
  r.LineWidth(2.7f);
  EXPECT_EQ(r.lineWidth, 2);
  EXPECT_FALSE(r.IsGenericDriver());
}

TEST(IDCbase3D, EdgedStylesNarrowTheLine) {
  struct {
    int estilo, ancho, esperado;
  } casos[] = {{1236, 4, 1}, {1236, 20, 15}, {1237, 9, 5}, {1237, 20, 5}, {1237, 2, 1}, {5, 7, 7}};
  for (auto& k : casos) {
    Registro r;
    r.SetPen(TColorIG(1, 2, 3), k.ancho, k.estilo, nullptr, TColorIG(TColorIG::kNull));
    EXPECT_EQ(r.lineWidth, k.esperado) << k.estilo << " " << k.ancho;
    EXPECT_EQ(r.penStyle, k.estilo);
    EXPECT_EQ(r.llamadas, (std::vector<std::string>{"CancelPolygonTexture", "SetColor", "LineWidth"}));
    EXPECT_EQ(r.color, TColorIG(1, 2, 3));
  }
}

TEST(IDCbase3D, GreyPatternIsRecolouredOnceForTheSameKey) {
  TDibIG patron;
  Rampa(patron);
  const TColorIG rojo(255, 0, 0), fondo(0, 0, 255);
  Registro r;
  r.SetPen(rojo, 3, 7, &patron, fondo);
  ASSERT_NE(r.recolouredPattern, nullptr);
  EXPECT_EQ(r.penPattern, r.recolouredPattern);
  EXPECT_EQ(r.recolouredPattern->texto, DString("dibStyle_ST2"));
  // A copy recoloured between the background (white) and the pen (black).
  TDibIG esperado;
  ASSERT_TRUE(esperado.Asigna(patron));
  esperado.SustituyeColoresBN(fondo, rojo);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(r.recolouredPattern->GetPixel(x, 0), esperado.GetPixel(x, 0)) << x;
  EXPECT_NE(r.recolouredPattern->GetPixel(0, 0), patron.GetPixel(0, 0));

  // The same key again: the recoloured pattern is reused as it is.
  r.recolouredPattern->SetPixel(1, 0, TColorIG(1, 2, 3), 255);
  r.SetPen(rojo, 3, 7, &patron, fondo);
  EXPECT_EQ(r.recolouredPattern->GetPixel(1, 0).valor & 0xFFFFFF, TColorIG(1, 2, 3).valor);

  // No background, style 0 or no grey 32-bit pattern: the pattern as given.
  Registro s;
  s.SetPen(rojo, 3, 7, &patron, TColorIG(TColorIG::kNull));
  EXPECT_EQ(s.penPattern, &patron);
  s.SetPen(rojo, 3, 0, &patron, fondo);
  EXPECT_EQ(s.penPattern, &patron);
  patron.SetPixel(1, 0, TColorIG(200, 10, 10), 255);
  s.SetPen(rojo, 3, 7, &patron, fondo);
  EXPECT_EQ(s.penPattern, &patron);
  EXPECT_EQ(s.recolouredPattern, nullptr);
}
