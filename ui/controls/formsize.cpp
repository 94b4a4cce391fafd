#include "ui/controls/formsize.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/procid.h"

TScreenMonitors ScreenMonitors;

namespace {

constexpr float kDensityThreshold = 1.5f;
constexpr float kMinScreenScale = 1.01f;

TScreenMonitors::TProvider gMonitorProvider = nullptr;

std::vector<TMonitorIG> PlatformMonitors() {
  std::vector<TMonitorIG> out;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (int i = 0; i < screens.size(); ++i) {
    const QRect g = screens[i]->geometry();
    TMonitorIG m;
    m.rect = TRectIG(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    m.primary = screens[i] == primary;
    m.number = i + 1;
    out.push_back(m);
  }
  return out;
}

int FormPixelsPerInch(const QWidget* form) {
  const QVariant v = form->property("PixelsPerInch");
  if (v.isValid()) return v.toInt();
  const QScreen* screen = form->screen();
  return screen ? int(screen->logicalDotsPerInch()) : 96;
}

// The class library's Left/Top/Width/Height of a form include its frame.
TRectIG FormRect(const QWidget* form) {
  const QRect g = form->isWindow() ? form->frameGeometry() : form->geometry();
  return TRectIG(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

// One axis of the rescale, from the child's position and length before it.
void ScaleAxis(int& pos, int& len, bool nearEdge, bool farEdge, float s) {
  if (!farEdge) {
    pos = int(pos * s);
    len = int(len * s);
  } else if (!nearEdge) {
    const int grown = int(len * s);
    pos -= grown - len;
    len = grown;
  }
}

// Qt has no anchors: when a container grows by (dw, dh), its children
// anchored to the right or bottom follow as the class library would move
// or stretch them. A container with a layout places its children itself.
void FollowAnchors(QWidget* container, int dw, int dh) {
  if ((dw == 0 && dh == 0) || container->layout()) return;
  for (QObject* o : container->children()) {
    auto* child = qobject_cast<QWidget*>(o);
    if (!child || child->isWindow()) continue;
    const TAnchors a = GetAnchors(child);
    QRect g = child->geometry();
    if (a & akRight) {
      if (a & akLeft) g.setWidth(g.width() + dw);
      else g.moveLeft(g.left() + dw);
    }
    if (a & akBottom) {
      if (a & akTop) g.setHeight(g.height() + dh);
      else g.moveTop(g.top() + dh);
    }
    if (g != child->geometry()) SetGeometryFollowing(child, g);
  }
}

}  // namespace

// Sets a child's bounds and lets its own anchored children follow.
void SetGeometryFollowing(QWidget* child, const QRect& g) {
  const QSize before = child->size();
  child->setGeometry(g);
  FollowAnchors(child, child->width() - before.width(), child->height() - before.height());
}

TAnchors GetAnchors(const QWidget* control) {
  const QVariant v = control ? control->property("Anchors") : QVariant();
  return v.isValid() ? TAnchors(v.toUInt()) : TAnchors(akLeft | akTop);
}

void SetAnchors(QWidget* control, TAnchors anchors) {
  if (control) control->setProperty("Anchors", QVariant::fromValue(uint(anchors)));
}

void ReviewFormSizesDPI2x(QWidget* form, bool) {
  if (!form || FormPixelsPerInch(form) / 96.0 <= kDensityThreshold) return;
  if (form->property("Scaled").toBool()) {
    // A form the toolkit scales itself must not be scaled twice: a design slip.
    DebugBreak_Adv();
    return;
  }
  const float s = IDC::GetDefaultScreenScale();
  if (s < kMinScreenScale) return;
  ReScaleWinControl(form, s);
  const QSize before = form->size();
  form->resize(int(before.width() * s), int(before.height() * s));
  FollowAnchors(form, form->width() - before.width(), form->height() - before.height());
}

void ReviewFrameSizesDPI2x(QWidget*, bool) {}

void ReScaleWinControl(QWidget* container, float s) {
  if (!container) return;
  // Copied: rescaling a child may make or drop its own internal children.
  const QObjectList children = container->children();
  for (QObject* o : children) {
    auto* child = qobject_cast<QWidget*>(o);
    if (!child || child->isWindow() || qobject_cast<QScrollBar*>(child)) continue;
    ReScaleWinControl(child, s);
    const TAnchors a = GetAnchors(child);
    int left = child->x(), width = child->width(), top = child->y(), height = child->height();
    ScaleAxis(left, width, a & akLeft, a & akRight, s);
    ScaleAxis(top, height, a & akTop, a & akBottom, s);
    const QRect g(left, top, width, height);
    if (g != child->geometry()) SetGeometryFollowing(child, g);
  }
}

void SetClientSize2(QWidget* form, QWidget* control, int bottomMargin, int rightMargin) {
  if (!form || !control) return;
  const int h = std::max(form->height(), control->y() + control->height() + bottomMargin);
  const int w = std::max(form->width(), control->x() + control->width() + rightMargin);
  if (w != form->width() || h != form->height()) form->resize(w, h);
}

bool Monitores_RectVisible(const TRectIG& r) { return ScreenMonitors.RectVisible(r); }

void TScreenMonitors::SetProvider(TProvider provider) { gMonitorProvider = provider; }

std::vector<TMonitorIG> TScreenMonitors::Monitors() {
  return gMonitorProvider ? gMonitorProvider() : PlatformMonitors();
}

bool TScreenMonitors::RectVisible(const TRectIG& r) const {
  for (const TMonitorIG& m : Monitors())
    if (m.rect.Touches(r)) return true;
  return false;
}

int TScreenMonitors::Busca_Pantalla_Form(const QWidget* form) const {
  if (!form) return -1;
  const TRectIG r = FormRect(form);
  const std::vector<TMonitorIG> monitors = Monitors();
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].rect.Touches(r)) return int(i);
  return -1;
}

void TScreenMonitors::SituaInferiorDerecha(QWidget* form) const {
  const std::vector<TMonitorIG> monitors = Monitors();
  if (!form || monitors.empty()) return;
  const int i = std::max(Busca_Pantalla_Form(form), 0);
  const TRectIG f = FormRect(form);
  int left, top;
  if (i > 0) {
    const TRectIG& m = monitors[size_t(i)].rect;
    left = m.left + m.Width() - f.Width();
    top = m.top + m.Height() - f.Height() - kBottomMargin;
  } else {
    TRectIG desktop = monitors[0].rect;
    for (const TMonitorIG& m : monitors) {
      desktop.left = std::min(desktop.left, m.rect.left);
      desktop.top = std::min(desktop.top, m.rect.top);
    }
    left = monitors[0].rect.Width() + desktop.left - f.Width();
    top = monitors[0].rect.Height() + desktop.top - f.Height() - kBottomMargin;
  }
  if (top >= 1) form->move(left, top);
}

bool TScreenMonitors::GetVerticalScreen(TRectIG& r, bool& primary, int skipNumber) const {
  const std::vector<TMonitorIG> monitors = Monitors();
  for (const TMonitorIG& m : monitors) {
    if (m.rect.Width() < m.rect.Height() && m.number != skipNumber) {
      r = m.rect;
      primary = m.primary;
      return true;
    }
  }
  return skipNumber > 0 ? GetVerticalScreen(r, primary, 0) : false;
}

bool TScreenMonitors::GeHorizontalScreen(TRectIG& r, bool& primary) const {
  for (const TMonitorIG& m : Monitors()) {
    if (m.rect.Width() >= m.rect.Height()) {
      r = m.rect;
      primary = m.primary;
      return true;
    }
  }
  return false;
}

QScreen* TScreenMonitors::GetVerticalScreenVCL(int& index) const {
  const std::vector<TMonitorIG> monitors = Monitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].rect.Width() < monitors[i].rect.Height()) {
      index = int(i);
      if (gMonitorProvider) return nullptr;
      const QList<QScreen*> screens = QGuiApplication::screens();
      return i < size_t(screens.size()) ? screens[qsizetype(i)] : nullptr;
    }
  }
  index = -1;
  return nullptr;
}

int TScreenMonitors::Numero() const { return int(Monitors().size()); }
