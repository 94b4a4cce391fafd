// The main window's menus in the user's language and in step with the
// program: the menu bar from its command list, the status bar's projection
// and datum lists, the global refresh of checked and enabled states, and
// the application's message and hint hooks.
#include <QMainWindow>
#include <QMenuBar>
#include <exception>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylista.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/logfile.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/config/config.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/registro.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/hint.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/framefloat.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/toolbars/marco/marco.h"

TAForm_VeduzIZU::TServiciosArchivos& ServiciosArchivosForm();

struct TAForm_VeduzIZU::TMenusForm {
  // The creator keeps the records the main menu's tags name: it goes after
  // the menu.
  std::unique_ptr<TMenuVornalisCreator> creador;
  std::unique_ptr<TMainMenu> menuPpal;
  std::unique_ptr<TPopupMenu> barraStatus;
  std::unique_ptr<TPopupMenu> configBotones;
  // The status bar's and the menu bar's pop-ups exist.
  bool construido = false;
};

namespace {
constexpr unsigned kWmQueryEndSessionApp = 0x11;

UnicodeString TextoMenuIdioma(const char* seccion, int numero) { return DString(Texto_Idioma(seccion, numero)); }

TMenuItem* NuevoItemMenuForm(TMenuItem* padre, const UnicodeString& caption) {
  auto* item = new TMenuItem;
  item->SetCaption(caption);
  padre->Add(item);
  return item;
}

void QuitaAmpersandsMenu(DString& t) {
  DString limpio;
  for (const char* p = t.c_str(); *p; ++p)
    if (*p != '&') limpio << *p;
  t = limpio;
}
}  // namespace

TMainMenu* TAForm_VeduzIZU::MenuPpal() const { return menus_ ? menus_->menuPpal.get() : nullptr; }

void TAForm_VeduzIZU::CreaMenusForm() {
  if (!menus_) menus_ = std::make_shared<TMenusForm>();
  TMenusForm& m = *menus_;
  if (m.construido) return;
  m.construido = true;
  m.barraStatus = std::make_unique<TPopupMenu>();
  PopupMenuBarraStatus = m.barraStatus.get();
  TMenuItem* raiz = PopupMenuBarraStatus->Items();
  PopupBarraSeleccionar = NuevoItemMenuForm(raiz, UnicodeString(u"Select"));
  PopupBarraSistemaCoords = NuevoItemMenuForm(raiz, UnicodeString(u"Coordinates"));
  PopupBarraDatums = NuevoItemMenuForm(raiz, UnicodeString(u"Datum"));
  m.configBotones = std::make_unique<TPopupMenu>();
  PopupMenuConfigBotones = m.configBotones.get();
  MenuBotonesCustomize = NuevoItemMenuForm(PopupMenuConfigBotones->Items(), UnicodeString(u"Customize...."));
  MenuBotonesCustomize->OnClick = [this](TMenuItem* s) { MenuBotonesCustomizeClick(s); };
}

// ---- translation ----

void TAForm_VeduzIZU::Traduce_Menu() {
  CreaMenusForm();
  PopupBarraSeleccionar->SetCaption(TextoMenuIdioma("Opciones", 26));
  PopupBarraSistemaCoords->SetCaption(TextoMenuIdioma("Opciones", 8));
  PopupBarraDatums->SetCaption(TextoMenuIdioma("Menu", 375));
  PopupBarraSistemaCoords->Clear();
  PopupBarraDatums->Clear();

  const TListaProyecciones& proys = Lista_Proyecciones();
  for (int i = 0; i < proys.Numero(); ++i) {
    if (!proys.Proyeccion_Con_Sistema_Publico(i)) continue;
    TMenuItem* item = NuevoItemMenuForm(PopupBarraSistemaCoords, DString(proys.NomProyeccion(i)));
    item->SetTag(i);
    item->OnClick = [this](TMenuItem* s) { MenuItemProyClick(s); };
  }

  int datums = 0;
  if (Config) {
    TConfigRecent& recientes = Config->Recent_Datums;
    for (int i = recientes.Base(); i < recientes.Base() + recientes.Numero(); ++i) {
      if (!recientes.Existe(i)) continue;
      const DString nombre = recientes[i];
      if (nombre.IsEmpty()) continue;
      TMenuItem* item = NuevoItemMenuForm(PopupBarraDatums, nombre);
      item->SetTag(i);
      item->OnClick = [this](TMenuItem* s) { MenuItemDatumClick(s); };
      ++datums;
    }
  }
  PopupBarraDatums->SetVisible(datums > 0);

  MenuBotonesCustomize->SetCaption(TextoMenuIdioma("Menu", 142));
  if (visor_) visor_->Carga_Menus();
}

void TAForm_VeduzIZU::Traduce_Todo(void*) {
  Traduce_Menu();
  if (visor_) visor_->Init_Nombres();
  if (gestor_) gestor_->Traduce_Todo();
  Campos_ReTranslate();
  if (visor_)
    if (TConfigManagerMain* c = visor_->GetConfigManagerMain(false)) c->ReTranslate();
}

void TAForm_VeduzIZU::MenuItemProyClick(TMenuItem* sender) {
  if (!sender || !Config) return;
  const int i = static_cast<int>(sender->Tag());
  const TListaProyecciones& proys = Lista_Proyecciones();
  if (i < 0 || i >= proys.Numero()) return;
  DString v;
  v << static_cast<int>(proys.GetEProyeccion(i));
  Config->PonValorStr("Coordenadas", "Sistema", v.c_str(), false, "1");
  if (visor_) {
    visor_->InvalidateAll(nullptr);
    visor_->Datos_Modificados(nullptr, eDatosModifNinguno);
  }
}

