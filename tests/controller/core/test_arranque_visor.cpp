// The controller's start-up steps and its shutdown: the steps reach the
// services above the controller in the order the main form relies on, a
// failing step says why, the stop of the running threads is logged before
// each stop, and the settings are backed up before anything is freed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "devices/livegps/api/vornaapi.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/tipoobjetogps.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/model/tree/documento_minimo.h"
#include "tests/temp_folder.h"

namespace arranque_visor {

std::vector<std::string> pasos;
bool idiomaOk = true, datumsOk = true, proyeccionesOk = true;
const char* errorPlugIns = "";

TServiciosVisor Grabadora() {
  TServiciosVisor s;
  s.cargaIdioma = [](int, DString& e) {
    pasos.push_back("idioma");
    if (!idiomaOk) e = "no language file";
    return idiomaOk;
  };
  s.leeDatums = [](DString& e) {
    pasos.push_back("datums");
    if (!datumsOk) e = "datums unreadable";
    return datumsOk;
  };
  s.initNombresDocumento = [] { pasos.push_back("nombres"); };
  s.initProyecciones = [](DString& e) {
    pasos.push_back("proyecciones");
    if (!proyeccionesOk) e = "projections";
    return proyeccionesOk;
  };
  s.initPlugIns = [](DString& e) {
    pasos.push_back("plugins");
    e = errorPlugIns;
  };
  s.aynadeProtocolosPlugIns = [] { pasos.push_back("protocolos_plugins"); };
  s.initProtocolos = [] { pasos.push_back("protocolos"); };
  s.setupWindow = [] { pasos.push_back("ventana"); };
  s.leeColoresTexturas = [] { pasos.push_back("colores"); };
  s.telemetryInit = [] { pasos.push_back("telemetria"); };
  s.nuvolsInit = [] { pasos.push_back("nuvols"); };
  s.downloadTrackProviders = [] { pasos.push_back("descarga"); };
  s.stopRouting = [] { pasos.push_back("stop_routing"); };
  s.stopNuvols = [] { pasos.push_back("stop_nuvols"); };
  s.cierraPuertos = [] { pasos.push_back("cierra_puertos"); };
  s.telemetryStop = [] { pasos.push_back("stop_telemetria"); };
  s.cancelaDescargas = [] { pasos.push_back("cancela_descargas"); };
  return s;
}

class Visor : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

class ArranqueVisor : public testing::Test {
 protected:
  void SetUp() override {
    pasos.clear();
    idiomaOk = datumsOk = proyeccionesOk = true;
    errorPlugIns = "";
    Instala_Servicios_Visor(Grabadora());
    Set_Puerta_Cambios_Dispositivo(0.0);
  }
  void TearDown() override { Instala_Servicios_Visor(TServiciosVisor()); }
};

TEST_F(ArranqueVisor, FirstStepLoadsLanguageOnceThenDatumsAndStopsAtTheFirstFailure) {
  Visor v;
  pasos.clear();
  DString error;
  EXPECT_TRUE(v.Inicializa0(error));
  EXPECT_TRUE(v.Inicializa0(error));  // the language file stays loaded
  EXPECT_EQ(pasos, (std::vector<std::string>{"idioma", "datums", "datums"}));

  Instala_Servicios_Visor(Grabadora());
  idiomaOk = false;
  pasos.clear();
  error = "";
  EXPECT_FALSE(v.Inicializa0(error));
  EXPECT_EQ(pasos, std::vector<std::string>{"idioma"});
  EXPECT_TRUE(error == "no language file");

  Instala_Servicios_Visor(Grabadora());
  idiomaOk = true;
  datumsOk = false;
  error = "";
  EXPECT_FALSE(v.Inicializa0(error));
  EXPECT_TRUE(error == "datums unreadable");
}

TEST_F(ArranqueVisor, SecondStepRunsInOrderAndOpensTheDeviceGate) {
  Visor v;
  pasos.clear();
  DString error;
  EXPECT_TRUE(v.Inicializa1(error, false));
  EXPECT_EQ(pasos, (std::vector<std::string>{"nombres", "proyecciones", "plugins", "protocolos_plugins", "protocolos",
                                             "ventana", "colores"}));
  EXPECT_DOUBLE_EQ(Puerta_Cambios_Dispositivo(), 2.0);
}

TEST_F(ArranqueVisor, SecondStepFailuresKeepTheReasonAndTheStartGoesOn) {
  struct Caso {
    bool proyecciones;
    const char* plugins;
    bool ok;
    const char* error;
  };
  const Caso casos[] = {
      {true, "", true, ""},
      {true, "bad plug-in", false, " bad plug-in"},
      {false, "", false, "projections"},
      {false, "bad plug-in", false, "projections bad plug-in"},
  };
  Visor v;
  for (const Caso& c : casos) {
    proyeccionesOk = c.proyecciones;
    errorPlugIns = c.plugins;
    pasos.clear();
    DString error;
    EXPECT_EQ(v.Inicializa1(error, false), c.ok) << c.error;
    EXPECT_STREQ(error.c_str() ? error.c_str() : "", c.error);
    // Every step runs even after a failure.
    EXPECT_EQ(pasos.back(), "colores");
  }
}

TEST_F(ArranqueVisor, WithoutSettingsNothingGoesToTheNetworkAndNoServiceIsNeeded) {
  ASSERT_EQ(Config, nullptr);
  { Visor v; }
  EXPECT_EQ(pasos, std::vector<std::string>{"cancela_descargas"});

  Instala_Servicios_Visor(TServiciosVisor());
  Visor v;
  DString error;
  EXPECT_TRUE(v.Inicializa0(error));
  EXPECT_TRUE(v.Inicializa1(error, false));
  v.CloseRunningThreads();
  EXPECT_TRUE(v.CanCloseV());
}

// Writes the common log into a file of its own while alive.
class LogDePrueba {
 public:
  explicit LogDePrueba(const std::string& file) : log_(file.c_str(), true), previo_(GetRegistraComun()) {
    SetRegistraComun(&log_);
  }
  ~LogDePrueba() { SetRegistraComun(previo_); }

