// Dialog answers that continue a waiting command, the error display, the
// repeat of a confirmed command, and the small commands and callbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "controller/core/visor_continuaciones.h"
#include "controller/core/visor_registros.h"
#include "controller/core/visor_servicios_ui.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/nuvolfiledata.h"
#include "model/tree/tipoobjetogps.h"

namespace {

using L = std::vector<std::string>;

struct Entorno : TEstadoEntornoNada {
  bool flota = false;
  using TEstadoEntornoNada::Flota_EsActivo;
  bool Flota_EsActivo() const override { return flota; }
};

class VisorCont : public TVisor_Vornalis_Comun {
 public:
  L llamadas;
  bool logueado = false;
  void A(const std::string& s) { llamadas.push_back(s); }
  static std::string E(TElementoGPS* e) { return e ? "e" : "null"; }

  void OnEventoGPS(long long, long long) override {}
  int MessageBoxGPS(const char* t, const char* title, int style) override {
    A(std::string("box ") + t + " " + title + " " + std::to_string(style));
    return 1;
  }
  void Actu_Checks_Global(bool f) override { A(std::string("checks ") + (f ? "1" : "0")); }
  void Modificado_Objetos(bool all, TElementoGPS* e, int flags) override {
    A("modificado " + std::to_string(all) + " " + E(e) + " " + std::to_string(flags));
  }
  void InvalidateAll(TTipoInvalidate*) override { A("repaint"); }
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados) override { A("datos " + E(e)); }
  bool IsMyKeltraLoggedIn(bool) override { return logueado; }
  void Click_Command_Popup_Archivo_nuvol_StartOruAmazon(bool n) override { A("nube " + std::to_string(n)); }
  bool Ejecuta_Comanda_Obj(TCommandVornalisadv& c) override {
    A("obj " + std::to_string(int(c.comanda)) + " " + c.param.c_str() + " " + E(c.objeto));
    return true;
  }
  // The continuations.
  void Click_Command_Popup_Vuelos_Reducir_Puntos2(TElementoGPS* e, const DString& t) override { A("10 " + E(e) + " " + t.c_str()); }
  void Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS* e, const DString& t) override { A("11 " + E(e) + " " + t.c_str()); }
  void Click_Command_Vistas_Girar_paso2(const DString& t) override { A(std::string("28 ") + t.c_str()); }
  void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS* e, const DString& t) override { A("34 " + E(e) + " " + t.c_str()); }
  void Click_Command_Waypoints_Archivo_Nuevo_paso2(const DString& t) override { A(std::string("38 ") + t.c_str()); }
  void Click_Command_Rutas_Crear_Dlg_paso2(const DString& t) override { A(std::string("39 ") + t.c_str()); }
  void Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS* e, const char* t) override { A("53 " + E(e) + " " + t); }
  void Click_Command_Friends_Add_paso2(int n, void*) override { A("68 add " + std::to_string(n)); }
  void Click_Command_Friends_Add_paso3(const DString& t, void*, bool a, bool b) override {
    A("57 " + std::string(t.c_str()) + " " + std::to_string(a) + std::to_string(b));
  }
  void Click_Command_Friends_Register_paso2(const DString& t, void*) override {
    A("58 " + std::string(t.c_str()) + " kind " + std::to_string(GetTipoInputPendiente()));
  }
  void Click_Command_Friends_Register_paso3(const DString& a, const DString& b, void*) override {
    A("59 " + std::string(a.c_str()) + " " + b.c_str() + " kind " + std::to_string(GetTipoInputPendiente()));
  }
  void Click_Command_Friends_Send_SMS_paso2(TElementoGPS* e, const DString& t) override { A("60 " + E(e) + " " + t.c_str()); }
  void Click_Command_Popup_SendTo_Friend_paso3(TElementoGPS* e, void* e2, const DString& t) override {
    A("67 " + E(e) + " " + (e2 ? "e2" : "null") + " " + t.c_str());
  }
};

class ContinuacionesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    v.SetEstadoEntorno(&entorno);
    Servicios_Visor_UI() = TServiciosVisorUI();
    gServicio = &servicio;
  }
  void TearDown() override {
    Config = nullptr;
    Servicios_Visor_UI() = TServiciosVisorUI();
    gServicio = nullptr;
  }
  static void S(const std::string& s) {
    if (gServicio) gServicio->push_back(s);
  }
  static inline L* gServicio = nullptr;
  std::unique_ptr<TConfig> config_;
  Entorno entorno;
  VisorCont v;
  L servicio;
  TElementoGPS* elem = reinterpret_cast<TElementoGPS*>(0x2000);
};

TEST_F(ContinuacionesTest, AnswerToQuestion43IsStoredAndTheStateCancelled) {
  struct Caso {
    int kind, respuesta, guardada, kindDespues;
  };
  const Caso casos[] = {{43, 6, 1, 0}, {43, 7, 2, 0}, {43, 2, 2, 0}, {65, 6, 0, 65}, {12, 6, 0, 0}};
  for (const Caso& k : casos) {
    v.SetRespuestaPregunta43(0);
    v.SetPendiente(k.kind, elem);
    v.EndMessageBoxC(k.respuesta);
    EXPECT_EQ(v.GetRespuestaPregunta43(), k.guardada) << k.kind << " " << k.respuesta;
    EXPECT_EQ(v.GetTipoInputPendiente(), k.kindDespues) << k.kind;
  }
}

TEST_F(ContinuacionesTest, OkContinuesTheWaitingCommandWithTheText) {
  struct Caso {
    int kind;
    std::string llamada;
  };
  const Caso casos[] = {
      {10, "10 e 25"},  {11, "11 e 25"},      {28, "28 25"},     {34, "34 e 25"},       {38, "38 25"},
      {39, "39 25"},    {53, "53 e 25"},      {57, "57 25 10"},  {60, "60 e 25"},       {67, "67 e e2 25"},
  };
  for (const Caso& k : casos) {
    v.llamadas.clear();
    v.SetPendiente(k.kind, elem, reinterpret_cast<void*>(0x3000));
    v.EndInputTextC(1, DString("25"));
    EXPECT_EQ(v.llamadas, L{k.llamada}) << k.kind;
    EXPECT_EQ(v.GetTipoInputPendiente(), 0) << k.kind;
    EXPECT_EQ(v.GetElemPendiente(), nullptr) << k.kind;
  }
}

TEST_F(ContinuacionesTest, CancelRunsNothingButClearsExceptKind65) {
  v.SetPendiente(10, elem);
  v.EndInputTextC(2, DString("25"));
  EXPECT_TRUE(v.llamadas.empty());
  EXPECT_EQ(v.GetTipoInputPendiente(), 0);
  EXPECT_EQ(v.GetElemPendiente(), nullptr);
  v.SetPendiente(65, elem);
  v.EndInputTextC(1, DString("25"));
  EXPECT_EQ(v.GetTipoInputPendiente(), 65);
  EXPECT_EQ(v.GetElemPendiente(), elem);
}

TEST_F(ContinuacionesTest, RegistrationStepsSeeTheKindClearedAndKeepTheElement) {
  const DString nombre("ana");
  v.SetPendiente(58, elem);
  v.EndInputTextC(1, DString("600"));
  v.SetPendiente(59, elem, nullptr, &nombre);
  v.EndInputTextC(1, DString("1234"));
  EXPECT_EQ(v.llamadas, (L{"58 600 kind 0", "59 ana 1234 kind 0"}));
  EXPECT_EQ(v.GetElemPendiente(), elem);
}

TEST_F(ContinuacionesTest, TelephoneCodeFailureKeepsTheQuestionOpen) {
  static bool acepta;
  Servicios_Visor_UI().setInternationalTelCode = [](const DString& code, DString& error) {
    if (acepta) return true;
    error = DString("bad code ") += code;
    return false;
  };
  acepta = false;
  v.SetPendiente(68, elem);
  v.EndInputTextC(1, DString("+x"));
  EXPECT_EQ(v.GetTipoInputPendiente(), 68);
  ASSERT_EQ(v.llamadas.size(), 1u);
  EXPECT_NE(v.llamadas[0].find("box bad code +x"), std::string::npos);
  acepta = true;
  v.llamadas.clear();
  v.EndInputTextC(1, DString("+34"));
  EXPECT_EQ(v.llamadas, L{"68 add 0"});
  EXPECT_EQ(v.GetTipoInputPendiente(), 0);
}

