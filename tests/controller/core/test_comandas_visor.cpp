// The desktop controller's dispatchers: the chain from the desktop table to
// the common level and the viewers, the one pass of a frame's command
// through the main window, the results passed on, the arguments handlers
// get, the usage events, and the element dispatchers around them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/commands/viewers/viewer.h"
#include "model/config/config.h"

namespace {

using Segmentos = TVisor_Vornalis::TSegmentosUso;

struct Evento {
  std::string nombre;
  Segmentos segmentos;
};

// Takes the ids it is told to, and records every id offered.
class ViewerPrueba : public TViewer {
 public:
  std::vector<int>* ofrecidos;
  int toma;
  TFuncEvent** callback;
  ViewerPrueba(std::vector<int>* o, int t, TFuncEvent** cb) : ofrecidos(o), toma(t), callback(cb) {}
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    ofrecidos->push_back(c.comanda);
    if (c.comanda != toma) return false;
    *callback = c.onTerminado;
    return true;
  }
};

// The controller with a few handlers that record what they were given.
class VisorComandas : public TVisor_Vornalis {
 public:
  std::vector<std::string> llamadas;
  std::vector<Evento> eventos;
  std::vector<int> ofrecidos;  // ids that reached the viewers
  TFuncEvent* callbackViewer = nullptr;
  TElementoGPS* devuelve = nullptr;  // what the open handlers answer
  std::string texto, accedido;
  const void* monitor = reinterpret_cast<const void*>(1);
  TElementoGPS* elemento = reinterpret_cast<TElementoGPS*>(1);
  int respuestaCaja = 0;
  std::string cajaTexto;
  int cajaEstilo = -1;
  std::vector<std::pair<TElementoGPS*, int>> borrados;
  int zooms = 0;

  VisorComandas() {
    SetHookEventoUso([](void* ctx, const char* n, const Segmentos& s) {
      static_cast<VisorComandas*>(ctx)->eventos.push_back({n, s});
    }, this);
    Viewers().Anyade_Viewer(new ViewerPrueba(&ofrecidos, 200, &callbackViewer));
  }
  void OnEventoGPS(long long, long long) override {}

  void Click_Command_Edit_Undo() override { llamadas.push_back("undo"); }
  void Click_Command_Edit_Redo() override { llamadas.push_back("redo"); }
  void Click_Command_Vuelos_Crear_Track() override { llamadas.push_back("track"); }
  void Click_Command_Waypoints_Create_New() override { llamadas.push_back("wpt"); }
  TElementoGPS* Click_Command_Archivo_Abrir(const char* t, TMonitorProc* m, const char* a) override {
    llamadas.push_back("abrir");
    texto = t;
    monitor = m;
    accedido = a;
    return devuelve;
  }
  TElementoGPS* Click_Command_Waypoints_Abrir(const char* t, const char* a) override {
    texto = t;
    accedido = a;
    return devuelve;
  }
  TElementoGPS* Click_Command_Waypoints_Import_TXT(const char*) override { return devuelve; }
  TElementoGPS* Click_Command_Mapas_Crear_Vectorial_Nuevo(const char*) override { return devuelve; }
  void Click_Command_Vuelos_Unir(TElementoGPS* e, const char* t) override {
    llamadas.push_back("unir");
    elemento = e;
    texto = t ? t : "(null)";
  }
  void Click_Command_Popup_Mapas_Cerrar(TElementoGPS* e) override {
    llamadas.push_back("cerrar");
    elemento = e;
  }
  void Click_Command_Popup_Rutas_Editar(TElementoGPS* e) override {
    llamadas.push_back("ruta");
    elemento = e;
  }
  void Muestra_Graficas(TCommandVornalisadv& c) override {
    llamadas.push_back("graficas");
    elemento = c.objeto;
  }
  int Click_Command_Vistas_Ver_Lupa(int) override {
    Config->Ver_Vista_Lupa = !bool(Config->Ver_Vista_Lupa);
    return 0;
  }
  int MessageBoxGPS(const char* t, const char*, int estilo) override {
    cajaTexto = t;
    cajaEstilo = estilo;
    return respuestaCaja;
  }
  bool Show_Dialog_Input(const char* t1, const char* t2, DString& r, int, const char*, TFuncEvent*, bool,
                         bool) override {
    r = std::string(t1).append("/").append(t2).c_str();
    return true;
  }
  bool Click_Command_Archivo_LoginPasswordInputBox(TCommandVornalisadv&) override { return true; }
  bool Click_Command_Friends_Send_Beep(TElementoGPS*, DString& error) override {
    error = "no signal";
    return false;
  }
  void Click_Command_Popup_Vistas_Ver_Propiedades(TElementoGPS* e, const char*, int) override {
    llamadas.push_back("propiedades");
    elemento = e;
  }
  bool Elimina_Objeto(TElementoGPS* e, int n, bool) override {
    borrados.emplace_back(e, n);
    return true;
  }
  void ZoomRect(const TRectCoord&, double, bool) override { ++zooms; }
  TElementoGPSMultipleProps seleccion;
  TElementoGPSMultipleProps* GetSeleccionMultiple() override { return &seleccion; }

