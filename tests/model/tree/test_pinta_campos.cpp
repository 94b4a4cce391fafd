// Painting of field lists and property cells, on a bitmap through the
// drawing context: each value's text is found by its extent and its ink,
// cells by the colours they leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/coords/configcoords.h"
#include "model/fields/campos.h"
#include "model/tree/pintacampos.h"
#include "model/tree/sortby.h"
#include "model/tree/valcampo.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/qt_app.h"

namespace {

constexpr int kW = 400, kH = 24;

// An element with fixed texts per field, magnitudes per field and a sort.
class TPintado : public TElementoGPS {
 public:
  std::map<TEnumCampo, TValCampo> valores;
  std::map<TEnumCampo, int> magnitudes;
  TEnumCampo sortField = 0;
  TPintado() : TElementoGPS(togBaliza, nullptr) {}
  bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool, bool) override {
    auto it = valores.find(f);
    if (it == valores.end()) return false;
    v = it->second;
    return true;
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    return Retorna_Val_Campo_Global1(f, v, false, false);
  }
  int Magnitud_Campo(TEnumCampo f) const override {
    auto it = magnitudes.find(f);
    return it == magnitudes.end() ? 0 : it->second;
  }
  // Opacity cells are an element's own choice; the base paints them when asked.
  bool HayPintaPropiedad(TEnumCampo f) override {
    return Magnitud_Campo(f) == 52 || TElementoGPS::HayPintaPropiedad(f);
  }
  bool GetSortBy(TSortBy& s) override {
    s.Set(sortField, 1);
    return true;
  }
  void Texto(TEnumCampo f, const char* t) { valores[f].text = t; }
  void Num(TEnumCampo f, double n, const char* t = "") {
    valores[f].SetDouble(n);
    valores[f].text = t;
  }
};

class PintaCampos : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    vornalis_test::GuiApp();
    ASSERT_TRUE(dib_.Crea(kW, -kH));
    dc_.BeginPaint(dib_.Get_memDC(nullptr), nullptr);
    dc_.clientWidth = kW;
    dc_.clientHeight = kH;
    dc_.Clear(TColorIG(255, 255, 255));
    dc_.SetTextColor(TColorIG(0, 0, 0));
    dc_.SetFont("DejaVu Sans", 9, 0);
  }
  void TearDown() override {
    dc_.EndPaint();
    CamposTest::TearDown();
  }
  uint32_t Pixel(int x, int y) const {
    uint32_t p;
    std::memcpy(&p, static_cast<const uint8_t*>(dib_.GetBits()) + (size_t(y) * kW + x) * 4, 4);
    return p & 0xFFFFFFu;
  }
  // Columns [x0, x1) hold some non-white pixel.
  int Ink(int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) n += Pixel(x, y) != 0xFFFFFFu;
    return n;
  }
  int Ancho(const char* s) { return dc_.GetTextExtent(s).width; }

  TDibIGrasterizable dib_;
  IDC dc_;
};

TEST_F(PintaCampos, EachValueLandsInItsOwnSpanSortFieldFirst) {
  TPintado e;
  e.Texto(2700, "Alpha");
  e.Texto(5001, "WWWW");
  e.Texto(5002, "mm");
  e.sortField = 5002;
  TCampos set;
  set << 2700 << 5001 << 5002;
  TElementoGPS::TParamsPintaDescr p;
  p.withAbbreviation = false;
  e.Pinta_Lista_Campos(dc_, TRectIG(0, 0, kW, kH), set, p);

  // Sorted by 5002: "mm" comes first and is not painted again.
  const char* order[] = {"mm", "Alpha", "WWWW"};
  int x = 0;
  for (const char* t : order) {
    const int w = Ancho(t);
    ASSERT_GT(w, 0) << t;
    EXPECT_GT(Ink(x, x + w), 0) << t;
    EXPECT_EQ(Ink(x + w, x + w + 5), 0) << "gap after " << t;
    x += w + 5;
  }
  EXPECT_EQ(Ink(x, kW), 0);
}

