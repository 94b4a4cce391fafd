// The map frame's hidden scroll bars follow the view's scroll state and move
// it back; the zoom track bar maps its positions onto the scale on a
// logarithmic line and follows only the first view. A finished selection
// rectangle offers the entries that fit what it selected.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/text/dstring.h"
#include "platform/vcl/controls.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frame2d/frame2d_select.h"
#include "ui/mainwindow/frame2d/frame2d_zoombar.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

class VisorBarras : public TVisor_Vornaliswin {
 public:
  int modo3D = 0;
  int cambiosSeleccion = 0;
  TElementoGPSMultipleProps seleccion;
  TElementoGPSMultipleProps* GetSeleccionMultiple() override { return &seleccion; }
  void Cambia_Objeto_Seleccionado() override { cambiosSeleccion++; }
  std::vector<std::pair<TElementoGPS*, int>> eliminados;
  std::vector<TElementoGPS*> cerrados;
  int busquedas = 0;
  bool Elimina_Objeto(TElementoGPS* e, int repetido, bool) override {
    eliminados.emplace_back(e, repetido);
    return true;
  }
  void Click_Command_Popup_Vuelos_Cerrar(TElementoGPS* e) override { cerrados.push_back(e); }
  int Click_Comand_Popup_Vistas_Buscar(TComandasVornalis c, const char*, TRectCoord* r) override {
    if (c == 152 && r) busquedas++;
    return -1;
  }
  void OnEventoGPS(long long, long long) override {}
  bool Visor2DVacio() const override { return false; }
  int Get3DMode() const override { return modo3D; }
  // The test sets the selection itself; the rectangles are recorded.
  std::vector<TRectIG> rectangulos;
  void Selecciona_Rect(const TRectIG& r) override { rectangulos.push_back(r); }
  // What the entries hand on; each answers `disponible`.
  bool disponible = false;
  std::vector<std::string> llamadas;
  std::vector<int> puntos;
  std::vector<TElementoGPS*> guardadas;
  TRectCoord rectRecibido;
  int repintados = 0, modificados = 0;
  std::vector<std::string> avisos;
  bool Subtrack_Puntos(TElementoGPS&, int primero, int ultimo) override {
    llamadas.push_back("subtrack");
    puntos = {primero, ultimo};
    return disponible;
  }
  bool Elimina_Puntos(TElementoGPS& t, const std::vector<int>& p) override {
    llamadas.push_back(t.nom.c_str());
    puntos = p;
    return disponible;
  }
  bool Guarda_Balizas_Como(const std::vector<TElementoGPS*>& b) override {
    guardadas = b;
    return disponible;
  }
  bool Cambio_de_Plano2(const TPuntoCoord& a, const TPuntoCoord& b) override {
    llamadas.push_back("plano");
    rectRecibido = TRectCoord(a, b);
    return disponible;
  }
  bool CrearSubmapaSelect(bool pda) override {
    llamadas.push_back(pda ? "submapaPDA" : "submapa");
    return disponible;
  }
  bool CrearSubDEMSelect(const TRectCoordi& r) override {
    TRectCoord rc;
    r.Exporta_RectCoord(rc);
    return Rect("subDEM", rc);
  }
  bool FixDemHolesRect(const TRectCoord& r) override { return Rect("agujeros", r); }
  bool Imprimir_Rect(const TRectCoord& r) override { return Rect("imprimir", r); }
  bool Rect(const char* que, const TRectCoord& r) {
    llamadas.push_back(que);
    rectRecibido = r;
    return disponible;
  }
  void InvalidateAll(TTipoInvalidate*) override { repintados++; }
  void Modificado_Objetos(bool, TElementoGPS*, int) override { modificados++; }
  int MessageBoxGPS(const char* texto, const char*, int) override {
    avisos.push_back(texto);
    return 1;
  }
};

// The frame with the selection menu recorded, and an entry the test picks
// run as if chosen.
class FrameBarras : public TFrame_2D {
 public:
  using TFrame_2D::TFrame_2D;
  int menusSelect = 0;
  const char* eleccion = nullptr;