  bool Ejecuta(TCommandVornalisadv& c) { return Ejecuta_Comanda(c); }
};

TFrameFlotante* Frame(int n) {
  static char marcos[4];
  return reinterpret_cast<TFrameFlotante*>(&marcos[n]);
}

std::string Origen(bool menu, bool visor, bool frame, bool abrir) {
  TCommandVornalisadv c;
  c.desdeMenu = menu;
  c.visor = visor ? reinterpret_cast<TVisor_Vornalis_Comun*>(&c) : nullptr;
  c.frameOrigen = frame ? Frame(0) : nullptr;
  DString o("old");
  if (abrir)
    TVisor_Vornalis_Comun::GetAccessedFrom(c, o);
  else
    TVisor_Vornalis_Comun::GetAccessedFromMenuToolBarTeclado(c, o);
  return o.c_str();
}

TEST(ComandasVisor, WhereACommandCameFrom) {
  struct Caso {
    bool menu, visor, frame;
    const char* mtt;
    const char* abrir;
  } casos[] = {
      {true, true, true, "Menu", "DataTreeOpen"},
      {true, false, false, "Menu", "MenuOpenSpecificType"},
      {false, true, true, "ToolBar", "ToolBar"},
      {false, false, true, "Teclado", "ToolBar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mtt);
    EXPECT_EQ(Origen(c.menu, c.visor, c.frame, false), c.mtt);
    EXPECT_EQ(Origen(c.menu, c.visor, c.frame, true), c.abrir);
  }
}

// The main window's chain as the test plays it: counts the passes and,
// when told to, takes the command with a result.
struct Cadena {
  int pasadas = 0;
  bool toma = false;
  TElementoGPS* resultado = nullptr;
  TFuncEvent evento{&Cadena::Run, this};
  static void Run(TParamsFuncEvent& p) {
    auto* self = static_cast<Cadena*>(p.user);
    auto* c = static_cast<TCommandVornalisadv*>(p.arg);
    ++self->pasadas;
    if (self->toma) {
      c->ejecutada = true;
      c->resultado = self->resultado;
    }
  }
};

TEST(ComandasVisor, AFramesCommandGoesOnceThroughTheMainWindow) {
  TElementoGPS pista(togTrack, nullptr);
  struct Caso {
    int frame;  // -1 none, 0 the own 2D frame, 1 another
    int reenvios;
    bool toma;
    int pasadas, reenviosDespues, undos;
    bool resultado;
  } casos[] = {
      {1, 0, false, 1, 1, 1, true},  // round once, then run here
      {1, 0, true, 1, 1, 0, true},   // the frame took it: its result
      {1, 1, false, 0, 1, 1, true},  // the constructor's count: never
      {0, 0, false, 0, 0, 1, true},  // the own 2D frame: never
      {-1, 0, false, 0, 0, 1, true}, // the main window: never
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.frame << " " << k.reenvios << " " << k.toma);
    VisorComandas v;
    Cadena cadena;
    cadena.toma = k.toma;
    cadena.resultado = &pista;
    v.SetFrame2DPropio(Frame(0));
    v.SetEventoEjecutaComanda(&cadena.evento);
    TCommandVornalisadv c(TComandasVornalis(1901), "");
    c.frameOrigen = k.frame < 0 ? nullptr : Frame(k.frame);
    c.reenvios = k.reenvios;
    EXPECT_EQ(v.Ejecuta(c), k.resultado);
    EXPECT_EQ(cadena.pasadas, k.pasadas);
    EXPECT_EQ(c.reenvios, k.reenviosDespues);
    EXPECT_EQ(int(v.llamadas.size()), k.undos);
    // The same object dispatched again never goes round a second time.
    v.Ejecuta(c);
    EXPECT_EQ(cadena.pasadas, k.pasadas);
  }
}

