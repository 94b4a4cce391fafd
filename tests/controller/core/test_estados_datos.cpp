// Command states of the moving map, devices, trip log, friends and the
// data commands, asked of a desktop controller whose surroundings (fleet,
// protocol, collections) a fake answers.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/tipoobjetogps.h"
#include "platform/folders.h"

namespace estados_datos_test {

struct Entorno : TEstadoEntornoNada {
  bool activo = false;
  bool link0 = false;
  int triplog = 0;
  int desplaza = 0;
  bool protocolo = false;
  std::set<TCapacidadProtocolo> capacidades;
  int tracks = 0;
  // Track_Tramo's answer: the segment at the point and the segment count;
  // no segment when numTramos is 0.
  int tramo = 0, numTramos = 0;
  int relieves = 0;
  std::set<int> tins;
  int ficherosWpt = 0;
  TElementoGPS* user = nullptr;
  const TElementoGPS* enRuta = nullptr;
  const TElementoGPS* enTrack = nullptr;

  int Vista_Estado_Desplaza_RivezoRud() const override { return desplaza; }
  bool Flota_EsActivo() const override { return activo; }
  bool Flota_EsActivo(int link) const override { return link == 0 && link0; }
  int Flota_GetTriplogStatus() const override { return triplog; }
  bool Protocolo_Existe(int puerto) const override { return puerto == -1 && protocolo; }
  bool Protocolo_Admite(int puerto, TCapacidadProtocolo c) const override {
    return Protocolo_Existe(puerto) && capacidades.count(c);
  }
  int Tracks_Numero() const override { return tracks; }
  bool Track_Tramo(TElementoGPS*, int, int& t, int& n) const override {
    t = tramo;
    n = numTramos;
    return numTramos > 0;
  }
  int Relieves_Numero() const override { return relieves; }
  bool Relieve_EsTIN(int i) const override { return tins.count(i) > 0; }
  int Balizas_Numero() const override { return ficherosWpt; }
  TElementoGPS* Balizas_User() const override { return user; }
  bool Pertenece_Ruta(const TElementoGPS* e) const override { return e && e == enRuta; }
  bool Pertenece_Track(const TElementoGPS* e) const override { return e && e == enTrack; }
};

class Visor : public TVisor_Vornalis {
 public:
  TElementoGPS* ancla = nullptr;
  int punto = -1;
  void OnEventoGPS(long long, long long) override {}
  TElementoGPS* GetElementoAnclado() const override { return ancla; }
  int Punto_Track_Seleccionado() const override { return punto; }
};

struct Estado {
  int tipo = -9, marcado = -9;
  bool visible = false, activo = false;
};

// The settings store writes gps.ini as it goes: every test starts from
// none and leaves none behind.
class EstadosDatos : public testing::Test {
 protected:
  std::unique_ptr<TConfig> config;
  Entorno en;
  Visor visor;

  static void BorraIni() { std::remove((platform::DataFolder() + "/gps.ini").c_str()); }
  void SetUp() override {
    BorraIni();
    config = std::make_unique<TConfig>();
    Config = config.get();
    visor.SetEstadoEntorno(&en);
  }
  void TearDown() override {
    Config = nullptr;
    config.reset();
    BorraIni();
  }

