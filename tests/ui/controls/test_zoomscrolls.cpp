// The zoom, scroll and pan controller driven through a view that records
// what reaches it, on a clock and a pointer the tests step by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "platform/vcl/asyncinput.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "ui/controls/zoomscrolls.h"

namespace {

struct Reloj : TTickSource {
  double t = 1000.0;
  double NowMs() const override { return t; }
};

struct Raton : platform::vcl::TAsyncInput {
  bool left = false;
  TPointIG cursor{0, 0};
  void CursorPos(int& x, int& y) const override { x = cursor.x, y = cursor.y; }
  bool KeyDown(int vk) const override { return vk == platform::vcl::VK_LBUTTON && left; }
};

struct Pan {
  vector3D d;
  bool inProgress;
  bool ignoreRepaint;
};

// A plan view: view point `centro` drawn at the viewport centre, `escala`
// pixels per view unit.
class Vista : public TZoomScrolls {
 public:
  TRectIG viewport{0, 0, 800, 600};
  vector2D centro{0, 0};
  double escala = 1.0;

  std::vector<Pan> pans;
  std::vector<bool> ended;  // Realizado_Panning
  std::vector<vector2D> giros;
  std::vector<bool> girosRadianes;
  struct Touch {
    float scale;
    vector2D shift, rotation;
  };
  std::vector<Touch> touches;
  std::vector<float> escalas;
  std::vector<std::pair<TRectIG, bool>> zoomWindows;
  std::vector<bool> zoomEnds;
  int empilados = 0, animados = 0, selects = 0;
  std::vector<std::pair<TRectIG, TPointIG>> selectEnds;
  std::vector<std::pair<double, double>> scrollV, scrollH;
  TDibIG* marca = nullptr;

  TDibIG* GetImageCenterDrag() override { return marca; }

  void Obten_Tamanyo_Viewport() override {
    rect_viewport = viewport;
    zooms_cvar_inv(rect_viewport.Centro(), centro_zoom);
  }
  void Realizando_Panning3(const vector3D& d, bool p, TTipoInvalidate* inv) override {
    pans.push_back({d, p, TTipoInvalidate::IgnoreRepaint(inv)});
  }
  void Realizado_Panning(bool moved) override { ended.push_back(moved); }
  void Realizando_GirosA(const vector2D& d, bool radians) override {
    giros.push_back(d);
    girosRadianes.push_back(radians);
  }
  void Realizando_Multitouch(float s, const vector2D& shift, const vector2D& rot) override {
    touches.push_back({s, shift, rot});
  }
  void Modifica_Escala(float f, TTipoInvalidate* inv) override {
    escalas.push_back(f);
    if (inv) {
      EXPECT_TRUE(inv->ignorar_repintado);
    }
    escala *= f;
  }
  void PosicionaP(const vector3D& c, const TPointIG* px, float s, TTipoInvalidate*) override {
    EXPECT_EQ(px, nullptr);
    EXPECT_LT(s, 0);
    centro = vector2D(c.x, c.y);
  }
  void Empila_Vista_Previa() override { empilados++; }
  void Anima_ZoomWindow(const TRectIG&) override { animados++; }
  void Realizando_Zoom_Window(const TRectIG& r, bool valid) override { zoomWindows.push_back({r, valid}); }
  void Realizado_Zoom_Ventana(bool z) override { zoomEnds.push_back(z); }
  void Realizando_Select() override { selects++; }
  void Realizado_Select(const TRectIG& r, const TPointIG& p) override { selectEnds.push_back({r, p}); }
  void ActuScrollV(double pos, double page) override { scrollV.push_back({pos, page}); }
  void ActuScrollH(double pos, double page) override { scrollH.push_back({pos, page}); }
  void zooms_cvar_inv(const TPointIG& p, vector2D& v) override {
    const TPointIG c = viewport.Centro();
    v = vector2D(centro.x + (p.x - c.x) / escala, centro.y + (p.y - c.y) / escala);
  }
  void zooms_cvar(const vector2D& v, TPointIG& p) override {
    vector2D d;
    zooms_cvar(v, d);
    p = TPointIG(std::lround(d.x), std::lround(d.y));
  }
  void zooms_cvar(const vector2D& v, vector2D& p) override {
    const TPointIG c = viewport.Centro();
    p = vector2D(c.x + (v.x - centro.x) * escala, c.y + (v.y - centro.y) * escala);
  }

