#include "platform/vcl/controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/vcl/controls_p.h"
#include "platform/vcl/cursors_qt.h"
#include "platform/vcl/controls_qt.h"

namespace gdi = platform::gdi;

// ---- the control and its back buffer ----

TControl::Impl::~Impl() {
  delete widget.data();
  if (window) gdi::DestroyWindowSurface(window);
}

HWND TControl::Impl::Surface() {
  if (!widget || widget->width() < 1 || widget->height() < 1) return nullptr;
  const int w = widget->width(), h = widget->height();
  if (!window) {
    window = gdi::CreateWindowSurface(w, h);
    return window;
  }
  gdi::GdiRect r;
  if (gdi::GetClientRect(window, &r) && (r.right - r.left != w || r.bottom - r.top != h)) {
    // A context taken before may not follow the buffer to its new size.
    if (canvas) canvas->FreeHandle();
    gdi::ResizeWindowSurface(window, w, h);
  }
  return window;
}

void platform::vcl::CopyOpaque(const gdi::BitmapDescription& d, QImage& out, const QRect& area) {
  // GDI leaves the fourth byte alone (often 0).
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    const auto* in = d.bits ? reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) +
                                                                 int64_t(y) * d.width_bytes)
                            : row;
    for (int x = area.left(); x <= area.right(); ++x) row[x] = in[x] | 0xFF000000u;
  }
}

TSurfaceWidget::TSurfaceWidget(TControl::Impl& control, QWidget* parent) : QWidget(parent), control_(control) {
  // Moves with no button down reach the control too, as they do on Windows.
  setMouseTracking(true);
}

void TSurfaceWidget::paintEvent(QPaintEvent* event) {
  if (paintHandler) paintHandler();
  HWND window = control_.window;
  if (!window) return;
  HBITMAP buffer = gdi::WindowBackBuffer(window);
  gdi::BitmapDescription d;
  if (!buffer || !gdi::GetObject(buffer, d) || d.bits_pixel != 32 || d.width < 1 || d.height < 1) return;
  if (shown_.width() != d.width || shown_.height() != d.height) shown_ = QImage(d.width, d.height, QImage::Format_RGB32);
  if (shown_.isNull()) return;
  const QRect area = event->rect() & QRect(0, 0, d.width, d.height);
  if (area.isEmpty()) return;
  if (!d.bits) {
    // Not a section: read the whole buffer, rows from the top.
    gdi::BITMAPINFO info;
    info.header.width = d.width;
    info.header.height = -d.height;
    info.header.bit_count = 32;
    HDC screen = gdi::GetScreenDC();
    const int rows = gdi::GetDIBits(screen, buffer, 0, unsigned(d.height), shown_.bits(), &info, gdi::DIB_RGB_COLORS);
    gdi::ReleaseScreenDC(screen);
    if (rows < 1) return;
  }
  platform::vcl::CopyOpaque(d, shown_, area);
  QPainter painter(this);
  painter.drawImage(area.topLeft(), shown_, area);
}

void TSurfaceWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (control_.window) control_.Surface();
}

// ---- pointer events ----

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
  TShiftState s;
  if (keys & Qt::ShiftModifier) s = s << ssShift;
  if (keys & Qt::AltModifier) s = s << ssAlt;
  if (keys & Qt::ControlModifier) s = s << ssCtrl;
  if (buttons & Qt::LeftButton) s = s << ssLeft;
  if (buttons & Qt::RightButton) s = s << ssRight;
  if (buttons & Qt::MiddleButton) s = s << ssMiddle;
  return s;
}

// False for buttons the class library does not report (back, forward...).
bool ButtonOf(Qt::MouseButton b, TMouseButton& out) {
  switch (b) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
  }
}

}  // namespace

// ---- drags between the program's controls ----

namespace {

struct TDragRun {
  TControl* source = nullptr;
  bool started = false;
  int threshold = 0;
  QPoint startGlobal;
  QPoint lastGlobal;
  TControl* target = nullptr;  // the control asked last
  bool accepted = false;
};
TDragRun g_drag;
// Where the last press was: a drag measures its threshold from there.
QPoint g_lastPress;

TControl* ControlAt(const QPoint& global) {
  for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget())
    if (auto* s = dynamic_cast<TSurfaceWidget*>(w)) return s->Control();
  return nullptr;
}

