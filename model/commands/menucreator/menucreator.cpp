#include "model/commands/menucreator/menucreator.h"

#include <unordered_map>

#include "controller/core/visor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/comandas/listatodas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menus/menus.h"
#include "model/config/config.h"

int32_t gMenuGroupIndex = 1;

namespace {

// Every live tag record by id. Ids count up and are never reused, so an
// item that outlived its record, or a made-up number, finds nothing.
std::unordered_map<int64_t, TMenuItemVornaTAG*>& Registro() {
  static std::unordered_map<int64_t, TMenuItemVornaTAG*> registro;
  return registro;
}
int64_t gSiguienteTag = 1;

using TEstadoBoton = TVisor_Vornalis_Comun::TEstadoBoton;

// No controller: every command shown and runnable, as the query starts.
TEstadoBoton Estado(TVisor_Vornalis* visor, TComandasVornalis comanda, const DString& param) {
  return visor ? visor->Estado_Boton(comanda, param) : TEstadoBoton();
}

TMenuVornalisPopup* gMenuPopup = nullptr;
TMenuVornalisCreator* gMenuCreator = nullptr;

}  // namespace

// ---- tags ----

TMenuItemVornaTAG* GetTagDataMenuItem(const TMenuItem* item) {
  if (!item || item->Tag() == 0) return nullptr;
  auto it = Registro().find(item->Tag());
  return it == Registro().end() ? nullptr : it->second;
}

void TMenuItemVornaTAG::EvClickPopupMenu9(TFrameFlotante* frame) {
  if (!creador || !creador->visor) return;
  TCommandVornalisadv c(comanda, param.c_str(), objeto, desdeMenu);
  *c.dataParams = datos;
  c.frameOrigen = frame;
  c.visor = visor;
  // The receiver copies it; it runs later, from the main loop.
  creador->visor->Post_Ejecuta_Comanda_ObjD(c);
}

TMenuVornalisCreator::~TMenuVornalisCreator() { VaciaTags(); }

TMenuItemVornaTAG& TMenuVornalisCreator::NuevoTag(TMenuItem& item) {
  auto tag = std::make_unique<TMenuItemVornaTAG>();
  tag->creador = this;
  tag->desdeMenu = desdeMenu;
  tag->visor = visor;
  tag->id = gSiguienteTag++;
  Registro()[tag->id] = tag.get();
  item.SetTag(tag->id);
  tags_.push_back(std::move(tag));
  return *tags_.back();
}

void TMenuVornalisCreator::VaciaTags() {
  for (auto& t : tags_) Registro().erase(t->id);
  tags_.clear();
}

TMenuItem* TMenuVornalisCreator::NuevoItem(TMenuItem* padre, const DString& caption) {
  auto* item = new TMenuItem;
  item->SetCaption(UnicodeString(caption));
  padre->Add(item);
  return item;
}

// ---- building ----

bool TMenuVornalisCreator::CreaMenuVCL(TVectorComandas* lista, TMenu* menu, bool principal) {
  if (!menu) return false;
  menu->Items()->Clear();
  VaciaTags();
  menu->SetOwnerDraw(true);
  return lista && Configura_Submenu4(lista, menu->Items(), principal, 0) > 0;
}

