#include "ui/mainwindow/frames/formflotante.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/mainwindow/frames/datosframe.h"

TForm_Flotante::TForm_Flotante(QWidget* /*owner*/) : QWidget(nullptr, Qt::Tool) {
  // No Qt parent: the manager owns the window and deletes it itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
}

TForm_Flotante::~TForm_Flotante() { SueltaFrame(); }

void TForm_Flotante::SetFrame(QWidget* frame) {
  if (frame_ == frame) return;
  SueltaFrame();
  frame_ = frame;
  if (!frame) return;
  frame->setParent(this);
  layout()->addWidget(frame);
  frame->show();
}

void TForm_Flotante::SueltaFrame() {
  if (!frame_) return;
  layout()->removeWidget(frame_);
  frame_->hide();
  frame_->setParent(nullptr);
  frame_ = nullptr;
}

void TForm_Flotante::SetSize(int width, int height, bool normal) {
  sizedMode = !normal;
  Qt::WindowFlags flags = normal ? Qt::Tool : (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  bool wasVisible = isVisible();
  setWindowFlags(flags);
  resize(width, height);
  if (wasVisible) show();
}

void TForm_Flotante::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  GuardaPosicion();
}

void TForm_Flotante::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  GuardaPosicion();
}

void TForm_Flotante::GuardaPosicion() {
  // A maximised or sized window is a passing state, not a place to reopen at.
  if (!cframe || !isVisible() || isMaximized() || sizedMode) return;
  // Left and top of the outer corner, as the manager places the window.
  TDatosFrame(epfFlotante, x(), y(), width(), height(), transparente).Guarda_Config(cframe);
}
