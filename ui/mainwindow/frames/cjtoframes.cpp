#include "ui/mainwindow/frames/cjtoframes.h"

#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedLayout>
#include <QTimer>

#include <algorithm>

#include "foundation/text/vectors.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/postexecute.h"
#include "platform/vcl/controls_qt.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/comandas/comandas.h"
#include "model/config/config.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/datosframe.h"
#include "ui/mainwindow/frames/gestorforms.h"

int TFrame_Cjto_Frames::contadorApilados = 0;

TFrame_Cjto_Frames::TFrame_Cjto_Frames(QWidget* owner, EPosFrames position, TGestorFormsPpal* gestor)
    : QFrame(owner), posicion_(position), gestor_(gestor), parentCjto_(dynamic_cast<TFrame_Cjto_Frames*>(owner)) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(234, 234, 234));
  setPalette(pal);
  panelTot1_ = new QWidget(this);
  panelTot1_->setObjectName("PanelTot1");
  panelCentral_ = new QWidget(panelTot1_);
  panelCentral_->setObjectName("PanelCentral");
  stack_ = new QStackedLayout(panelCentral_);
  stack_->setContentsMargins(0, 0, 0, 0);
  CreaMenuOpciones();
  CreaCabecera();
  CreaOcultar();
  PosicionaPaintBoxesSplitters();
  ActuTimerAutoHide();
}

TFrame_Cjto_Frames::~TFrame_Cjto_Frames() {
  // Posted steps must not reach a set that is gone.
  CancelPostExecute(TNotifyClosure::Of<&TFrame_Cjto_Frames::peMoveSplitterLive>(this));
  CancelPostExecute(TNotifyClosure::Of<&TFrame_Cjto_Frames::peMovePanel>(this));
  delete ghost_.data();
  // The frames belong to their controllers, not to this set.
  DestruyeApilados();
  for (QWidget* f : frames_) {
    if (!f) continue;
    stack_->removeWidget(f);
    f->setParent(nullptr);
  }
}

QWidget* TFrame_Cjto_Frames::GetFrame(int index) const {
  return index >= 0 && index < Numero() ? frames_[size_t(index)].data() : nullptr;
}

void TFrame_Cjto_Frames::Anyade(QWidget* frame, bool keepOthers) {
  if (!frame) return;
  const bool stacked = iGetApilados();
  if (!keepOthers && stacked && Numero() > 0 && gestor_) {
    // The newcomer replaces what is shown here; the others go on the next turn.
    for (int i = Numero() - 1; i >= 0; --i)
      if (TFrameFlotante* c = gestor_->BuscaF(GetFrame(i))) c->CloseFrame8_delay();
  }
  if (stacked && modoApilados_ && Numero() >= 2) {
    if (Busca(frame) >= 0) return;
    frames_.emplace_back(frame);
    Anyade_Frame_Apilado(frame);
    PanelApiladosResize();
    return;
  }
  Anyade_Tab(frame);
  if (stacked && Numero() == 2) SetModoApilados(keepOthers);
}

void TFrame_Cjto_Frames::Anyade_Tab(QWidget* frame) {
  if (!frame) return;
  if (Busca(frame) < 0) frames_.emplace_back(frame);
  if (frame->parentWidget() != panelCentral_) frame->setParent(panelCentral_);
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
  const int sel = std::min(i, Numero() - 1);
  if (modoApilados_) {
    if (i < NumeroApilados()) {
      TFrame_Cjto_Frames* pane = apilados_[size_t(i)];
      apilados_.erase(apilados_.begin() + i);
      delete pane;
    }
    if (Numero() > 1)
      ApiladosSetAlignClient0();
    else
      SetModoApilados(false);
    PanelApiladosResize();
  }
  RefreshTabs();
  if (sel >= 0) SetSelFrameIndex(sel);
  return true;
}

