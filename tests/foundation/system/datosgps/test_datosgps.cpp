// The current-fix record: its GPS state, the NMEA time fields, the
// satellite sentence and the export into track points.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "elements/tracks/puntvolex.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/system/datosgps/datosgps.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

// 24 May 2018 00:00:00 UTC.
constexpr double k20180524 = 1527120000.0;

class RelojFijo : public TClockSource {
 public:
  double segs;
  explicit RelojFijo(double s) : segs(s) { SetClockSource(this); }
  ~RelojFijo() override { SetClockSource(nullptr); }
  double NowUtcSecs() const override { return segs; }
};

TEST(DatosGPS, ANewRecordIsConnectingWithNothingKnown) {
  TDatosGPSActual d(false);
  EXPECT_EQ(d.GetEstadoGPS(), 2);
  EXPECT_FALSE(d.IsFixed());
  EXPECT_FALSE(d.IsGpsOn());
  EXPECT_EQ(d.pos.GetAltura(), -9999.0f);
  EXPECT_EQ(d.satsUsed, -1);
  EXPECT_LT(d.speed, 0.0f);
  EXPECT_LT(d.course, 0.0f);
  EXPECT_TRUE(d.recordInTrack);
  EXPECT_TRUE(d.dateKnown);
}

TEST(DatosGPS, StateTable) {
  struct Caso {
    int link;
    bool coverage, syncCheck;
    const char* timeText;
    int estado;
  } casos[] = {
      {2, true, false, "123456", 2},     {0, true, false, "123456", 3},
      {7, true, false, "123456", 0},     {-1, true, false, "123456", 0},
      {1, false, false, "123456", 4},    {1, false, true, "123456.50", 4},
      {1, true, false, "123456.50", 6},  {1, true, true, "123456.50", 5},
      {1, true, true, "123456.00", 6},   {1, true, true, "123456", 6},
  };
  for (const Caso& c : casos) {
    TDatosGPSActual d(c.syncCheck);
    d.SetGpsTime(c.timeText, "240518");
    d.link = c.link;
    d.SetCoverage(c.coverage);
    SCOPED_TRACE(testing::Message() << "link " << c.link << " coverage " << c.coverage << " sync "
                                    << c.syncCheck << " " << c.timeText);
    EXPECT_EQ(d.GetEstadoGPS(), c.estado);
    EXPECT_EQ(d.IsFixed(), c.estado == 6);
    EXPECT_EQ(d.IsGpsOn(), c.link == 1);
  }
}

TEST(DatosGPS, SetGpsTimeReadsTimeAndDate) {
  TDatosGPSActual d(false);
  d.SetGpsTime("103015.250", "240518");
  EXPECT_DOUBLE_EQ(d.time.Segs1970(), k20180524 + 10 * 3600 + 30 * 60 + 15.25);
  EXPECT_TRUE(d.notSynced);
  // A null or empty date changes only the time of day.
  d.SetGpsTime("235959", nullptr);
  EXPECT_DOUBLE_EQ(d.time.Segs1970(), k20180524 + 86399);
  EXPECT_FALSE(d.notSynced);
  d.SetGpsTime("000001.5", "");
  EXPECT_DOUBLE_EQ(d.time.Segs1970(), k20180524 + 1.5);
  // A date the calendar refuses keeps the date too.
  d.SetGpsTime("120000", "310418");
  EXPECT_DOUBLE_EQ(d.time.Segs1970(), k20180524 + 12 * 3600);
}

TEST(DatosGPS, AnEmptyTimeTextTakesTheCurrentTime) {
  RelojFijo reloj(k20180524 + 4321.5);
  TDatosGPSActual d(false);
  d.SetGpsTime("", "240518");
  EXPECT_DOUBLE_EQ(d.time.Segs1970(), k20180524 + 4321.5);
  // Without a time yet, a time alone falls on 1 January 1970.
  TDatosGPSActual e(false);
  e.SetGpsTime("000010", nullptr);
  EXPECT_DOUBLE_EQ(e.time.Segs1970(), 10.0);
}

TEST(DatosGPS, GetGpsTimeKeepsTheSecondsLeadingZero) {
  TDatosGPSActual d(false);
  DString s;
  for (auto [segs, texto] : {std::pair{k20180524 + 10 * 3600 + 3 * 60 + 5.5, "100305.500"},
                             std::pair{k20180524 + 86399.9996, "000000.000"},
                             std::pair{k20180524 + 23 * 3600 + 59 * 60 + 59.25, "235959.250"}}) {
    d.time.SetSegs1970(segs);
    d.GetGpsTime(s);
    EXPECT_STREQ(s.c_str(), texto);
  }
}

TEST(DatosGPS, SyntheticSatelliteSentence) {
  TDatosGPSActual d(false);
  d.gsaText = "$GPGSA,A,3";
  d.ResetSats();
  EXPECT_TRUE(d.gsaText.IsEmpty());
  d.AnyadeSat(7, 45, 180, 38, true);
  d.AnyadeSat(12, 10, 90, 0, false);
  EXPECT_STREQ(d.satsText.c_str(), "$QORSIRFGSV,0,12,7,45.0,180.0,38.0,1,12,10.0,90.0,0,0,");
}