  Estado Pide(int id, const char* param = "", TElementoGPS* e = nullptr) {
    TCommandVornalisadv cmd(static_cast<TComandasVornalis>(id), param, e);
    Estado s;
    visor.Obten_Estado_Boton_2(cmd, s.tipo, s.marcado, s.visible, s.activo);
    return s;
  }
};

// ---- Moving map ----

TEST_F(EstadosDatos, MovingMapTogglesShowTheirSettingButNeedTheFleet) {
  struct Caso {
    int id;
    std::function<void(TConfig&, bool)> pon;
  };
  const Caso casos[] = {
      {206, [](TConfig& c, bool on) { c.AutomapasPreference = on ? 1 : 2; c.AutomapasON = true; }},
      {211, [](TConfig& c, bool on) { c.Usar_Anillo_Variable2 = on; }},
      {212, [](TConfig& c, bool on) { c.Usar_Anillo_Fijo2 = on; }},
      {213, [](TConfig& c, bool on) { c.Mostrar_Vectores_Vel_Accel = on; }},
      {216, [](TConfig& c, bool on) { c.CenterMode_RivezoRud = on ? 3 : 0; }},
      {217, [](TConfig& c, bool on) { c.CenterMode_RivezoRud = on ? 2 : 0; }},
      {218, [](TConfig& c, bool on) { c.CenterMode_RivezoRud = on ? 1 : 0; }},
      {219, [](TConfig& c, bool on) { c.CenterMode_RivezoRud = on ? 0 : 1; }},
      {220, [](TConfig& c, bool on) { c.Mostrar_Radio_Giro2 = on; }},
      {222, [](TConfig& c, bool on) { c.Usar_Linea_Proa2 = on; }},
      {226, [](TConfig& c, bool on) { c.Elastic_Line = on; }},
      {231, [](TConfig& c, bool on) { c.AutomapasPreference = on ? 2 : 1; c.AutomapasON = true; }},
  };
  for (const Caso& c : casos) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.id << (on ? " on" : " off"));
      c.pon(*config, on);
      en.activo = false;
      Estado s = Pide(c.id);
      EXPECT_EQ(s.tipo, 1);
      EXPECT_EQ(s.marcado != 0, on);
      EXPECT_TRUE(s.visible);
      EXPECT_FALSE(s.activo);
      en.activo = true;
      EXPECT_TRUE(Pide(c.id).activo);
    }
  }
  // Automatic maps switched off: neither preference shows as chosen.
  config->AutomapasON = false;
  EXPECT_EQ(Pide(206).marcado, 0);
  EXPECT_EQ(Pide(231).marcado, 0);
}

// Map orientation is a setting of the view itself, switchable offline;
// an integer setting reaches the answer as it is.
TEST_F(EstadosDatos, TrackUpIsCheckedByItsValueWithoutTheFleet) {
  config->TrackUp_RivezoRud = 2;
  Estado s = Pide(221);
  EXPECT_EQ(s.tipo, 1);
  EXPECT_EQ(s.marcado, 2);
  EXPECT_TRUE(s.activo);
}

TEST_F(EstadosDatos, CentreModesAreOneRadioGroup) {
  en.activo = true;
  for (int modo = 0; modo <= 3; ++modo) {
    config->CenterMode_RivezoRud = modo;
    for (int id = 216; id <= 219; ++id) {
      EXPECT_EQ(Pide(id).marcado != 0, id == 219 - modo) << "mode " << modo << " command " << id;
    }
  }
}

TEST_F(EstadosDatos, RecentreIsAllowedWhenPannedAwayOrAnchoredToTheController) {
  TElementoGPS otro(togTrack, nullptr);
  struct Caso {
    TElementoGPS* ancla;
    bool activa;
    int desplaza;
    int autozoom;
    bool activo;
  };
  const Caso casos[] = {
      {&visor, false, 0, 0, true},   // anchored to the controller, whatever the pan
      {&visor, false, 2, 0, true},
      {&otro, false, 0, 0, false},   // anchored elsewhere, not panned
      {&otro, false, 3, 0, true},
      {&otro, false, 2, 0, false},   // pan state 2 counts only with autozoom
      {&otro, false, 2, 1, true},
      {nullptr, false, 3, 0, false}, // neither anchored nor live
      {nullptr, true, 3, 0, true},
      {nullptr, true, 1, 1, false},
  };
  for (const Caso& c : casos) {
    visor.ancla = c.ancla;
    en.activo = c.activa;
    en.desplaza = c.desplaza;
    config->Autozoom_RivezoRud = c.autozoom;
    EXPECT_EQ(Pide(2512).activo, c.activo) << (c.ancla == &visor ? "controller" : c.ancla ? "element" : "none")
                                           << " live " << c.activa << " pan " << c.desplaza << " autozoom "
                                           << c.autozoom;
  }
}