int TFrame_Cjto_Frames::Busca(QWidget* frame) const {
  if (!frame) return -1;
  auto it = std::find(frames_.begin(), frames_.end(), frame);
  return it == frames_.end() ? -1 : int(it - frames_.begin());
}

void TFrame_Cjto_Frames::SetSelFrameIndex(int index) {
  if (modoApilados_) return;  // every pane shows its frame
  QWidget* f = GetFrame(index);
  if (!f) return;
  stack_->setCurrentWidget(f);
  boxHeader_->Invalidate();
}

int TFrame_Cjto_Frames::GetSelFrameIndex() const {
  if (modoApilados_) return Numero() > 0 ? 0 : -1;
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
  // The header asks the frames for their titles at every paint; the central
  // set's header grows from its thin line once it holds two frames.
  PosicionaPaintBoxesSplitters();
  boxHeader_->Invalidate();
}

void TFrame_Cjto_Frames::Invalidate_Tabs() {
  RefreshTabs();
  for (TPaintBox* b : {boxLeft_.get(), boxRight_.get(), boxDown_.get(), boxHide_.get()}) b->Invalidate();
  for (TFrame_Cjto_Frames* p : apilados_) p->Invalidate_Tabs();
}

void TFrame_Cjto_Frames::RepaintForceNow() {
  // The frame's controller paints at once, past a map view's wait for
  // replay ticks; a plain widget is repainted.
  if (TFrameFlotante* c = GetSelCFrame())
    c->RepaintForceNow();
  else if (QWidget* f = GetSelFrame())
    f->repaint();
}

void TFrame_Cjto_Frames::Actu_Paneles_Nocturno() {
  SkinVornalis.Init(false);
  pestanyas_.SetFont(SkinVornalis.fontName.c_str());
  Invalidate_Tabs();
  update();
  for (TFrame_Cjto_Frames* p : apilados_) p->Actu_Paneles_Nocturno();
}

void TFrame_Cjto_Frames::Compacta_Frames() {
  // A slide anywhere would fight the new sizes.
  if (gestor_ ? gestor_->isAnimating() : isAnimating()) return;
  userCollapsed = false;
  // The panel shrinks to the largest size its frames recommend.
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
  if (!panel || parentCjto_ || posicion_ == epfCentral || posicion_ == epfTopBanner) return;
  // The manager fixes the panels' sizes: a plain resize would be undone.
  if (posicion_ != epfInferior)
    FijaTamPanel(panel, true, w);
  else
    FijaTamPanel(panel, false, h);
}

TFrame_Cjto_Frames* TFrame_Cjto_Frames::GetApilado(int index) const {
  return index >= 0 && index < NumeroApilados() ? apilados_[size_t(index)] : nullptr;
}

void TFrame_Cjto_Frames::Anyade_Frame_Apilado(QWidget* frame) {
  if (!frame || !splitter_) return;
  stack_->removeWidget(frame);
  auto* pane = new TFrame_Cjto_Frames(this, posicion_, gestor_);
  pane->setObjectName(QString("Frame_Cjto_Frames_%1").arg(++contadorApilados));
  splitter_->addWidget(pane);
  pane->Anyade_Tab(frame);
  pane->show();
  apilados_.push_back(pane);
  ApiladosSetAlignClient0();
}

void TFrame_Cjto_Frames::ApiladosSetAlignClient0() {
  if (!splitter_) return;
  // Panes follow the frames' order; the splitter keeps one handle between
  // each pair.
  for (int i = 0; i < NumeroApilados(); ++i) splitter_->insertWidget(i, apilados_[size_t(i)]);
  // Only the first pane has no splitter of its own.
  for (TFrame_Cjto_Frames* p : apilados_) p->PosicionaPaintBoxesSplitters();
}

void TFrame_Cjto_Frames::PanelApiladosResize() {
  if (parentCjto_ || !modoApilados_ || !splitter_ || Numero() == 0 || apilados_.empty()) return;
  const int total = EsVertical() ? panelCentral_->height() : panelCentral_->width();
  QList<int> sizes(NumeroApilados(), total / Numero());
  splitter_->setSizes(sizes);
}

