#include "ui/dialogs/layered.h"

#include <QImage>
#include <QWidget>

#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/system/winexfunc.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"

namespace gdi = platform::gdi;
namespace vcl = platform::vcl;

namespace {

// Where the form's client area starts in the picture (border and title).
constexpr int kClienteX = 6, kClienteY = 2;

bool EsBlanco(uint32_t p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace

TLayeredQORWin::TLayeredQORWin(QWidget* form, TDibIG* picture, bool controlsOnlyWhereDrawn)
    : form_(form), picture_(picture), soloDibujados_(controlsOnlyWhereDrawn) {
  if (form_) titleOffset = form_->geometry().top() - form_->frameGeometry().top();
}

TLayeredQORWin::~TLayeredQORWin() = default;

gdi::Window* TLayeredQORWin::Ventana() {
  // The functions name a window by the surface of a control on it: a
  // hidden one-pixel control placed on the form stands for the form.
  if (!ancla_) {
    ancla_ = std::make_unique<TWinControl>();
    ancla_->SetBounds(0, 0, 1, 1);
    if (QWidget* w = vcl::Widget(*ancla_)) {
      w->setParent(form_);
      w->hide();
    }
  }
  return ancla_->Handle();
}

bool TLayeredQORWin::Activa() {
  if (!form_ || !picture_ || picture_->Bits_Per_Pixel() != 32 || !picture_->GetBits()) return false;
  if (!WinExFunc.Init() || !WinExFunc.pUpdateLayeredWindow) return false;
  const int width = picture_->Width(), height = picture_->AHeight();
  if (width < 1 || height < 1) return false;

  // Top-down copy, whatever the picture's own row order.
  gdi::BITMAPINFO info;
  info.header.width = width;
  info.header.height = -height;
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP section = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits);
  if (!section) return false;
  auto* pixels = static_cast<uint32_t*>(bits);
  const bool bottomUp = picture_->Height() > 0;
  const int lineBytes = picture_->LineSizeBytes();
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + size_t(y) * width, picture_->GetBits() + size_t(bottomUp ? height - 1 - y : y) * lineBytes,
                size_t(width) * 4);

  for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
    const uint32_t p = pixels[i], a = p >> 24;
    pixels[i] = (a << 24) | (((p >> 16) & 0xFF) * a / 255) << 16 | (((p >> 8) & 0xFF) * a / 255) << 8 |
                ((p & 0xFF) * a / 255);
  }
  Pinta_Controles_Form(pixels, width, height);
  if (afterPaint) afterPaint(afterPaintContext, pixels, width, height);

  HDC memDC = gdi::CreateCompatibleDC(nullptr);
  bool ok = false;
  if (memDC) {
    HBITMAP before = gdi::SelectObject(memDC, section);
    gdi::GdiPoint posicion{form_->x(), form_->y()}, origen{0, 0};
    gdi::GdiSize tam{width, height};
    gdi::BLENDFUNCTION blend;
    blend.BlendOp = gdi::AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = gdi::AC_SRC_ALPHA;
    ok = WinExFunc.pUpdateLayeredWindow(Ventana(), nullptr, &posicion, &tam, memDC, &origen, 0, &blend,
                                        vcl::ULW_ALPHA);
    gdi::SelectObject(memDC, before);
    gdi::DeleteDC(memDC);
  }
  gdi::DeleteObject(section);
  if (!ok) {
    Desactiva();
    return false;
  }
  activo_ = true;
  return true;
}

bool TLayeredQORWin::Desactiva() {
  if (ancla_) vcl::RemoveLayeredStyle(ancla_->Handle());
  activo_ = false;
  return true;
}

void TLayeredQORWin::Pinta_Controles_Form(uint32_t* pixels, int width, int height) {
  Pinta_Controles_Control(form_, pixels, kClienteX, kClienteY + titleOffset, width, height);
}

void TLayeredQORWin::Pinta_Controles_Control(QWidget* container, uint32_t* pixels, int x, int y, int width,
                                             int height) {
  for (QObject* o : container->children()) {
    auto* child = qobject_cast<QWidget*>(o);
    if (!child || child->isWindow() || child->isHidden()) continue;
    if (ancla_ && child == vcl::Widget(*ancla_)) continue;
    const int cx = x + child->x(), cy = y + child->y();
    Copia_Control_Bitmap(child, cx, cy, child->width(), child->height(), pixels, width, height);
    if (soloDibujados_ && !child->children().isEmpty())
      Pinta_Controles_Control(child, pixels, cx, cy, width, height);
  }
}

void TLayeredQORWin::Copia_Control_Bitmap(QWidget* control, int x, int y, int controlWidth, int controlHeight,
                                          uint32_t* pixels, int width, int height) {
  // Any part outside the picture would be read and written past its rows.
  if (controlWidth < 1 || controlHeight < 1 || x < 0 || y < 0 || x + controlWidth > width ||
      y + controlHeight > height)
    return;
  QImage zona(controlWidth, controlHeight, QImage::Format_RGB32);
  for (int r = 0; r < controlHeight; ++r)
    std::memcpy(zona.scanLine(r), pixels + size_t(y + r) * width + x, size_t(controlWidth) * 4);
  const QImage fondo = zona.copy();
  // The control alone: in only-where-drawn mode its children come next, on
  // their own.
  control->render(&zona, QPoint(), QRegion(),
                  soloDibujados_ ? QWidget::RenderFlags() : QWidget::RenderFlags(QWidget::DrawWindowBackground));
  for (int r = 0; r < controlHeight; ++r) {
    const auto* nuevo = reinterpret_cast<const uint32_t*>(zona.constScanLine(r));
    const auto* viejo = reinterpret_cast<const uint32_t*>(fondo.constScanLine(r));
    uint32_t* destino = pixels + size_t(y + r) * width + x;
    for (int c = 0; c < controlWidth; ++c) {
      const uint32_t p = nuevo[c] & 0xFFFFFFu;
      if (soloDibujados_ && (p == (viejo[c] & 0xFFFFFFu) || EsBlanco(p))) continue;
      destino[c] = 0xFF000000u | p;
    }
  }
}
