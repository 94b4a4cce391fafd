// The main window's messages: the command message and its menu mark, the
// command interface's sub-commands with their refusals, the pace of
// injected NMEA sentences, and the system's events (power, devices, screen
// density, session end, the menu bar's context click).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/system/messagebox.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace mensajes_test {

struct Ticks : TTickSource {
  double ahora = 10000;
  double NowMs() const override { return ahora; }
};

struct VistaMensajes : IDC_Vornalis {
  std::vector<std::pair<TPuntoCoord, float>> centros;
  void Posiciona_Centro_y_Escala(const TPuntoCoord& c, float e) override { centros.emplace_back(c, e); }
};

struct VisorMensajes : TVisor_Vornaliswin {
  VistaMensajes vista;
  IDC_Vornalis* Vista2D() override { return &vista; }
  explicit VisorMensajes(TAForm_VeduzIZU* form) : TVisor_Vornaliswin(form) {}
  struct Visto {
    int id;
    bool menu;
    std::string param;
    bool operator==(const Visto&) const = default;
  };
  std::vector<Visto> comandas;
  std::vector<std::pair<int, std::string>> api;
  bool Pre_Ejecuta_Comanda(TCommandVornalisadv& c) override {
    comandas.push_back({static_cast<int>(c.comanda), c.desdeMenu, c.param.c_str()});
    return false;  // seen: nothing runs further
  }
  bool ExecVornalisAPI(int n, DString& t) override {
    api.emplace_back(n, t.c_str());
    return true;
  }
};

struct Acciones : TAccionesMensajes {
  std::vector<std::string> log;
  bool live = false, puedeSuspender = true;
  TAForm_VeduzIZU* form = nullptr;
  // A sentence that lets messages through gets another one meanwhile.
  bool reentra = false;
  void Pon(std::string s) { log.push_back(std::move(s)); }
  bool LiveActivo() override { return live; }
  bool PuedeSuspender() override { return puedeSuspender; }
  void InicioSuspension() override { Pon("inicio_suspension"); }
  void FinSuspension() override { Pon("fin_suspension"); }
  void DesactivaTodos() override { Pon("desactiva_todos"); }
  void ActivaMovingMap() override { Pon("moving_map"); }
  void LeeNuevoPunto_NMEA(const DString& s, bool exterior) override {
    Pon(std::string("nmea ") + s.c_str() + (exterior ? " outer" : " inner"));
    if (reentra) {
      reentra = false;
      TMessage m;
      m.Msg = MsgVentana::kVornalisAPI;
      m.WParam = 3;
      m.texto = std::make_unique<DString>("$INNER");
      form->Dispatch(m);
    }
  }
  void CierraMovil(const DString& n) override { Pon(std::string("cierra_movil ") + n.c_str()); }
  void ModificadoObjetos() override { Pon("repinta"); }
  void ExportaImagen(const DString& p) override { Pon(std::string("exporta ") + p.c_str()); }
  void SetViewportMapSize(int w, int h) override { Pon("viewport " + std::to_string(w) + "x" + std::to_string(h)); }
  bool CentraWaypoint(const DString& n, double e) override {
    Pon(std::string("centra ") + n.c_str() + " 1/" + std::to_string(static_cast<int>(1.0 / e + 0.5)));
    return true;
  }
  void CentraCoordenada(double lon, double lat, double e) override {
    Pon("centra " + std::to_string(static_cast<int>(lon)) + "," + std::to_string(static_cast<int>(lat)) + " 1/" +
        std::to_string(static_cast<int>(1.0 / e + 0.5)));
  }
  void AbreArchivo(const DString& p) override { Pon(std::string("abre ") + p.c_str()); }
  void EventoAbrirArchivo(const DString& p, const char* s) override { Pon(std::string("uso ") + p.c_str() + " " + s); }
  void EjecutaScript(const DString& s, bool msg) override {
    Pon(std::string("script ") + s.c_str() + (msg ? " con_mensaje" : " sin_mensaje"));
  }
  void MsgTiempoReal(uint64_t w, int64_t l) override { Pon("tiempo_real " + std::to_string(w) + "," + std::to_string(l)); }
  void ActuBarrasStatus() override { Pon("status"); }
  void DoDeviceChange() override { Pon("dispositivos"); }
  TElementoGPS* MsgActiveSync(int e) override {
    Pon("active_sync " + std::to_string(e));
    return nullptr;
  }
  void AbrePopupConfigBotones(const QPoint&) override { Pon("popup_botones"); }
  void MsgActuLibroVuelo() override { Pon("libro"); }
  void CierraEditRuta() override { Pon("cierra_editruta"); }
  void PosicionaNotificaciones() override {}
};

