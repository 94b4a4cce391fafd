// The coordinate grid over a UTM 31N plan view drawing on the rasterizer:
// lines by their pixels, labels through recording font callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/proylista.h"
#include "foundation/coords/proyvirtual.h"
#include "foundation/maths/geopoints.h"
#include "model/config/config.h"
#include "tests/foundation/drawing/text_test_support.h"
#include "tests/foundation/drawing/vista_test_support.h"
#include "ui/gadgets/rejilla/rejilla.h"

namespace {

using idc_test::Grados;
using idc_test::LienzoMapa;

constexpr uint32_t kUTMPx = 0x808080u;      // "Color_Malla_UTM"
constexpr uint32_t kGradosPx = 0x969696u;   // "Color_Malla_Grados"
constexpr uint32_t kMinutosPx = 0x967846u;  // "Color_Malla_Minutos"

class Rejilla : public ::testing::Test {
 protected:
  std::unique_ptr<TConfig> config;
  std::unique_ptr<idc_text_support::FakeFontCallbacks> fonts;
  std::unique_ptr<LienzoMapa> lienzo;

  void SetUp() override {
    config = std::make_unique<TConfig>();
    Config = config.get();
    Config->Sistema = 0;
    Config->Vision_Nocturna = 0;
    fonts = std::make_unique<idc_text_support::FakeFontCallbacks>();
  }
  void TearDown() override {
    lienzo.reset();
    fonts.reset();
    Config = nullptr;
  }

