// Laps of a track: the manual and automatic rebuilds, making, moving,
// joining and deleting laps, the colours of new laps, the branch graph and
// the lap elements' answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/cjtotramosvol.h"
#include "elements/tracks/track/tramotrack.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/coords/distancias.h"
#include "foundation/text/stringerr.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

namespace test_track_tramos {

constexpr double kT0 = 1'600'000'000.0;
// Degrees of longitude along the equator for one metre.
const double kGradoMetro = 180.0 / (6371000.0 * M_PI);

using Laps = std::vector<std::pair<int, int>>;

Laps LapsOf(const TTrack& t) {
  Laps out;
  const TListaTramosVol& l = t.laps.Lista();
  for (int k = 0; k < l.Numero(); ++k) out.emplace_back(l.Tramo(k).primero, l.Tramo(k).ultimo);
  return out;
}

class TrackTramos : public ::testing::Test {
 protected:
  void SetUp() override {
    Config = &config_;
    Guarda_Prederminados(colores_);
    seleccion_ = num_predeterminado_select;
    Modo(0);
  }
  void TearDown() override {
    // The settings outlive the fixture within the program.
    Modo(0);
    Lee_Predeterminados(colores_.c_str());
    num_predeterminado_select = seleccion_;
    Config = nullptr;
  }
  void Modo(int modo) {
    config_.TrackLegMode2 = modo;
    config_.TrackLegDistanceInterval = 1000.0f;
    config_.TrackLegTimeInterval = 3600;
  }
  // The program-wide colour cycle from its start.
  void Colores(const char* lista) {
    ASSERT_TRUE(Lee_Predeterminados(lista));
    num_predeterminado_select = 0;
  }
  // n points along the equator, `paso` metres and 10 s apart, the line
  // continuous; headers on the listed points.
  void Recta(int n, double paso, std::initializer_list<int> cabeceras = {}) {
    for (int i = 0; i < n; ++i) {
      t.AnyadePunto(kT0 + 10 * i, i * paso * kGradoMetro, 0.0, 100.0f);
      if (i > 0) t.Punto(i).SetContinua(true);
    }
    for (int k : cabeceras) t.Punto(k).datos_tramo = new TDatosTramoTrack;
    Recalcula();
  }
  void Recalcula() {
    t.needs_recalc = true;
    t.Recalculate(true, false, true, nullptr);
  }
  TConfig config_;
  DString colores_;
  int seleccion_ = 0;
  TTrackPrueba t;
};

TEST_F(TrackTramos, ManualLapsFollowTheHeaders) {
  struct Caso {
    std::initializer_list<int> cabeceras;
    Laps laps;
    bool propias;
  };
  const Caso casos[] = {
      {{0, 1, 5}, {{1, 4}, {5, 9}}, true},
      {{0}, {{0, 9}}, false},
      {{}, {}, false},
      {{3, 7}, {{0, 2}, {3, 6}, {7, 9}}, true},
  };
  for (const Caso& c : casos) {
    t.Vacia();
    Recta(10, 100.0, c.cabeceras);
    EXPECT_EQ(LapsOf(t), c.laps);
    EXPECT_EQ(t.user_laps, c.propias);
  }
}

TEST_F(TrackTramos, ManualLapsCarryTheirFigures) {
  Recta(10, 100.0, {0, 5});
  const TTramoTrack* l = t.Busca_Tramo_Punt(7);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->tipo, ttTramo);
  EXPECT_EQ(l->numero, 2);
  EXPECT_NEAR(l->distancia, 400.0, 1.0);
  EXPECT_NEAR(l->duracion.segs, 40.0, 1e-6);
  EXPECT_NEAR(l->vel_media, 10.0, 0.05);
  EXPECT_EQ(t.Busca_Tramo_Punt(10), nullptr);
}

