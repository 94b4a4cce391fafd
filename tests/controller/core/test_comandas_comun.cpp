// The common dispatcher: which handler an id reaches and with what, the
// inline setting changes, the answers passed on, and the hand-over of
// unknown ids to the viewers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "controller/core/visor_comandas_comun.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/tipoobjetogps.h"

namespace {

std::vector<std::string>* gLlamadasServicio = nullptr;
void AnotaServicio(const std::string& s) {
  if (gLlamadasServicio) gLlamadasServicio->push_back(s);
}

struct EntornoComun : TEstadoEntornoNada {
  int triplog = 0;
  bool flotaActiva = false;
  int Flota_GetTriplogStatus() const override { return triplog; }
  using TEstadoEntornoNada::Flota_EsActivo;
  bool Flota_EsActivo() const override { return flotaActiva; }
};

// The common controller with a few handlers that record their calls.
class VisorComun : public TVisor_Vornalis_Comun {
 public:
  std::vector<std::string> llamadas;
  TElementoGPS* geocode = nullptr;
  bool triplogResultado = true;
  TCommandVornalisadv* zoomTo = nullptr;

  void OnEventoGPS(long long, long long) override {}
  void Anota(const std::string& s) { llamadas.push_back(s); }

  void Actu_Checks_Global(bool flag) override { Anota(std::string("refresh ") + (flag ? "1" : "0")); }
  void Invalidate(TTipoInvalidate*) override { Anota("repaint"); }
  void Datos_Modificados(TElementoGPS*, EFlgaDatosModificados) override { Anota("Datos_Modificados"); }
  void EventoUso(const char* name, const char* key, const char* value) override {
    Anota(std::string("event ") + name + " " + (key ? key : "") + "=" + (value ? value : ""));
  }
  void Click_Command_Archivo_RecentFiles_n(int index, const char* text) override {
    Anota("RecentFiles_n " + std::to_string(index) + " " + text);
  }
  void Click_Command_Vistas_GIROS(TComandasVornalis id, int step) override {
    Anota("GIROS " + std::to_string(int(id)) + " " + std::to_string(step));
  }
  void CursorFlechas_KeyUp(int key, int second, int step) override {
    Anota("Flechas " + std::to_string(key) + " " + std::to_string(second) + " " + std::to_string(step));
  }
  void ZoomDins(const TPointIG* p, bool animate, float factor, float elapsed) override {
    Anota("ZoomDins " + std::to_string(p ? p->x : -7) + " " + std::to_string(animate) + " " +
          std::to_string(int(factor)) + " " + std::to_string(int(elapsed)));
  }
  TPointIG GetCentroZooms() override { return TPointIG(320, 240); }
  void Click_Command_RivezoRud_ZoomTo_xxx(TCommandVornalisadv& c) override {
    zoomTo = &c;
    Anota("ZoomTo " + std::to_string(int(c.comanda)));
  }
  TElementoGPS* Process_Geocode(const char* text) override {
    Anota(std::string("Process_Geocode ") + text);
    return geocode;
  }
  bool Click_Command_RivezoRud_Triplog(int action, bool flag) override {
    Anota("Triplog " + std::to_string(action) + " " + std::to_string(flag));
    return triplogResultado;
  }
  bool Ejecuta_Comanda_UI(TCommandVornalisadv& c, bool flag) override {
    Anota("UI " + std::to_string(int(c.comanda)) + " " + std::to_string(flag));
    return true;
  }
  void Nuvol_Sync_Element(TElementoGPS* e, int mode, bool callback, bool manual) override {
    Anota(std::string("Nuvol ") + (e ? "e" : "null") + " " + std::to_string(mode) + " " + std::to_string(callback) +
          " " + std::to_string(manual));
  }
  void StartRivezoRud(int gps, bool flag) override {
    Anota("Start " + std::to_string(gps) + " " + std::to_string(flag));
  }
  void StopRivezoRud() override { Anota("Stop"); }
  bool Show_Dialog_Input(const char* title, const char*, DString& value, int kind, const char*, TFuncEvent* callback,
                         bool, bool) override {
    Anota(std::string("Input ") + title + " " + std::to_string(kind) + " " + (callback ? "cb" : "nocb") +
          (value.IsEmpty() ? " empty" : " filled"));
    return false;
  }
  void Reactiva_Rivezorud_Comm() override { Anota("Reactiva"); }
  bool GuardarTodo(bool ask) override {
    Anota("GuardarTodo " + std::to_string(ask));
    return false;
  }
  void Click_Command_Vistas_Zoom_porc(const DString& text) override { Anota(std::string("Zoom_porc ") + text.c_str()); }
  void Click_Command_Conjunto_Abrir(const char* from) override { Anota(std::string("Conjunto_Abrir ") + from); }
  void Click_Command_Popup_Archivo_nuvol_StartOruAmazon(bool notify) override {
    Anota("StartOruAmazon " + std::to_string(notify));
  }
};

class ComandasComunTest : public testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    visor.SetEstadoEntorno(&entorno);
    gLlamadasServicio = &servicio;
  }
  void TearDown() override {
    Config = nullptr;
    Servicios_Comandas_Comun() = TServiciosComandasComun();
    gLlamadasServicio = nullptr;
  }

  bool Corre(TCommandVornalisadv& c) { return visor.TVisor_Vornalis_Comun::Ejecuta_Comanda(c); }
  bool Corre(int id, const char* param = "") {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), param);
    return Corre(c);
  }
  std::vector<std::string> Llamadas() {
    std::vector<std::string> r;
    r.swap(visor.llamadas);
    return r;
  }

  std::unique_ptr<TConfig> config_;
  EntornoComun entorno;
  VisorComun visor;
  std::vector<std::string> servicio;
};

