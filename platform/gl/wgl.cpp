// Rendering contexts over OSMesa. Each context draws into a BGRA buffer of
// its own, rows from the bottom as OpenGL counts them; SwapBuffers copies the
// finished frame into the bitmap of the device context.

#include "platform/gl/wgl.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "platform/gdi/gdiobjects.h"

using platform::gdi::Bitmap;

struct GlContext {
  OSMesaContext mesa = nullptr;
  std::vector<uint32_t> buffer;  // 0xAARRGGBB, rows from the bottom
  int width = 0, height = 0;
  HDC dc = nullptr;                 // the device context it was last made current for
  std::thread::id owner;            // the thread it is current on; default: none
};

namespace {

constexpr uint32_t kBadHandle = 6;
constexpr uint32_t kNotEnoughMemory = 8;
constexpr uint32_t kBusy = 170;  // current on another thread
constexpr uint32_t kBadParameter = 87;
constexpr uint32_t kDllInitFailed = 1114;
constexpr uint32_t kBadPixelFormat = 2000;

// The formats ChoosePixelFormat hands out.
constexpr int kWindowFormat = 1;
constexpr int kBitmapFormat = 2;

thread_local uint32_t t_lastError = 0;
thread_local GlContext* t_current = nullptr;

// Windows and DCs are made on the main thread, but the texture-loading
// context is made current on workers: the tables are shared.
std::mutex g_lock;
std::set<GlContext*>& Live() {
  static auto* live = new std::set<GlContext*>;
  return *live;
}
std::map<HDC, int>& Formats() {
  static auto* formats = new std::map<HDC, int>;
  return *formats;
}
// The hidden context every other shares its lists with; made on first need
// and kept for the life of the process, so lists survive all contexts closing.
OSMesaContext g_root = nullptr;

bool Fail(uint32_t code) {
  t_lastError = code;
  return false;
}

OSMesaContext NewMesaContext(OSMesaContext share) {
  // No stencil, as the pixel formats ask none: a depth buffer packed with
  // one costs a masked clear every frame.
  const int attributes[] = {OSMESA_FORMAT, OSMESA_BGRA, OSMESA_DEPTH_BITS, 24, OSMESA_PROFILE, OSMESA_COMPAT_PROFILE, 0};
  return OSMesaCreateContextAttribs(attributes, share);
}

bool IsLive(GlContext* rc) { return rc && Live().count(rc) != 0; }

// The bitmap a frame for `dc` goes to; null when it has none (the screen's
// context, a window that is gone).
Bitmap* TargetOf(HDC dc) { return dc ? dc->selected : nullptr; }

// Binds rc's buffer, sized to the device context's bitmap.
bool Bind(GlContext& rc, HDC dc) {
  Bitmap* target = TargetOf(dc);
  const int w = target ? std::max(target->width, 1) : 1;
  const int h = target ? std::max(target->Rows(), 1) : 1;
  int maxW = 0, maxH = 0;
  OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &maxW);
  OSMesaGetIntegerv(OSMESA_MAX_HEIGHT, &maxH);
  if ((maxW > 0 && w > maxW) || (maxH > 0 && h > maxH)) return Fail(kBadParameter);
  if (w != rc.width || h != rc.height || rc.buffer.empty()) {
    try {
      rc.buffer.assign(size_t(w) * size_t(h), 0);
    } catch (const std::bad_alloc&) {
      return Fail(kNotEnoughMemory);
    }
    rc.width = w;
    rc.height = h;
  }
  if (!OSMesaMakeCurrent(rc.mesa, rc.buffer.data(), GL_UNSIGNED_BYTE, w, h)) return Fail(kBadParameter);
  return true;
}

void ReleaseCurrent() {
  if (!t_current) return;
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  t_current->owner = std::thread::id();
  t_current = nullptr;
}

// Places an 8-bit channel into the bits of `mask`.
uint32_t Pack(uint32_t channel, uint32_t mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1u)) ++shift;
  int bits = 0;
  while ((mask >> (shift + bits)) & 1u) ++bits;
  const uint32_t v = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return (v << shift) & mask;
}

// Copies the frame (rows from the bottom) into the bitmap, converting to its
// depth; the part both cover.
void CopyFrame(const GlContext& rc, Bitmap& target) {
  const int w = std::min(rc.width, target.width);
  const int h = std::min(rc.height, target.Rows());
  uint32_t masks[3] = {0xFF0000u, 0xFF00u, 0xFFu};
  if (target.compression == platform::gdi::BI_BITFIELDS) std::copy(target.masks, target.masks + 3, masks);
  else if (target.bpp == 16) masks[0] = 0x7C00u, masks[1] = 0x3E0u, masks[2] = 0x1Fu;
  const bool plain32 = target.bpp == 32 && masks[0] == 0xFF0000u && masks[1] == 0xFF00u && masks[2] == 0xFFu;
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = rc.buffer.data() + size_t(rc.height - 1 - y) * size_t(rc.width);
    uint8_t* dst = target.Row(y);
    if (plain32) {
      // Opaque, as every other drawing of the layer leaves 32-bit pixels.
      auto* d = reinterpret_cast<uint32_t*>(dst);
      for (int x = 0; x < w; ++x) d[x] = src[x] | 0xFF000000u;
    } else if (target.bpp == 24) {
      for (int x = 0; x < w; ++x) {
        dst[3 * x] = uint8_t(src[x]);
        dst[3 * x + 1] = uint8_t(src[x] >> 8);
        dst[3 * x + 2] = uint8_t(src[x] >> 16);
      }
    } else if (target.bpp == 16 || target.bpp == 32) {
      for (int x = 0; x < w; ++x) {
        const uint32_t p = src[x];
        const uint32_t v = Pack((p >> 16) & 0xFF, masks[0]) | Pack((p >> 8) & 0xFF, masks[1]) | Pack(p & 0xFF, masks[2]);
        if (target.bpp == 16) {
          dst[2 * x] = uint8_t(v);
          dst[2 * x + 1] = uint8_t(v >> 8);
        } else {
          std::memcpy(dst + 4 * x, &v, 4);
        }
      }
    } else {
      for (int x = 0; x < w; ++x) platform::gdi::WritePixel(target, x, y, src[x] & 0xFFFFFFu);
    }
  }
}

}  // namespace

