#include "ui/mainwindow/lupa/vistatotal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "controller/core/visor.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/postexecute.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/config/config.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/formsize.h"

namespace gdi = platform::gdi;

TForm_Vista_Total::TForm_Vista_Total(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form_Vista_Total");
  panel_ = std::make_unique<TWinControl>(nullptr);
  QWidget* panel = platform::vcl::Widget(*panel_);
  panel->setParent(this);
  panel->show();
  paintBox_ = std::make_unique<TPaintBox>(panel_.get());
  paintBox_->SetControlStyle(paintBox_->ControlStyle() << csOpaque);
  panel_->SetControlStyle(panel_->ControlStyle() << csOpaque);
  platform::vcl::Widget(*paintBox_)->setObjectName("PaintBoxTotal");
  platform::vcl::Widget(*paintBox_)->show();
  paintBox_->OnPaint = [this](TPaintBox*) { Repintate(); };
  paintBox_->OnMouseDown = [this](TControl*, TMouseButton b, TShiftState, int x, int y) {
    if (b == mbLeft) PaintBoxTotalMouseDown(x, y);
  };
  paintBox_->OnMouseMove = [this](TControl*, TShiftState s, int x, int y) {
    PaintBoxTotalMouseMove(s.Contains(ssLeft), x, y);
  };
  paintBox_->OnMouseWheel = [this](TControl*, TShiftState, int delta, int x, int y, bool& handled) {
    FormMouseWheel(delta, x, y);
    handled = true;
  };
  paintBox_->OnContextPopup = [this](void*, int x, int y, bool& handled) {
    PaintBoxTotalContextPopup(x, y);
    handled = true;
  };
  setMinimumSize(kMinLado, kMinLado);
  setMaximumSize(kMaxLado, kMaxLado);
  SetClientSize(290, 260);
  ReviewFormSizesDPI2x(this);
  docked = Config && bool(Config->Dock_Miniature);
}

TForm_Vista_Total::~TForm_Vista_Total() {
  CancelPostExecute(TNotifyClosure::Of<&TForm_Vista_Total::peReviewPos>(this));
  paintBox_->OnPaint = nullptr;
}

void TForm_Vista_Total::SetClientSize(int w, int h) {
  resize(w, h);
  panel_->SetBounds(0, 0, width(), height());
  paintBox_->SetBounds(0, 0, width(), height());
}

void TForm_Vista_Total::Activa(TVisor_Vornalis* v, QWidget* f, int number) {
  visor = v;
  frame = f;
  viewNumber = number;
  if (isVisible()) return;
  placing = true;
  baseRect = pictureRect = TRectIG(0, 0, 300, 300);
  QString titulo = QString::fromUtf8(Texto_Idioma("VeduzIZU", 86, "Overview"));
  if (number > 1) titulo += QStringLiteral(" #%1").arg(number);
  setWindowTitle(titulo);
  Posiciona_Docked_o_Libre();
  show();
  trackMoves = true;
  showViewFrame = false;
  placing = false;
}

void TForm_Vista_Total::Posiciona_Docked_o_Libre() {
  const bool antes = placing;
  placing = true;
  const int w = width(), h = height();
  if (docked && frame) {
    setParent(frame, Qt::Widget);
    SetClientSize(w, h);
    Posiciona_Docked();
    show();
    raise();
    // The frame may still be settling: placed again on the next turn.
    PostExecuteG(TNotifyClosure::Of<&TForm_Vista_Total::peReviewPos>(this), this);
  } else {
    QWidget* dueno = frame ? frame : parentWidget();
    setParent(dueno, Qt::Tool | Qt::WindowStaysOnTopHint);
    SetClientSize(w, h);
    Posiciona_Pos_Libre();
  }
  placing = antes;
}

void TForm_Vista_Total::Posiciona_Docked() {
  if (!frame) return;
  const bool antes = placing;
  placing = true;
  move(frame->width() - width(), frame->height() - height());
  placing = antes;
}

void TForm_Vista_Total::Posiciona_Pos_Libre() {
  int top = Config ? int(Config->Pos_Y_Mapa_Miniatura) : 400;
  int left = Config ? int(Config->Pos_X_Mapa_Miniatura) : 600;
  QScreen* pantalla = QGuiApplication::primaryScreen();
  const QRect virtual_ = pantalla ? pantalla->virtualGeometry() : QRect(0, 0, 1024, 768);
  if (top < 0 || top > virtual_.height()) top = 200;
  if (left < 0 || left > virtual_.width()) left = 200;
  const bool antes = placing;
  placing = true;
  move(left, top);
  placing = antes;
}

void TForm_Vista_Total::FormMainMoved() {
  if (docked) Posiciona_Docked();
}

void TForm_Vista_Total::peReviewPos(void*) { FormMainMoved(); }

void TForm_Vista_Total::Click_Command_Vistas_Ver_MapaTotal_Docked() {
  docked = !(Config && bool(Config->Dock_Miniature));
  if (Config) Config->Dock_Miniature = docked;
  Posiciona_Docked_o_Libre();
}

void TForm_Vista_Total::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  DoOnMove();
}

void TForm_Vista_Total::DoOnMove() {
  if (!trackMoves || docked || placing || !Config) return;
  Config->Pos_Y_Mapa_Miniatura = y();
  Config->Pos_X_Mapa_Miniatura = x();
}

void TForm_Vista_Total::DoOnEndMove() {
  if (docked) Posiciona_Docked();
}

void TForm_Vista_Total::FormCanResize(int& w, int& h) {
  w = std::clamp(w, kMinLado, kMaxLado);
  h = std::clamp(h, kMinLado, kMaxLado);
}