  double PannedX() const {
    double s = 0;
    for (const Pan& p : pans) s += p.d.x;
    return s;
  }
};

class ZoomScrollsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(&reloj);
    platform::vcl::SetAsyncInput(&raton);
  }
  void TearDown() override {
    SetTickSource(nullptr);
    platform::vcl::SetAsyncInput(nullptr);
  }
  void Avanza(double ms) { reloj.t += ms; }
  // Runs the owner's timer every `period` ms while the inertia is on, at
  // most `max` steps; gives the steps run.
  int Glide(double period, int max = 10000) {
    int n = 0;
    while (v.inercia_activa && n < max) {
      Avanza(period);
      v.TimerPanningInercia(reloj.t, period);
      n++;
    }
    return n;
  }

  // An inertial drag pressed at (100, 100) whose cursor is at (x, 100) at
  // the first timer step, 20 ms later.
  void InertialDragTo(int x) {
    v.modo_defecto = TZoomScrolls::kPanning;
    raton.left = true;
    raton.cursor = {100, 100};
    v.LButtonDown(0, {100, 100}, 0, 0);
    v.MouseMove(0, {110, 100}, true, 0, true, 0);
    Avanza(20);
    raton.cursor = {x, 100};
    v.TimerPanningInercia(reloj.t, 16);
  }

  Reloj reloj;
  Raton raton;
  Vista v;
};

TEST_F(ZoomScrollsTest, StartsWithNoDragAndNoGesture) {
  EXPECT_EQ(v.inicio_drag.x, -10000.0);
  EXPECT_EQ(v.modo, 0);
  EXPECT_FALSE(v.inercia_activa);
  // A drag move with no press behind it is not a pan.
  v.modo_defecto = TZoomScrolls::kPanning;
  EXPECT_FALSE(v.MouseMove(0, {50, 50}, true, 0, false, 0));
  EXPECT_TRUE(v.pans.empty());
}

TEST_F(ZoomScrollsTest, DirectDragPansEachMoveAndEndsOnce) {
  v.modo_defecto = TZoomScrolls::kPanning;
  v.rect_imagen = TRectIG(0, 0, 1000, 1000);
  v.LButtonDown(0, {100, 100}, 0, 0);
  EXPECT_TRUE(v.MouseMove(0, {110, 105}, true, 0, false, 0));
  EXPECT_TRUE(v.MouseMove(0, {130, 100}, true, 0, false, 0));
  ASSERT_EQ(v.pans.size(), 2u);
  EXPECT_EQ(v.pans[0].d.x, 10);
  EXPECT_EQ(v.pans[0].d.y, 5);
  EXPECT_EQ(v.pans[0].d.z, 0);
  EXPECT_TRUE(v.pans[0].inProgress);
  EXPECT_EQ(v.pans[1].d.x, 20);
  EXPECT_EQ(v.pans[1].d.y, -5);
  EXPECT_EQ(v.rect_imagen, TRectIG(30, 0, 1030, 1000));
  EXPECT_EQ(v.posicion_scroll.x, -30);
  EXPECT_EQ(v.num_moves, 2);
  EXPECT_TRUE(v.ended.empty());

  // The last bit before the release moves the offset, not the view.
  EXPECT_TRUE(v.LButtonUp(0, {134, 100}, 3, false));
  EXPECT_EQ(v.pans.size(), 2u);
  EXPECT_EQ(v.posicion_scroll.x, -34);
  EXPECT_EQ(v.ended, std::vector<bool>{true});
  EXPECT_EQ(v.inicio_drag.x, -10000.0);
}

TEST_F(ZoomScrollsTest, ReleaseWithinClickToleranceIsNoPan) {
  struct Caso {
    int dx, dy, tol;
    bool moved;
  } casos[] = {{3, 0, 3, false}, {4, 0, 3, true}, {0, -4, 3, true}, {-3, 3, 3, false}, {1, 0, 0, true}};
  for (const Caso& c : casos) {
    Vista w;
    w.modo_defecto = TZoomScrolls::kPanning;
    w.LButtonDown(0, {200, 200}, 0, 0);
    w.MouseMove(0, {200 + c.dx, 200 + c.dy}, true, 0, false, 0);
    EXPECT_EQ(w.LButtonUp(0, {200 + c.dx, 200 + c.dy}, c.tol, false), c.moved) << c.dx << "," << c.dy;
    EXPECT_EQ(w.ended, std::vector<bool>{c.moved});
  }
}

