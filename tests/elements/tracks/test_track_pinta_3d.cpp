// A track drawn in a real 3D view by OpenGL (OSMesa, into a bitmap): the
// line at altitude or on the ground, the grey ground trace, and the terrain
// asked again while elevation tiles still load. Judged by coverage.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "foundation/drawing/altserver.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/vista_test_support.h"

namespace {

constexpr uint32_t kRojoPinta3D = 0xFF0000u;
constexpr uint32_t kGrisPinta3D = 0x777777u;

// Ground at a fixed height; `cargando` tiles still loading.
class SueloPinta3D : public TAltServer {
 public:
  double altura = 0;
  int cargando = 0;
  int consultas = 0;
  bool FillAltsHayDems() override { return true; }
  bool FillAltsProys(vector3D*, int, int& rellenados) override {
    rellenados = 0;
    return false;
  }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
  bool FillAltsCoord(TPuntoCoord& pos, int& pending) override {
    ++consultas;
    pending = cargando;
    pos.SetAltura(float(altura));
    return true;
  }
};

class RelojPinta3D : public TTickSource {
 public:
  double ms = 1000;
  double NowMs() const override { return ms; }
};

class PintaTrack3D : public ::testing::Test {
 protected:
  std::unique_ptr<TConfig> config;
  std::unique_ptr<gltest::GlSurface> s;
  idc_test::VistaMapa dc;
  TTrackPrueba t;
  SueloPinta3D suelo;
  RelojPinta3D reloj;

  // Settings changed here must not reach later tests through gps.ini.
  static void BorraIni() { std::remove((platform::DataFolder() + "/gps.ini").c_str()); }
  void SetUp() override {
    BorraIni();
    config = std::make_unique<TConfig>();
    Config = config.get();
    SetTickSource(&reloj);
    s = std::make_unique<gltest::GlSurface>(64, 48);
    ASSERT_TRUE(s->ok) << s->error.c_str();
    // Projected metres are pixels from the top left; heights squeezed into
    // the depth range.
    TMatriz4 orto;
    orto(0, 0) = 2.0 / 64, orto(0, 3) = -1;
    orto(1, 1) = -2.0 / 48, orto(1, 3) = 1;
    orto(2, 2) = 1e-5;
    s->gl->SetMatrizOpenGL(TMatriz4(), orto, false, false);
    dc.idc_opengl = s->gl.get();
    dc.idc3D = s->gl.get();
    dc.active3D = true;
    dc.modo_3D = 2;
    dc.clientWidth = 64;
    dc.clientHeight = 48;
    dc.servidor_alturas = &suelo;
    t.SetBitVisible(true);
    t.colour = TColorIG(255, 0, 0);
    t.thickness = 3;
  }
  void TearDown() override {
    dc.idc_opengl = nullptr;
    dc.idc3D = nullptr;
    dc.active3D = false;
    s.reset();
    SetTickSource(nullptr);
    Config = nullptr;
    config.reset();
    BorraIni();
  }
  // A point drawn at (x, y) of the bitmap, at an altitude or without one.
  void Punto(double x, double y, float altura) {
    auto* p = new TPuntVol(&t);
    p->Set_Pos(idc_test::Grados(41.4 + y * 1e-5, 2.17 + x * 1e-5));
    p->coord.SetAltura(altura);
    p->altura_gps = altura;
    p->pos_proy = vector2D(x, y);
    p->flags |= TPuntVol::kXYValido;
    p->SetContinua(true);
    t.Anyade_Punto(p);
  }
  void Linea(float altura) {
    for (int k = 0; k < 3; ++k) Punto(10 + 20 * k, 24, altura);
    // As the recalculation leaves a track whose points have positions.
    t.with_positions = true;
    t.Calcula_Rect_Extremos();
  }
  void Pinta() {
    TDatosPintarTrack d;
    t.Pinta(dc, d);
    s->Frame();
  }
};

TEST_F(PintaTrack3D, TheLineCoversItsStretchAtAltitude) {
  Linea(100);
  Pinta();
  const int rojos = s->CountNear(kRojoPinta3D, 0, 20, 64, 29, 16);
  EXPECT_GE(rojos, 40 * 2);
  EXPECT_LE(rojos, 42 * 4);
  EXPECT_EQ(s->CountNear(kRojoPinta3D, 0, 0, 64, 18, 16), 0);
  EXPECT_EQ(s->CountNear(kGrisPinta3D, 12), 0);
}

TEST_F(PintaTrack3D, WithoutAltitudesTheLineLiesOnTheGround) {
  suelo.altura = 250;
  Linea(TPuntVol::kSinAltura);
  Pinta();
  EXPECT_GE(s->CountNear(kRojoPinta3D, 0, 20, 64, 29, 16), 40 * 2);
  for (int k = 0; k < t.NumPuntos(); ++k) EXPECT_FLOAT_EQ(t.Punto(k).altura_suelo, 250.0f) << k;
}

TEST_F(PintaTrack3D, ModeOneAddsTheGreyGroundTrace) {
  config->Modo_Pintar_Track_Suelo_3D = 1;
  Linea(100);
  Pinta();
  // The trace follows the same pixels in this flat view and is drawn last.
  EXPECT_GE(s->CountNear(kGrisPinta3D, 0, 20, 64, 29, 12), 40 * 2);
}

TEST_F(PintaTrack3D, TilesStillLoadingMakeTheTerrainAskedAgainLater) {
  suelo.cargando = 2;
  Linea(100);
  Pinta();
  EXPECT_EQ(suelo.consultas, 3);
  EXPECT_EQ(t.elevation_retry_tick, 6000u);
  // Before the retry time the cached ground serves.
  s->gl->IniPaint();
  Pinta();
  EXPECT_EQ(suelo.consultas, 3);
  // After it, every point is asked again; with nothing loading the retry
  // is cleared.
  suelo.cargando = 0;
  reloj.ms = 6001;
  s->gl->IniPaint();
  Pinta();
  EXPECT_EQ(suelo.consultas, 6);
  EXPECT_EQ(t.elevation_retry_tick, 0u);
}

}  // namespace