 protected:
  void MuestraMenuSelect(QMenu&, const TPointIG&) override {
    menusSelect++;
    if (eleccion) EntradaSelect(eleccion)->trigger();
  }
};

TFrame_2D* FabricaBarras(QWidget* owner, TCFrame_2D& c) { return new FrameBarras(owner, c); }

class BarrasMapa : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    parent.resize(400, 300);
    cframe = new TCFrame_2D(&parent, &FabricaBarras);
    frame = cframe->Frame();
    frame->resize(400, 300);
    frame->Init(&visor);
    parent.show();
  }
  void TearDown() override {
    delete cframe;
    SetTrackBarZoom(nullptr);
  }
  TInterfaceGraficoGPSwin& Vista() { return visor.GetInterfazGrafico(); }

  QApplication& app = vornalis_test::WidgetApp();
  VisorBarras visor;
  QWidget parent;
  TCFrame_2D* cframe = nullptr;
  TFrame_2D* frame = nullptr;
};

TEST(ZoomBarScale, PositionsAndScalesMapLogarithmically) {
  const struct {
    int position;
    double scale;
  } posiciones[] = {{0, 0.00001}, {50, 0.01}, {100, 10.0}};
  for (const auto& c : posiciones) EXPECT_NEAR(EscalaDePosicionZoom(c.position) / c.scale, 1.0, 1e-9) << c.position;

  const struct {
    double scale;
    int position;
  } escalas[] = {{0.5, 78},        {0.01, 50},      {10.0, 100}, {0.0000002, -28}, {0.00000005, 0},
                 {0.00000001, 0},  {0.0, 0},        {-1.0, 0},   {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : escalas) EXPECT_EQ(PosicionZoomDeEscala(c.scale), c.position) << c.scale;
}

TEST_F(BarrasMapa, ThePageAndPositionSetTheBarOrDisableIt) {
  const struct {
    double position, page;
    int modo3D;
    bool enabled;
    int pageSize, smallChange, barPosition;
  } casos[] = {
      {0.5, 0.1, 0, true, 30000, 3000, 135000},
      {0.0, 1.0, 0, true, 300000, 30000, 0},  // everything visible: no travel left
      {0.0, 0.00001, 0, true, 3, 1, 0},
      {0.5, 1.5, 0, false, 0, 0, 0},
      {0.5, -1.0, 0, false, 0, 0, 0},
      {0.5, 0.1, 1, false, 0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.page);
    visor.modo3D = c.modo3D;
    TScrollBar& v = frame->ScrollBarVertical();
    TScrollBar& h = frame->ScrollBarHorizontal();
    v.SetEnabled(!c.enabled);
    h.SetEnabled(!c.enabled);
    frame->ActuScrollV(c.position, c.page);
    frame->ActuScrollH(c.position, c.page);
    for (TScrollBar* b : {&v, &h}) {
      EXPECT_EQ(b->Enabled(), c.enabled);
      if (!c.enabled) continue;
      EXPECT_EQ(b->PageSize(), c.pageSize);
      EXPECT_EQ(b->LargeChange(), c.pageSize);
      EXPECT_EQ(b->SmallChange(), c.smallChange);
      EXPECT_EQ(b->Position(), c.barPosition);
    }
  }

  // The view's callback hands y to the vertical bar and x to the other.
  visor.modo3D = 0;
  TFrame_2D::EvOnActuScroll(frame, 0.0f, 1.5f, 0.5f, 0.25f);
  EXPECT_FALSE(frame->ScrollBarHorizontal().Enabled());
  EXPECT_TRUE(frame->ScrollBarVertical().Enabled());
  EXPECT_EQ(frame->ScrollBarVertical().PageSize(), 75000);
}

TEST_F(BarrasMapa, MovingABarScrollsTheViewAndABarWithoutTravelDoesNot) {
  TInterfaceGraficoGPSwin& vista = Vista();
  vista.Obten_Tamanyo_Viewport();
  const TRectIG vp = vista.TZoomScrolls::rect_viewport;
  ASSERT_GT(vp.Height(), 0);
  // An image twice the viewport's height, its top at the viewport's.
  vista.TZoomScrolls::rect_imagen = TRectIG(vp.left, vp.top, vp.right, vp.top + 2 * vp.Height());
  frame->ActuScrollV(0.0, 0.5);
  const double antes = vista.TZoomScrolls::posicion_scroll.y;
  TScrollBar& v = frame->ScrollBarVertical();
  v.SetPosition((v.Max() - v.PageSize()) / 2);
  EXPECT_NE(vista.TZoomScrolls::posicion_scroll.y, antes);

  // The bar that shows everything has no travel: its moves change nothing.
  frame->ActuScrollH(0.0, 1.0);
  const double x = vista.TZoomScrolls::posicion_scroll.x;
  frame->ScrollBarHorizontalChange(&frame->ScrollBarHorizontal());
  EXPECT_EQ(vista.TZoomScrolls::posicion_scroll.x, x);
}

TEST_F(BarrasMapa, TheTrackBarZoomsAboutTheSameProjectedCentre) {
  QSlider bar;
  frame->ConectaTrackBarZoom(&bar);
  ASSERT_EQ(TrackBarZoom(), &bar);
  TInterfaceGraficoGPSwin& vista = Vista();
  vista.escala = 0.5f;
  // Without a projection the bar does nothing.
  bar.setValue(50);
  EXPECT_FLOAT_EQ(vista.Escala(), 0.5f);

  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
  vista.Set_Proyeccion(utm);
  const vector3D centro(430123.25, 4581234.75, 0);
  vista.centro = centro;
  bar.setValue(51);
  EXPECT_NEAR(vista.Escala(), EscalaDePosicionZoom(51), 1e-6);
  EXPECT_EQ(vista.centro.x, centro.x);
  EXPECT_EQ(vista.centro.y, centro.y);

  // A zero scale leaves the view alone.
  vista.escala = 0;
  bar.setValue(70);
  EXPECT_EQ(vista.Escala(), 0.0f);
}

TEST_F(BarrasMapa, OnlyTheFirstViewMovesTheTrackBarAndItsMoveZoomsNothing) {
  QSlider bar;
  frame->ConectaTrackBarZoom(&bar);
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
  TInterfaceGraficoGPSwin& vista = Vista();
  vista.Set_Proyeccion(utm);
  vista.centro = vector3D(430000, 4580000, 0);
  vista.escala = 0.5f;
  vista.ActuEscala(123.0);  // the value passed is not what counts
  EXPECT_EQ(bar.value(), 78);
  EXPECT_FLOAT_EQ(vista.Escala(), 0.5f);
  EXPECT_FALSE(frame->updatingZoomBar);

  // Below the bar's range it holds 0.
  vista.escala = 0.00000005f;
  frame->SetComboEscala(0);
  EXPECT_EQ(bar.value(), 0);

  cframe->Set_nFrame(2);
  vista.escala = 0.5f;
  frame->SetComboEscala(0);
  EXPECT_EQ(bar.value(), 0);
  cframe->Set_nFrame(1);  // a further view would own the test's controller
}

TEST_F(BarrasMapa, AGoneTrackBarIsForgotten) {
  auto* bar = new QSlider;
  frame->ConectaTrackBarZoom(bar);
  delete bar;
  EXPECT_EQ(TrackBarZoom(), nullptr);
  frame->SetComboEscala(0);
}

TEST(SelectMenuEntries, EntriesFollowTheSelectedKindsAndTheView) {
  TTiposSeleccionRect tracks;
  tracks.tracks = true;
  TTiposSeleccionRect unMapa;
  unMapa.mapas = 1;
  unMapa.subMapa = true;
  TTiposSeleccionRect dosMapas = unMapa;
  dosMapas.mapas = 2;
  TTiposSeleccionRect relieve;
  relieve.relieves = true;
  const struct {
    TTiposSeleccionRect tipos;
    int modo3D;
    bool subtrack, subMapa, subDEM, imprimir;
  } casos[] = {
      {tracks, 0, true, false, false, true},   {unMapa, 0, false, true, false, true},
      {dosMapas, 0, false, false, false, true}, {unMapa, 1, false, false, false, false},
      {relieve, 0, false, false, true, true},  {relieve, 2, false, false, false, false},
  };
  for (const auto& c : casos) {
    const TEntradasMenuSelect e = EntradasMenuSelect(c.tipos, c.modo3D);
    EXPECT_EQ(e.crearSubtrack, c.subtrack);
    EXPECT_EQ(e.cerrarTracks, c.subtrack);
    EXPECT_EQ(e.crearSubMapa, c.subMapa);
    EXPECT_EQ(e.creaSubDEM, c.subDEM);
    EXPECT_EQ(e.fixDemHoles, c.subDEM);
    EXPECT_EQ(e.imprimir, c.imprimir);
  }
}

TEST_F(BarrasMapa, OnlyARectangleOverFourPixelsEachWayOpensTheMenu) {
  TPostExecutePump pump;
  auto* f = static_cast<FrameBarras*>(frame);
  TElementoGPS track(togTrack, nullptr), balizas(togBalizas, nullptr);
  const struct {
    TRectIG rect;
    int menus;
  } casos[] = {
      {TRectIG(10, 10, 14, 110), 0}, {TRectIG(10, 10, 110, 14), 0}, {TRectIG(10, 10, 15, 15), 1}};
  for (const auto& c : casos) {
    visor.seleccion.Anyade(track);
    visor.seleccion.Anyade(balizas);
    f->menusSelect = 0;
    frame->Realizado_Select(c.rect, TPointIG(20, 20));
    EXPECT_EQ(f->menusSelect, c.menus);
    pump.PumpMessages();
    // The menu's selection is emptied after it; none opened, none emptied.
    EXPECT_EQ(visor.seleccion.Numero(), c.menus ? 0 : 2);
    visor.seleccion.Vacia();
  }
  EXPECT_TRUE(frame->EntradaSelect("PupupSelectCrearSubtrack")->isVisible());
  EXPECT_TRUE(frame->EntradaSelect("PopupSelectEliminarWaypoints")->isVisible());
  EXPECT_TRUE(frame->EntradaSelect("PupupSelectBuscarMapaRectLista")->isVisible());
  EXPECT_TRUE(frame->EntradaSelect("PopupSelectImprimir")->isVisible());
  EXPECT_FALSE(frame->EntradaSelect("PopupSelectEliminarPolig")->isVisible());
  EXPECT_FALSE(frame->EntradaSelect("PopupSelectTiles")->isVisible());
  EXPECT_FALSE(frame->EntradaSelect("PopupSelectGuardarObjetos")->isVisible());
}

TEST_F(BarrasMapa, ALineInEditTakesTheRectangleAndNoMenuOpens) {
  auto* f = static_cast<FrameBarras*>(frame);
  TFrame_2D::THooks h;
  h.seleccionaRectLineaEdit = [](void*) { return true; };
  frame->SetHooks(h);
  frame->SetModoScroll(TZoomScrolls::kSeleccion);
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_EQ(f->menusSelect, 0);
  EXPECT_EQ(frame->ModoScroll(), 0);
}

TEST_F(BarrasMapa, ASubMapIsOfferedForOneMapThatAllowsItInTheFlatView) {
  TPostExecutePump pump;
  TElementoGPS vacio(togMapa, nullptr), lleno(togMapa, nullptr), otro(togMapa, nullptr);
  TFrame_2D::THooks h;
  h.owner = &vacio;
  // The empty map answers -1, the others allow a sub-map.
  h.estadoSubmapa = [](void* o, TElementoGPS& m) { return &m == o ? -1 : 1; };
  frame->SetHooks(h);
  const struct {
    std::vector<TElementoGPS*> mapas;
    int modo3D;
    bool ofrecido;
  } casos[] = {{{&lleno}, 0, true}, {{&vacio}, 0, false}, {{&lleno, &otro}, 0, false}, {{&lleno}, 1, false}};
  for (const auto& c : casos) {
    for (TElementoGPS* m : c.mapas) visor.seleccion.Anyade(*m);
    visor.modo3D = c.modo3D;
    frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
    EXPECT_EQ(frame->EntradaSelect("PopupSelectCrearSubMapa")->isVisible(), c.ofrecido);
    EXPECT_EQ(frame->EntradaSelect("PopupSelectImprimir")->isVisible(), c.modo3D == 0);
    pump.PumpMessages();
  }
}

TEST_F(BarrasMapa, AfterTheTilesEntryOnlyTilesStaySelected) {
  TPostExecutePump pump;
  auto* f = static_cast<FrameBarras*>(frame);
  TElementoGPS tile1(togManagerTile, nullptr), track(togTrack, nullptr), tile2(togManagerTile, nullptr);
  for (TElementoGPS* e : {&tile1, &track, &tile2}) visor.seleccion.Anyade(*e);
  f->eleccion = "PopupSelectTiles";
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_TRUE(frame->EntradaSelect("PopupSelectTiles")->isVisible());
  EXPECT_EQ(frame->keepKindAfterMenu, int(togManagerTile));
  pump.PumpMessages();
  ASSERT_EQ(visor.seleccion.Numero(), 2);
  EXPECT_EQ(&visor.seleccion[visor.seleccion.Base()], &tile1);
  EXPECT_EQ(&visor.seleccion[visor.seleccion.Base() + 1], &tile2);
  EXPECT_EQ(visor.cambiosSeleccion, 1);
  visor.seleccion.Vacia();
}

TEST_F(BarrasMapa, DeleteAndCloseEntriesActOnTheirKindOnlyAndEmptyTheSelection) {
  TPostExecutePump pump;
  auto* f = static_cast<FrameBarras*>(frame);
  TElementoGPS b1(togBaliza, nullptr), t1(togTrack, nullptr), b2(togBaliza, nullptr), p1(togPolilinea, nullptr);
  const auto selecciona = [&] {
    for (TElementoGPS* e : {&b1, &t1, &b2, &p1}) visor.seleccion.Anyade(*e);
  };
  selecciona();
  f->eleccion = "PopupSelectEliminarWaypoints";
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  // The first deletion is not a repeated one, the later ones are.
  EXPECT_EQ(visor.eliminados, (std::vector<std::pair<TElementoGPS*, int>>{{&b1, 0}, {&b2, 1}}));
  EXPECT_EQ(visor.seleccion.Numero(), 0);

  visor.eliminados.clear();
  selecciona();
  f->eleccion = "PopupSelectEliminarPolig";
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_EQ(visor.eliminados, (std::vector<std::pair<TElementoGPS*, int>>{{&p1, 0}}));

  selecciona();
  f->eleccion = "PopupSelectCerrarTracks";
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_EQ(visor.cerrados, std::vector<TElementoGPS*>{&t1});
  EXPECT_EQ(visor.seleccion.Numero(), 0);
  pump.PumpMessages();
}

TEST_F(BarrasMapa, FindingMapsInTheRectangleNeedsItsCornersOnTheMap) {
  TPostExecutePump pump;
  auto* f = static_cast<FrameBarras*>(frame);
  TElementoGPS t1(togTrack, nullptr);
  visor.seleccion.Anyade(t1);
  f->eleccion = "PupupSelectBuscarMapaRectLista";
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_EQ(visor.busquedas, 0);  // no projection: no corners

  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
  TInterfaceGraficoGPSwin& vista = Vista();
  vista.Set_Proyeccion(utm);
  vista.centro = vector3D(430000, 4580000, 0);
  vista.escala = 0.5f;
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  EXPECT_EQ(visor.busquedas, 1);
  pump.PumpMessages();
  visor.seleccion.Vacia();
}

TEST_F(BarrasMapa, TheMenuPostedEmptyingDoesNotOutliveTheFrame) {
  TPostExecutePump pump;
  TElementoGPS track(togTrack, nullptr);
  visor.seleccion.Anyade(track);
  frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
  delete cframe;
  cframe = nullptr;
  pump.PumpMessages();  // would run on the deleted frame
  EXPECT_EQ(visor.seleccion.Numero(), 1);
  visor.seleccion.Vacia();
}

// A track whose points the test lays at view pixels.
class TrackPixeles : public TElementoGPS, public TPuntosTrack {
 public:
  explicit TrackPixeles(const char* nombre) : TElementoGPS(togTrack, nullptr) { nom = TStringNomFitx(nombre); }
  std::vector<TPuntoCoord> posiciones;
  int NumPuntosTrack() const override { return int(posiciones.size()); }
  const TPuntoCoord& PosicionPuntoTrack(int i) const override { return posiciones[size_t(i)]; }
};

// The view on a UTM plan, so that rectangles and points have positions.
class EntradasSelect : public BarrasMapa {
 protected:
  void SetUp() override {
    BarrasMapa::SetUp();
    ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
    Vista().Set_Proyeccion(utm);
    Vista().centro = vector3D(430000, 4580000, 0);
    Vista().escala = 0.5f;
    f = static_cast<FrameBarras*>(frame);
  }
  void TearDown() override {
    pump.PumpMessages();
    visor.seleccion.Vacia();
    BarrasMapa::TearDown();
  }
  TPuntoCoord En(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(Vista().cvar_inv(TPointIG(x, y), c));
    return c;
  }
  void Elige(const char* entrada, std::vector<TElementoGPS*> sel) {
    for (TElementoGPS* e : sel) visor.seleccion.Anyade(*e);
    f->eleccion = entrada;
    frame->Realizado_Select(kRect, TPointIG(20, 20));
    pump.PumpMessages();
  }
  static inline const TRectIG kRect{100, 100, 200, 200};
  TProyeccion utm;
  TPostExecutePump pump;
  FrameBarras* f = nullptr;
};

TEST_F(BarrasMapa, TheControllerSelectsWithEveryRectangleEvenOneTooThinForAMenu) {
  TPostExecutePump pump;
  frame->Realizado_Select(TRectIG(10, 10, 14, 110), TPointIG(20, 20));
  frame->Realizado_Select(TRectIG(10, 10, 60, 60), TPointIG(20, 20));
  EXPECT_EQ(visor.rectangulos, (std::vector<TRectIG>{TRectIG(10, 10, 14, 110), TRectIG(10, 10, 60, 60)}));
  pump.PumpMessages();
}

TEST_F(EntradasSelect, ASubTrackSpansTheFirstToTheLastCoveredPointOfTheOnlyTrack) {
  TrackPixeles t("t"), otro("otro");
  t.posiciones = {En(50, 50), En(120, 150), En(300, 10), En(190, 110), En(250, 250)};
  Elige("PupupSelectCrearSubtrack", {&t, &otro});
  EXPECT_TRUE(visor.llamadas.empty()) << "two tracks: which one is meant is unknown";

  Elige("PupupSelectCrearSubtrack", {&t});
  EXPECT_EQ(visor.puntos, (std::vector<int>{1, 3}));
  // The tracks cannot cut an interval yet: the user is told so.
  ASSERT_EQ(visor.avisos.size(), 1u);
  EXPECT_EQ(visor.avisos[0].rfind("Not available yet: ", 0), 0u);
  EXPECT_EQ(visor.repintados, 0);

  visor.disponible = true;
  Elige("PupupSelectCrearSubtrack", {&t});
  EXPECT_EQ(visor.repintados, 1);
  EXPECT_EQ(visor.avisos.size(), 1u);
}

TEST_F(EntradasSelect, DeletingPointsStopsAtARefusedTrackAndSkipsTracksWithNoneCovered) {
  visor.disponible = true;
  TrackPixeles nada("nada"), firmado("firmado"), despues("despues"), con("con");
  nada.posiciones = {En(10, 10)};
  con.posiciones = {En(10, 10), En(150, 150), En(160, 160)};
  despues.posiciones = {En(150, 150)};
  firmado.posiciones = {En(150, 150)};
  firmado.SetSoloLectura(true);

  Elige("PupupSelectEliminarPuntos", {&nada, &con});
  EXPECT_EQ(visor.llamadas, std::vector<std::string>{"con"});
  EXPECT_EQ(visor.puntos, (std::vector<int>{1, 2}));
  EXPECT_EQ(visor.repintados, 1);
  EXPECT_EQ(visor.seleccion.Numero(), 0);

  visor.llamadas.clear();
  Elige("PupupSelectEliminarPuntos", {&firmado, &despues});
  EXPECT_TRUE(visor.llamadas.empty());
  EXPECT_EQ(visor.repintados, 1) << "a refusal ends it without a repaint";
}

TEST_F(EntradasSelect, SavingAWaypointSetTakesTheWaypointsOnly) {
  TElementoGPS b1(togBaliza, nullptr), fichero(togBalizas, nullptr), b2(togBaliza, nullptr);
  TrackPixeles t("t");
  Elige("PopupSelectGuardarCjtoBalizas", {&t});
  EXPECT_TRUE(visor.guardadas.empty());
  EXPECT_TRUE(visor.avisos.empty());

  Elige("PopupSelectGuardarCjtoBalizas", {&b1, &fichero, &t, &b2});
  EXPECT_EQ(visor.guardadas, (std::vector<TElementoGPS*>{&b1, &b2}));
  EXPECT_EQ(visor.avisos.size(), 1u);
  EXPECT_EQ(visor.modificados, 0);

  visor.disponible = true;
  Elige("PopupSelectGuardarCjtoBalizas", {&b1});
  EXPECT_EQ(visor.modificados, 1);
  EXPECT_EQ(visor.seleccion.Numero(), 0);
}

TEST_F(EntradasSelect, AreaEntriesHandOnTheRectangleOnTheMap) {
  TElementoGPS mapa(togMapa, nullptr);
  const struct {
    const char* entrada;
    const char* llamada;
  } casos[] = {{"PopupSelectBuscarMapaRect", "plano"},
               {"PopupSelectCreaSubDEM", "subDEM"},
               {"PopupSelectFixDemHoles", "agujeros"},
               {"PopupSelectImprimir", "imprimir"},
               {"PopupSelectCrearSubMapa", "submapa"},
               {"PopupSelectCreaSubMapaPDA", "submapaPDA"}};
  const TRectCoord esperado(En(kRect.left, kRect.top), En(kRect.right, kRect.bottom));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    visor.llamadas.clear();
    visor.avisos.clear();
    visor.rectRecibido = TRectCoord();
    Elige(c.entrada, {&mapa});
    EXPECT_EQ(visor.llamadas, std::vector<std::string>{c.llamada});
    EXPECT_EQ(visor.avisos.size(), 1u);
    if (std::string(c.llamada).rfind("submapa", 0) != 0) EXPECT_EQ(visor.rectRecibido, esperado);
  }
}

TEST_F(BarrasMapa, AreaEntriesDoNothingWhenTheRectangleHasNoPosition) {
  TPostExecutePump pump;
  auto* f = static_cast<FrameBarras*>(frame);
  TElementoGPS mapa(togMapa, nullptr);
  for (const char* e : {"PopupSelectBuscarMapaRect", "PopupSelectCreaSubDEM", "PopupSelectFixDemHoles",
                        "PopupSelectImprimir"}) {
    visor.seleccion.Anyade(mapa);
    f->eleccion = e;
    frame->Realizado_Select(TRectIG(0, 0, 50, 50), TPointIG(20, 20));
    pump.PumpMessages();
  }
  EXPECT_TRUE(visor.llamadas.empty());
  EXPECT_TRUE(visor.avisos.empty());
}

}  // namespace
