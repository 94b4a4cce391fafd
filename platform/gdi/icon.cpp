// Icon objects over the bitmaps of this layer.

#include "platform/gdi/icon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/paint.h"

namespace platform::gdi {

struct Icon {
  bool is_icon = true;
  uint32_t hot_x = 0, hot_y = 0;
  Bitmap* colour = nullptr;  // owned; may be null
  Bitmap* mask = nullptr;    // owned
  bool shared = false;       // a resource icon: never destroyed
  ~Icon() {
    delete colour;
    delete mask;
  }
};

struct Module {};

namespace {

// An independent copy of a bitmap's pixels and format; null when memory
// cannot be had.
Bitmap* CopyOfBitmap(const Bitmap& b) {
  const size_t bytes = size_t(b.stride) * size_t(b.Rows());
  if (!b.pixels || bytes == 0) return nullptr;
  auto* c = new (std::nothrow) Bitmap;
  if (!c) return nullptr;
  c->pixels = static_cast<uint8_t*>(std::malloc(bytes));
  if (!c->pixels) {
    delete c;
    return nullptr;
  }
  std::memcpy(c->pixels, b.pixels, bytes);
  c->width = b.width;
  c->height = b.height;
  c->bpp = b.bpp;
  c->compression = b.compression;
  std::memcpy(c->masks, b.masks, sizeof c->masks);
  c->palette = b.palette;
  c->stride = b.stride;
  c->section = b.section;  // keeps the meaning of the height's sign
  return c;
}

std::mutex g_resourceLock;
IconResourceProvider g_provider = nullptr;
// The shared icons, released when the process ends.
struct ResourceIcons : std::map<std::string, Icon*> {
  ~ResourceIcons() {
    for (auto& entry : *this) delete entry.second;
  }
} g_resourceIcons;

HICON LoadShared(HMODULE module, const std::string& key, const char* name, int number) {
  if (!module) return nullptr;
  IconResourceProvider provider;
  {
    std::lock_guard<std::mutex> hold(g_resourceLock);
    auto it = g_resourceIcons.find(key);
    if (it != g_resourceIcons.end()) return it->second;
    provider = g_provider;
  }
  // The provider runs unlocked: it may well load other icons itself.
  HICON made = provider ? provider(name, number) : nullptr;
  if (!made) return nullptr;
  std::lock_guard<std::mutex> hold(g_resourceLock);
  auto [it, inserted] = g_resourceIcons.emplace(key, made);
  if (!inserted) {
    delete made;  // another thread loaded it first
  } else {
    made->shared = true;
  }
  return it->second;
}

// A 32-bit top-down section holding the image's pixels, and a mask that is
// 1 where the image is wholly transparent.
HICON IconFromImage(const QImage& argb) {
  const int w = argb.width(), h = argb.height();
  BITMAPINFO colourInfo;
  colourInfo.header.width = w;
  colourInfo.header.height = -h;
  colourInfo.header.bit_count = 32;
  void* colourBits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &colourInfo, DIB_RGB_COLORS, &colourBits);
  BITMAPINFO maskInfo;
  maskInfo.header.width = w;
  maskInfo.header.height = -h;
  maskInfo.header.bit_count = 1;
  maskInfo.colours[1] = 0xFFFFFFu;
  void* maskBits = nullptr;
  HBITMAP mask = CreateDIBSection(nullptr, &maskInfo, DIB_RGB_COLORS, &maskBits);
  HICON icon = nullptr;
  if (colour && mask) {
    for (int y = 0; y < h; ++y) {
      const uchar* src = argb.constScanLine(y);
      std::memcpy(colour->Row(y), src, size_t(w) * 4);  // B, G, R, A in memory, as GDI has it
      uint8_t* m = mask->Row(y);
      for (int x = 0; x < w; ++x)
        if (src[4 * x + 3] == 0) m[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
    ICONINFO info;
    info.xHotspot = uint32_t(w / 2);
    info.yHotspot = uint32_t(h / 2);
    info.hbmColor = colour;
    info.hbmMask = mask;
    icon = CreateIconIndirect(&info);
  }
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmMask) return nullptr;
  const Bitmap* c = info->hbmColor;
  const Bitmap* m = info->hbmMask;
  if (c && (c->width != m->width || c->Rows() != m->Rows())) return nullptr;
  auto* icon = new (std::nothrow) Icon;
  if (!icon) return nullptr;
  icon->is_icon = info->fIcon;
  icon->hot_x = info->xHotspot;
  icon->hot_y = info->yHotspot;
  icon->mask = CopyOfBitmap(*m);
  icon->colour = c ? CopyOfBitmap(*c) : nullptr;
  if (!icon->mask || (c && !icon->colour)) {
    delete icon;
    return nullptr;
  }
  return icon;
}

bool GetIconInfo(HICON icon, ICONINFO* info) {
  if (!icon || !info) return false;
  Bitmap* mask = CopyOfBitmap(*icon->mask);
  Bitmap* colour = icon->colour ? CopyOfBitmap(*icon->colour) : nullptr;
  if (!mask || (icon->colour && !colour)) {
    delete mask;
    delete colour;
    return false;
  }
  info->fIcon = icon->is_icon;
  info->xHotspot = icon->hot_x;
  info->yHotspot = icon->hot_y;
  info->hbmMask = mask;
  info->hbmColor = colour;
  return true;
}

bool DestroyIcon(HICON icon) {
  if (!icon || icon->shared) return false;
  delete icon;
  return true;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
  if (!dc || !icon) return false;
  if (dc->recording) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return false;
    std::shared_ptr<Icon> copy(CreateIconIndirect(&info), [](Icon* i) { DestroyIcon(i); });
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (!copy) return false;
    return Record(dc, [x, y, copy](HDC t) { DrawIcon(t, x, y, copy.get()); });
  }
  Bitmap* target = DrawingTarget(dc);
  if (!target) return false;
  const Bitmap& mask = *icon->mask;
  const int w = mask.width, h = icon->colour ? mask.Rows() : mask.Rows() / 2;
  const QRegion area = DrawableArea(*dc, *target).intersected(QRect(x, y, w, h));
  for (const QRect& r : area) {
    for (int py = r.top(); py <= r.bottom(); ++py) {
      for (int px = r.left(); px <= r.right(); ++px) {
        const int i = px - x, j = py - y;
        const bool transparent = ReadPixel(mask, i, j) != 0;
        if (icon->colour) {
          if (!transparent) WritePixel(*target, px, py, ReadPixel(*icon->colour, i, j));
          continue;
        }
        const uint32_t flip = ReadPixel(mask, i, j + h) ? 0xFFFFFFu : 0u;
        WritePixel(*target, px, py, ((transparent ? ReadPixel(*target, px, py) : 0u) ^ flip) & 0xFFFFFFu);
      }
    }
  }
  return true;
}

HMODULE GetModuleHandle() {
  static Module program;
  return &program;
}

void SetIconResourceProvider(IconResourceProvider provider) {
  std::lock_guard<std::mutex> hold(g_resourceLock);
  g_provider = provider;
}

HICON LoadIcon(HMODULE module, const char* name) {
  if (!name) return nullptr;
  return LoadShared(module, std::string("name:") + name, name, -1);
}

HICON LoadIcon(HMODULE module, int number) {
  return LoadShared(module, "number:" + std::to_string(number), nullptr, number);
}

HICON ExtractAssociatedIcon(const char* utf8Path, int size) {
  if (!utf8Path || !*utf8Path || size < 1) return nullptr;
  // Theme icons are pixmaps, which only the GUI thread of a GUI application may make.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return nullptr;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromUtf8(utf8Path));
  const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  if (icon.isNull()) return nullptr;
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull() || image.width() < 1 || image.height() < 1) return nullptr;
  return IconFromImage(image);
}

}  // namespace platform::gdi