class FormMensajes : public TAForm_VeduzIZU {
 public:
  std::vector<int> tablet;
  void Click_Command_Vistas_ModoTablet(int mode) override { tablet.push_back(mode); }
};

int respuestaCerrar = 6;
int CajaApp(const char*, const char*, int) { return respuestaCerrar; }

class Mensajes : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    config = AjustesDePrueba(dir);
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    Instala_Servicios_Visor(s);
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox(&CajaApp);
    respuestaCerrar = 6;
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char*, const char*, int) { return 1; };
    Set_MessageBoxGPS_Boxes(boxes);
    SetTickSource(&ticks);
    TAForm_VeduzIZU::SetFabricaVisor([](TAForm_VeduzIZU* f) -> TVisor_Vornaliswin* { return new VisorMensajes(f); });
    f = new FormMensajes;
    form.reset(f);
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    visor = static_cast<VisorMensajes*>(form->Visor());
    acciones.form = f;
    form->SetAccionesMensajes(&acciones);
  }
  void TearDown() override {
    form.reset();
    TAForm_VeduzIZU::SetFabricaVisor(nullptr);
    SetTickSource(nullptr);
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Set(const char* section, const char* key, const char* value) { PonAjustePrueba(section, key, value); }
  // Posts sub-command n with its text and lets the window handle it.
  void Api(int n, const char* texto) {
    form->PostVornalisAPI(n, DString(texto));
    Entrega();
  }
  void Entrega() { QCoreApplication::sendPostedEvents(form.get(), 0); }
  int64_t Envia(unsigned msg, uint64_t w, int64_t l = 0) {
    TMessage m;
    m.Msg = msg;
    m.WParam = w;
    m.LParam = l;
    EXPECT_TRUE(form->Dispatch(m));
    return m.Result;
  }

  TempFolder dir;
  TPostExecutePump pump;
  Ticks ticks;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  FormMensajes* f = nullptr;
  VisorMensajes* visor = nullptr;
  Acciones acciones;
  TApplicationMessageBoxFn boxPrevio = nullptr;
};

TEST_F(Mensajes, TheCommandMessageRunsItsCommandWithTheMenuMarkOrTheRecord) {
  using V = VisorMensajes::Visto;
  // 136 with 0x7FFE beside it is a menu command; any other word is not.
  form->PostMensaje(MsgVentana::kComanda, 136 | (0x7FFEull << 16), 0);
  form->PostMensaje(MsgVentana::kComanda, 136, 0);
  form->PostMensaje(MsgVentana::kComanda, 136 | (0x7FFDull << 16), 0);
  // The record's flag and text win over the word.
  auto datos = std::make_unique<TDatosComando>();
  datos->desdeMenu = true;
  datos->param = "/force=1";
  form->PostComando(301, false, std::move(datos));
  form->PostComando(302, true);
  Entrega();
  const std::vector<V> want = {{136, true, ""}, {136, false, ""}, {136, false, ""}, {301, true, "/force=1"},
                               {302, true, ""}};
  EXPECT_EQ(visor->comandas, want);
}

TEST_F(Mensajes, AWindowOpeningInFullScreenAsksForItThroughTheCommandMessage) {
  Set("Windows", "WindowsMaximizeMode", "3");
  form->ActivateSplash();
  EXPECT_TRUE(visor->comandas.empty()) << "after the activation, not inside it";
  Entrega();
  EXPECT_EQ(visor->comandas, (std::vector<VisorMensajes::Visto>{{136, false, ""}}));
  EXPECT_TRUE(form->isMaximized());
}