// Every 300 m for 1000 m laps: a lap closes on its 4th step at 1200 m; the
// 200 m carried makes the next one appear at 900 m of its own, incomplete,
// and grow to 1200 m on the next point. A stop (fixes standing still) adds
// no metres and a GPS jump (one fix 15 degrees away) no counted step.
TEST_F(TrackTramos, DistanceLapsOfAWalkWithAStopAndAJump) {
  Modo(2);
  double x = 0.0;
  int i = 0;
  auto fijo = [&](double lon) {
    t.AnyadePunto(kT0 + 60 * i, lon, 0.0, 100.0f);
    if (i > 0) t.Punto(i).SetContinua(true);
    ++i;
  };
  for (int paso = 0; paso <= 12; ++paso) {
    if (paso > 0) x += 300.0 * kGradoMetro;
    fijo(x);
    if (paso == 6)
      for (int v = 0; v < 3; ++v) fijo(x);  // the stop
    if (paso == 9) fijo(x + 15.0);            // the jump
  }
  Recalcula();
  // Steps 0..6 are points 0..6, the stop 7..9, steps 7..9 points 10..12,
  // the jump 13, steps 10..12 points 14..16.
  EXPECT_EQ(LapsOf(t), (Laps{{0, 4}, {4, 11}, {11, 16}}));
  // The steps into and out of the jump count nothing, so the walk loses
  // the 300 m from step 9 to 10: the last lap ends the track at 900 m,
  // still incomplete.
  const double metros[] = {1200.0, 1200.0, 900.0};
  const TListaTramosVol& l = t.laps.Lista();
  ASSERT_EQ(l.Numero(), 3);
  for (int k = 0; k < l.Numero(); ++k) {
    EXPECT_EQ(l.Tramo(k).tipo, ttAutoDistancia);
    EXPECT_NEAR(l.Tramo(k).distancia, metros[k], 2.0);
    EXPECT_EQ(l.Tramo(k).IsCompleted(), k < 2);
    EXPECT_TRUE(l.Tramo(k).BitSoloLectura());
    EXPECT_TRUE(t.Punto(l.Tramo(k).ultimo).flags & kPuntFinAutoTramo);
  }
  // The stop lies in the second lap and counts its time, not distance.
  EXPECT_NEAR(l.Tramo(1).duracion.segs, 7 * 60.0, 1e-6);
  EXPECT_FALSE(t.Punto(3).flags & kPuntFinAutoTramo);
  EXPECT_FALSE(t.Punto(10).flags & kPuntFinAutoTramo);
}

TEST_F(TrackTramos, TimeLapsStayOpenLiveUntilTheyLastTheInterval) {
  Modo(3);
  std::vector<bool> completos;
  for (int i = 0; i < 9; ++i) {
    t.AnyadePunto(kT0 + 600 * i, 0.001 * i, 0.0, 100.0f);
    completos.push_back(t.UpdateAutolaps());
  }
  // Complete only when the point at 3600 s arrives; then a new lap starts
  // at that point and is open again.
  EXPECT_EQ(completos, (std::vector<bool>{false, false, false, false, false, false, true, false, false}));
  EXPECT_EQ(LapsOf(t), (Laps{{0, 6}, {6, 8}}));
  EXPECT_EQ(t.GetLastCompletedLap(), &t.laps.Lista().Tramo(0));
  EXPECT_EQ(t.laps.Lista().Tramo(1).tipo, ttAutoTiempo);
}

