// What a click on the map view picks when elements overlap, and whether an
// element is still alive.
#include <gtest/gtest.h>

#include "model/commands/lista/vectorcomandas.h"
#include "tests/controller/core/visor_mapa_fixture.h"

namespace visor_mapa_test {

bool Elemento::SetMenuPopup(TVectorComandas& lista, EFlagsContextMenuElemGPS, int i) {
  subPedido = i;
  lista.Anyade_Comanda(static_cast<TComandasVornalis>(9000 + int(Tipo_Obj())));
  return true;
}

namespace {

using HitTest = VisorMapaTest;

// A roadbook waypoint labels a track point: right on it the click means
// the track, beside it (more than 3 pixels, summed over x and y) the label.
TEST_F(HitTest, ARoadbookWaypointOnATrackAnswersOnlyWhenClickedBesideIt) {
  Elemento track(togTrack), rk(togBaliza);
  datos.baliza = &rk;
  datos.balizaRoadbook = true;
  datos.posRoadbook = En(TPointIG(200, 200));
  TPointIG dibujado;
  ASSERT_TRUE(visor.vista.cvar(datos.posRoadbook, dibujado));
  visor.puntoTrack = 12;
  struct Caso {
    int dx, dy;
    bool hayTrack;
    TElementoGPS* esperado;
    long long sub;
  } casos[] = {
      {0, 0, true, &track, 12},   // on it: the track point
      {2, -1, true, &track, 12},  // 3 pixels: still the track
      {4, 0, true, &rk, 0},       // 4 pixels beside: the waypoint
      {-2, 2, true, &rk, 0},      // 2 + 2 pixels
      {1, 0, false, &rk, 0},      // no track near: the waypoint after all
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " track " << c.hayTrack);
    visor.track = c.hayTrack ? &track : nullptr;
    long long sub = -7;
    const TPointIG click(dibujado.x + c.dx, dibujado.y + c.dy);
    EXPECT_EQ(visor.Busca_Objeto_en(click, sub, false), c.esperado);
    EXPECT_EQ(sub, c.sub);
  }
}

TEST_F(HitTest, APlainWaypointWinsOverRoutesAndTracks) {
  Elemento wpt(togBaliza), ruta(togRuta), track(togTrack);
  datos.baliza = &wpt;
  datos.ruta = &ruta;
  datos.tramoRuta = 2;
  visor.track = &track;
  visor.puntoTrack = 3;
  long long sub = 5;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(100, 100), sub, false), &wpt);
  EXPECT_EQ(sub, -1);
}

// A leg is told as -(leg)-1; in the route-alternatives mode the point
// index wins, and routes are looked at before the waypoints.
TEST_F(HitTest, RouteLegsAndPointsCarryTheirIndex) {
  Elemento wpt(togBaliza), ruta(togRuta);
  datos.ruta = &ruta;
  datos.tramoRuta = 4;
  long long sub = 0;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(100, 100), sub, false), &ruta);
  EXPECT_EQ(sub, -5);

  datos.distRuta = 15.0f;  // at the tolerance: not hit
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(100, 100), sub, false), nullptr);

  datos.distRuta = 3.0f;
  datos.baliza = &wpt;
  datos.wptRuta = 2;
  datos.tramoRuta = -1;
  visor.SetEstado(ewmEditRuta);
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(100, 100), sub, false), &ruta);
  EXPECT_EQ(sub, 2);
}

// Which element a track point stands for: the point itself when the main
// window lets points be picked, its visible waypoint while lines are
// edited, else the track with the point index.
TEST_F(HitTest, ATrackPointAnswersByWhatTheWindowAllows) {
  Elemento track(togTrack), wptPunto(togBaliza);
  track.punto = std::make_unique<Elemento>(togPuntVol);
  visor.track = &track;
  visor.puntoTrack = 8;
  datos.balizaPunto = &wptPunto;
  long long sub = -1;

  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(10, 10), sub, false), &track);
  EXPECT_EQ(sub, 8);

  entorno.editSet = true;
  wptPunto.SetBitVisible(false);
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(10, 10), sub, false), &track);
  wptPunto.SetBitVisible(true);
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(10, 10), sub, false), &wptPunto);
  EXPECT_EQ(sub, 0);

  bool puntos = true;
  visor.SetHookPuedoSeleccionarPuntosTrack([](void* o) { return *static_cast<bool*>(o); }, &puntos);
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(10, 10), sub, false), track.punto.get());
  EXPECT_EQ(sub, 0);

  visor.distTrack = 16.0f;  // beyond the tolerance
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(10, 10), sub, false), nullptr);
}

TEST_F(HitTest, AnEmptyViewAnswersNothing) {
  Elemento wpt(togBaliza);
  datos.baliza = &wpt;
  visor.vacio = true;
  long long sub = 3;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), nullptr);
  EXPECT_EQ(sub, -1);
}

