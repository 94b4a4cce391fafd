#include "ui/mainwindow/frames/gestorforms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "model/commands/comandas/comando.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frames/cjtoframes.h"
#include "ui/mainwindow/frames/formflotante.h"

namespace {

constexpr int kComandaAnclar = 3102;  // dock a floating frame back
constexpr int kMapaMinimo = 64;       // map pixels kept free of side panels
constexpr int kPanelMinimo = 32;
constexpr int kMargenInicial = 75;    // a new frame leaves this much of the area

bool Contiene(QWidget* outer, QWidget* inner) {
  return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

// Visible as set on the panel, whether or not the window is on screen yet.
bool PanelVisible(const QWidget* p) {
  return p && !(p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// The panels are sized by their own width or height, as the splitters will
// drag them; a layout must not hand them its own idea of the size.
int PanelSize(const QWidget* p, bool vertical) { return vertical ? p->width() : p->height(); }
void SetPanelSize(QWidget* p, bool vertical, int size) {
  size = std::max(size, 1);
  if (vertical)
    p->setFixedWidth(size);
  else
    p->setFixedHeight(size);
}

}  // namespace

TGestorFormsPpal::TGestorFormsPpal(QWidget* form, QWidget* Panel_Ppal, QWidget* PanelFramesInferiores,
                                   QWidget* PanelFramesIzquierda, QWidget* PanelFramesDerecha,
                                   QWidget* PanelSupIzqDerCentro, QWidget* Panel_Map, QWidget* PanelFramesTopBanner)
    : form_(form),
      Panel_Ppal_(Panel_Ppal),
      PanelFramesInferiores_(PanelFramesInferiores),
      PanelFramesIzquierda_(PanelFramesIzquierda),
      PanelFramesDerecha_(PanelFramesDerecha),
      PanelSupIzqDerCentro_(PanelSupIzqDerCentro),
      Panel_Map_(Panel_Map),
      PanelFramesTopBanner_(PanelFramesTopBanner) {
  // Qt tells focus changes to the application, not to the frame entered:
  // every change is a possible frame enter.
  focusHook_ = std::make_unique<QObject>();
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    QObject::connect(app, &QApplication::focusChanged, focusHook_.get(),
                     [this](QWidget*, QWidget* now) { EvFrameEnter(now); });
}

TGestorFormsPpal::~TGestorFormsPpal() {
  focusHook_.reset();
  // Posted closes and moves must not reach a manager that is gone.
  CancelPostExecute(TNotifyClosure::Of<&TGestorFormsPpal::peCierraFrame>(this));
  CancelPostExecute(TNotifyClosure::Of<&TGestorFormsPpal::peMueveFrame>(this));
  // Controllers delete their frames: out of the layout first, so that no
  // set or window keeps a frame that is gone.
  while (!controllers_.empty()) {
    if (QWidget* f = controllers_.back()->GetFrame()) Cierra_Frame(f, nullptr);
    controllers_.pop_back();
  }
  flotantes_.clear();
}

// ---------------------------------------------------------------- sets

TFrame_Cjto_Frames*& TGestorFormsPpal::Cjto(EPosFrames position) {
  switch (position) {
    case epfInferior: return cjtoInferior_;
    case epfIzquierda: return cjtoIzquierda_;
    case epfDerecha: return cjtoDerecha_;
    case epfCentral: return cjtoCentral_;
    case epfTopBanner: return cjtoTopBanner_;
    default: cjtoNulo_ = nullptr; return cjtoNulo_;
  }
}

TFrame_Cjto_Frames* TGestorFormsPpal::GetCjto(EPosFrames position) const {
  return const_cast<TGestorFormsPpal*>(this)->Cjto(position);
}

std::vector<TFrame_Cjto_Frames*> TGestorFormsPpal::SetsEnOrden(const EPosFrames* order, int n) const {
  std::vector<TFrame_Cjto_Frames*> out;
  for (int i = 0; i < n; ++i)
    if (TFrame_Cjto_Frames* s = GetCjto(order[i])) out.push_back(s);
  return out;
}

TFrame_Cjto_Frames* TGestorFormsPpal::CreaCjto(EPosFrames position) {
  QWidget* panel = GetPanelParent(position);
  if (!panel) return nullptr;
  auto* set = new TFrame_Cjto_Frames(panel, position, this);
  set->setObjectName(QString("Frame_Cjto_%1").arg(int(position)));
  if (!panel->layout()) {
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
  }
  panel->layout()->addWidget(set);
  if (position == epfCentral) set->addButton = onAddButton.isOk();
  set->show();
  Cjto(position) = set;
  return set;
}

QWidget* TGestorFormsPpal::GetPanelParent(EPosFrames position) {
  switch (position) {
    case epfInferior: return PanelFramesInferiores_;
    case epfIzquierda: return PanelFramesIzquierda_;
    case epfDerecha: return PanelFramesDerecha_;
    case epfCentral: return Panel_Map_;
    case epfTopBanner: return PanelFramesTopBanner_;
    default: return nullptr;
  }
}

QWidget* TGestorFormsPpal::GetPanelParent(TFrame_Cjto_Frames* set) {
  return set ? GetPanelParent(set->Posicion()) : nullptr;
}

// ---------------------------------------------------------------- adding

void TGestorFormsPpal::AnyadeFrame8s(TFrameFlotante* controller, TParamsAnyade& params) {
  if (!controller || Busca(controller)) return;
  controller->gestor = this;
  controllers_.emplace_back(controller);
  if (params.posicion == epfNinguna) params.posicion = controller->GetDefaultPos();
  controller->GetRecomendedSizes(params.width, params.height);
  if (QWidget* frame = controller->GetFrame()) Anyade(frame, true, params);
  Actu_Paneles_FramesMainForm(true);
}

void TGestorFormsPpal::Anyade(QWidget* frame, bool useConfig, TParamsAnyade& params) {
  TFrameFlotante* controller = BuscaF(frame);
  if (!frame || !controller) return;
  EPosFrames pos = params.posicion;
  int width = -1, height = -1;
  if (useConfig) {
    TDatosFrame stored;
    if (params.useSavedPos && stored.Lee_Config(controller)) {
      if (stored.posicion == epfFlotante) {
        stored.posicion = pos;  // where it docks back
        Anyade_Form_Flotante(controller, stored);
        return;
      }
      // A damaged value outside the known positions keeps the asked one.
      if (GetPanelParent(stored.posicion)) pos = stored.posicion;
      width = std::max(params.width, stored.width);
      height = std::max(params.height, stored.height);
    } else {
      width = params.width;
      height = params.height;
    }
  } else if (pos != epfFlotante) {
    TDatosFrame record(pos, 0, 0, 300, 300, false);
    record.Guarda_Config(controller);
  }
  controller->keepPosition = params.useSavedPos;
  if (pos == epfFlotante) {
    TDatosFrame at(epfFlotante, 50, 50, 300, 300, false);
    Anyade_Form_Flotante(controller, at);
    return;
  }
  if (!GetPanelParent(pos)) pos = controller->GetDefaultPos();
  if (!GetPanelParent(pos)) pos = epfIzquierda;
  if (width < 1) width = frame->width();
  if (height < 1) height = frame->height();
  if (pos == epfIzquierda || pos == epfDerecha) width = std::min(width, Panel_Ppal_->width() - kMargenInicial);
  if (pos == epfTopBanner) height = params.bannerHeight > 0 ? params.bannerHeight : 40;

  TFrame_Cjto_Frames* set = Cjto(pos);
  if (!set) set = CreaCjto(pos);
  if (!set) return;

  if (pos == epfInferior) height = std::min(height, Panel_Ppal_->height() - kMargenInicial);
  // Cut to the room the left panel leaves; taking its width off every time
  // would shrink the right panel on each run.
  if (pos == epfDerecha && PanelVisible(PanelFramesIzquierda_))
    width = std::min(width, Panel_Ppal_->width() - kMargenInicial - PanelFramesIzquierda_->width());

  if (pos != epfCentral) {
    QWidget* panel = GetPanelParent(pos);
    bool vertical = set->EsVertical();
    int size = vertical ? width : height;
    if (!params.showDespiteAutoHide && set->autoHide) set->Efectua_Hidden(false);
    set->sizeRecordado = size;
    if (set->collapsed) {
      // A set collapsed before opens again for the newcomer unless it
      // auto-hides and the frame asked not to be shown.
      if (params.showDespiteAutoHide || !set->autoHide) set->Restore_Hidded(false, false);
    } else {
      bool empty = set->Numero() == 0;
      if (PanelSize(panel, vertical) < size || empty) SetPanelSize(panel, vertical, size);
    }
    // The newcomer is shown a while before auto-hide may collapse it.
    set->ResetTimeAutoHide(5);
  }
  set->Anyade(frame, params.keepOthers);
  controller->Movido_Hwnd();
  frame->setVisible(true);
}

TForm_Flotante* TGestorFormsPpal::Anyade_Form_Flotante(TFrameFlotante* controller, TDatosFrame& datos) {
  QWidget* frame = controller ? controller->GetFrame() : nullptr;
  if (!frame) return nullptr;
  bool maximizable = controller->esMaximizable();
  QRect r(datos.left, datos.top, datos.width, datos.height);
  bool onScreen = false;
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(r)) onScreen = true;
  if (!onScreen) r.moveTo(0, 0);
  auto form = std::make_unique<TForm_Flotante>(form_);
  form->SetFrame(frame);
  controller->GetTitle(form->titulo);
  form->setWindowTitle(QString::fromUtf8(form->titulo.c_str()));
  form->cframe = controller;
  form->posAnclaje = datos.posicion;
  form->maximizable = maximizable;
  form->transparente = datos.transparente && !maximizable;
  form->SetSystemMenu();
  form->ActuTransp();
  // The stored left and top are the window's outer corner.
  form->resize(r.size());
  form->move(r.topLeft());
  form->show();
  TForm_Flotante* raw = form.get();
  flotantes_.push_back(std::move(form));
  controller->Movido_Hwnd();
  return raw;
}

// ---------------------------------------------------------------- closing and moving

bool TGestorFormsPpal::Cierra_Frame(QWidget* frame, TDatosFrame* out) {
  TThreadQOR::VerifyInMainThreadNow("TGestorFormsPpal::Cierra_Frame");
  TDatosFrame local;
  TDatosFrame& d = out ? *out : local;
  static const EPosFrames kOrden[] = {epfTopBanner, epfIzquierda, epfInferior, epfDerecha, epfCentral};
  bool found = false;
  for (TFrame_Cjto_Frames* set : SetsEnOrden(kOrden, 5)) {
    if (set->Elimina(frame, &d)) {
      d.posicion = set->Posicion();
      found = true;
      break;
    }
  }
  if (!found) {
    for (size_t i = 0; i < flotantes_.size();) {
      TForm_Flotante* f = flotantes_[i].get();
      if (f->GetFrame() && Contiene(f->GetFrame(), frame)) {
        f->SueltaFrame();
        d.posicion = f->posAnclaje;
        flotantes_.erase(flotantes_.begin() + long(i));
        found = true;
      } else {
        ++i;
      }
    }
  }
  if (frame) frame->setParent(nullptr);
  return found;
}

bool TGestorFormsPpal::Cierra_Frame_8s(TFrameFlotante* controller, bool borrar, bool force, bool relayout) {
  if (!TThreadQOR::InMainThreadNow()) {
    CloseFrame8_delay(controller);
    return false;
  }
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](const std::unique_ptr<TFrameFlotante>& c) { return c.get() == controller; });
  if (it == controllers_.end()) return false;
  if (!force && !controller->QueryClose()) return false;
  controller->Closing();
  if (!Cierra_Frame(controller->GetFrame(), nullptr)) return false;
  if (lastFocused == controller) lastFocused = nullptr;
  if (moveEvent_.controller == controller) moveEvent_ = {};
  if (modalFrame_ == controller) modalFrame_ = nullptr;
  if (borrar)
    controllers_.erase(it);  // destroys it
  else {
    it->release();  // handed back to the caller
    controllers_.erase(it);
    controller->gestor = nullptr;
  }
  Actu_Paneles_FramesMainForm(relayout);
  return true;
}

