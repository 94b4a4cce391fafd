// A waypoint file on the software rasterizer: which of its waypoints show,
// when labels are left out, and the printed page.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "elements/waypoints/balizas.h"
#include "foundation/bitmaps/dib.h"
#include "model/config/config.h"
#include "model/tree/cachebmp.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

using idc_test::LienzoMapa;

// An 8 x 8 green icon named "verde".
class CacheListaPinta : public TCacheBMP {
 public:
  TDibIG verde;
  CacheListaPinta() {
    verde.Crea(8, 8, 32);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) verde.SetPixel(x, y, TColorIG(0, 255, 0), 255);
  }
  TDibIG* Carga_buttonsCampos16() override { return nullptr; }
  TDibIG* Carga_DIB_symbols_internal(const char*) override { return nullptr; }
  TDibIG* Carga_DIB_symbols_skins(const char*) override { return nullptr; }
  bool EstaCacheada(const TStringNomFitx&) override { return false; }
  void SetDIB(const char*, const TDibIG&) override {}
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& k) override {
    return std::strcmp(k.c_str(), "verde") == 0 ? &verde : nullptr;
  }
};

struct TextoLista {
  std::string texto;
  TRectIG rect;
};
std::vector<TextoLista>* g_textosLista = nullptr;

// Text 8 pixels a character, 12 high; drawn text is recorded.
bool DibujaTextoLista(void*, IDC&, const TColorIG&, const TColorIG*, DString& utf8, TRectIG& r, int format, int, int,
                      int, const DString&, bool) {
  if (format & 0x400) {
    r.right = r.left + 8 * utf8.strlen();
    r.bottom = r.top + 12;
    return true;
  }
  if (g_textosLista) g_textosLista->push_back({utf8.c_str(), r});
  return true;
}
TSizeIG MideTextoLista(void*, const char* utf8, int length, int, int, bool) {
  return TSizeIG(8 * int(length < 0 ? std::strlen(utf8) : size_t(length)), 12);
}
int PonFuenteLista(void*, int, const DString&, int, bool, int, bool) { return 1; }

class PintaLista : public ::testing::Test {
 protected:
  static constexpr uint32_t kFondo = 0x404040;
  std::unique_ptr<TConfig> config;
  LienzoMapa c{200, 200};
  std::unique_ptr<TBalizas> l;
  CacheListaPinta cache;
  std::vector<TextoLista> textos;

  void SetUp() override {
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Init();
    Set_CacheBMP(&cache);
    g_textosLista = &textos;
    IDC::SetFontFunctionCallbacks(&DibujaTextoLista, &MideTextoLista, &PonFuenteLista, nullptr, nullptr);
    c.dc.UseFontCallbacks(true);
    for (auto& p : c.px) p = kFondo;
    c.dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c.dc.Coord_a_Proy(idc_test::Grados(41.4, 2.17), v));
    // Half a pixel a metre, (41.4 N, 2.17 E) at pixel (100, 100).
    c.dc.PlanoCentrado(vector2D(v.x, v.y), 0.5f, vector2D(100.5, 100.5));
    l = std::make_unique<TBalizas>(nullptr, tbNormal);
  }
  void TearDown() override {
    l.reset();
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    g_textosLista = nullptr;
    Set_CacheBMP(nullptr);
    Config = nullptr;
  }
  // A waypoint with the green icon and its name shown, no circle.
  TBaliza& Pon(const char* name, double lat, double lon, const char* symbol = "verde") {
    auto* b = new TBaliza(nullptr);
    b->SetBitVisible(true);
    b->coord = idc_test::Grados(lat, lon);
    b->SetShortName(name);
    b->SetNomSimbolo(symbol);
    b->modo.valor = 0;
    b->modo.SetBit(TModoPresentacion::kIcono, true);
    b->modo.SetBit(TModoPresentacion::kNombre, true);
    l->Anyade(*b, -1, false);
    return *b;
  }
  int Verdes() const { return c.Count(idc_test::kGreenPx); }
};

TEST_F(PintaLista, OnlyWaypointsInViewAndVisibleAtTheScaleAreDrawn) {
  Pon("in", 41.4, 2.17);
  Pon("far", 41.5, 2.17);                       // 11 km north: off the view
  Pon("hidden", 41.4001, 2.17).SetBitVisible(false);
  Pon("coarse", 41.4, 2.1701).escala_visible = 10;  // shown only at 10 pixels a metre
  l->Pinta_Elemento(c.dc, nullptr, nullptr);
  EXPECT_EQ(Verdes(), 64);
  EXPECT_EQ(c.at(96, 96), idc_test::kGreenPx);
  EXPECT_EQ(c.at(103, 103), idc_test::kGreenPx);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].texto, "in");
}