TEST(ComandasVisor, AFrameThatTakesTheCommandWithNoResultLeavesItUnhandled) {
  VisorComandas v;
  Cadena cadena;
  cadena.toma = true;
  v.SetEventoEjecutaComanda(&cadena.evento);
  TCommandVornalisadv c(TComandasVornalis(1901), "");
  c.frameOrigen = Frame(1);
  c.reenvios = 0;
  EXPECT_FALSE(v.Ejecuta(c));
  EXPECT_TRUE(v.llamadas.empty());
}

TEST(ComandasVisor, InertIdsAnswerHandledAndChangeNothing) {
  TElementoGPS pista(togTrack, nullptr);
  for (int id : {865, 1636, 1663, 2448}) {
    SCOPED_TRACE(id);
    VisorComandas v;
    TCommandVornalisadv c(TComandasVornalis(id), "x", &pista, true);
    EXPECT_TRUE(v.Ejecuta(c));
    EXPECT_TRUE(v.llamadas.empty());
    EXPECT_TRUE(v.ofrecidos.empty());
    EXPECT_TRUE(v.eventos.empty());
    EXPECT_EQ(c.objeto, &pista);
    EXPECT_EQ(c.resultado, nullptr);
    EXPECT_EQ(c.reenvios, 1);
    EXPECT_FALSE(c.dataResultado->AlreadyInDataMap("LogoutConfirmed"));
  }
}

TEST(ComandasVisor, UnknownIdsFallThroughToTheViewers) {
  VisorComandas v;
  TCommandVornalisadv ninguna(cmdNinguna, "");
  EXPECT_FALSE(v.Ejecuta(ninguna));
  TCommandVornalisadv rara(TComandasVornalis(99999), "");
  EXPECT_FALSE(v.Ejecuta(rara));
  TCommandVornalisadv login(TComandasVornalis(200), "");
  EXPECT_TRUE(v.Ejecuta(login));
  EXPECT_EQ(v.ofrecidos, (std::vector<int>{-1, 99999, 200}));
}

TEST(ComandasVisor, OpenCommandsPassTheHandlersElementOnEvenWhenNull) {
  TElementoGPS pista(togTrack, nullptr);
  for (int id : {554, 402, 415, 314}) {
    for (TElementoGPS* r : {&pista, static_cast<TElementoGPS*>(nullptr)}) {
      SCOPED_TRACE(testing::Message() << id << (r ? " element" : " null"));
      VisorComandas v;
      v.devuelve = r;
      TCommandVornalisadv c(TComandasVornalis(id), "a.gpx");
      EXPECT_EQ(v.Ejecuta(c), r != nullptr);
      EXPECT_EQ(c.resultado, r);
      // A cancelled open is not handled, and goes nowhere else.
      EXPECT_TRUE(v.ofrecidos.empty());
    }
  }
}

TEST(ComandasVisor, OpenFilesGetTheTextTheOriginAndNoMonitor) {
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(554), "a.gpx", nullptr, true);
  c.monitor = reinterpret_cast<TMonitorProc*>(&c);
  c.frameOrigen = Frame(1);
  v.Ejecuta(c);
  EXPECT_EQ(v.texto, "a.gpx");
  EXPECT_EQ(v.monitor, nullptr);
  EXPECT_EQ(v.accedido, "DataTreeOpen");
}

