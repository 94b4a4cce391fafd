// The external command interface as the controller carries it out, from
// the argument text to the service it reaches, and from a socket peer to
// the main thread; and the folding of device-change bursts.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "controller/core/visor_servicios_ui.h"
#include "devices/livegps/api/vornaapi.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/system/eventogps.h"
#include "model/tree/datosvornalis.h"
#include "tests/devices/livegps/api/runtime_propio.h"
#include "tests/model/tree/element_globals.h"
#include "tests/model/tree/tree_fixture.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"

namespace {

// What the services reached were asked, in order, and on which thread.
struct ApiRegistro {
  std::vector<std::string> pasos;
  std::vector<std::thread::id> hilos;
  void Pon(const std::string& s) {
    pasos.push_back(s);
    hilos.push_back(std::this_thread::get_id());
  }
};
ApiRegistro* gApiRegistro = nullptr;

void ApiPon(const std::string& s) {
  if (gApiRegistro) gApiRegistro->Pon(s);
}

class ApiVista : public IDC_Vornalis {
 public:
  void Posiciona_Centro_y_Escala(const TPuntoCoord& c, float escala) override {
    char t[96];
    std::snprintf(t, sizeof t, "centro %.4f %.4f %g", c.Get_x(), c.Get_y(), escala);
    ApiPon(t);
  }
};

class ApiDocumento : public TDatos_Vornalis {
 public:
  TElementoGPS* cargado = nullptr;
  std::string nombreCargado;
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& path) override {
    return nombreCargado == path.c_str() ? cargado : nullptr;
  }
  void ExecVornalisAPI_datos(int number, const DString& text) override {
    ApiPon("documento " + std::to_string(number) + " " + text.c_str());
  }

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    return new TLeaf(kind, parent, "");
  }
};

class ApiVisor : public TVisor_Vornaliswin {
 public:
  ApiVista vista;
  bool mapaRouting = false;
  IDC_Vornalis* Vista2D() override { return &vista; }
  bool RivezoRud_Goto_Coords(double lon, double lat) override {
    char t[64];
    std::snprintf(t, sizeof t, "goto %g %g", lon, lat);
    ApiPon(t);
    return true;
  }
  bool Carga_Mapa_Vectorial_Routing() override {
    ApiPon("mapa routing");
    return mapaRouting;
  }
  bool RivezoRud_Goto_Geocode(const DString& p) override {
    ApiPon(std::string("goto direccion ") + p.c_str());
    return true;
  }
  // The map index knows no address.
  bool Centra_En_Geocode(const DString& p) override {
    ApiPon(std::string("busca direccion ") + p.c_str());
    return false;
  }
  bool Elimina_Objeto(TElementoGPS* e, int undoArg, bool cerrando) override {
    ApiPon(std::string("elimina ") + e->nom.c_str() + " " + std::to_string(undoArg) + (cerrando ? " cerrando" : ""));
    return true;
  }
  void Click_Command_Comm_Actualizar_Lista_GPS(bool preguntar) override {
    ApiPon(std::string("rescan") + (preguntar ? " preguntando" : ""));
  }
};

class ApiVisorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gApiRegistro = &registro;
    TDatos_Vornalis::SetDocumento(&doc);
    TServiciosVisorUI& s = Servicios_Visor_UI();
    s = TServiciosVisorUI();
    s.abreArchivo = [](const char* name) -> TElementoGPS* {
      ApiPon(std::string("abre ") + name);
      return std::strstr(name, "ruta") ? gRuta : nullptr;
    };
    s.navegaRuta = [](TElementoGPS& e, int start) {
      ApiPon(std::string("navega ") + e.nom.c_str() + " " + std::to_string(start));
      return true;
    };
    gRuta = &ruta;
  }
  void TearDown() override {
    Servicios_Visor_UI() = TServiciosVisorUI();
    TDatos_Vornalis::SetDocumento(nullptr);
    gApiRegistro = nullptr;
    gRuta = nullptr;
  }
  std::vector<std::string> Toma() {
    std::vector<std::string> p;
    p.swap(registro.pasos);
    registro.hilos.clear();
    return p;
  }

  static inline TElementoGPS* gRuta = nullptr;
  TElementGlobals globals;
  ApiRegistro registro;
  ApiDocumento doc;
  TLeaf ruta{togRuta, nullptr, "Coast"};
  ApiVisor visor;
};

using ApiPasos = std::vector<std::string>;