QPoint LocalOf(const TControl* c, const QPoint& global) {
  QWidget* w = platform::vcl::Widget(*c);
  return w ? w->mapFromGlobal(global) : QPoint();
}

void AskDragOver(TControl* target, const QPoint& global, TDragState state, bool& accept) {
  accept = false;
  if (!target || !target->OnDragOver) return;
  const QPoint p = LocalOf(target, global);
  target->OnDragOver(target, g_drag.source, p.x(), p.y(), state, accept);
}

// The pointer moved to global during the source's drag.
void DragMove(const QPoint& global) {
  g_drag.lastGlobal = global;
  TControl* under = ControlAt(global);
  bool accept = false;
  if (under != g_drag.target) {
    if (g_drag.target) AskDragOver(g_drag.target, global, dsDragLeave, accept);
    g_drag.target = under;
    AskDragOver(under, global, dsDragEnter, accept);
  } else {
    AskDragOver(under, global, dsDragMove, accept);
  }
  g_drag.accepted = accept;
  if (QWidget* w = platform::vcl::Widget(*g_drag.source))
    w->setCursor(platform::vcl::QtCursor(accept ? crDrag : crNoDrop));
}

}  // namespace

void TControl::BeginDrag(bool immediate, int threshold) {
  if (g_drag.source) g_drag.source->EndDrag(false);
  g_drag = TDragRun();
  g_drag.source = this;
  g_drag.started = immediate;
  g_drag.threshold = threshold < 0 ? QApplication::startDragDistance() : threshold;
  g_drag.startGlobal = g_drag.lastGlobal = g_lastPress;
  if (immediate) DragMove(g_drag.lastGlobal);
}

bool TControl::Dragging() const { return g_drag.source == this; }

void TControl::EndDrag(bool drop) {
  if (g_drag.source != this) return;
  // Cleared first: the handlers may start the next drag.
  const TDragRun run = g_drag;
  g_drag = TDragRun();
  SetCursor(impl_->cursor);
  if (!run.started) return;
  TControl* took = nullptr;
  const QPoint p = run.target ? LocalOf(run.target, run.lastGlobal) : QPoint();
  if (drop && run.target && run.accepted) {
    took = run.target;
    if (took->OnDragDrop) took->OnDragDrop(took, this, p.x(), p.y());
  } else if (run.target && run.target->OnDragOver) {
    bool accept = false;
    run.target->OnDragOver(run.target, this, p.x(), p.y(), dsDragLeave, accept);
  }
  if (OnEndDrag) OnEndDrag(this, took, p.x(), p.y());
}

void platform::vcl::ForgetDragControl(const TControl* c) {
  if (g_drag.source == c) g_drag = TDragRun();
  if (g_drag.target == c) g_drag.target = nullptr;
}

// ---- pointer events ----

void TSurfaceWidget::Press(QMouseEvent* event, bool twice) {
  TControl* c = control_.control;
  TMouseButton button;
  g_lastPress = event->globalPosition().toPoint();
  if (!c || !c->OnMouseDown || !ButtonOf(event->button(), button)) return QWidget::mousePressEvent(event);
  TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
  if (twice) shift = shift << ssDouble;
  const QPoint p = event->position().toPoint();
  c->OnMouseDown(c, button, shift, p.x(), p.y());
}