 private:
  TRegistra log_;
  TRegistra* previo_;
};

std::string Lee(const std::string& file) {
  std::ifstream f(file);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(ArranqueVisor, RunningThreadsStopInOrderEachAfterItsLogLine) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.ok());
  const std::string archivo = tmp / "visor.log";
  auto v = std::make_unique<Visor>();
  ASSERT_NE(v->ThreadFastProcesses(), nullptr);
  pasos.clear();
  {
    LogDePrueba log(archivo);
    v->CloseRunningThreads();
    v.reset();
  }
  EXPECT_EQ(pasos, (std::vector<std::string>{"stop_routing", "stop_nuvols", "cierra_puertos", "stop_telemetria",
                                             "cancela_descargas"}));
  const std::string texto = Lee(archivo);
  const char* lineas[] = {"[VisorComun] Stopping routing threads...", "[VisorComun] Stopping fast processes...",
                          "[VisorComun] Stopping nuvols thread...", "[VisorComun] Stopping TiempoReal thread...",
                          "[VisorComun] Stopping countly queue thread...", "[VisorPocket] Deleting fast processes..."};
  size_t desde = 0;
  for (const char* l : lineas) {
    const size_t at = texto.find(l, desde);
    ASSERT_NE(at, std::string::npos) << l << "\n" << texto;
    desde = at;
  }
}

