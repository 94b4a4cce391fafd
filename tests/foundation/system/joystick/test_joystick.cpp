// The joystick: the setting that gates it, the choice between a plug-in and
// the platform's devices, axis scaling, buttons, and the plug-in record as a
// plug-in writes it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "foundation/system/joystick/joystick.h"
#include "foundation/system/joystick/joystickplugin.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/joystick.h"

namespace {

// Platform joysticks whose answers a test sets, counting every question.
struct FakeDevices : platform::JoystickDevices {
  int count = 1;
  bool answers[2] = {true, false};
  platform::JoystickPosition position;
  int axes = 3, buttons = 4;
  int calls = 0;

  int Count() override {
    ++calls;
    return count;
  }
  bool Position(int id, platform::JoystickPosition& out) override {
    ++calls;
    if (id < 0 || id > 1 || !answers[id]) return false;
    out = position;
    return true;
  }
  bool Capabilities(int id, int& a, int& b) override {
    ++calls;
    if (id < 0 || id > 1 || !answers[id]) return false;
    a = axes;
    b = buttons;
    return true;
  }
};

// A plug-in's answers, written byte by byte at the record's offsets as a
// plug-in built elsewhere would.
struct FakePlugIn {
  bool answersOpen = true;
  bool answersRead = true;
  int32_t size = 320;
  int32_t buttonCount = 12, axisCount = 6;
  uint32_t mask = 0;
  double axes[6] = {0.5, -0.25, 1.0, -1.0, 0.125, 0.0};
  int calls = 0;
  int lastRequest = 0;
};
FakePlugIn* plugIn = nullptr;

void PutLE(uint8_t* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

bool PlugInHook(TJoystickPlugIn& record, TStringErr& err) {
  FakePlugIn& f = *plugIn;
  ++f.calls;
  uint8_t* b = record.Bytes();
  f.lastRequest = int32_t(b[4] | b[5] << 8 | b[6] << 16 | uint32_t(b[7]) << 24);
  EXPECT_EQ(b[0] | b[1] << 8, 320);
  EXPECT_EQ(b[188] | b[189] | b[190] | b[191], 0);
  PutLE(b, uint32_t(f.size), 4);
  if (f.lastRequest == 1) {
    if (!f.answersOpen) {
      err = "no stick";
      return false;
    }
    PutLE(b + 48, uint32_t(f.buttonCount), 4);
    PutLE(b + 52, uint32_t(f.axisCount), 4);
    return true;
  }
  if (!f.answersRead) return false;
  PutLE(b + 56, f.mask, 4);
  for (int i = 0; i < 6; ++i) PutLE(b + 60 + 8 * i, std::bit_cast<uint64_t>(f.axes[i]), 8);
  return true;
}

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->usar_Joystick = true;
    plugIn = &plug_;
  }
  void TearDown() override {
    TJoystickVorna::SetPlugInHook(nullptr);
    plugIn = nullptr;
    Config = nullptr;
  }
  void WithPlugIn() { TJoystickVorna::SetPlugInHook(&PlugInHook); }
  static platform::JoystickPosition Raw(uint32_t x, uint32_t y, uint32_t z, uint32_t buttons) {
    platform::JoystickPosition p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.buttons = buttons;
    return p;
  }

  std::unique_ptr<TConfig> config_;
  FakeDevices devices_;
  FakePlugIn plug_;
  TJoystickVorna joy_{&devices_};
};

TEST_F(JoystickTest, SettingOffRefusesEverythingAndAsksNobody) {
  WithPlugIn();
  plug_.mask = 1;
  Config->usar_Joystick = false;
  EXPECT_FALSE(joy_.Init());
  EXPECT_FALSE(joy_.present);

  // Even a joystick already open and already moved answers nothing.
  Config->usar_Joystick = true;
  ASSERT_TRUE(joy_.Init());
  ASSERT_TRUE(joy_.MovDetected());
  plug_.calls = devices_.calls = 0;
  Config->usar_Joystick = false;
  double a[6];
  unsigned buttons = 0, previous = 0;
  EXPECT_FALSE(joy_.Init());
  EXPECT_FALSE(joy_.GetStateEx(a[0], a[1], a[2], a[3], a[4], a[5], buttons, previous));
  EXPECT_FALSE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_FALSE(joy_.GetState(a[0], a[1], a[2], buttons, previous));
  EXPECT_FALSE(joy_.MovDetected());
  EXPECT_EQ(plug_.calls, 0);
  EXPECT_EQ(devices_.calls, 0);
}