TEST_F(ZoomScrollsTest, InertialDragGlidesFromSampledMotionAndStops) {
  v.modo_defecto = TZoomScrolls::kPanning;
  raton.left = true;
  raton.cursor = {100, 100};
  v.LButtonDown(0, {100, 100}, 0, 0);
  Avanza(10);
  // The first move only starts the timer.
  EXPECT_FALSE(v.MouseMove(0, {110, 100}, true, 0, true, 0));
  EXPECT_TRUE(v.inercia_activa);
  EXPECT_TRUE(v.pans.empty());

  // 20 px in 20 ms since the press: 1 px/ms, then braked over 10 ms.
  Avanza(10);
  raton.cursor = {120, 100};
  v.TimerPanningInercia(reloj.t, 16);
  ASSERT_EQ(v.pans.size(), 1u);
  EXPECT_NEAR(v.pans[0].d.x, (1.0 - 0.00036 * 10) * 10, 1e-6);
  EXPECT_FALSE(v.pans[0].inProgress);
  EXPECT_TRUE(v.pans[0].ignoreRepaint);
  EXPECT_EQ(v.retardo_inicio_inercia, 10.0);

  // Released while gliding: the glide runs on.
  raton.left = false;
  EXPECT_FALSE(v.LButtonUp(0, {120, 100}, 3, true));
  EXPECT_TRUE(v.ended.empty());
  const int steps = Glide(16);
  EXPECT_FALSE(v.inercia_activa);
  EXPECT_LT(steps, 200);
  EXPECT_EQ(v.ended, std::vector<bool>{true});
  // v^2 / 2a from 1 px/ms at 0.00036 px/ms^2, within a step.
  EXPECT_NEAR(v.PannedX(), 1.0 / (2 * 0.00036), 20.0);
  // The first step covered 10 ms, the rest one period each.
  for (size_t i = 2; i < v.pans.size(); i++) EXPECT_LT(v.pans[i].d.x, v.pans[i - 1].d.x);
  EXPECT_EQ(v.rapidez, 0.0f);
}

TEST_F(ZoomScrollsTest, DraggingBackCancelsInertiaAndPansDirectly) {
  InertialDragTo(140);
  ASSERT_GT(v.rapidez, 1.0f);
  const size_t panned = v.pans.size();

  Avanza(20);
  raton.cursor = {120, 100};
  v.TimerPanningInercia(reloj.t, 16);
  EXPECT_FALSE(v.inercia_activa);
  EXPECT_TRUE(v.inercia_cancelada);
  EXPECT_EQ(v.pans.size(), panned);

  EXPECT_TRUE(v.MouseMove(0, {90, 100}, true, 0, true, 0));
  EXPECT_EQ(v.pans.back().d.x, -20);
  EXPECT_TRUE(v.pans.back().inProgress);
}

TEST_F(ZoomScrollsTest, TimerStepLengths) {
  // A steady glide of 1 px/ms with no braking (centre drag).
  struct Caso {
    double gap, panned;
    bool running;
  } casos[] = {{0.5, 0, true}, {16, 16, true}, {800, 300, true}, {1001, 0, false}};
  for (const Caso& c : casos) {
    Vista w;
    w.LButtonDown(0, {400, 300}, 0, TZoomScrolls::kCentroDrag);
    w.MouseMove(0, {300, 300}, true, TZoomScrolls::kCentroDrag, false, 0);
    ASSERT_EQ(w.velocidad.x, 1.0);
    Avanza(c.gap);
    w.TimerPanningInercia(reloj.t, 16);
    EXPECT_EQ(w.PannedX(), c.panned) << c.gap;
    EXPECT_EQ(w.inercia_activa, c.running) << c.gap;
    EXPECT_EQ(w.ended.size(), c.running ? 0u : 1u) << c.gap;
  }
}

TEST_F(ZoomScrollsTest, InertialGlideStopsAfterAPauseInsteadOfJumping) {
  InertialDragTo(120);
  raton.left = false;
  v.LButtonUp(0, {120, 100}, 3, true);
  ASSERT_TRUE(v.inercia_activa);
  const size_t steps = v.pans.size();

  // The owner's timer was held up for just over a second.
  Avanza(1000.5);
  v.TimerPanningInercia(reloj.t, 16);
  EXPECT_FALSE(v.inercia_activa);
  EXPECT_EQ(v.pans.size(), steps);
  EXPECT_EQ(v.rapidez, 0.0f);
  EXPECT_EQ(v.ended, std::vector<bool>{true});
}