  // A w x h view of UTM 31N centred on (lat, lon) at s pixels per metre.
  IDCcoord& Vista(int w, int h, double lat, double lon, float s) {
    lienzo = std::make_unique<LienzoMapa>(w, h);
    lienzo->dc.Set_Proyeccion(idc_test::Utm31N());
    lienzo->dc.UseFontCallbacks(true);
    vector2D centro;
    EXPECT_TRUE(lienzo->dc.Proyeccion()->Coords_a_Proyeccion(Grados(lat, lon), centro, -1));
    lienzo->dc.PlanoCentrado(centro, s, vector2D(w / 2.0, h / 2.0));
    return lienzo->dc;
  }
  void Metrica(float km, bool labels) {
    Config->Escala_Rejilla_UTM = km;
    Config->Pinta_Rejilla_UTM = true;
    Config->Pinta_Labels_Rejilla_Proy = labels;
  }
  void Graticula(float grados, bool labels) {
    Config->Escala_Rejilla_Grados = grados;
    Config->Pinta_Rejilla_Grados = true;
    Config->Pinta_Labels_Rejilla_Grad = labels;
  }
  TPointIG Px(double lat, double lon) {
    TPointIG p;
    EXPECT_TRUE(lienzo->dc.cvar(Grados(lat, lon), p));
    return p;
  }
  // Rows with a grid pixel within a pixel of a column (points are
  // truncated to pixels, so a straight line may step by one).
  int Columna(int x, uint32_t v) const {
    int n = 0;
    for (int y = 0; y < lienzo->h; ++y)
      n += lienzo->at(x - 1, y) == v || lienzo->at(x, y) == v || lienzo->at(x + 1, y) == v;
    return n;
  }
  std::set<std::string> Textos() const {
    std::set<std::string> s;
    for (const auto& d : fonts->draws) s.insert(d.text);
    return s;
  }
};

// The metric grid's give-up rules, each against the view that would draw.
TEST_F(Rejilla, TheMetricGridGivesUpOnCrowdedOrHugeViews) {
  struct Caso {
    const char* nombre;
    float km, escala;
    int w, h;
    bool dibuja;
  } casos[] = {
      {"10 px spacing", 1, 0.01f, 800, 600, false},
      {"25 px spacing", 2.5f, 0.01f, 800, 600, true},
      {"diagonal above 700 km", 50, 0.0005f, 1600, 1200, false},  // 3200 x 2400 km
      {"diagonal below 700 km", 50, 0.001f, 400, 300, true},      // 400 x 300 km
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Metrica(c.km, false);
    IDCcoord& v = Vista(c.w, c.h, 42.0, 2.0, c.escala);
    TRejilla().Pinta(v, -1);
    EXPECT_EQ(lienzo->Count(kUTMPx) > 0, c.dibuja);
  }
}

TEST_F(Rejilla, NothingIsDrawnWhileTheGridIsOff) {
  Metrica(2, true);
  Config->Pinta_Rejilla_UTM = false;
  Graticula(1, true);
  Config->Escala_Rejilla_Grados = 0;
  IDCcoord& v = Vista(400, 300, 42.0, 2.0, 0.01f);
  TRejilla().Pinta(v, -1);
  EXPECT_EQ(lienzo->Count(kUTMPx) + lienzo->Count(kGradosPx), 0);
  EXPECT_TRUE(fonts->draws.empty());
}

// A view across zones 30 to 32 draws zone 31 whole: its central meridian
// (easting 500000, a straight column in UTM 31N) runs down the view.
TEST_F(Rejilla, AViewAcrossThreeZonesDrawsTheMiddleZoneWhole) {
  Metrica(25, true);
  IDCcoord& v = Vista(1920, 400, 55.0, 3.0, 0.0045f);
  ASSERT_LT(Px(55, -0.3).x, Px(55, 0).x);  // zone 30 is in view ...
  ASSERT_GT(Px(55, 6.3).x, Px(55, 6).x);   // ... and so is zone 32
  ASSERT_LT(Px(55, 6.3).x, 1920);
  ASSERT_GT(Px(55, -0.3).x, 0);
  TRejilla().Pinta(v, -1);
  const int centro = Px(55, 3).x;
  EXPECT_GE(Columna(centro, kUTMPx), 390);
  const std::set<std::string> t = Textos();
  EXPECT_TRUE(t.count("500000")) << "the middle zone's central easting is labelled";
}

// The offscreen picture: 1920 x 1080 over the boundary of zones 30 and 31
// with labels; both zones' lines end on their shared boundary (meridian 0).
TEST_F(Rejilla, AFullHdViewAcrossTwoZonesLabelsBothMeshes) {
  Metrica(10, true);
  IDCcoord& v = Vista(1920, 1080, 42.0, 0.0, 0.02f);  // 96 x 54 km, 200 px spacing
  TRejilla().Pinta(v, -1);

  // The boundary: the meridian 0 is drawn from top to bottom (it leans
  // with the grid convergence, so it is followed by latitude).
  int filas = 0, vistas = 0;
  for (double lat = 41.78; lat <= 42.22; lat += 0.01) {
    const TPointIG p = Px(lat, 0.0);
    if (p.y < 0 || p.y >= 1080) continue;
    ++vistas;
    bool linea = false;
    for (int dx = -2; dx <= 2; ++dx) linea |= lienzo->at(p.x + dx, p.y) == kUTMPx;
    filas += linea;
  }
  EXPECT_GT(vistas, 40);
  EXPECT_EQ(filas, vistas);

  // Labels: only whole multiples of 10 km, eastings of the east half of
  // zone 30 and of the west half of zone 31, northings near 4650 km.
  int este30 = 0, oeste31 = 0, nortes = 0;
  const double margenV = 12 / 2 + 2, margenL = 50 / 2 + 2;  // extent of the fake font
  for (const auto& d : fonts->draws) {
    SCOPED_TRACE(d.text);
    const long long n = std::stoll(d.text);
    EXPECT_EQ(n % 10000, 0);
    if (n > 700000 && n < 800000) ++este30;
    if (n > 200000 && n < 300000) ++oeste31;
    if (n > 4600000 && n < 4700000) ++nortes;
    // Centred on one of the four lines just inside the edges.
    const int cx = d.rect.left + 25, cy = d.rect.top + 6;
    const bool enBorde = cy == int(margenV) || cy == int(1080 - margenV) || cx == int(margenL) ||
                         cx == int(1920 - margenL);
    EXPECT_TRUE(enBorde) << cx << "," << cy;
    EXPECT_EQ(d.textColour & 0xFFFFFFu, 0u);
    EXPECT_TRUE(d.hasBackground);
  }
  EXPECT_GE(este30, 8);  // ~4 lines of zone 30, top and bottom
  EXPECT_GE(oeste31, 8);
  EXPECT_GE(nortes, 10);  // ~5 northings, at the left and at the right
  EXPECT_LT(fonts->draws.size(), 2u * TGestorTags::kMaxLabels);
}

// A projected system of a hundred kilometres per degree on both axes.
constexpr int kCien = 97;
class TProyCien : public TProyeccionVirtual {
 public:
  TProyCien() : TProyeccionVirtual(EProyeccion(kCien)) { nombreID = "Cien km por grado"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int) override {
    out = vector3D(g.x * 100000, g.y * 100000, 0);
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    g.x = v.x / 100000;
    g.y = v.y / 100000;
    return true;
  }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyCien(); }
};
class SistemaCien : public TConfigCoordenadas {
 public:
  int Sistema() const override { return kCien; }
};

