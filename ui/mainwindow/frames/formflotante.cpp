#include "ui/mainwindow/frames/formflotante.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/locks.h"
#include "platform/vcl/menus_qt.h"
#include "ui/controls/dragdropstr.h"
#include "ui/dialogs/layered.h"
#include "ui/dialogs/topforms.h"
#include "ui/mainwindow/frames/datosframe.h"
#include "ui/mainwindow/frames/gestorforms.h"

TForm_Flotante::TForm_Flotante(QWidget* /*owner*/) : QWidget(nullptr, Qt::Tool) {
  // No Qt parent: the manager owns the window and deletes it itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle("Form_Flotante");
  resize(345, 323);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  // Stands for the system menu of the window's caption.
  PanelCabecera = new QWidget(this);
  auto* cab = new QHBoxLayout(PanelCabecera);
  cab->setContentsMargins(0, 0, 0, 0);
  cab->addStretch(1);
  botonMenu_ = new QToolButton(PanelCabecera);
  botonMenu_->setAutoRaise(true);
  botonMenu_->setArrowType(Qt::DownArrow);
  botonMenu_->setPopupMode(QToolButton::InstantPopup);
  botonMenu_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  menu_ = new QMenu(this);
  botonMenu_->setMenu(menu_);
  cab->addWidget(botonMenu_);
  lay->addWidget(PanelCabecera);

  Panel1 = new QWidget(this);
  Panel1->setFixedHeight(20);
  auto* bottom = new QHBoxLayout(Panel1);
  bottom->setContentsMargins(0, 2, 0, 2);
  bottom->addStretch(1);
  ButtonAnclar = new QPushButton(Panel1);
  ButtonAnclar->setFixedSize(181, 16);
  ButtonAnclar->setText(QString::fromUtf8(Texto_Idioma("VeduzIZU", 150)));
  QObject::connect(ButtonAnclar, &QPushButton::clicked, this, [this] { ButtonAnclarClick(); });
  bottom->addWidget(ButtonAnclar);
  lay->addWidget(Panel1);
  Panel1->hide();

  dropTarget_ = std::make_unique<TDropTarjetFiles_QOR>();
  dropTarget_->Init(this, false, 0);
  dropTarget_->onDrop = TDragDropCallbackQOR::Of<&TForm_Flotante::EvOnDrop>(this);
  dropTarget_->onDrag = TDragDropCallbackQOR::Of<&TForm_Flotante::EvOnDragOver>(this);

  qApp->installEventFilter(this);
}

TForm_Flotante::~TForm_Flotante() {
  qApp->removeEventFilter(this);
  if (enPila_) TopForms.Pop(this);
  if (layered_) layered_->Desactiva();
  layered_.reset();
  dropTarget_.reset();
  SueltaFrame();
}

void TForm_Flotante::SetFrame(QWidget* frame) {
  if (frame_ == frame) return;
  SueltaFrame();
  frame_ = frame;
  if (!frame) return;
  frame->setParent(this);
  // Between the header and the hidden dock panel.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, frame, 1);
  frame->show();
}

void TForm_Flotante::SueltaFrame() {
  if (!frame_) return;
  if (frameVigilado_ == frame_) {
    frame_->removeEventFilter(this);
    frameVigilado_ = nullptr;
  }
  layout()->removeWidget(frame_);
  frame_->hide();
  frame_->setParent(nullptr);
  frame_ = nullptr;
}

// ---------------------------------------------------------------- header menu

Qt::WindowFlags TForm_Flotante::FlagsNormales() const {
  Qt::WindowFlags f = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint;
  if (maximizable) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

void TForm_Flotante::SetSystemMenu() {
  if (!sizedMode) {
    const bool visible = isVisible();
    const Qt::WindowFlags f = FlagsNormales();
    if (windowFlags() != f) {
      setWindowFlags(f);
      if (visible) show();
    }
  }
  menu_->clear();
  QAction* anclar = menu_->addAction(QString::fromUtf8(Texto_Idioma("VeduzIZU", 150)));
  anclar->setData(kCmdAnclar);
  QObject::connect(anclar, &QAction::triggered, this, [this] { WMSysCommand(kCmdAnclar); });
  if (!maximizable) {
    QAction* transp = menu_->addAction(QString::fromUtf8(Texto_Idioma("VeduzIZU", 54)));
    transp->setData(kCmdTransparente);
    transp->setCheckable(true);
    transp->setChecked(transparente);
    QObject::connect(transp, &QAction::triggered, this, [this] { WMSysCommand(kCmdTransparente); });
  }
}

QAction* TForm_Flotante::AccionSistema(int id) const {
  for (QAction* a : menu_->actions())
    if (a->data().toInt() == id) return a;
  return nullptr;
}

bool TForm_Flotante::WMSysCommand(int id) {
  if (!cframe) return false;
  switch (id) {
    case kCmdAnclar:
      ButtonAnclarClick();
      return true;
    case kCmdTransparente:
      transparente = !transparente;
      ActuTransp();
      if (QAction* a = AccionSistema(kCmdTransparente)) a->setChecked(transparente);
      FormResize();
      return true;
    case kCmdDisenyo:
      ConmutaDisenyo();
      return true;
    default:
      return false;
  }
}

void TForm_Flotante::ButtonAnclarClick() {
  if (!cframe || !cframe->gestor) return;
  // A window opened straight as floating has no dock of its own.
  const EPosFrames pos = posAnclaje == epfFlotante ? epfIzquierda : posAnclaje;
  cframe->gestor->Mueve_Frame(cframe, pos, nullptr, true);
}

void TForm_Flotante::ActuTransp() { setWindowOpacity(transparente ? kAlfaTransparente / 255.0 : 1.0); }

void TForm_Flotante::CalcRegionTransp() {
  Panel1->hide();
  PanelCabecera->hide();  // a ghost has no commands
  setWindowOpacity(kAlfaFantasma / 255.0);
}

// ---------------------------------------------------------------- place and size

void TForm_Flotante::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  FormResize();
}