void TGestorFormsPpal::CloseFrame8_delay(TFrameFlotante* controller) {
  PostExecuteG(TNotifyClosure::Of<&TGestorFormsPpal::peCierraFrame>(this), controller);
}

void TGestorFormsPpal::peCierraFrame(void* controller) {
  Cierra_Frame_8s(static_cast<TFrameFlotante*>(controller), true, false, true);
}

void TGestorFormsPpal::Cierra_Todos(TFrameFlotante* except) {
  for (int i = NumeroControladores() - 1; i >= 0; --i) {
    if (i >= NumeroControladores()) continue;
    TFrameFlotante* c = GetControlador(i);
    if (c != except) Cierra_Frame_8s(c, true, false, true);
  }
}

void TGestorFormsPpal::Mueve_Frame(TFrameFlotante* controller, EPosFrames position, TPointIG* point, bool deferred) {
  if (deferred) {
    moveEvent_.controller = controller;
    moveEvent_.posicion = position;
    moveEvent_.point = point;
    PostExecuteG(TNotifyClosure::Of<&TGestorFormsPpal::peMueveFrame>(this), nullptr);
    return;
  }
  if (!Busca(controller)) return;
  QWidget* frame = controller->GetFrame();
  TDatosFrame d;
  if (!Cierra_Frame(frame, &d)) return;
  if (position == epfFlotante) {
    if (point) {
      d.left = point->x;
      d.top = point->y;
    }
    Anyade_Form_Flotante(controller, d);
  } else {
    TParamsAnyade params;
    params.posicion = position;
    Anyade(frame, false, params);
  }
  Actu_Paneles_FramesMainForm(false);
}