namespace {

// A device context that goes takes its pixel format along, and the contexts
// made for it forget it: a new context at the same address starts clean.
void DeviceContextGone(HDC dc) {
  std::lock_guard<std::mutex> hold(g_lock);
  Formats().erase(dc);
  for (GlContext* c : Live())
    if (c->dc == dc) c->dc = nullptr;
}

void WatchDeviceContexts() {
  static std::once_flag once;
  std::call_once(once, [] { platform::gdi::SetDeviceContextGoneHook(&DeviceContextGone); });
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  WatchDeviceContexts();
  if (!dc) return Fail(kBadHandle), 0;
  if (!pfd || pfd->nSize != sizeof(PIXELFORMATDESCRIPTOR) || pfd->nVersion != 1) return Fail(kBadParameter), 0;
  if (!(pfd->dwFlags & PFD_SUPPORT_OPENGL) || pfd->iPixelType != PFD_TYPE_RGBA) return Fail(kBadPixelFormat), 0;
  if (pfd->dwFlags & PFD_DRAW_TO_WINDOW) return kWindowFormat;
  if (pfd->dwFlags & PFD_DRAW_TO_BITMAP) return kBitmapFormat;
  return Fail(kBadPixelFormat), 0;
}

bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  WatchDeviceContexts();
  if (!dc) return Fail(kBadHandle);
  if (format != kWindowFormat && format != kBitmapFormat) return Fail(kBadPixelFormat);
  std::lock_guard<std::mutex> hold(g_lock);
  Formats()[dc] = format;
  return true;
}

HGLRC wglCreateContext(HDC dc) {
  if (!dc) return Fail(kBadHandle), nullptr;
  std::lock_guard<std::mutex> hold(g_lock);
  if (!Formats().count(dc)) return Fail(kBadPixelFormat), nullptr;
  if (!g_root && !(g_root = NewMesaContext(nullptr))) return Fail(kDllInitFailed), nullptr;
  auto* rc = new (std::nothrow) GlContext;
  if (!rc) return Fail(kNotEnoughMemory), nullptr;
  rc->mesa = NewMesaContext(g_root);
  if (!rc->mesa) {
    delete rc;
    return Fail(kDllInitFailed), nullptr;
  }
  rc->dc = dc;
  Live().insert(rc);
  return rc;
}

bool wglDeleteContext(HGLRC rc) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!IsLive(rc)) return Fail(kBadHandle);
  if (rc->owner != std::thread::id() && rc->owner != std::this_thread::get_id()) return Fail(kBusy);
  if (t_current == rc) ReleaseCurrent();
  Live().erase(rc);
  OSMesaDestroyContext(rc->mesa);
  delete rc;
  return true;
}

bool wglMakeCurrent(HDC dc, HGLRC rc) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!rc) {
    ReleaseCurrent();
    return true;
  }
  if (!IsLive(rc)) return Fail(kBadHandle);
  if (!dc) return Fail(kBadHandle);
  if (!Formats().count(dc)) return Fail(kBadPixelFormat);
  if (rc->owner != std::thread::id() && rc->owner != std::this_thread::get_id()) return Fail(kBusy);
  if (t_current && t_current != rc) ReleaseCurrent();
  if (!Bind(*rc, dc)) {
    if (t_current == rc) ReleaseCurrent();
    return false;
  }
  rc->dc = dc;
  rc->owner = std::this_thread::get_id();
  t_current = rc;
  return true;
}

HGLRC wglGetCurrentContext() { return t_current; }

HDC wglGetCurrentDC() {
  std::lock_guard<std::mutex> hold(g_lock);
  return t_current ? t_current->dc : nullptr;
}

bool wglShareLists(HGLRC from, HGLRC to) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!IsLive(from) || !IsLive(to)) return Fail(kBadHandle);
  return true;
}

bool SwapBuffers(HDC dc) {
  if (!dc) return Fail(kBadHandle);
  std::lock_guard<std::mutex> hold(g_lock);
  // The frame is the one of the context drawing for dc on this thread.
  GlContext* rc = t_current;
  if (!rc || rc->dc != dc) {
    rc = nullptr;
    for (GlContext* c : Live())
      if (c->dc == dc && c->owner == std::thread::id()) rc = c;
  }
  if (!rc) return Fail(kBadHandle);
  if (rc == t_current) glFinish();
  Bitmap* target = TargetOf(dc);
  if (!target || !target->pixels) return Fail(kBadHandle);
  CopyFrame(*rc, *target);
  return true;
}

uint32_t GlGetLastError() { return t_lastError; }