void TSurfaceWidget::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void TSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void TSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  TControl* c = control_.control;
  if (c && g_drag.source == c && event->button() == Qt::LeftButton) {
    if (g_drag.started) {
      g_drag.lastGlobal = event->globalPosition().toPoint();
      c->EndDrag(true);
      return;
    }
    c->EndDrag(false);
  }
  TMouseButton button;
  if (!c || !c->OnMouseUp || !ButtonOf(event->button(), button)) return QWidget::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  c->OnMouseUp(c, button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  TControl* c = control_.control;
  if (c && g_drag.source == c) {
    const QPoint global = event->globalPosition().toPoint();
    if (!g_drag.started && (global - g_drag.startGlobal).manhattanLength() >= g_drag.threshold)
      g_drag.started = true;
    if (g_drag.started) return DragMove(global);
  }
  if (!c || !c->OnMouseMove) return QWidget::mouseMoveEvent(event);
  const QPoint p = event->position().toPoint();
  c->OnMouseMove(c, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSurfaceWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (TControl* c = control_.control; c && c->OnMouseLeave) c->OnMouseLeave(c);
}

void TSurfaceWidget::wheelEvent(QWheelEvent* event) {
  TControl* c = control_.control;
  bool handled = false;
  if (c && c->OnMouseWheel) {
    // Qt counts eighths of a degree, 120 a notch: the Windows wheel delta.
    const QPoint p = event->position().toPoint();
    c->OnMouseWheel(c, ShiftOf(event->modifiers(), event->buttons()), event->angleDelta().y(), p.x(), p.y(), handled);
  }
  // An unhandled wheel goes on to the parent.
  if (handled)
    event->accept();
  else
    event->ignore();
}

void TSurfaceWidget::contextMenuEvent(QContextMenuEvent* event) {
  TControl* c = control_.control;
  bool handled = false;
  if (c && c->OnContextPopup) {
    const bool keys = event->reason() == QContextMenuEvent::Keyboard;
    c->OnContextPopup(c, keys ? -1 : event->pos().x(), keys ? -1 : event->pos().y(), handled);
  }
  if (handled)
    event->accept();
  else
    event->ignore();
}

void TSurfaceWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (auto* w = dynamic_cast<TWinControl*>(control_.control); w && w->OnEnter) w->OnEnter(w);
}

void TSurfaceWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (auto* w = dynamic_cast<TWinControl*>(control_.control); w && w->OnExit) w->OnExit(w);
}

namespace {

QWidget* ParentWidget(TWinControl* parent) { return parent ? parent->impl().widget.data() : nullptr; }

// Visible and enabled as set on the control itself, whatever its parent is.
bool Own(const QWidget* w, bool (QWidget::*toAncestor)(const QWidget*) const, bool (QWidget::*self)() const) {
  if (!w) return false;
  return w->parentWidget() ? (w->*toAncestor)(w->parentWidget()) : (w->*self)();
}

}  // namespace

TControl::TControl() : impl_(std::make_unique<Impl>()) { impl_->control = this; }

TControl::~TControl() { platform::vcl::ForgetDragControl(this); }

TWinControl* TControl::Parent() const { return impl_->parent; }
int TControl::Left() const { return impl_->widget ? impl_->widget->x() : 0; }
int TControl::Top() const { return impl_->widget ? impl_->widget->y() : 0; }
int TControl::Width() const { return impl_->widget ? impl_->widget->width() : 0; }
int TControl::Height() const { return impl_->widget ? impl_->widget->height() : 0; }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (impl_->widget) impl_->widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

bool TControl::Visible() const { return Own(impl_->widget, &QWidget::isVisibleTo, &QWidget::isVisible); }

void TControl::SetVisible(bool visible) {
  if (impl_->widget) impl_->widget->setVisible(visible);
}

bool TControl::Enabled() const { return Own(impl_->widget, &QWidget::isEnabledTo, &QWidget::isEnabled); }

void TControl::SetEnabled(bool enabled) {
  if (impl_->widget) impl_->widget->setEnabled(enabled);
}

TCursor TControl::Cursor() const { return impl_->cursor; }

void TControl::SetCursor(TCursor cursor) {
  impl_->cursor = cursor;
  if (!impl_->widget) return;
  if (cursor == crDefault)
    impl_->widget->unsetCursor();
  else
    impl_->widget->setCursor(platform::vcl::QtCursor(cursor));
}

TControlStyle TControl::ControlStyle() const { return impl_->style; }

void TControl::SetControlStyle(TControlStyle style) {
  impl_->style = style;
  if (impl_->widget) impl_->widget->setAttribute(Qt::WA_OpaquePaintEvent, style.Contains(csOpaque));
}

void TControl::Invalidate() {
  if (impl_->widget) impl_->widget->update();
}

// ---- windowed parent ----

TWinControl::TWinControl(TWinControl* parent) {
  impl_->parent = parent;
  impl_->widget = new TSurfaceWidget(*impl_, ParentWidget(parent));
  // A click on it or on a paint box placed on it gives it the keyboard.
  impl_->widget->setFocusPolicy(Qt::ClickFocus);
}