// Off the map area the elements drawn on the screen are still found, the
// maps are not; an empty map answers only when nothing else is there.
TEST_F(HitTest, MapsAnswerLastAndOnlyOnTheMap) {
  Elemento wpt(togBaliza), lleno(togMapa), vacio(togMapa, true);
  long long sub = 0;
  datos.mapa = &lleno;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &lleno);
  EXPECT_EQ(sub, -1);
  datos.mapa = &vacio;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &vacio);

  // Inside a map: its vector object's index, or the tile under the point.
  Elemento tesela(togManagerTile);
  datos.mapa = &lleno;
  datos.objetoVectorial = 41;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &lleno);
  EXPECT_EQ(sub, 41);
  datos.tesela = &tesela;
  datos.objetoVectorial = -1;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &tesela);

  // The primary map's calibration point, while calibration is drawn.
  datos.primario = &vacio;
  datos.puntoCalibracion = 2;
  Config->Pintar_Calibracion = true;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &vacio);
  EXPECT_EQ(sub, 2);
  Config->Pintar_Calibracion = false;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &tesela);

  visor.sinCoordenadas = true;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), nullptr);
  datos.baliza = &wpt;
  EXPECT_EQ(visor.Busca_Objeto_en(TPointIG(400, 300), sub, false), &wpt);
}

TEST_F(HitTest, AClickSelectsWhatItHitsOnce) {
  Elemento wpt(togBaliza);
  datos.baliza = &wpt;
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetSeleccionado(), &wpt);
  EXPECT_EQ(visor.GetUltimoClick().x, 50);
  EXPECT_FALSE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(51, 60), false));
  datos.baliza = nullptr;
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(52, 60), false));
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);
}

// While a line is drawn only that line may be picked; the route editor
// keeps its route.
TEST_F(HitTest, EditingModesKeepTheirSelection) {
  Elemento wpt(togBaliza), linea(togPolilinea);
  visor.SetEstado(ewmEditorRutas);
  datos.baliza = &wpt;
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);
  entorno.editSet = true;
  datos.baliza = &linea;
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetSeleccionado(), &linea);
  visor.herramienta = 1;
  datos.baliza = &wpt;
  EXPECT_FALSE(visor.TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(TPointIG(50, 60), false));
  EXPECT_EQ(visor.GetSeleccionado(), &linea);
}

// Every element under the pointer, asked down from the root with the
// view's metres per pixel; nothing off the map.
TEST_F(HitTest, AllElementsUnderThePointerComeFromTheRootsContainers) {
  Elemento tracks(togCjtoTracks), rutas(togVecRutas);
  datos.raiz[1] = &tracks;
  datos.raiz[3] = &rutas;
  rutas.interior = true;
  std::vector<TElementoGPS*> hallados;
  EXPECT_TRUE(visor.Busca_Objetos_en_P(TPointIG(10, 10), hallados));
  EXPECT_EQ(hallados, std::vector<TElementoGPS*>{&rutas});
  EXPECT_FLOAT_EQ(tracks.radioPedido, 2.0f);  // 0.5 pixels per metre
  visor.sinCoordenadas = true;
  hallados.clear();
  EXPECT_FALSE(visor.Busca_Objetos_en_P(TPointIG(10, 10), hallados));
  EXPECT_TRUE(hallados.empty());
}

// Centred means the middle of the extent is drawn within a pixel of the
// view's centre.
TEST_F(HitTest, AnElementIsCentredWhenItsMiddleIsOnTheViewsCentre) {
  Elemento track(togTrack);
  EXPECT_FALSE(visor.isObjectCentered(track));  // no extent
  track.extension = {En(TPointIG(300, 200)), En(TPointIG(500, 400))};
  EXPECT_TRUE(visor.isObjectCentered(track));
  track.extension = {En(TPointIG(300, 200)), En(TPointIG(504, 400))};
  EXPECT_FALSE(visor.isObjectCentered(track));
}

TEST_F(HitTest, TheRootListsTheDocumentsContainersAndKnowsWhoIsAlive) {
  Elemento vivo(togTrack), muerto(togTrack);
  datos.vivos.insert(&vivo);
  EXPECT_TRUE(visor.Busca_Elemento_GPS(vivo));
  EXPECT_FALSE(visor.Busca_Elemento_GPS(muerto));
  EXPECT_EQ(visor.Numero(), 4);
  EXPECT_EQ(visor.ElemN(4), nullptr);
  EXPECT_EQ(visor.ElemN(-1), nullptr);
  EXPECT_EQ(visor.PuedeCopiarCortarPegarBorrar(), 4);

  Elemento cargados(togSinDatos), remoto(togRemote);
  VectorP<TElementoGPS> hijos(4, 4, false);
  EXPECT_EQ(visor.ObtenHijos_Adv(hijos, nullptr), 0);
  datos.cargados = &cargados;
  visor.remoto = &remoto;
  EXPECT_EQ(visor.ObtenHijos_Adv(hijos, nullptr), 2);
  ASSERT_EQ(hijos.Numero(), 2);
  EXPECT_EQ(&hijos[hijos.Base()], &cargados);
  EXPECT_EQ(&hijos[hijos.Base() + 1], &remoto);
}

}  // namespace
}  // namespace visor_mapa_test
