// Window surfaces, their contexts, monitors and the screen's resolution.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

struct Monitor {
  QString name;  // the QScreen's
};

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kInvalidArgument = int(0x80070057u);  // E_INVALIDARG

QScreen* PrimaryScreen() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::primaryScreen();
}

// A white top-down 32-bit buffer of at least one pixel.
Bitmap* NewBuffer(int width, int height) {
  BITMAPINFO info;
  info.header.width = std::max(width, 1);
  info.header.height = -std::max(height, 1);
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
  if (!b) return nullptr;
  std::memset(bits, 0xFF, size_t(b->stride) * size_t(b->Rows()));
  b->stock = true;
  return b;
}

// Monitors live as long as the process: a handle stays valid however often
// screens come and go, and an unknown one is told apart without touching it.
std::mutex g_monitorLock;
std::map<QString, Monitor*>& Monitors() {
  static auto* table = new std::map<QString, Monitor*>;
  return *table;
}

}  // namespace

int ScreenDpi() {
  QScreen* screen = PrimaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : kDefaultDpi;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!dc) return 0;
  switch (index) {
    case BITSPIXEL: return kScreenBitsPerPixel;
    case PLANES: return 1;
    case TECHNOLOGY: return dc->recording ? DT_METAFILE : DT_RASDISPLAY;
    case LOGPIXELSX:
    case LOGPIXELSY: return ScreenDpi();
    case HORZRES:
    case VERTRES: {
      // Every context here is of the display, whose size is the screen's.
      QScreen* screen = PrimaryScreen();
      if (!screen) return 0;
      const QSize size = screen->geometry().size() * screen->devicePixelRatio();
      return index == HORZRES ? size.width() : size.height();
    }
    default: return 0;
  }
}

HWND CreateWindowSurface(int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  auto* w = new (std::nothrow) Window;
  if (!w) return nullptr;
  w->buffer = NewBuffer(width, height);
  if (!w->buffer) {
    delete w;
    return nullptr;
  }
  w->width = width;
  w->height = height;
  return w;
}

bool ResizeWindowSurface(HWND window, int width, int height) {
  if (!window || width < 0 || height < 0) return false;
  Bitmap* fresh = NewBuffer(width, height);
  if (!fresh) return false;
  Bitmap& b = *window->buffer;
  const int rows = std::min(b.Rows(), fresh->Rows());
  const size_t bytes = size_t(std::min(b.width, fresh->width)) * 4;
  for (int y = 0; y < rows; ++y) std::memcpy(fresh->Row(y), b.Row(y), bytes);
  // The contexts of GetDC keep pointing at the same bitmap object.
  std::swap(b.pixels, fresh->pixels);
  std::swap(b.width, fresh->width);
  std::swap(b.height, fresh->height);
  std::swap(b.stride, fresh->stride);
  delete fresh;
  window->width = width;
  window->height = height;
  return true;
}

void DestroyWindowSurface(HWND window) {
  if (!window) return;
  {
    std::lock_guard<std::mutex> hold(window->lock);
    for (DeviceContext* dc : window->contexts) {
      dc->selected = nullptr;
      dc->window = nullptr;
    }
  }
  delete window;
}

HBITMAP WindowBackBuffer(HWND window) { return window ? window->buffer : nullptr; }

bool GetClientRect(HWND window, GdiRect* rect) {
  if (!window || !rect) return false;
  *rect = GdiRect{0, 0, window->width, window->height};
  return true;
}

HDC GetDC(HWND window) {
  if (!window) return GetScreenDC();
  auto* dc = new (std::nothrow) DeviceContext;
  if (!dc) return nullptr;
  dc->window_dc = true;
  dc->window = window;
  dc->selected = window->buffer;
  std::lock_guard<std::mutex> hold(window->lock);
  window->contexts.push_back(dc);
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  if (!dc) return 0;
  if (dc->screen) {
    if (window) return 0;
    ReleaseScreenDC(dc);
    return 1;
  }
  if (!dc->window_dc) return 0;
  if (dc->window) {
    if (dc->window != window) return 0;
    std::lock_guard<std::mutex> hold(window->lock);
    std::erase(window->contexts, dc);
  }
  delete dc;
  return 1;
}

HMONITOR MonitorFromWindow(HWND) {
  // Surfaces know no place on the desktop here: the primary monitor shows them.
  QScreen* screen = PrimaryScreen();
  if (!screen) return nullptr;
  std::lock_guard<std::mutex> hold(g_monitorLock);
  Monitor*& m = Monitors()[screen->name()];
  if (!m) m = new Monitor{screen->name()};
  return m;
}

int GetDpiForMonitor(HMONITOR monitor, int kind, unsigned* dpiX, unsigned* dpiY) {
  if (!monitor || kind != MDT_EFFECTIVE_DPI || !dpiX || !dpiY) return kInvalidArgument;
  QString name;
  {
    std::lock_guard<std::mutex> hold(g_monitorLock);
    auto it = std::find_if(Monitors().begin(), Monitors().end(), [&](const auto& e) { return e.second == monitor; });
    if (it == Monitors().end()) return kInvalidArgument;
    name = it->first;
  }
  if (!PrimaryScreen()) return kInvalidArgument;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() != name) continue;
    *dpiX = unsigned(qRound(screen->logicalDotsPerInchX()));
    *dpiY = unsigned(qRound(screen->logicalDotsPerInchY()));
    return 0;
  }
  return kInvalidArgument;  // the screen is gone
}

}  // namespace platform::gdi
