// Building bars from command lists, button states, the special buttons,
// sizing and painting of the toolbar frame.
#include "ui/toolbars/marco/marco.h"

#include <QResizeEvent>
#include <QWidget>

#include <unordered_map>

#include "controller/core/visor.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/procid.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/tree/undo.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/appicon.h"
#include "ui/gadgets/skin/skin.h"

using namespace toolbar_cmd;

namespace {

bool gMainWindowClosing = false;

// Submenus of 3029 buttons by id. Ids count up and are never reused, so an
// id of a rebuilt bar, or a made-up number, names nothing.
std::unordered_map<int64_t, TVectorComandas*>& SubMenus() {
  static std::unordered_map<int64_t, TVectorComandas*> tabla;
  return tabla;
}
int64_t gSiguienteSubMenu = 1;

using TEstadoBoton = TVisor_Vornalis_Comun::TEstadoBoton;

// No controller: every command shown and runnable, as the query starts.
TEstadoBoton Estado(TVisor_Vornalis* visor, TComandasVornalis comanda, const DString& param) {
  return visor ? visor->Estado_Boton(comanda, param) : TEstadoBoton();
}

TFrame_ToolBarVorna& Frame(TParamsToolButtonQOR& p) { return *static_cast<TFrame_ToolBarVorna*>(p.userData); }

TComandasVornalis ComandaDe(const TToolButtonQOR& b) {
  TComandasVornalis c;
  DString param;
  GetCommandButton(b.key, c, param);
  return c;
}

}  // namespace

void GetCommandButton(const DString& key, TComandasVornalis& comanda, DString& param) {
  comanda = cmdNinguna;
  param = "";
  DString numero, resto;
  if (!key.Separa_en_Dos_Por(numero, resto, ',')) return;
  const int n = numero.atoi();
  comanda = n == 0 ? cmdNinguna : TComandasVornalis(n);
  param = resto;
}

TVectorComandas* ResuelveSubMenuToolBar(const DString& param) {
  // Only plain decimal ids: "12abc" or " 12" are not the text we made.
  if (param.IsEmpty() || param.strlen() > 18) return nullptr;
  for (int i = 0; i < param.strlen(); ++i)
    if (param[i] < '0' || param[i] > '9') return nullptr;
  const auto it = SubMenus().find(param.atoi64());
  return it == SubMenus().end() ? nullptr : it->second;
}

void TFrame_ToolBarVorna::SetMainWindowClosing(bool closing) { gMainWindowClosing = closing; }

TFrame_ToolBarVorna::TFrame_ToolBarVorna(QWidget* parent) : QFrame(parent) {
  QWidget* w = platform::vcl::Widget(box_);
  w->setParent(this);
  w->setMouseTracking(true);
  w->show();
  PaintBoxAntiParpadeos(&box_);
  box_.OnPaint = [this](TPaintBox* sender) { Paint(sender); };
  box_.OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { PaintBoxMouseDown(b, s, x, y); };
  box_.OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { PaintBoxMouseUp(b, s, x, y); };
  box_.OnMouseMove = [this](TControl*, TShiftState s, int x, int y) { PaintBoxMouseMove(s, x, y); };
  box_.OnMouseLeave = [this](TControl*) { PaintBoxMouseLeave(); };
}

TFrame_ToolBarVorna::~TFrame_ToolBarVorna() {
  CancelPostExecute(TNotifyClosure::Of<&TFrame_ToolBarVorna::RefrescaUndo>(this));
  for (const auto& [bar, id] : subMenus_) SubMenus().erase(id);
}

void TFrame_ToolBarVorna::LiberaSubMenus(const TToolBarQOR* bar) {
  std::erase_if(subMenus_, [bar](const auto& e) {
    if (e.first != bar) return false;
    SubMenus().erase(e.second);
    return true;
  });
}

// ---- building ----