int TMenuVornalisCreator::Configura_Submenu4(TVectorComandas* lista, TMenuItem* padre, bool principal,
                                             int profundidad) {
  if (!lista || !padre) return 0;
  const bool barra = principal && profundidad == 0;
  int visibles = 0;
  for (int i = 0; i < lista->Numero(); ++i) {
    TItemComanda& li = (*lista)[i];
    DString caption = li.Nombre(false);
    IdiomaDefGPS.Sustituye_Id_Idioma(caption);
    caption.Primera_Letra_Mayusculas();

    if (li.comanda == Command_Separador) {
      SetEventsOwnerDraw(NuevoItem(padre, "-"));
      continue;
    }
    if (li.comanda == Command_Vuelos_ColorVariable && li.param.IsEmpty()) {
      TMenuItem* item = NuevoItem(padre, caption);
      TMenuItemVornaTAG& tag = NuevoTag(*item);
      tag.comanda = li.comanda;
      tag.enBarra = barra;
      SetEventsOwnerDraw(item);
      Init_Menu_VColor(item, false);
      ++visibles;
      continue;
    }
    if (li.comanda == cmd_3015) {
      TMenuItem* item = NuevoItem(padre, "Debug");
      TMenuItemVornaTAG& tag = NuevoTag(*item);
      tag.comanda = li.comanda;
      tag.enBarra = barra;
      if (!barra) item->SetImageIndex(IDiconComanda(cmd_3015, true, true));
      SetEventsOwnerDraw(item);
      TVectorComandas debug;
      Anyade_Comandas_Menu_Debug_Terv(debug);
      Configura_Submenu4(&debug, item, principal, profundidad + 1);
      ++visibles;
      continue;
    }
    if (isCommandRecentFiles(li.comanda)) {
      // The entries go straight into this level, as filled now.
      if (Config) {
        TVectorComandas recientes;
        CreaMenuRecent(recientes, Config->GetConfigRecent(li.param));
        visibles += Configura_Submenu4(&recientes, padre, principal, profundidad);
      }
      continue;
    }

    const TEstadoBoton e = Estado(visor, li.comanda, li.param);
    if (!e.visible && !principal) continue;
    int icono = IDiconComanda(li.comanda, e.marcado != 0, true);
    DString nombreIcono;
    if (!li.icono.IsEmpty()) {
      if (li.icono == "0")
        icono = -1;
      else
        nombreIcono = li.icono;
    }

    TMenuItem* item = NuevoItem(padre, caption);
    TMenuItemVornaTAG& tag = NuevoTag(*item);
    item->SetGroupIndex(gMenuGroupIndex++);
    tag.comanda = li.comanda;
    tag.datos = li.dataParams;
    tag.enBarra = barra;
    tag.objeto = li.objeto;
    tag.param = li.param;
    if (!barra) {
      item->SetImageIndex(icono);
      tag.icono = nombreIcono;
    }
    item->SetVisible(e.visible);
    item->SetEnabled(e.activo && li.activo);
    item->SetChecked(e.marcado != 0);
    item->SetAutoCheck(false);
    item->SetDefault(li.porDefecto);
    SetEventsOwnerDraw(item);
    if (li.subMenu)
      item->OnClick = [this](TMenuItem* sender) { PopupMenuClick(sender); };
    else
      item->OnClick = [this](TMenuItem* sender) { EvClickPopupMenu4(sender); };
    if (const TVectorComandas* teclas = GetVectorComandas_porTipo(tcTeclas)) {
      const int32_t tecla = teclas->Busca_Tecla_Comm(li.comanda, li.param.c_str());
      if (tecla > 0) item->SetShortCut(tecla);
    }
    if (e.visible) ++visibles;
    if (li.subMenu) {
      const int n = Configura_Submenu4(li.subMenu, item, principal, profundidad + 1);
      if (n == 0) item->SetVisible(false);
      visibles += n;
    }
  }
  return visibles;
}

void TMenuVornalisCreator::Init_Menu_VColor(TMenuItem* item, bool principal) {
  if (!item) return;
  item->SetImageIndex(IDiconComanda(Command_Vuelos_ColorVariable, true, true));
  if (!principal) item->SetChecked(Config && Config->Colorear_2 > 0);
  TVectorComandas lista;
  if (visor) visor->CreaMenuColorVariable(lista);
  // Its entries are inside a submenu, never bar entries.
  Configura_Submenu4(&lista, item, principal, 1);
}

// ---- clicks ----

void TMenuVornalisCreator::EvClickPopupMenu4(TMenuItem* sender) {
  if (OnClickExterno) {
    OnClickExterno(sender);
    return;
  }
  if (TMenuItemVornaTAG* tag = GetTagDataMenuItem(sender)) tag->EvClickPopupMenu9(frame);
}

