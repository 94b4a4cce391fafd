// The track's data fields: values in the internal units and in the user's,
// the point request's indexes, and the guards of short or lapped tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "model/fields/atributos.h"
#include "model/tree/cachebmp.h"
#include "model/fields/campos.h"
#include "tests/elements/tracks/campos_track_fixture.h"

namespace {

std::string S(const DString& d) { return d.c_str(); }

// 0.01 degrees of the equator on the 6371 km sphere.
constexpr double kPaso = 1111.95;

struct TUnidadesUsuario {
  const char* nombre;
  int distancia, altura, velocidad;        // unit codes
  double fDistancia, fAltura, fVelocidad;  // metres (per second) in one unit
};

TEST_F(CamposTrack, ValuesInTheInternalUnitsAndInEachUnitSystem) {
  TTrackPrueba t;
  TresPuntos(t);
  t.Recalculate(true, true, true, nullptr);
  const double d3 = std::hypot(kPaso, 50.0) + std::hypot(kPaso, 30.0);
  struct TFila {
    TEnumCampo campo;
    int magnitud;  // 1 distance, 2 altitude, 3 speed, 0 none
    double si;
  };
  const TFila filas[] = {
      {112, 1, 2 * kPaso}, {153, 1, d3}, {107, 1, 2 * kPaso}, {119, 2, 150}, {121, 2, 100},
      {122, 2, -20},       {123, 2, 50}, {138, 2, 100},       {127, 3, d3 / 20}, {165, 3, 2 * kPaso / 20},
      {116, 0, 3},         {108, 0, 20},
  };
  for (const TFila& f : filas) {
    const TValCampo v = Global(t, f.campo);
    EXPECT_NEAR(v.number, f.si, std::fabs(f.si) * 2e-3) << f.campo;
  }

  const TUnidadesUsuario sistemas[] = {
      {"metric", 11, 10, 21, 1000.0, 1.0, 1 / 3.6},
      {"imperial", 12, 14, 22, 1609.344, 0.3048, 0.44704},
      {"nautical", 13, 10, 23, 1852.0, 1.0, 1852.0 / 3600},
  };
  for (const TUnidadesUsuario& u : sistemas) {
    Unidad(1, u.distancia);
    Unidad(2, u.altura);
    Unidad(3, u.velocidad);
    for (const TFila& f : filas) {
      const double factor = f.magnitud == 1 ? u.fDistancia : f.magnitud == 2 ? u.fAltura : f.magnitud == 3 ? u.fVelocidad : 1.0;
      const TValCampo v = Global(t, f.campo, false);
      EXPECT_NEAR(v.number, f.si / factor, std::fabs(f.si / factor) * 2e-3) << u.nombre << " " << f.campo;
    }
  }
  // Times keep their own text whatever the units.
  EXPECT_EQ(S(Global(t, 108, false).text), "00:00:20");
}

TEST_F(CamposTrack, TheLastPointIndexAndIndexesOutsideTheTrack) {
  TTrackPrueba t;
  TresPuntos(t);
  t.Recalculate(true, true, true, nullptr);
  const std::pair<int, int> casos[] = {{-15999, 2}, {2, 2}, {99, 2}, {-3, 0}, {1, 1}};
  for (auto [indice, punto] : casos) {
    bool ok = false;
    EXPECT_EQ(DePunto(t, 15, indice, &ok).number, punto) << indice;
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(DePunto(t, 6, indice).number, t.Punto(punto).Altura()) << indice;
  }
  EXPECT_NEAR(DePunto(t, 30, -15999).number, std::hypot(kPaso, 50.0), 3.0);
  EXPECT_EQ(DePunto(t, 30, 0).number, 0.0);
  // A track-level field asked of a point is the track's.
  EXPECT_EQ(DePunto(t, 116, 0).number, 3);

  TTrackPrueba vacio;
  bool ok = true;
  DePunto(vacio, 15, -15999, &ok);
  EXPECT_FALSE(ok);
}

TEST_F(CamposTrack, ShortTracksAnswerThatThereIsNothingToMeasure) {
  TTrackPrueba t;
  t.AnyadePunto(1'700'000'000.0, 0.0, 0.0, 100);
  t.Recalculate(true, true, true, nullptr);
  for (TEnumCampo f : {107, 122, 125, 137, 138, 165, 200, 208, 209, 214}) {
    bool ok = false;
    const TValCampo v = Global(t, f, false, &ok);
    EXPECT_TRUE(ok) << f;
    EXPECT_EQ(S(v.text), "Vuelos 20") << f;
    EXPECT_EQ(v.number, 0.0) << f;
  }
}

TEST_F(CamposTrack, ZeroDurationAndUnsetWidth) {
  TTrackPrueba t;
  t.AnyadePunto(1'700'000'000.0, 0.0, 0.0, 100);
  t.AnyadePunto(1'700'000'000.0, 0.01, 0.0, 100);
  t.Recalculate(true, true, true, nullptr);
  EXPECT_EQ(S(Global(t, 108).text), "Vuelos 102");
  for (TEnumCampo f : {165, 176, 200}) EXPECT_EQ(Global(t, f).number, 0.0) << f;
  EXPECT_TRUE(Global(t, 156).text.IsEmpty());
  t.real_width = -1.0f;
  EXPECT_EQ(Global(t, 172).number, 0.0);
}

TEST_F(CamposTrack, ManualLapsHaveNoLookOfTheirOwn) {
  TTrackPrueba t;
  TresPuntos(t);
  t.thickness = 6;
  EXPECT_EQ(Global(t, 160).number, 6);
  t.Punto(0).datos_tramo = new TDatosTramoTrack;
  t.Punto(2).datos_tramo = new TDatosTramoTrack;
  for (TEnumCampo f : {160, 169, 172, 238}) {
    bool ok = false;
    EXPECT_EQ(S(Global(t, f, true, &ok).text), "Menu 337") << f;
    EXPECT_TRUE(ok);
  }
}

TEST_F(CamposTrack, RecordingIntervalTextAndUnknownFields) {
  TTrackPrueba t;
  TresPuntos(t);
  t.recording_interval_time = 1.2f;
  EXPECT_EQ(S(Global(t, 117).text), "1.2");
  t.recording_interval_time = 3.7f;
  EXPECT_EQ(S(Global(t, 117).text), "3");
  bool ok = true;
  const TValCampo v = Global(t, 99999, true, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(v.text.IsEmpty());
}

TEST_F(CamposTrack, OwnOffsetGivesTheLocalTimesOfThePoints) {
  TTrackPrueba t;
  TresPuntos(t);  // 22:13:20 UTC on 14-11-2023
  t.utc_offset = TDifTemps(-7200.0);  // kept as UTC minus local: a zone 2 h east
  t.utc_offset_set = true;
  EXPECT_EQ(Global(t, 103).number, 7200.0);
  EXPECT_EQ(S(DePunto(t, 2, 0).text), "22:13:20");
  EXPECT_EQ(S(DePunto(t, 35, 0).text), "00:13:20");
  EXPECT_EQ(S(DePunto(t, 34, 0).text), "15-11-2023");
  EXPECT_EQ(S(Global(t, 111).text), "00:13:40");
}

TEST_F(CamposTrack, TimeGoingBackIsReportedAtItsFirstPoint) {
  TTrackPrueba t;
  TresPuntos(t);
  EXPECT_TRUE(Global(t, 180).text.IsEmpty());
  t.AnyadePunto(1'700'000'005.0, 0.03, 0.0, 100);
  const TValCampo v = Global(t, 180);
  EXPECT_EQ(S(v.text), "Menu 1817 (#3)");
  EXPECT_EQ(uint32_t(v.textColor), 255u);
}

TEST_F(CamposTrack, ExtremesOverThePoints) {
  TTrackPrueba t;
  TresPuntos(t);
  t.Recalculate(true, true, true, nullptr);
  double mn = 0, mx = 0;
  ASSERT_TRUE(t.Retorna_Extremos_Campo(6, mn, mx, true, 0, -1));
  EXPECT_EQ(mn, 100);
  EXPECT_EQ(mx, 150);
  ASSERT_TRUE(t.Retorna_Extremos_Campo(6, mn, mx, true, -4, 0));
  EXPECT_EQ(mn, 120);
  EXPECT_EQ(mx, 120);
  // The kept extremes, in the user's altitude unit unless raw.
  Unidad(2, 14);
  ASSERT_TRUE(t.Retorna_Extremos_Campo(6, mn, mx, false, -1, -1));
  EXPECT_NEAR(mx, 150 / 0.3048, 0.01);
  // Walking the points answers in the internal units whatever raw says.
  ASSERT_TRUE(t.Retorna_Extremos_Campo(6, mn, mx, false, 0, -1));
  EXPECT_EQ(mx, 150);
}

TEST_F(CamposTrack, StatisticsPendingAreRecalculatedBeforeTheAnswer) {
  TTrackPrueba t, referencia;
  TresPuntos(t);
  TresPuntos(referencia);
  // Enough steps for the aberration filter to pass a maximum speed.
  for (int k = 3; k < 14; ++k) {
    t.AnyadePunto(1'700'000'000.0 + 10 * k, 0.01 * k, 0.0, 100);
    referencia.AnyadePunto(1'700'000'000.0 + 10 * k, 0.01 * k, 0.0, 100);
  }
  t.Punto(1).SetAltura(400.0f);
  referencia.Punto(1).SetAltura(400.0f);
  referencia.RecalculateExt(nullptr);
  ASSERT_GT(referencia.Velocidad_Maxima(), 0.0f);
  ASSERT_GT(referencia.max_slope, 0.0f);
  ASSERT_TRUE(t.needs_power_recalc);
  EXPECT_EQ(Global(t, 158).number, referencia.max_slope);
  EXPECT_FALSE(t.needs_power_recalc);
  EXPECT_EQ(Global(t, 159).number, referencia.min_slope);
  t.needs_power_recalc = true;
  EXPECT_EQ(Global(t, 126).number, referencia.Velocidad_Maxima());
}

}  // namespace

namespace {

std::vector<TEnumCampo> Lista(const TCampos& c) {
  std::vector<TEnumCampo> r;
  for (int k = c.Base(); k < c.Base() + c.Numero(); ++k)
    if (c.Existe(k)) r.push_back(c[k].field);
  return r;
}

TEST_F(CamposTrack, PropertyGroupsAndTheirSubFields) {
  TTrackPrueba t;
  TresPuntos(t);
  TCampos corta;
  corta.flag = true;
  t.Obten_Campos_Props(corta);
  EXPECT_EQ(Lista(corta), (std::vector<TEnumCampo>{133, 403, 169}));

  TCampos fecha;
  ASSERT_TRUE(t.AnyadeSubCampos(fecha, 189));
  EXPECT_EQ(Lista(fecha), (std::vector<TEnumCampo>{109, 110, 111, 108, 103, 161, 162}));
  // The time-error row shows only while a point's time goes back.
  TCampos general;
  t.AnyadeSubCampos(general, 188);
  EXPECT_EQ(Lista(general)[1], 184);
  t.AnyadePunto(1'700'000'005.0, 0.03, 0.0, 100);
  TCampos conError;
  t.AnyadeSubCampos(conError, 188);
  EXPECT_EQ(Lista(conError)[1], 180);
  TCampos nada;
  EXPECT_FALSE(t.AnyadeSubCampos(nada, 99));
}

TEST_F(CamposTrack, AllowedValuesOfSex) {
  TTrackPrueba t;
  VectorP<TValCampo> l{4, 4, true};
  ASSERT_TRUE(t.Get_Lista_Campo(nullptr, 235, l));
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_EQ(S(l[l.Base()].text), "Opciones 92");
  EXPECT_EQ(l[l.Base() + 1].number, 1);
}

TEST_F(CamposTrack, InfoTextOfAPointAgainstAReferencePoint) {
  TTrackPrueba t;
  TresPuntos(t);
  t.Recalculate(true, true, true, nullptr);
  TCampos c;
  c.Anyade(15);
  c.Anyade(78);
  DString sin;
  t.Genera_String_Info_Campos(c, 2, sin, -1);
  EXPECT_EQ(std::string(sin.c_str()).find("\r\n"), std::string::npos) << sin.c_str();
  DString con;
  t.Genera_String_Info_Campos(c, 2, con, 0);
  const std::string s = con.c_str();
  ASSERT_NE(s.find("\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find(": 2"), s.find(":")) << s;
  EXPECT_NE(s.find(" km", s.find("\r\n")), std::string::npos) << s;
}

}  // namespace

namespace {

// Two anticlockwise circles of 36 points a turn, 1 s apart, and a gap.
void Circulos(TTrackPrueba& t, double hueco) {
  for (int i = 0; i < 75; ++i) {
    const double a = i * M_PI / 18;
    t.AnyadePunto(1'700'000'000.0 + i + (i > 40 ? hueco : 0.0), 10 + 0.001 * std::cos(a), 45 + 0.001 * std::sin(a), 500);
  }
}

TEST_F(CamposTrack, TurnsCountWholeCirclesAndFlagIrregularSampling) {
  TTrackPrueba t;
  Circulos(t, 0.0);
  EXPECT_EQ(Global(t, 201).number, 2);
  EXPECT_EQ(Global(t, 202).number, 2);
  EXPECT_EQ(Global(t, 203).number, 0);
  EXPECT_EQ(S(Global(t, 201, false).text), "2");
  TTrackPrueba conHueco;
  Circulos(conHueco, 10.0);
  EXPECT_EQ(S(Global(conHueco, 201, false).text), "2  Vuelos 119");
}

}  // namespace

namespace {

TEST_F(CamposTrack, ExtraFieldsAreNamedEachFollowedByASeparatorAndListedOnce) {
  TTrackPrueba t;
  TresPuntos(t);
  t.extra_fields.Anyade(376, -1);
  t.extra_fields.Anyade(377, -1);
  DString a, b;
  const std::string esperado = std::string(Nombre_Campo(376, a).c_str()) + ", " + Nombre_Campo(377, b).c_str() + ", ";
  EXPECT_EQ(S(Global(t, 171).text), esperado);

  TCampos columnas;
  columnas.Anyade(377);
  t.Obten_Campos_PuntTrack_Extra(columnas);
  EXPECT_EQ(Lista(columnas), (std::vector<TEnumCampo>{377, 376}));
}

}  // namespace

namespace {

TEST_F(CamposTrack, FileNameWithAndWithoutItsExtension) {
  TTrackPrueba t;
  t.nom = "/datos/vuelos/alpes.2024.trk";
  EXPECT_EQ(S(Global(t, 133).text), "alpes.2024.trk");
  TValCampo v;
  TParamsRetValCampo p;
  p.sinExtension = true;
  ASSERT_TRUE(t.Retorna_Val_Campo_Global2(133, v, p));
  EXPECT_EQ(S(v.text), "alpes.2024");
}

}  // namespace

namespace {

// A cache that hands out one image for every name it is asked.
class TCacheUnaImagen : public TCacheBMP {
 public:
  TDibIG* imagen = reinterpret_cast<TDibIG*>(0x1000);
  DString pedido;
  TDibIG* Carga_buttonsCampos16() override { return nullptr; }
  TDibIG* Carga_DIB_symbols_internal(const char*) override { return nullptr; }
  TDibIG* Carga_DIB_symbols_skins(const char*) override { return nullptr; }
  bool EstaCacheada(const TStringNomFitx&) override { return false; }
  void SetDIB(const char*, const TDibIG&) override {}
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& key) override {
    pedido = key.c_str();
    return imagen;
  }
};

TEST_F(CamposTrack, IconNameAndItsImage) {
  TCacheUnaImagen cache;
  Set_CacheBMP(&cache);
  TTrackPrueba t;
  EXPECT_EQ(Global(t, 149).icon, nullptr);
  t.icon_2d = "parapente.png";
  const TValCampo v = Global(t, 149);
  Set_CacheBMP(nullptr);
  EXPECT_EQ(S(v.text), "parapente.png");
  EXPECT_EQ(v.icon, cache.imagen);
  EXPECT_EQ(S(cache.pedido), "parapente.png");
}

}  // namespace