// ---- Trip log ----

TEST_F(EstadosDatos, TripLogStopAndStartAreOpposites) {
  for (bool activa : {false, true}) {
    for (int triplog : {0, 1, 3}) {
      SCOPED_TRACE(testing::Message() << "live " << activa << " trip log " << triplog);
      en.activo = activa;
      en.triplog = triplog;
      Estado para = Pide(291), inicia = Pide(294);
      EXPECT_EQ(para.tipo, 0);
      EXPECT_EQ(para.marcado != 0, triplog != 1);
      EXPECT_EQ(para.activo, activa && triplog == 1);
      EXPECT_EQ(inicia.marcado != 0, triplog == 1);
      EXPECT_EQ(inicia.activo, activa && triplog != 1);
      EXPECT_TRUE(para.visible && inicia.visible);
    }
  }
}

// ---- Device transfers ----

TEST_F(EstadosDatos, DeviceTransfersFollowTheProtocolOnlyWhenThereIsOne) {
  const std::pair<int, TCapacidadProtocolo> comandos[] = {
      {1001, TCapacidadProtocolo::Bajar_Track},       {1002, TCapacidadProtocolo::Bajar_Balizas},
      {1003, TCapacidadProtocolo::Bajar_Rutas},       {1005, TCapacidadProtocolo::Enviar_Balizas},
      {1006, TCapacidadProtocolo::Enviar_Rutas},      {1010, TCapacidadProtocolo::Preguntar_Version},
      {1011, TCapacidadProtocolo::Apagar},            {1012, TCapacidadProtocolo::PonerEnHora},
      {1014, TCapacidadProtocolo::Enviar_Track},      {1015, TCapacidadProtocolo::Borrar_Track},
      {1016, TCapacidadProtocolo::Borrar_Waypoints},  {1017, TCapacidadProtocolo::Borrar_Rutas},
      {1018, TCapacidadProtocolo::Nombre_Usuario},    {1020, TCapacidadProtocolo::ControlPanel},
  };
  for (const auto& [id, capacidad] : comandos) {
    SCOPED_TRACE(id);
    en.protocolo = false;
    en.capacidades = {capacidad};
    EXPECT_TRUE(Pide(id).visible);  // no protocol: the caller's preset stands
    en.protocolo = true;
    EXPECT_TRUE(Pide(id).visible);
    en.capacidades.clear();
    EXPECT_FALSE(Pide(id).visible);
  }
  en.protocolo = true;
  EXPECT_TRUE(Pide(1009).visible);
  // Sending the selected track: enabled by the protocol, never without one.
  EXPECT_FALSE(Pide(756).activo);
  en.capacidades = {TCapacidadProtocolo::Enviar_Track};
  EXPECT_TRUE(Pide(756).activo);
  en.protocolo = false;
  EXPECT_FALSE(Pide(756).activo);
}

// ---- Tracks ----

TEST_F(EstadosDatos, SegmentCommandsNeedTheTrackOwnSegments) {
  const int segmentos[] = {769, 788, 789, 790, 791, 792, 793, 795, 796, 797};
  TElementoGPS punto(togTrack, nullptr);
  en.tramo = 1;
  en.numTramos = 3;  // a middle segment: both ends movable
  for (int modo : {0, 1, 2}) {
    config->TrackLegMode2 = modo;
    for (int id : segmentos) EXPECT_EQ(Pide(id, "", &punto).activo, modo == 0) << "leg mode " << modo << " command " << id;
  }
}