using L = std::vector<std::string>;

TEST_F(ComandasComunTest, RecentFileIdsOpenFilesOneToTenWithTheText) {
  for (int id = 510; id <= 519; ++id) {
    EXPECT_TRUE(Corre(id, "/data/a.gpx"));
    EXPECT_EQ(Llamadas(), L{"RecentFiles_n " + std::to_string(id - 509) + " /data/a.gpx"}) << id;
  }
  // Just outside the range is not a recent file.
  EXPECT_FALSE(Corre(509));
  EXPECT_FALSE(Corre(520));
  EXPECT_TRUE(Llamadas().empty());
}

TEST_F(ComandasComunTest, Id2544IsHandledAndChangesNothing) {
  const bool hints = Config->Ver_Hints_Mapa, mute = Config->Volumen_Mute;
  const int radio = Config->Mostrar_Radio_Giro2;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(2544), "x");
  EXPECT_TRUE(Corre(c));
  EXPECT_TRUE(Llamadas().empty());
  EXPECT_EQ(c.resultado, nullptr);
  EXPECT_FALSE(c.dataResultado->ExistsAsBool("triplogStarted"));
  EXPECT_EQ(bool(Config->Ver_Hints_Mapa), hints);
  EXPECT_EQ(bool(Config->Volumen_Mute), mute);
  EXPECT_EQ(int(Config->Mostrar_Radio_Giro2), radio);
}

TEST_F(ComandasComunTest, TurningRadiusAndHeadingLineGoToOneOnlyFromZero) {
  struct Caso {
    int antes, despues;
  };
  for (const Caso k : {Caso{0, 1}, Caso{1, 0}, Caso{2, 0}}) {
    Config->Mostrar_Radio_Giro2 = k.antes;
    Config->Usar_Linea_Proa2 = k.antes;
    EXPECT_TRUE(Corre(220));
    EXPECT_TRUE(Corre(222));
    EXPECT_EQ(int(Config->Mostrar_Radio_Giro2), k.despues) << k.antes;
    EXPECT_EQ(int(Config->Usar_Linea_Proa2), k.despues) << k.antes;
    EXPECT_EQ(Llamadas(), (L{"repaint", "refresh 0", "repaint", "refresh 0"}));
  }
}