TEST_F(Rejilla, AnotherProjectedSystemGetsItsOwnGridAndLabels) {
  if (!Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(kCien))) Lista_Proyecciones().Anyade(new TProyCien());
  SistemaCien sistema;
  Set_Config_Coordenadas(&sistema);
  Config->Sistema = kCien;
  Metrica(10, true);  // every tenth of a degree
  IDCcoord& v = Vista(800, 600, 42.03, 2.03, 0.01f);
  TRejilla().Pinta(v, -1);
  Set_Config_Coordenadas(nullptr);
  EXPECT_GT(lienzo->Count(kUTMPx), 2000);
  const std::set<std::string> t = Textos();
  EXPECT_TRUE(t.count("4200000")) << "the parallel 42";
  EXPECT_TRUE(t.count("200000")) << "the meridian 2";
  for (const std::string& s : t) EXPECT_EQ(std::stoll(s) % 10000, 0) << s;
}

TEST(GestorTags, FortyLabelsOrMoreAreNotDrawn) {
  idc_text_support::FakeFontCallbacks fonts;
  LienzoMapa lienzo(200, 100);
  lienzo.dc.UseFontCallbacks(true);
  const TPointIG linea[2] = {TPointIG(100, -50), TPointIG(100, 150)};
  for (int n : {39, 40}) {
    SCOPED_TRACE(n);
    fonts.draws.clear();
    TGestorTags tags(TRectIG(0, 0, 200, 100), "4524000", lienzo.dc);
    for (int i = 0; i < n; ++i) tags.Anyade_Lado_Hor(linea, 2, DString("a"), 50);
    tags.Anyade_Lado_Vert(linea, 2, DString("b"), 100);  // parallel to it: nothing
    ASSERT_EQ(tags.Numero(), n);
    tags.Pinta(lienzo.dc);
    EXPECT_EQ(int(fonts.draws.size()), n < TGestorTags::kMaxLabels ? n : 0);
  }
}

