#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/runtime/clockset.h"
#include "foundation/runtime/temps.h"
#include "foundation/runtime/timezones.h"
#include "platform/clock.h"
#include "runtime_test_env.h"
#include "test_temps_zone.h"

using runtime_test::CommonLogSince;
using runtime_test::ManualClock;
using runtime_test::ManualTicks;
using runtime_test::MarkCommonLog;

namespace {

// 2024-03-05 08:05:09 UTC.
const double kT0 = 1709625909.0;

class GpsClock : public ::testing::Test {
 protected:
  void SetUp() override { ResetGpsClockForTests(); }
  void TearDown() override {
    ResetGpsClockForTests();
    SetNetworkTimeSource(nullptr);
  }
  static TTempsUTC Utc(double secs) { return TTempsUTC(TTemps64_UTC(secs)); }
  static double KeptNow() {
    TTemps64_UTC t;
    Set_AhoraGPS(t);
    return t.segs;
  }

  ManualClock clock_{kT0 - 3600.0};  // the PC clock is an hour behind
  ManualTicks ticks_;
};

}  // namespace

TEST_F(GpsClock, SystemTimeUntilAReferenceThenWholeSecondsOfTicks) {
  EXPECT_DOUBLE_EQ(KeptNow(), kT0 - 3600.0);
  ticks_.ms = 1000;
  AutoAjusta_HoraGPS(Utc(kT0 + 0.25));
  ticks_.ms = 3500;  // 2.5 s later: the kept clock moves in whole seconds
  EXPECT_NEAR(KeptNow(), kT0 + 2.25, 1e-6);
  clock_.secs += 100;  // the PC clock does not matter any more
  EXPECT_NEAR(KeptNow(), kT0 + 2.25, 1e-6);
}

TEST_F(GpsClock, ReferenceReplacedOnlyBeyondTwentySeconds) {
  AutoAjusta_HoraGPS(Utc(kT0));
  ticks_.ms = 10000;  // kept clock: kT0 + 10
  AutoAjusta_HoraGPS(Utc(kT0 + 10 + 15));
  EXPECT_NEAR(KeptNow(), kT0 + 10, 1e-6);
  AutoAjusta_HoraGPS(Utc(kT0 + 10 - 20));
  EXPECT_NEAR(KeptNow(), kT0 + 10, 1e-6);
  AutoAjusta_HoraGPS(Utc(kT0 + 10 + 25));
  EXPECT_NEAR(KeptNow(), kT0 + 35, 1e-6);
  ticks_.ms += 1000;
  EXPECT_NEAR(KeptNow(), kT0 + 36, 1e-6);
}

TEST_F(GpsClock, InvalidGpsTimeIsIgnored) {
  AutoAjusta_HoraGPS(TTempsUTC());
  EXPECT_DOUBLE_EQ(KeptNow(), kT0 - 3600.0);
  AutoAjusta_HoraGPS(Utc(kT0));
  AutoAjusta_HoraGPS(TTempsUTC(2024, 2, 30, 0, 0, 0));  // no such day
  EXPECT_NEAR(KeptNow(), kT0, 1e-6);
}

TEST_F(GpsClock, TickCounterWrapStillCountsForward) {
  ticks_.ms = 4294967295.0 - 499.0;  // 500 ms before the 32-bit counter wraps
  AutoAjusta_HoraGPS(Utc(kT0));
  ticks_.ms = 4294967296.0 + 2000.0;  // wrapped: 2500 ms later
  EXPECT_NEAR(KeptNow(), kT0 + 2, 1e-6);
}

TEST_F(GpsClock, NetworkTimeWhenTheServiceHasOne) {
  TTemps64_UTC t;
  Set_AhoraNTPGPS(t);  // no service registered
  EXPECT_DOUBLE_EQ(t.segs, kT0 - 3600.0);
  SetNetworkTimeSource([]() -> uint32_t { return 0; });
  Set_AhoraNTPGPS(t);
  EXPECT_DOUBLE_EQ(t.segs, kT0 - 3600.0);
  SetNetworkTimeSource([]() -> uint32_t { return 1700000000u; });
  Set_AhoraNTPGPS(t);
  EXPECT_DOUBLE_EQ(t.segs, 1700000000.0);
}