TEST_F(ContinuacionesTest, ShowErrorByKindOfText) {
  Servicios_Visor_UI().messageBoxWarning = [](const char* t, const char*) {
    S(std::string("warning ") + t);
    return 1;
  };
  v.ShowError(CDString("noerror"));
  v.ShowError(CDString(""));
  EXPECT_TRUE(v.llamadas.empty());
  EXPECT_TRUE(servicio.empty());
  v.ShowError(CDString("@careful"));
  EXPECT_EQ(servicio, L{"warning @careful"});
  v.ShowError(CDString("broken"));
  ASSERT_EQ(v.llamadas.size(), 1u);
  EXPECT_EQ(v.llamadas[0].rfind("box broken ", 0), 0u);
  EXPECT_EQ(v.llamadas[0].substr(v.llamadas[0].size() - 3), " 16");
}

TEST_F(ContinuacionesTest, ErrorsFromAWorkerShowLaterOnTheMainThread) {
  TThreadQOR::SetThisAsMainThread();
  TPostExecutePump pump;
  std::thread([&] { v.ShowError(CDString("from worker")); }).join();
  // A report channel error, and a plain report that is not taken.
  v.OnWarningRel(5, "channel", 1);
  v.OnWarningRel(5, "note", 4);
  EXPECT_TRUE(v.llamadas.empty());
  pump.Pump();
  ASSERT_EQ(v.llamadas.size(), 2u);
  EXPECT_EQ(v.llamadas[0].rfind("box from worker", 0), 0u);
  EXPECT_EQ(v.llamadas[1].rfind("box channel", 0), 0u);
}

// A box that runs the event loop while it is open.
class VisorBucle : public VisorCont {
 public:
  TPostExecutePump* pump = nullptr;
  int MessageBoxGPS(const char* t, const char* title, int style) override {
    VisorCont::MessageBoxGPS(t, title, style);
    if (pump) pump->Pump();
    return 1;
  }
};