TEST_F(ComandasComunTest, RangeIdsPassTheIdAndTheValueTruncated) {
  for (int id : {145, 146, 1326, 1337, 1344, 1358}) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    c.valor = 37.9f;
    EXPECT_TRUE(Corre(c));
    EXPECT_EQ(Llamadas(), L{"GIROS " + std::to_string(id) + " 37"});
  }
  // A plain click carries -1: one default step.
  EXPECT_TRUE(Corre(1357));
  EXPECT_EQ(Llamadas(), L{"GIROS 1357 -1"});
  // The ids between the pairs belong to no rotation.
  EXPECT_FALSE(Corre(1328));

  for (int id = 2551; id <= 2554; ++id) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    EXPECT_TRUE(Corre(c));
    EXPECT_EQ(visor.zoomTo, &c);
    EXPECT_EQ(Llamadas(), L{"ZoomTo " + std::to_string(id)});
  }
}

TEST_F(ComandasComunTest, ArrowIdsMoveAsTheArrowKeysWithTheHeldTime) {
  struct Caso {
    int id;
    const char* llamada;
  };
  for (const Caso k : {Caso{132, "Flechas 38 0 250"}, Caso{133, "Flechas 40 0 250"}, Caso{134, "Flechas 37 0 250"},
                       Caso{135, "Flechas 39 0 250"}, Caso{158, "Flechas 38 37 250"}, Caso{159, "Flechas 40 37 250"},
                       Caso{160, "Flechas 38 39 250"}, Caso{161, "Flechas 40 39 250"}}) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(k.id), "");
    c.valor = 250.6f;
    EXPECT_TRUE(Corre(c));
    EXPECT_EQ(Llamadas(), L{k.llamada}) << k.id;
  }
}

TEST_F(ComandasComunTest, ZoomStepsAroundTheZoomCentreAndReportsTheTool) {
  TCommandVornalisadv c(static_cast<TComandasVornalis>(1324), "");
  c.valor = 120;
  EXPECT_TRUE(Corre(c));
  EXPECT_EQ(Llamadas(), (L{"ZoomDins 320 1 -1 120", "event ViewTools Tool=Zoom+"}));
}

// A viewer that takes the ids it is given and records every offer.
class ViewerQueToma : public TViewer {
 public:
  ViewerQueToma(std::vector<std::string>& registro, const char* nombre, int toma)
      : registro_(registro), nombre_(nombre), toma_(toma) {}
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    registro_.push_back(nombre_);
    return int(c.comanda) == toma_;
  }

 private:
  std::vector<std::string>& registro_;
  const char* nombre_;
  int toma_;
};

TEST_F(ComandasComunTest, UnknownIdsGoToTheViewersInOrderUntilOneTakesThem) {
  EXPECT_FALSE(Corre(4999)) << "no viewer yet";
  std::vector<std::string> ofertas;
  visor.Viewers().Anyade_Viewer(new ViewerQueToma(ofertas, "a", 9001));
  visor.Viewers().Anyade_Viewer(new ViewerQueToma(ofertas, "b", 4999));
  visor.Viewers().Anyade_Viewer(new ViewerQueToma(ofertas, "c", 4999));
  EXPECT_TRUE(Corre(4999));
  EXPECT_EQ(ofertas, (L{"a", "b"}));
  ofertas.clear();
  EXPECT_FALSE(Corre(-1));
  EXPECT_EQ(ofertas, (L{"a", "b", "c"}));
  // A known id never reaches them.
  ofertas.clear();
  EXPECT_TRUE(Corre(2544));
  EXPECT_TRUE(ofertas.empty());
}

TEST_F(ComandasComunTest, SettingFlipsAndRefreshes) {
  struct Caso {
    int id;
    TboolConfig TConfig::*setting;
    L llamadas;
  };
  const Caso casos[] = {
      {107, &TConfig::Ver_Hints_Mapa, {"refresh 0"}},
      {117, &TConfig::Pintar_mapas_halftone, {"repaint", "refresh 0"}},
      {213, &TConfig::Mostrar_Vectores_Vel_Accel, {"repaint", "refresh 0"}},
      {226, &TConfig::Elastic_Line, {"refresh 0"}},
      {260, &TConfig::GPRS_Sending_Enabled, {}},
      {652, &TConfig::Pintar_Grid_Todo__DEM, {"repaint"}},
      {2420, &TConfig::Volumen_Mute, {}},
      {2539, &TConfig::Show_TMC_Events, {"repaint"}},
  };
  for (const Caso& k : casos) {
    const bool antes = Config->*k.setting;
    EXPECT_TRUE(Corre(k.id));
    EXPECT_EQ(bool(Config->*k.setting), !antes) << k.id;
    EXPECT_EQ(Llamadas(), k.llamadas) << k.id;
    EXPECT_TRUE(Corre(k.id));
    EXPECT_EQ(bool(Config->*k.setting), antes) << k.id;
    Llamadas();
  }
}