TEST_F(ApiVisorTest, EachCommandReachesItsServiceAndEmptiesItsText) {
  struct Caso {
    int comando;
    const char* texto;
    ApiPasos pasos;
  } casos[] = {
      {6, "/home/u/a.gpx", {"abre /home/u/a.gpx"}},
      {8, "3,whatever", {}},
      {25, "anything", {}},
      {14, "2.5,41.25,25000", {"centro 2.5000 41.2500 25000"}},
      {14, "2.5,41.25", {}},            // a missing value
      {14, "2.5,41.25,0", {}},          // a view at scale 0 is unusable
      {14, "2.5,95,25000", {}},         // off the globe
      {17, "2.5,41.25", {"goto 2.5 41.25"}},
      {17, "2.5,41.25,extra", {"goto 2.5 41.25"}},
      {17, "2.5", {}},                  // one value: nothing, still true
      {17, "", {}},
      {17, "east,north", {}},
      {28, "/home/u/ruta.gpx", {"abre /home/u/ruta.gpx", "navega Coast 1"}},
      {28, "/home/u/track.gpx", {"abre /home/u/track.gpx"}},  // opened, nothing to follow
      {30, "/home/u/missing.gpx", {}},
      {12, "Hut,,1,2,3", {"documento 12 Hut,,1,2,3"}},
      {7, "car", {"documento 7 car"}},
      {31000, "x", {"documento 31000 x"}},
  };
  for (const Caso& c : casos) {
    DString t(c.texto);
    EXPECT_TRUE(visor.ExecVornalisAPI(c.comando, t)) << c.comando << " " << c.texto;
    EXPECT_TRUE(t.IsEmpty()) << c.comando << " " << c.texto;
    EXPECT_EQ(Toma(), c.pasos) << c.comando << " " << c.texto;
  }
}

TEST_F(ApiVisorTest, CloseRemovesTheLoadedElementOfThatFile) {
  TLeaf cargado(togTrack, nullptr, "Morning");
  doc.cargado = &cargado;
  doc.nombreCargado = "/home/u/morning.gpx";
  DString t("/home/u/morning.gpx");
  EXPECT_TRUE(visor.ExecVornalisAPI(30, t));
  EXPECT_EQ(Toma(), ApiPasos{"elimina Morning 0"});
}

// The address commands answer for themselves and keep their text.
TEST_F(ApiVisorTest, AddressCommandsNeedTheRoadMapAndKeepTheirText) {
  DString t("/city=Girona");
  EXPECT_FALSE(visor.ExecVornalisAPI(19, t));
  EXPECT_FALSE(visor.ExecVornalisAPI(20, t));
  EXPECT_STREQ(t.c_str(), "/city=Girona");
  EXPECT_EQ(Toma(), (ApiPasos{"mapa routing", "mapa routing"}));

  visor.mapaRouting = true;
  EXPECT_TRUE(visor.ExecVornalisAPI(19, t));
  // An address the index does not know: false, and the view stays.
  EXPECT_FALSE(visor.ExecVornalisAPI(20, t));
  EXPECT_EQ(Toma(), (ApiPasos{"mapa routing", "goto direccion /city=Girona", "mapa routing",
                            "busca direccion /city=Girona"}));
}