TEST(ComandasVisor, HandlersGetTheElementTheTablesName) {
  TElementoGPS objetivo(togMapa, nullptr), seleccionado(togRuta, nullptr);
  // 353 and 850 act on the selection, whatever the command names.
  for (int id : {353, 850}) {
    VisorComandas v;
    v.SetSeleccionado(&seleccionado);
    TCommandVornalisadv c(TComandasVornalis(id), "", &objetivo);
    EXPECT_TRUE(v.Ejecuta(c));
    EXPECT_EQ(v.elemento, &seleccionado) << id;
  }
  // Joining tracks from the menu asks for everything; on an element it
  // gets the element and the text.
  VisorComandas v;
  TCommandVornalisadv general(TComandasVornalis(729), "t", &objetivo);
  v.Ejecuta(general);
  EXPECT_EQ(v.elemento, nullptr);
  EXPECT_EQ(v.texto, "(null)");
  TCommandVornalisadv enElemento(TComandasVornalis(729), "t", &objetivo);
  EXPECT_FALSE(v.Ejecuta_Comanda_Obj(enElemento));
  EXPECT_EQ(v.elemento, &objetivo);
  EXPECT_EQ(v.texto, "t");
}

TEST(ComandasVisor, GraphsOpenWithoutTheTargetAndItStaysCleared) {
  TElementoGPS pista(togTrack, nullptr);
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(703), "", &pista, true);
  EXPECT_TRUE(v.Ejecuta(c));
  EXPECT_EQ(v.elemento, nullptr);
  EXPECT_EQ(c.objeto, nullptr);
  ASSERT_EQ(v.eventos.size(), 1u);
  EXPECT_EQ(v.eventos[0].nombre, "OpenGraph");
  EXPECT_EQ(v.eventos[0].segmentos, (Segmentos{{"AccessedFrom", "Menu"}}));
}

