// The main window's menus and files: the menu bar built from its command
// list in the user's language, states that follow the controller, the
// status bar's projection and datum lists, hints, and opening files and
// cloud links.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/proylista.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "platform/vcl/hint.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/mainform/testmapas.h"
#include "ui/toolbars/marco/marco.h"

#include <QAction>
#include <QMenuBar>

namespace menus_test {

struct TEstado {
  int marcado = 0;
  bool visible = true, activo = true;
};

// States from a table; commands stop at the controller's pre-step and are
// recorded there.
class VisorFalso : public TVisor_Vornaliswin {
 public:
  explicit VisorFalso(TAForm_VeduzIZU* f) : TVisor_Vornaliswin(f) {}
  std::map<int, TEstado> estados;
  std::vector<std::pair<int, std::string>> comandas;
  int lanza = kNinguna;  // the command whose state query fails
  static constexpr int kNinguna = 1 << 30;
  void Obten_Estado_Boton_2(TCommandVornalisadv& c, int& tipo, int& marcado, bool& visible, bool& activo) override {
    if (static_cast<int>(c.comanda) == lanza) throw std::runtime_error("state query failed");
    tipo = 0;
    auto it = estados.find(static_cast<int>(c.comanda));
    if (it == estados.end()) return;
    marcado = it->second.marcado;
    visible = it->second.visible;
    activo = it->second.activo;
  }
  bool Pre_Ejecuta_Comanda(TCommandVornalisadv& c) override {
    comandas.emplace_back(static_cast<int>(c.comanda), c.param.c_str());
    return false;
  }
};

// The exit command only counted.
class FormPrueba : public TAForm_VeduzIZU {
 public:
  int salidas = 0;
  void Click_Command_Archivo_Salir() override { ++salidas; }
};

struct TLlamada {
  std::string que;
  std::string texto;
  int zoom = -1;
};
std::vector<TLlamada> llamadas;
bool nubeActiva = true;
bool rutaOk = true;

TAForm_VeduzIZU::TServiciosArchivos Grabadora() {
  TAForm_VeduzIZU::TServiciosArchivos s;
  s.abreArchivo = [](TVisor_Vornaliswin*, TStringNomFitx& f, TPointIG*, const char*, int zoom,
                     ETipoArchivo) -> TElementoGPS* {
    llamadas.push_back({"abre", f.c_str(), zoom});
    return reinterpret_cast<TElementoGPS*>(0x1000);
  };
  s.nubeActivada = [] { return nubeActiva; };
  s.rutaLocalNube = [](const DString& link, DString& path, DString& error) {
    llamadas.push_back({"ruta", link.c_str()});
    if (!rutaOk) {
      error = "not in the cloud";
      return false;
    }
    path = "/data/cloud/a.gpx";
    return true;
  };
  s.codigoAutorizacion = [](const DString& code) { llamadas.push_back({"codigo", code.c_str()}); };
  s.eventoArchivoAbierto = [](const TStringNomFitx& f, const char* origin) {
    llamadas.push_back({"evento", std::string(origin) + " " + f.c_str()});
  };
  s.cambiaDatumDisplay = [](TVisor_Vornaliswin*, int datum) {
    llamadas.push_back({"datum", std::to_string(datum)});
  };
  return s;
}

const char* TextoPrueba(const char* seccion, int numero) {
  static std::string t;
  t = std::string(seccion) + " #" + std::to_string(numero);
  return t.c_str();
}

std::string Texto(const UnicodeString& u) { return DString(u).c_str(); }

class Menus : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder idioma;
    idioma_gps_test::Overrides o;
    o["Menu"][2] = {"", "Fichero"};
    o["Menu"][23] = {"", "Editar"};
    ASSERT_TRUE(idioma_gps_test::Load(idioma / "idioma.def", o));
  }
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    llamadas.clear();
    nubeActiva = rutaOk = true;
    config = AjustesDePrueba(dir);
    Set("General", "Search_New_Version_", "0");
    TServiciosVisor sv;
    sv.idiomaCargado = true;
    Instala_Servicios_Visor(sv);
    TAForm_VeduzIZU::Instala_Servicios_Archivos(Grabadora());
    TUnidadesEntorno e;
    e.TextoIdioma = &TextoPrueba;
    TUnidades::SetEntorno(e);
    SkinVornalis.Menu_en_ToolBar = 0;
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorFalso(f); });
    prueba = new FormPrueba;
    form.reset(prueba);
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    visor = static_cast<VisorFalso*>(form->Visor());
  }
  void TearDown() override {
    form.reset();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
    TAForm_VeduzIZU::Instala_Servicios_Archivos({});
    TUnidades::SetEntorno(TUnidadesEntorno());
    Instala_Servicios_Visor({});
    ListaMain().Vacia();
    SkinVornalis.Menu_en_ToolBar = 0;
    Config = nullptr;
    config.reset();
  }
  void Set(const char* section, const char* key, const char* value) { PonAjustePrueba(section, key, value); }
  std::string Get(const char* section, const char* key) { return LeeAjustePrueba(section, key); }
  static TVectorComandas& ListaMain() { return *GetVectorComandas_porTipo(tcMain); }
  // File: open (554), close all (503), exit (506); Edit: night vision (129).
  static void LlenaListaMain() {
    TVectorComandas& l = ListaMain();
    l.Vacia();
    // The list takes its submenus over.
    TVectorComandas& archivo = *new TVectorComandas;
    archivo.Anyade_Comanda(static_cast<TComandasVornalis>(554));
    archivo.Anyade_Comanda(static_cast<TComandasVornalis>(503));
    archivo.Anyade_Comanda(static_cast<TComandasVornalis>(10));
    archivo.Anyade_Comanda(static_cast<TComandasVornalis>(506));
    l.Anyade_Popup("{H2}", archivo);
    TVectorComandas& editar = *new TVectorComandas;
    editar.Anyade_Comanda(static_cast<TComandasVornalis>(129));
    l.Anyade_Popup("{H23}", editar);
  }
  TMenuItem* Item(int comanda) { return static_cast<TMenuItem*>(form->Busca_Command_Menu(comanda, "")); }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  VisorFalso* visor = nullptr;
  FormPrueba* prueba = nullptr;
};

