#include <gtest/gtest.h>

#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/intervaltemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"

TEST(TDifTempsUnits, WholeUnitsRoundHalfASecondAwayFromZero) {
  EXPECT_EQ(TDifTemps(43199.4).Dias(), 0);
  EXPECT_EQ(TDifTemps(86399.6).Dias(), 1);
  EXPECT_EQ(TDifTemps(86399.4).Dias(), 0);
  EXPECT_EQ(TDifTemps(-86399.6).Dias(), -1);
  EXPECT_EQ(TDifTemps(89999).Horas(), 24);
  EXPECT_EQ(TDifTemps(89999).Dias(), 1);
  EXPECT_EQ(TDifTemps(-90).Minutos(), -1);
  EXPECT_EQ(TDifTemps(-3600.4).Minutos(), -60);
  EXPECT_EQ(TDifTemps(0).Minutos(), 0);
}

TEST(TDifTempsUnits, SettersDoNotOverflow) {
  TDifTemps d;
  d.Set_Dias(30000);  // beyond what a 32-bit product holds
  EXPECT_EQ(d.segs, 30000.0 * 86400.0);
  d.Set_Anyos(100);
  EXPECT_EQ(d.segs, 100.0 * 31536000.0);
  d.Set_Minutos(-1.5);
  EXPECT_EQ(d.segs, -90.0);
  d.Set_Hora(2);
  EXPECT_EQ(d.segs, 7200.0);
  EXPECT_EQ(TDifTemps(-5.5).AbsSegs(), 5.5);
  EXPECT_EQ((TDifTemps(5) + TDifTemps(2) - TDifTemps(1)).segs, 6.0);
  EXPECT_TRUE(TDifTemps(1) < TDifTemps(1.001));
}

TEST(TDifTempsText, ClockForm) {
  struct Case {
    double secs;
    bool h, m, s, ms, days;
    const char* text;
  };
  const Case cases[] = {
      {5409.25, true, true, true, false, false, "01:30:09"},
      {5409.25, true, true, true, true, false, "01:30:09.250"},
      {-90, true, true, true, false, false, "-00:01:30"},
      {5409.25, true, true, false, false, false, "01:30"},
      {0.3, false, false, true, true, false, "00.300"},
      {360000, true, true, true, false, false, "100:00:00"},
      // Whole seconds stay exact far beyond 190 days.
      {400.0 * 86400 + 1, true, true, true, false, false, "9600:00:01"},
      {93784, true, true, true, false, true, "01|02:03:04"},
      {-93784, true, true, true, false, true, "01|-02:03:04"},
      {3600, false, true, true, false, true, "00|00:00"},
  };
  for (const Case& c : cases) {
    DString s("old");
    TDifTemps(c.secs).A_str_Hora(s, c.h, c.m, c.s, c.ms, c.days);
    EXPECT_STREQ(s.c_str(), c.text) << c.secs;
  }
  DString s;
  s << TDifTemps(5409.25);
  EXPECT_STREQ(s.c_str(), "01:30:09");
}

TEST(TDifTempsText, CompactForm) {
  struct Case {
    double secs;
    int parts;
    const char* text;
  };
  const Case cases[] = {
      {45, 1, "45s"},        {60, 1, "60s"},          {61, 2, "1min"},         {119, 1, "1min"},
      {3600, 2, "60min"},    {3661, 2, "1h"},         {8100, 2, "2h 15min"},   {8100, 1, "2h"},
      {7380, 2, "2h"},       {90000, 2, "1d 1hor"},   {90000, 1, "1d"},        {86400 * 3 + 3600 * 5, 2, "3d 5hor"},
      {-30, 1, "-30s"},      {-8100, 2, "-2h 15min"}, {0, 1, "0s"},
  };
  for (const Case& c : cases) {
    DString s;
    TDifTemps(c.secs).A_str_Simple(s, c.parts);
    EXPECT_STREQ(s.c_str(), c.text) << c.secs;
  }
}

TEST(TDifTempsText, ColonFormOfTimeOfDay) {
  DString s;
  TDifTemps(90000.5).A_str_2Puntos(s, true, 1);  // hours wrap at 24
  EXPECT_STREQ(s.c_str(), "01:00:00.500");
  TDifTemps(-5409).A_str_2Puntos(s, true, 0);
  EXPECT_STREQ(s.c_str(), "-01:30:09");
  TDifTemps(5409).A_str_2Puntos(s, false, 0);
  EXPECT_STREQ(s.c_str(), "30:09");
}

