#pragma once
// An OpenGL back end drawing into a 32-bit DIB section, set up as the
// drawing context sets up its bitmap back end: coordinates are pixels from
// the top-left. Frame() copies the frame into the bitmap and reads it back
// as 0x00RRGGBB from the top-left.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/drawing/idcopengl.h"
#include "platform/gl/wgl.h"

namespace gltest {

// A memory device context over a top-down 32-bit DIB section.
struct DibSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP previous = nullptr;
  uint32_t* bits = nullptr;
  int width = 0, height = 0;

  DibSurface(int w, int h) : width(w), height(h) {
    dc = platform::gdi::CreateCompatibleDC(nullptr);
    platform::gdi::BITMAPINFO info;
    info.header.width = w;
    info.header.height = -h;
    info.header.bit_count = 32;
    void* pixels = nullptr;
    bitmap = platform::gdi::CreateDIBSection(dc, &info, platform::gdi::DIB_RGB_COLORS, &pixels);
    bits = static_cast<uint32_t*>(pixels);
    if (dc && bitmap) previous = platform::gdi::SelectObject(dc, bitmap);
  }
  ~DibSurface() {
    if (dc && previous) platform::gdi::SelectObject(dc, previous);
    platform::gdi::DeleteObject(bitmap);
    platform::gdi::DeleteDC(dc);
  }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  uint32_t Pixel(int x, int y) const { return bits[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu; }
};

// Channels of a and b each within tol.
inline bool Near(uint32_t a, uint32_t b, int tol) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tol) return false;
  return true;
}

// An OpenGL back end on its own DIB section. ok and error tell how the
// set-up went; the context is current and its paint frame started.
struct GlSurface {
  DibSurface surface;
  std::unique_ptr<IDCOpenGL> gl = std::make_unique<IDCOpenGL>();
  DString error;
  int colourBits = 16;
  bool ok = false;

  GlSurface(int w, int h) : surface(w, h) {
    ok = gl->SetDC(surface.dc, colourBits, TColorIG(0u), TRectIG(0, 0, w, h), 1024, error, 2, 2, nullptr);
    if (!ok) return;
    gl->SetDepthTest(false);
    gl->SetMatrix_IdentityPant(false);
    gl->IniPaint();
  }

  int Width() const { return surface.width; }
  int Height() const { return surface.height; }

  // Ends the frame (the copy into the bitmap) and gives its pixels, row by
  // row from the top, as 0x00RRGGBB.
  std::vector<uint32_t> Frame() {
    gl->EndPaint();
    std::vector<uint32_t> frame(size_t(Width()) * size_t(Height()));
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) frame[size_t(y) * size_t(Width()) + size_t(x)] = surface.Pixel(x, y);
    return frame;
  }
  // The pixel (x, y) of the bitmap as the last Frame() left it.
  uint32_t Pixel(int x, int y) const { return surface.Pixel(x, y); }

  // Pixels of [x0, x1) × [y0, y1) of the last frame within tol of rgb in
  // every channel.
  int CountNear(uint32_t rgb, int x0, int y0, int x1, int y1, int tol = 8) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Near(Pixel(x, y), rgb, tol) ? 1 : 0;
    return n;
  }
  int CountNear(uint32_t rgb, int tol = 8) const { return CountNear(rgb, 0, 0, Width(), Height(), tol); }
};

// A test with a 64 × 48 back end ready to draw.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<GlSurface>(64, 48);
    ASSERT_TRUE(s->ok) << s->error.c_str();
  }
  void TearDown() override { s.reset(); }

  std::unique_ptr<GlSurface> s;
};

}  // namespace gltest