class ArranqueVisorConAjustes : public ArranqueVisor {
 protected:
  void SetUp() override {
    ArranqueVisor::SetUp();
    ASSERT_TRUE(docs_.ok());
    datosPrevio_ = TStringNomFitx::Ret_Path_AppData().c_str() ? TStringNomFitx::Ret_Path_AppData().c_str() : "";
    datos_ = platform::DataFolder();
    std::filesystem::create_directories(datos_);
    TStringNomFitx::Set_this_Path_de_AppData(datos_.c_str(), false);
    docsPrevio_ = TStringNomFitx::Ret_Path_MyDocs().c_str() ? TStringNomFitx::Ret_Path_MyDocs().c_str() : "";
    TStringNomFitx::Set_this_Path_MyDocuments(docs_.path().c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Init();
    boxPrevio_ = Get_Application_MessageBox();
  }
  void TearDown() override {
    Set_Application_MessageBox(boxPrevio_);
    Config = nullptr;
    config_.reset();
    TStringNomFitx::Set_this_Path_MyDocuments(docsPrevio_.c_str());
    TStringNomFitx::Set_this_Path_de_AppData(datosPrevio_.c_str(), false);
    ArranqueVisor::TearDown();
  }
  TempFolder docs_;
  std::string datos_, datosPrevio_, docsPrevio_;
  std::unique_ptr<TConfig> config_;
  TApplicationMessageBoxFn boxPrevio_ = nullptr;
};

TEST_F(ArranqueVisorConAjustes, SettingsAreBackedUpBeforeAnythingIsFreed) {
  {
    std::ofstream(datos_ + "/gps_extra.ini") << "[A]\nb=1\n";
  }
  static std::string backup;
  backup = docs_ / "backup/gps_extra.ini";
  static bool habiaBackup;
  habiaBackup = false;
  TServiciosVisor s = Grabadora();
  s.cancelaDescargas = [] { habiaBackup = std::filesystem::exists(backup); };
  Instala_Servicios_Visor(s);
  { Visor v; }
  EXPECT_TRUE(habiaBackup);
  EXPECT_EQ(Lee(backup), "[A]\nb=1\n");
  // No half-written copy is left behind.
  for (const auto& e : std::filesystem::directory_iterator(docs_ / "backup"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(ArranqueVisorConAjustes, BackupFailsWithoutADocumentsFolder) {
  Visor v;
  EXPECT_TRUE(v.Guarda_Datos_Configuracion());
  TStringNomFitx::Set_this_Path_MyDocuments("");
  EXPECT_FALSE(v.Guarda_Datos_Configuracion());
}

TEST_F(ArranqueVisorConAjustes, NetworkStepsRunOnlyWhenTheSettingsAllowThem) {
  { Visor v; }
  EXPECT_EQ(pasos, (std::vector<std::string>{"telemetria", "nuvols", "descarga", "cancela_descargas"}));
  DString v;
  Config->GetValorStr("General", "Start_Offline", v, "0");
  ASSERT_TRUE(Config->SetValorStr("General", "Start_Offline", "1", false));
  pasos.clear();
  { Visor w; }
  EXPECT_EQ(pasos, std::vector<std::string>{"cancela_descargas"});
}

int respuesta = 0;
int preguntas = 0;
int Responde(const char*, const char*, int flags) {
  ++preguntas;
  EXPECT_EQ(flags, 0x20024);
  return respuesta;
}

TEST_F(ArranqueVisorConAjustes, ClosingAsksUntilToldNotTo) {
  Set_Application_MessageBox(&Responde);
  DString previo;
  Config->GetValorStr("Windows", "Mostrar_Aviso_Cerrar", previo, "1");
  ASSERT_TRUE(Config->SetValorStr("Windows", "Mostrar_Aviso_Cerrar", "1", false));
  Visor v;
  struct Caso {
    int respuesta;
    bool cierra;
    int preguntas;  // counted over the table so far
  };
  // Yes, No, Yes with "do not ask again", then no question any more.
  const Caso casos[] = {{6, true, 1}, {7, false, 2}, {6 + 0x2000, true, 3}, {7, true, 3}};
  preguntas = 0;
  for (const Caso& c : casos) {
    respuesta = c.respuesta;
    EXPECT_EQ(v.CanCloseV(), c.cierra) << c.respuesta;
    EXPECT_EQ(preguntas, c.preguntas) << c.respuesta;
  }
}

}  // namespace arranque_visor

namespace arranque_visor {

using vornalis_test::DocumentoMinimo;

TEST_F(ArranqueVisor, AttachingTheDocumentStartsTheCommandServerOnlyWhenFull) {
  DocumentoMinimo doc;
  std::string socket;
  {
    Visor segunda;
    segunda.SetDatos(&doc, false);
    EXPECT_EQ(segunda.GetDatos(), &doc);
    EXPECT_EQ(segunda.ThreadVornaAPI(), nullptr);
    EXPECT_EQ(segunda.EventoGPS(), nullptr);

    Visor v;
    TElementoGPS otro(togVisor, nullptr);
    v.SetSeleccionado(&otro);
    v.SetDatos(&doc, true);
    EXPECT_EQ(v.GetDatos(), &doc);
    EXPECT_EQ(v.GetSeleccionado(), nullptr);
    ASSERT_NE(v.EventoGPS(), nullptr);
    ASSERT_NE(v.ThreadVornaAPI(), nullptr);
    socket = v.ThreadVornaAPI()->SocketPath();
    EXPECT_TRUE(std::filesystem::exists(socket)) << socket;
    // Attached again: one server, on the same socket.
    v.SetDatos(&doc, true);
    ASSERT_NE(v.ThreadVornaAPI(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(v.ThreadVornaAPI()->SocketPath()));
  }
  // The server went with the controller and took its socket along.
  EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace arranque_visor

namespace arranque_visor {

bool perfilOk = true;
int mapasEnIndice = 0;

TServiciosVisor GrabadoraAutoOpen() {
  TServiciosVisor s;
  s.abreArchivo = [](const char* f) { pasos.push_back(std::string("abre ") + f); };
  s.abrePerfil = [](const char* f, DString& logbook, DString& e) {
    pasos.push_back(std::string("perfil ") + std::filesystem::path(f).filename().string());
    logbook = "vuelos.log";
    if (!perfilOk) e = "bad workspace";
    return perfilOk;
  };
  s.mapasIndice = [](DString& only) {
    only = "unico.map";
    return mapasEnIndice;
  };
  s.abreBalizasPoi = [] { pasos.push_back("poi"); };
  s.abreBalizaActive = [] { pasos.push_back("active"); };
  s.cargaArchivosNuevos = [] { pasos.push_back("nuevos"); };
  s.abreArchivosLineaComandos = [] { pasos.push_back("linea"); };
  s.loginCuenta = [] { pasos.push_back("login"); };
  s.startNuvols = [] { pasos.push_back("nuvols"); };
  s.descargaProveedores = [] { pasos.push_back("proveedores"); };
  s.loadFilesUriProtocol = [] { pasos.push_back("uri"); };
  return s;
}

class VisorAutoOpen : public Visor {
 public:
  void Modificado_Objetos(bool, TElementoGPS*, int) override { pasos.push_back("modificado"); }
};

class AutoOpen : public ArranqueVisorConAjustes {
 protected:
  void SetUp() override {
    ArranqueVisorConAjustes::SetUp();
    Instala_Servicios_Visor(GrabadoraAutoOpen());
    perfilOk = true;
    mapasEnIndice = 0;
    DString v;
    for (const char* k : {"Tracks", "Marcas", "Mapas"}) Config->GetValorStr("AutoOpen", k, v, "");
    Config->SetValorStr("AutoOpen", "Tracks", "t.plt", false);
    Config->SetValorStr("AutoOpen", "Mapas", "m.map", false);
    std::filesystem::remove(datos_ + "/default.cjt");
  }
  void Ajusta(const char* section, const char* key, const char* value) {
    DString v;
    Config->GetValorStr(section, key, v, "");
    ASSERT_TRUE(Config->SetValorStr(section, key, value, false));
  }
};

TEST_F(AutoOpen, OpensTheSettingsFilesThenTheWorkspaceThenTheRestAndTheNetworkLast) {
  std::ofstream(datos_ + "/default.cjt") << "x";
  VisorAutoOpen v;
  EXPECT_FALSE(v.AutoOpenHecho());
  v.Carga_AutoOpen();
  EXPECT_TRUE(v.AutoOpenHecho());
  EXPECT_EQ(pasos, (std::vector<std::string>{"abre t.plt", "abre m.map", "perfil default.cjt", "poi", "active",
                                             "modificado", "nuevos", "linea", "login", "nuvols", "proveedores",
                                             "uri"}));
  DString logbook;
  Config->GetValorStr("Logbook", "Logbook_Name", logbook, "");
  EXPECT_STREQ(logbook.c_str(), "vuelos.log");
}

TEST_F(AutoOpen, AWorkspaceThatFailsIsLoggedAndTheStartGoesOn) {
  std::ofstream(datos_ + "/default.cjt") << "x";
  perfilOk = false;
  mapasEnIndice = 1;
  Ajusta("Windows", "Cargar_Mapa_Unico", "1");
  VisorAutoOpen v;
  v.Carga_AutoOpen();
  // The only indexed map is not opened in place of a workspace that was there.
  EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "abre unico.map"), 0);
  EXPECT_EQ(pasos.back(), "uri");
  EXPECT_TRUE(v.AutoOpenHecho());
}

TEST_F(AutoOpen, WithoutAWorkspaceTheOnlyIndexedMapOpensAndOfflineSkipsTheNetwork) {
  Ajusta("Windows", "Cargar_Mapa_Unico", "1");
  Ajusta("General", "Start_Offline", "1");
  Ajusta("Balizas", "Use_Active_WPT_File", "0");
  struct Caso {
    int mapas;
    bool abre;
  };
  for (const Caso c : {Caso{1, true}, Caso{2, false}, Caso{0, false}}) {
    mapasEnIndice = c.mapas;
    pasos.clear();
    VisorAutoOpen v;
    v.Carga_AutoOpen();
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "abre unico.map"), c.abre ? 1 : 0) << c.mapas;
    EXPECT_EQ(pasos.back(), "linea") << c.mapas;
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "active"), 0);
  }
}

}  // namespace arranque_visor