TEST_F(ComandasComunTest, SettingValuesSetByTheirIds) {
  struct Caso {
    int id;
    TintConfig TConfig::*setting;
    int valor;
  };
  for (const Caso k : {Caso{216, &TConfig::CenterMode_RivezoRud, 3}, Caso{217, &TConfig::CenterMode_RivezoRud, 2},
                       Caso{218, &TConfig::CenterMode_RivezoRud, 1}, Caso{219, &TConfig::CenterMode_RivezoRud, 0},
                       Caso{727, &TConfig::Modo_Animacion, 2}, Caso{728, &TConfig::Modo_Animacion, 3},
                       Caso{726, &TConfig::Modo_Animacion, 0}}) {
    EXPECT_TRUE(Corre(k.id));
    EXPECT_EQ(int(Config->*k.setting), k.valor) << k.id;
  }
}

TEST_F(ComandasComunTest, AutomaticMapsTakeThePreferenceAndFlip) {
  Config->AutomapasON = false;
  Config->AutomapasPreference = 1;
  EXPECT_TRUE(Corre(231));
  EXPECT_EQ(int(Config->AutomapasPreference), 2);
  EXPECT_TRUE(bool(Config->AutomapasON));
  // 206 after 231: preference back to 1, and the maps off again.
  EXPECT_TRUE(Corre(206));
  EXPECT_EQ(int(Config->AutomapasPreference), 1);
  EXPECT_FALSE(bool(Config->AutomapasON));
  EXPECT_EQ(Llamadas(), (L{"refresh 0", "refresh 0"}));
}

TEST_F(ComandasComunTest, MapCornersFlipRepaintNotifyAndReportTheNewValue) {
  Config->Pintar_RecuadrosMapas = true;
  EXPECT_TRUE(Corre(329));
  EXPECT_FALSE(bool(Config->Pintar_RecuadrosMapas));
  EXPECT_EQ(Llamadas(), (L{"repaint", "Datos_Modificados", "event ViewTools Tool=DrawMapCorners_OFF"}));
  EXPECT_TRUE(Corre(329));
  EXPECT_EQ(Llamadas().back(), "event ViewTools Tool=DrawMapCorners_ON");
}

TEST_F(ComandasComunTest, PassedOnResultIsTheHandlersElementAndNullIsNotHandled) {
  TElementoGPS lugar(togBaliza, nullptr);
  visor.geocode = &lugar;
  TCommandVornalisadv c(static_cast<TComandasVornalis>(4705), "Main Street 1");
  EXPECT_TRUE(Corre(c));
  EXPECT_EQ(c.resultado, &lugar);
  EXPECT_EQ(Llamadas(), L{"Process_Geocode Main Street 1"});

  visor.geocode = nullptr;
  TCommandVornalisadv d(static_cast<TComandasVornalis>(4705), "nowhere");
  d.resultado = &lugar;
  EXPECT_FALSE(Corre(d));
  EXPECT_EQ(d.resultado, nullptr);
}

TEST_F(ComandasComunTest, TripLogToggleFollowsTheStatusAndStartReportsItsResult) {
  entorno.triplog = 3;
  EXPECT_TRUE(Corre(290));
  entorno.triplog = 1;
  EXPECT_TRUE(Corre(290));
  EXPECT_EQ(Llamadas(), (L{"Triplog 2 1", "Triplog 3 1"}));

  for (bool resultado : {true, false}) {
    visor.triplogResultado = resultado;
    TCommandVornalisadv c(static_cast<TComandasVornalis>(294), "");
    EXPECT_TRUE(Corre(c));
    bool started = !resultado;
    EXPECT_TRUE(c.dataResultado->GetBool("triplogStarted", started));
    EXPECT_EQ(started, resultado);
  }
  EXPECT_EQ(Llamadas(), (L{"Triplog 2 1", "Triplog 2 1"}));
}