TEST_F(JoystickTest, PlatformTakesJoystickOneOnlyWhenTwoSlotsAreReported) {
  devices_.answers[0] = false;
  devices_.answers[1] = true;
  devices_.count = 1;
  EXPECT_FALSE(joy_.Init());
  EXPECT_FALSE(joy_.present);

  devices_.count = 2;
  ASSERT_TRUE(joy_.Init());
  EXPECT_TRUE(joy_.present);
  EXPECT_FALSE(joy_.viaPlugIn);
  EXPECT_EQ(joy_.joystickId, 1);
  EXPECT_EQ(joy_.numAxes, 3);
  EXPECT_EQ(joy_.numButtons, 4);

  TJoystickVorna first(&devices_);
  devices_.answers[0] = true;
  ASSERT_TRUE(first.Init());
  EXPECT_EQ(first.joystickId, 0);
}

TEST_F(JoystickTest, NoJoystickReportedIsAbsent) {
  devices_.count = 0;
  EXPECT_FALSE(joy_.Init());
  double a[6];
  unsigned buttons, previous;
  EXPECT_FALSE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_FALSE(joy_.MovDetected());
}

TEST_F(JoystickTest, PlatformAxesAreScaledAroundTheCentre) {
  ASSERT_TRUE(joy_.Init());
  double a[6] = {9, 9, 9, 9, 9, 9};
  unsigned buttons = 0, previous = 0;

  devices_.position = Raw(32767, 32767, 32767, 0);
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  for (double v : a) EXPECT_EQ(v, 0.0);

  devices_.position = Raw(0, 65535, 65534, 5);
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_NEAR(a[0], -1.0, 1e-4);
  EXPECT_EQ(a[1], 1.0);
  EXPECT_NEAR(a[2], 1.0, 1e-4);
  EXPECT_EQ(a[3], 0.0);
  EXPECT_EQ(buttons, 5u);
  EXPECT_EQ(previous, 0u);

  devices_.position = Raw(32767, 32767, 32767, 2);
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_EQ(buttons, 2u);
  EXPECT_EQ(previous, 5u);
  EXPECT_EQ(joy_.lastButtons, 2u);
}

TEST_F(JoystickTest, UnreadablePositionFailsAndKeepsTheLastMask) {
  devices_.position = Raw(32767, 32767, 32767, 1);
  ASSERT_TRUE(joy_.Init());
  double a[6];
  unsigned buttons = 0, previous = 0;
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  devices_.answers[0] = false;
  EXPECT_FALSE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_EQ(joy_.lastButtons, 1u);
}

TEST_F(JoystickTest, PlugInThatAnswersInitIsTheOnlySourceFromThenOn) {
  WithPlugIn();
  ASSERT_TRUE(joy_.Init());
  EXPECT_TRUE(joy_.viaPlugIn);
  EXPECT_TRUE(joy_.present);
  EXPECT_EQ(plug_.lastRequest, 1);
  EXPECT_EQ(joy_.numButtons, 12);
  EXPECT_EQ(joy_.numAxes, 6);

  double a[6];
  unsigned buttons = 0, previous = 0;
  plug_.mask = 0x80000003u;
  ASSERT_TRUE(joy_.GetStateEx(a[0], a[1], a[2], a[3], a[4], a[5], buttons, previous));
  EXPECT_EQ(plug_.lastRequest, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a[i], plug_.axes[i]) << "axis " << i + 1;
  EXPECT_EQ(buttons, 0x80000003u);
  EXPECT_EQ(previous, 0u);

  plug_.mask = 4;
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_EQ(previous, 0x80000003u);

  // A plug-in that stops answering is not replaced by the platform.
  plug_.answersRead = false;
  EXPECT_FALSE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_TRUE(joy_.Init());
  EXPECT_FALSE(joy_.MovDetected());
  EXPECT_EQ(devices_.calls, 0);
}

