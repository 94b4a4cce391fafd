// Waypoint painting on the software rasterizer, checked pixel by pixel, and
// the hit tests that share its geometry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "foundation/bitmaps/dib.h"
#include "model/tree/cachebmp.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

using idc_test::LienzoMapa;

// A symbol cache holding an 8 x 8 green icon named "verde", a 4 x 4 red
// overlay "rojo", and whatever is stored in it.
class CacheIconos : public TCacheBMP {
 public:
  TDibIG verde, rojo;
  std::map<std::string, std::unique_ptr<TDibIG>> guardadas;
  CacheIconos() {
    verde.Crea(8, 8, 32);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) verde.SetPixel(x, y, TColorIG(0, 255, 0), 255);
    // Written as the picture holds it: blue, green, red, alpha.
    rojo.Crea(8, 8, 32);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) {
        uint8_t* p = rojo.GetBits() + y * TDibIG::ScanBytes(8, 32) + x * 4;
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = x < 4 ? 255 : 0;
      }
  }
  TDibIG* Carga_buttonsCampos16() override { return nullptr; }
  TDibIG* Carga_DIB_symbols_internal(const char*) override { return nullptr; }
  TDibIG* Carga_DIB_symbols_skins(const char*) override { return nullptr; }
  bool EstaCacheada(const TStringNomFitx& k) override { return guardadas.count(k.c_str()) > 0; }
  void SetDIB(const char* k, const TDibIG& d) override {
    auto copia = std::make_unique<TDibIG>();
    copia->Crea(d.Width(), d.Height(), 32);
    std::memcpy(copia->GetBits(), d.GetBits(), size_t(TDibIG::ScanBytes(d.Width(), 32)) * size_t(d.AHeight()));
    guardadas[k] = std::move(copia);
  }
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& k) override {
    if (std::strcmp(k.c_str(), "verde") == 0) return &verde;
    if (std::strcmp(k.c_str(), "rojo") == 0) return &rojo;
    auto i = guardadas.find(k.c_str());
    return i == guardadas.end() ? nullptr : i->second.get();
  }
};

struct Texto {
  std::string texto;
  TRectIG rect;
  TColorIG color;
};
std::vector<Texto>* g_textos = nullptr;

// Text 8 pixels a character, 12 high, one line; drawn text is recorded.
bool DibujaTexto(void*, IDC&, const TColorIG& c, const TColorIG*, DString& utf8, TRectIG& r, int format, int, int,
                 int, const DString&, bool) {
  if (format & 0x400) {
    r.right = r.left + 8 * utf8.strlen();
    r.bottom = r.top + 12;
    return true;
  }
  if (g_textos) g_textos->push_back({utf8.c_str(), r, c});
  return true;
}
TSizeIG MideTexto(void*, const char* utf8, int length, int, int, bool) {
  return TSizeIG(8 * int(length < 0 ? std::strlen(utf8) : size_t(length)), 12);
}
int PonFuente(void*, int, const DString&, int, bool, int, bool) { return 1; }

class PintaBaliza : public ::testing::Test {
 protected:
  static constexpr uint32_t kFondo = 0x404040;
  // The waypoint keeps its colours in 16 bits: red comes back as 0xF8.
  static constexpr uint32_t kRojo16 = 0xF80000;
  LienzoMapa c{200, 200};
  TBaliza b{nullptr};
  CacheIconos cache;
  std::vector<Texto> textos;
  TPointIG px{0, 0};

  void SetUp() override {
    Set_CacheBMP(&cache);
    g_textos = &textos;
    IDC::SetFontFunctionCallbacks(&DibujaTexto, &MideTexto, &PonFuente, nullptr, nullptr);
    c.dc.UseFontCallbacks(true);
    for (auto& p : c.px) p = kFondo;
    b.SetBitVisible(true);
    b.coord = idc_test::Grados(41.4, 2.17);
    c.dc.Set_Proyeccion(idc_test::Utm31N());
    vector3D v;
    ASSERT_TRUE(c.dc.Coord_a_Proy(b.coord, v));
    c.dc.PlanoCentrado(vector2D(v.x, v.y), 0.5f, vector2D(100.5, 100.5));
    ASSERT_TRUE(c.dc.cvar(b.coord, px));
    ASSERT_EQ(px, TPointIG(100, 100));
    b.SetShortName("AB");
    b.SetColorTexto(TColorIG(0x0000FFu));  // red, as the colour word keeps it
    b.modo.valor = 0;
    b.modo.SetModoFondo(0);
  }
  void TearDown() override {
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    g_textos = nullptr;
    Set_CacheBMP(nullptr);
  }
  int Cuenta(uint32_t v) const { return c.Count(v); }
};