TEST_F(ZoomScrollsTest, CentreDragPansSteadilyUntilRelease) {
  v.LButtonDown(0, {400, 300}, 0, TZoomScrolls::kCentroDrag);
  EXPECT_TRUE(v.inercia_activa);
  EXPECT_TRUE(v.MouseMove(0, {500, 250}, true, TZoomScrolls::kCentroDrag, false, 0));
  EXPECT_EQ(v.velocidad.x, -1.0);
  EXPECT_EQ(v.velocidad.y, 0.5);
  for (int i = 0; i < 3; i++) {
    Avanza(20);
    v.TimerPanningInercia(reloj.t, 16);
    ASSERT_EQ(v.pans.size(), size_t(i + 1));
    EXPECT_EQ(v.pans[i].d.x, -20);
    EXPECT_EQ(v.pans[i].d.y, 10);
  }
  EXPECT_FALSE(v.LButtonUp(0, {500, 250}, 3, false));
  EXPECT_FALSE(v.inercia_activa);
  EXPECT_EQ(v.modo, 0);
}

TEST_F(ZoomScrollsTest, DecelerationCapsSpeedAndReadsFriction) {
  v.velocidad = vector2D(3, 4);
  v.rapidez = 5;
  v.Calcula_Deceleracion();
  EXPECT_EQ(v.rapidez, 2.0f);
  EXPECT_NEAR(v.velocidad.x, 1.2, 1e-12);
  EXPECT_NEAR(v.velocidad.y, 1.6, 1e-12);
  EXPECT_NEAR(v.deceleracion.x, -0.6 * 0.00036, 1e-12);
  EXPECT_NEAR(v.deceleracion.y, -0.8 * 0.00036, 1e-12);

  auto config = std::make_unique<TConfig>();
  Config = config.get();
  config->Init();
  config->Friction_Inertial_Panning = 90;
  v.Calcula_Deceleracion();
  Config = nullptr;
  EXPECT_NEAR(v.deceleracion.x, -0.6 * 0.00056, 1e-12);
}

TEST_F(ZoomScrollsTest, GlideStartedWithoutSpeedStopsWithoutMoving) {
  v.modo = TZoomScrolls::kPanning;
  v.t_ultimo_paso = reloj.t;
  v.ActivaPanningInercial(0, 0, vector2D(0, 0));
  EXPECT_EQ(v.deceleracion.x, 0.0);
  EXPECT_EQ(v.deceleracion.y, 0.0);
  Glide(16, 5);
  EXPECT_FALSE(v.inercia_activa);
  EXPECT_TRUE(v.pans.empty());
}

TEST_F(ZoomScrollsTest, RotateAndThreeDimensionalPan) {
  v.LButtonDown(0, {100, 100}, 0, TZoomScrolls::kGiro);
  EXPECT_FALSE(v.MouseMove(0, {130, 90}, true, TZoomScrolls::kGiro, false, 0));
  ASSERT_EQ(v.giros.size(), 1u);
  EXPECT_EQ(v.giros[0].x, 30);
  EXPECT_EQ(v.giros[0].y, -10);
  EXPECT_FALSE(v.girosRadianes[0]);
  // Released button: nothing.
  EXPECT_FALSE(v.MouseMove(0, {150, 90}, false, TZoomScrolls::kGiro, false, 0));
  EXPECT_EQ(v.giros.size(), 1u);

  v.LButtonDown(0, {100, 100}, 0, TZoomScrolls::kPanning3D);
  EXPECT_FALSE(v.MouseMove(0, {120, 130}, true, TZoomScrolls::kPanning3D, false, 0));
  ASSERT_EQ(v.pans.size(), 1u);
  EXPECT_EQ(v.pans[0].d.x, 0);
  EXPECT_EQ(v.pans[0].d.y, 0);
  EXPECT_EQ(v.pans[0].d.z, -30);
}