TEST(DatosGPS, IsClockAdjustable) {
  TDatosGPSActual base(false);
  base.link = 1;
  base.SetCoverage(true);
  EXPECT_TRUE(base.IsClockAdjustable());
  struct Caso {
    const char* que;
    void (*cambia)(TDatosGPSActual&);
  } casos[] = {
      {"no coverage", [](TDatosGPSActual& d) { d.SetCoverage(false); }},
      {"failed link", [](TDatosGPSActual& d) { d.link = 0; }},
      {"date unknown", [](TDatosGPSActual& d) { d.dateKnown = false; }},
      {"played back", [](TDatosGPSActual& d) { d.simulated = true; }},
      {"another mobile", [](TDatosGPSActual& d) { d.mobileId = "FLOTA-7"; }},
  };
  for (const Caso& c : casos) {
    TDatosGPSActual d(false);
    d = base;
    c.cambia(d);
    EXPECT_FALSE(d.IsClockAdjustable()) << c.que;
  }
  TDatosGPSActual conectando(false);
  conectando.SetCoverage(true);  // link 2 does not forbid it
  EXPECT_TRUE(conectando.IsClockAdjustable());
}

TDatosGPSActual FixCompleto() {
  TDatosGPSActual d(false);
  d.pos.Set_x(2.5);
  d.pos.Set_y(41.25);
  d.pos.SetAltura(812.0f);
  d.time.SetSegs1970(k20180524 + 100);
  d.satsUsed = 9;
  d.speed = 13.5f;
  d.course = float(std::numbers::pi / 2);  // 90 degrees
  d.hasBaroAltitude = true, d.baroAltitude = 805.0f;
  d.hasVerticalSpeed = true, d.verticalSpeed = 1.75f;
  d.hasFlightSpeed = true, d.flightSpeed = 11.0f;
  d.hasTemperature = true, d.temperature = 290.0f;
  d.dopHoriz = 1.1f, d.dopVert = 1.2f, d.dopPos = 1.3f, d.ehpe = 4.0f, d.evpe = 5.0f, d.ehve = 0.5f;
  return d;
}

TEST(DatosGPS, ExportFillsAPointOfATrack) {
  TTrackPrueba track;
  auto* p = new TPuntVolEx();
  track.Anyade_Punto(p);
  const TDatosGPSActual d = FixCompleto();
  d.Exporta_a_PuntVolEx(*p);
  EXPECT_EQ(p->coord.Get_x(), d.pos.Get_x());
  EXPECT_EQ(p->coord.Get_y(), d.pos.Get_y());
  EXPECT_EQ(p->coord.GetAltura(), 812.0f);
  EXPECT_DOUBLE_EQ(p->tiempo.Segs1970(), k20180524 + 100);
  EXPECT_TRUE(p->TempsValid());
  EXPECT_EQ(p->Satelites(), 9);
  EXPECT_EQ(p->altura_gps, 812.0f);
  EXPECT_EQ(p->altura_baro, 805.0f);
  EXPECT_EQ(p->vel_suelo, 13.5f);
  EXPECT_EQ(p->vario, 1.75f);
  EXPECT_EQ(p->vel, 11.0f);
  EXPECT_NEAR(p->GetTemperatura(3), 289.65f, 1e-4);  // half-kelvin steps
  EXPECT_EQ(p->RumboByte(), 45);
  EXPECT_EQ(p->hdop, 1.1f);
  EXPECT_EQ(p->vdop, 1.2f);
  EXPECT_EQ(p->pdop, 1.3f);
  EXPECT_EQ(p->ehpe, 4.0f);
  EXPECT_EQ(p->evpe, 5.0f);
  EXPECT_EQ(p->ehve, 0.5f);
}

TEST(DatosGPS, ExportLeavesWhatTheFixDoesNotKnow) {
  TPuntVol p;
  p.SetRumboByte(30);
  p.vario = 2.0f, p.vel = 3.0f;
  p.SetAlturaBaro(500.0f);
  TDatosGPSActual d(false);  // no course, no satellite count, no instruments
  d.hasTemperature = true, d.temperature = 290.0f;  // no track to keep it
  d.Exporta_a_PuntVol(p);
  EXPECT_EQ(p.RumboByte(), 30);
  EXPECT_EQ((p.flags & TPuntVol::kSatelitesMask) >> TPuntVol::kSatelitesShift, 63u);
  EXPECT_EQ(p.vario, 2.0f);
  EXPECT_EQ(p.vel, 3.0f);
  EXPECT_EQ(p.altura_baro, 500.0f);
  EXPECT_EQ(p.vel_suelo, -1.0f);  // copied even without a value
  EXPECT_EQ(p.altura_gps, -9999.0f);
  EXPECT_FALSE(p.TieneTemperatura());
}

TEST(DatosGPS, CopiesCarryTextsAndTheFriendPointer) {
  TDatosGPSActual a(true);
  a.mobileId = "M1";
  a.satsText = "$GPGSV,1,1,01";
  a.friend_ = reinterpret_cast<TFriend*>(&a);
  TDatosGPSActual b(false);
  b = a;
  a.mobileId = "M2";
  EXPECT_STREQ(b.mobileId.c_str(), "M1");
  EXPECT_STREQ(b.satsText.c_str(), "$GPGSV,1,1,01");
  EXPECT_EQ(b.friend_, a.friend_);
  EXPECT_TRUE(b.syncCheck);
}

TEST(VecDatosGPS, NeverEmptyAndVaciaKeepsTheFirst) {
  TVecDatosGPSActual v(true);
  ASSERT_EQ(v.Numero(), 1);
  EXPECT_TRUE(v.Ultimo().syncCheck);
  TDatosGPSActual* primero = &v.Ultimo();
  v.Anyade(new TDatosGPSActual(false));
  v.Anyade(TDatosGPSActual::GetDatosGPSActual());
  v.Ultimo().mobileId = "newest";
  EXPECT_EQ(v.Numero(), 3);
  EXPECT_STREQ(v.Ultimo().mobileId.c_str(), "newest");
  v.Vacia();
  ASSERT_EQ(v.Numero(), 1);
  EXPECT_EQ(&v.Ultimo(), primero);
  v.Vacia();
  EXPECT_EQ(v.Numero(), 1);
}

}  // namespace