TEST(PosicionaRectTexto, EveryPositionAroundTheIcon) {
  struct {
    int pos;
    TRectIG esperado;
  } casos[] = {
      {1, TRectIG(80, 78, 120, 90)},   // above: x - 20 .. x + 20, y - 22 .. y - 10
      {2, TRectIG(80, 110, 120, 122)},  // below
      {3, TRectIG(50, 94, 90, 106)},    // left
      {4, TRectIG(110, 94, 150, 106)},  // right
      {5, TRectIG(80, 94, 120, 106)},   // centred
      {7, TRectIG(110, 94, 150, 106)},  // any other value: right
  };
  for (auto k : casos) {
    TRectIG r;
    TBaliza::Posiciona_Rect_Texto(k.pos, r, TPointIG(100, 100), 40, 12, 10);
    EXPECT_EQ(r, k.esperado) << k.pos;
  }
  TRectIG r;
  TBaliza::Posiciona_Rect_Texto(1, r, TPointIG(0, 0), 41, 13, 10);
  EXPECT_EQ(r, TRectIG(-20, -23, 21, -10));  // halves truncate toward zero
}

TEST_F(PintaBaliza, IconIsCentredOnThePoint) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.SetNomSimbolo("verde");
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_EQ(Cuenta(idc_test::kGreenPx), 64);
  EXPECT_EQ(c.at(96, 96), idc_test::kGreenPx);
  EXPECT_EQ(c.at(103, 103), idc_test::kGreenPx);
  EXPECT_EQ(c.at(95, 96), kFondo);
  EXPECT_EQ(c.at(104, 103), kFondo);
  EXPECT_TRUE(textos.empty());  // show-name bit clear
}

TEST_F(PintaBaliza, SecondSymbolIsDrawnOverTheFirstAndKept) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.SetNomSimbolo("verde");
  b.SetNomSimbolo2("rojo");
  b.variante_icono = 3;
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_EQ(cache.guardadas.count("verde_3"), 1u);
  EXPECT_EQ(Cuenta(idc_test::kRedPx), 32);  // the overlay's opaque left half
  EXPECT_EQ(Cuenta(idc_test::kGreenPx), 32);
  EXPECT_EQ(c.at(96, 96), idc_test::kRedPx);
  EXPECT_EQ(c.at(103, 103), idc_test::kGreenPx);
}

TEST_F(PintaBaliza, MissingIconDrawsAPlusAndLooksOnlyOnce) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.SetNomSimbolo("nowhere");
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_TRUE(b.modo.Bit(TModoPresentacion::kIconoNoEncontrado));
  for (int d = -2; d <= 2; d++) {
    EXPECT_EQ(c.at(100 + d, 100), kRojo16) << d;
    EXPECT_EQ(c.at(100, 100 + d), kRojo16) << d;
  }
  EXPECT_EQ(c.at(101, 101), kFondo);
  EXPECT_EQ(c.at(105, 100), kFondo);
  b.SetNomSimbolo("verde");  // a new symbol is looked up again
  EXPECT_FALSE(b.modo.Bit(TModoPresentacion::kIconoNoEncontrado));
}

TEST_F(PintaBaliza, LabelBesideTheIconInTextColour) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.modo.SetBit(TModoPresentacion::kNombre, true);
  b.modo.SetBit(TModoPresentacion::kTransparente, true);
  b.modo.SetPosicionTexto(ePosTextoArriba);
  b.SetNomSimbolo("verde");
  b.Pinta(c.dc, true, true, 0, true);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].texto, "AB");
  // Icon width 8: margin (8 + 4) / 2 = 6, offset 7; text 16 x 12.
  EXPECT_EQ(textos[0].rect, TRectIG(92, 81, 108, 93));
  EXPECT_EQ(textos[0].color.valor & 0xFFFFFFu, 0x0000F8u);
}

TEST_F(PintaBaliza, HighlightedLabelIsWhiteOnRedWithAFrame) {
  b.modo.SetBit(TModoPresentacion::kNombre, true);
  b.SetColorFondo(TColorIG(0x00FF00u));
  b.Pinta(c.dc, true, true, 4, true);
  // No icon: centred label 16 + 4 by 12 + 4 on the point.
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].color.valor, 0xFFFFFFu);
  EXPECT_EQ(textos[0].rect, TRectIG(92, 94, 108, 106));
  EXPECT_EQ(c.at(100, 100), idc_test::kRedPx);  // filled red
  EXPECT_EQ(c.at(90, 92), 0xCDCDCDu);           // frame: red's grey is below 128
  EXPECT_EQ(c.at(89, 100), kFondo);
}

TEST_F(PintaBaliza, DotModeIsOneBlackPixel) {
  b.modo.SetBit(TModoPresentacion::kNombre, true);
  b.Pinta(c.dc, true, true, 0, false);
  EXPECT_EQ(c.at(100, 100), 0u);
  EXPECT_EQ(Cuenta(0u), 1);
  EXPECT_TRUE(textos.empty());
}