void TForm_Flotante::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TForm_Flotante::FormResize() {
  if (!cframe) return;
  // A maximised or sized window is a passing state, not a place to reopen at.
  if (isVisible() && !isMaximized() && !sizedMode)
    TDatosFrame(epfFlotante, x(), y(), width(), height(), transparente).Guarda_Config(cframe);
  cframe->FormMainMoved();
}

void TForm_Flotante::Set_Frame_Size(int width, int height, bool normal) {
  const bool eraSized = sizedMode;
  sizedMode = !normal;
  const bool visible = isVisible();
  if (!normal) {
    // Sized again: the place to go back to is still the one before the first.
    if (!eraSized) guardado_ = QRect(x(), y(), this->width(), this->height());
    PanelCabecera->hide();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    move(0, 0);
    resize(width, height);
    if (visible) show();
    return;
  }
  if (width || height) resize(this->width() + width, this->height() + height);
  if (!eraSized) return;
  setWindowFlags(FlagsNormales());
  PanelCabecera->show();
  SetSystemMenu();
  move(guardado_.topLeft());
  resize(guardado_.size());
  if (visible) show();
}

// ---------------------------------------------------------------- closing, focus, keys, drops

void TForm_Flotante::closeEvent(QCloseEvent* e) {
  if (!cframe) {
    e->accept();
    return;
  }
  // The manager destroys the window when it takes the frame out, never
  // inside the window's own close handling.
  cframe->CloseFrame8_delay();
  e->ignore();
}

bool TForm_Flotante::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && cframe) cframe->SetFocus();
  if (e->type() == QEvent::Type(kMsgRepintar)) {
    Repintarse();
    return true;
  }
  return QWidget::event(e);
}

// Dialogs opened while a floating window shows take it as their owner.
void TForm_Flotante::ActuPila() {
  const bool en = cframe && isVisible();
  if (en == enPila_) return;
  enPila_ = en;
  if (en)
    TopForms.Push(this);
  else
    TopForms.Pop(this);
}

void TForm_Flotante::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ActuPila();
}

void TForm_Flotante::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  ActuPila();
}

bool TForm_Flotante::eventFilter(QObject* watched, QEvent* e) {
  if (watched == frameVigilado_ && e->type() == QEvent::Type(WM_QOR_FRAME_PINTADO)) {
    if (DisenyoActivo()) Invalidate2();
    return false;  // the frame still gets it
  }
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!cframe || !w || w->window() != this) return false;
  // A key travels up the parents when a control ignores it: only its first
  // stop is the preview's.
  QWidget* foco = QApplication::focusWidget();
  if (foco ? w != foco : w != this) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->isAutoRepeat() && e->type() == QEvent::KeyRelease) return false;
  int key = platform::vcl::ShortCutOfKeySequence(QKeySequence(k->keyCombination()));
  if (key == 0) return false;
  return FormKeyDownUp(key, e->type() == QEvent::KeyPress);
}

bool TForm_Flotante::FormKeyDownUp(int& key, bool down) {
  bool& enCurso = down ? enKeyDown_ : enKeyUp_;
  if (enCurso || !cframe) return false;
  TNoReentrar guarda(enCurso);
  if (cframe->ExecKeyDownUp(key, down)) key = 0;
  return key == 0;
}

bool TForm_Flotante::EvOnDrop(TDragDropDataQOR& data) {
  if (!cframe) {
    data.NoAccept();
    return false;
  }
  return cframe->DropFiles(data);
}

bool TForm_Flotante::EvOnDragOver(TDragDropDataQOR& data) {
  if (!cframe) {
    data.NoAccept();
    return false;
  }
  return cframe->DragOver(data);
}

// ---------------------------------------------------------------- design mode

bool TForm_Flotante::DisenyoActivo() const { return layered_ && layered_->Estado(); }

