#include "foundation/system/joystick/joystickplugin.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"

namespace {
constexpr int kOffRequest = 4;
constexpr int kOffButtonCount = 48;
constexpr int kOffAxisCount = 52;
constexpr int kOffButtons = 56;
constexpr int kOffAxes = 60;
constexpr int kEndCapabilities = kOffAxisCount + 4;
constexpr int kEndState = kOffAxes + 8 * TJoystickPlugIn::kAxes;
}  // namespace

TJoystickPlugIn::TJoystickPlugIn() {
  std::memset(bytes_, 0, sizeof bytes_);
  SetSize(kSize);
}

int32_t TJoystickPlugIn::Size() const { return int32_t(platform::LoadLE32(bytes_)); }
void TJoystickPlugIn::SetSize(int32_t size) { platform::StoreLE32(bytes_, uint32_t(size)); }
int32_t TJoystickPlugIn::GetRequest() const { return int32_t(platform::LoadLE32(bytes_ + kOffRequest)); }
void TJoystickPlugIn::SetRequest(int32_t request) { platform::StoreLE32(bytes_ + kOffRequest, uint32_t(request)); }
void TJoystickPlugIn::SetNumButtons(int32_t n) { platform::StoreLE32(bytes_ + kOffButtonCount, uint32_t(n)); }
void TJoystickPlugIn::SetNumAxes(int32_t n) { platform::StoreLE32(bytes_ + kOffAxisCount, uint32_t(n)); }
void TJoystickPlugIn::SetButtons(uint32_t mask) { platform::StoreLE32(bytes_ + kOffButtons, mask); }

void TJoystickPlugIn::SetAxis(int index, double value) {
  if (index < 0 || index >= kAxes) return;
  platform::StoreLE64(bytes_ + kOffAxes + 8 * index, std::bit_cast<uint64_t>(value));
}

bool TJoystickPlugIn::LeeCapacidades(int32_t& axes, int32_t& buttons) const {
  if (Size() < kEndCapabilities) return false;
  const auto b = int32_t(platform::LoadLE32(bytes_ + kOffButtonCount));
  const auto a = int32_t(platform::LoadLE32(bytes_ + kOffAxisCount));
  if (a < 0 || b < 0) return false;
  axes = a;
  buttons = b;
  return true;
}

bool TJoystickPlugIn::LeeEstado(double axes[kAxes], uint32_t& buttons) const {
  if (Size() < kEndState) return false;
  double v[kAxes];
  for (int i = 0; i < kAxes; ++i) {
    v[i] = std::bit_cast<double>(platform::LoadLE64(bytes_ + kOffAxes + 8 * i));
    if (!std::isfinite(v[i])) return false;
  }
  std::memcpy(axes, v, sizeof v);
  buttons = platform::LoadLE32(bytes_ + kOffButtons);
  return true;
}