TEST_F(Mensajes, SubCommandsRunWithTheirTextAndRefuseMalformedOnes) {
  struct Caso {
    int n;
    const char* texto;
    std::vector<std::string> log;
  } const casos[] = {
      // Two paths with an empty value between them: two files, two events.
      {6, "/d/a.gpx;;/d/b.gpx", {"abre /d/a.gpx", "uso /d/a.gpx DirectLink", "abre /d/b.gpx", "uso /d/b.gpx DirectLink"}},
      {6, "\"/d/x;y.gpx\"", {"abre /d/x;y.gpx", "uso /d/x;y.gpx DirectLink"}},
      {6, ";", {}},
      {7, "car", {"cierra_movil car", "repinta"}},
      {9, "/tmp/v.png", {"exporta /tmp/v.png"}},
      {10, "640,480", {"viewport 640x480"}},
      {10, ",480", {"viewport 0x480"}},
      {10, "640,", {}},
      {11, "Peak,25000", {"centra Peak 1/25000"}},
      // A zero or unreadable scale would leave the view unusable.
      {11, "Peak,0", {}},
      {11, "Peak,-5", {}},
      {11, "Peak", {}},
      {14, "2,41,25000", {"centra 2,41 1/25000"}},
      {14, "2,41,0", {}},
      {14, "2,41", {}},
      {14, "2,x,100", {}},
      {14, "2,1e300,100", {}},
      {14, "-181,41,100", {}},
      {24, "Print(1)", {"script Print(1) sin_mensaje"}},
  };
  for (const Caso& c : casos) {
    acciones.log.clear();
    Api(c.n, c.texto);
    EXPECT_EQ(acciones.log, c.log) << c.n << " " << c.texto;
  }
  using V = VisorMensajes::Visto;
  // 8 runs the command named in decimal; 25 exits with the text as the
  // exit command's parameter; anything else is the controller's.
  Api(8, "301");
  Api(8, "3x");
  Api(25, "/force=1");
  EXPECT_EQ(visor->comandas, (std::vector<V>{{301, false, ""}, {506, false, "/force=1"}}));
  Api(42, "x,y");
  EXPECT_EQ(visor->api, (std::vector<std::pair<int, std::string>>{{42, "x,y"}}));
}

TEST_F(Mensajes, ThePointToCentreOnReachesTheMainView) {
  form->SetAccionesMensajes(nullptr);
  Api(14, "2.5,41.25,25000");
  ASSERT_EQ(visor->vista.centros.size(), 1u);
  EXPECT_NEAR(visor->vista.centros[0].first.Get_x(), 2.5, 1e-5);
  EXPECT_NEAR(visor->vista.centros[0].first.Get_y(), 41.25, 1e-5);
  EXPECT_FLOAT_EQ(visor->vista.centros[0].second, 1.0f / 25000);
  // A zero scale leaves the view where it was.
  Api(14, "10,10,0");
  EXPECT_EQ(visor->vista.centros.size(), 1u);
}

TEST_F(Mensajes, OpeningFilesBringsAMinimisedWindowBackAsItWas) {
  form->show();
  form->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
  Api(6, ";");
  EXPECT_TRUE(form->isMinimized()) << "nothing opened";
  Api(6, "/d/a.gpx");
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(form->isMaximized());
  Api(6, "/d/b.gpx");
  EXPECT_TRUE(form->isMaximized());
}

TEST_F(Mensajes, MovingMapStartsOnlyWhenNoLinkRunsAndItsTextIsFreed) {
  acciones.live = true;
  Api(2, "ignored");
  EXPECT_TRUE(acciones.log.empty());
  acciones.live = false;
  Api(2, "ignored");  // ASan: the text of 2 goes with its message too
  EXPECT_EQ(acciones.log, std::vector<std::string>{"moving_map"});
}