void TFrame_Cjto_Frames::DestruyeApilados() {
  std::vector<TFrame_Cjto_Frames*> panes;
  panes.swap(apilados_);
  for (TFrame_Cjto_Frames* p : panes) delete p;
}

void TFrame_Cjto_Frames::SetModoApilados(bool on) {
  if (on) {
    iSetApilados(true);
    if (!splitter_) {
      splitter_ = new QSplitter(EsVertical() ? Qt::Vertical : Qt::Horizontal, panelCentral_);
      splitter_->setObjectName("PanelApilados");
      splitter_->setChildrenCollapsible(false);
      // The panes paint their own splitters.
      splitter_->setHandleWidth(0);
      stack_->addWidget(splitter_);
    }
    modoApilados_ = true;
    for (QWidget* f : frames_) {
      if (!f) continue;
      stack_->removeWidget(f);
      f->setParent(nullptr);
    }
    DestruyeApilados();
    std::vector<QPointer<QWidget>> frames = frames_;
    for (QWidget* f : frames)
      if (f) Anyade_Frame_Apilado(f);
    stack_->setCurrentWidget(splitter_);
    // Each pane has a header of its own: this one keeps at most the splitter.
    PosicionaPaintBoxesSplitters();
    if (headerHeight_ == 0) boxHeader_->SetVisible(false);
  } else {
    modoApilados_ = false;
    DestruyeApilados();
    std::vector<QPointer<QWidget>> frames = frames_;
    for (QWidget* f : frames)
      if (f) Anyade_Tab(f);
    boxHeader_->SetVisible(true);
    PosicionaPaintBoxesSplitters();
    SetSelFrameIndex(0);
  }
  PanelApiladosResize();
}

bool TFrame_Cjto_Frames::iGetApilados() {
  if (parentCjto_) return parentCjto_->iGetApilados();
  Read_FrameFlags();
  return flagApilados_ && posicion_ != epfCentral;
}

void TFrame_Cjto_Frames::iSetApilados(bool on) {
  if (parentCjto_) return parentCjto_->iSetApilados(on);
  Read_FrameFlags();
  if (flagApilados_ == on) return;
  flagApilados_ = on;
  Save_FrameFlags();
}

bool TFrame_Cjto_Frames::iGetAutoHide() {
  if (parentCjto_) return parentCjto_->iGetAutoHide();
  Read_FrameFlags();
  return flagAutoHide_;
}

void TFrame_Cjto_Frames::iSetAutoHide(bool on) {
  if (parentCjto_) return parentCjto_->iSetAutoHide(on);
  Read_FrameFlags();
  if (flagAutoHide_ == on) return;
  flagAutoHide_ = on;
  Save_FrameFlags();
}

void TFrame_Cjto_Frames::Read_FrameFlags() {
  if (flagsLeidos_ || parentCjto_) return;
  flagsLeidos_ = true;
  flagApilados_ = posicion_ != epfCentral;
  flagAutoHide_ = false;
  if (!Config || posicion_ < 0) return;
  VectorS<DString> words(0, 2);
  Config->FrameFlags[int(posicion_)].Separa_En_Palabras(";", words, 2);
  if (words.Numero() >= 1 && posicion_ != epfCentral) flagApilados_ = words[0].atoi() != 0;
  if (words.Numero() >= 2) flagAutoHide_ = words[1].atoi() != 0;
}

void TFrame_Cjto_Frames::Save_FrameFlags() {
  if (parentCjto_ || !Config || posicion_ < 0) return;
  Read_FrameFlags();
  DString entry;
  entry << (flagApilados_ ? 1 : 0) << ";" << (flagAutoHide_ ? 1 : 0);
  if (Config->FrameFlags[int(posicion_)] == entry) return;
  Config->FrameFlags.Set(int(posicion_), entry.c_str());
}