namespace arranque_visor {

bool gpsActivo = false, guardaOk = true;
int respuestaGps = 6;
int RespondeGps(const char*, const char*, int flags) {
  pasos.push_back("pregunta " + std::to_string(flags));
  return respuestaGps;
}

class VisorBorra : public Visor {
 public:
  void Datos_Modificados(TElementoGPS*, EFlgaDatosModificados) override { pasos.push_back("datos_modificados"); }
  void Modificado_Objetos(bool, TElementoGPS*, int) override { pasos.push_back("modificado"); }
};

class BorraTodo : public ArranqueVisorConAjustes {
 protected:
  void SetUp() override {
    ArranqueVisorConAjustes::SetUp();
    gpsActivo = false;
    guardaOk = true;
    respuestaGps = 6;
    TServiciosVisor s;
    s.gpsActivoNoSim = [] { return gpsActivo; };
    s.desactivaMoviles = [] { pasos.push_back("desactiva"); };
    s.guardarTodo = [](bool ask) {
      pasos.push_back(ask ? "guarda preguntando" : "guarda");
      return guardaOk;
    };
    s.borraNewFiles = [] { pasos.push_back("borra_nuevos"); };
    s.vaciaDocumento = [] { pasos.push_back("vacia"); };
    s.guardaDefaultCjt = [](bool) { pasos.push_back("default_cjt"); };
    s.cierraPuertos = [] { pasos.push_back("cierra_puertos"); };
    Instala_Servicios_Visor(s);
    Set_Application_MessageBox(&RespondeGps);
  }
};

TEST_F(BorraTodo, ClearsOnlyOnceEveryQuestionIsAnsweredAndTheSaveSucceeded) {
  struct Caso {
    const char* nombre;
    bool gps;
    int respuesta;
    bool guarda;
    bool ok;
    std::vector<std::string> pasos;
  };
  const std::vector<Caso> casos = {
      {"plain", false, 6, true, true,
       {"guarda preguntando", "borra_nuevos", "vacia", "default_cjt", "modificado", "datos_modificados"}},
      {"gps kept", true, 7, true, false, {"pregunta 36"}},
      {"gps stopped", true, 6, true, true,
       {"pregunta 36", "desactiva", "guarda preguntando", "borra_nuevos", "vacia", "default_cjt", "modificado",
        "datos_modificados"}},
      {"save cancelled", false, 6, false, false, {"guarda preguntando"}},
  };
  for (const Caso& c : casos) {
    gpsActivo = c.gps;
    respuestaGps = c.respuesta;
    guardaOk = c.guarda;
    VisorBorra v;
    TElementoGPS sel(togVisor, nullptr);
    v.SetSeleccionado(&sel);
    pasos.clear();
    EXPECT_EQ(v.Clear_All_b(false), c.ok) << c.nombre;
    EXPECT_EQ(pasos, c.pasos) << c.nombre;
  }
}

TEST_F(BorraTodo, QuietClearClosesThePortsAndOnlyAnnouncesTheView) {
  VisorBorra v;
  pasos.clear();
  EXPECT_TRUE(v.Clear_All_b(true));
  EXPECT_EQ(pasos, (std::vector<std::string>{"guarda preguntando", "borra_nuevos", "cierra_puertos", "vacia",
                                             "default_cjt", "modificado"}));
}

}  // namespace arranque_visor