TEST(ComandasVisor, UsageEventsOfTheGeneralCommands) {
  struct Caso {
    int id;
    bool menu, visor, frame;
    const char* evento;
    Segmentos segmentos;
  } casos[] = {
      {1901, false, true, false, "UndoRedo", {{"Tool", "Undo"}, {"AccessedFrom", "ToolBar"}}},
      {1902, false, false, false, "UndoRedo", {{"Tool", "Redo"}, {"AccessedFrom", "Teclado"}}},
      {720, true, false, true, "OpenTrackEditor", {{"AccessedFrom", "NewTrackOnTree"}}},
      {720, true, false, false, "OpenTrackEditor", {{"AccessedFrom", "NewTrackOnMainMenu"}}},
      {408, true, false, true, "CreateWaypoint", {{"AccessedFrom", "DataTreeNew"}}},
      {408, true, false, false, "CreateWaypoint", {{"AccessedFrom", "MenuNew"}}},
      {408, false, true, false, "CreateWaypoint", {{"AccessedFrom", "ToolBar"}}},
      {408, false, false, false, "CreateWaypoint", {{"AccessedFrom", "ListaWaypoints"}}},
      {702, true, false, false, "OpenList", {{"List", "ListaTracks"}}},
      {223, true, false, false, "OpenOtherWindow", {{"Tool", "ViewNavigationWindow"}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.id << " " << k.menu << k.visor << k.frame);
    VisorComandas v;
    TCommandVornalisadv c(TComandasVornalis(k.id), "", nullptr, k.menu);
    c.visor = k.visor ? &v : nullptr;
    c.frameOrigen = k.frame ? Frame(1) : nullptr;
    EXPECT_TRUE(v.Ejecuta(c));
    ASSERT_EQ(v.eventos.size(), 1u);
    EXPECT_EQ(v.eventos[0].nombre, k.evento);
    EXPECT_EQ(v.eventos[0].segmentos, k.segmentos);
  }
}

class ComandasVisorConfig : public testing::Test {
 protected:
  std::unique_ptr<TConfig> config = std::make_unique<TConfig>();
  VisorComandas v;
  void SetUp() override { Config = config.get(); }
  void TearDown() override { Config = nullptr; }
};

TEST_F(ComandasVisorConfig, TheMagnifierReportsItsNewState) {
  Config->Ver_Vista_Lupa = false;
  TCommandVornalisadv c(TComandasVornalis(108), "");
  v.Ejecuta(c);
  v.Ejecuta(c);
  ASSERT_EQ(v.eventos.size(), 2u);
  EXPECT_EQ(v.eventos[0].segmentos, (Segmentos{{"Tool", "ActivateMagnifyingWindow_ON"}}));
  EXPECT_EQ(v.eventos[1].segmentos, (Segmentos{{"Tool", "ActivateMagnifyingWindow_OFF"}}));
}

TEST_F(ComandasVisorConfig, CreatingWaypointsByClickingTogglesAndReportsOnlyTheStart) {
  TCommandVornalisadv c(TComandasVornalis(1904), "");
  v.Ejecuta(c);
  EXPECT_EQ(v.GetEstado(), ewmCrearWpts);
  v.Ejecuta(c);
  EXPECT_EQ(v.GetEstado(), ewmNormal);
  ASSERT_EQ(v.eventos.size(), 1u);
  EXPECT_EQ(v.eventos[0].nombre, "CreateWptsClicking");
  EXPECT_TRUE(v.eventos[0].segmentos.empty());
}

TEST_F(ComandasVisorConfig, PlaySettingsCycleBetweenOffAndTheirValue) {
  struct Caso {
    int id;
    TintConfig* ajuste;
    int on;
  } casos[] = {{712, &Config->Enviar_Pos_Animacion, 1},
               {730, &Config->Enviar_Pos_Animacion, 2},
               {731, &Config->Enviar_Pos_AnimacionPDA, 1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.id);
    *k.ajuste = 0;
    TCommandVornalisadv c(TComandasVornalis(k.id), "");
    v.Ejecuta(c);
    EXPECT_EQ(int(*k.ajuste), k.on);
    *k.ajuste = 7;
    v.Ejecuta(c);
    EXPECT_EQ(int(*k.ajuste), 0);
  }
}

TEST_F(ComandasVisorConfig, GridsFromTheMenuGetASpacingOnlyWhenTheyHaveNone) {
  struct Caso {
    int id;
    float antes, despues;
    const char* tool;
  } casos[] = {{113, 0.0f, 25.0f, "ViewProjectionGrid_ON"},
               {113, 10.0f, 10.0f, "ViewProjectionGrid_ON"},
               {114, 0.0f, 1.0f, "ViewDegreesGrid_ON"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.id << " " << k.antes);
    VisorComandas w;
    const bool utm = k.id == 113;
    (utm ? Config->Pinta_Rejilla_UTM : Config->Pinta_Rejilla_Grados) = false;
    (utm ? Config->Escala_Rejilla_UTM : Config->Escala_Rejilla_Grados) = k.antes;
    TElementoGPS mapa(togMapa, nullptr);
    TCommandVornalisadv c(TComandasVornalis(k.id), "", &mapa);
    EXPECT_FALSE(w.Ejecuta_Comanda_Obj(c));
    EXPECT_TRUE(bool(utm ? Config->Pinta_Rejilla_UTM : Config->Pinta_Rejilla_Grados));
    EXPECT_EQ(float(utm ? Config->Escala_Rejilla_UTM : Config->Escala_Rejilla_Grados), k.despues);
    ASSERT_EQ(w.eventos.size(), 1u);
    EXPECT_EQ(w.eventos[0].segmentos, (Segmentos{{"Tool", k.tool}}));
  }
}

TEST(ComandasVisor, InlineDialogsWriteTheirAnswersIntoTheResultMap) {
  for (int respuesta : {6, 7, 2}) {
    VisorComandas v;
    v.respuestaCaja = respuesta;
    TCommandVornalisadv c(TComandasVornalis(6240), "");
    EXPECT_TRUE(v.Ejecuta(c));
    bool confirmado = !(respuesta == 6);
    ASSERT_TRUE(c.dataResultado->GetBool("LogoutConfirmed", confirmado));
    EXPECT_EQ(confirmado, respuesta == 6);
    EXPECT_EQ(v.cajaEstilo, 0x14);
  }
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(4702), "");
  c.dataParams->AddString("title", "T");
  c.dataParams->AddString("question", "Q");
  EXPECT_TRUE(v.Ejecuta(c));
  EXPECT_EQ(c.dataResultado->GetStringDef("response", ""), "Q/T");
  bool ok = false;
  EXPECT_TRUE(c.dataResultado->GetBool("result", ok) && ok);
}