TEST_F(EstadosDatos, SegmentEndsMoveOnlyTowardsANeighbour) {
  struct Caso {
    int tramo, numTramos;
    bool inicio, fin;  // 781/795, 782/796
  };
  const Caso casos[] = {
      {0, 3, false, true},   // first
      {1, 3, true, true},    // middle
      {2, 3, true, false},   // last
      {0, 1, false, false},  // the only one
      {0, 0, false, false},  // no segment at the point
  };
  TElementoGPS punto(togTrack, nullptr);
  visor.punto = 5;
  for (const Caso& c : casos) {
    en.tramo = c.tramo;
    en.numTramos = c.numTramos;
    for (int id : {781, 795}) {
      Estado s = Pide(id, "", &punto);
      EXPECT_EQ(s.activo, c.inicio) << id << " segment " << c.tramo << " of " << c.numTramos;
      EXPECT_TRUE(s.visible);
    }
    for (int id : {782, 796})
      EXPECT_EQ(Pide(id, "", &punto).activo, c.fin) << id << " segment " << c.tramo << " of " << c.numTramos;
  }
  // Without an element there is no track to look at.
  en.tramo = 1;
  en.numTramos = 3;
  EXPECT_FALSE(Pide(781).activo);
}

TEST_F(EstadosDatos, ColourByFieldEntryZeroIsCheckedWhenNoFieldColours) {
  en.tracks = 1;
  config->Colorear_2 = 0;
  Estado s = Pide(711, "0");
  EXPECT_EQ(s.tipo, 1);
  EXPECT_NE(s.marcado, 0);
  EXPECT_TRUE(s.activo);
  EXPECT_EQ(Pide(711, "5").marcado, 0);
  EXPECT_EQ(Pide(711).marcado, 0);  // the submenu: on only while a field colours
  config->Colorear_2 = 5;
  EXPECT_NE(Pide(711, "5").marcado, 0);
  EXPECT_EQ(Pide(711, "0").marcado, 0);
  EXPECT_NE(Pide(711).marcado, 0);
  en.tracks = 0;
  EXPECT_FALSE(Pide(711, "5").activo);
}

TEST_F(EstadosDatos, EditCommandCheckedByTheRouteEditorFirst) {
  TElementoGPS e(togBaliza, nullptr);
  en.enRuta = en.enTrack = &e;
  visor.SetEstado(ewmEditRuta);
  Estado s = Pide(2643, "", &e);
  EXPECT_NE(s.marcado, 0);
  EXPECT_TRUE(s.activo);
  visor.SetEstado(ewmEditTrack);
  EXPECT_EQ(Pide(2643, "", &e).marcado, 0);
  // Only in a track: the track editor's state counts.
  en.enRuta = nullptr;
  EXPECT_NE(Pide(2643, "", &e).marcado, 0);
  // Nothing to edit.
  en.enTrack = nullptr;
  EXPECT_FALSE(Pide(2643, "", &e).activo);
  EXPECT_FALSE(Pide(2643).activo);
}

// ---- Waypoints and elevation models ----

TEST_F(EstadosDatos, NewWaypointNeedsAWritableUserListOnlyWhenFilesAreOpen) {
  EXPECT_TRUE(Pide(408).activo);
  TElementoGPS user(togBalizas, nullptr);
  user.SetSoloLectura(true);
  en.user = &user;
  EXPECT_TRUE(Pide(408).activo);  // no file open: the list is not asked
  en.ficherosWpt = 1;
  EXPECT_FALSE(Pide(408).activo);
  user.SetSoloLectura(false);
  EXPECT_TRUE(Pide(408).activo);
}

TEST_F(EstadosDatos, ElevationEditingTakesNoModelOrOneTriangulation) {
  struct Caso {
    int relieves;
    std::set<int> tins;
    bool activo;
  };
  const Caso casos[] = {
      {0, {}, true},
      {1, {0}, true},
      {1, {}, false},  // one grid
      {2, {0, 1}, false},
  };
  for (const Caso& c : casos) {
    en.relieves = c.relieves;
    en.tins = c.tins;
    EXPECT_EQ(Pide(606).activo, c.activo) << c.relieves << " models, " << c.tins.size() << " TIN";
  }
  visor.SetEstado(ewmEditRelieve);
  EXPECT_NE(Pide(606).marcado, 0);
}

}  // namespace estados_datos_test
