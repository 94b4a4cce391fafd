// The track's information text and diary line, the statistics they read
// and the removal of points around a time.
#include <gtest/gtest.h>

#include <string>

#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "tests/elements/tracks/campos_track_fixture.h"

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr double kSalidaInfo = 1'700'000'000.0;

class InfoTrack : public CamposTrack {
 protected:
  static std::string Txt(const DString& d) { return d.c_str(); }
  static std::string Info(TTrack& t) {
    DString s;
    t.Obten_Str_Datos(s);
    return s.c_str();
  }
  static std::string Diario(const TTrack& t) {
    DString s;
    t.Obten_String_Datos_Diario(s);
    return s.c_str();
  }
  // The three points of TresPuntos, in UTC as local time, with a device.
  static void Vuelo(TTrackPrueba& t) {
    TresPuntos(t);
    t.Set_Hora_Local(TDifTemps(0.0), false);
    t.gps_text = "Etrex 30";  // model
    t.device_info = "4711";   // serial
  }
};

TEST_F(InfoTrack, TheInformationTextOfAShortFlight) {
  TTrackPrueba t;
  Vuelo(t);
  t.recording_interval_time = 9.7f;
  const std::string texto = Info(t);
  DString vmax;
  // Three points are too few for the aberration filter to trust a speed.
  vmax << t.Velocidad_Maxima() * 3.6f;
  EXPECT_EQ(texto,
            "Vuelos 40 Etrex 30\r\n"
            "SN: 4711\r\n"
            "VeduzIZU 11 14-11-2023\r\n"
            "Vuelos 12: 22:13:20\r\n"
            "Vuelos 13: 22:13:40\r\n"
            "Vuelos 14: 00:00:20\r\n"
            "Vuelos 15: 2.2Km\r\n"
            "Vuelos 16: " + Txt(vmax) + "Km/h\r\n"
            "Vuelos 17: 2.2Km\r\n"
            "Vuelos 18: 400.3Km/h\r\n"
            "Vuelos 46Windows 7\r\n"
            "Vuelos 37 150.0m\r\n"
            "Vuelos 38 100.0m\r\n"
            "Vuelos 19: 9s\r\n"
            "Vuelos 39 3\r\n"
            "Opciones 27: 00:00:00");
}

TEST_F(InfoTrack, OverMidnightTheTimesCarryTheDate) {
  TTrackPrueba t;
  t.AnyadePunto(kSalidaInfo + 6390.0, 0.00, 0.0, 120);  // 23:59:50
  t.AnyadePunto(kSalidaInfo + 6410.0, 0.01, 0.0, 130);  // 00:00:10
  t.Set_Hora_Local(TDifTemps(0.0), false);
  const std::string texto = Info(t);
  EXPECT_EQ(texto.find("VeduzIZU 11"), std::string::npos);
  EXPECT_NE(texto.find("Vuelos 12: 14-11-2023   23:59:50\r\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Vuelos 13: 15-11-2023   00:00:10\r\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Vuelos 14: 00:00:20\r\n"), std::string::npos) << texto;
}

TEST_F(InfoTrack, AFlatOrInstantTrackLeavesItsLinesOut) {
  // Without altitudes: No, and no altitude lines.
  TTrackPrueba plano;
  plano.AnyadePunto(kSalidaInfo, 0.00, 0.0, TPuntVol::kSinAltura);
  plano.AnyadePunto(kSalidaInfo + 60.0, 0.01, 0.0, TPuntVol::kSinAltura);
  const std::string a = Info(plano);
  EXPECT_NE(a.find("Vuelos 46Windows 8\r\n"), std::string::npos) << a;
  EXPECT_EQ(a.find("Vuelos 37"), std::string::npos);
  EXPECT_EQ(a.find("Vuelos 38"), std::string::npos);
  EXPECT_NE(a.find("Vuelos 18: "), std::string::npos);
  // One second long: no average speed.
  TTrackPrueba instante;
  instante.AnyadePunto(kSalidaInfo, 0.00, 0.0, 100);
  instante.AnyadePunto(kSalidaInfo + 1.0, 0.0001, 0.0, 100);
  const std::string b = Info(instante);
  EXPECT_EQ(b.find("Vuelos 18"), std::string::npos) << b;
  EXPECT_NE(b.find("Vuelos 14: 00:00:01\r\n"), std::string::npos) << b;
  // Without points: one text.
  TTrackPrueba vacia;
  EXPECT_EQ(Info(vacia), "Vuelos 20");
}

