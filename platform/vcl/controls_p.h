#pragma once
// The widgets behind the controls of controls.h; platform/vcl only.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/vcl/controls.h"

struct TControl::Impl {
  TControl* control = nullptr;  // the owner, whose handlers receive the widget's events
  QPointer<QWidget> widget;  // null once Qt deleted it with its parent widget
  TWinControl* parent = nullptr;
  TControlStyle style;
  TCursor cursor = crDefault;
  HWND window = nullptr;              // the back buffer, made on first need
  TControlCanvas* canvas = nullptr;   // gives its context back before the buffer changes

  Impl() = default;
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The window surface at the widget's size, made or resized as needed; null
  // when the widget has no area or no surface can be made.
  HWND Surface();
};

namespace platform::vcl {
// The part `area` of a 32-bit section with rows from the top, into `out` and
// opaque for the screen; with no bits, `out` already holds the pixels.
void CopyOpaque(const gdi::BitmapDescription& d, QImage& out, const QRect& area);
// A control going away is no longer the source or target of a drag.
void ForgetDragControl(const TControl* c);
}  // namespace platform::vcl

// A widget that shows its control's back buffer.
class QMouseEvent;
class QWheelEvent;
class QContextMenuEvent;
class QFocusEvent;

class TSurfaceWidget : public QWidget {
 public:
  TSurfaceWidget(TControl::Impl& control, QWidget* parent);
  // Runs at each paint, before the buffer is copied (the paint box's OnPaint).
  std::function<void()> paintHandler;
  TControl* Control() const { return control_.control; }
  // The window surface shown, null until made.
  HWND Window() const { return control_.window; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool twice);

  TControl::Impl& control_;
  QImage shown_;  // the buffer made opaque for the screen
};