TEST(PcClock, RefusedUnlessEnabledAndLogged) {
  ASSERT_FALSE(platform::ClockSettingEnabled());
  EXPECT_EQ(platform::SetSystemClockUtc(1700000000, 0), platform::ClockSetResult::Disabled);
  const std::string m = MarkCommonLog();
  EXPECT_FALSE(Set_Hora_PC(TTempsUTC(2024, 3, 5, 8, 5, 9)));
  EXPECT_FALSE(Set_Hora_PC(TTemps64_UTC(kT0)));
  EXPECT_FALSE(Set_Hora_PC(TTempsLocal(2024, 3, 5, 8, 5, 9)));
  const std::string log = CommonLogSince(m);
  EXPECT_NE(log.find("PC clock not set: clock setting is not enabled"), std::string::npos) << log;
}

namespace {

class ProgramZone : public ::testing::Test {
 protected:
  void SetUp() override { SetClockSource(&clock_); }
  void TearDown() override {
    SetTimeZoneRules(nullptr);
    SetClockSource(nullptr);
  }
  static double BiasMinutes() {
    TDifTemps bias;
    bool daylight = true;
    EXPECT_TRUE(Get_HoraLocal_Data(bias, daylight));
    return bias.segs / 60.0;
  }
  temps_test::TFixedClock clock_;
  temps_test::TCentralEuropeZone zone_;
};

}  // namespace

TEST_F(ProgramZone, AppliedBiasInWholeMinutes) {
  clock_.now = kT0;
  SetTimeZoneRules(&zone_);
  struct Case {
    double biasSecs;
    double minutes;
  };
  const Case cases[] = {
      {-5.75 * 3600, -345},  // Katmandu
      {4.5 * 3600, 270},     // Caracas
      {-3600.4, -60},        // half a second away from zero, then truncated
      {0, 0},
  };
  for (const Case& c : cases) {
    Set_HoraLocal_Dif(TDifTemps(c.biasSecs));
    EXPECT_DOUBLE_EQ(BiasMinutes(), c.minutes) << c.biasSecs;
  }
  // Local times of the program follow the chosen offset.
  Set_HoraLocal_Dif(TDifTemps(-5.75 * 3600));
  const TTempsLocal local(TTempsUTC(2024, 1, 10, 12, 0, 0));
  EXPECT_EQ(local.hora, 17);
  EXPECT_EQ(local.minuto, 45);
}

TEST_F(ProgramZone, BiasChangeKeepsTheSummerTimeOfTheRulesBefore) {
  SetTimeZoneRules(&zone_);  // Central Europe: +1 h, +2 h in summer
  clock_.now = kT0;
  Set_HoraLocal_Dif(TDifTemps(-2 * 3600.0));
  bool daylight = false;
  TDifTemps bias;
  Get_HoraLocal_Data(bias, daylight);
  EXPECT_DOUBLE_EQ(bias.segs, -7200.0);
  EXPECT_TRUE(daylight);
  EXPECT_EQ(TTempsLocal(TTempsUTC(2024, 1, 10, 12, 0, 0)).hora, 14);
  EXPECT_EQ(TTempsLocal(TTempsUTC(2024, 7, 10, 12, 0, 0)).hora, 15);
  // A second change starts from the same summer-time rules.
  Set_HoraLocal_Dif(TDifTemps(0.0));
  EXPECT_EQ(TTempsLocal(TTempsUTC(2024, 1, 10, 12, 0, 0)).hora, 12);
  EXPECT_EQ(TTempsLocal(TTempsUTC(2024, 7, 10, 12, 0, 0)).hora, 13);
}

TEST_F(ProgramZone, ZoneIdentifierGivesAFixedOffset) {
  SetTimeZoneRules(&zone_);
  clock_.now = kT0;
  TTimezone zone;
  ASSERT_TRUE(TTimezones::GetTimezone(zone, 24));  // Katmandu, +5:45
  EXPECT_TRUE(Set_HoraLocal_ID(zone.id, true, static_cast<int>(-zone.offset * 3600)));
  bool daylight = false;
  EXPECT_EQ(Get_HoraLocal_ID(&daylight), 24);
  EXPECT_TRUE(daylight);
  TDifTemps bias;
  Get_HoraLocal_Data(bias, daylight);
  EXPECT_DOUBLE_EQ(bias.segs, -345 * 60.0);
  EXPECT_FALSE(daylight);  // the same offset all year
  EXPECT_EQ(TTempsLocal(TTempsUTC(2024, 7, 10, 12, 0, 0)).hora, 17);
  EXPECT_FALSE(Set_HoraLocal_ID(15, false, 0));
}