TEST_F(PintaLista, InvisibleListOrListHiddenAtTheScaleDrawsNothing) {
  Pon("in", 41.4, 2.17);
  l->SetBitVisible(false);
  l->Pinta_(c.dc, false, nullptr);
  EXPECT_EQ(Verdes(), 0);
  l->SetBitVisible(true);
  (*l)[0].escala_visible = 10;
  l->RefreshNivZoomGlobal();
  l->Pinta_(c.dc, false, nullptr);
  EXPECT_EQ(Verdes(), 0);
}

TEST_F(PintaLista, LabelsGoBeyondTheLabelLimitAndNamelessAreSkippedOnRequest) {
  Pon("a", 41.4, 2.17);
  Pon("b", 41.4002, 2.1703);
  Pon("", 41.3998, 2.1697, "");
  TPointIG sinNombre{0, 0};
  ASSERT_TRUE(c.dc.cvar((*l)[2].coord, sinNombre));
  const auto Tocado = [&] {
    for (int dy = -3; dy <= 3; dy++)
      for (int dx = -3; dx <= 3; dx++)
        if (c.at(sinNombre.x + dx, sinNombre.y + dy) != kFondo) return true;
    return false;
  };
  Config->MaxWaypointLabels = 3;
  l->Pinta_(c.dc, true, nullptr);
  EXPECT_EQ(Verdes(), 128);
  EXPECT_EQ(textos.size(), 2u);
  EXPECT_FALSE(Tocado());
  textos.clear();
  // Three accepted waypoints (the nameless one counts) pass a limit of 2.
  Config->MaxWaypointLabels = 2;
  l->Pinta_(c.dc, false, nullptr);
  EXPECT_TRUE(textos.empty());
  EXPECT_TRUE(Tocado());  // drawn when names are not required
}

TEST_F(PintaLista, MarkEnterPaintsTheWaypointsWhoseNameBeginsWithZero) {
  Pon("07", 41.4, 2.17);
  Pon("17", 41.4002, 2.1703);
  l->Pinta_MarkEnter(c.dc);
  EXPECT_EQ(Verdes(), 64);
  EXPECT_EQ(c.at(100, 100), idc_test::kGreenPx);
}

TEST_F(PintaLista, DragDrawsTheRubberLineOfTheDraggedWaypointOnly) {
  Pon("a", 41.4, 2.17);
  l->Pinta_Drag(c.dc, TPointIG(150, 100), 0, 0);  // not a drag of a waypoint
  l->Pinta_Drag(c.dc, TPointIG(150, 100), 5, 1);  // no waypoint there
  EXPECT_EQ(c.Count(kFondo), 200 * 200);
  l->Pinta_Drag(c.dc, TPointIG(150, 100), 0, 1);
  EXPECT_EQ(c.at(120, 100), 0u);
  EXPECT_EQ(c.at(120, 101), kFondo);
}

TEST_F(PintaLista, PrintedPagesCarryTheHeaderOnceAndContinueWhereTheyStopped) {
  for (int i = 0; i < 5; i++) Pon(("w" + std::to_string(i)).c_str(), 41.4 + i * 0.001, 2.17);
  // Lines 13 pixels apart (1.1 x 12); the header takes 7 lines from the top.
  int next = 0;
  EXPECT_TRUE(l->Imprime_Lista(c.dc, TRectIG(0, 0, 400, 115), next));
  EXPECT_EQ(next, 2);  // rows at 91 and 104; 117 is past the page
  std::vector<std::string> nombres;
  for (auto& t : textos)
    if (t.texto.size() == 2 && t.texto[0] == 'w') nombres.push_back(t.texto);
  EXPECT_EQ(nombres, (std::vector<std::string>{"w0", "w1"}));
  textos.clear();
  EXPECT_FALSE(l->Imprime_Lista(c.dc, TRectIG(0, 0, 400, 115), next));
  EXPECT_EQ(next, 5);
  ASSERT_FALSE(textos.empty());
  EXPECT_EQ(textos[0].texto, "w2");  // no header on a later page
  EXPECT_EQ(textos[0].rect.top, 13);
}

}  // namespace