void TFrame_Cjto_Frames::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  ColocaCajas();
  PanelApiladosResize();
  FrameResize();
}

void TFrame_Cjto_Frames::FrameResize() {
  if (collapsed || !gestor_ || gestor_->splitterDragging || gestor_->isAnimating() || height() <= 0) return;
  userCollapsed = width() < 16 || height() < 16;
  // The set's size is what each of its frames opens at next time.
  for (QWidget* f : frames_) {
    TFrameFlotante* c = f ? gestor_->BuscaF(f) : nullptr;
    if (c) TDatosFrame(posicion_, 0, 0, width(), height(), false).Guarda_Config(c);
  }
}

void TFrame_Cjto_Frames::CreaMenuOpciones() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenuOpciones");
  auto item = [this](const char* name, void (TFrame_Cjto_Frames::*click)()) {
    QAction* a = popup_->addAction(QString());
    a->setObjectName(name);
    if (click) QObject::connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
    return a;
  };
  MenuMaximizar = item("MenuMaximizar", &TFrame_Cjto_Frames::BotMaximizarClick);
  MenuMinimizar = item("MenuMinimizar", nullptr);
  QObject::connect(MenuMinimizar, &QAction::triggered, this, [this] { BotMinimizarClick(); });
  popup_->addSeparator();
  PopupMenuVertical = item("PopupMenuVertical", &TFrame_Cjto_Frames::PopupMenuVerticalClick);
  PopupMenuDerecha = item("PopupMenuDerecha", &TFrame_Cjto_Frames::PopupMenuDerechaClick);
  PopupMenuHorizontal = item("PopupMenuHorizontal", &TFrame_Cjto_Frames::PopupMenuHorizontalClick);
  PopupMenuCentral = item("PopupMenuCentral", &TFrame_Cjto_Frames::PopupMenuCentralClick);
  PopupMenuFloat = item("PopupMenuFloat", &TFrame_Cjto_Frames::PopupMenuFloatClick);
  popup_->addSeparator();
  PopupMenuTabs = item("PopupMenuTabs", &TFrame_Cjto_Frames::PopupMenuTabsClick);
  PopupMenuSplit = item("PopupMenuSplit", &TFrame_Cjto_Frames::PopupMenuTabsClick);
  PopupMenuAutoHide = item("PopupMenuAutoHide", &TFrame_Cjto_Frames::PopupMenuAutoHideClick);
  popup_->addSeparator();
  PopupMenuCerrar = item("PopupMenuCerrar", &TFrame_Cjto_Frames::BotCerrarClick);
  PopupMenuDebug_SlowAnims = item("PopupMenuDebug_SlowAnims", &TFrame_Cjto_Frames::PopupMenuDebug_SlowAnimsClick);
  PopupMenuDebug_SlowAnims->setText("Debug_SlowAnims");
  PopupMenuDebug_SlowAnims->setVisible(false);
  for (QAction* a : {MenuMinimizar, PopupMenuVertical, PopupMenuDerecha, PopupMenuHorizontal, PopupMenuCentral,
                     PopupMenuTabs, PopupMenuSplit, PopupMenuAutoHide})
    a->setCheckable(true);
}