void TGestorFormsPpal::peMueveFrame(void*) {
  auto m = moveEvent_;
  moveEvent_ = {};
  if (m.controller) Mueve_Frame(m.controller, m.posicion, m.point, false);
}

bool TGestorFormsPpal::Set_Frame_Size(TFrameFlotante* controller, int width, int height, bool normal) {
  if (!Busca(controller)) return false;
  if (TForm_Flotante* f = isInFloatingForm(controller)) {
    f->SetSize(width, height, normal);
    Actu_Paneles_FramesMainForm(true);
    return true;
  }
  QWidget* frame = controller->GetFrame();
  TFrame_Cjto_Frames* set = BuscaFrameDocked(frame);
  if (!set || set->Posicion() == epfCentral) return false;
  TDatosFrame d;
  if (!Cierra_Frame(frame, &d)) return false;
  TForm_Flotante* f = Anyade_Form_Flotante(controller, d);
  if (f) f->SetSize(width, height, normal);
  Actu_Paneles_FramesMainForm(true);
  return f != nullptr;
}

void TGestorFormsPpal::Set_Floating_Title_Ex(TFrameFlotante* controller, const char* text) {
  if (TForm_Flotante* f = isInFloatingForm(controller)) {
    DString t(f->titulo);
    t << " " << text;
    f->setWindowTitle(QString::fromUtf8(t.c_str()));
  }
}