TEST(GestorTags, LabelsSitWhereSegmentsCrossAndTurnWhiteOnBlackAtNight) {
  idc_text_support::FakeFontCallbacks fonts;
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  LienzoMapa lienzo(200, 100);
  lienzo.dc.UseFontCallbacks(true);
  TGestorTags tags(TRectIG(0, 0, 200, 100), "4524000", lienzo.dc);
  EXPECT_DOUBLE_EQ(tags.MargenLado(), 27);  // fake extent 50 x 12
  EXPECT_DOUBLE_EQ(tags.MargenVert(), 8);
  const TPointIG diagonal[3] = {TPointIG(0, 0), TPointIG(100, 100), TPointIG(300, 100)};
  tags.Anyade(diagonal, 3, DString("d"));
  // Crosses y = 8 at x = 8 and y = 92 at x = 92, x = 27 at y = 27; the flat
  // part crosses nothing and x = 173 lies beyond the diagonal.
  ASSERT_EQ(tags.Numero(), 3);
  EXPECT_EQ(tags.Tag(0).punto, TPointIG(8, 8));
  EXPECT_EQ(tags.Tag(1).punto, TPointIG(92, 92));
  EXPECT_EQ(tags.Tag(2).punto, TPointIG(27, 27));

  Config->Vision_Nocturna = 1;
  tags.Pinta(lienzo.dc);
  ASSERT_EQ(fonts.draws.size(), 3u);
  EXPECT_EQ(fonts.draws[0].textColour & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_TRUE(fonts.draws[0].hasBackground);
  EXPECT_EQ(fonts.draws[0].background & 0xFFFFFFu, 0u);
  EXPECT_EQ(fonts.draws[0].rect, TRectIG(8 - 25, 8 - 6, 8 + 25, 8 + 6));
  Config->Vision_Nocturna = 0;
  Config = nullptr;
}

TEST(Graticula, LabelsInDegreesOrMinutes) {
  const std::string g = Texto_Idioma("VeduzIZU", 97, TPuntoGrados::CharGrados());
  struct Caso {
    double valor;
    bool latitud;
    std::string texto;
  } casos[] = {
      {42.5, true, "30'"},  {42.25, true, "15'"},       {-3.75, false, "45'"},
      {42, true, "42.0" + g + "N"}, {-42, true, "42.0" + g + "S"}, {0, true, "0" + g},
      {3, false, "3.0" + g + "E"},  {-3, false, "3.0" + g + "W"},  {0, false, "0" + g},
  };
  for (const Caso& c : casos) EXPECT_EQ(TRejilla::Label_Grados(c.valor, c.latitud).c_str(), c.texto) << c.valor;
}

// Quarter degrees are drawn only over views up to 5 degrees across; whole
// degrees and the lines between take their own colours.
TEST_F(Rejilla, QuarterDegreesOnlyOverNarrowViews) {
  Graticula(0.25f, false);
  struct Caso {
    double anchoGrados;
    bool minutos;
  } casos[] = {{6.0, false}, {4.0, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anchoGrados);
    // At the equator a degree is ~111 km.
    const float escala = float(800 / (c.anchoGrados * 111320.0));
    IDCcoord& v = Vista(800, 400, 0.5, 3.0, escala);
    TRejilla().Pinta(v, -1);
    EXPECT_GT(lienzo->Count(kGradosPx), 0);
    EXPECT_EQ(lienzo->Count(kMinutosPx) > 0, c.minutos);
  }
}

// A line of no length would step forever; it draws nothing.
TEST_F(Rejilla, ALineOfNoLengthDrawsNothing) {
  IDCcoord& v = Vista(200, 100, 42.0, 2.0, 0.01f);
  TRejilla r;
  r.Pinta_Paralelo(v, 42.0, 2.0, 2.0, nullptr, -1);
  r.Pinta_Meridiano(v, 2.0, 42.0, 42.0, nullptr, -1);
  EXPECT_EQ(lienzo->Count(idc_test::kBlack), 200 * 100);
}

TEST_F(Rejilla, GraticuleLabelsAtTheEdges) {
  Graticula(0.5f, true);
  IDCcoord& v = Vista(800, 400, 42.3, 3.0, float(800 / (2.0 * 82000.0)));
  TRejilla().Pinta(v, -1);
  const std::set<std::string> t = Textos();
  const std::string g = Texto_Idioma("VeduzIZU", 97, TPuntoGrados::CharGrados());
  EXPECT_TRUE(t.count("42.0" + g + "N"));
  EXPECT_TRUE(t.count("30'"));
  EXPECT_TRUE(t.count("3.0" + g + "E"));
}

}  // namespace
