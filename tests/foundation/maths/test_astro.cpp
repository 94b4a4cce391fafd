#include "foundation/maths/astro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

int Minutos(const TTempsUTC& t) { return t.hora * 60 + t.minuto; }

}  // namespace

TEST(Astro, JulianDay) {
  EXPECT_EQ(TAstronomicalMaths::calcJD(2000, 1, 1), 2451544.5f);
  EXPECT_EQ(TAstronomicalMaths::calcJD(1999, 2, 28), 2451237.5f);  // January and February count as months 13, 14
  EXPECT_EQ(TAstronomicalMaths::calcJD(2023, 3, 21), 2460024.5f);
  EXPECT_STREQ(TAstronomicalMaths::calcDayOfWeek(2451544.5f), "Saturday");
  EXPECT_TRUE(TAstronomicalMaths::isLeapYear(2000));
  EXPECT_FALSE(TAstronomicalMaths::isLeapYear(1900));
}

TEST(Astro, Caching) {
  TSunPosition s;
  EXPECT_TRUE(s.MustRecalculate(2, 41, true, 21, 6, 2023, 10, 0, 0));
  EXPECT_FALSE(s.MustRecalculate(2, 41, true, 21, 6, 2023, 10, 2, 0));
  EXPECT_TRUE(s.MustRecalculate(2, 41, true, 21, 6, 2023, 10, 3, 0));
  EXPECT_FALSE(s.MustRecalculate(2, 41, true, 21, 6, 2023, 9, 0, 0));  // earlier counts as within
  EXPECT_TRUE(s.MustRecalculate(2.2, 41, true, 21, 6, 2023, 10, 4, 0));  // moved beyond a tenth
  EXPECT_FALSE(s.MustRecalculate(50, -20, false, 21, 6, 2023, 0, 0, 0));  // no time: same date never
  EXPECT_TRUE(s.MustRecalculate(50, -20, false, 22, 6, 2023, 0, 0, 0));
  s.SetAlgorithm(SunAlgo_Servicio);
  EXPECT_TRUE(s.MustRecalculate(50, -20, false, 22, 6, 2023, 0, 0, 0));
}

// Reference times within three minutes (the default algorithm is compact).
TEST(Astro, SunriseAndSunset) {
  struct Case { double lon, lat; int d, m, y; int rise, set; } cases[] = {
      {0, 0, 21, 3, 2023, 6 * 60 + 5, 18 * 60 + 12},
      {15, 0, 21, 3, 2023, 5 * 60 + 5, 17 * 60 + 12},
      {2.2, 41.4, 21, 6, 2023, 4 * 60 + 17, 19 * 60 + 28},
  };
  for (auto& c : cases) {
    for (SunPositionAlgotithm a : {SunAlgo_Servicio, SunAlgo_NOAA, SunAlgo_NOAA_Posicion}) {
      TSunPosition s;
      s.SetAlgorithm(a);
      s.calcSun(c.lon, c.lat, TTempsUTC(c.y, c.m, c.d, 12, 0, 0));
      TTempsUTC r, p;
      s.getSunRise(r);
      s.getSunSet(p);
      EXPECT_NEAR(Minutos(r), c.rise, 3) << c.lon << "," << c.lat << " algorithm " << a;
      EXPECT_NEAR(Minutos(p), c.set, 3) << c.lon << "," << c.lat << " algorithm " << a;
      EXPECT_EQ(r.dia, c.d);
      EXPECT_TRUE(s.IsSunOn(TTempsUTC(c.y, c.m, c.d, 12, 0, 0)));
      EXPECT_FALSE(s.IsSunOn(TTempsUTC(c.y, c.m, c.d, 2, 0, 0)));
      EXPECT_FALSE(s.IsSunOn(r));  // strict at the sunrise
    }
  }
}

// The sunset of a place far west falls after midnight UTC: it is read on the
// next day, never as hour 24, and IsSunOn still holds between the two.
TEST(Astro, SunsetPastMidnightUtc) {
  for (double lon = -80; lon > -100; lon -= 0.05) {
    TSunPosition s(lon, 0, 21, 3, 2023);
    TTempsUTC r, p;
    s.getSunRise(r);
    s.getSunSet(p);
    ASSERT_LT(p.hora, 24);
    EXPECT_LT(r, p) << lon;
    if (p.hora < 12) {
      EXPECT_EQ(p.dia, 22) << lon;
    }
    TTempsUTC mid = r;
    mid.hora += 6;
    mid.Normalizate();
    EXPECT_TRUE(s.IsSunOn(mid)) << lon;
  }
  // Far east: the sunset precedes the computed sunrise and moves a day on.
  TSunPosition e(170, 0, 21, 3, 2023);
  TTempsUTC r, p;
  e.getSunRise(r);
  e.getSunSet(p);
  EXPECT_LT(r, p);
}

// Polar day and night have no sunrise or sunset: the null time, not NaN.
TEST(Astro, PolarDayAndNight) {
  for (SunPositionAlgotithm a : {SunAlgo_Servicio, SunAlgo_NOAA}) {
    TSunPosition s;
    s.SetAlgorithm(a);
    s.calcSun(15, 80, 21, 6, 2023);
    TTempsUTC r, p;
    s.getSunRise(r);
    s.getSunSet(p);
    EXPECT_TRUE(r.Es_NULL());
    EXPECT_TRUE(p.Es_NULL());
    EXPECT_TRUE(s.IsSunOn(TTempsUTC(2023, 6, 21, 0, 0, 0)));
    s.calcSun(15, 80, 21, 12, 2023);
    s.getSunRise(r);
    EXPECT_TRUE(r.Es_NULL());
    EXPECT_FALSE(s.IsSunOn(TTempsUTC(2023, 12, 21, 12, 0, 0)));
    TSunPosition sur;  // a new object: the same date would not recompute
    sur.SetAlgorithm(a);
    sur.calcSun(15, -80, 21, 12, 2023);
    EXPECT_TRUE(sur.IsSunOn(TTempsUTC(2023, 12, 21, 12, 0, 0)));
  }
}

TEST(Astro, IsSunOnMovesByWholeDays) {
  TSunPosition s(0, 0, 21, 3, 2023);
  EXPECT_TRUE(s.IsSunOn(TTempsUTC(2023, 3, 25, 12, 0, 0)));
  EXPECT_FALSE(s.IsSunOn(TTempsUTC(2023, 3, 18, 23, 0, 0)));
  EXPECT_TRUE(s.IsSunOn(TTempsUTC(2023, 3, 18, 9, 0, 0)));
}
