// The Linux joystick devices: js_event records into positions, and devices
// js0/js1 of a folder, here FIFOs fed with records as the driver writes them.
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/joystick.h"
#include "tests/temp_folder.h"

using platform::JoystickPosition;
using platform::JoystickState;
using platform::LinuxJoysticks;

namespace {

std::vector<uint8_t> Event(uint8_t type, uint8_t number, int16_t value) {
  js_event e{};
  e.time = 1234;
  e.type = type;
  e.number = number;
  e.value = value;
  std::vector<uint8_t> out(sizeof e);
  std::memcpy(out.data(), &e, sizeof e);
  return out;
}

struct StateCase {
  const char* name;
  std::vector<std::vector<uint8_t>> events;
  JoystickPosition want;
};

class JoystickStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(JoystickStateTest, EventsGiveRawPosition) {
  JoystickState s;
  for (const auto& e : GetParam().events) s.Apply(e.data());
  const JoystickPosition p = s.Position();
  EXPECT_EQ(p.x, GetParam().want.x);
  EXPECT_EQ(p.y, GetParam().want.y);
  EXPECT_EQ(p.z, GetParam().want.z);
  EXPECT_EQ(p.buttons, GetParam().want.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Records, JoystickStateTest,
    ::testing::Values(
        StateCase{"NoEventsIsCentred", {}, {32767, 32767, 32767, 0}},
        StateCase{"Extremes", {Event(JS_EVENT_AXIS, 0, -32767), Event(JS_EVENT_AXIS, 1, 32767)}, {0, 65534, 32767, 0}},
        // The driver stays within ±32767; a stray -32768 must not wrap.
        StateCase{"BelowRangeClamps", {Event(JS_EVENT_AXIS, 2, -32768)}, {32767, 32767, 0, 0}},
        StateCase{"InitialStateCounts",
                  {Event(JS_EVENT_AXIS | JS_EVENT_INIT, 0, 100), Event(JS_EVENT_BUTTON | JS_EVENT_INIT, 3, 1)},
                  {32867, 32767, 32767, 1u << 3}},
        StateCase{"LaterEventReplaces",
                  {Event(JS_EVENT_BUTTON, 0, 1), Event(JS_EVENT_BUTTON, 31, 1), Event(JS_EVENT_BUTTON, 0, 0),
                   Event(JS_EVENT_AXIS, 1, 5), Event(JS_EVENT_AXIS, 1, -5)},
                  {32767, 32762, 32767, 1u << 31}},
        StateCase{"ButtonsBeyond32AndUnknownTypesIgnored",
                  {Event(JS_EVENT_BUTTON, 40, 1), Event(0x04, 0, 1000), Event(JS_EVENT_AXIS, 7, 9)},
                  {32767, 32767, 32767, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder standing in for /dev/input, with FIFOs as joystick devices. Each
// FIFO is held open for writing, so records written stay until read.
class JoystickFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int fd : writers_) close(fd);
  }
  int Device(const char* name) {
    const std::string path = dir_ / name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    writers_.push_back(fd);
    return fd;
  }
  static void Write(int fd, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }

  TempFolder dir_;
  std::vector<int> writers_;
};

TEST_F(JoystickFolderTest, CountIsOneMoreThanTheHighestPresent) {
  LinuxJoysticks none(dir_.path());
  EXPECT_EQ(none.Count(), 0);
  Device("js1");
  LinuxJoysticks second(dir_.path());
  EXPECT_EQ(second.Count(), 2);
  JoystickPosition p;
  EXPECT_FALSE(second.Position(0, p));
  EXPECT_TRUE(second.Position(1, p));
  EXPECT_FALSE(second.Position(2, p));
}

TEST_F(JoystickFolderTest, PositionTakesEveryWaitingRecordWithoutBlocking) {
  const int fd = Device("js0");
  LinuxJoysticks js(dir_.path());
  Write(fd, Event(JS_EVENT_AXIS | JS_EVENT_INIT, 0, 0));
  Write(fd, Event(JS_EVENT_AXIS, 0, 32767));
  Write(fd, Event(JS_EVENT_BUTTON, 1, 1));
  JoystickPosition p;
  ASSERT_TRUE(js.Position(0, p));
  EXPECT_EQ(p.x, 65534u);
  EXPECT_EQ(p.buttons, 2u);
  // Nothing new: the same position, at once.
  ASSERT_TRUE(js.Position(0, p));
  EXPECT_EQ(p.x, 65534u);
  EXPECT_EQ(p.buttons, 2u);
}

TEST_F(JoystickFolderTest, RecordSplitBetweenReadsIsKept) {
  const int fd = Device("js0");
  LinuxJoysticks js(dir_.path());
  auto e = Event(JS_EVENT_AXIS, 1, -32767);
  Write(fd, {e.begin(), e.begin() + 5});
  JoystickPosition p;
  ASSERT_TRUE(js.Position(0, p));
  EXPECT_EQ(p.y, 32767u);
  Write(fd, {e.begin() + 5, e.end()});
  ASSERT_TRUE(js.Position(0, p));
  EXPECT_EQ(p.y, 0u);
}

TEST_F(JoystickFolderTest, CapabilitiesNeedARealDevice) {
  Device("js0");
  LinuxJoysticks js(dir_.path());
  int axes = -1, buttons = -1;
  EXPECT_FALSE(js.Capabilities(0, axes, buttons));
  EXPECT_FALSE(js.Capabilities(1, axes, buttons));
  EXPECT_EQ(axes, -1);
}

}  // namespace