TWinControl::~TWinControl() = default;

void TWinControl::SetFocus() {
  QWidget* w = impl_->widget.data();
  if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return impl_->widget && impl_->widget->hasFocus(); }

HWND TWinControl::Handle() { return impl_->Surface(); }

bool TWinControl::HandleAllocated() const { return impl_->window != nullptr; }

// ---- canvas ----

TControlCanvas::~TControlCanvas() { FreeHandle(); }

HDC TControlCanvas::Handle() {
  if (!dc_) {
    HWND window = control_.impl().Surface();
    HDC dc = window ? gdi::GetDC(window) : nullptr;
    if (!dc) throw std::runtime_error("Control has no parent window");
    window_ = window;
    dc_ = dc;
  }
  return dc_;
}

void TControlCanvas::FreeHandle() {
  if (dc_) gdi::ReleaseDC(window_, dc_);
  dc_ = nullptr;
  window_ = nullptr;
}

// ---- paint box ----

TPaintBox::TPaintBox(TWinControl* parent) : canvas_(std::make_unique<TControlCanvas>(*this)) {
  impl_->parent = parent;
  impl_->canvas = canvas_.get();
  auto* widget = new TSurfaceWidget(*impl_, ParentWidget(parent));
  widget->paintHandler = [this] {
    if (!impl_->Surface()) return;
    if (OnPaint) OnPaint(this);
    // The next paint takes the buffer afresh: its size may change between.
    canvas_->FreeHandle();
  };
  impl_->widget = widget;
}

TPaintBox::~TPaintBox() {
  if (auto* widget = static_cast<TSurfaceWidget*>(impl_->widget.data())) widget->paintHandler = nullptr;
  canvas_.reset();
  impl_->canvas = nullptr;
}

TCanvas* TPaintBox::Canvas() { return canvas_.get(); }

// ---- scroll bar ----

namespace {

QScrollBar* Bar(const TControl::Impl& impl) { return static_cast<QScrollBar*>(impl.widget.data()); }

}  // namespace

TScrollBar::TScrollBar(TWinControl* parent, TScrollBarKind kind) {
  impl_->parent = parent;
  auto* bar = new QScrollBar(kind == sbVertical ? Qt::Vertical : Qt::Horizontal, ParentWidget(parent));
  impl_->widget = bar;
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int) {
    if (OnChange) OnChange(this);
  });
  ApplyRange();
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::ApplyRange() {
  QScrollBar* bar = Bar(*impl_);
  if (!bar) return;
  // A page of p positions leaves the last p - 1 of the range to the thumb.
  bar->setRange(min_, std::max(min_, max_ - std::max(pageSize_ - 1, 0)));
  bar->setPageStep(std::max(pageSize_, 1));
}

TScrollBarKind TScrollBar::Kind() const {
  QScrollBar* bar = Bar(*impl_);
  return bar && bar->orientation() == Qt::Vertical ? sbVertical : sbHorizontal;
}

int TScrollBar::Min() const { return min_; }
int TScrollBar::Max() const { return max_; }
int TScrollBar::PageSize() const { return pageSize_; }

int TScrollBar::Position() const {
  QScrollBar* bar = Bar(*impl_);
  return bar ? bar->value() : min_;
}

void TScrollBar::SetMin(int v) {
  min_ = v;
  ApplyRange();
}

void TScrollBar::SetMax(int v) {
  max_ = v;
  ApplyRange();
}

void TScrollBar::SetPageSize(int v) {
  pageSize_ = std::max(v, 0);
  ApplyRange();
}

void TScrollBar::SetPosition(int v) {
  if (QScrollBar* bar = Bar(*impl_)) bar->setValue(v);
}

// ---- Qt side ----

namespace platform::vcl {

QWidget* Widget(const TControl& control) { return control.impl().widget.data(); }

HWND WindowSurface(const TControl& control) { return control.impl().window; }

QWidget* WidgetOfWindow(HWND window) {
  if (!window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    auto* shown = dynamic_cast<TSurfaceWidget*>(w);
    if (shown && shown->Window() == window) return shown;
  }
  return nullptr;
}

}  // namespace platform::vcl