TEST_F(ComandasComunTest, GroundAltitudeOnlyForAValidPointWithGround) {
  Servicios_Comandas_Comun().alturaSuelo = [](const TPuntoCoord& p, bool, float def) -> float {
    AnotaServicio("altura");
    // Ground only east of the meridian.
    return p.Get_x() > 0 ? 812.5f : def;
  };
  struct Caso {
    bool conLon, conLat;
    float lon, lat;
    bool consulta, altura;
  };
  const Caso casos[] = {
      {true, true, 2.1f, 41.4f, true, true},     {true, true, -3.7f, 40.4f, true, false},
      {true, false, 2.1f, 0, false, false},      {false, true, 0, 41.4f, false, false},
      {true, true, 200.0f, 41.4f, false, false}, {true, true, 2.1f, -91.0f, false, false},
      {true, true, std::nanf(""), 41.4f, false, false},
  };
  for (const Caso& k : casos) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(400), "");
    if (k.conLon) c.dataParams->AddFloat("longitude", k.lon);
    if (k.conLat) c.dataParams->AddFloat("latitude", k.lat);
    servicio.clear();
    EXPECT_TRUE(Corre(c));
    EXPECT_EQ(servicio.size(), k.consulta ? 1u : 0u) << k.lon << " " << k.lat;
    float alt = 0;
    EXPECT_EQ(c.dataResultado->GetFloat("altitude", alt), k.altura) << k.lon << " " << k.lat;
    if (k.altura) {
      EXPECT_FLOAT_EQ(alt, 812.5f);
    }
  }
}

TEST_F(ComandasComunTest, CloudSyncPostsTheManualNoticeOnlyWhenManual) {
  TElementoGPS e(togBaliza, nullptr);
  TCommandVornalisadv manual(static_cast<TComandasVornalis>(3704), "manual", &e);
  EXPECT_TRUE(Corre(manual));
  EXPECT_EQ(Llamadas(), (L{"UI 6501 0", "Nuvol e 3 1 1"}));
  TCommandVornalisadv otro(static_cast<TComandasVornalis>(3704), "auto", &e);
  EXPECT_TRUE(Corre(otro));
  EXPECT_EQ(Llamadas(), L{"Nuvol e 3 1 0"});
}

TEST_F(ComandasComunTest, MovingMapRestartTakesTheConfigurationOrZero) {
  EXPECT_TRUE(Corre(6562));
  TCommandVornalisadv c(static_cast<TComandasVornalis>(6562), "");
  c.dataParams->AddInt("gpsConfiguration", 5);
  EXPECT_TRUE(Corre(c));
  EXPECT_TRUE(Corre(6560));
  EXPECT_EQ(Llamadas(), (L{"Stop", "Start 0 1", "Stop", "Start 5 1", "Start 0 1"}));
}

TEST_F(ComandasComunTest, DeviceSendsPauseTheLiveLinkAndRestartItOnlyWhenItRan) {
  static bool corria;
  Servicios_Comandas_Comun().cancelaRivezorudComm = [](bool) {
    AnotaServicio("cancela");
    return corria;
  };
  Servicios_Comandas_Comun().enviarBalizas = [] { AnotaServicio("balizas"); };
  Servicios_Comandas_Comun().enviarTracks = [] { AnotaServicio("tracks"); };
  corria = true;
  EXPECT_TRUE(Corre(1005));
  EXPECT_EQ(servicio, (L{"cancela", "balizas"}));
  EXPECT_EQ(Llamadas(), L{"Reactiva"});
  corria = false;
  servicio.clear();
  EXPECT_TRUE(Corre(1014));
  EXPECT_EQ(servicio, (L{"cancela", "tracks"}));
  EXPECT_TRUE(Llamadas().empty());
}