TEST_F(ContinuacionesTest, ManyWorkerErrorsAllArriveAndAChannelErrorDuringABoxIsDropped) {
  TThreadQOR::SetThisAsMainThread();
  TPostExecutePump pump;
  std::vector<std::thread> hilos;
  for (int i = 0; i < 4; ++i) hilos.emplace_back([&, i] { v.ShowError(CDString(("w" + std::to_string(i)).c_str())); });
  for (auto& h : hilos) h.join();
  pump.Pump();
  std::vector<std::string> vistos = v.llamadas;
  std::sort(vistos.begin(), vistos.end());
  ASSERT_EQ(vistos.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(vistos[i].rfind("box w" + std::to_string(i), 0), 0u);

  VisorBucle b;
  b.pump = &pump;
  b.OnWarningRel(1, "first", 1);
  b.OnWarningRel(1, "second", 1);
  pump.Pump();
  ASSERT_EQ(b.llamadas.size(), 1u);
  EXPECT_EQ(b.llamadas[0].rfind("box first", 0), 0u);
}

// A modal text dialog that answers at once.
class VisorModal : public VisorCont {
 public:
  bool ok = true;
  bool Show_Dialog_Input(const char*, const char*, DString& respuesta, int, const char*, TFuncEvent*, bool,
                         bool) override {
    respuesta = "dump";
    return ok;
  }
};

TEST_F(ContinuacionesTest, DebugEntryAnsweredModallyIsLoggedAtOnce) {
  VisorModal m;
  TCommandVornalisadv c(TComandasVornalis(2603), "");
  EXPECT_TRUE(m.Ejecuta_Comanda(c));
  EXPECT_EQ(m.GetTipoInputPendiente(), 0);
  m.ok = false;
  EXPECT_TRUE(m.Ejecuta_Comanda(c));
  EXPECT_EQ(m.GetTipoInputPendiente(), 44);
}

class VisorEscritorio : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

TEST_F(ContinuacionesTest, DesktopDialogsAreModalThroughTheProgramsWindows) {
  VisorEscritorio d;
  DString r("x");
  // Nothing installed: a cancel, never a made-up answer.
  EXPECT_FALSE(d.Show_Dialog_Input("Q", "T", r, 0, "", nullptr, false, false));
  Servicios_Visor_UI().inputTexto = [](const char* prompt, const char* title, DString& value) {
    S(std::string(prompt) + "|" + title + "|" + value.c_str());
    value = "typed";
    return true;
  };
  EXPECT_TRUE(d.Show_Dialog_Input("Q", "T", r, 0, "", nullptr, false, false));
  EXPECT_STREQ(r.c_str(), "typed");
  EXPECT_EQ(servicio, L{"Q|T|x"});

  VectorS<DString> opciones(0, 3);
  opciones << DString("a") << DString("b");
  int eleccion = 0;
  bool luego = true;
  Servicios_Visor_UI().preguntaRadios = [](VectorS<DString>& o, int& choice, const char*, const char*) {
    choice = 1;
    return o.Numero() == 2;
  };
  EXPECT_TRUE(d.Ejecuta_Dialog_Radios(opciones, eleccion, "T", "P", luego, false, nullptr, nullptr));
  EXPECT_FALSE(luego);
  EXPECT_EQ(eleccion, 1);
  // An interface that answers later takes the question instead.
  static int vistos;
  vistos = 0;
  TVisor_Vornalis_Comun::THooksDialogos h;
  h.radios = [](void*, const char*, const char*, VectorS<DString>&, int, bool, TFuncEvent*) { ++vistos; };
  d.SetHooksDialogos(h);
  EXPECT_FALSE(d.Ejecuta_Dialog_Radios(opciones, eleccion, "T", "P", luego, false, nullptr, nullptr));
  EXPECT_TRUE(luego);
  EXPECT_EQ(vistos, 1);
}

TEST_F(ContinuacionesTest, ConfirmedCommandRunsAgainForced) {
  TCallbackVornaForce cb(&v, elem, TComandasVornalis(2060));
  cb.OnCommandFoced();
  EXPECT_EQ(v.llamadas, L{"obj 2060 /force=1 e"});
}

TEST(ParametrosComandaTest, ForceAndOptionValues) {
  EXPECT_TRUE(Param_Forzado("/a=2 /force=1"));
  EXPECT_FALSE(Param_Forzado("/force=0"));
  EXPECT_FALSE(Param_Forzado(nullptr));
  struct Caso {
    const char *param, *opcion;
    bool comillas, hay;
    const char* valor;
  };
  const Caso casos[] = {
      {"/file=\"a b.gpx\" /force=1", "/file=", true, true, "a b.gpx"},
      {"/file=\"a b.gpx\" /force=1", "/file=", false, true, "\"a b.gpx\""},
      {"/x=1 /file=last", "/file=", true, true, "last"},
      {"/file= /force=1", "/file=", true, false, ""},
      {"/force=1", "/file=", true, false, ""},
  };
  for (const Caso& k : casos) {
    DString valor("old");
    EXPECT_EQ(Param_Valor_Opcion(k.param, k.opcion, valor, k.comillas), k.hay) << k.param;
    EXPECT_STREQ(valor.c_str(), k.valor) << k.param;
  }
}

TEST_F(ContinuacionesTest, LocalModeSwitchesBetween0And32) {
  const std::pair<int, int> casos[] = {{0, 32}, {32, 0}, {5, 0}};
  for (auto [antes, despues] : casos) {
    v.llamadas.clear();
    Config->Modo_Local = antes;
    v.Click_Command_Debug_ModoLocal();
    EXPECT_EQ(int(Config->Modo_Local), despues) << antes;
    EXPECT_EQ(v.llamadas, (L{"checks 0", "modificado 0 null 0"}));
  }
}

TEST_F(ContinuacionesTest, ShowListGoesThroughTheInstalledCallback) {
  static L* anotadas;
  anotadas = &servicio;
  EXPECT_EQ(v.Muestra_Lista(elem, nullptr, "T", 2, 0, -1, nullptr, nullptr), 0);
  v.SetFuncMuestraLista(
      [](void*, TElementoGPS*, int flags, void* nulo, int dos, const char* title, TFuncEvent*) {
        anotadas->push_back(std::to_string(flags) + " " + (nulo ? "x" : "null") + " " + std::to_string(dos) + " " + title);
      },
      nullptr);
  EXPECT_EQ(v.Muestra_Lista(elem, nullptr, "T", 2, 0, -1, nullptr, nullptr), 1);
  v.Muestra_Lista(elem, nullptr, "U", 1, 0, -1, nullptr, nullptr);
  v.Muestra_Lista(elem, nullptr, "V", 2, 0, 5, nullptr, nullptr);
  EXPECT_EQ(servicio, (L{std::to_string(136 | 0x2000) + " null 2 T", std::to_string(131 | 0x2000) + " null 2 U",
                         std::to_string(5 | 0x2000) + " null 2 V"}));
}

TEST_F(ContinuacionesTest, CancelAnchorFollowsTheMovingMapOrDropsTheAnchor) {
  Servicios_Visor_UI().camaraARivezoRud = [](bool on) { S("camera " + std::to_string(on)); };
  Servicios_Visor_UI().quitaAnclaje = [] { S("unanchor"); };
  v.Click_Command_Popup_Vistas_CancelAnchor();
  entorno.flota = true;
  v.Click_Command_Popup_Vistas_CancelAnchor();
  EXPECT_EQ(servicio, (L{"unanchor", "camera 1"}));
  EXPECT_EQ(v.llamadas, (L{"repaint", "repaint"}));
}

TEST_F(ContinuacionesTest, LoginContinuationStartsTheCloudOrSwitchesItOff) {
  TParamsFuncEvent p{};
  Config->Oru_Amazon = true;
  v.logueado = true;
  v.OnCommandEndLoginPasswordInputBox(p);
  EXPECT_EQ(v.llamadas, L{"nube 1"});
  EXPECT_TRUE(bool(Config->Oru_Amazon));
  v.llamadas.clear();
  v.logueado = false;
  v.OnCommandEndLoginPasswordInputBox(p);
  EXPECT_FALSE(bool(Config->Oru_Amazon));
  EXPECT_EQ(v.llamadas, L{"datos null"});
}

TEST_F(ContinuacionesTest, SoundAndVersionAddress) {
  Servicios_Visor_UI().ejecutaWAV = [](const char* path, int flags) { S(std::string(path) + " " + std::to_string(flags)); };
  v.Click_Command_Audio_Click_General();
  ASSERT_EQ(servicio.size(), 1u);
  const std::string fin = "symbols/sounds/Alarm2.wav 0";
  EXPECT_EQ(servicio[0].substr(servicio[0].size() - fin.size()), fin);
  Servicios_Visor_UI().bundleName = [] { return "vornalis.desktop"; };
  DString url("https://x/v?a=1");
  v.AddVersionUrl(url);
  EXPECT_STREQ(url.c_str(), "https://x/v?a=1&iphoneproduct=vornalis.desktop");
}

// An element whose cloud data the test decides.
class ElemNube : public TElementoGPS {
 public:
  bool tieneNube = false;
  ElemNube() : TElementoGPS(togBaliza, nullptr) {}
  bool GetNuvol(TNuvolFileData& d, bool) override {
    d.status = 2;
    return tieneNube;
  }
};

TEST_F(ContinuacionesTest, CloudSyncOfAnElementNeedsItsDataAndTheSync) {
  static bool syncOk;
  Servicios_Visor_UI().syncNuvol = [](TNuvolFileData& d, int modo, TMonitorProc*, void*) {
    S("sync " + std::to_string(d.status) + " " + std::to_string(modo));
    return syncOk;
  };
  struct Caso {
    bool nube, sync, resultado;
    size_t llamadas;
  };
  const Caso casos[] = {{false, true, false, 0}, {true, false, false, 1}, {true, true, true, 1}};
  for (const Caso& k : casos) {
    servicio.clear();
    ElemNube e;
    e.tieneNube = k.nube;
    syncOk = k.sync;
    TDatosNuvolSync d;
    d.elemento = &e;
    d.modo = 3;
    TParamsFuncEvent p{nullptr, &d, nullptr, nullptr};
    v.fNuvol_Sync_Element(p);
    EXPECT_EQ(d.resultado, k.resultado);
    EXPECT_EQ(servicio.size(), k.llamadas);
    if (k.llamadas) EXPECT_EQ(servicio[0], "sync 2 3");
  }
}

}  // namespace