TEST_F(Menus, TheMenuBarCarriesTheLanguageFilesCaptions) {
  LlenaListaMain();
  form->Configura_Menu_Ppal();
  ASSERT_NE(form->MenuPpal(), nullptr);
  QMenuBar* barra = form->menuBar();
  ASSERT_EQ(barra, platform::vcl::MenuBar(*form->MenuPpal()));
  std::vector<std::string> textos;
  for (QAction* a : barra->actions())
    if (a->isVisible()) textos.push_back(a->text().toStdString());
  EXPECT_EQ(textos, (std::vector<std::string>{"Fichero", "Editar"}));
  // A key bound to a command the menu carries is the menu's to run.
  EXPECT_NE(Item(503), nullptr);
  EXPECT_EQ(Item(201), nullptr);
  EXPECT_EQ(form->Busca_Command_Menu(503, "other"), nullptr);
  EXPECT_EQ(form->Busca_Command_Menu(-1, ""), nullptr);
}

TEST_F(Menus, ChecksAndEnabledStatesFollowTheControllerAfterTheGlobalRefresh) {
  LlenaListaMain();
  form->Configura_Menu_Ppal();
  ASSERT_NE(Item(129), nullptr);
  EXPECT_FALSE(Item(129)->Checked());
  EXPECT_TRUE(Item(503)->Enabled());
  visor->estados[129] = {1, true, true};
  visor->estados[503] = {0, true, false};
  visor->estados[554] = {0, false, true};
  form->Actu_Checks_Global(nullptr, false);
  EXPECT_TRUE(Item(129)->Checked());
  EXPECT_TRUE(platform::vcl::Action(*Item(129))->isChecked());
  EXPECT_FALSE(Item(503)->Enabled());
  EXPECT_FALSE(platform::vcl::Action(*Item(503))->isEnabled());
  EXPECT_FALSE(Item(554)->Visible());
  EXPECT_TRUE(Item(506)->Enabled());
  // And back.
  visor->estados.clear();
  form->Actu_Checks_Global(nullptr, true);
  EXPECT_FALSE(Item(129)->Checked());
  EXPECT_TRUE(Item(503)->Enabled());
  EXPECT_TRUE(Item(554)->Visible());
}

