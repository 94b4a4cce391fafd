// The GPS chipset handle: the sentence timeout of each power mode, the gain
// reduced to a known one, the desktop layer's answers and the handle passing
// the layer's answers on.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "foundation/files/nom_fitx.h"
#include "foundation/system/gpschip.h"
#include "foundation/text/stringerr.h"

namespace {

struct TimeoutRow {
  int base, mode, p1, p2, expected;
};

TEST(GpsChip, SentenceTimeoutPerPowerMode) {
  const TimeoutRow rows[] = {
      {500, 2, 3, 4, 2250},        // base + 1000 + 3 × 1000 / 4
      {0, 2, 1, 3, 1333},          // integer division
      {100, 2, 5, 0, 1100},        // no divisor: only the fixed second
      {0, 6, 0, 0, 2000},         {0, 7, 0, 0, 5000},     {0, 8, 0, 0, 10000},
      {0, 9, 0, 0, 30000},        {0, 10, 0, 0, 60000},   {0, 11, 0, 0, 120000},
      {0, 12, 0, 0, 240000},      {0, 13, 0, 0, 300000},  {0, 14, 0, 0, 600000},
      {700, 5, 9, 9, 700},         // modes without a wait keep the base
      {700, 1, 9, 9, 700},        {700, 3, 9, 9, 700},    {700, 0, 9, 9, 700},
      {700, 15, 9, 9, 700},       {700, -2, 9, 9, 700},
      {INT_MAX, 14, 0, 0, INT_MAX},  // held to the int range
      {0, 2, INT_MAX, 1, INT_MAX},
  };
  for (const TimeoutRow& r : rows)
    EXPECT_EQ(TGps::GetSentenceTimeout(r.base, r.mode, r.p1, r.p2), r.expected)
        << "base " << r.base << " mode " << r.mode << " p1 " << r.p1 << " p2 " << r.p2;
}

TEST(GpsChip, ValidateLnaGainKeepsOnlyTheTwoGains) {
  const struct {
    int in;
    TGpsOSAL::eGpsLnaGain out;
  } rows[] = {{0, TGpsOSAL::eGpsLnaGainDefault}, {1, TGpsOSAL::eGpsLnaGain1}, {2, TGpsOSAL::eGpsLnaGain2},
              {3, TGpsOSAL::eGpsLnaGainDefault}, {-1, TGpsOSAL::eGpsLnaGainDefault}};
  for (const auto& r : rows) EXPECT_EQ(TGps::ValidateLnaGain(r.in), r.out) << r.in;
}

TEST(GpsChip, DesktopLayerPowersButDoesNothingElse) {
  TRscombase port;
  TGps gps(port, 3);
  EXPECT_TRUE(gps.PowerOn());
  EXPECT_TRUE(gps.Resume());
  EXPECT_TRUE(gps.Suspend());
  EXPECT_TRUE(gps.PowerOff());
  EXPECT_FALSE(gps.ColdStart());
  EXPECT_FALSE(gps.WarmStart());
  // The thread sets the chipset to 0 first and stores what comes back.
  for (int before : {0, 5}) {
    eGPSChipset chip = eGPSChipset(before);
    EXPECT_FALSE(gps.CheckType(chip));
    EXPECT_EQ(chip, before);
  }
  TStringErr_i err;
  EXPECT_FALSE(gps.SendEphemeris(TStringNomFitx("/tmp/eph.bin"), err, nullptr));
  EXPECT_TRUE(err.IsEmpty());
  // Configure fails but the timeout is still worked out and kept.
  EXPECT_EQ(gps.GetTimeout(), 0);
  EXPECT_FALSE(gps.Configure(500, true, false, true, false, true, false, 2, 3, 4, 1));
  EXPECT_EQ(gps.GetTimeout(), 2250);
}

// Records what reaches the layer and answers as told.
struct RecordingLayer : TGpsOSAL {
  bool answer = true;
  int timeout = -1, mode = -1, p1 = -1, p2 = -1, calls = 0;
  bool flags[6] = {};
  eGpsLnaGain gain = eGpsLnaGain1;
  bool Configure(int t, bool a, bool b, bool c, bool d, bool e, bool f, int m, int q1, int q2,
                 eGpsLnaGain g) override {
    ++calls;
    timeout = t, mode = m, p1 = q1, p2 = q2, gain = g;
    const bool in[6] = {a, b, c, d, e, f};
    std::copy(in, in + 6, flags);
    return answer;
  }
  bool ColdStart() override { return ++calls, answer; }
  bool WarmStart() override { return ++calls, answer; }
  bool CheckType(eGPSChipset& c) override {
    c = eGPSChipset(7);
    return ++calls, answer;
  }
  bool PowerOn() override { return ++calls, answer; }
  bool PowerOff() override { return ++calls, answer; }
  bool Suspend() override { return ++calls, answer; }
  bool Resume() override { return ++calls, answer; }
  bool SendEphemeris(const TStringNomFitx&, TStringErr& err, TMonitorProc*) override {
    if (!answer) err = "upload refused";
    return ++calls, answer;
  }
};

TEST(GpsChip, HandlePassesArgumentsAndAnswersThrough) {
  for (bool answer : {true, false}) {
    auto owned = std::make_unique<RecordingLayer>();
    RecordingLayer& layer = *owned;
    layer.answer = answer;
    TGps gps(std::move(owned));
    EXPECT_EQ(gps.Configure(100, false, true, false, true, true, false, 9, 4, 5, 7), answer);
    EXPECT_EQ(layer.timeout, 30100);
    EXPECT_EQ(gps.GetTimeout(), 30100);
    EXPECT_EQ(layer.mode, 9);
    EXPECT_EQ(layer.p1, 4);
    EXPECT_EQ(layer.p2, 5);
    EXPECT_EQ(layer.gain, TGpsOSAL::eGpsLnaGainDefault);  // 7 is no gain of the layer's
    const bool flags[6] = {false, true, false, true, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layer.flags[i], flags[i]) << i;

    eGPSChipset chip = eGPSChipsetNone;
    TStringErr_i err;
    EXPECT_EQ(gps.ColdStart(), answer);
    EXPECT_EQ(gps.WarmStart(), answer);
    EXPECT_EQ(gps.CheckType(chip), answer);
    EXPECT_EQ(chip, 7);
    EXPECT_EQ(gps.PowerOn(), answer);
    EXPECT_EQ(gps.PowerOff(), answer);
    EXPECT_EQ(gps.Suspend(), answer);
    EXPECT_EQ(gps.Resume(), answer);
    EXPECT_EQ(gps.SendEphemeris(TStringNomFitx("eph.bin"), err, nullptr), answer);
    EXPECT_EQ(err.IsEmpty(), answer);
    EXPECT_EQ(layer.calls, 9);
  }
}

}  // namespace