void TGestorFormsPpal::Compacta_Frames() {
  static const EPosFrames kOrden[] = {epfInferior, epfIzquierda, epfDerecha};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 3)) s->Compacta_Frames();
}

// ---------------------------------------------------------------- queries

int TGestorFormsPpal::Numero() {
  static const EPosFrames kOrden[] = {epfInferior, epfIzquierda, epfDerecha, epfCentral, epfTopBanner};
  int n = 0;
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5)) n += s->Numero();
  return n + NumeroFlotantes();
}

TFrameFlotante* TGestorFormsPpal::BuscaF(QWidget* frame) {
  if (!frame) return nullptr;
  for (auto& c : controllers_)
    if (c->GetFrame() == frame) return c.get();
  return nullptr;
}

TFrame_Cjto_Frames* TGestorFormsPpal::BuscaFrameDocked(QWidget* frame) {
  static const EPosFrames kOrden[] = {epfIzquierda, epfInferior, epfTopBanner, epfDerecha, epfCentral};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5))
    if (s->Busca(frame) >= 0) return s;
  return nullptr;
}

bool TGestorFormsPpal::Busca(QWidget* frame) {
  if (!frame) return false;
  if (BuscaFrameDocked(frame)) return true;
  for (auto& f : flotantes_)
    if (Contiene(f->GetFrame(), frame)) return true;
  return false;
}

bool TGestorFormsPpal::Busca(TFrameFlotante* controller) {
  for (auto& c : controllers_)
    if (c.get() == controller) return true;
  return false;
}

TFrameFlotante* TGestorFormsPpal::Busca(const std::type_info& tipo, TElementoGPS* element, int atipo,
                                        bool soloVisibles) {
  for (auto& c : controllers_) {
    TFrameFlotante* f = c.get();
    if (typeid(*f) != tipo) continue;
    if (element && f->GetMainElem() != element) continue;
    if (atipo != -1) {
      int k = f->Get_atipo();
      if (k >= 0 && k != atipo) continue;
    }
    if (soloVisibles && !f->isVisible()) continue;
    return f;
  }
  return nullptr;
}