TEST_F(Menus, NothingIsRefreshedWhileTheStartOpensItsFiles) {
  static TAForm_VeduzIZU* f = nullptr;
  static std::vector<bool> marcados;
  f = form.get();
  marcados.clear();
  LlenaListaMain();
  form->Configura_Menu_Ppal();
  visor->estados[129] = {1, true, true};
  TServiciosVisor sv;
  sv.idiomaCargado = true;
  sv.cargaArchivosNuevos = [] {
    // Every file opened at start asks for a refresh.
    f->Actu_Checks_Global(nullptr, false);
    marcados.push_back(static_cast<TMenuItem*>(f->Busca_Command_Menu(129, ""))->Checked());
  };
  Instala_Servicios_Visor(sv);
  form->peCarga_AutoOpen(nullptr);
  EXPECT_EQ(marcados, std::vector<bool>{false});
  EXPECT_TRUE(form->ChecksActivos());
  form->Actu_Checks_Global(nullptr, false);
  EXPECT_TRUE(Item(129)->Checked()) << "refreshed again once the start is over";
}

TEST_F(Menus, AFailureEndsThatRefreshAndTheNextStartsAgain) {
  LlenaListaMain();
  form->Configura_Menu_Ppal();
  TVectorComandas botones;
  botones.Anyade_Comanda(static_cast<TComandasVornalis>(503));
  form->Frame_Tools_1->Crea_Botones(0, 0, &botones, form->Visor(), 24, false, true, 38, true);
  visor->estados[129] = {1, true, true};
  visor->lanza = 503;
  EXPECT_NO_THROW(form->Actu_Checks_Global(nullptr, false));
  EXPECT_FALSE(Item(129)->Checked()) << "the steps after the failing one do not run";
  visor->lanza = VisorFalso::kNinguna;
  form->Actu_Checks_Global(nullptr, false);
  EXPECT_TRUE(Item(129)->Checked());
}

TEST_F(Menus, AMenuInTheToolbarLeavesNoMenuBarAndAnEmptyListKeepsTheMenu) {
  LlenaListaMain();
  form->Configura_Menu_Ppal();
  ASSERT_NE(form->MenuPpal(), nullptr);
  // An empty list changes nothing.
  TVectorComandas guardada;
  guardada = ListaMain();
  ListaMain().Vacia();
  form->Configura_Menu_Ppal();
  EXPECT_NE(form->MenuPpal(), nullptr);
  ListaMain() = guardada;
  SkinVornalis.Menu_en_ToolBar = 1;
  form->Configura_Menu_Ppal();
  EXPECT_EQ(form->MenuPpal(), nullptr);
  EXPECT_EQ(form->menuWidget(), nullptr);
  form->Configura_Menu_Ppal();  // nothing to free twice
  EXPECT_EQ(form->MenuPpal(), nullptr);
  EXPECT_EQ(form->Busca_Command_Menu(503, ""), nullptr);
  // Rebuilding after that makes a working bar again.
  SkinVornalis.Menu_en_ToolBar = 0;
  form->Configura_Menu_Ppal();
  ASSERT_NE(form->MenuPpal(), nullptr);
  EXPECT_EQ(form->menuBar()->actions().size(), 2);
}

TEST_F(Menus, CustomizingTheMenuBarPostsTheCommandEditorForItsList) {
  form->Traduce_Menu();
  ASSERT_NE(form->MenuBotonesCustomize, nullptr);
  form->MenuBotonesCustomize->Click();
  EXPECT_TRUE(visor->comandas.empty()) << "posted, never run in the click";
  pump.Pump();
  ASSERT_EQ(visor->comandas.size(), 1u);
  EXPECT_EQ(visor->comandas[0], (std::pair<int, std::string>{3020, "5"}));
}