TEST_F(InfoTrack, TheTimeZoneLineTellsAnOwnOffsetFromTheComputersOne) {
  TTrackPrueba t;
  Vuelo(t);
  t.Set_Hora_Local(TDifTemps(-5.5 * 3600.0), false);
  const std::string propia = Info(t);
  EXPECT_EQ(propia.substr(propia.rfind("\r\n") + 2), "Opciones 27: -05:30:00");

  TTrackPrueba sin;
  TresPuntos(sin);
  DString desfase;
  sin.Hora_Local_Vol().A_str_Hora(desfase, true, true, true, false);
  const std::string ajena = Info(sin);
  EXPECT_EQ(ajena.substr(ajena.rfind("\r\n") + 2), "Opciones 27:  Vuelos 29" + Txt(desfase) + " ");
}

TEST_F(InfoTrack, DeclaredValuesWinOnlyWhenPlausible) {
  struct TCaso {
    float declarado;
    bool cuenta;
  };
  const TCaso casos[] = {{0.8f, false}, {-0.9f, false}, {2.5f, true}, {-3.2f, true}, {9999.5f, true}, {10000.0f, false}};
  TTrackPrueba t;
  TresPuntos(t);
  t.max_vario = 4.0f;
  t.min_vario = -2.0f;
  for (const TCaso& k : casos) {
    t.max_vario_typed = k.declarado;
    t.min_vario_typed = k.declarado;
    EXPECT_EQ(t.Max_Vario(), k.cuenta ? k.declarado : 4.0f) << k.declarado;
    EXPECT_EQ(t.Min_Vario(), k.cuenta ? k.declarado : -2.0f) << k.declarado;
  }
  t.max_altitude = 150.0f;
  t.min_altitude = 100.0f;
  float mx, mn;
  t.Calcula_Alturas_Max_Min(mx, mn);
  EXPECT_EQ(mx, 150.0f);
  EXPECT_EQ(mn, 100.0f);
  t.max_altitude_typed = 1500;
  t.min_altitude_typed = 400;
  t.Calcula_Alturas_Max_Min(mx, mn);
  EXPECT_EQ(mx, 1500.0f);
  EXPECT_EQ(mn, 400.0f);
}

TEST_F(InfoTrack, TheDiaryLineOfATandemFlight) {
  TTrackPrueba t;
  t.AnyadePunto(kSalidaInfo, 0.00, 0.0, 120);
  t.AnyadePunto(kSalidaInfo + 2700.0, 0.01, 0.0, 100);
  t.Set_Hora_Local(TDifTemps(0.0), false);
  t.Recalculate(true, true, true, nullptr);
  t.takeoff_name = "Organya";
  t.takeoff_number = 12;
  t.has_passenger = true;
  t.passenger = "Ana";
  t.passenger_number = 3;
  t.diary_time = TDifTemps(45 * 60.0);
  t.max_altitude_typed = 1500;
  t.min_altitude_typed = 400;
  t.max_vario_typed = 2.5f;
  t.min_vario_typed = -1.5f;
  EXPECT_EQ(Diario(t), "n3 \"Ana\" (n12) Organya (20m) 1100m (45min) (22:13) (00:45) +1380m +2.5m/s --1.5m/s 1.1Km");
}

TEST_F(InfoTrack, TheDiaryLineWritesHoursWithMinutesWithoutALeadingZero) {
  TTrackPrueba t;
  t.AnyadePunto(kSalidaInfo, 0.00, 0.0, 120);
  t.AnyadePunto(kSalidaInfo + 2 * 3600.0 + 5 * 60.0, 0.01, 0.0, 100);
  t.Recalculate(true, true, true, nullptr);
  const std::string d = Diario(t);
  EXPECT_EQ(d.substr(0, 8), "n-1  (20");
  EXPECT_NE(d.find("(2:5) "), std::string::npos) << d;
  // Without points every difference and the distance are 0.
  TTrackPrueba vacia;
  EXPECT_EQ(Diario(vacia).substr(0, 12), "n-1  (0m) 0m");
  const std::string v = Diario(vacia);
  EXPECT_EQ(v.substr(v.size() - 4), " 0Km") << v;
}