void TGestorFormsPpal::SetVisible(QWidget* frame) {
  if (TFrame_Cjto_Frames* s = BuscaFrameDocked(frame)) {
    s->SetVisible(frame);
    return;
  }
  for (auto& f : flotantes_)
    if (Contiene(f->GetFrame(), frame)) {
      f->activateWindow();
      f->setFocus(Qt::OtherFocusReason);
    }
}

bool TGestorFormsPpal::EsVisible(QWidget* frame) {
  if (TFrame_Cjto_Frames* s = BuscaFrameDocked(frame)) return s->EsVisible(frame);
  return true;
}

bool TGestorFormsPpal::ContainsControl(QWidget* control) {
  static const EPosFrames kOrden[] = {epfInferior, epfIzquierda, epfDerecha, epfCentral, epfTopBanner};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5))
    if (Contiene(s, control)) return true;
  return false;
}

TFrameFlotante* TGestorFormsPpal::GetFrameContainsControl(QWidget* control) {
  if (!control) return nullptr;
  for (auto& c : controllers_)
    if (Contiene(c->GetFrame(), control)) return c.get();
  return nullptr;
}

TForm_Flotante* TGestorFormsPpal::isInFloatingForm(TFrameFlotante* controller) {
  QWidget* frame = controller ? controller->GetFrame() : nullptr;
  if (!frame) return nullptr;
  for (auto& f : flotantes_)
    if (Contiene(f.get(), frame)) return f.get();
  return nullptr;
}

bool TGestorFormsPpal::ValidaTCFrame(TFrameFlotante* controller) {
  return controller && (controller == modalFrame_ || Busca(controller));
}

void TGestorFormsPpal::GetHayFrames(bool& left, bool& right, bool& bottom, bool& central, bool& banner) {
  auto hay = [](TFrame_Cjto_Frames* s) { return s && s->Numero() > 0; };
  left = hay(cjtoIzquierda_);
  right = hay(cjtoDerecha_);
  bottom = hay(cjtoInferior_);
  central = hay(cjtoCentral_);
  banner = hay(cjtoTopBanner_);
}

TFrameFlotante* TGestorFormsPpal::GetFocusedFrame(int flags) {
  if (modalFrame_) return modalFrame_;
  if (flags & 1) {
    QWidget* active = QApplication::activeWindow();
    for (auto& f : flotantes_)
      if (f.get() == active && f->GetFrame() && f->cframe) return f->cframe;
  }
  if (flags & 2) return GetFrameContainsControl(QApplication::focusWidget());
  return nullptr;
}

bool TGestorFormsPpal::isAnimating() {
  static const EPosFrames kOrden[] = {epfInferior, epfIzquierda, epfDerecha, epfCentral, epfTopBanner};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5))
    if (s->isAnimating()) return true;
  return false;
}

TFrameFlotante* TGestorFormsPpal::BuscaEnPos(const TPointIG& screen) {
  for (auto& f : flotantes_) {
    if (!f->GetFrame() || !f->isVisible()) continue;
    QRect r = f->frameGeometry();
    // Edges included on every side.
    if (screen.x >= r.left() && screen.x <= r.left() + r.width() && screen.y >= r.top() &&
        screen.y <= r.top() + r.height())
      return f->cframe;
  }
  static const EPosFrames kOrden[] = {epfInferior, epfTopBanner, epfIzquierda, epfDerecha, epfCentral};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5))
    if (TFrameFlotante* c = s->BuscaEnPos(screen)) return c;
  return nullptr;
}