TEST_F(Mensajes, InjectedSentencesRepaintAtMostTwiceASecondAndOnlyOutermost) {
  Api(3, "$A");  // t = 10000
  ticks.ahora += 200;
  Api(3, "$B");
  ticks.ahora += 400;  // 600 ms after the first
  Api(3, "$C");
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"nmea $A outer", "repinta", "nmea $B outer", "nmea $C outer",
                                                   "repinta"}));
  // A sentence handled while another lets messages through is not the
  // outermost and never repaints; the outer one still does.
  acciones.log.clear();
  acciones.reentra = true;
  ticks.ahora += 1000;
  Api(3, "$D");
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"nmea $D outer", "nmea $INNER inner", "repinta"}));
  // A message without a text leaves the depth as it was.
  TMessage vacio;
  vacio.Msg = MsgVentana::kVornalisAPI;
  vacio.WParam = 3;
  form->Dispatch(vacio);
  acciones.log.clear();
  ticks.ahora += 1000;
  Api(3, "$E");
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"nmea $E outer", "repinta"}));
}

TEST_F(Mensajes, TheBindingsCommandEventReachesTheSubCommand) {
  DString t("/d/a.gpx");
  EXPECT_TRUE(visor->OnEventoAPI(6, t));
  EXPECT_TRUE(acciones.log.empty()) << "handled after the current message";
  Entrega();
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"abre /d/a.gpx", "uso /d/a.gpx DirectLink"}));
  // One still waiting when the window goes is freed with it (ASan).
  EXPECT_TRUE(visor->OnEventoAPI(6, t));
  form->PostScript(DString("x"));
  visor = nullptr;
  form.reset();
}

TEST_F(Mensajes, AScriptMessageRunsItsTextShowingItsMessage) {
  form->PostScript(DString("Print(2)"));
  Entrega();
  EXPECT_EQ(acciones.log, std::vector<std::string>{"script Print(2) con_mensaje"});
}

TEST_F(Mensajes, PowerEventsFollowTheLiveLinkAndTheFirstDeviceChangeAfterResumeIsSkipped) {
  acciones.puedeSuspender = false;
  EXPECT_EQ(Envia(MsgVentana::kPowerBroadcast, MsgVentana::kQuerySuspend), MsgVentana::kQueryDeny);
  acciones.puedeSuspender = true;
  EXPECT_EQ(Envia(MsgVentana::kPowerBroadcast, MsgVentana::kQuerySuspend), 1);
  EXPECT_EQ(Envia(MsgVentana::kPowerBroadcast, MsgVentana::kSuspend), 1);
  EXPECT_EQ(Envia(MsgVentana::kPowerBroadcast, MsgVentana::kResumeCritical), 1);
  EXPECT_EQ(Envia(MsgVentana::kPowerBroadcast, MsgVentana::kResumeSuspend), 1);
  EXPECT_TRUE(TAForm_VeduzIZU::SaltarCambioDispositivo());
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"inicio_suspension", "desactiva_todos", "fin_suspension"}));

  acciones.log.clear();
  Envia(MsgVentana::kDeviceChange, MsgVentana::kDeviceArrival);  // skipped
  EXPECT_FALSE(TAForm_VeduzIZU::SaltarCambioDispositivo());
  Envia(MsgVentana::kDeviceChange, 0x0007);                      // neither arrival nor removal
  Envia(MsgVentana::kDeviceChange, MsgVentana::kDeviceArrival);
  Envia(MsgVentana::kDeviceChange, MsgVentana::kDeviceRemoveComplete);
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"dispositivos", "dispositivos"}));
}

// With the window's own actions a device arrival reaches the controller,
// which waits for the end of the burst before it rescans.
TEST_F(Mensajes, ADeviceArrivalReachesTheControllersFolding) {
  form->SetAccionesMensajes(nullptr);
  const double puerta = Puerta_Cambios_Dispositivo();
  Set_Puerta_Cambios_Dispositivo(2.0);
  const int antes = PostExecutePendingCount();
  Envia(MsgVentana::kDeviceChange, MsgVentana::kDeviceArrival);
  EXPECT_EQ(PostExecutePendingCount(), antes + 1);
  EXPECT_EQ(Puerta_Cambios_Dispositivo(), ticks.ahora);
  Set_Puerta_Cambios_Dispositivo(puerta);
}