TEST_F(ComandasComunTest, NmeaLogRestartsOnlyWhenSwitchedOn) {
  Servicios_Comandas_Comun().reiniciaLogNMEA = [] { AnotaServicio("init"); };
  Config->Loggear_Comandas_RivezoRud = false;
  EXPECT_TRUE(Corre(233));
  EXPECT_TRUE(bool(Config->Loggear_Comandas_RivezoRud));
  EXPECT_TRUE(Corre(233));
  EXPECT_FALSE(bool(Config->Loggear_Comandas_RivezoRud));
  EXPECT_EQ(servicio, L{"init"});
  EXPECT_EQ(Llamadas(), (L{"refresh 0", "refresh 0"}));
}

TEST_F(ComandasComunTest, ArgumentsTakenFromTheCommand) {
  EXPECT_TRUE(Corre(2909, "150"));
  TCommandVornalisadv abrir(static_cast<TComandasVornalis>(901), "", nullptr, true);
  EXPECT_TRUE(Corre(abrir));
  TCommandVornalisadv barra(static_cast<TComandasVornalis>(901), "");
  EXPECT_TRUE(Corre(barra));
  EXPECT_TRUE(Corre(3707));
  TCommandVornalisadv sinAviso(static_cast<TComandasVornalis>(3707), "");
  sinAviso.dataParams->AddBool("notifySyncStarted", false);
  EXPECT_TRUE(Corre(sinAviso));
  TCommandVornalisadv guardar(static_cast<TComandasVornalis>(502), "", nullptr, true);
  EXPECT_TRUE(Corre(guardar));
  EXPECT_EQ(Llamadas(), (L{"Zoom_porc 150", "Conjunto_Abrir MenuOpenSpecificType", "Conjunto_Abrir ToolBar",
                           "StartOruAmazon 1", "StartOruAmazon 0", "GuardarTodo 0",
                           "event SaveAll AccessedFrom=Menu"}));
}

TEST_F(ComandasComunTest, WaypointAtTheGpsPositionOnlyWithALiveGps) {
  Servicios_Comandas_Comun().ultimaPosicion = [](TPuntoCoord& p) {
    p.Set_x(2.0);
    p.Set_y(41.0);
    return true;
  };
  Servicios_Comandas_Comun().nuevaBalizaUsuario = [](TVisor_Vornalis_Comun&, const TPuntoCoord& p, const char* t) {
    AnotaServicio(std::string("baliza ") + t + " " + std::to_string(int(p.Get_x())));
  };
  EXPECT_TRUE(Corre(215, "Camp"));
  EXPECT_TRUE(servicio.empty());
  EXPECT_TRUE(Llamadas().empty());
  entorno.flotaActiva = true;
  EXPECT_TRUE(Corre(215, "Camp"));
  EXPECT_EQ(servicio, L{"baliza Camp 2"});
  EXPECT_EQ(Llamadas(), L{"repaint"});
}

TEST_F(ComandasComunTest, DebugCommandAsksAndWaitsForTheAnswerOfKind44) {
  EXPECT_EQ(visor.GetTipoInputPendiente(), 0);
  EXPECT_TRUE(Corre(2603));
  EXPECT_EQ(Llamadas(), L{"Input Debug Command 0 nocb empty"});
  EXPECT_EQ(visor.GetTipoInputPendiente(), 44);
}

// Every id, on a controller with nothing built above it and no settings:
// the handlers not built yet and the missing services answer quietly.
TEST(ComandasComunSinNada, EveryIdRunsWithoutSettingsOrServices) {
  class Visor : public TVisor_Vornalis_Comun {
   public:
    void OnEventoGPS(long long, long long) override {}
  } visor;
  TConfig* antes = Config;
  Config = nullptr;
  int conocidos = 0;
  for (int id = -1; id <= 7000; ++id) {
    TCommandVornalisadv c(static_cast<TComandasVornalis>(id), "");
    if (visor.TVisor_Vornalis_Comun::Ejecuta_Comanda(c)) ++conocidos;
  }
  Config = antes;
  // Every known id but the passed-on ones, whose handlers answer null.
  EXPECT_EQ(conocidos, 221 - 4);
}

}  // namespace
