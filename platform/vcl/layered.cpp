#include "platform/vcl/layered.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstring>

#include "platform/gdi/gdiobjects.h"
#include "platform/vcl/controls_qt.h"

namespace platform::vcl {

namespace {

// Paints a layered window from its picture in place of its own painting.
class LayeredPicture : public QObject {
 public:
  explicit LayeredPicture(QWidget* window) : QObject(window) { window->installEventFilter(this); }
  QImage picture;  // premultiplied
  qreal opacity = 1;

  static LayeredPicture* Of(QWidget* window) {
    for (QObject* child : window->children())
      if (auto* p = dynamic_cast<LayeredPicture*>(child)) return p;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint || target != parent()) return false;
    auto* window = static_cast<QWidget*>(target);
    QPainter painter(window);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, picture);
    return true;
  }
};

QWidget* TopLevel(HWND window) {
  QWidget* w = WidgetOfWindow(window);
  return w ? w->window() : nullptr;
}

// The pixels of the source's bitmap, read through a copy into a 32-bit
// section: the copy keeps a 32-bit source's fourth byte.
bool ReadSource(HDC source, int sx, int sy, int width, int height, QImage& out) {
  gdi::BITMAPINFO info;
  info.header.width = width;
  info.header.height = -height;
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP section = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits);
  if (!section) return false;
  HDC copy = gdi::CreateCompatibleDC(nullptr);
  bool ok = false;
  if (copy) {
    HBITMAP before = gdi::SelectObject(copy, section);
    ok = gdi::BitBlt(copy, 0, 0, width, height, source, sx, sy, gdi::SRCCOPY);
    if (ok) {
      out = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
      ok = !out.isNull();
      for (int y = 0; ok && y < height; ++y)
        std::memcpy(out.scanLine(y), static_cast<const uint8_t*>(bits) + size_t(y) * size_t(width) * 4,
                    size_t(width) * 4);
    }
    gdi::SelectObject(copy, before);
    gdi::DeleteDC(copy);
  }
  gdi::DeleteObject(section);
  return ok;
}

}  // namespace

bool SetLayeredWindowAttributes(HWND window, COLORREF, uint8_t alpha, unsigned flags) {
  QWidget* top = TopLevel(window);
  if (!top || (flags & LWA_COLORKEY)) return false;
  if (flags & LWA_ALPHA) top->setWindowOpacity(alpha / 255.0);
  return true;
}

bool UpdateLayeredWindow(HWND window, HDC, const gdi::GdiPoint* position, const gdi::GdiSize* size, HDC source,
                         const gdi::GdiPoint* sourceOrigin, COLORREF key, const gdi::BLENDFUNCTION* blend,
                         unsigned flags) {
  QWidget* top = TopLevel(window);
  if (!top) return false;
  if (source) {
    const int width = size ? size->cx : top->width();
    const int height = size ? size->cy : top->height();
    if (width < 1 || height < 1) return false;
    QImage picture;
    if (!ReadSource(source, sourceOrigin ? sourceOrigin->x : 0, sourceOrigin ? sourceOrigin->y : 0, width, height,
                    picture))
      return false;
    const bool perPixel = (flags & ULW_ALPHA) && !(flags & ULW_OPAQUE) && blend && (blend->AlphaFormat & gdi::AC_SRC_ALPHA);
    const bool keyed = flags & ULW_COLORKEY;
    const uint32_t keyRgb = gdi::RgbOf(key);
    for (int y = 0; (keyed || !perPixel) && y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
      for (int x = 0; x < width; ++x) {
        if (!perPixel) row[x] |= 0xFF000000u;
        if (keyed && (row[x] & 0xFFFFFFu) == keyRgb) row[x] = 0;
      }
    }
    LayeredPicture* layered = LayeredPicture::Of(top);
    if (!layered) layered = new LayeredPicture(top);
    layered->picture = std::move(picture);
    layered->opacity = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha / 255.0 : 1.0;
    top->setAttribute(Qt::WA_TranslucentBackground);
    top->resize(width, height);
    top->update();
  }
  if (position) top->move(position->x, position->y);
  return true;
}

bool RemoveLayeredStyle(HWND window) {
  QWidget* top = TopLevel(window);
  if (!top) return false;
  delete LayeredPicture::Of(top);
  top->setAttribute(Qt::WA_TranslucentBackground, false);
  top->setWindowOpacity(1.0);
  top->update();
  return true;
}

bool LoadLayeredWindowFunctions(SetLayeredWindowAttributesProc& set, UpdateLayeredWindowProc& update) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  set = &SetLayeredWindowAttributes;
  update = &UpdateLayeredWindow;
  return true;
}

}  // namespace platform::vcl
