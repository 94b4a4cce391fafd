#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <typeinfo>

#include "foundation/runtime/temps.h"
#include "test_temps_zone.h"

using temps_test::CentralEuropeTest;

namespace {

TTemps T(int y, int mo, int d, int h = 0, int mi = 0, float s = 0.0f) {
  TTemps t(y, mo, d, h, mi, 0);
  t.segundo = s;
  return t;
}

void ExpectFields(const TTemps& t, int y, int mo, int d, int h, int mi, float s) {
  EXPECT_EQ(t.anyo, y);
  EXPECT_EQ(t.mes, mo);
  EXPECT_EQ(t.dia, d);
  EXPECT_EQ(t.hora, h);
  EXPECT_EQ(t.minuto, mi);
  EXPECT_FLOAT_EQ(t.segundo, s);
}

}  // namespace

// ---------------------------------------------------------------- null values

TEST(TTempsNull, NullAndItsConversions) {
  TTemps t;
  EXPECT_TRUE(t.Es_NULL());
  EXPECT_EQ(t.Segs1970(), 0.0);
  EXPECT_TRUE(TTempsUTC(TTemps64_UTC(0.0)).Es_NULL());
  EXPECT_TRUE(TTempsUTC(TTemps64_UTC(0.01)).Es_NULL());

  // A null seconds count assigned to a calendar time stays null as well.
  TTempsUTC u(2024, 3, 5, 8, 5, 9);
  u = TTemps64_UTC(0.0);
  EXPECT_TRUE(u.Es_NULL());

  // The epoch itself is a time, but not a valid one (years before 1971).
  TTemps epoch;
  epoch.SetSegs1970(0.0);
  EXPECT_FALSE(epoch.Es_NULL());
  EXPECT_FALSE(epoch.Es_Valido());
  ExpectFields(epoch, 1970, 1, 1, 0, 0, 0.0f);

  EXPECT_TRUE(TTemps64_UTC(0.999).Es_NULL());
  EXPECT_TRUE(TTemps64_UTC(-5.0).Es_NULL());
  EXPECT_TRUE(TTemps64_UTC(1.5).Es_Valido());

  TTemps d = T(2024, 3, 5, 8, 5, 9.5f);
  d.Set_Temps_NULL();
  ExpectFields(d, 2024, 3, 5, 0, 0, 0.0f);
  EXPECT_FALSE(d.Es_Fecha_NULL());
  d.Set_NULL();
  EXPECT_TRUE(d.Es_NULL());
}

TEST(TTempsFields, TwoDigitYearsAreCompleted) {
  EXPECT_EQ(TTemps(49, 3, 1, 0, 0, 0).anyo, 2049);
  EXPECT_EQ(TTemps(50, 3, 1, 0, 0, 0).anyo, 1950);
  EXPECT_EQ(TTemps(2024, 3, 1, 0, 0, 0).anyo, 2024);
}

// ---------------------------------------------------------------- seconds counts

TEST(TTempsSeconds, KnownInstants) {
  EXPECT_EQ(T(2024, 3, 5, 8, 5, 9).Segs1970(), 1709625909.0);
  EXPECT_EQ(T(2100, 3, 1).Segs1970(), 4107542400.0);
  TTemps t;
  t.SetSegs1970(1709625909.25);
  ExpectFields(t, 2024, 3, 5, 8, 5, 9.25f);
  // Before 1970 the calendar still counts right.
  t.SetSegs1970(-86400.0);
  ExpectFields(t, 1969, 12, 31, 0, 0, 0.0f);
}

TEST(TTempsSeconds, MillisecondsKeptAndBelowDropped) {
  TTemps t;
  t.SetSegs1970(1.2345);
  ExpectFields(t, 1970, 1, 1, 0, 0, 1.234f);
  EXPECT_NEAR(t.Segs1970(), 1.234, 1e-6);
}

