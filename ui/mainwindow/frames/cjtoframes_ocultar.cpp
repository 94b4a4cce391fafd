// Collapsing a docked set to a strip and opening it again, by the user or
// by the auto-hide timer, and the slide that sizes the set's panel.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls_qt.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/cjtoframes.h"
#include "ui/mainwindow/frames/gestorforms.h"

namespace {

constexpr double kOcultarVelocidad = 0.12;  // pixels per ms, times the ms since the start
constexpr double kOcultarGraciaMs = 1000;
// Between steps, so that the window lays out and paints each size: the
// posted-call queue would otherwise run every step in one go.
constexpr int kOcultarPasoMs = 10;

}  // namespace

int TFrame_Cjto_Frames::GetStripSize() { return int(std::lround(16 * IDC::GetDefaultScreenScale())); }
int TFrame_Cjto_Frames::GetMinReopenSize() { return 3 * GetStripSize(); }

void TFrame_Cjto_Frames::CreaOcultar() {
  panelAutoHide_ = new QWidget(this);
  panelAutoHide_->setObjectName("PanelAutoHide");
  panelAutoHide_->hide();
  boxHide_ = std::make_unique<TPaintBox>(nullptr);
  boxHide_->SetControlStyle(boxHide_->ControlStyle() << csOpaque);
  QWidget* w = platform::vcl::Widget(*boxHide_);
  w->setParent(panelAutoHide_);
  w->setObjectName("PaintBoxHide");
  w->show();
  boxHide_->OnPaint = [this](TPaintBox*) { PaintBoxHidePaint(); };
  boxHide_->OnMouseDown = [this](TControl*, TMouseButton, TShiftState, int, int) { PaintBoxHideMouseDown(); };
  // The class library's enter is the first move after a leave here.
  boxHide_->OnMouseMove = [this](TControl*, TShiftState, int, int) {
    if (dentroHide_) return;
    dentroHide_ = true;
    PaintBoxHideMouseEnter();
  };
  boxHide_->OnMouseLeave = [this](TControl*) { dentroHide_ = false; };
  timerAutoHide_ = new QTimer(this);
  timerAutoHide_->setObjectName("TimerAutoHide");
  timerAutoHide_->setInterval(1000);
  QObject::connect(timerAutoHide_, &QTimer::timeout, this, [this] { TimerAutoHideTimer(); });
}

void TFrame_Cjto_Frames::ActuTimerAutoHide() {
  if (!timerAutoHide_) return;
  if (!parentCjto_ && iGetAutoHide()) {
    if (!timerAutoHide_->isActive()) timerAutoHide_->start();
  } else {
    timerAutoHide_->stop();
  }
}

void TFrame_Cjto_Frames::ResetTimeAutoHide(double seconds) { tiempoActividad = GetTickCountAdvD() + seconds * 1000; }

void TFrame_Cjto_Frames::Efectua_Hidden(bool animate) {
  if (parentCjto_) return;
  // Collapsing twice would take the strip for the size to reopen to.
  if (collapsed && !animH.running) return;
  collapsed = true;
  StartAnimation(GetStripSize(), true, animate);
  if (!animate) {
    panelTot1_->hide();
    panelAutoHide_->show();
    boxHide_->Invalidate();
  }
  timerAutoHide_->stop();
}

void TFrame_Cjto_Frames::Restore_Hidded(bool focus, bool animate) {
  if (!collapsed || parentCjto_) return;
  collapsed = false;
  userCollapsed = false;
  sizeRecordado = std::max(sizeRecordado, GetMinReopenSize());
  StartAnimation(sizeRecordado, false, animate);
  panelTot1_->show();
  panelCentral_->show();
  panelAutoHide_->hide();
  dentroHide_ = false;
  ResetTimeAutoHide(0);
  ActuTimerAutoHide();
  if (Numero() > 0) {
    SetSelFrameIndex(0);
    if (focus)
      if (TFrameFlotante* c = gestor_ ? gestor_->BuscaF(GetFrame(0)) : nullptr) c->SetFocus();
  }
  Invalidate_Tabs();
}

void TFrame_Cjto_Frames::StartAnimation(int target, bool closing, bool animate) {
  QWidget* panel = parentWidget();
  if (!panel || parentCjto_) return;
  const bool vertical = EsVertical();
  const int current = vertical ? panel->width() : panel->height();
  if (closing) {
    sizeRecordado = current;
    panelTot1_->hide();
  }
  if (!animate) {
    // A slide still running would undo this size at its next step.
    animH.running = false;
    FijaTamPanel(panel, vertical, target);
    if (closing && target <= 0) panel->hide();
    return;
  }
  animH.inicio = GetTickCountAdvD();
  animH.actual = current;
  animH.destino = target;
  animH.cerrando = closing;
  animH.running = true;
  if (!PostExecuteG(TNotifyClosure::Of<&TFrame_Cjto_Frames::peMovePanel>(this), nullptr)) TerminaSlide();
}

void TFrame_Cjto_Frames::TerminaSlide() {
  // Without a main-thread queue no step would come: the slide ends at once
  // rather than leaving the set sliding for ever.
  animH.inicio = -1e12;
  peMovePanel(nullptr);
}