void TFrame_Cjto_Frames::PopupMenuOpcionesPopup() {
  const bool move = !userCollapsed;
  for (QAction* a : {PopupMenuHorizontal, PopupMenuVertical, PopupMenuDerecha, PopupMenuFloat, PopupMenuCentral})
    a->setVisible(move);
  auto texto = [](const char* section, int n) { return QString::fromUtf8(Texto_Idioma(section, n)); };
  PopupMenuCerrar->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoCerrar().c_str()));
  PopupMenuHorizontal->setText(texto("VeduzIZU", 146));
  PopupMenuVertical->setText(texto("VeduzIZU", 147));
  PopupMenuFloat->setText(texto("VeduzIZU", 148));
  PopupMenuDerecha->setText(texto("VeduzIZU", 149));
  PopupMenuCentral->setText(texto("Menu", 232));
  MenuMaximizar->setText(texto("Windows", 27));
  MenuMinimizar->setText(texto("Windows", 28));
  DString name;
  NomComanda(TComandasVornalis(3110), name, nullptr, false);
  PopupMenuTabs->setText(QString::fromUtf8(name.c_str()));
  name = "";
  NomComanda(TComandasVornalis(3111), name, nullptr, false);
  name << " (modo PROTO!)";
  PopupMenuAutoHide->setText(QString::fromUtf8(name.c_str()));

  PopupMenuHorizontal->setChecked(posicion_ == epfInferior);
  PopupMenuVertical->setChecked(posicion_ == epfIzquierda);
  PopupMenuDerecha->setChecked(posicion_ == epfDerecha);
  PopupMenuCentral->setChecked(posicion_ == epfCentral);

  TFrame_Cjto_Frames* raiz = Raiz();
  const bool stacked = raiz->iGetApilados();
  const bool hide = raiz->iGetAutoHide();
  const int frames = parentCjto_ ? parentCjto_->Numero() : Numero();
  PopupMenuTabs->setVisible((Numero() > 1 || frames > 1) && posicion_ != epfCentral);
  PopupMenuTabs->setChecked(!stacked);
  MenuMinimizar->setVisible(posicion_ != epfCentral);
  MenuMinimizar->setChecked(userCollapsed);
  PopupMenuAutoHide->setVisible(false);
  PopupMenuAutoHide->setChecked(hide);
  PopupMenuSplit->setVisible(false);
  PopupMenuSplit->setChecked(stacked);
  MenuMaximizar->setVisible(false);
}

void TFrame_Cjto_Frames::MueveSel(EPosFrames position) {
  if (TFrameFlotante* c = GetSelCFrame(); c && gestor_) gestor_->Mueve_Frame(c, position, nullptr, true);
}

void TFrame_Cjto_Frames::PopupMenuVerticalClick() { MueveSel(epfIzquierda); }
void TFrame_Cjto_Frames::PopupMenuDerechaClick() { MueveSel(epfDerecha); }
void TFrame_Cjto_Frames::PopupMenuHorizontalClick() { MueveSel(epfInferior); }
void TFrame_Cjto_Frames::PopupMenuCentralClick() { MueveSel(epfCentral); }
void TFrame_Cjto_Frames::PopupMenuFloatClick() { MueveSel(epfFlotante); }

void TFrame_Cjto_Frames::PopupMenuTabsClick() {
  TFrame_Cjto_Frames* raiz = Raiz();
  if (raiz->posicion_ == epfCentral) return;  // never stacked
  if (raiz->collapsed) raiz->Restore_Hidded(false, true);
  const bool on = !raiz->iGetApilados();
  raiz->iSetApilados(on);
  // A single frame stays a tab whatever the choice.
  if (on && raiz->Numero() < 2) return;
  raiz->SetModoApilados(on);
}

void TFrame_Cjto_Frames::PopupMenuAutoHideClick() {
  TFrame_Cjto_Frames* raiz = Raiz();
  raiz->iSetAutoHide(!raiz->iGetAutoHide());
  raiz->ResetTimeAutoHide(0);
  raiz->ActuTimerAutoHide();
  raiz->Invalidate_Tabs();
}

void TFrame_Cjto_Frames::BotCerrarClick() {
  if (TFrameFlotante* c = GetSelCFrame()) c->CloseFrame8_delay();
}

int TFrame_Cjto_Frames::GetMinWidthFrames() {
  int best = -1;
  for (QWidget* f : frames_) {
    TFrameFlotante* c = f && gestor_ ? gestor_->BuscaF(f) : nullptr;
    const int w = c ? c->GetFrameMinWidth() : -1;
    if (w > 1 && (best < 0 || w < best)) best = w;
  }
  return best;
}
