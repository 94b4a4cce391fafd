#pragma once
// A fixed-rule zone and a fixed clock for time tests: the machine's own
// clock and zone are never read nor changed.

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/runtime/tempsclock.h"

namespace temps_test {

// Days since 1970-01-01 of a Gregorian date, computed independently of the
// library (day count of the proleptic calendar from year 0).
inline int64_t Days(int64_t y, int m, int d) {
  static const int kCum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int64_t py = y - 1;
  const int64_t before = py * 365 + py / 4 - py / 100 + py / 400;  // days of years 1..y-1
  const int64_t doy = kCum[m - 1] + (leap && m > 2 ? 1 : 0) + d - 1;
  return before + doy - 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// UTC seconds of the last Sunday of a month at 01:00 UTC.
inline int64_t LastSunday0100Utc(int64_t y, int m) {
  static const int kLen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int64_t last = Days(y, m, kLen[m - 1]);
  const int64_t weekday = ((last + 4) % 7 + 7) % 7;  // 0 Sunday; 1970-01-01 was a Thursday
  return (last - weekday) * 86400 + 3600;
}

// Central European time: +1 h, +2 h from the last Sunday of March 01:00 UTC
// to the last Sunday of October 01:00 UTC.
class TCentralEuropeZone final : public TTimeZoneRules {
 public:
  int32_t OffsetAtUtc(int64_t utc) const override {
    int64_t day = utc / 86400 - (utc % 86400 < 0);
    // Year of the day (a few years around the tests' dates suffice, but keep
    // it general).
    int64_t y = 1970 + day / 366;
    while (Days(y + 1, 1, 1) <= day) ++y;
    while (Days(y, 1, 1) > day) --y;
    const bool summer = utc >= LastSunday0100Utc(y, 3) && utc < LastSunday0100Utc(y, 10);
    return summer ? 7200 : 3600;
  }
};

class TFixedClock final : public TClockSource {
 public:
  double now = 0.0;
  double NowUtcSecs() const override { return now; }
};

// Installs the Central European zone and a fixed clock for the test.
class CentralEuropeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTimeZoneRules(&zone_);
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetTimeZoneRules(nullptr);
    SetClockSource(nullptr);
  }
  void SetNow(double utcSecs) { clock_.now = utcSecs; }

  TCentralEuropeZone zone_;
  TFixedClock clock_;
};

}  // namespace temps_test