TEST_F(JoystickTest, PlugInThatRefusesInitLeavesThePlatform) {
  WithPlugIn();
  plug_.answersOpen = false;
  ASSERT_TRUE(joy_.Init());
  EXPECT_FALSE(joy_.viaPlugIn);
  EXPECT_EQ(plug_.calls, 1);
  double a[6];
  unsigned buttons, previous;
  ASSERT_TRUE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_EQ(plug_.calls, 1);
}

TEST_F(JoystickTest, MovementStaysSeenAfterTheButtonIsReleased) {
  ASSERT_TRUE(joy_.Init());
  devices_.position = Raw(0, 0, 0, 0);
  EXPECT_FALSE(joy_.MovDetected()) << "axes alone are no movement";
  devices_.position = Raw(32767, 32767, 32767, 8);
  EXPECT_TRUE(joy_.MovDetected());
  devices_.position = Raw(32767, 32767, 32767, 0);
  const int calls = devices_.calls;
  EXPECT_TRUE(joy_.MovDetected());
  EXPECT_TRUE(joy_.movementSeen);
  EXPECT_EQ(devices_.calls, calls);
}

// Answers of a plug-in that are refused: the joystick then behaves as if
// the plug-in had not answered.
struct BadAnswer {
  const char* name;
  void (*spoil)(FakePlugIn&);
  bool initViaPlugIn;  // the open answer is still taken
};

class JoystickPlugInAnswerTest : public JoystickTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(JoystickPlugInAnswerTest, IsRefused) {
  WithPlugIn();
  GetParam().spoil(plug_);
  devices_.count = 0;
  EXPECT_EQ(joy_.Init(), GetParam().initViaPlugIn);
  EXPECT_EQ(joy_.viaPlugIn, GetParam().initViaPlugIn);
  if (!joy_.present) return;
  double a[6] = {7, 7, 7, 7, 7, 7};
  unsigned buttons = 77, previous = 77;
  EXPECT_FALSE(joy_.GetStateEx(a, 6, buttons, previous));
  EXPECT_EQ(a[0], 7.0);
  EXPECT_EQ(buttons, 77u);
}

INSTANTIATE_TEST_SUITE_P(
    Record, JoystickPlugInAnswerTest,
    ::testing::Values(BadAnswer{"SizeZeroed", [](FakePlugIn& f) { f.size = 0; }, false},
                      BadAnswer{"SizeShortOfTheCounts", [](FakePlugIn& f) { f.size = 55; }, false},
                      BadAnswer{"SizeShortOfTheAxes", [](FakePlugIn& f) { f.size = 107; }, true},
                      BadAnswer{"NegativeAxisCount", [](FakePlugIn& f) { f.axisCount = -1; }, false},
                      BadAnswer{"NegativeButtonCount", [](FakePlugIn& f) { f.buttonCount = -6; }, false},
                      BadAnswer{"AxisNotANumber",
                                [](FakePlugIn& f) { f.axes[5] = std::numeric_limits<double>::quiet_NaN(); }, true},
                      BadAnswer{"AxisInfinite",
                                [](FakePlugIn& f) { f.axes[0] = -std::numeric_limits<double>::infinity(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoystickPlugInRecord, FieldsSitAtTheirOffsetsLittleEndian) {
  TJoystickPlugIn r;
  const uint8_t* b = r.Bytes();
  EXPECT_EQ(std::memcmp(b, "\x40\x01\x00\x00", 4), 0);
  for (int i = 4; i < 320; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
  r.SetRequest(2);
  r.SetNumButtons(0x0102);
  r.SetNumAxes(6);
  r.SetButtons(0xA0000001u);
  r.SetAxis(5, -0.5);  // 0xBFE0000000000000
  EXPECT_EQ(std::memcmp(b + 4, "\x02\x00\x00\x00", 4), 0);
  EXPECT_EQ(std::memcmp(b + 48, "\x02\x01\x00\x00\x06\x00\x00\x00\x01\x00\x00\xA0", 12), 0);
  EXPECT_EQ(std::memcmp(b + 100, "\x00\x00\x00\x00\x00\x00\xE0\xBF", 8), 0);
  EXPECT_EQ(b[108], 0);
}

}  // namespace
