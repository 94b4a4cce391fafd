#include "ui/mainwindow/lupa/lupa.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>
#include <climits>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/formsize.h"

TForm_Lupa* Form_Lupa = nullptr;

// ---- the frame ----

TFrame_Lupa::TFrame_Lupa(QWidget* owner) : QFrame(owner) {
  setObjectName("Frame_Lupa");
  panel_ = std::make_unique<TWinControl>(nullptr);
  QWidget* panel = platform::vcl::Widget(*panel_);
  panel->setParent(this);
  panel->show();
  paintBox_ = std::make_unique<TPaintBox>(panel_.get());
  paintBox_->SetControlStyle(paintBox_->ControlStyle() << csOpaque);
  panel_->SetControlStyle(panel_->ControlStyle() << csOpaque);
  QWidget* box = platform::vcl::Widget(*paintBox_);
  box->setObjectName("PaintBoxLupa");
  box->show();
  paintBox_->OnPaint = [this](TPaintBox*) { PaintBoxLupaPaint(); };
}

TFrame_Lupa::~TFrame_Lupa() { paintBox_->OnPaint = nullptr; }

void TFrame_Lupa::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  panel_->SetBounds(0, 0, width(), height());
  paintBox_->SetBounds(0, 0, width(), height());
}

void TFrame_Lupa::Activa(bool show, TVisor_Vornalis* v) {
  visor = v;
  setVisible(show);
  rectImagen = TRectIG(0, 0, width(), height());
}

void TFrame_Lupa::Actu_Vistas(const TPointIG& point, TVisor_Vornalis* v) {
  puntoVista = point;
  visor = v;
  Actu_Imagen();
}

void TFrame_Lupa::PaintBoxLupaPaint() {
  rectImagen = TRectIG(0, 0, width(), height());
  if (!visor || rectImagen.Width() < 1 || rectImagen.Height() < 1) return;
  try {
    IDCdir dc(paintBox_->Canvas());
    visor->Crea_Vista_Lupa(puntoVista, rectImagen, dc, pixels, zoom);
  } catch (...) {
    // No window surface yet: the next paint brings the picture.
  }
}

void TFrame_Lupa::Actu_Imagen() {
  PaintBoxLupaPaint();
  paintBox_->Invalidate();
}

// ---- the window ----

TForm_Lupa::TForm_Lupa(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form_Lupa");
  setWindowTitle(QString());
  frame_ = new TFrame_Lupa(this);
  SetClientSize(127, 90);
  ReviewFormSizesDPI2x(this);
  // A square client.
  SetClientSize(width(), width());

  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenuLupa");
  auto entrada = [this](const char* name, const char* text, void (TForm_Lupa::*click)(), bool checkable) {
    QAction* a = menu_->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    QObject::connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
    return a;
  };
  MenuFollowMouse = entrada("MenuFollowMouse", "Follow mouse", &TForm_Lupa::MenuFollowMouseClick, true);
  MenuPixels = entrada("MenuPixels", "Pixels", &TForm_Lupa::MenuPixelsClick, true);
  menu_->addSeparator();
  MenuZoomIn = entrada("MenuZoomIn", "Zoom in", &TForm_Lupa::MenuZoomInClick, false);
  MenuZoomOut = entrada("MenuZoomOut", "Zoom out", &TForm_Lupa::MenuZoomOutClick, false);
  menu_->addSeparator();
  MenuBigger = entrada("MenuBigger", "Bigger", &TForm_Lupa::MenuBiggerClick, false);
  MenuSmaller = entrada("MenuSmaller", "Smaller", &TForm_Lupa::MenuSmallerClick, false);
}

TForm_Lupa::~TForm_Lupa() {
  if (Form_Lupa == this) Form_Lupa = nullptr;
}

double TForm_Lupa::Ahora() const { return GetTickCountAdvD() / 1000.0; }

void TForm_Lupa::SetClientSize(int w, int h) {
  resize(w, h);
  frame_->setGeometry(0, 0, w, h);
}

void TForm_Lupa::Activa(bool show, TVisor_Vornalis* visor, TFuncEvent& close, int viewNumber) {
  onClose = close;
  int top = Config ? int(Config->Pos_Y_Lupa) : 600;
  int left = Config ? int(Config->Pos_X_Lupa) : 300;
  // A place off the screens (a screen since removed) comes back on.
  QScreen* pantalla = QGuiApplication::primaryScreen();
  const QRect virtual_ = pantalla ? pantalla->virtualGeometry() : QRect(0, 0, 1024, 768);
  if (top < 0 || top > virtual_.height()) top = 100;
  if (left < 0 || left > virtual_.width()) left = 100;
  move(left, top);
  setVisible(show);
  frame_->Activa(show, visor);
  trackMoves = true;
  activatedAt = Ahora();
  QWidget* box = platform::vcl::Widget(frame_->PaintBoxLupa());
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::disconnect(box, &QWidget::customContextMenuRequested, this, nullptr);
  QObject::connect(box, &QWidget::customContextMenuRequested, this,
                   [this, box](const QPoint& p) { menu_->popup(box->mapToGlobal(p)); });
  // Back on the first view, a second view's number would mislabel it.
  setWindowTitle(viewNumber > 1 ? QStringLiteral("#%1").arg(viewNumber) : QString());
  MenuPixels->setChecked(frame_->pixels);
}

void TForm_Lupa::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  MsgMove();
}

void TForm_Lupa::MsgMove() {
  if (!trackMoves || Ahora() - activatedAt <= 2.0 || !Config) return;
  Config->Pos_Y_Lupa = y();
  Config->Pos_X_Lupa = x();
}

void TForm_Lupa::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  FormClose();
}

void TForm_Lupa::FormClose() {
  if (!onClose.isOk()) return;
  TStringErr err;
  onClose.DoFunc(this, err, true);
}

void TForm_Lupa::MenuFollowMouseClick() {
  followMouse = !followMouse;
  MenuFollowMouse->setChecked(followMouse);
}

void TForm_Lupa::MenuPixelsClick() {
  frame_->pixels = !frame_->pixels;
  MenuPixels->setChecked(frame_->pixels);
}

void TForm_Lupa::MenuZoomInClick() {
  // Far beyond one source pixel per window; doubling on would overflow.
  if (frame_->zoom > INT_MAX / 2) return;
  frame_->zoom *= 2;
  frame_->Actu_Imagen();
}

void TForm_Lupa::MenuZoomOutClick() {
  if (frame_->zoom <= 2) return;
  frame_->zoom /= 2;
  frame_->Actu_Imagen();
}

void TForm_Lupa::MenuBiggerClick() {
  const int h = height() * 2;
  SetClientSize(h, h);
}

void TForm_Lupa::MenuSmallerClick() {
  if (height() < 50) return;
  const int h = height() / 2;
  SetClientSize(h, h);
}