TEST(TDifTempsText, Reader) {
  struct Case {
    const char* text;
    bool ok;
    double secs;
  };
  const Case cases[] = {
      {"01:30", true, 5400},       {"1|02:00:00", true, 93600}, {"-00:00:30", true, -30},
      {"90m", true, 5400},         {"-2h", true, -7200},        {"45s", true, 45},
      {"00:90", true, 5400},       {"-90m", true, -5400},       {"-1|00:00:01", true, -86401},
      {"1.5h", false, 0},          {"120", false, 0},           {"", false, 0},
      {"abc", false, 0},
  };
  for (const Case& c : cases) {
    TDifTemps d(123);
    EXPECT_EQ(d.Lee_Hora(c.text), c.ok) << c.text;
    EXPECT_EQ(d.segs, c.ok ? c.secs : 123) << c.text;
  }
  EXPECT_FALSE(TDifTemps().Lee_Hora(nullptr));

  // Numbers far beyond any range neither overflow nor crash.
  TDifTemps huge;
  EXPECT_TRUE(huge.Lee_Hora("99999999999999999999|99999999999999999999:99999999999999999999"));
  EXPECT_GT(huge.segs, 1e20);
  EXPECT_EQ(huge.Dias(), 2147483647);
  DString s;
  huge.A_str_Hora(s, true, true, true, true, true);
  huge.A_str_Simple(s, 2);
  TDifTemps(-1e300).A_str_Hora(s, true, true, true, false, false);
  EXPECT_EQ(TDifTemps(-1e300).Minutos(), -2147483647);

  // What the clock form writes, the reader reads back.
  for (double secs : {0.0, 59.0, 5409.0, -5409.0, 360000.0}) {
    DString s;
    s << TDifTemps(secs);
    TDifTemps back;
    s >> back;
    EXPECT_EQ(back.segs, secs) << s.c_str();
  }
}

// ---------------------------------------------------------------- intervals

TEST(TIntervalTemps, GrowsAndShrinks) {
  TIntervalTemps iv;
  EXPECT_TRUE(iv.Es_NULL());
  const TTemps t(2024, 3, 5, 8, 0, 0);
  iv.Incrementa(t);
  EXPECT_FALSE(iv.Es_NULL());
  EXPECT_TRUE(iv.Pertenece(t));
  EXPECT_FALSE(iv.Pertenece(t + TDifTemps(1)));
  EXPECT_FALSE(iv.Pertenece(t - TDifTemps(1)));

  iv.Incrementa(TTemps(2024, 3, 5, 10, 0, 0));
  iv.Incrementa(TTemps(2024, 3, 5, 7, 0, 0));
  iv.Incrementa(TTemps(2024, 3, 5, 9, 0, 0));
  EXPECT_EQ(iv.inicio, TTemps(2024, 3, 5, 7, 0, 0));
  EXPECT_EQ(iv.fin, TTemps(2024, 3, 5, 10, 0, 0));

  // Inside: the nearer end moves; outside: the interval grows.
  iv.ModificaIntervalo(TTemps(2024, 3, 5, 8, 0, 0));
  EXPECT_EQ(iv.inicio, TTemps(2024, 3, 5, 8, 0, 0));
  iv.ModificaIntervalo(TTemps(2024, 3, 5, 9, 30, 0));
  EXPECT_EQ(iv.fin, TTemps(2024, 3, 5, 9, 30, 0));
  iv.ModificaIntervalo(TTemps(2024, 3, 6, 0, 0, 0));
  EXPECT_EQ(iv.fin, TTemps(2024, 3, 6, 0, 0, 0));

  TIntervalTemps stays;
  stays.Incrementa(TTemps());
  EXPECT_TRUE(stays.Es_NULL());
  stays.ModificaIntervalo(TTemps());
  EXPECT_TRUE(stays.Es_NULL());
}

TEST(TIntervalTempsUTC, OrderedAndAdjusted) {
  const TIntervalTempsUTC iv(TTemps64_UTC(20), TTemps64_UTC(10));
  EXPECT_EQ(iv.inicio.segs, 10.0);
  EXPECT_EQ(iv.fin.segs, 20.0);
  EXPECT_TRUE(iv.Pertenece(TTemps64_UTC(10)));
  EXPECT_TRUE(iv.Pertenece(TTemps64_UTC(20)));
  EXPECT_FALSE(iv.Pertenece(TTemps64_UTC(20.0001)));

  TIntervalTempsUTC a = iv;
  a.ModificaIntervalo(TTemps64_UTC(11));
  EXPECT_EQ(a.inicio.segs, 11.0);
  EXPECT_EQ(a.fin.segs, 20.0);
  a = iv;
  a.ModificaIntervalo(TTemps64_UTC(16));
  EXPECT_EQ(a.inicio.segs, 10.0);
  EXPECT_EQ(a.fin.segs, 16.0);
  a = iv;
  a.ModificaIntervalo(TTemps64_UTC(15));  // the middle itself moves the end
  EXPECT_EQ(a.fin.segs, 15.0);
  a.ModificaIntervalo(TTemps64_UTC(5));
  EXPECT_EQ(a.inicio.segs, 5.0);
  a.ModificaIntervalo(TTemps64_UTC(30));
  EXPECT_EQ(a.fin.segs, 30.0);

  TIntervalTempsUTC n;
  EXPECT_TRUE(n.Es_NULL());
  n.ModificaIntervalo(TTemps64_UTC(1000));
  EXPECT_EQ(n.inicio.segs, 1000.0);
  EXPECT_EQ(n.fin.segs, 1000.0);
  n.Set_NULL();
  EXPECT_TRUE(n.Es_NULL());
}