TEST_F(ZoomScrollsTest, TwoFingersPinchAndTurnUntilLifted) {
  v.modo_defecto = TZoomScrolls::kPanning;
  v.LButtonDown(0, {100, 100}, 0, 0);
  v.LButtonDown(1, {300, 100}, 0, 0);
  EXPECT_EQ(v.modo, TZoomScrolls::kMultitouch);
  v.giro_acumulado = 0.2f;

  // Second finger out to twice the spread.
  EXPECT_TRUE(v.MouseMove(1, {500, 100}, true, 0, false, 0));
  ASSERT_EQ(v.touches.size(), 1u);
  EXPECT_FLOAT_EQ(v.touches[0].scale, 2.0f);
  EXPECT_EQ(v.touches[0].shift.x, 100);
  EXPECT_EQ(v.touches[0].shift.y, 0);
  EXPECT_EQ(v.touches[0].rotation.x, 0);
  // First finger below the second: a quarter turn, half the spread.
  EXPECT_TRUE(v.MouseMove(0, {500, -100}, true, 0, false, 0));
  ASSERT_EQ(v.touches.size(), 2u);
  EXPECT_FLOAT_EQ(v.touches[1].scale, 0.5f);
  EXPECT_NEAR(v.touches[1].rotation.x, M_PI / 2, 1e-6);
  ASSERT_EQ(v.giros.size(), 2u);
  EXPECT_TRUE(v.girosRadianes[1]);
  EXPECT_NEAR(v.giros[1].x, M_PI / 2, 1e-6);
  // A third pointer is not part of it; the mode holds whatever the default.
  EXPECT_FALSE(v.MouseMove(2, {0, 0}, true, TZoomScrolls::kGiro, false, 0));
  EXPECT_EQ(v.modo, TZoomScrolls::kMultitouch);

  EXPECT_FALSE(v.LButtonUp(0, {500, -100}, 3, false));
  EXPECT_EQ(v.modo, 0);
  EXPECT_EQ(v.ended, std::vector<bool>{true});
  // The next press clears the view's turn accumulator.
  v.LButtonDown(0, {0, 0}, 0, 0);
  EXPECT_EQ(v.giro_acumulado, 0.0f);
}

TEST_F(ZoomScrollsTest, TwoFingerEdgeCases) {
  // Fingers on one pixel: consumed, nothing sent.
  v.ultimo_punto = vector2D(100, 100);
  EXPECT_TRUE(v.MouseMove(1, {100, 100}, true, 0, false, 0));
  EXPECT_EQ(v.modo, TZoomScrolls::kMultitouch);
  EXPECT_TRUE(v.MouseMove(1, {200, 100}, true, 0, false, 0));
  EXPECT_TRUE(v.touches.empty());
  EXPECT_TRUE(v.giros.empty());

  // A small turn across the -x direction stays small.
  Vista w;
  w.ultimo_punto = vector2D(100, 100);
  w.MouseMove(1, {0, 99}, true, 0, false, 0);
  EXPECT_TRUE(w.MouseMove(1, {0, 101}, true, 0, false, 0));
  ASSERT_EQ(w.touches.size(), 1u);
  EXPECT_NEAR(w.touches[0].rotation.x, -0.02, 1e-3);
}

TEST_F(ZoomScrollsTest, ZoomWindowRubberBand) {
  idc_test::IDCCanvas canvas(300, 300);
  std::fill(canvas.px.begin(), canvas.px.end(), 0xFFFFFFu);
  v.modo_defecto = TZoomScrolls::kZoomVentana;
  // Without a feedback context the band does not follow.
  v.LButtonDown(0, {100, 100}, 0, 0);
  EXPECT_FALSE(v.MouseMove(0, {200, 200}, true, 0, false, 0));
  EXPECT_TRUE(v.zoomWindows.empty());

  v.idc = &canvas.dc;
  v.pinta_rect_moviendo = true;
  EXPECT_TRUE(v.MouseMove(0, {139, 200}, true, 0, false, 0));
  EXPECT_TRUE(v.MouseMove(0, {200, 200}, true, 0, false, 0));
  ASSERT_EQ(v.zoomWindows.size(), 2u);
  EXPECT_FALSE(v.zoomWindows[0].second);
  EXPECT_EQ(v.zoomWindows[1].first, TRectIG(100, 100, 200, 200));
  EXPECT_TRUE(v.zoomWindows[1].second);
  EXPECT_EQ(canvas.at(150, 100), idc_test::kBlack);
  EXPECT_EQ(canvas.at(150, 150), 0xFFFFFFu);

  // 100 x 100 grown to the 4:3 viewport: 133 wide around x 149.
  EXPECT_TRUE(v.LButtonUp(0, {200, 200}, 3, false));
  ASSERT_EQ(v.escalas.size(), 1u);
  EXPECT_FLOAT_EQ(v.escalas[0], 800.0f / 133.0f);
  EXPECT_EQ(v.empilados, 1);
  EXPECT_EQ(v.animados, 1);
  EXPECT_EQ(v.zoomEnds, std::vector<bool>{true});
  // The window's centre, in view units, is now at the viewport centre.
  EXPECT_EQ(v.centro.x, 149 - 400);
  EXPECT_EQ(v.centro.y, 150 - 300);
}

