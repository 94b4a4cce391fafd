#include "ui/mainwindow/frames/cjtoframes.h"

#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/mainwindow/frames/datosframe.h"
#include "ui/mainwindow/frames/gestorforms.h"

TFrame_Cjto_Frames::TFrame_Cjto_Frames(QWidget* owner, EPosFrames position, TGestorFormsPpal* gestor)
    : QFrame(owner), posicion_(position), gestor_(gestor) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(234, 234, 234));
  setPalette(pal);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("PaintBoxHeader");
  tabs_->setDocumentMode(true);
  tabs_->setExpanding(false);
  lay->addWidget(tabs_);
  panelCentral_ = new QWidget(this);
  panelCentral_->setObjectName("PanelCentral");
  stack_ = new QStackedLayout(panelCentral_);
  stack_->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(panelCentral_, 1);
  QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (refreshing_) return;
    if (QWidget* f = GetFrame(index)) stack_->setCurrentWidget(f);
  });
}

TFrame_Cjto_Frames::~TFrame_Cjto_Frames() {
  // The frames belong to their controllers, not to this set.
  for (QWidget* f : frames_) {
    if (!f) continue;
    stack_->removeWidget(f);
    f->setParent(nullptr);
  }
}

QWidget* TFrame_Cjto_Frames::GetFrame(int index) const {
  return index >= 0 && index < Numero() ? frames_[size_t(index)].data() : nullptr;
}

void TFrame_Cjto_Frames::Anyade(QWidget* frame, bool /*keepOthers*/) { Anyade_Tab(frame); }

void TFrame_Cjto_Frames::Anyade_Tab(QWidget* frame) {
  if (!frame) return;
  if (Busca(frame) < 0) frames_.emplace_back(frame);
  if (stack_->indexOf(frame) < 0) stack_->addWidget(frame);
  frame->show();
  RefreshTabs();
  SetVisible(frame);
  if (gestor_)
    if (TFrameFlotante* c = gestor_->BuscaF(frame)) c->Movido_Hwnd();
}

bool TFrame_Cjto_Frames::Elimina(QWidget* frame, TDatosFrame* out) {
  int i = Busca(frame);
  if (i < 0 || !gestor_ || !gestor_->BuscaF(frame)) return false;
  TDatosFrame local;
  TDatosFrame& d = out ? *out : local;
  QPoint p = mapToGlobal(QPoint(0, 0));
  d.left = p.x();
  d.top = p.y();
  d.width = width();
  d.height = height();
  d.posicion = posicion_;
  frames_.erase(frames_.begin() + i);
  stack_->removeWidget(frame);
  frame->hide();
  frame->setParent(nullptr);
  RefreshTabs();
  if (Numero() > 0) SetSelFrameIndex(std::min(i, Numero() - 1));
  return true;
}

int TFrame_Cjto_Frames::Busca(QWidget* frame) const {
  if (!frame) return -1;
  auto it = std::find(frames_.begin(), frames_.end(), frame);
  return it == frames_.end() ? -1 : int(it - frames_.begin());
}

void TFrame_Cjto_Frames::SetSelFrameIndex(int index) {
  QWidget* f = GetFrame(index);
  if (!f) return;
  stack_->setCurrentWidget(f);
  refreshing_ = true;
  tabs_->setCurrentIndex(index);
  refreshing_ = false;
}

int TFrame_Cjto_Frames::GetSelFrameIndex() const {
  QWidget* cur = stack_->currentWidget();
  int i = cur ? Busca(cur) : -1;
  return i;
}

QWidget* TFrame_Cjto_Frames::GetSelFrame() const { return GetFrame(GetSelFrameIndex()); }

TFrameFlotante* TFrame_Cjto_Frames::GetSelCFrame() const {
  QWidget* f = GetSelFrame();
  return f && gestor_ ? gestor_->BuscaF(f) : nullptr;
}

void TFrame_Cjto_Frames::SetVisible(QWidget* frame) { SetSelFrameIndex(Busca(frame)); }

bool TFrame_Cjto_Frames::EsVisible(QWidget* frame) const { return frame && GetSelFrame() == frame; }

TFrameFlotante* TFrame_Cjto_Frames::BuscaEnPos(const TPointIG& screen) const {
  if (!isVisible()) return nullptr;
  QPoint tl = mapToGlobal(QPoint(0, 0));
  // Edges included on every side.
  if (screen.x < tl.x() || screen.y < tl.y() || screen.x > tl.x() + width() || screen.y > tl.y() + height())
    return nullptr;
  return GetSelCFrame();
}

void TFrame_Cjto_Frames::RefreshTabs() {
  refreshing_ = true;
  while (tabs_->count() > Numero()) tabs_->removeTab(tabs_->count() - 1);
  for (int i = 0; i < Numero(); ++i) {
    DString title;
    if (gestor_)
      if (TFrameFlotante* c = gestor_->BuscaF(GetFrame(i))) c->GetTitle(title);
    QString text = QString::fromUtf8(title.c_str());
    if (i < tabs_->count())
      tabs_->setTabText(i, text);
    else
      tabs_->addTab(text);
  }
  int sel = GetSelFrameIndex();
  if (sel >= 0) tabs_->setCurrentIndex(sel);
  refreshing_ = false;
}

void TFrame_Cjto_Frames::Invalidate_Tabs() {
  RefreshTabs();
  tabs_->update();
}

void TFrame_Cjto_Frames::RepaintForceNow() {
  if (QWidget* f = GetSelFrame()) f->repaint();
}

void TFrame_Cjto_Frames::Actu_Paneles_Nocturno() { update(); }

void TFrame_Cjto_Frames::Compacta_Frames() {
  // A set shrinks to the largest size its frames recommend.
  int w = 0, h = 0;
  for (QWidget* f : frames_) {
    int fw = 150, fh = 150;
    if (gestor_)
      if (TFrameFlotante* c = gestor_->BuscaF(f)) c->GetRecomendedSizes(fw, fh);
    w = std::max(w, fw);
    h = std::max(h, fh);
  }
  if (w <= 0 && h <= 0) return;
  QWidget* panel = parentWidget();
  if (!panel) return;
  if (EsVertical())
    panel->resize(w, panel->height());
  else
    panel->resize(panel->width(), h);
}

void TFrame_Cjto_Frames::Collapse(bool /*animate*/) { collapsed = true; }

void TFrame_Cjto_Frames::Restore(bool /*animate*/) {
  collapsed = false;
  show();
}