bool TGestorFormsPpal::PuedeMoverSplitter(QWidget* panel, int& size, bool horizontal, int minimum) {
  QWidget* parent = panel ? panel->parentWidget() : nullptr;
  if (!parent) return true;
  int available;
  if (horizontal) {
    available = parent->width();
    QWidget* other = panel == PanelFramesIzquierda_ ? PanelFramesDerecha_ : PanelFramesIzquierda_;
    if (other && other != panel && PanelVisible(other)) available -= other->width();
  } else {
    available = parent->height();
  }
  minimum = std::max(minimum, kMapaMinimo);
  if (size < minimum) {
    size = minimum;
    return false;
  }
  if (size > available - minimum) {
    size = available - minimum;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- layout

void TGestorFormsPpal::Actu_Paneles_FramesMainForm(bool animate) {
  if (Panel_Map_) Panel_Map_->show();
  if (PanelSupIzqDerCentro_) PanelSupIzqDerCentro_->show();
  static const EPosFrames kOrden[] = {epfIzquierda, epfInferior, epfTopBanner, epfDerecha};
  for (EPosFrames pos : kOrden) {
    QWidget* panel = GetPanelParent(pos);
    if (!panel) continue;
    TFrame_Cjto_Frames* set = GetCjto(pos);
    if (set && set->Numero() > 0) {
      if (!PanelVisible(panel)) panel->show();
    } else if (PanelVisible(panel)) {
      // Closes at once: the slide belongs to the auto-hide animation.
      (void)animate;
      panel->hide();
    }
  }
  if (onCambiosFrames.isOk()) onCambiosFrames(static_cast<void*>(this));
}

void TGestorFormsPpal::FormMainMoved() {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->FormMainMoved();
  ProtegeMapa();
}

void TGestorFormsPpal::ProtegeMapa() {
  if (!Panel_Ppal_) return;
  QWidget* sides[] = {PanelFramesIzquierda_, PanelFramesDerecha_};
  auto visible = [](QWidget* p) { return PanelVisible(p); };
  int free = Panel_Ppal_->width();
  int nVisible = 0;
  for (QWidget* p : sides)
    if (visible(p)) {
      free -= p->width();
      ++nVisible;
    }
  if (free < kMapaMinimo && nVisible > 0) {
    int missing = kMapaMinimo - free;
    int share = missing / nVisible;
    for (QWidget* p : sides)
      if (visible(p) && p->width() > 0) SetPanelSize(p, true, std::max(kPanelMinimo, p->width() - share));
  }
  QWidget* bottom = PanelFramesInferiores_;
  if (visible(bottom) && Panel_Ppal_->height() - bottom->height() < kMapaMinimo)
    SetPanelSize(bottom, false, std::max(kPanelMinimo, Panel_Ppal_->height() - kMapaMinimo));
}

// ---------------------------------------------------------------- modal frames

void TGestorFormsPpal::Set_Form_Modal(QWidget* window, TFrameFlotante* controller) {
  modalForm_ = window;
  modalFrame_ = controller;
}

void TGestorFormsPpal::Close_Form_Modal() {
  if (modalForm_) modalForm_->close();
}

// ---------------------------------------------------------------- routing

bool TGestorFormsPpal::Ejecuta_Comanda(TCommandVornalisadv& command) {
  if (int(command.comanda) == kComandaAnclar) {
    TFrameFlotante* c = command.frameOrigen;
    if (Busca(c))
      if (TForm_Flotante* f = isInFloatingForm(c)) {
        EPosFrames pos = f->posAnclaje == epfFlotante ? epfIzquierda : f->posAnclaje;
        Mueve_Frame(c, pos, nullptr, true);
      }
    return true;
  }
  TFrameFlotante* focused = GetFocusedFrame(2);
  if (!focused || command.frameOrigen != focused) return false;
  return focused->Ejecuta_Comanda(command);
}

bool TGestorFormsPpal::ExecKeyDownUp(int& key, bool down) {
  VLogG("TGestorFormsPpal", eLogDebug, eLogFile, 0, " TGestorFormsPpal::ExecKeyDownUp");
  TFrameFlotante* focused = GetFocusedFrame(2);
  return focused && focused->ExecKeyDownUp(key, down);
}

void TGestorFormsPpal::OnMouseWheel(QWidget* sender, TShiftState shift, int wheelDelta, const TPointIG& screen,
                                    bool& handled) {
  for (auto& f : flotantes_) {
    if (!f->GetFrame() || !f->isVisible()) continue;
    QRect r = f->frameGeometry();
    if (r.contains(screen.x, screen.y)) {
      if (f->OnMouseWheel) {
        QPoint local = f->mapFromGlobal(QPoint(screen.x, screen.y));
        f->OnMouseWheel(nullptr, shift, wheelDelta, local.x(), local.y(), handled);
      }
      handled = true;
      return;
    }
  }
  (void)sender;
  static const EPosFrames kOrden[] = {epfInferior, epfTopBanner, epfIzquierda, epfDerecha, epfCentral};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5)) {
    if (!s->OnMouseWheel) continue;
    QPoint local = s->mapFromGlobal(QPoint(screen.x, screen.y));
    s->OnMouseWheel(nullptr, shift, wheelDelta, local.x(), local.y(), handled);
    if (handled) return;
  }
}