TToolBarQOR* TFrame_ToolBarVorna::Crea_Botones(int index, int tipoLista, TVectorComandas* lista,
                                               TVisor_Vornalis* visor, int iconSize, bool captions, bool visible,
                                               int barHeight, bool icons) {
  if (!lista) lista = GetVectorComandas_porTipo(ETipoComandasVornalis(tipoLista));
  visor_ = visor;
  TToolBarQOR* bar = set_.Get(index, true);
  if (!bar) return nullptr;
  LiberaSubMenus(bar);
  bar->Clear();
  bar->SetHeight(iconSize, barHeight);
  bar->showCaptions = captions;
  bar->showIcons = icons;
  bar->listKind = tipoLista;
  bar->commands = lista;
  bar->visible = visible;
  if (lista)
    for (int i = 0; i < lista->Numero(); ++i) AddToolCommand(*bar, (*lista)[i]);
  bar->moreImage.Deletea();
  SkinVornalis.GetCommandImage(317, DString(), bar->moreImage);
  RevisaHeight();
  box_.Invalidate();
  return bar;
}

void TFrame_ToolBarVorna::AddToolCommand(TToolBarQOR& bar, TItemComanda& item) {
  DString corto = item.Nombre(false);
  IdiomaDefGPS.Sustituye_Id_Idioma(corto);
  corto.Primera_Letra_Mayusculas();
  DString largo = item.Nombre(true);
  IdiomaDefGPS.Sustituye_Id_Idioma(largo);

  TComandasVornalis comanda = item.comanda;
  DString param = item.param;
  const TEstadoBoton e = Estado(visor_, comanda, param);
  TDibIG icono;
  SkinVornalis.GetCommandImage(IDiconComanda(comanda, e.marcado != 0, bar.showCaptions), item.icono, icono);

  if (comanda == cmdNinguna && param.IsEmpty() && item.subMenu) {
    const int64_t id = gSiguienteSubMenu++;
    SubMenus()[id] = item.subMenu;
    subMenus_.emplace_back(&bar, id);
    comanda = kSubMenu;
    param = "";
    param << id;
  }
  DString key;
  key << int(comanda) << "," << param;

  TToolButtonQOR* b = nullptr;
  switch (int(comanda)) {
    case kSeparador: bar.AddSeparator(); return;
    case kSeparadorDerecha: bar.AddSeparatorAlignRight(); return;
    case kSeparadorAncho: bar.AddSeparatorAncho(); return;
    case kEtiqueta: bar.AddLabel(item.param.c_str()); return;
    case kEnlace: {
      TToolButtonQOR* l = bar.AddIconLink(corto.c_str(), largo.c_str(), &icono, key.c_str());
      Actu_Tool(*l);
      return;
    }
    case 1335:
    case 1601:
      b = bar.AddTextButton(corto.c_str(), largo.c_str(), key.c_str());
      b->textColor = TColorIG(255, 255, 255);
      b->boxColor = TColorIG(21, 133, 255);
      b->boxBorderColor = TColorIG(72, 159, 250);
      break;
    case 1610:
      b = bar.AddTextButton(corto.c_str(), largo.c_str(), key.c_str());
      b->boxColor = TColorIG(255, 255, 255);
      b->boxBorderColor = TColorIG(179, 179, 179);
      break;
    default: {
      TVectorComandas variantes;
      const bool flecha = visor_ && visor_->ObtenSubMenu_Boton(comanda, param.c_str(), variantes);
      const TColorIG color = item.tieneColorTexto ? item.colorTexto : TColorIG(TColorIG::kNull);
      b = bar.AddControl(corto.c_str(), &icono, key.c_str(), flecha, color, false);
      b->hint = corto;
      break;
    }
  }

  b->userData = this;
  switch (int(comanda)) {
    case kUndo:
    case kRedo:
      b->onIcon = IconoUndo;
      b->onHint = HintUndo;
      break;
    case kLogin:
      b->onMeasure = MideLogin;
      b->onPaint = PintaLogin;
      b->overflowable = false;
      break;
    case kNube: b->onPaint = PintaNube; break;
    default: break;
  }
  if (item.subMenu) b->menu = item.subMenu;
  Actu_Tool(*b);
}

