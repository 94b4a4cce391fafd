#pragma once
// Joysticks through the Linux joystick device (linux/joystick.h): the
// devices js0 and js1 of a folder (/dev/input on a real system), each opened
// on first use and read without blocking; the events read so far give the
// current axes and buttons.
//
// Positions are "raw" as the program's joystick code expects them: 0 to
// 65535 with the centre at 32767. The kernel's values (-32767 to 32767) are
// shifted by 32767 onto that range.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct JoystickPosition {
  // Axes 0, 1 and 2 of the device; an axis the device lacks reads centred.
  uint32_t x = 32767, y = 32767, z = 32767;
  // Bit n: button n is down (buttons from 32 on are not reported).
  uint32_t buttons = 0;
};

// What the joystick code asks of the platform; tests put a fake in its place.
class JoystickDevices {
 public:
  virtual ~JoystickDevices() = default;
  // Joystick slots: one more than the highest joystick number present, 0
  // when there is none (so with only joystick 1 present this is 2).
  virtual int Count() = 0;
  // The current position of joystick `id`; false when it cannot be read.
  virtual bool Position(int id, JoystickPosition& out) = 0;
  // Its numbers of axes and buttons; false when the device does not say.
  virtual bool Capabilities(int id, int& axes, int& buttons) = 0;
};

// The state of one device, kept from its events. Apply takes one js_event
// record (8 bytes: time, value, type, number, in the machine's byte order);
// initial-state events count as changes, events of other types are ignored.
struct JoystickState {
  std::vector<int16_t> axes;
  std::vector<bool> buttons;
  void Apply(const uint8_t* event);
  JoystickPosition Position() const;
};

class LinuxJoysticks : public JoystickDevices {
 public:
  // Joysticks number 0 and 1 are the files "js0" and "js1" of `folder`.
  explicit LinuxJoysticks(std::string folder = "/dev/input");
  ~LinuxJoysticks() override;
  LinuxJoysticks(const LinuxJoysticks&) = delete;
  LinuxJoysticks& operator=(const LinuxJoysticks&) = delete;

  int Count() override;
  // Opens the device when it is not open, then takes every event waiting.
  // A device that fails to read (unplugged) is closed and opened again by
  // a later call.
  bool Position(int id, JoystickPosition& out) override;
  // JSIOCGAXES and JSIOCGBUTTONS of the open device.
  bool Capabilities(int id, int& axes, int& buttons) override;

  static constexpr int kDevices = 2;

 private:
  struct Device {
    int fd = -1;
    JoystickState state;
    uint8_t partial[8];
    size_t partialBytes = 0;
  };
  std::string Path(int id) const;
  bool Open(int id);
  void Close(int id);
  bool Drain(int id);

  std::string folder_;
  std::mutex mutex_;
  Device devices_[kDevices];
};

}  // namespace platform