TEST(ComandasVisor, TheLoginCarriesTheCallersCallback) {
  VisorComandas v;
  TFuncEvent terminado;
  TCommandVornalisadv c(TComandasVornalis(2644), "user", nullptr, false, nullptr, &terminado);
  EXPECT_TRUE(v.Ejecuta(c));
  EXPECT_EQ(v.ofrecidos, (std::vector<int>{200}));
  EXPECT_EQ(v.callbackViewer, &terminado);
}

// ---- Commands on elements ----

TEST(ComandasVisorObj, WithoutAnElementTheyAreGeneralCommands) {
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(1901), "");
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(c));
  EXPECT_EQ(v.llamadas, (std::vector<std::string>{"undo"}));
  // An element command that no element table knows is tried as a general one.
  TElementoGPS pista(togTrack, nullptr);
  TCommandVornalisadv g(TComandasVornalis(1902), "", &pista);
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(g));
  EXPECT_EQ(v.llamadas.back(), "redo");
}

TEST(ComandasVisorObj, ResultsOfTheTwoLevels) {
  TElementoGPS mapa(togMapa, nullptr);
  VisorComandas v;
  struct Caso {
    int id;
    bool resultado;
  } casos[] = {
      {1909, false},  // desktop level: handled answers null
      {545, true},    // but the login box answers its own result
      {353, true},    // common level: handled answers 1
      {2357, false},  // inert, and never passed on
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.id);
    TCommandVornalisadv c(TComandasVornalis(k.id), "", &mapa);
    EXPECT_EQ(v.Ejecuta_Comanda_Obj(c), k.resultado);
  }
  EXPECT_TRUE(v.ofrecidos.empty());
  EXPECT_EQ(v.borrados, (std::vector<std::pair<TElementoGPS*, int>>{{&mapa, 0}}));
}

TEST(ComandasVisorObj, ObjDFillsInTheSelectedElement) {
  TElementoGPS pista(togTrack, nullptr);
  VisorComandas v;
  v.SetSeleccionado(&pista);
  TCommandVornalisadv c(TComandasVornalis(751), "");
  EXPECT_TRUE(v.Ejecuta_Comanda_ObjD(c));
  EXPECT_EQ(c.objeto, &pista);
  EXPECT_EQ(v.llamadas, (std::vector<std::string>{"propiedades"}));
  // Nothing selected: the general dispatcher gets it.
  VisorComandas w;
  TCommandVornalisadv g(TComandasVornalis(1901), "");
  EXPECT_TRUE(w.Ejecuta_Comanda_ObjD(g));
  EXPECT_EQ(w.llamadas, (std::vector<std::string>{"undo"}));
}

TEST(ComandasVisorObj, AFailedBeepShowsItsErrorAndStillCountsAsHandled) {
  TElementoGPS amigo(togTrack, nullptr);
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(3208), "", &amigo);
  EXPECT_TRUE(v.Ejecuta_Comanda_Obj(c));
  EXPECT_EQ(v.cajaTexto, "no signal");
  EXPECT_EQ(v.cajaEstilo, 16);
}

TEST(ComandasVisorObj, LaterRunsGoToTheMainWindowsQueue) {
  VisorComandas v;
  int posteados = 0;
  v.SetPostComanda([](void* o, const TCommandVornalisadv&) { ++*static_cast<int*>(o); }, &posteados);
  TCommandVornalisadv c(TComandasVornalis(1901), "");
  EXPECT_TRUE(v.Ejecuta_Comanda_UI(c, false));
  EXPECT_EQ(posteados, 1);
  EXPECT_TRUE(v.llamadas.empty());
  EXPECT_TRUE(v.Ejecuta_Comanda_UI(c, true));
  EXPECT_EQ(v.llamadas, (std::vector<std::string>{"undo"}));
}