TEST_F(TrackTramos, EveryPointClosesALapInMode4) {
  Modo(4);
  Recta(4, 100.0);
  EXPECT_EQ(LapsOf(t), (Laps{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(t.laps.Lista().Tramo(0).tipo, ttAutoCadaPunto);
}

TEST_F(TrackTramos, ANewLapStartsAtACopyOfThePoint) {
  Recta(10, 100.0);
  Colores("FF0000,00FF00");
  t.colour = TColorIG(0xFF0000u);
  TTramoTrack* nuevo = t.Crea_Nuevo_Tramo(4);
  ASSERT_NE(nuevo, nullptr);
  ASSERT_EQ(t.NumPuntos(), 11);
  EXPECT_EQ(nuevo->primero, 5);
  EXPECT_EQ(LapsOf(t), (Laps{{0, 4}, {5, 10}}));
  EXPECT_TRUE(t.Punto(5).coord == t.Punto(4).coord);
  // The copy starts the lap with a break before it; point 4 keeps its line.
  EXPECT_FALSE(t.Punto(5).Continua());
  EXPECT_TRUE(t.Punto(4).Continua());
  ASSERT_NE(t.Punto(5).datos_tramo, nullptr);
  EXPECT_EQ(t.Punto(5).datos_tramo->color.valor, 0x00FF00u);
  // Point 0 took the track's look.
  ASSERT_NE(t.Punto(0).datos_tramo, nullptr);
  EXPECT_EQ(t.Punto(0).datos_tramo->color.valor, 0xFF0000u);
  EXPECT_TRUE(t.user_laps);

  // Where a break already follows, nothing is made.
  t.Punto(8).SetContinua(false);
  EXPECT_EQ(t.Crea_Nuevo_Tramo(7), nullptr);
  EXPECT_EQ(t.NumPuntos(), 11);
  EXPECT_EQ(t.Crea_Nuevo_Tramo(11), nullptr);
  EXPECT_EQ(t.Crea_Nuevo_Tramo(-1), nullptr);
}

TEST_F(TrackTramos, NextLegColourAvoidsTheLapsColourUnlessNothingElseComes) {
  Recta(10, 100.0, {0, 5});
  t.Punto(5).datos_tramo->color = TColorIG(0x00FF00u);
  Colores("00FF00,0000FF");
  EXPECT_EQ(t.GetNextLegColor(7).valor, 0x0000FFu);
  Colores("00FF00");
  EXPECT_EQ(t.GetNextLegColor(7).valor, 0x00FF00u);
  // Outside any lap the track's colour is avoided.
  t.colour = TColorIG(0x0000FFu);
  Colores("0000FF,00FF00");
  EXPECT_EQ(t.GetNextLegColor(50).valor, 0x00FF00u);
}

TEST_F(TrackTramos, JoiningALapChangeUndoesIt) {
  Recta(10, 100.0);
  ASSERT_NE(t.Crea_Nuevo_Tramo(4), nullptr);
  EXPECT_FALSE(t.CancelaCambioTramoTrackEn(3));  // no header there
  EXPECT_TRUE(t.CancelaCambioTramoTrackEn(5));
  // The duplicate stays, joined to the line; one header left goes back
  // into the track.
  EXPECT_EQ(t.NumPuntos(), 11);
  EXPECT_TRUE(t.Punto(5).Continua());
  EXPECT_EQ(t.Punto(0).datos_tramo, nullptr);
  EXPECT_TRUE(LapsOf(t).empty());
  EXPECT_FALSE(t.user_laps);
}

TEST_F(TrackTramos, MovingALapStartKeepsItsHeader) {
  Recta(10, 100.0, {0, 5});
  t.Punto(5).datos_tramo->nombre = "B";
  t.Punto(5).datos_tramo->color = TColorIG(0x123456u);
  EXPECT_FALSE(t.Cambia_Inicio_Tramo(4, 7));  // no header at 4
  EXPECT_FALSE(t.Cambia_Inicio_Tramo(5, 9));  // no point 10
  ASSERT_TRUE(t.Cambia_Inicio_Tramo(5, 7));
  ASSERT_EQ(t.NumPuntos(), 11);
  EXPECT_EQ(LapsOf(t), (Laps{{0, 7}, {8, 10}}));
  ASSERT_NE(t.Punto(8).datos_tramo, nullptr);
  EXPECT_EQ(t.Punto(8).datos_tramo->nombre, DString("B"));
  EXPECT_EQ(t.Punto(8).datos_tramo->color.valor, 0x123456u);
  EXPECT_EQ(t.Punto(5).datos_tramo, nullptr);
}

TEST_F(TrackTramos, DeletingALapRemovesItsPoints) {
  Recta(10, 100.0, {0, 5});
  t.Elimina_Tramo(6);
  EXPECT_EQ(t.NumPuntos(), 5);
  // The last point, itself a lap start, is kept.
  t.Vacia();
  Recta(10, 100.0, {0, 5, 9});
  const TPuntVol* ultimo = &t.Punto(9);
  t.Elimina_Tramo(6);
  ASSERT_EQ(t.NumPuntos(), 6);
  EXPECT_EQ(&t.Punto(5), ultimo);
  // A middle lap.
  t.Vacia();
  Recta(10, 100.0, {0, 3, 6});
  t.Elimina_Tramo(4);
  EXPECT_EQ(t.NumPuntos(), 7);
  EXPECT_EQ(LapsOf(t), (Laps{{0, 2}, {3, 6}}));
}

TEST_F(TrackTramos, BreaksInsideLapsAreRemovedButLapStartsStay) {
  Recta(10, 100.0, {0, 5});
  t.Punto(3).SetContinua(false);
  t.Punto(5).SetContinua(false);
  t.Tramos_Cancelar_Microcortes();
  EXPECT_TRUE(t.Punto(3).Continua());
  EXPECT_FALSE(t.Punto(5).Continua());
}

TEST_F(TrackTramos, LapsAreConsecutiveBelow100MetresByTheQuickMeasure) {
  TTramoTrack a(&t, ttTramo), b(&t, ttTramo);
  a.pos_fin.Set_x(0.0);
  a.pos_fin.Set_y(0.0);
  // Grow the gap until the quick measure gives its last value below 100 m
  // (it moves in steps of about 5 m) and then 100 m.
  double dy = 0.0;
  b.pos_inicio.Set_x(0.0);
  int d = 0;
  for (; d < 95; dy += 0.1 * kGradoMetro) {
    b.pos_inicio.Set_y(dy);
    d = DistanciaRomb(a.pos_fin, b.pos_inicio);
  }
  ASSERT_EQ(d, 95);
  EXPECT_TRUE(t.TramosConsecutivos(a, b));
  for (; d < 100; dy += 0.1 * kGradoMetro) {
    b.pos_inicio.Set_y(dy);
    d = DistanciaRomb(a.pos_fin, b.pos_inicio);
  }
  ASSERT_EQ(d, 100);
  EXPECT_FALSE(t.TramosConsecutivos(a, b));
  b.pos_inicio.Set_y(5.0);
  EXPECT_FALSE(t.TramosConsecutivos(a, b));
}

// Lap 0 runs east to a junction J at (0.01, 41); lap 1 leaves J north,
// lap 2 leaves J again, east. Away from the equator, where the grid's
// northing jumps.
class TrackBifurcacion : public TrackTramos {
 protected:
  void SetUp() override {
    TrackTramos::SetUp();
    const double pts[][2] = {{0, 0}, {0.005, 0}, {0.01, 0}, {0.01, 0}, {0.01, 0.005}, {0.01, 0.01},
                             {0.01, 0}, {0.015, 0}, {0.02, 0}};
    int i = 0;
    for (const auto& p : pts) {
      t.AnyadePunto(kT0 + 10 * i, p[0], 41.0 + p[1], 100.0f);
      if (i > 0 && i != 3 && i != 6) t.Punto(i).SetContinua(true);
      ++i;
    }
    for (int k : {0, 3, 6}) t.Punto(k).datos_tramo = new TDatosTramoTrack;
    Recalcula();
    ASSERT_EQ(LapsOf(t), (Laps{{0, 2}, {3, 5}, {6, 8}}));
  }
  TTramoTrack& L(int k) { return t.laps.Lista().Tramo(k); }
};

TEST_F(TrackBifurcacion, TheJunctionLinksTheWaysAndChoosesOne) {
  EXPECT_EQ(L(0).siguiente, &L(1));
  EXPECT_EQ(L(0).alternativo, &L(2));
  EXPECT_EQ(L(2).anterior, &L(0));
  ASSERT_NE(L(0).desvio, nullptr);
  EXPECT_TRUE(L(0).desvio->coord == t.Punto(2).coord);
  DString senyal, n1, n2;
  L(0).GetStrSignpost(senyal);
  L(1).Nom__Elemento(n1);
  L(2).Nom__Elemento(n2);
  EXPECT_EQ(senyal, n1 + "|" + n2);
  senyal = "unchanged";
  L(1).GetStrSignpost(senyal);  // no junction at its end
  EXPECT_EQ(senyal, DString("unchanged"));
  EXPECT_TRUE(t.laps.Lista().TieneDesvios());
  // The alternative (right-hand) way is taken first.
  EXPECT_EQ(L(0).GetNextTramo(), &L(2));
  EXPECT_FALSE(L(1).getHdr()->habilitado);
  EXPECT_TRUE(L(2).getHdr()->habilitado);
  EXPECT_FALSE(t.Punto(4).flags & kPuntTramoHabilitado);
  EXPECT_TRUE(t.Punto(7).flags & kPuntTramoHabilitado);
  EXPECT_EQ(t.calcPuntoFinalEnabled(), 8);

  // Writing any value to the right-hand field still chooses it.
  TDesvio& d = *L(0).desvio;
  TValCampo v;
  TStringErr err;
  ASSERT_TRUE(d.Modifica_Campo_Global2(TDesvio::kCampoIzquierda, v, err));
  EXPECT_FALSE(d.esDerecha());
  EXPECT_TRUE(L(1).getHdr()->habilitado);
  EXPECT_FALSE(L(2).getHdr()->habilitado);
  EXPECT_EQ(t.calcPuntoFinalEnabled(), 5);
  v.number = 0;
  ASSERT_TRUE(d.Modifica_Campo_Global2(TDesvio::kCampoDerecha, v, err));
  EXPECT_TRUE(d.esDerecha());
}

TEST_F(TrackBifurcacion, BranchWaypointsAreFoundAtBothEndsOfTheJunction) {
  const TListaTramosVol& l = t.laps.Lista();
  EXPECT_EQ(l.BuscaDesvioPunto(2), L(0).desvio);
  EXPECT_EQ(l.BuscaDesvioPunto(6), L(0).desvio);  // first point of the alternative
  EXPECT_EQ(l.BuscaDesvioPunto(3), L(0).desvio);  // first point of the next
  EXPECT_EQ(l.BuscaDesvioPunto(4), nullptr);
  EXPECT_FALSE(t.PuedeInsertarDesvio(2));
  EXPECT_TRUE(t.PuedeInsertarDesvio(4));
  EXPECT_FALSE(t.PuedeInsertarDesvio(0));
  EXPECT_FALSE(t.PuedeInsertarDesvio(8));
  EXPECT_TRUE(t.laps.Busca_Elemento_GPS(*L(0).desvio));
  EXPECT_TRUE(t.laps.Busca_Elemento_GPS(L(1)));
  // A second recalculation links the same graph, not a doubled one.
  Recalcula();
  EXPECT_EQ(L(0).alternativo, &L(2));
  EXPECT_EQ(L(1).alternativo, nullptr);
}

TEST_F(TrackTramos, LapFieldsAnswerFromTheHeaderOrTheTrack) {
  Recta(10, 100.0);
  t.colour = TColorIG(0x0000FFu);
  // Only point 3's header: the lap from 0 has none and speaks for the track.
  t.Punto(3).datos_tramo = new TDatosTramoTrack;
  t.Punto(3).datos_tramo->nombre = "Climb";
  t.Punto(3).datos_tramo->color = TColorIG(0x00FF00u);
  Recalcula();
  ASSERT_EQ(LapsOf(t), (Laps{{0, 2}, {3, 9}}));
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(t.laps.Lista().Tramo(0).Retorna_Val_Campo_Global2(169, v, p));
  EXPECT_EQ(uint32_t(v.number), 0x0000FFu);
  ASSERT_TRUE(t.laps.Lista().Tramo(1).Retorna_Val_Campo_Global2(169, v, p));
  EXPECT_EQ(uint32_t(v.number), 0x00FF00u);
  ASSERT_TRUE(t.laps.Lista().Tramo(1).Retorna_Val_Campo_Global2(113, v, p));
  EXPECT_EQ(v.text, DString("Climb"));
  ASSERT_TRUE(t.laps.Lista().Tramo(1).Retorna_Val_Campo_Global2(226, v, p));
  EXPECT_EQ(v.text, DString("9"));
  ASSERT_TRUE(t.laps.Lista().Tramo(1).Retorna_Val_Campo_Global2(108, v, p));
  EXPECT_EQ(v.text, DString("00:01:00"));
  EXPECT_FALSE(t.laps.Lista().Tramo(1).Retorna_Val_Campo_Global2(9999, v, p));

  // A headerless lap elsewhere leaves the number as it came.
  TTramoTrack suelto(&t, ttTramo);
  suelto.primero = 4;
  suelto.ultimo = 6;
  v.number = 42;
  EXPECT_TRUE(suelto.Retorna_Val_Campo_Global2(169, v, p));
  EXPECT_EQ(v.number, 42);
}

TEST_F(TrackTramos, LapTimesAndCompletion) {
  Recta(10, 100.0, {0, 5});
  const TListaTramosVol& l = t.laps.Lista();
  EXPECT_EQ(l.Tramo(1).Temps_Interior(TTempsUTC(TTemps64_UTC(kT0 + 50))), 0);
  EXPECT_EQ(l.Tramo(1).Temps_Interior(TTempsUTC(TTemps64_UTC(kT0 + 49))), -1);
  EXPECT_EQ(l.Tramo(1).Temps_Interior(TTempsUTC(TTemps64_UTC(kT0 + 91))), 1);
  int k = -1, otro = 0;
  EXPECT_TRUE(l.Busca_Tramo_Temps(TTempsUTC(TTemps64_UTC(kT0 + 35)), k, otro));
  EXPECT_EQ(k, 0);
  EXPECT_EQ(otro, -1);
  // Between the two laps' times, and after the track.
  EXPECT_FALSE(l.Busca_Tramo_Temps(TTempsUTC(TTemps64_UTC(kT0 + 45)), k, otro));
  EXPECT_FALSE(l.Busca_Tramo_Temps(TTempsUTC(TTemps64_UTC(kT0 + 500)), k, otro));
  // A manual lap is always complete.
  EXPECT_TRUE(l.Tramo(0).IsCompleted());
  EXPECT_EQ(l.Tramo(0).GetInterval(), 0.0f);
}

TEST_F(TrackTramos, ADisabledLapStaysDisabledWithoutJunctions) {
  Recta(10, 100.0, {0, 5});
  t.Punto(5).datos_tramo->habilitado = false;
  Recalcula();
  EXPECT_FALSE(t.Punto(5).datos_tramo->habilitado);
  EXPECT_FALSE(t.Punto(7).flags & kPuntTramoHabilitado);
  EXPECT_TRUE(t.Punto(4).flags & kPuntTramoHabilitado);
  EXPECT_EQ(t.calcPuntoFinalEnabled(), 4);
}

TEST_F(TrackTramos, FilesAttachedToALapGoIntoItsHeader) {
  Recta(10, 100.0, {0, 5});
  TTramoTrack& lap = t.laps.Lista().Tramo(1);
  auto fichero = std::make_unique<TFitxCont>(nullptr, nullptr);
  TParamsInsertaHijo p;
  TStringErr err;
  p.mantenerConPropietario = true;
  EXPECT_FALSE(lap.Inserta_Hijo(*fichero, p, err));
  p.mantenerConPropietario = false;
  EXPECT_FALSE(lap.Inserta_Hijo(lap, p, err));  // not a file
  ASSERT_TRUE(lap.Inserta_Hijo(*fichero, p, err));
  ASSERT_NE(t.Punto(5).datos_tramo->adjuntos, nullptr);
  EXPECT_EQ(lap.GetContenedor(-1), t.Punto(5).datos_tramo->adjuntos);
  EXPECT_EQ(lap.TieneHijos(nullptr), 1);
  VectorP<TElementoGPS> hijos(4, 4, false);
  EXPECT_EQ(lap.ObtenHijos_Adv(hijos, nullptr), 1);
  TValCampo v;
  TParamsRetValCampo q;
  EXPECT_TRUE(lap.Retorna_Val_Campo_Global2(717, v, q));
  EXPECT_EQ(v.pointer, t.Punto(5).datos_tramo->adjuntos);
  // The files outlive the lap: a rebuild frees it, not their container.
  TElementoGPS* adjuntos = lap.GetContenedor(-1);
  EXPECT_EQ(adjuntos->GetPadre(), &t.Punto(5));
  Recalcula();
  TTramoTrack& nuevo = t.laps.Lista().Tramo(1);
  EXPECT_EQ(nuevo.GetContenedor(-1), adjuntos);
  EXPECT_EQ(adjuntos->GetPadre(), &t.Punto(5));
  EXPECT_TRUE(nuevo.Saca_Hijo(*fichero));
  EXPECT_FALSE(nuevo.Saca_Hijo(*fichero));
  EXPECT_EQ(fichero->GetPadre(), nullptr);
  // A lap without a header takes no files.
  t.Vacia();
  Recta(10, 100.0, {5});
  EXPECT_EQ(t.laps.Lista().Tramo(0).CreateContenedor(nullptr), nullptr);
  EXPECT_FALSE(t.laps.Lista().Tramo(0).Inserta_Hijo(*fichero, p, err));
}

TEST_F(TrackTramos, PointQueriesAlongTheLaps) {
  Recta(10, 100.0, {0, 5});
  t.Punto(5).datos_tramo->nombre = "Second";
  // From 250 m (point 3) to the end of its lap at point 4, 400 m.
  EXPECT_NEAR(t.Distancia_Siguiente_Tramo(250.0f), 150.0f, 1.0f);
  EXPECT_EQ(t.Comentario_Tramo_2(5, 0), DString("Second"));
  EXPECT_TRUE(t.Comentario_Tramo_2(4, 0).IsEmpty());
  EXPECT_TRUE(t.Comentario_Tramo_2(10, 0).IsEmpty());
  int esWpt = 7;
  EXPECT_EQ(t.Imagen_Tramo_2(10, 0, esWpt), nullptr);
  EXPECT_EQ(esWpt, 0);
}

TEST_F(TrackTramos, LapAndJunctionNamesAndMenu) {
  Recta(10, 100.0, {0, 5});
  // Only the first line of the header's name shows, at most 50 characters.
  t.Punto(5).datos_tramo->nombre = "Ridge\nsecond line";
  DString nombre;
  t.laps.Lista().Tramo(1).Nom__Elemento(nombre);
  EXPECT_TRUE(nombre.EndsWith("2  Ridge")) << nombre.c_str();
  t.Punto(5).datos_tramo->nombre = DString(std::string(80, 'x').c_str());
  t.laps.Lista().Tramo(1).Nom__Elemento(nombre);
  EXPECT_TRUE(nombre.EndsWith(("  " + std::string(50, 'x')).c_str())) << nombre.c_str();

  TDesvio d(&t, &t.laps.Lista().Tramo(0));
  TVectorComandas menu;
  d.SetMenuPopup(menu, EFlagsContextMenuElemGPS(0), 0);
  ASSERT_EQ(menu.Numero(), 4);
  const int esperados[] = {2224, 2225, 2226, 151};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(int(menu[menu.Base() + k].comanda), esperados[k]);
  EXPECT_TRUE(menu[menu.Base()].porDefecto);
  EXPECT_EQ(DString(d.GetNomSimbolo()), DString("nav_bifuraction_right"));
}

TEST_F(TrackTramos, ThermalWaypointsSkipNamesTakenAndNoThermalsMeanNoRadius) {
  TListaTramosVol l;
  EXPECT_EQ(l.RadioMedio_Termicas(), 0.0);
  for (int k = 0; k < 3; ++k) {
    auto* th = new TTramoTrack(&t, ttTermica);
    th->pos_inicio.Set_x(k);
    th->pos_inicio.Set_y(41.0);
    l.Anyade(th, -1);
  }
  l.Anyade(new TTramoTrack(&t, ttTransicion), -1);
  EXPECT_EQ(l.NumeroTermicas(), 3);
  TBalizas lista(nullptr, tbNormal);
  for (const char* n : {"th1", "th3"}) {
    auto* b = new TBaliza(&lista);
    b->SetShortName(n);
    lista.Anyade(*b, -1, true);
  }
  l.Calcula_Balizas_Termicas(lista);
  ASSERT_EQ(lista.Numero(), 5);
  const char* nombres[] = {"th2", "th4", "th5"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_STREQ(lista[lista.Base() + 2 + k].GetShortName(), nombres[k]);
    EXPECT_NEAR(lista[lista.Base() + 2 + k].coord.Get_x(), double(k), 1e-6);
  }
}

TEST_F(TrackTramos, LapMenusDependOnKindHeaderAndFlags) {
  Recta(10, 100.0, {0, 5});
  auto& lap = static_cast<TTramoTrackTerv&>(t.laps.Lista().Tramo(1));
  auto comandas = [&](int flags) {
    TVectorComandas menu;
    lap.SetMenuPopup(menu, EFlagsContextMenuElemGPS(flags), 0);
    std::vector<int> out;
    for (int k = 0; k < menu.Numero(); ++k) out.push_back(int(menu[menu.Base() + k].comanda));
    return out;
  };
  EXPECT_EQ(comandas(0), (std::vector<int>{151, 788, 123, 769, 795, 796, 2634}));
  EXPECT_EQ(comandas(0x400), (std::vector<int>{151}));
  EXPECT_TRUE(comandas(0x80).empty());
  EXPECT_TRUE(comandas(0x40).empty());
  t.Punto(5).datos_tramo->habilitado = false;
  EXPECT_EQ(comandas(0), (std::vector<int>{2227, 151, 788, 123, 769, 795, 796, 2634}));
  lap.tipo = ttAutoDistancia;
  t.Punto(5).datos_tramo->habilitado = true;
  EXPECT_EQ(comandas(0), (std::vector<int>{151, 788, 123, 2634}));
}

TEST_F(TrackTramos, PicturesAlongTheLineComeFromLocatedWaypoints) {
  Recta(10, 100.0, {0, 5});
  TBalizas lista(nullptr, tbNormal);
  auto* cerca = new TBaliza(&lista);
  // At the first point: the nearest and the first within reach agree.
  cerca->coord = t.Punto(0).coord;
  lista.Anyade(*cerca, -1, true);
  auto* ultima = new TBaliza(&lista);
  ultima->coord = t.Punto(6).coord;
  lista.Anyade(*ultima, -1, true);
  TWptOverRoute* cache = t.GetWptsOverRoute(true);
  ASSERT_NE(cache, nullptr);
  cache[1] = TWptOverRoute{cerca, 0.0f, 1, -1};
  // The last entry is never shown along the line.
  cache[TTrackRutaBase::kNumWptsOverRoute - 1] = TWptOverRoute{ultima, 0.0f, 1, 6};
  int esWpt = 0;
  t.Imagen_Tramo_2(0, 0, esWpt);
  EXPECT_EQ(esWpt, 1);
  EXPECT_EQ(cache[1].indicePunto, 0);  // located once, kept
  t.Imagen_Tramo_2(6, 0, esWpt);
  EXPECT_EQ(esWpt, 0);
  t.Imagen_Tramo_2(4, 0, esWpt);
  EXPECT_EQ(esWpt, 0);
}

}  // namespace test_track_tramos