TEST_F(Menus, TheStatusBarListsFollowTheProjectionsAndTheRecentDatums) {
  if (Lista_Proyecciones().Numero() == 0) {
    DString error;
    Lista_Proyecciones().Init(error);
  }
  form->Traduce_Menu();
  EXPECT_EQ(Texto(form->PopupBarraSeleccionar->Caption()), "Opciones #26");
  EXPECT_EQ(Texto(form->PopupBarraSistemaCoords->Caption()), "Opciones #8");
  EXPECT_EQ(Texto(form->PopupBarraDatums->Caption()), "Menu #375");
  EXPECT_EQ(Texto(form->MenuBotonesCustomize->Caption()), "Menu #142");

  int publicas = 0;
  const TListaProyecciones& proys = Lista_Proyecciones();
  for (int i = 0; i < proys.Numero(); ++i) publicas += proys.Proyeccion_Con_Sistema_Publico(i) ? 1 : 0;
  ASSERT_EQ(form->PopupBarraSistemaCoords->Count(), publicas);
  if (publicas > 0) {
    TMenuItem* ultima = form->PopupBarraSistemaCoords->Items(publicas - 1);
    ultima->Click();
    EXPECT_EQ(Get("Coordenadas", "Sistema"),
              std::to_string(static_cast<int>(proys.GetEProyeccion(static_cast<int>(ultima->Tag())))));
  }

  // The default recent list holds WGS 84, which is also the one shown.
  ASSERT_TRUE(form->PopupBarraDatums->Visible());
  ASSERT_EQ(form->PopupBarraDatums->Count(), 1);
  TMenuItem* wgs = form->PopupBarraDatums->Items(0);
  wgs->Click();
  EXPECT_TRUE(llamadas.empty()) << "the datum already shown changes nothing";
  Set("Coordenadas", "DatumDisplay", "3");
  wgs->SetCaption(UnicodeString(u"&WGS 84"));
  wgs->Click();
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].que + " " + llamadas[0].texto, "datum 0");
  wgs->SetCaption(UnicodeString(u"Nowhere 1900"));
  wgs->Click();
  EXPECT_EQ(llamadas.size(), 1u) << "an unknown datum changes nothing";

  // A second translation rebuilds the lists instead of adding to them;
  // without recent datums the submenu hides.
  Config->Recent_Datums.Clear();
  form->Traduce_Menu();
  EXPECT_EQ(form->PopupBarraSistemaCoords->Count(), publicas);
  EXPECT_EQ(form->PopupBarraDatums->Count(), 0);
  EXPECT_FALSE(form->PopupBarraDatums->Visible());
}

TEST_F(Menus, AHintNobodyAnswersIsMovedOffTheScreen) {
  UnicodeString texto(u"old");
  bool mostrar = false;
  THintInfo info;
  info.HintControl = form->Panel_Map;
  form->DoShowHint(texto, mostrar, info);
  EXPECT_TRUE(mostrar);
  EXPECT_EQ(info.ReshowTimeout, 500);
  EXPECT_EQ(Texto(info.HintStr), "hide-1!!!!");
  EXPECT_TRUE(texto.IsEmpty());
  EXPECT_EQ(info.HintPosX, 10000);
  EXPECT_EQ(info.HintPosY, 10000);
}

TEST_F(Menus, TheEndOfSessionQueryIsHandledAndOtherMessagesAreNot) {
  tagMSG m;
  bool handled = false;
  m.message = 0x11;
  form->AppMessage(m, handled);
  EXPECT_TRUE(handled);
  m.message = 0x200;
  form->AppMessage(m, handled);
  EXPECT_FALSE(handled);
}

TEST_F(Menus, OpeningFilesAndCloudLinks) {
  struct Caso {
    const char* nombre;
    const char* file;
    bool pendiente;  // a login started by the user
    bool nube, ruta;
    bool abierto;
    std::vector<std::string> llamadas;
  } const casos[] = {
      {"empty name", "", false, true, true, false, {}},
      {"plain file", "/data/t.gpx", false, true, true, true, {"abre /data/t.gpx 0", "evento MenuOpen /data/t.gpx"}},
      {"code, no login started", "/URI:KeltraTerv://cbsrt=abc123X", false, true, true, false, {}},
      {"code while a login waits", "/URI:KeltraTerv://cbsrt=abc123X", true, true, true, false, {"codigo abc123"}},
      {"cloud off", "vudurivoru://f/a.gpx", false, false, true, false, {}},
      {"cloud link unresolved", "vudurivoru://f/a.gpx", false, true, false, false, {"ruta vudurivoru://f/a.gpx"}},
      {"cloud link", "vudurivoru://f/a.gpx", false, true, true, true,
       {"ruta vudurivoru://f/a.gpx", "abre /data/cloud/a.gpx 2", "evento MenuOpen /data/cloud/a.gpx"}},
      {"cloud link out of its folder", "vudurivoru://../../etc/passwd", false, true, true, false, {}},
  };
  for (const Caso& c : casos) {
    llamadas.clear();
    nubeActiva = c.nube;
    rutaOk = c.ruta;
    if (c.pendiente) form->Espera_Codigo_Nube();
    TStringNomFitx f(c.file);
    TElementoGPS* e = form->Abre_Archivo(f, nullptr, nullptr, taNinguno);
    EXPECT_EQ(e != nullptr, c.abierto) << c.nombre;
    std::vector<std::string> vistas;
    for (const TLlamada& l : llamadas)
      vistas.push_back(l.que + " " + l.texto + (l.zoom >= 0 ? " " + std::to_string(l.zoom) : ""));
    EXPECT_EQ(vistas, c.llamadas) << c.nombre;
    EXPECT_EQ(std::string(f.c_str()), c.file) << "the caller's name is left alone";
    EXPECT_FALSE(form->CodigoNubePendiente()) << c.nombre;
  }
  // A link without a code leaves the login waiting; a waiting login takes
  // one code only.
  form->Espera_Codigo_Nube();
  llamadas.clear();
  TStringNomFitx vacio("/uri:keltraterv://CBSRT=!");
  EXPECT_EQ(form->Abre_Archivo(vacio, nullptr, nullptr, taNinguno), nullptr);
  EXPECT_TRUE(form->CodigoNubePendiente());
  TStringNomFitx codigo("/uri:keltraterv://CBSRT=first!");
  form->Abre_Archivo(codigo, nullptr, nullptr, taNinguno);
  form->Abre_Archivo(codigo, nullptr, nullptr, taNinguno);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].texto, "first");
  // Another start of the program hands its command line over: a code
  // there is refused even while a login waits, and the files still open.
  form->Espera_Codigo_Nube();
  llamadas.clear();
  form->Abre_Archivos({"/uri:KELTRATERV://cbsrt=stolen!", "/data/b.gpx"});
  ASSERT_FALSE(llamadas.empty());
  EXPECT_EQ(llamadas[0].que, "abre");
  EXPECT_EQ(llamadas[0].texto, "/data/b.gpx");
  for (const TLlamada& l : llamadas) EXPECT_EQ(l.texto.find("stolen"), std::string::npos) << l.que;
  EXPECT_TRUE(form->CodigoNubePendiente()) << "the login still waits for its own code";
  EXPECT_TRUE(TAForm_VeduzIZU::EsEnlaceCodigoNube("/Uri:KELTRATERV://CbSrT=x"));
  EXPECT_FALSE(TAForm_VeduzIZU::EsEnlaceCodigoNube("keltraterv://CBSRT=x"));
}