TEST(ComandasVisorObj, ClosingTheSelectionDeletesFromTheLastToTheFirst) {
  VisorComandas v;
  TCommandVornalisadv c(TComandasVornalis(750), "");
  EXPECT_FALSE(v.Ejecuta_Comanda_MultpObj(c));  // empty selection
  std::vector<std::unique_ptr<TElementoGPS>> pistas;
  for (int i = 0; i < 5; ++i) {
    pistas.push_back(std::make_unique<TElementoGPS>(togTrack, nullptr));
    v.seleccion.Anyade(*pistas.back());
  }
  EXPECT_TRUE(v.Ejecuta_Comanda_MultpObj(c));
  EXPECT_EQ(v.seleccion.Numero(), 0);
  ASSERT_EQ(v.borrados.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(v.borrados[i].first, pistas[4 - i].get());
    EXPECT_EQ(v.borrados[i].second, i == 0 ? 0 : 1);
  }
}

// The document's track set as the test plays it.
class Conjunto : public TElementoGPS {
 public:
  std::vector<TElementoGPS*> hijos;
  Conjunto() : TElementoGPS(togTrack, nullptr) {}
  int Numero() const override { return int(hijos.size()); }
  TElementoGPS* ElemN(int i) override { return hijos[i]; }
};

TEST(ComandasVisorObj, ClosingAllButTheSelectionKeepsTheSelectedTracks) {
  class VisorPistas : public VisorComandas {
   public:
    Conjunto pistas;
    TElementoGPS* Coleccion_Lista(TComandasVornalis c) override { return c == 702 ? &pistas : nullptr; }
  } v;
  TElementoGPS a(togTrack, nullptr), b(togTrack, nullptr), c(togTrack, nullptr), d(togTrack, nullptr);
  v.pistas.hijos = {&a, &b, &c, &d};
  v.seleccion.Anyade(b);
  v.seleccion.Anyade(d);
  TCommandVornalisadv cmd(TComandasVornalis(786), "");
  EXPECT_TRUE(v.Ejecuta_Comanda_MultpObj(cmd));
  EXPECT_EQ(v.borrados, (std::vector<std::pair<TElementoGPS*, int>>{{&c, 0}, {&a, 0}}));
  EXPECT_EQ(v.seleccion.Numero(), 2);
}

TEST(ComandasVisorObj, ZoomingToASelectionWithoutExtentDoesNotMove) {
  VisorComandas v;
  TElementoGPS vacio(togTrack, nullptr);
  v.seleccion.Anyade(vacio);
  TCommandVornalisadv c(TComandasVornalis(123), "");
  EXPECT_TRUE(v.Ejecuta_Comanda_MultpObj(c));
  EXPECT_EQ(v.zooms, 0);
  TCommandVornalisadv otra(TComandasVornalis(1901), "");
  EXPECT_FALSE(v.Ejecuta_Comanda_MultpObj(otra));
}

}  // namespace

namespace {

// Whatever id arrives, with or without an element and settings, the
// dispatchers answer without touching what is not there.
TEST(ComandasVisorBarrido, EveryIdRunsWithNothingBehindIt) {
  class VisorVacio : public TVisor_Vornalis {
   public:
    void OnEventoGPS(long long, long long) override {}
  };
  TElementoGPS pista(togTrack, nullptr);
  for (bool conConfig : {false, true}) {
    std::unique_ptr<TConfig> config = conConfig ? std::make_unique<TConfig>() : nullptr;
    Config = config.get();
    VisorVacio v;
    for (int id = -1; id <= 7000; ++id) {
      TCommandVornalisadv general(TComandasVornalis(id), "");
      v.Ejecuta_Comanda(general);
      TCommandVornalisadv sinElemento(TComandasVornalis(id), "");
      v.Ejecuta_Comanda_Obj(sinElemento);
      TCommandVornalisadv conElemento(TComandasVornalis(id), "", &pista);
      v.Ejecuta_Comanda_Obj(conElemento);
    }
    Config = nullptr;
  }
  SUCCEED();
}

}  // namespace