bool TGestorFormsPpal::iDragOver(TDragDropDataQOR& data) {
  TFrameFlotante* under = BuscaEnPos(data.point);
  bool result = false;
  if (under) result = under->DragOver(data);
  for (size_t i = 0; i < controllers_.size(); ++i) {
    TFrameFlotante* c = controllers_[i].get();
    if (c == under) continue;
    TDragDropDataQOR leave;
    leave.tipo = TDragDropDataQOR::tdLeave;
    c->DragOver(leave);
  }
  return result;
}

bool TGestorFormsPpal::DoShowHint(DString& hint, QWidget* control) {
  for (size_t i = 0; i < controllers_.size(); ++i)
    if (controllers_[i]->DoShowHint(hint, control) && !hint.IsEmpty()) return true;
  return false;
}

bool TGestorFormsPpal::EvTimer() {
  bool any = false;
  for (size_t i = 0; i < controllers_.size(); ++i) any |= controllers_[i]->EvTimer();
  return any;
}

void TGestorFormsPpal::Datos_Modificados(TElementoGPS* element, EFlgaDatosModificados flags) {
  for (size_t i = controllers_.size(); i-- > 0;)
    if (i < controllers_.size()) controllers_[i]->Datos_Modificados(element, flags);
}

void TGestorFormsPpal::Set_Seleccionado(TElementoGPS* element, int64_t subIndex) {
  for (size_t i = controllers_.size(); i-- > 0;)
    if (i < controllers_.size()) controllers_[i]->Set_Seleccionado(element, subIndex);
}

void TGestorFormsPpal::Set_Senyalado(TElementoGPS* element, int64_t subIndex) {
  for (size_t i = controllers_.size(); i-- > 0;)
    if (i < controllers_.size()) controllers_[i]->Set_Senyalado(element, subIndex);
}

void TGestorFormsPpal::AppMessage(tagMSG& msg, bool& handled) {
  for (size_t i = controllers_.size(); i-- > 0;)
    if (i < controllers_.size()) controllers_[i]->AppMessage(msg, handled);
}

void TGestorFormsPpal::Pinta_2D(IDCcoord& dc) {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Pinta_2D(dc);
}

void TGestorFormsPpal::Actu_Checks_Global(bool value) {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Actu_Checks_Global_Frame(value);
}

void TGestorFormsPpal::Crea_Botones_Config() {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Crea_Botones_Config();
}

void TGestorFormsPpal::Aborta() {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Aborta();
}

namespace {
const EPosFrames kOrdenTabs[] = {epfInferior, epfIzquierda, epfDerecha, epfCentral, epfTopBanner};
}

void TGestorFormsPpal::Traduce_Todo() {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Traduce_Todo();
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrdenTabs, 5)) s->InvalidateAllTabs();
}

void TGestorFormsPpal::InvalidateAll(TTipoInvalidate* kind) {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->InvalidateAll(kind);
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrdenTabs, 5)) s->InvalidateAllTabs();
}

void TGestorFormsPpal::Actu_Paneles_Nocturno() {
  static const EPosFrames kOrden[] = {epfInferior, epfTopBanner, epfIzquierda, epfDerecha, epfCentral};
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrden, 5)) s->Actu_Paneles_Nocturno();
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Actu_Paneles_Nocturno();
}

void TGestorFormsPpal::Actu_Ocultar_Botones(bool hide) {
  for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Actu_Ocultar_Botones(hide);
  if (cjtoCentral_) {
    cjtoCentral_->TabBar()->setVisible(!(hide && controllers_.size() == 1));
    // The map takes the header's room, or gives it back.
    cjtoCentral_->PosicionaPaintBoxesSplitters();
  }
}

void TGestorFormsPpal::RepaintForceNow() {
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrdenTabs, 5)) s->RepaintForceNow();
  for (QWidget* p : {Panel_Ppal_, PanelFramesInferiores_, PanelFramesIzquierda_, PanelFramesDerecha_, Panel_Map_,
                     PanelFramesTopBanner_})
    if (p) p->repaint();
}

void TGestorFormsPpal::Wm_SetFocus() {
  TFrameFlotante* focused = GetFocusedFrame(2);
  if (focused == lastFocused) return;
  for (TFrame_Cjto_Frames* s : SetsEnOrden(kOrdenTabs, 5)) s->Invalidate_Tabs();
  lastFocused = focused;
}

void TGestorFormsPpal::EvFrameEnter(QWidget*) { Wm_SetFocus(); }