TEST_F(ApiVisorTest, OnlyTheTwoRouteQuestionsOfTheLiveLinkChangeSettings) {
  TempFolder dir;
  auto config = AjustesDePrueba(dir);
  PonAjustePrueba("Rutas", "RouteParamsUseDirtRoads", "0");
  PonAjustePrueba("Rutas", "Algorithm_Fastest_Route", "0");
  const char* textos[] = {"Other,UnpavedQ,1", "TiempoReal,Datum,1", "TiempoReal,UnpavedQ", "TiempoReal,UnpavedQ,1"};
  for (const char* texto : textos) {
    DString t(texto);
    EXPECT_TRUE(visor.ExecVornalisAPI(26, t));
  }
  EXPECT_EQ(LeeAjustePrueba("Rutas", "RouteParamsUseDirtRoads"), "1");
  EXPECT_EQ(LeeAjustePrueba("Rutas", "Algorithm_Fastest_Route"), "0");
  DString t("TiempoReal,Shortest_RouteQ,1");
  EXPECT_TRUE(visor.ExecVornalisAPI(26, t));
  EXPECT_EQ(LeeAjustePrueba("Rutas", "Algorithm_Fastest_Route"), "1");
  // Written through to the file.
  std::ifstream ini(Config->FileName().c_str());
  const std::string escrito((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(escrito.find("RouteParamsUseDirtRoads=1"), std::string::npos) << escrito;
  Config = nullptr;
}

// ---- From a peer of the socket to the main thread ----

class ApiSocketTest : public ApiVisorTest {
 protected:
  void SetUp() override {
    ApiVisorTest::SetUp();
    visor.Enlaza_EventoAPI(evento);
    server = std::make_unique<TThreadVornaAPI>(nullptr, &evento);
  }
  void TearDown() override {
    server.reset();
    ApiVisorTest::TearDown();
  }
  // Sends each message as its own packet of one connection, from another
  // thread, as another program would.
  void Envia(const std::vector<std::string>& msgs) {
    std::thread cliente([&] {
      const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      std::strncpy(a.sun_path, server->SocketPath().c_str(), sizeof a.sun_path - 1);
      ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
      for (const std::string& m : msgs) ::send(fd, m.data(), m.size(), MSG_NOSIGNAL);
      ::close(fd);
    });
    cliente.join();
  }

  RuntimePropio runtime;
  TPostExecutePump pump;
  TEventoGPSb evento;
  std::unique_ptr<TThreadVornaAPI> server;
};

TEST_F(ApiSocketTest, CommandsOfASameUserPeerActOnTheMainThread) {
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  Envia({"D|/home/u/a.gpx", "O|2.5,41.25,25000", "f|/home/u/ruta.gpx"});
  ASSERT_TRUE(pump.PumpUntil([&] { return registro.pasos.size() >= 4; }, 10000));
  EXPECT_EQ(registro.pasos,
            (ApiPasos{"abre /home/u/a.gpx", "centro 2.5000 41.2500 25000", "abre /home/u/ruta.gpx", "navega Coast 1"}));
  for (const std::thread::id& h : registro.hilos) EXPECT_EQ(h, std::this_thread::get_id());
}

TEST_F(ApiSocketTest, APeerOfAnotherUserIsRefused) {
  server->SetPeerUidForTest(geteuid() + 1);
  std::string error;
  ASSERT_TRUE(server->Inicia(error)) << error;
  Envia({"D|/home/u/a.gpx", "f|/home/u/ruta.gpx"});
  ASSERT_TRUE(pump.PumpUntil([&] { return server->PeersRechazados() == 1; }, 10000));
  pump.Pump();
  EXPECT_TRUE(registro.pasos.empty());
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

// ---- Device arrivals and removals ----

class ApiReloj final : public TTickSource {
 public:
  double t = 50000;
  double NowMs() const override { return t; }
};

struct ApiAvisos {
  std::vector<std::string> textos;
  static void Show(void* d, void*, int code, const char* text, int) {
    if (code == 26007) static_cast<ApiAvisos*>(d)->textos.push_back(text);
  }
};

class ApiDispositivosTest : public ApiVisorTest {
 protected:
  void SetUp() override {
    ApiVisorTest::SetUp();
    SetTickSource(&reloj);
    puertaAntes = Puerta_Cambios_Dispositivo();
    Set_Puerta_Cambios_Dispositivo(2.0);
    GetCallbackWarningsVornalis().SetDisplay(&ApiAvisos::Show, &avisos, nullptr);
  }
  void TearDown() override {
    GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);
    Set_Puerta_Cambios_Dispositivo(puertaAntes);
    SetTickSource(nullptr);
    ApiVisorTest::TearDown();
  }
  // Moves the clock to ms and fires what is due; the rescans so far, with
  // the time each happened.
  void Hasta(double ms) {
    for (;;) {
      // A delayed request starts its timer once the main thread takes it.
      pump.PumpMessages();
      if (!pump.PendingTimers() || pump.NextTimerDue() > ms) break;
      reloj.t = pump.NextTimerDue();
      pump.Pump();
      for (size_t i = rescans.size(); i < registro.pasos.size(); ++i) rescans.push_back(reloj.t);
    }
    reloj.t = ms;
  }

  ApiReloj reloj;
  TPostExecutePump pump;
  ApiAvisos avisos;
  std::vector<double> rescans;
  double puertaAntes = 0;
};

TEST_F(ApiDispositivosTest, ABurstMakesOneRescanAfterItsLastMessage) {
  struct Caso {
    std::vector<double> mensajes;  // ms after the start
    std::vector<double> rescans;
    int desestimados;
  } casos[] = {
      {{0, 200, 400}, {1500}, 2},
      {{0, 1500}, {1100, 2600}, 0},
      {{0}, {1100}, 0},
  };
  for (const Caso& c : casos) {
    const double t0 = reloj.t;
    registro.pasos.clear();
    rescans.clear();
    avisos.textos.clear();
    for (double m : c.mensajes) {
      Hasta(t0 + m);
      visor.Do_WM_DEVICECHANGE();
    }
    Hasta(t0 + 10000);
    std::vector<double> relativos;
    for (double r : rescans) relativos.push_back(r - t0);
    EXPECT_EQ(relativos, c.rescans) << c.mensajes.size() << " messages";
    for (const std::string& p : registro.pasos) EXPECT_EQ(p, "rescan");
    int desestimados = 0;
    for (const std::string& a : avisos.textos) desestimados += a == "peWM_DEVICECHANGE -> desestimado";
    EXPECT_EQ(desestimados, c.desestimados);
  }
}

TEST_F(ApiDispositivosTest, MessagesBeforeTheEndOfStartUpChangeNothing) {
  Set_Puerta_Cambios_Dispositivo(0.0);
  visor.Do_WM_DEVICECHANGE();
  EXPECT_EQ(pump.PendingTimers(), 0);
  EXPECT_EQ(PostExecutePendingCount(), 0);
  EXPECT_EQ(Puerta_Cambios_Dispositivo(), 0.0);
}

TEST_F(ApiDispositivosTest, AControllerGoneBeforeTheRescanLeavesNothingQueued) {
  {
    ApiVisor otro;
    otro.Do_WM_DEVICECHANGE();
    EXPECT_EQ(PostExecutePendingCount(), 1);
  }
  EXPECT_EQ(PostExecutePendingCount(), 0);
  Hasta(reloj.t + 5000);
  EXPECT_TRUE(registro.pasos.empty());
}

}  // namespace