namespace arranque_visor {

class VisorAborta : public Visor {
 public:
  void InvalidateAll(TTipoInvalidate*) override { ++repintados; }
  int repintados = 0;
};

TEST(AbortaVisor, EscapeGoesToTheFormWhenHookedElseLeavesTheEditingModeOnTheMainThreadOnly) {
  VisorAborta v;
  v.SetEstado(ewmEditTrack);
  std::thread([&v] { v.Aborta(); }).join();
  EXPECT_EQ(v.GetEstado(), ewmEditTrack);
  EXPECT_EQ(v.repintados, 0);

  v.Aborta();
  EXPECT_EQ(v.GetEstado(), ewmNormal);
  EXPECT_EQ(v.repintados, 1);
  v.Aborta();  // already normal: nothing to repaint
  EXPECT_EQ(v.repintados, 1);

  static int formulario;
  formulario = 0;
  v.SetEstado(ewmEditRuta);
  int siete = 7;
  v.SetHookAborta([](void* owner) { formulario = *static_cast<int*>(owner); }, &siete);
  v.Aborta();
  EXPECT_EQ(formulario, 7);
  EXPECT_EQ(v.GetEstado(), ewmEditRuta);
}

}  // namespace arranque_visor

namespace arranque_visor {

TEST_F(ArranqueVisorConAjustes, TheControllerTakesTheLogLevelFromTheSettings) {
  const int previo = GetLogLevel();
  DString v;
  Config->GetValorStr("General", "LogLevel", v, "6");
  ASSERT_TRUE(Config->SetValorStr("General", "LogLevel", "3", false));
  { Visor visor; }
  EXPECT_EQ(GetLogLevel(), 3);
  SetLogLevel(previo);
}

}  // namespace arranque_visor