TEST(TTempsSeconds, EveryMillisecondSurvivesRoundTrips) {
  // Binary fractions such as 0.233 are not exact; a truncating conversion
  // used to lose one millisecond on every other pass.
  const double base = 1709625900.0;
  for (int sec : {0, 9, 59}) {
    for (int ms = 0; ms < 1000; ++ms) {
      TTemps a;
      a.SetSegs1970(base + sec + ms / 1000.0);
      ASSERT_EQ(a.AsSystemTime().wMilliseconds, ms) << sec << "." << ms;
      ASSERT_EQ(a.AsSystemTime().wSecond, sec);
      TTemps b;
      b.SetSegs1970(a.Segs1970());
      ASSERT_EQ(a, b) << sec << "." << ms;
    }
  }
}

TEST(TTempsSeconds, CalendarRefusesImpossibleFields) {
  struct Case {
    TTemps t;
    bool convertible;
  };
  const Case cases[] = {
      {T(2024, 2, 29), true},
      {T(2000, 2, 29), true},
      {T(2100, 2, 29), false},  // century rule: 2100 is not a leap year
      {T(2023, 2, 29), false},
      {T(2024, 4, 31), false},
      {T(2024, 13, 1), false},
      {T(2024, 3, 5, 24, 0), false},
      {T(2024, 3, 5, 8, 60), false},
      {T(2024, 3, 5, 8, 5, -1.0f), false},
      {T(1600, 12, 31), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.t.Segs1970() != 0.0, c.convertible) << c.t.anyo << "-" << c.t.mes << "-" << c.t.dia;
  }
  // A leap second counts as the first second of the next minute.
  EXPECT_EQ(T(2016, 12, 31, 23, 59, 60.0f).Segs1970(), T(2017, 1, 1).Segs1970());
}

TEST(TTempsSeconds, OutsideThePlatformRangeGivesNull) {
  TTemps t = T(2024, 3, 5);
  t.SetSegs1970(-1e12);
  EXPECT_TRUE(t.Es_NULL());
  t = T(2024, 3, 5);
  t.SetSegs1970(1e15);
  EXPECT_TRUE(t.Es_NULL());
}

// ---------------------------------------------------------------- calendar

TEST(TTempsCalendar, MonthLengthsFollowTheGregorianRule) {
  EXPECT_EQ(TTemps::Dias_del_Mes(2, 2024), 29);
  EXPECT_EQ(TTemps::Dias_del_Mes(2, 2023), 28);
  EXPECT_EQ(TTemps::Dias_del_Mes(2, 2000), 29);
  EXPECT_EQ(TTemps::Dias_del_Mes(2, 2100), 28);
  EXPECT_EQ(TTemps::Dias_del_Mes(4, 2024), 30);
  EXPECT_EQ(TTemps::Dias_del_Mes(12, 2024), 31);
  EXPECT_EQ(TTemps::Dias_del_Mes(0, 2024), -1);
  EXPECT_EQ(TTemps::Dias_del_Mes(13, 2024), -1);
}

TEST(TTempsCalendar, Validity) {
  EXPECT_TRUE(T(2024, 2, 29).Es_Valido());
  EXPECT_FALSE(T(2100, 2, 29).Es_Valido());
  EXPECT_FALSE(T(2024, 4, 31).Es_Valido());
  EXPECT_FALSE(T(1970, 6, 1).Es_Valido());
  EXPECT_TRUE(T(1971, 1, 1).Es_Valido());
  EXPECT_FALSE(T(9999, 1, 1).Es_Valido());
  EXPECT_TRUE(T(2024, 3, 5, 23, 59, 60.0f).Es_Valido());
  EXPECT_FALSE(T(2024, 3, 5, 23, 59, 60.5f).Es_Valido());
  EXPECT_FALSE(T(2024, 3, 5, 24, 0).Es_Valido());
}

TEST(TTempsCalendar, WeekdayMondayIsOne) {
  EXPECT_EQ(T(2024, 1, 1).Dia_Semana(), 1);
  EXPECT_EQ(T(2024, 1, 7).Dia_Semana(), 7);
  EXPECT_EQ(T(2024, 1, 7, 23, 59, 59.9f).Dia_Semana(), 7);
  EXPECT_EQ(T(1970, 1, 1).Dia_Semana(), 4);
}