TEST_F(ZoomScrollsTest, ZoomWindowMinimum) {
  v.modo_defecto = TZoomScrolls::kZoomVentana;
  v.LButtonDown(0, {100, 100}, 0, 0);
  EXPECT_FALSE(v.LButtonUp(0, {139, 200}, 3, false));
  EXPECT_EQ(v.zoomEnds, std::vector<bool>{false});
  EXPECT_TRUE(v.escalas.empty());
  EXPECT_EQ(v.empilados, 0);

  TRectIG r(100, 100, 139, 200);
  EXPECT_FALSE(v.ZoomWindow(r, true, true, nullptr, true));
  EXPECT_EQ(r, TRectIG(100, 100, 139, 200));
  EXPECT_TRUE(v.escalas.empty());
  EXPECT_EQ(v.empilados + v.animados, 0);
  EXPECT_EQ(v.centro.x, 0);
  EXPECT_TRUE(v.ZoomWindow(r, false, false, nullptr, false));
  EXPECT_EQ(v.escalas.size(), 1u);
  TRectIG empty(5, 5, 5, 5);
  EXPECT_FALSE(v.ZoomWindow(empty, false, false, nullptr, false));
}

TEST_F(ZoomScrollsTest, SelectionRubberBand) {
  idc_test::IDCCanvas canvas(10, 10);
  v.idc = &canvas.dc;
  v.modo_defecto = TZoomScrolls::kSeleccion;
  v.LButtonDown(0, {50, 60}, 0, 0);
  EXPECT_EQ(v.rect_select, TRectIG(50, 60, 50, 60));
  EXPECT_TRUE(v.MouseMove(0, {20, 90}, true, 0, false, 0));
  EXPECT_EQ(v.rect_select, TRectIG(20, 60, 50, 90));
  EXPECT_EQ(v.selects, 1);
  EXPECT_FALSE(v.LButtonUp(0, {10, 95}, 3, false));
  ASSERT_EQ(v.selectEnds.size(), 1u);
  EXPECT_EQ(v.selectEnds[0].first, TRectIG(10, 60, 50, 95));
  EXPECT_EQ(v.selectEnds[0].second, TPointIG(10, 95));
}

TEST_F(ZoomScrollsTest, ZoomStepsKeepThePixelInPlace) {
  const TPointIG pixels[] = {{200, 150}, {400, 300}, {799, 0}, {13, 577}};
  for (bool in : {true, false}) {
    for (const TPointIG& p : pixels) {
      Vista w;
      w.centro = vector2D(1000, -500);
      w.escala = 3.0;
      vector2D bajo;
      w.zooms_cvar_inv(p, bajo);
      in ? w.ZoomDins(&p) : w.ZoomFora(&p);
      ASSERT_EQ(w.escalas.size(), 1u);
      EXPECT_NEAR(w.escalas[0], in ? 1.25 : 0.8, 0.01);
      vector2D after;
      w.zooms_cvar(bajo, after);
      EXPECT_NEAR(after.x, p.x, 1.5) << in << " " << p.x << "," << p.y;
      EXPECT_NEAR(after.y, p.y, 1.5) << in << " " << p.x << "," << p.y;
      EXPECT_EQ(w.empilados, 1);
    }
  }
  Vista w;
  w.ZoomDins(nullptr);
  w.ZoomFora(nullptr);
  EXPECT_EQ(w.escalas, (std::vector<float>{1.25f, 0.8f}));
  EXPECT_EQ(w.empilados, 2);
}

TEST_F(ZoomScrollsTest, ArrowKeysAndCentring) {
  struct Caso {
    void (TZoomScrolls::*key)(float);
    float fraction;
    double dx, dy;
  } casos[] = {{&TZoomScrolls::Tecla_Down, -1, 0, -175},
               {&TZoomScrolls::Tecla_Up, 0.5f, 0, 350},
               {&TZoomScrolls::Tecla_Left, -1, 175, 0},
               {&TZoomScrolls::Tecla_Right, 0.1f, -70, 0}};
  for (const Caso& c : casos) {
    Vista w;
    (w.*c.key)(c.fraction);
    ASSERT_EQ(w.pans.size(), 1u);
    EXPECT_EQ(w.pans[0].d.x, c.dx);
    EXPECT_EQ(w.pans[0].d.y, c.dy);
    EXPECT_EQ(w.ended, std::vector<bool>{true});
  }
  v.rect_imagen = TRectIG(0, 0, 800, 600);
  v.Panning_a_Punt_Central({500, 100});
  ASSERT_EQ(v.pans.size(), 1u);
  EXPECT_EQ(v.pans[0].d.x, -100);
  EXPECT_EQ(v.pans[0].d.y, 200);
  EXPECT_EQ(v.rect_imagen, TRectIG(-100, 200, 700, 800));
  EXPECT_EQ(v.posicion_scroll.x, 100);
  EXPECT_EQ(v.posicion_scroll.y, -200);
}

