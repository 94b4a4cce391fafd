// The flight-contest claim: scoring of the figures under the rule sets, the
// optimiser on synthetic flights, the claim text and the claim file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "elements/tracks/track/olc.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/monitor.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/elements/tracks/trk_carpeta.h"

namespace {

// A route whose legs have the lengths given, whatever its positions.
class TRutaTramos : public TRuta {
 public:
  std::vector<double> tramos;
  TRutaTramos() : TRuta(nullptr) {}
  float Distancia_entre_wpt(int i, int j) const override {
    double s = 0;
    for (int k = i; k < j; ++k) s += tramos[k];
    return static_cast<float>(s);
  }
  float TotalProjectedDistance() const override { return Distancia_entre_wpt(0, Numero() - 1); }
};

// Degrees of longitude on the equator for m metres, as the scoring measures.
double OlcGrados(double m) {
  TPuntoCoord a, b;
  a.Set_x(0), a.Set_y(0), b.Set_x(1), b.Set_y(0);
  return m / Distancia(a, b, DISTANCIA_POR_DEFECTO);
}

void OlcPunto(TRuta& r, double lon, double lat = 0.0) {
  auto* b = new TBaliza(&r);
  b->coord.Set_x(lon);
  b->coord.Set_y(lat);
  r.Anyade(*b, -1);
}

// Start and finish `gap` metres apart around the first turnpoint; turnpoints
// 1 and 3 50 km apart on the equator; legs 1-2 and 2-3 of 30 and 40 km.
void OlcTriangulo(TRutaTramos& r, double gap) {
  OlcPunto(r, OlcGrados(-gap / 2));
  OlcPunto(r, 0.0);
  OlcPunto(r, OlcGrados(25000.0), 0.2);
  OlcPunto(r, OlcGrados(50000.0));
  OlcPunto(r, OlcGrados(gap / 2));
  r.tramos = {0.0, 30000.0, 40000.0, 0.0};
}

struct OlcCaso {
  int tipo, reglas;
  double gap, distancia, puntos;
};

TEST(Olc, TriangleScoresUnderEachRuleSet) {
  const OlcCaso casos[] = {
      {0, 0, 1000.0, 119000.0, 208250.0},   // gap penalised
      {0, 0, 25000.0, 95000.0, 0.0},        // 20.8 % gap: no points
      {0, 2, 2999.0, 120000.0, 144000.0},   // no penalty under rule set 2
      {0, 2, 3001.0, 120000.0, 0.0},        // above 3 km
      {7, 0, 1000.0, 58000.0, 101500.0},  // out and return on leg 1-2, twice
  };
  for (const OlcCaso& c : casos) {
    SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " rules " << c.reglas << " gap " << c.gap);
    TRutaTramos r;
    OlcTriangulo(r, c.gap);
    if (c.tipo == 7) {  // start, 1, 2, finish
      r.Vacia();
      OlcPunto(r, OlcGrados(-c.gap / 2));
      OlcPunto(r, 0.0);
      OlcPunto(r, 0.3, 0.3);
      OlcPunto(r, OlcGrados(c.gap / 2));
      r.tramos = {0.0, 29500.0, 0.0};
    }
    TDatosOLC d;
    d.ruta = &r;
    d.tipo_ruta = static_cast<ETrackRutaOLC>(c.tipo);
    d.reglas = c.reglas;
    d.Calcula_Dist_Ruta();
    EXPECT_NEAR(d.distancia, c.distancia, 0.1);
    EXPECT_NEAR(d.puntos, c.puntos, 0.2);
    EXPECT_EQ(r.closed_figure, 1);
    EXPECT_TRUE(d.observacion.IsEmpty());
  }
}

TEST(Olc, TriangleWithAShortSideIsNoFaiTriangle) {
  TRutaTramos r;
  OlcTriangulo(r, 1000.0);
  TDatosOLC d;
  d.ruta = &r;
  d.tipo_ruta = OLC_TRIANGULO_FAI;
  d.Calcula_Dist_Ruta();
  EXPECT_FALSE(d.observacion.IsEmpty());
  EXPECT_EQ(d.puntos, 0.0);
  EXPECT_EQ(d.distancia_libre, -1.0);
  EXPECT_EQ(r.closed_figure, 0);
  ASSERT_EQ(d.tramos.Numero(), 3);
}