void TForm_Flotante::ConmutaDisenyo() {
  if (!frame_) return;
  if (!layered_) {
    Crea_Marco_Disenyo();
    layered_ = std::make_unique<TLayeredQORWin>(this, disenyo_.get(), false);
  }
  if (layered_->Estado()) {
    layered_->Desactiva();
    TFrameSetLayeredEvent fin(false);
    QCoreApplication::sendEvent(frame_, &fin);
    disenyoMarcado_ = false;
    return;
  }
  TFrameSetLayeredEvent inicio(true);
  QCoreApplication::sendEvent(frame_, &inicio);
  layered_->afterPaintContext = this;
  layered_->afterPaint = [](void* form, uint32_t* pixels, int width, int height) {
    const QColor cara = static_cast<TForm_Flotante*>(form)->palette().color(QPalette::Button);
    EvAppFilter(pixels, width, height, cara.rgb() & 0xFFFFFFu);
  };
  layered_->Activa();
  disenyoMarcado_ = true;
  if (frameVigilado_ != frame_) {
    frame_->installEventFilter(this);
    frameVigilado_ = frame_;
  }
  repintadoPendiente_ = false;
}

void TForm_Flotante::Invalidate2() {
  // One repaint queued at a time: a burst of paints makes one picture.
  if (repintadoPendiente_) return;
  repintadoPendiente_ = true;
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kMsgRepintar)));
}

void TForm_Flotante::Repintarse() {
  if (DisenyoActivo()) layered_->Activa();
  repintadoPendiente_ = false;
}

void TForm_Flotante::Crea_Marco_Disenyo() {
  if (disenyo_) return;
  const QRect marco = frameGeometry();
  const int w = std::max(1, marco.width()), h = std::max(1, marco.height());
  const QPoint cliente = geometry().topLeft() - marco.topLeft();
  constexpr uint32_t kAmarillo = 0xFFFF00;  // as the picture's pixels read it: 0xRRGGBB
  auto dib = std::make_unique<TDibIG>();
  bool pintado = false;
  if (dib->Crea(w, h, 32) && dib->SetNative()) {
    if (HDC mem = dib->Get_memDC(nullptr)) {
      IDCdir dc;
      dc.BeginPaint(mem, nullptr);
      const TColorIG amarillo(255, 255, 0), clave(99, 98, 97), gris(3, 3, 3), blanco(255, 255, 255);
      dc.SetPen(amarillo);
      dc.SetBrush(amarillo);
      dc.Rectangle(TRectIG(0, 0, w, h));
      dc.SetPen(clave);
      dc.SetBrush(clave);
      dc.Rectangle(TRectIG(cliente.x(), cliente.y(), cliente.x() + width(), cliente.y() + height()));
      const int derecha = w - 6, abajo = cliente.y() + 1;
      dc.SetPen(gris);
      dc.SetBrush(gris);
      dc.Rectangle(TRectIG(0, 0, derecha, abajo));
      const QByteArray titulo = windowTitle().toUtf8();
      dc.SetTextColor(blanco);
      dc.SetBkColor(gris);
      dc.TextOutA(4, 4, titulo.constData());
      const int ancho = dc.GetTextExtent(titulo.constData()).width;
      // The strip becomes a tab holding the caption.
      const TPointIG pestanya[] = {{ancho + 30, 5}, {derecha, 5}, {derecha, abajo}, {ancho + 10, abajo}};
      dc.SetPen(clave);
      dc.SetBrush(clave);
      dc.Polygon(pestanya, 4);
      dc.EndPaint();
      pintado = true;
    }
  }
  if (!pintado && !dib->Crea(w, h, 32)) return;
  const int fila = dib->LineSizeBytes();
  for (int y = 0; y < h; ++y) {
    auto* px = reinterpret_cast<uint32_t*>(dib->GetBits() + size_t(y) * fila);
    for (int x = 0; x < w; ++x) {
      if (!pintado)
        px[x] = 0x77000000u | kAmarillo;
      else
        px[x] = (px[x] & 0xFFFFFFu) | ((px[x] & 0xFFFFFFu) == kAmarillo ? 0x88000000u : 0xFF000000u);
    }
  }
  disenyo_ = std::move(dib);
}

void TForm_Flotante::EvAppFilter(uint32_t* pixels, int width, int height, uint32_t buttonFace) {
  if (!pixels || width < 1 || height < 1) return;
  const size_t n = size_t(width) * size_t(height);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t rgb = pixels[i] & 0xFFFFFFu;
    if (rgb == kColorClave)
      pixels[i] = 0;
    else if (rgb == (buttonFace & 0xFFFFFFu))
      pixels[i] = 0x77777777u;
  }
  const std::vector<uint32_t> copia(pixels, pixels + n);
  for (int y = 2; y < height - 2; ++y)
    for (int x = 2; x < width - 2; ++x) {
      if (copia[size_t(y) * width + x] != 0) continue;
      uint32_t suma = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (dx || dy) suma += copia[size_t(y + dy) * width + (x + dx)] >> 24;
      pixels[size_t(y) * width + x] = suma / 24 * 0x01010101u;
    }
}
