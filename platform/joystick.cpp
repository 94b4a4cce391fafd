#include "platform/joystick.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

static_assert(sizeof(js_event) == 8, "the kernel's joystick record is 8 bytes");

void JoystickState::Apply(const uint8_t* event) {
  js_event e;
  std::memcpy(&e, event, sizeof e);
  const unsigned n = e.number;
  switch (e.type & ~JS_EVENT_INIT) {
    case JS_EVENT_AXIS:
      if (axes.size() <= n) axes.resize(n + 1, 0);
      axes[n] = e.value;
      break;
    case JS_EVENT_BUTTON:
      if (buttons.size() <= n) buttons.resize(n + 1, false);
      buttons[n] = e.value != 0;
      break;
    default:
      break;
  }
}

static uint32_t RawAxis(const std::vector<int16_t>& axes, size_t i) {
  if (i >= axes.size()) return 32767;
  // The driver keeps values within ±32767; -32768 would fall below 0.
  return uint32_t(std::clamp(int32_t(axes[i]) + 32767, 0, 65535));
}

JoystickPosition JoystickState::Position() const {
  JoystickPosition p;
  p.x = RawAxis(axes, 0);
  p.y = RawAxis(axes, 1);
  p.z = RawAxis(axes, 2);
  for (size_t i = 0; i < buttons.size() && i < 32; ++i)
    if (buttons[i]) p.buttons |= uint32_t(1) << i;
  return p;
}

LinuxJoysticks::LinuxJoysticks(std::string folder) : folder_(std::move(folder)) {}

LinuxJoysticks::~LinuxJoysticks() {
  for (int id = 0; id < kDevices; ++id) Close(id);
}

std::string LinuxJoysticks::Path(int id) const { return folder_ + "/js" + std::to_string(id); }

int LinuxJoysticks::Count() {
  for (int id = kDevices - 1; id >= 0; --id)
    if (access(Path(id).c_str(), F_OK) == 0) return id + 1;
  return 0;
}

bool LinuxJoysticks::Open(int id) {
  Device& d = devices_[id];
  if (d.fd >= 0) return true;
  d.fd = open(Path(id).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (d.fd < 0) return false;
  // The driver begins every open with events of the whole current state.
  d.state = JoystickState();
  d.partialBytes = 0;
  return true;
}

void LinuxJoysticks::Close(int id) {
  Device& d = devices_[id];
  if (d.fd >= 0) close(d.fd);
  d.fd = -1;
}

bool LinuxJoysticks::Drain(int id) {
  Device& d = devices_[id];
  uint8_t buffer[64 * sizeof(js_event)];
  for (;;) {
    std::memcpy(buffer, d.partial, d.partialBytes);
    const ssize_t got = read(d.fd, buffer + d.partialBytes, sizeof buffer - d.partialBytes);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      Close(id);
      return false;
    }
    // End of file only comes from a pipe standing in for a device whose
    // writer has gone: nothing more to take now.
    if (got == 0) return true;
    const size_t total = d.partialBytes + size_t(got);
    size_t at = 0;
    for (; at + sizeof(js_event) <= total; at += sizeof(js_event)) d.state.Apply(buffer + at);
    d.partialBytes = total - at;
    std::memcpy(d.partial, buffer + at, d.partialBytes);
  }
}

bool LinuxJoysticks::Position(int id, JoystickPosition& out) {
  if (id < 0 || id >= kDevices) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!Open(id) || !Drain(id)) return false;
  out = devices_[id].state.Position();
  return true;
}

bool LinuxJoysticks::Capabilities(int id, int& axes, int& buttons) {
  if (id < 0 || id >= kDevices) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!Open(id)) return false;
  uint8_t a = 0, b = 0;
  if (ioctl(devices_[id].fd, JSIOCGAXES, &a) < 0 || ioctl(devices_[id].fd, JSIOCGBUTTONS, &b) < 0) return false;
  axes = a;
  buttons = b;
  return true;
}

}  // namespace platform