TEST(TTempsCalendar, Stepping) {
  TTemps t = T(2023, 12, 25, 10, 30);
  t.SetInicioIntervalo(eitSemana);
  ExpectFields(t, 2023, 12, 25, 0, 0, 0.0f);
  t.IncreIntervalo(eitSemana);
  ExpectFields(t, 2024, 1, 1, 0, 0, 0.0f);

  t = T(2024, 1, 31);
  t.IncreIntervalo(eitDia);
  ExpectFields(t, 2024, 2, 1, 0, 0, 0.0f);

  t = T(2100, 2, 28);
  t.IncreIntervalo(eitDia);
  ExpectFields(t, 2100, 3, 1, 0, 0, 0.0f);

  t = T(2024, 12, 17, 5, 6, 7.0f);
  t.SetInicioIntervalo(eitMes);
  ExpectFields(t, 2024, 12, 1, 0, 0, 0.0f);
  t.IncreIntervalo(eitMes);
  ExpectFields(t, 2025, 1, 1, 0, 0, 0.0f);

  t = T(2024, 7, 17, 5);
  t.SetInicioIntervalo(eitAnyo);
  t.IncreIntervalo(eitAnyo);
  ExpectFields(t, 2025, 1, 1, 0, 0, 0.0f);
}

TEST(TTempsCalendar, NormalizeCarriesAndBorrows) {
  TTemps t = T(2024, 12, 31, 23, 59, 125.5f);
  t.Normalizate();
  ExpectFields(t, 2025, 1, 1, 0, 1, 5.5f);

  t = T(2024, 3, 1, -5, 0);
  t.Normalizate();
  ExpectFields(t, 2024, 2, 29, 19, 0, 0.0f);

  t = T(2024, 25, 1);
  t.Normalizate();
  ExpectFields(t, 2026, 1, 1, 0, 0, 0.0f);

  // Months below 1 are left as they are, without touching the day.
  t = T(2024, 0, 40);
  t.Normalizate();
  ExpectFields(t, 2024, 0, 40, 0, 0, 0.0f);
}

// ---------------------------------------------------------------- comparison and arithmetic

TEST(TTempsCompare, CalendarTimesCompareExactly) {
  const TTemps a = T(2024, 3, 5, 10, 0, 0.0f);
  const TTemps b = T(2024, 3, 5, 10, 0, 0.0004f);
  EXPECT_NE(a, b);
  EXPECT_LT(a, b);
  EXPECT_LE(a, a);
  EXPECT_GE(b, a);
  EXPECT_LT(T(2023, 12, 31, 23, 59, 59), T(2024, 1, 1));
  EXPECT_GT(T(2024, 2, 1), T(2024, 1, 31, 23));
  // The tag is not compared.
  EXPECT_EQ(TTempsUTC(2024, 3, 5, 1, 2, 3), TTempsLocal(2024, 3, 5, 1, 2, 3));
}

TEST(TTempsCompare, SecondsCountsCompareWithinAMillisecond) {
  const TTemps64_UTC a(1709625909.0);
  const TTemps64_UTC b(1709625909.0004);
  EXPECT_TRUE(a.IgualA(b));
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a < b);  // < and > stay exact
  EXPECT_TRUE(b <= a);
  EXPECT_FALSE(TTemps64_UTC(1709625909.002) <= a);
  EXPECT_TRUE(a < T(2024, 3, 5, 8, 5, 10));
  EXPECT_TRUE(a > T(2024, 3, 5, 8, 5, 8));

  EXPECT_TRUE(a.CambioDeDia(TTemps64_UTC(1709625909.0 + 86400.0)));
  EXPECT_TRUE(a.CambioDeDia(TTemps64_UTC(1709625909.0 - 86400.0)));
  EXPECT_FALSE(a.CambioDeDia(TTemps64_UTC(1709625909.0 + 86400.5)));
}

TEST(TTempsArithmetic, DifferencesWithNull) {
  const TTemps null;
  const TTemps t = T(2020, 1, 1);
  EXPECT_EQ((null - t).segs, -268435455.0);
  EXPECT_EQ((t - null).segs, 268435455.0);
  EXPECT_EQ((null - null).segs, 0.0);
  EXPECT_EQ((T(2024, 3, 1) - T(2024, 2, 28)).segs, 2 * 86400.0);
}