TEST(Olc, FreeDistanceScoresItsLength) {
  for (const auto& [reglas, puntos] : {std::pair{0, 150000.0}, std::pair{2, 100000.0}}) {
    TRutaTramos r;
    for (int k = 0; k < 5; ++k) OlcPunto(r, 0.1 * k);
    r.tramos = {25000.0, 25000.0, 25000.0, 25000.0};
    TDatosOLC d;
    d.ruta = &r;
    d.tipo_ruta = OLC_LIBRE_3;
    d.reglas = reglas;
    d.Calcula_Dist_Ruta();
    EXPECT_NEAR(d.distancia_libre, 100000.0, 0.01);
    EXPECT_NEAR(d.puntos, puntos, 0.01) << "rule set " << reglas;
    EXPECT_EQ(d.distancia_figura, -1.0);
    EXPECT_FALSE(d.cierre_excesivo);
  }
}

TEST(Olc, ClassNamesGiveTheirCodes) {
  EXPECT_EQ(TDatosOLC::Identifica_Clase("standard"), 3);
  EXPECT_EQ(TDatosOLC::Identifica_Clase("STANDARD"), 3);
  EXPECT_EQ(TDatosOLC::Identifica_Clase("paraglider open"), 3);
  EXPECT_EQ(TDatosOLC::Identifica_Clase("Paraglider Tandem"), 5);
  EXPECT_EQ(TDatosOLC::Identifica_Clase("Club"), 2);
  EXPECT_EQ(TDatosOLC::Identifica_Clase("balloon"), 0);
  EXPECT_EQ(TDatosOLC::Identifica_Clase(""), 0);
}

TEST(Olc, FormEncodingKeepsOnlyLettersDigitsAndSeparators) {
  DString s("a\xC3\xA9 b:c=d&e\r\nZ9");
  TDatosOLC::Codifica_String(s);
  EXPECT_STREQ(s.c_str(), "a%C3%A9%20b%3Ac=d&eZ9");
}

// A claim of known data, its text byte for byte.
TEST(Olc, ClaimTextIsOneEncodedLine) {
  TRuta r(nullptr);
  OlcPunto(r, 2.25, -45.5);
  TDatosOLC d;
  d.ruta = &r;
  d.nombre_piloto = "Ana Maria";
  d.apellido_piloto = "Puig";
  d.tipo_planeador = "Alpha";
  d.fichero_igc = "/v/f/vol1.igc";
  d.dia_vuelo = 154000;
  d.indice = 100;
  d.aeronave = 1;
  d.clase = "Paraglider Sport";
  d.hora_despegue = TTempsUTC(2024, 5, 3, 8, 5, 9);
  d.hora_salida = TTempsUTC(2024, 5, 3, 9, 0, 0);
  d.hora_llegada = TTempsUTC(2024, 5, 3, 10, 30, 0);
  d.hora_aterrizaje = TTempsUTC(2024, 5, 3, 11, 0, 1);
  DString t;
  ASSERT_TRUE(d.Obten_String_OLC(t, false));
  const std::string got = t.c_str();
  EXPECT_NE(got.find("OLCvnolc=Ana%20Maria&na=Puig&geb="), std::string::npos);
  EXPECT_NE(got.find("&gty=Alpha&igcfn=vol1&sta=&region=&ft=154000&gid=&ind=100&flugzeug=1&klasse=4&"
                     "t0=08%3A05%3A09&s0=09%3A00%3A00&fstart=09%3A00%3A00&ffinish=10%3A30%3A00&"
                     "w0bh=S&w0bg=45&w0bm=30&w0bmd=000&w0lh=E&w0lg=2&w0lm=15&w0lmd=000&"
                     "s4=11%3A00%3A01&&ligcfn=%2Fv%2Ff%2Fvol1%2Eigc"),
            std::string::npos)
      << got;
  EXPECT_EQ(got.find('\r'), std::string::npos);
}