TEST_F(ZoomScrollsTest, ScrollPositionsPublished) {
  struct Caso {
    TRectIG image;
    double posH, pageH, posV, pageV;
  } casos[] = {
      {{-200, -100, 1400, 1100}, 0.25, 0.5, 1.0 / 6, 0.5},
      {{100, 100, 500, 400}, 0, 2, 0, 2},          // smaller than the viewport
      {{-1000, -1000, 400, 300}, 1, 800.0 / 1400, 1, 600.0 / 1300},  // past the end
  };
  struct Recibido {
    TZoomScrolls* zs;
    float v[4];
    bool guard;
  };
  for (const Caso& c : casos) {
    Vista w;
    Recibido r{&w, {}, false};
    w.func_scrolls = [](void* d, float a, float b, float e, float f) {
      auto* r = static_cast<Recibido*>(d);
      r->v[0] = a, r->v[1] = b, r->v[2] = e, r->v[3] = f;
      r->guard = r->zs->guarda_scroll;
      // The bars answering the push change nothing.
      r->zs->MovidoScrollH(0.9);
    };
    w.data_func_scrolls = &r;
    w.rect_imagen = c.image;
    w.Actualiza_Scrolls();
    ASSERT_EQ(w.scrollV.size(), 1u);
    EXPECT_NEAR(w.scrollH[0].first, c.posH, 1e-9);
    EXPECT_NEAR(w.scrollH[0].second, c.pageH, 1e-9);
    EXPECT_NEAR(w.scrollV[0].first, c.posV, 1e-9);
    EXPECT_NEAR(w.scrollV[0].second, c.pageV, 1e-9);
    EXPECT_FLOAT_EQ(r.v[0], float(c.posH));
    EXPECT_FLOAT_EQ(r.v[3], float(c.pageV));
    EXPECT_TRUE(r.guard);
    EXPECT_FALSE(w.guarda_scroll);
    EXPECT_TRUE(w.pans.empty());
  }
  // An image of height 0 leaves the bars alone.
  v.rect_imagen = TRectIG(0, 0, 1000, 0);
  v.Actualiza_Scrolls();
  EXPECT_TRUE(v.scrollV.empty());
  EXPECT_TRUE(v.scrollH.empty());
  v.DisableScrolls(3);
  EXPECT_EQ(v.scrollV.back(), std::make_pair(0.0, -1.0));
  EXPECT_EQ(v.scrollH.back(), std::make_pair(0.0, -1.0));
}

TEST_F(ZoomScrollsTest, ScrollBarMovesTheImage) {
  // Viewport 800 x 600 at the origin.
  const TRectIG large(-200, -100, 1400, 1100), small(100, 100, 500, 400);
  struct Caso {
    bool vertical;
    TRectIG image;
    double position;
    int delta;        // how far the image moves
    double readBack;  // where the bar then reads
  } casos[] = {
      {false, large, 0.0, 200, 0.0},  {false, large, 0.5, -200, 0.5}, {false, large, 1.0, -600, 1.0},
      {true, large, 0.0, 100, 0.0},   {true, large, 1.0, -500, 1.0},
      {false, small, 0.7, -100, 0.0},  // no travel: the edges meet
      {true, small, 0.7, -100, 0.0},
  };
  for (const Caso& c : casos) {
    Vista w;
    w.rect_imagen = c.image;
    c.vertical ? w.MovidoScrollV(c.position) : w.MovidoScrollH(c.position);
    ASSERT_EQ(w.pans.size(), 1u);
    EXPECT_EQ(c.vertical ? w.pans[0].d.y : w.pans[0].d.x, c.delta) << c.vertical << " " << c.position;
    EXPECT_EQ(c.vertical ? w.pans[0].d.x : w.pans[0].d.y, 0);
    EXPECT_EQ(c.vertical ? w.rect_imagen.top : w.rect_imagen.left,
              (c.vertical ? c.image.top : c.image.left) + c.delta);
    EXPECT_EQ(c.vertical ? w.posicion_scroll.y : w.posicion_scroll.x, -c.delta);
    EXPECT_EQ(w.ended, std::vector<bool>{true});
    // The handler leaves publishing to the owner.
    EXPECT_TRUE(w.scrollH.empty());
    w.Actualiza_Scrolls();
    EXPECT_NEAR(c.vertical ? w.scrollV.back().first : w.scrollH.back().first, c.readBack, 1e-9);
  }
}