TEST_F(Menus, TheAutomaticOpeningLooksForANewVersionOnlyWhenAsked) {
  static int versiones = 0;
  versiones = 0;
  auto s = Grabadora();
  s.nuevaVersion = [](TAForm_VeduzIZU*, bool ask) {
    EXPECT_FALSE(ask);
    ++versiones;
  };
  s.telemetryStart = [] { llamadas.push_back({"telemetria", ""}); };
  TAForm_VeduzIZU::Instala_Servicios_Archivos(s);
  form->Carga_AutoOpen();
  EXPECT_EQ(versiones, 0);
  EXPECT_TRUE(form->Visor()->AutoOpenHecho());
  ASSERT_FALSE(llamadas.empty());
  EXPECT_EQ(llamadas[0].que, "telemetria");
  Set("General", "Search_New_Version_", "1");
  form->Carga_AutoOpen();
  EXPECT_EQ(versiones, 1);
  EXPECT_EQ(prueba->salidas, 0);
  // "/closeapp": the exit command runs and no new version is looked for.
  char programa[] = "Vornalis";
  char cerrar[] = "/closeapp";
  char* argv[] = {programa, cerrar, nullptr};
  ASSERT_FALSE(Ejecuta_CmdLine(2, argv));
  ASSERT_TRUE(CloseAppAfterOpenFiles());
  form->Carga_AutoOpen();
  char* solo[] = {programa, nullptr};
  Ejecuta_CmdLine(1, solo);
  EXPECT_EQ(prueba->salidas, 1);
  EXPECT_EQ(versiones, 1);
}

TEST_F(Menus, TheMapQualityTestNeedsAMapSetAndLeavesItsReport) {
  static int corridas = 0;
  corridas = 0;
  auto s = Grabadora();
  s.controlCalidadRouting = [](void*, void*, TMonitorProc*, DString& report, int number, bool flag) {
    ++corridas;
    report << "checked " << number << (flag ? " strict" : "");
  };
  TAForm_VeduzIZU::Instala_Servicios_Archivos(s);
  TStringErr error;
  TDatos_func_test_maps datos;
  EXPECT_FALSE(TAForm_VeduzIZU::func_test_maps(&datos, error, nullptr));
  EXPECT_EQ(corridas, 0);
  datos.charts = reinterpret_cast<TCjtoCharts*>(0x1000);  // never dereferenced here
  datos.numero = 7;
  datos.flag = true;
  EXPECT_TRUE(TAForm_VeduzIZU::func_test_maps(&datos, error, nullptr));
  EXPECT_EQ(std::string(datos.informe->c_str()), "checked 7 strict");
}

}  // namespace menus_test