// An arrow of 8 x 8 opaque pixels stands for the symbol.
TDibIG* Flecha() {
  static TDibIGrasterizable* dib = [] {
    auto* d = new TDibIGrasterizable;
    d->Crea(8, -8);
    std::memset(d->GetBits(), 0, 8 * 8 * 4);
    for (int i = 0; i < 64; ++i) static_cast<uint8_t*>(d->GetBits())[i * 4 + 3] = 255;
    return d;
  }();
  return dib;
}

TEST_F(PintaCampos, TheRelativeBearingIsAnArrowFifteenPixelsInNeverText) {
  TPintaCamposHooks hooks;
  hooks.arrowDirection = &Flecha;
  Set_PintaCamposHooks(hooks);
  TPintado e;
  e.Texto(743, "90");
  e.Texto(5001, "Beta");
  TCampos set;
  set << 743 << 5001;
  TElementoGPS::TParamsPintaDescr p;
  p.withAbbreviation = false;
  p.color = TColorIG(0, 0, 0);
  e.Pinta_Lista_Campos(dc_, TRectIG(0, 0, kW, kH), set, p);
  Set_PintaCamposHooks(TPintaCamposHooks());
  // The arrow fills 15 .. 15 + (24 / 8) * 8; the label follows 5 pixels on.
  EXPECT_EQ(Ink(0, 15), 0);
  EXPECT_GT(Ink(15, 39), 0);
  const int wb = Ancho("Beta");
  EXPECT_GT(Ink(44, 44 + wb), 0);
  EXPECT_EQ(Ink(44 + wb, kW), 0);
}

TEST_F(PintaCampos, NameSortPaintsNoSortFieldAndUnansweredFieldsLeaveNoGap) {
  TPintado e;
  e.Texto(2700, "Alpha");
  e.Texto(5001, "Beta");
  e.sortField = 2700;
  TCampos set;
  set << 5001 << 7777 << 2700;  // 7777 unanswered
  TElementoGPS::TParamsPintaDescr p;
  p.withAbbreviation = false;
  e.Pinta_Lista_Campos(dc_, TRectIG(0, 0, kW, kH), set, p);
  const int wb = Ancho("Beta"), wa = Ancho("Alpha");
  EXPECT_GT(Ink(0, wb), 0);
  EXPECT_GT(Ink(wb + 5, wb + 5 + wa), 0);
  EXPECT_EQ(Ink(wb + 5 + wa, kW), 0);
}

TEST_F(PintaCampos, OneFieldMovesTheLeftEdgePastItsLabel) {
  TPintado e;
  TValCampo v;
  v.text = "12.5 km";
  TElementoGPS::TParamsPintaDescr p;
  p.withAbbreviation = false;
  TRectIG r(10, 0, kW, kH);
  TElementoGPS::Pinta_Lista_Campo_1Campo(dc_, nullptr, 1.0f, &e, &v, r, 5001, false, 0, p);
  EXPECT_EQ(r.left, 10 + Ancho("12.5 km") + 5);
  // Without a value and an element that does not answer: nothing.
  TRectIG r2(10, 0, kW, kH);
  TElementoGPS::Pinta_Lista_Campo_1Campo(dc_, nullptr, 1.0f, &e, nullptr, r2, 5001, false, 0, p);
  EXPECT_EQ(r2.left, 10);
}

TEST_F(PintaCampos, HayPintaPropiedadByMagnitude) {
  TPintado e;
  const int yes[] = {14, 19, 38, 39, 40, 42, 45, 53, 102};
  const int no[] = {0, 1, 26, 41, 44};
  for (int m : yes) {
    e.magnitudes[9000] = m;
    EXPECT_TRUE(e.HayPintaPropiedad(9000)) << m;
  }
  for (int m : no) {
    e.magnitudes[9000] = m;
    EXPECT_FALSE(e.HayPintaPropiedad(9000)) << m;
  }
}