TEST_F(ZoomScrollsTest, OverviewFit) {
  v.rect_viewport = TRectIG(0, 0, 800, 600);
  v.rect_imagen = TRectIG(-800, -300, 1600, 900);  // 2400 x 1200
  TRectIG image, view(7, 7, 7, 7);
  v.Calcula_Rect_Minatura(TRectIG(0, 0, 240, 240), image, view, TRectIG());
  EXPECT_EQ(image, TRectIG(0, 0, 240, 120));
  EXPECT_EQ(view, TRectIG(80, 30, 160, 90));

  v.rect_imagen = TRectIG(5, 0, 5, 900);
  view = TRectIG(7, 7, 7, 7);
  v.Calcula_Rect_Minatura(TRectIG(0, 0, 240, 240), image, view, TRectIG());
  EXPECT_EQ(image, TRectIG(0, 0, 240, 240));
  EXPECT_EQ(view, TRectIG(7, 7, 7, 7));
}

// A white canvas with a 100 x 100 or a 39 x 100 zoom window held.
TEST_F(ZoomScrollsTest, ZoomWindowFeedbackTintsOnlyAValidBand) {
  const TColorIG outline(255, 0, 0);
  for (const int right : {200, 139}) {
    idc_test::IDCCanvas canvas(300, 300);
    std::fill(canvas.px.begin(), canvas.px.end(), 0xFFFFFFu);
    Vista w;
    w.idc = &canvas.dc;
    w.modo_defecto = TZoomScrolls::kZoomVentana;
    w.LButtonDown(0, {100, 100}, 0, 0);
    w.MouseMove(0, {right, 200}, true, 0, false, 0);
    w.Pinta_Elementos_ZoomScrooll(outline);
    const uint32_t inside = canvas.at(120, 150);
    if (right == 200) {
      // A fifth of pure blue over white.
      EXPECT_NEAR(int(inside >> 16), 204, 4) << std::hex << inside;
      EXPECT_NEAR(int(inside & 0xFFu), 255, 4) << std::hex << inside;
    } else {
      EXPECT_EQ(inside, 0xFFFFFFu);
    }
    EXPECT_EQ(canvas.at(120, 100), idc_test::kRedPx) << right;
    EXPECT_EQ(canvas.at(250, 250), 0xFFFFFFu);

    // Nothing once the button is up.
    std::fill(canvas.px.begin(), canvas.px.end(), 0xFFFFFFu);
    w.MouseMove(0, {right, 200}, false, 0, false, 0);
    w.Pinta_Elementos_ZoomScrooll(outline);
    EXPECT_EQ(canvas.Count(0xFFFFFFu), 300 * 300);
  }
}

TEST_F(ZoomScrollsTest, CentreDragMarkerIsThePictureOrAGreyRing) {
  idc_test::IDCCanvas canvas(200, 200);
  v.idc = &canvas.dc;
  v.LButtonDown(0, {100, 100}, 0, TZoomScrolls::kCentroDrag);
  v.MouseMove(0, {120, 100}, true, TZoomScrolls::kCentroDrag, false, 0);
  v.Pinta_Elementos_ZoomScrooll(TColorIG(255, 0, 0));
  const uint32_t grey = 0x999999u;
  EXPECT_EQ(canvas.at(124, 100), grey);
  EXPECT_EQ(canvas.at(100, 76), grey);
  EXPECT_EQ(canvas.at(100, 100), idc_test::kBlack);
  EXPECT_EQ(canvas.at(140, 100), idc_test::kBlack);

  std::fill(canvas.px.begin(), canvas.px.end(), idc_test::kBlack);
  TDibIG marca;
  ASSERT_TRUE(marca.Crea(10, 6, 24));
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 10; x++) marca.SetPixel(x, y, idc_test::kGreen, 255);
  v.marca = &marca;
  v.Pinta_Elementos_ZoomScrooll(TColorIG(255, 0, 0));
  EXPECT_EQ(canvas.Count(idc_test::kGreenPx), 60);
  EXPECT_EQ(canvas.at(95, 97), idc_test::kGreenPx);
  EXPECT_EQ(canvas.at(104, 102), idc_test::kGreenPx);
  EXPECT_EQ(canvas.Count(grey), 0);
}

TEST_F(ZoomScrollsTest, RecalculaTopleftFollowsTheFocus) {
  v.Obten_Tamanyo_Viewport();
  v.centro_zoom = vector2D(10, -20);  // 10 right and 20 above the centre
  v.Recalcula_Topleft();
  EXPECT_EQ(v.posicion_scroll.x, 10);
  EXPECT_EQ(v.posicion_scroll.y, -20);
}

}  // namespace