// ---- states ----

bool TFrame_ToolBarVorna::Actu_Tool(TToolButtonQOR& b) {
  if (b.kind == TToolButtonQOR::eSeparator || b.kind == TToolButtonQOR::eSeparatorAncho ||
      b.kind == TToolButtonQOR::eLabel)
    return false;
  TComandasVornalis comanda;
  DString param;
  GetCommandButton(b.key, comanda, param);
  const TEstadoBoton e = Estado(visor_, comanda, param);
  bool cambio = false;
  if (e.visible != b.visible) {
    b.visible = e.visible;
    cambio = true;
  }
  if (e.activo != b.enabled) {
    b.enabled = e.activo;
    cambio = true;
    if (b.control) b.control->SetEnabled(e.activo);
  }
  if ((e.marcado != 0) != b.checked) {
    b.checked = e.marcado != 0;
    cambio = true;
  }
  if (!cambio && b.onIcon) {
    TParamsToolButtonQOR p(b);
    p.key = b.key;
    TDibIG* icono = b.onIcon(p);
    if (icono != b.lastCallbackIcon) {
      b.lastCallbackIcon = icono;
      cambio = true;
    }
  }
  if (comanda == kLogin && TextoLogin() != loginText_) cambio = true;
  return cambio;
}

void TFrame_ToolBarVorna::Actu_Botones(bool force) {
  bool cambio = false;
  for (int i = 0; i < set_.Count(); ++i) {
    TToolBarQOR* bar = set_.Get(i, false);
    if (!bar) continue;
    for (int j = 0; j < bar->Count(); ++j) cambio |= Actu_Tool(*bar->GetTool(j));
  }
  if (force || cambio) box_.Invalidate();
}

// ---- special buttons ----

TDibIG* TFrame_ToolBarVorna::IconoUndo(TParamsToolButtonQOR& p) {
  TFrame_ToolBarVorna& f = Frame(p);
  TUndoEditElementoGPS* undo = f.visor_ ? f.visor_->GetUndo() : nullptr;
  if (!undo) return nullptr;
  const bool redo = ComandaDe(*p.button) == kRedo;
  if (!redo && undo->IsRecent() && !f.undoPendiente_) {
    // The highlight of a fresh undo entry goes once its time is over.
    f.undoPendiente_ = PostExecuteG(TNotifyClosure::Of<&TFrame_ToolBarVorna::RefrescaUndo>(&f), &f,
                                    undo->GetTempsIconUndoStrong() * 1000);
  }
  return undo->GetBotIcon(redo);
}

void TFrame_ToolBarVorna::HintUndo(TParamsToolButtonQOR& p) {
  TFrame_ToolBarVorna& f = Frame(p);
  if (TUndoEditElementoGPS* undo = f.visor_ ? f.visor_->GetUndo() : nullptr)
    p.text = undo->GetHint(ComandaDe(*p.button) == kRedo);
}

void TFrame_ToolBarVorna::RefrescaUndo(void*) {
  undoPendiente_ = false;
  box_.Invalidate();
}

DString TFrame_ToolBarVorna::TextoLogin() const {
  if (visor_ && visor_->IsMyKeltraLoggedIn(false) && Config) return Config->GetUserFirstName();
  return IdiomaDefGPS.secMenu[1796];
}

void TFrame_ToolBarVorna::MideLogin(TParamsToolButtonQOR& p) {
  if (!p.dc) return;
  TRectIG r(0, 0, 100, 100);
  p.dc->DrawTextA(Frame(p).TextoLogin(), r, platform::gdi::DT_CALCRECT | platform::gdi::DT_SINGLELINE);
  p.rect = r;
}