void TAForm_VeduzIZU::MenuItemDatumClick(TMenuItem* sender) {
  if (!sender) return;
  DString nombre(sender->Caption());
  QuitaAmpersandsMenu(nombre);
  const int datum = Datum_Provider().Obten_Datum_Str(nombre.c_str());
  if (datum < 0) return;
  int actual = 0;
  if (Config) {
    DString v;
    Config->GetValorStr("Coordenadas", "DatumDisplay", v, "0");
    actual = v.IsEmpty() ? 0 : v.atoi();
  }
  if (datum == actual) return;
  if (ServiciosArchivosForm().cambiaDatumDisplay) ServiciosArchivosForm().cambiaDatumDisplay(visor_.get(), datum);
}

// ---- states ----

bool TAForm_VeduzIZU::FrameCalibracionAbierto() {
  // The calibration frame comes with map calibration; until then none is
  // ever open.
  return false;
}

void TAForm_VeduzIZU::Actu_Checks_Global(void*, bool force) {
  if (!ChecksActivos() || !construido_) return;
  try {
    if (gestor_) gestor_->Actu_Checks_Global(force);
    const bool gpsActivo = visor_ && visor_->Entorno().Flota_EsActivo();
    const bool barraDirecto = gpsActivo && !pantallaCompleta_;
    const bool calibrando = FrameCalibracionAbierto();
    if (Frame_Tools_1) {
      Frame_Tools_1->Actu_Botones(false);
      Frame_Tools_1->SetBarVisible(3, barraDirecto);
      PanelToolBars->setVisible(!calibrando && !pantallaCompleta_);
    }
    if (Frame_Tools_2) Frame_Tools_2->Actu_Botones(false);
    Actu_Menu_Config();
  } catch (...) {
    RegistraComun("Undef Error in TAForm_VeduzIZU::Actu_Checks_Global");
  }
}

// ---- the main menu ----

void TAForm_VeduzIZU::Configura_Menu_Ppal() {
  TVectorComandas* lista = GetVectorComandas_porTipo(tcMain);
  if (!lista || lista->Numero() == 0) return;
  if (!menus_) menus_ = std::make_shared<TMenusForm>();
  TMenusForm& m = *menus_;
  if (m.menuPpal) {
    // The bar is the window's; the menu frees its actions, then the bar
    // goes.
    QMenuBar* barra = platform::vcl::MenuBar(*m.menuPpal);
    m.menuPpal.reset();
    if (menuWidget() == barra) setMenuWidget(nullptr);
    delete barra;
  }
  if (SkinVornalis.Menu_en_ToolBar != 0) return;
  if (!m.creador) m.creador = std::make_unique<TMenuVornalisCreator>();
  m.menuPpal = std::make_unique<TMainMenu>();
  m.menuPpal->SetOwnerDraw(true);
  m.creador->visor = visor_.get();
  m.creador->frame = nullptr;
  m.creador->desdeMenu = false;
  m.creador->OnClickExterno = nullptr;
  m.creador->CreaMenuVCL(lista, m.menuPpal.get(), true);
  setMenuBar(platform::vcl::MenuBar(*m.menuPpal));
}

void TAForm_VeduzIZU::Actu_Menu_Config() {
  TVectorComandas* lista = GetVectorComandas_porTipo(tcMain);
  if (!lista || lista->Numero() == 0) return;
  if (FrameCalibracionAbierto()) return;
  if (TMainMenu* menu = MenuPpal()) Actu_Menu_Config_Main(menu, visor_.get());
}

void* TAForm_VeduzIZU::Busca_Command_Menu(int comanda, const char* param) {
  TMainMenu* menu = MenuPpal();
  if (!menu || comanda < 0) return nullptr;
  return ::Busca_Command_Menu(static_cast<TComandasVornalis>(comanda), param, menu->Items());
}

void TAForm_VeduzIZU::MenuBotonesCustomizeClick(TMenuItem*) {
  DString tipo;
  tipo << static_cast<int>(tcMain);
  TCommandVornalisadv cmd(static_cast<TComandasVornalis>(3020), tipo.c_str());
  EvEjecutaComandaPost(nullptr, cmd);
}

// ---- application hooks ----

void TAForm_VeduzIZU::AppMessage(tagMSG& msg, bool& handled) {
  handled = false;
  if (msg.message == kWmQueryEndSessionApp) {
    LogC("WM_QUERYENDSESSION appm");
    handled = true;
    return;
  }
  if (gestor_) {
    gestor_->AppMessage(msg, handled);
    if (handled) return;
  }
}

void TAForm_VeduzIZU::DoShowHint(UnicodeString& text, bool& canShow, THintInfo& info) {
  info.ReshowTimeout = 500;
  DString hint(info.HintStr);
  bool tiene = gestor_ && gestor_->DoShowHint(hint, info.HintControl);
  for (TFrame_ToolBarVorna* t : {Frame_Tools_1, Frame_Tools_2}) {
    if (tiene || !t) continue;
    const bool sobreBotones = info.HintControl && info.HintControl == platform::vcl::Widget(t->PaintBox());
    tiene = t->DoShowHint(hint, sobreBotones ? &t->PaintBox() : nullptr);
  }
  if (tiene && !hint.IsEmpty()) {
    canShow = true;
    info.HintStr = hint;
    text = hint;
    return;
  }
  // Hidden hints come back late; one shown off the screen does not.
  canShow = true;
  info.HintStr = UnicodeString(u"hide-1!!!!");
  text = UnicodeString();
  info.HintPosX = 10000;
  info.HintPosY = 10000;
}