TEST_F(InfoTrack, PointsBeforeOrAfterATimeAreRemoved) {
  auto cinco = [](TTrackPrueba& t) {
    for (int i = 0; i < 5; ++i) t.AnyadePunto(kSalidaInfo + 10.0 * i, 0.001 * i, 0.0, 100);
    t.Recalculate(true, true, true, nullptr);
  };
  const TTempsUTC entre(TTemps64_UTC(kSalidaInfo + 15.0));  // between points 1 and 2
  TTrackPrueba t;
  cinco(t);
  EXPECT_EQ(t.NPunt_Vol(entre), 2);
  EXPECT_EQ(t.NPunt_Vol(TTempsUTC(TTemps64_UTC(kSalidaInfo + 40.0))), 4);
  EXPECT_EQ(t.NPunt_Vol(TTempsUTC(TTemps64_UTC(kSalidaInfo + 10.0))), 2);

  t.Borra_Antes_de(entre);
  ASSERT_EQ(t.NumPuntos(), 3);
  EXPECT_DOUBLE_EQ(t.Punto(0).tiempo.Segs1970(), kSalidaInfo + 20.0);
  EXPECT_FALSE(t.needs_recalc);

  TTrackPrueba u;
  cinco(u);
  u.Borra_Despues_de(entre);
  ASSERT_EQ(u.NumPuntos(), 3);
  EXPECT_DOUBLE_EQ(u.Punto(2).tiempo.Segs1970(), kSalidaInfo + 20.0);
  EXPECT_NEAR(u.TotalDistance(), 2 * 111.195, 0.5);

  TTrackPrueba vacia;
  vacia.Borra_Antes_de(entre);
  vacia.Borra_Despues_de(entre);
  EXPECT_EQ(vacia.NumPuntos(), 0);
}

TEST_F(InfoTrack, AnEndWithoutTimeGivesNoDuration) {
  TTrackPrueba t;
  t.AnyadePunto(kSalidaInfo, 0.00, 0.0, 120);
  t.AnyadePunto(0.0, 0.01, 0.0, 100);
  t.Punto(1).flags &= ~TPuntVol::kTiempoValido;
  const std::string texto = Info(t);
  EXPECT_NE(texto.find("Vuelos 14: 00:00:00\r\n"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("Vuelos 18"), std::string::npos) << texto;
  EXPECT_NE(Diario(t).find(" (0min) "), std::string::npos) << Diario(t);
}

// Datum 1 lies a thousandth of a degree north of datum 0.
class TDatumsPrueba : public TDatumProvider {
 public:
  bool Existe(int i) const override { return i == 0 || i == 1; }
  bool Elipsoide(int i, TElipsoide& out) const override {
    if (i > 1) return false;
    out = Elipsoide_De(6378137.0, 298.257223563);
    return true;
  }
  int Datum_Configurado() const override { return 0; }
  void Set_Datum_Configurado(int) override {}
  bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr&) const override {
    p.y += 0.001 * (to - from);
    return true;
  }
};

TEST_F(InfoTrack, ADatumChangeMovesThePointsWithTheirWaypoints) {
  TDatumsPrueba datums;
  Set_Datum_Provider(&datums);
  struct TRestaura {
    ~TRestaura() { Set_Datum_Provider(nullptr); }
  } restaura;
  TTrackPrueba t;
  t.AnyadePunto(kSalidaInfo, 2.1, 41.5, 120);
  t.AnyadePunto(kSalidaInfo + 10.0, 2.11, 41.5, 130);
  t.Punto(1).CreateContenedor(&t);
  t.Recalculate(true, true, true, nullptr);
  TPuntoCoord esperado = t.Punto(1).coord;
  esperado.Convierte_Datum(0, 1);
  ASSERT_NE(esperado.Get_y(), t.Punto(1).coord.Get_y()) << "datum 1 is not a shift";
  t.SetBitModificado(false);
  t.Cambia_Datums_Todo(0, 1);
  EXPECT_EQ(t.Punto(1).coord, esperado);
  EXPECT_EQ(t.Punto(1).GetBaliza()->coord, esperado);
  EXPECT_TRUE(t.Modificado(false));

  t.SetBitModificado(false);
  t.Cambia_Datums_Todo_R(1, 0, false);
  EXPECT_TRUE(t.needs_recalc);
  EXPECT_FALSE(t.Modificado(false));
}

}  // namespace
