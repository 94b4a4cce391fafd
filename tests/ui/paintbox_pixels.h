#pragma once
// Reading what a control painted: a pixel of its back buffer.

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"

namespace vornalis_test {

// 0xRRGGBB of a control's back buffer; all ones when it has none.
inline uint32_t PixelOf(const TControl& control, int x, int y) {
  platform::gdi::BitmapDescription d;
  HWND window = platform::vcl::WindowSurface(control);
  if (!window || !platform::gdi::GetObject(platform::gdi::WindowBackBuffer(window), d) || !d.bits) return 0xFFFFFFFFu;
  const auto* row =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes);
  return row[x] & 0xFFFFFFu;
}

}  // namespace vornalis_test