// Property cells by what they leave in the middle of the cell.
TEST_F(PintaCampos, PropertyCellsFillByMagnitude) {
  TPintado e;
  const TRectIG cell(0, 0, 60, kH);
  TColorIG back(255, 255, 255), text(0, 0, 0);
  struct Caso {
    int magnitude;
    double number;
    const char* text;
    bool result;
    uint32_t centre;  // 0xRRGGBB read at (30, 4)
  } casos[] = {
      {14, 0x0000FF, "", true, 0xFF0000},       // a red swatch (COLORREF 0x0000FF), no text
      {40, 0, "", false, 0xFFFFFF},             // transparency 0: white
      {40, 200, "", false, 0x383838},           // transparency 200: grey 56
      {53, 5, "", false, 0xFFFFFF},             // nothing painted
  };
  for (const Caso& c : casos) {
    dc_.Clear(TColorIG(255, 255, 255));
    e.magnitudes[9000] = c.magnitude;
    TValCampo v;
    v.SetDouble(c.number);
    v.text = c.text;
    EXPECT_EQ(e.PintaPropiedad(dc_, cell, back, text, 9000, &v, true), c.result) << c.magnitude;
    EXPECT_EQ(Pixel(30, 4), c.centre) << c.magnitude;
  }
  // Opacity 300 is white with its number written in black.
  dc_.Clear(TColorIG(255, 255, 255));
  e.magnitudes[9000] = 52;
  TValCampo v;
  v.SetDouble(300);
  EXPECT_FALSE(e.PintaPropiedad(dc_, cell, back, text, 9000, &v, true));
  EXPECT_EQ(Pixel(30, 4), 0xFFFFFFu);
  EXPECT_GT(Ink(2, 58), 0);
  // Not a picture field: nothing, false.
  e.magnitudes[9000] = 1;
  EXPECT_FALSE(e.PintaPropiedad(dc_, cell, back, text, 9000, &v, true));
}

TEST_F(PintaCampos, ASpecialColourTextShowsOnThePlainBackground) {
  TPintado e;
  e.magnitudes[9000] = 14;
  const TRectIG cell(0, 0, 200, kH);
  TColorIG back(255, 255, 255), text(0, 0, 0);
  TValCampo v;
  v.SetDouble(0x0000FF);
  v.text = Texto_Idioma("VeduzIZU", 54);
  EXPECT_TRUE(e.PintaPropiedad(dc_, cell, back, text, 9000, &v, true));
  // No red swatch anywhere; the text drawn contrasting with white.
  int red = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 200; ++x) red += Pixel(x, y) == 0x0000FFu || Pixel(x, y) == 0xFF0000u;
  EXPECT_EQ(red, 0);
  EXPECT_GT(Ink(0, 200), 0);
}

TEST_F(PintaCampos, ALineSampleFillsTheLeftHalfAndIsCutToTheCell) {
  TPintado e;
  e.magnitudes[9000] = 39;
  const TRectIG cell(0, 0, 100, 6);  // height 6: any width is cut to 4
  TColorIG back(255, 255, 255), text(0, 0, 0);
  TValCampo v;
  v.SetDouble(7);  // width 7 before the cut
  EXPECT_FALSE(e.PintaPropiedad(dc_, cell, back, text, 9000, &v, false));
  EXPECT_GT(Ink(0, 45), 0);
  EXPECT_EQ(Ink(48, kW), 0);  // a wide pen's round end reaches half its width past the end
  int rows = 0;
  for (int y = 0; y < kH; ++y) rows += Pixel(20, y) != 0xFFFFFFu;
  EXPECT_LE(rows, 4);
  EXPECT_GT(rows, 0);
  // The no-line choice draws only its caption, from the left edge.
  dc_.Clear(TColorIG(255, 255, 255));
  v.text = Texto_Idioma("Mapas", 164);
  EXPECT_FALSE(e.PintaPropiedad(dc_, TRectIG(0, 0, 300, kH), back, text, 9000, &v, false));
  EXPECT_GT(Ink(0, 10), 0);
}

TEST_F(PintaCampos, AnIconCellOnMagentaIsNotFilled) {
  TPintado e;
  e.magnitudes[9000] = 19;
  const TRectIG cell(0, 0, 60, kH);
  TColorIG magenta(255, 0, 255), grey(128, 128, 128), text(0, 0, 0);
  TValCampo v;
  EXPECT_TRUE(e.PintaPropiedad(dc_, cell, magenta, text, 9000, &v, false));
  EXPECT_EQ(Pixel(30, 4), 0xFFFFFFu);
  EXPECT_TRUE(e.PintaPropiedad(dc_, cell, grey, text, 9000, &v, false));
  EXPECT_EQ(Pixel(30, 4), 0x808080u);
}

}  // namespace