void TForm_Vista_Total::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  panel_->SetBounds(0, 0, width(), height());
  paintBox_->SetBounds(0, 0, width(), height());
  FormResize();
}

void TForm_Vista_Total::FormResize() {
  if (placing || !visor) return;
  int w = width(), h = height();
  FormCanResize(w, h);
  TRectIG r(0, 0, w, h);
  r.Crece_Copiando_Aspecto(baseRect);
  baseRect = TRectIG(0, 0, r.Width(), r.Height());
  visor->repintarMiniatura = true;
  visor->InvalidateAll(nullptr);
}

void TForm_Vista_Total::Repintate(const TRectIG& picture, const TRectIG& frameRect, bool visible) {
  setVisible(visible);
  pictureRect = picture;
  if (placing) SetClientSize(picture.Width(), picture.Height());
  viewFrame = frameRect;
  // The view shows more than the whole picture: nothing to frame.
  showViewFrame = !(picture.Width() < frameRect.Width() && picture.Height() < frameRect.Height());
  paintBox_->Invalidate();
}

void TForm_Vista_Total::Repintate() {
  try {
    IDCPaintBox dc(paintBox_.get(), 0);
    TDibIG* imagen = visor ? visor->ImagenMiniatura() : nullptr;
    if (imagen && imagen->Es_Ok(0)) {
      const TRectIG r = visor->rectMiniatura;
      dc.StretchDIBits(r, r, *imagen, gdi::SRCCOPY);
    } else {
      dc.SetPen(TColorIG(255, 255, 255));
      dc.SetBrush(TColorIG(255, 255, 255));
      dc.Rectangle(baseRect);
    }
    if (!showViewFrame) return;
    dc.SetPen(TColorIG(255, 0, 0), 1);
    dc.Rectangle_Vacio(viewFrame);
    if (viewFrame.Width() < 15) {
      // A frame too small to see: a ring and lines from the corners find it.
      dc.Circle(viewFrame.Centro(), 15);
      const int w = paintBox_->Width(), h = paintBox_->Height();
      dc.Line(0, 0, viewFrame.left, viewFrame.top);
      dc.Line(w, 0, viewFrame.right, viewFrame.top);
      dc.Line(0, h, viewFrame.left, viewFrame.bottom);
      dc.Line(w, h, viewFrame.right, viewFrame.bottom);
    }
  } catch (...) {
    // No window surface yet: the next paint draws it.
  }
}

bool TForm_Vista_Total::Punto_Sobre_Mapa(const TPointIG& screen) const {
  const QPoint p = platform::vcl::Widget(*paintBox_)->mapFromGlobal(QPoint(screen.x, screen.y));
  return p.x() >= 0 && p.y() >= 0 && p.x() <= width() && p.y() <= height();
}

bool TForm_Vista_Total::Rueda_desde_Ppal(const TPointIG& screen, int delta) {
  if (!isVisible() || !Punto_Sobre_Mapa(screen)) return false;
  const QPoint p = platform::vcl::Widget(*paintBox_)->mapFromGlobal(QPoint(screen.x, screen.y));
  FormMouseWheel(delta, p.x(), p.y());
  return true;
}

void TForm_Vista_Total::GetCoord(const TPointIG& pixel, TPuntoCoord& c) const {
  if (!visor) return;
  if (IDCcoord* t = visor->TransfMiniatura()) t->cvar_inv(pixel, c);
}

void TForm_Vista_Total::CentraVista(const TPointIG& pixel, double factor) {
  IDC_Vornalis* v = visor ? visor->Vista2D() : nullptr;
  if (!v) return;
  TPuntoCoord c;
  GetCoord(pixel, c);
  v->Posiciona_Centro_y_Escala(c, float(v->Escala() * factor));
}

void TForm_Vista_Total::PaintBoxTotalMouseDown(int x, int y) {
  if (!showViewFrame) return;
  const TPointIG p(x, y);
  if (viewFrame.Contains(p)) {
    dragOffset = viewFrame.Centro() - p;
  } else {
    dragOffset = TPointIG(0, 0);
    viewFrame.Set_Center(p);
    paintBox_->Invalidate();
  }
  CentraVista(p + dragOffset, 1.0);
}

void TForm_Vista_Total::PaintBoxTotalMouseMove(bool leftHeld, int x, int y) {
  if (!leftHeld || !showViewFrame) return;
  const TPointIG c = TPointIG(x, y) + dragOffset;
  const int w = viewFrame.Width(), h = viewFrame.Height();
  viewFrame = TRectIG(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
  paintBox_->Invalidate();
  CentraVista(c, 1.0);
}

void TForm_Vista_Total::FormMouseWheel(int delta, int x, int y) {
  if (x < 0 || y < 0 || x > width() || y > height()) return;
  const float escala = Config ? float(Config->Wheel_Scale) : 1.0f;
  const int d = int(delta * escala);
  CentraVista(TPointIG(x, y), d > 0 ? 1.3 : 1.0 / 1.3);
}

void TForm_Vista_Total::PaintBoxTotalContextPopup(int x, int y) {
  if (!visor) return;
  TVectorComandas lista;
  if (!visor->ObtenSubMenu_Boton(TComandasVornalis(106), nullptr, lista)) return;
  ExecContextMenu(paintBox_.get(), nullptr, lista, x, y, visor, nullptr);
}

void TForm_Vista_Total::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  FormClose();
}

void TForm_Vista_Total::FormClose() {
  if (viewNumber == 1 && Config) Config->Ver_Mapa_Miniatura = false;
  hide();
  if (visor) visor->Actu_Checks_Global(false);
}