TEST(Olc, ClaimFileGivesTheRouteBack) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "olc_claim";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "claim.txt").string();
  TRuta r(nullptr);
  const double pts[5][2] = {{2.25, -45.5}, {-3.5, 41.25}, {10.125, 0.75}, {-0.5, -0.25}, {179.5, 89.5}};
  for (const auto& p : pts) OlcPunto(r, p[0], p[1]);
  TDatosOLC d;
  d.ruta = &r;
  // A value cannot add fields of its own.
  d.nombre_piloto = "x&w7bg=10";
  TStringErr err;
  ASSERT_TRUE(d.Guarda_OLC(TStringNomFitx(path.c_str()), err)) << err.c_str();

  TRuta leida(nullptr);
  TDatosOLC l;
  l.ruta = &leida;
  ASSERT_TRUE(l.Lee_OLC(TStringNomFitx(path.c_str()), err)) << err.c_str();
  ASSERT_EQ(leida.Numero(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(leida[k].coord.Get_x(), pts[k][0], 2e-5) << k;
    EXPECT_NEAR(leida[k].coord.Get_y(), pts[k][1], 2e-5) << k;
  }
  EXPECT_FALSE(l.Lee_OLC(TStringNomFitx((dir / "none.txt").string().c_str()), err));
}

TEST(Olc, HostileClaimLines) {
  struct {
    const char* linea;
    int puntos;
  } casos[] = {
      {"", 0},
      {"OLCvnolc=a&na=b", 0},
      {"w0bg=1&w0lg=2", 1},
      {"w0bg=1=2&w0lg=2&&&==", 1},          // a field of two "=" is ignored
      {"w0bg=99999999999999&w0lg=2", 0},     // off the globe
      {"w1bg=5&w1lg=6&w2bh=S&w2bg=5", 2},    // points need not start at 0
      {"w0&w0b=&wab", 0},
      {"w0bx=1", 1},                          // an unknown part still names its point
  };
  for (const auto& c : casos) {
    TRuta r(nullptr);
    TDatosOLC d;
    d.ruta = &r;
    d.Lee_Linea_OLC(c.linea);
    EXPECT_EQ(r.Numero(), c.puntos) << c.linea;
  }
}

// ---- The optimiser ----

constexpr double kOlcT0 = 1'700'000'000.0;

// A flight round the corners given (degrees), `porTramo` points a leg.
void OlcVuelo(TTrackPrueba& t, const std::vector<std::pair<double, double>>& esquinas, int porTramo) {
  int i = 0;
  for (size_t k = 0; k + 1 < esquinas.size(); ++k)
    for (int j = 0; j < porTramo; ++j) {
      const double f = static_cast<double>(j) / porTramo;
      t.AnyadePunto(kOlcT0 + 10.0 * i++, esquinas[k].first + f * (esquinas[k + 1].first - esquinas[k].first),
                    esquinas[k].second + f * (esquinas[k + 1].second - esquinas[k].second), 1000.0f);
    }
  t.AnyadePunto(kOlcT0 + 10.0 * i, esquinas.back().first, esquinas.back().second, 1000.0f);
}

TEST(Olc, OptimiserRefusesShortTracksAndStops) {
  TTrackPrueba t;
  OlcVuelo(t, {{0, 0}, {0.1, 0}}, 8);  // 9 points
  TRuta r(nullptr);
  TMonitorProc mon;
  int idx[10];
  EXPECT_FALSE(Calcula_Ruta_Track(t, r, OLC_LIBRE_3, mon, idx));
  EXPECT_EQ(r.Numero(), 0);
  t.Vacia();
  OlcVuelo(t, {{0, 0}, {0.1, 0}}, 9);  // 10 points
  EXPECT_TRUE(Calcula_Ruta_Track(t, r, OLC_LIBRE_0, mon, idx));
  EXPECT_EQ(r.Numero(), 2);
  TRuta r2(nullptr);
  mon.stop = true;
  EXPECT_FALSE(Calcula_Ruta_Track(t, r2, OLC_LIBRE_3, mon, idx));
  EXPECT_EQ(r2.Numero(), 0);
}