void TFrame_Cjto_Frames::peMovePanel(void*) {
  if (!animH.running) return;
  QWidget* panel = parentWidget();
  if (!panel) {
    animH.running = false;
    return;
  }
  const double step = kOcultarVelocidad * (GetTickCountAdvD() - animH.inicio);
  bool fin;
  if (animH.cerrando) {
    animH.actual -= step;
    fin = animH.actual < animH.destino;
  } else {
    animH.actual += step;
    fin = animH.actual > animH.destino;
  }
  if (fin) {
    animH.actual = animH.destino;
    animH.running = false;
  }
  const bool vertical = EsVertical();
  FijaTamPanel(panel, vertical, int(animH.actual));
  if (gestor_) gestor_->RepaintForceNow();
  if (!fin) {
    if (!PostExecuteG(TNotifyClosure::Of<&TFrame_Cjto_Frames::peMovePanel>(this), nullptr, kOcultarPasoMs))
      TerminaSlide();
    return;
  }
  if (!animH.cerrando) return;
  // A collapsed set keeps its strip on screen (hovering it reopens the set);
  // a panel closed to nothing goes.
  if (collapsed) {
    panelAutoHide_->show();
    boxHide_->Invalidate();
  } else if (animH.destino <= 0) {
    panel->hide();
  }
}

void TFrame_Cjto_Frames::TimerAutoHideTimer() {
  if (parentCjto_ || !iGetAutoHide() || collapsed || menuAbierto || QApplication::activePopupWidget()) return;
  const double now = GetTickCountAdvD();
  if (now < tiempoActividad + kOcultarGraciaMs) return;
  TFrameFlotante* focused = gestor_ ? gestor_->GetFocusedFrame(2) : nullptr;
  if (focused && Busca(focused->GetFrame()) >= 0) {
    const int m = int(std::lround(10 * IDC::GetDefaultFontScreenScale()));
    const QRect r = QRect(mapToGlobal(QPoint(0, 0)), size()).adjusted(-m, -m, m, m);
    if (r.contains(QCursor::pos())) {
      tiempoActividad = now;
      return;
    }
  }
  Efectua_Hidden(true);
}

void TFrame_Cjto_Frames::PaintBoxHidePaint() {
  IDCPaintBox dc(boxHide_.get(), 1);
  dc.screenScale = IDC::GetDefaultScreenScale();
  SkinVornalis.Init(false);
  const int w = boxHide_->Width(), h = boxHide_->Height();
  TRectIG r(0, 0, w, h);
  dc.SetPen(TColorIG(153, 153, 153), 1, 0);
  dc.SetBrush(TColorIG(153, 153, 153));
  dc.Rectangle(r);
  const EPosFrames pos = Raiz()->posicion_;
  if (pos == epfTopBanner || pos == epfCentral) {
    dc.RestorePen();
    dc.RestoreBrush();
    return;
  }
  const bool lateral = pos == epfIzquierda || pos == epfDerecha;
  const int m = lateral ? w : h;
  const int half = m / 2, cx = w / 2, cy = h / 2;
  TPointIG pts[3];
  if (pos == epfIzquierda) {
    pts[0] = TPointIG(2, cy - half);
    pts[1] = TPointIG(m - 2, cy);
    pts[2] = TPointIG(2, cy + half);
  } else if (pos == epfDerecha) {
    pts[0] = TPointIG(m - 2, cy - half);
    pts[1] = TPointIG(2, cy);
    pts[2] = TPointIG(m - 2, cy + half);
  } else {
    pts[0] = TPointIG(cx - half, m - 2);
    pts[1] = TPointIG(cx, 2);
    pts[2] = TPointIG(cx + half, m - 2);
  }
  dc.SetPen(TColorIG(0, 0, 0), 1, 0);
  dc.SetBrush(TColorIG(0, 0, 0));
  dc.Polygon(pts, 3);
  dc.RestorePen();
  dc.RestoreBrush();

  DString text;
  for (QWidget* f : frames_) {
    TFrameFlotante* c = f && gestor_ ? gestor_->BuscaF(f) : nullptr;
    if (!c) continue;
    DString title;
    c->GetTitle(title);
    text << "  " << title << "  ";
  }
  if (text.IsEmpty()) return;
  dc.SetFont(IDC::GetDefaultFontName().c_str(), int(12 * dc.screenScale), 0);
  if (lateral) dc.SetFontOrientation(90);
  dc.SetBkMode(1);
  dc.SetTextColor(TColorIG(0, 0, 0));
  TRectIG t = r;
  dc.DrawTextA(text, t, int(platform::gdi::DT_CENTER | platform::gdi::DT_VCENTER | platform::gdi::DT_SINGLELINE));
  dc.SetFontOrientation(0);
  dc.RestoreFont();
}

void TFrame_Cjto_Frames::PaintBoxHideMouseDown() { Restore_Hidded(true, true); }

void TFrame_Cjto_Frames::PaintBoxHideMouseEnter() {
  QWidget* form = gestor_ ? gestor_->GetForm() : nullptr;
  if (!form || QApplication::activeWindow() != form->window()) return;
  if (QApplication::activePopupWidget() || userCollapsed) return;
  Restore_Hidded(true, true);
}

void TFrame_Cjto_Frames::BotMinimizarClick() {
  TFrame_Cjto_Frames* raiz = Raiz();
  if (Config && !Config->GetValorBool("Vistas", "Can_Close_Web_Frame", true)) return;
  raiz->userCollapsed = true;
  raiz->Efectua_Hidden(true);
}