bool TFrame_ToolBarVorna::PintaLogin(TParamsToolButtonQOR& p) {
  TFrame_ToolBarVorna& f = Frame(p);
  TRectIG r = p.rect;
  r.Inflate(-4, -4);
  f.loginText_ = f.TextoLogin();
  if (p.dc)
    p.dc->DrawTextA(f.loginText_, r,
                    platform::gdi::DT_CENTER | platform::gdi::DT_VCENTER | platform::gdi::DT_SINGLELINE);
  f.loginAnchor_ = TPointIG(r.right, r.bottom);
  return true;
}

bool TFrame_ToolBarVorna::PintaNube(TParamsToolButtonQOR& p) {
  Frame(p).nubeAnchor_ = TPointIG(p.rect.right, p.rect.bottom);
  return false;
}

// ---- layout and looks ----

void TFrame_ToolBarVorna::RevisaHeight() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  const int h = set_.Height();
  if (set_.vertical) {
    if (h != parent->width() || parent->width() != width()) parent->resize(h, parent->height());
  } else if (h != height() || parent->height() != height()) {
    parent->resize(parent->width(), h);
  }
  parent->setVisible(h > 0);
}

void TFrame_ToolBarVorna::SetVertical(bool vertical) {
  set_.vertical = vertical;
  RevisaHeight();
}

bool TFrame_ToolBarVorna::SetBarVisible(int index, bool visible) {
  bool cambio = false;
  set_.SetBarVisible(index, visible, cambio);
  if (cambio) RevisaHeight();
  return cambio;
}

bool TFrame_ToolBarVorna::SetBarsVisible(const TBarVisible* bars, int count) {
  bool alguno = false;
  for (int i = 0; i < count; ++i) {
    bool cambio = false;
    set_.SetBarVisible(bars[i].index, bars[i].visible, cambio);
    alguno |= cambio;
  }
  if (alguno) RevisaHeight();
  return alguno;
}

void TFrame_ToolBarVorna::SetToolName(int index, const char* name) {
  set_.SetToolName(index, name);
  box_.Invalidate();
}

void TFrame_ToolBarVorna::SetColors(TColorIG background, TColorIG text) {
  set_.SetColors(background, text);
  box_.Invalidate();
}

void TFrame_ToolBarVorna::Actu_Fuentes_Skin() { set_.Actu_Fuentes_Skin(); }

void TFrame_ToolBarVorna::ActuScale() {
  RevisaHeight();
  box_.Invalidate();
}

bool TFrame_ToolBarVorna::DoShowHint(DString& text, const TControl* control) {
  if (control != &box_) return false;
  set_.GetHint(text);
  return true;
}

TPointIG TFrame_ToolBarVorna::GetCoordsBotLogin() const {
  const QPoint p = platform::vcl::Widget(box_)->mapToGlobal(QPoint(loginAnchor_.x, loginAnchor_.y));
  return TPointIG(p.x(), p.y());
}

TPointIG TFrame_ToolBarVorna::GetCoordsBotNuvols() const {
  const QPoint p = platform::vcl::Widget(box_)->mapToGlobal(QPoint(nubeAnchor_.x, nubeAnchor_.y));
  return TPointIG(p.x(), p.y());
}

void TFrame_ToolBarVorna::Click_Command_Debug_Next_Repaint() {
  breakNextPaint_ = true;
  box_.Invalidate();
}

void TFrame_ToolBarVorna::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  box_.SetBounds(0, 0, width(), height());
}

void TFrame_ToolBarVorna::Paint(TPaintBox* box) {
  if (breakNextPaint_) {
    breakNextPaint_ = false;
    DebugBreak_Adv();
  }
  if (gMainWindowClosing) return;
  IDCPaintBox dc(box, 1);
  dc.screenScale = IDC::GetDefaultScreenScale();
  set_.Pinta(dc);
}