TEST(Olc, OptimiserFindsTheFiguresOfAFlight) {
  // Out 0.3 degrees east, north, back near the start: a triangle of sides
  // 33.4, 37.3 and 37.3 km (each above 28 %), closed within 1.1 km.
  TTrackPrueba t;
  OlcVuelo(t, {{0, 0}, {0.3, 0}, {0.15, 0.3}, {0.0, 0.01}}, 150);
  const int n = t.NumPuntos();
  for (int tipo = 0; tipo <= 8; ++tipo) {
    SCOPED_TRACE(testing::Message() << "kind " << tipo);
    TRuta r(nullptr);
    TMonitorProc mon;
    int idx[10];
    for (int& i : idx) i = -7;
    ASSERT_TRUE(Calcula_Ruta_Track(t, r, static_cast<ETrackRutaOLC>(tipo), mon, idx));
    ASSERT_EQ(r.Numero(), Puntos_Ruta_OLC(tipo));
    for (int k = 0; k < r.Numero(); ++k) {
      ASSERT_TRUE(idx[k] >= 0 && idx[k] < n);
      if (k) EXPECT_LE(idx[k - 1], idx[k]);
      EXPECT_EQ(r[k].coord, t.Punto(idx[k]).coord);
    }
  }
  // The flat triangle found is the flight's own, its gap the 1.1 km left.
  TRuta r(nullptr);
  TDatosOLC d;
  d.Init(t, r, nullptr);
  TMonitorProc mon;
  d.Calcula_Ruta(OLC_TRIANGULO_PLANO, 0, mon, false);
  ASSERT_EQ(r.Numero(), 5);
  EXPECT_GT(d.distancia_figura, 105000.0);
  EXPECT_LT(d.cierre, 1200.0);
  EXPECT_GT(d.puntos, 0.0);
  EXPECT_EQ(r.closed_figure, 1);
  // Under rule set 0 the best of the three is the FAI triangle.
  d.Calcula_Mejor_Ruta(0, mon);
  EXPECT_EQ(d.tipo_ruta, OLC_TRIANGULO_FAI);
  EXPECT_GT(d.puntos, 2.0 * 100000.0);
}

TEST(Olc, InitSplitsThePilotName) {
  TTrackPrueba t;
  OlcVuelo(t, {{0, 0}, {0.1, 0}}, 20);
  TRuta r(nullptr);
  for (const auto& [nombre, nom, ape] :
       {std::tuple{"Joan_ Pere Vila", "Joan Pere", "Vila"}, std::tuple{"Solo", "Solo", ""}}) {
    t.pilot_name = nombre;
    TDatosOLC d;
    d.Init(t, r, nullptr);
    EXPECT_STREQ(d.nombre_piloto.c_str(), nom);
    EXPECT_STREQ(d.apellido_piloto.c_str(), ape);
    EXPECT_EQ(d.indice, 100);
    EXPECT_EQ(d.tipo_ruta, OLC_LIBRE_3);
  }
}

}  // namespace

namespace {

TEST(Olc, DescriptionAndStoringIntoTheTrack) {
  TTrackPrueba t;
  OlcVuelo(t, {{0, 0}, {0.3, 0}, {0.15, 0.3}, {0.0, 0.01}}, 40);
  t.pilot_name = "Joan Vila";
  TRuta r(nullptr);
  TDatosOLC d;
  DString texto;
  d.Init(t, r, nullptr);
  TMonitorProc mon;
  d.Calcula_Ruta(OLC_LIBRE_3, 0, mon, false);
  ASSERT_EQ(r.Numero(), 5);
  EXPECT_TRUE(d.Obten_String_Descripcion_Ruta(texto));
  // A line for each route point, under its name.
  for (int i = 0; i < 5; ++i) EXPECT_NE(std::string(texto.c_str()).find(r[i].GetShortName()), std::string::npos);

  d.observacion = "refused";
  EXPECT_FALSE(d.Obten_String_Descripcion_Ruta(texto));
  EXPECT_STREQ(texto.c_str(), "refused");
  TTrackPrueba vacio;
  TDatosOLC e;
  e.track = &vacio;
  EXPECT_FALSE(e.Obten_String_Descripcion_Ruta(texto));
  EXPECT_STREQ(texto.c_str(), "This track is void!");

  d.id_planeador = "XY";
  d.Guarda_a_IGC(t);
  ASSERT_NE(t.declared_task, nullptr);
  ASSERT_EQ(t.declared_task->Numero(), 5);
  EXPECT_EQ((*t.declared_task)[4].coord, r[4].coord);
  EXPECT_STREQ(t.pilot_name.c_str(), "Joan Vila");
  EXPECT_STREQ(t.competition_id.c_str(), "XY");
  // A later claim starts from the task the track now carries.
  TRuta r2(nullptr);
  TDatosOLC f;
  f.Init(t, r2, nullptr);
  EXPECT_EQ(r2.Numero(), 5);
  EXPECT_GT(f.puntos, 0.0);
}

}  // namespace