TEST(TTempsArithmetic, ResultKeepsTheClassOfTheLeftOperand) {
  const TTempsLocal l(2024, 2, 28, 23, 0, 0);
  const TTempsLocal l2 = l + TDifTemps(7200);
  ExpectFields(l2, 2024, 2, 29, 1, 0, 0.0f);
  EXPECT_EQ(typeid(l + TDifTemps(1)), typeid(TTempsLocal));
  EXPECT_EQ(typeid(TTempsUTC(2024, 1, 1, 0, 0, 0) - TDifTemps(1)), typeid(TTempsUTC));

  TTempsUTC u(2024, 1, 1, 0, 0, 0);
  u -= TDifTemps(1.5);
  ExpectFields(u, 2023, 12, 31, 23, 59, 58.5f);

  // A negligible duration leaves the value untouched, even fields the
  // calendar cannot convert.
  TTemps odd = T(2024, 4, 31, 8);
  odd -= TDifTemps(0.000001);
  ExpectFields(odd, 2024, 4, 31, 8, 0, 0.0f);

  TTemps64_UTC s(100.0);
  s += TDifTemps(20.0);
  EXPECT_EQ((s + TDifTemps(5.0)).segs, 125.0);
  EXPECT_EQ((s - TTemps64_UTC(20.0)).segs, 100.0);
}

TEST(TTempsAssign, TargetKeepsItsDynamicType) {
  TTempsUTC u;
  TTemps& asBase = u;
  asBase = TTempsLocal(2024, 3, 5, 8, 5, 9);
  EXPECT_EQ(typeid(asBase), typeid(TTempsUTC));
  ExpectFields(u, 2024, 3, 5, 8, 5, 9.0f);

  TTemps t = T(2024, 3, 5, 8, 5, 9);
  TTemps other = T(2020, 1, 2, 3, 4, 5);
  t.Set_Fecha(other);
  ExpectFields(t, 2020, 1, 2, 8, 5, 9.0f);
  t.Set_Hora(T(2000, 1, 1, 23, 58, 57));
  ExpectFields(t, 2020, 1, 2, 23, 58, 57.0f);
}

TEST(TTempsOther, DayCountOfOtherPrograms) {
  double days = -1;
  T(2024, 3, 5, 12).Get_Temps_Pascal(days);
  EXPECT_DOUBLE_EQ(days, 45356.5);
  TTemps t;
  t.Set_Temps_Pascal(45356.5);
  ExpectFields(t, 2024, 3, 5, 12, 0, 0.0f);
  TTemps().Get_Temps_Pascal(days);
  EXPECT_EQ(days, 0.0);
  TTemps64_UTC s(5.0);
  s.Set_Temps_Pascal(0.0005);
  EXPECT_EQ(s.segs, 0.0);

  s.LeeSoloFecha(T(2024, 3, 5, 17, 30), 8);
  EXPECT_EQ(s.segs, 1709625600.0);
}

TEST(TTempsOther, PlatformCalendarRecord) {
  TTemps t = T(2024, 3, 5, 8, 5, 9.25f);
  const TSystemTime st = t.AsSystemTime();
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 5);
  EXPECT_EQ(st.wHour, 8);
  EXPECT_EQ(st.wMinute, 5);
  EXPECT_EQ(st.wSecond, 9);
  EXPECT_EQ(st.wMilliseconds, 250);
  EXPECT_EQ(st.wDayOfWeek, 0);
  TTemps back;
  back.Lee_Systemtime(st);
  EXPECT_EQ(back, t);
}

TEST(TTempsRecord, ThirtyTwoBytesLittleEndian) {
  const TTempsUTC t(2024, 3, 5, 8, 5, 9);
  uint8_t rec[TTemps::kRecordSize];
  std::memset(rec, 0xAA, sizeof rec);
  t.EscribeRegistro(rec);
  const uint8_t expected[32] = {0, 0, 0, 0, 0, 0, 0, 0,          // no type word, no address
                                5, 0, 0, 0, 3, 0, 0, 0,          // day, month
                                0xE8, 0x07, 0, 0, 8, 0, 0, 0,    // year 2024, hour
                                5, 0, 0, 0, 0, 0, 0x10, 0x41};   // minute, 9.0f
  EXPECT_EQ(std::memcmp(rec, expected, 32), 0);

  // Readers ignore the first 8 bytes and keep their own type.
  rec[0] = 0x55;
  TTempsLocal l;
  TTemps& asBase = l;
  asBase.LeeRegistro(rec);
  EXPECT_EQ(typeid(asBase), typeid(TTempsLocal));
  EXPECT_EQ(l, t);
}