TEST_F(Mensajes, ADensityChangeSetsTheScreenScale) {
  const float antes = IDC::GetDefaultScreenScale();
  Envia(MsgVentana::kDpiChanged, 144 | (144u << 16));
  EXPECT_FLOAT_EQ(IDC::GetDefaultScreenScale(), 1.5f);
  Envia(MsgVentana::kDpiChanged, 96);
  EXPECT_FLOAT_EQ(IDC::GetDefaultScreenScale(), 1.0f);
  IDC::SetDefaultScreenScale(antes);
}

TEST_F(Mensajes, OnlyTheSlateModeSettingAsksForTabletMode) {
  TMessage m;
  m.Msg = MsgVentana::kSettingChange;
  m.texto = std::make_unique<DString>("ImmersiveColorSet");
  form->Dispatch(m);
  EXPECT_TRUE(f->tablet.empty());
  m.texto = std::make_unique<DString>("ConvertibleSlateMode");
  form->Dispatch(m);
  EXPECT_EQ(f->tablet, std::vector<int>{-2});
  DString v;
  Config->GetValorStr("Windows", "AskSlatModeStart", v, "");
  EXPECT_STREQ(v.c_str(), "1");
}

TEST_F(Mensajes, ARefusedCloseQueryRefusesTheSessionsEnd) {
  Set("Windows", "Mostrar_Aviso_Cerrar", "1");
  respuestaCerrar = 7;
  EXPECT_EQ(Envia(MsgVentana::kQueryEndSession, 0), 0);
  EXPECT_EQ(Envia(MsgVentana::kEndSession, 1), 0);
}

TEST_F(Mensajes, TheMenuBarsContextClickOpensTheButtonsMenuAndNothingElseDoes) {
  form->menuBar()->addMenu(QStringLiteral("File"));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // Never the real bus.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vornalis-test-bus", 1);
  form->Conecta_Mensajes_Sistema();
  QMenuBar* barra = form->menuBar();
  const QPoint enBarra = barra->mapToGlobal(QPoint(barra->width() - 5, barra->height() / 2));
  auto lparam = [](QPoint p) {
    return static_cast<int64_t>(static_cast<uint16_t>(p.x())) | (static_cast<int64_t>(static_cast<uint16_t>(p.y())) << 16);
  };
  EXPECT_EQ(Envia(MsgVentana::kNcRButtonDown, 0, lparam(enBarra)), 0);
  EXPECT_EQ(acciones.log, std::vector<std::string>{"popup_botones"});
  const QPoint fuera = form->mapToGlobal(QPoint(form->width() / 2, form->height() - 2));
  EXPECT_EQ(Envia(MsgVentana::kNcRButtonDown, 0, lparam(fuera)), 1);
  EXPECT_EQ(acciones.log.size(), 1u);
  // The bar's own context request takes the same way.
  barra->customContextMenuRequested(QPoint(barra->width() - 5, barra->height() / 2));
  EXPECT_EQ(acciones.log.size(), 2u);
}

TEST_F(Mensajes, SmallPrivateMessagesReachTheirHandlers) {
  Envia(MsgVentana::kTiempoReal2, 4, 0);
  Envia(MsgVentana::kWinCEConnected, 1);
  Envia(MsgVentana::kCierraEditRuta, 0);
  Envia(MsgVentana::kActuLibroVuelo, 0);
  Envia(MsgVentana::kComboFechasHoy, 0);
  EXPECT_EQ(acciones.log, (std::vector<std::string>{"tiempo_real 4,0", "status", "active_sync 1", "cierra_editruta",
                                                   "libro"}));
  TMessage otro;
  otro.Msg = 0x0201;  // not in the map: the library's
  EXPECT_FALSE(form->Dispatch(otro));
}

}  // namespace mensajes_test