TEST_F(PintaBaliza, CircleOfTheRadius) {
  b.modo.SetBit(TModoPresentacion::kCirculo, true);
  b.radio = 100;  // 50 pixels at 0.5 pixels per metre
  b.Pinta(c.dc, true, true, 0, true);
  const uint32_t azul = idc_test::kBluePx;  // "Circle_Color" 0xFF0000 keeps blue in the high byte
  EXPECT_EQ(c.at(100, 100), kFondo);
  int enAnillo = 0, fuera = 0;
  for (auto [x, y] : c.Where(azul)) {
    const double d = std::hypot(x - 100.0, y - 100.0);
    (std::abs(d - 50) <= 2 ? enAnillo : fuera)++;
  }
  EXPECT_GT(enAnillo, 250);
  EXPECT_EQ(fuera, 0);

  // Below 4 pixels of radius nothing is drawn.
  for (auto& p : c.px) p = kFondo;
  b.radio = 6;
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_EQ(Cuenta(azul), 0);
}

TEST_F(PintaBaliza, DefaultRadiusWithAttachments) {
  b.modo.SetBit(TModoPresentacion::kCirculo, true);
  EXPECT_EQ(b.CalculaRadioPintar(), 0.0f);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/d/a.jpg"), nullptr, eFitxContNormal);
  EXPECT_EQ(b.CalculaRadioPintar(), 50.0f);
  b.modo.SetBit(TModoPresentacion::kCirculo, false);
  EXPECT_EQ(b.CalculaRadioPintar(), 0.0f);
}

TEST_F(PintaBaliza, ScaleLimitHidesTheWaypoint) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.SetNomSimbolo("verde");
  b.escala_visible = 100;  // shown while 100 pixels cover at most 100 m
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_EQ(Cuenta(idc_test::kGreenPx), 0);  // 100 pixels are 200 m here
  b.escala_visible = 500;
  b.Pinta(c.dc, true, true, 0, true);
  EXPECT_EQ(Cuenta(idc_test::kGreenPx), 64);
}

TEST_F(PintaBaliza, ProbesAgreeWithTheDrawing) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.SetNomSimbolo("verde");
  b.modo.SetPosicionTexto(ePosTextoDerecha);
  int dist = -1;
  // Icon rectangle 100 +- 6, labels off: still a hit.
  EXPECT_TRUE(b.IsPointOver(c.dc, TPointIG(105, 95), dist));
  EXPECT_EQ(dist, 0);
  EXPECT_FALSE(b.IsPointOver(c.dc, TPointIG(115, 100), dist));
  EXPECT_EQ(dist, 15);
  b.modo.SetBit(TModoPresentacion::kNombre, true);  // label at 107 .. 123
  EXPECT_TRUE(b.IsPointOver(c.dc, TPointIG(115, 100), dist));
  TPointIG ancla(12345, 12345);
  EXPECT_EQ(b.Pinta2w(c.dc, px, 0, true, true, 0, false, &ancla), 1);
  EXPECT_EQ(ancla, px);
  b.modo.SetPosicionTexto(ePosTextoArriba);
  ancla = TPointIG(12345, 12345);
  b.Pinta2w(c.dc, px, 0, true, true, 0, false, &ancla);
  EXPECT_EQ(ancla, TPointIG(94, 106));  // bottom-left of the icon rectangle
  EXPECT_EQ(Cuenta(idc_test::kGreenPx), 0);  // probing draws nothing
}

}  // namespace

namespace {

TEST_F(PintaBaliza, IconFromAnArchiveGoesWithTheWaypoint) {
  cache.verde.file_name = "/symbols/set.zip/verde.png";
  b.SetNomSimbolo("verde");
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/d/a.jpg"), nullptr, eFitxContNormal);
  VectorS<TStringNomFitx> files(4, 4), others(4, 4);
  b.Lista_Todos_Archivos(files, others);
  ASSERT_EQ(files.Numero(), 1);
  ASSERT_EQ(others.Numero(), 1);
  EXPECT_STREQ(others[others.Base()].c_str(), "/symbols/set.zip/verde.png");
  TElementoGPS::TParamsGetIcon p;
  EXPECT_TRUE(b.GetIconEx(p));
  EXPECT_EQ(p.image, &cache.verde);
  EXPECT_STREQ(p.iconPath.c_str(), "/symbols/set.zip/verde.png");
}

}  // namespace

namespace {

TEST_F(PintaBaliza, HintGivesTheLabelAnchor) {
  b.modo.SetBit(TModoPresentacion::kIcono, true);
  b.modo.SetBit(TModoPresentacion::kNombre, true);
  b.modo.SetPosicionTexto(ePosTextoArriba);
  b.SetNomSimbolo("verde");
  THintElementoParams h;
  b.Hint_Elemento(h);
  EXPECT_EQ(h.anclaEtiqueta, TPointIG(-1, -1));  // no view, no anchor
  h.vista = &c.dc;
  b.Hint_Elemento(h);
  EXPECT_EQ(h.anclaEtiqueta, TPointIG(94, 106));
  b.modo.SetBit(TModoPresentacion::kNombre, false);  // no label text
  THintElementoParams sin;
  sin.vista = &c.dc;
  b.Hint_Elemento(sin);
  EXPECT_EQ(sin.anclaEtiqueta, TPointIG(-1, -1));
}

}  // namespace