TEST(TTempsRecord, DamagedFieldsDoNotOverflow) {
  // Extreme fields, as a damaged file could hold them: every operation must
  // stay defined (the sanitizers stop on signed overflow).
  uint8_t rec[TTemps::kRecordSize];
  std::memset(rec, 0x7F, sizeof rec);
  for (uint8_t fill : {uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
    std::memset(rec + 8, fill, 24);
    TTemps t;
    t.LeeRegistro(rec);
    EXPECT_FALSE(t.Es_Valido());
    EXPECT_EQ(t.Segs1970(), 0.0);
    for (EIntervalosTemps k : {eitAnyo, eitMes, eitSemana, eitDia}) {
      TTemps s = t;
      s.IncreIntervalo(k);
      s.Normalizate();
    }
    (void)t.Dia_Semana();
    (void)t.AsSystemTime();
    TTemps u = t + TDifTemps(1e300);
    EXPECT_TRUE(u.Es_NULL());
  }
}

// ---------------------------------------------------------------- local time

TEST_F(CentralEuropeTest, EachDateGetsTheOffsetInForceOnIt) {
  SetNow(1705320000.0);  // now is winter: 2024-01-15 12:00 UTC
  ExpectFields(TTempsLocal(TTempsUTC(2024, 1, 15, 12, 0, 0)), 2024, 1, 15, 13, 0, 0.0f);
  ExpectFields(TTempsLocal(TTempsUTC(2024, 7, 1, 12, 0, 0)), 2024, 7, 1, 14, 0, 0.0f);

  TTempsUTC back;
  Pasa_a_UTC(TTempsLocal(2024, 7, 1, 14, 0, 0), back);
  ExpectFields(back, 2024, 7, 1, 12, 0, 0.0f);
  Pasa_a_UTC(TTempsLocal(2024, 12, 24, 18, 30, 0), back);
  ExpectFields(back, 2024, 12, 24, 17, 30, 0.0f);
}

TEST_F(CentralEuropeTest, EitherSideOfTheChanges) {
  struct Case {
    TTempsUTC utc;
    TTempsLocal local;
  };
  const Case cases[] = {
      {{2024, 3, 31, 0, 59, 59}, {2024, 3, 31, 1, 59, 59}},
      {{2024, 3, 31, 1, 0, 0}, {2024, 3, 31, 3, 0, 0}},
      {{2024, 10, 26, 23, 59, 59}, {2024, 10, 27, 1, 59, 59}},
      {{2024, 10, 27, 0, 59, 59}, {2024, 10, 27, 2, 59, 59}},
      {{2024, 10, 27, 1, 0, 0}, {2024, 10, 27, 2, 0, 0}},
      {{2024, 10, 27, 2, 0, 0}, {2024, 10, 27, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    const TTempsLocal l(c.utc);
    EXPECT_EQ(l, c.local) << c.utc.dia << " " << c.utc.hora << ":" << c.utc.minuto;
  }
  // Back to UTC wherever the local time is unambiguous.
  for (int i : {0, 1, 2, 5}) {
    TTempsUTC u;
    Pasa_a_UTC(cases[i].local, u);
    EXPECT_EQ(u, cases[i].utc) << i;
  }
}

TEST_F(CentralEuropeTest, SkippedAndRepeatedHours) {
  TTempsUTC u;
  // 02:30 on 31 March does not exist: read with the winter offset, it is
  // 01:30 UTC, which shows as 03:30 summer time.
  Pasa_a_UTC(TTempsLocal(2024, 3, 31, 2, 30, 0), u);
  ExpectFields(u, 2024, 3, 31, 1, 30, 0.0f);
  ExpectFields(TTempsLocal(u), 2024, 3, 31, 3, 30, 0.0f);
  // 02:30 on 27 October happens twice: the earlier (summer time) is taken.
  Pasa_a_UTC(TTempsLocal(2024, 10, 27, 2, 30, 0), u);
  ExpectFields(u, 2024, 10, 27, 0, 30, 0.0f);
}

TEST_F(CentralEuropeTest, NullStaysNullAndExplicitBiasIsUsedAsGiven) {
  EXPECT_TRUE(TTempsLocal(TTempsUTC()).Es_NULL());
  TTempsUTC u(2024, 1, 1, 0, 0, 0);
  Pasa_a_UTC(TTempsLocal(), u);
  EXPECT_TRUE(u.Es_NULL());
  EXPECT_TRUE(TTempsLocal(TTempsUTC(), TDifTemps(-3600)).Es_NULL());
  Pasa_a_UTC(TTempsLocal(), u, TDifTemps(-3600));
  EXPECT_TRUE(u.Es_NULL());

  // An explicit bias applies whatever the date.
  ExpectFields(TTempsLocal(TTempsUTC(2024, 7, 1, 12, 0, 0), TDifTemps(-3600)), 2024, 7, 1, 13, 0, 0.0f);
  Pasa_a_UTC(TTempsLocal(2024, 7, 1, 13, 0, 0), u, TDifTemps(-3600));
  ExpectFields(u, 2024, 7, 1, 12, 0, 0.0f);
  TTempsLocal l;
  Pasa_a_Local(TTempsUTC(2024, 7, 1, 23, 30, 0), l, TDifTemps(-3600));
  ExpectFields(l, 2024, 7, 2, 0, 30, 0.0f);

  TTemps64_Local l64;
  Pasa_a_Local(TTemps64_UTC(1000.0), l64, TDifTemps(-3600));
  EXPECT_EQ(l64.segs, 4600.0);
  TTemps64_UTC u64;
  Pasa_a_UTC(l64, u64, TDifTemps(-3600));
  EXPECT_EQ(u64.segs, 1000.0);
  Pasa_a_Local(TTemps64_UTC(0.0), l64, TDifTemps(-3600));
  EXPECT_TRUE(l64.Es_NULL());
}

TEST_F(CentralEuropeTest, NowComesFromTheInstalledClock) {
  SetNow(1719835200.25);  // 2024-07-01 12:00:00.250 UTC, summer
  TTempsUTC u;
  u.Set_Ahora();
  ExpectFields(u, 2024, 7, 1, 12, 0, 0.25f);
  TTempsLocal l;
  l.Set_Ahora();
  ExpectFields(l, 2024, 7, 1, 14, 0, 0.25f);
  TTemps64_UTC s;
  s.Set_Ahora();
  EXPECT_EQ(s.segs, 1719835200.25);
  TTemps64_Local sl;
  sl.Set_Ahora();
  EXPECT_EQ(sl.segs, 1719835200.25 + 7200);
  EXPECT_EQ(GetLocalTimeBias().segs, -7200.0);
  EXPECT_EQ(Calcula_Hora_Local().segs, -7200.0);
  EXPECT_EQ(GetLocalTimeBiasAt(TTemps64_UTC(1705320000.0)).segs, -3600.0);

  EXPECT_TRUE(TTempsLocal(2024, 7, 1, 23, 59, 59).Es_Hoy());
  EXPECT_FALSE(TTempsLocal(2024, 7, 2, 0, 0, 0).Es_Hoy());

  SetNow(1705320000.0);  // winter: the bias follows without being measured again
  EXPECT_EQ(GetLocalTimeBias().segs, -3600.0);
}

TEST(SystemZone, AgreesWithTheSystemLocalTime) {
  // The default rules are the process's own zone, whatever it is.
  for (time_t t : {time_t{1705320000}, time_t{1719835200}}) {
    tm parts{};
    ASSERT_TRUE(localtime_r(&t, &parts));
    const TTempsLocal l(TTempsUTC(TTemps64_UTC(static_cast<double>(t))));
    ExpectFields(l, parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                 static_cast<float>(parts.tm_sec));
  }
}