void TMenuVornalisCreator::PopupMenuClick(TMenuItem* sender) {
  if (!sender) return;
  for (int i = 0; i < sender->Count(); ++i) {
    TMenuItem* hijo = sender->Items(i);
    TMenuItemVornaTAG* tag = GetTagDataMenuItem(hijo);
    if (!tag || !tag->visor) continue;
    hijo->SetEnabled(Estado(tag->visor, tag->comanda, tag->param).activo);
  }
}

// ---- refreshing and finding ----

int Actu_Menu_Config(TMenuItem* raiz, TVisor_Vornalis* visor) {
  if (!raiz) return 0;
  int visibles = 0;
  for (int i = 0; i < raiz->Count(); ++i) {
    TMenuItem* hijo = raiz->Items(i);
    TMenuItemVornaTAG* tag = GetTagDataMenuItem(hijo);
    if (tag) {
      const TEstadoBoton e = Estado(visor, tag->comanda, tag->param);
      hijo->SetVisible(e.visible);
      hijo->SetEnabled(e.activo);
      hijo->SetChecked(e.marcado != 0);
      if (e.visible) ++visibles;
    } else {
      ++visibles;
    }
    if (hijo->Count() > 0) {
      const int n = Actu_Menu_Config(hijo, visor);
      if (!tag || tag->comanda != Command_Vuelos_ColorVariable) hijo->SetVisible(n > 0);
    }
  }
  return visibles;
}

void Actu_Menu_Config_Main(TMainMenu* menu, TVisor_Vornalis* visor) {
  if (menu) Actu_Menu_Config(menu->Items(), visor);
}

TMenuItem* Busca_Command_Menu(TComandasVornalis comanda, const char* param, TMenuItem* raiz) {
  if (comanda == cmdNinguna || !raiz) return nullptr;
  const DString buscado(param ? param : "");
  for (int i = 0; i < raiz->Count(); ++i) {
    TMenuItem* hijo = raiz->Items(i);
    const TMenuItemVornaTAG* tag = GetTagDataMenuItem(hijo);
    if (tag && tag->comanda == comanda && tag->param == buscado) return hijo;
    if (TMenuItem* dentro = Busca_Command_Menu(comanda, param, hijo)) return dentro;
  }
  return nullptr;
}

// ---- context menus ----

TMenuVornalisPopup::~TMenuVornalisPopup() { DeleteMenu(); }

bool TMenuVornalisPopup::Create(TVisor_Vornalis* v, TVectorComandas& lista, std::function<void(TMenuItem*)> onClick,
                                TFrameFlotante* f) {
  if (!menu) menu = std::make_unique<TPopupMenu>();
  OnClickExterno = std::move(onClick);
  visor = v;
  frame = f;
  CreaMenuVCL(&lista, menu.get(), false);
  return true;
}

void TMenuVornalisPopup::Exec(TControl* control, int x, int y) {
  if (menu) menu->PopupAt(control, x, y);
}

void TMenuVornalisPopup::DeleteMenu() {
  // The items go first: their tags name records of this creator.
  menu.reset();
}

TMenuVornalisPopup& MenuPopupGlobal() {
  if (!gMenuPopup) gMenuPopup = new TMenuVornalisPopup;
  return *gMenuPopup;
}

TMenuVornalisCreator& MenuCreatorGlobal() {
  if (!gMenuCreator) gMenuCreator = new TMenuVornalisCreator;
  return *gMenuCreator;
}

void Menus_DeleteGlobals() {
  delete gMenuPopup;
  gMenuPopup = nullptr;
  delete gMenuCreator;
  gMenuCreator = nullptr;
}

void ExecContextMenu(TControl* control, TFrameFlotante* frame, TVectorComandas& lista, int x, int y,
                     TVisor_Vornalis_Comun* visor, std::function<void(TMenuItem*)> onClick) {
  TMenuVornalisPopup& popup = MenuPopupGlobal();
  if (!popup.Create(dynamic_cast<TVisor_Vornalis*>(visor), lista, std::move(onClick), frame)) return;
  popup.mostrando = true;
  popup.Exec(control, x, y);
  popup.mostrando = false;
}
