// The main map view's camera: scale limits and eye distance, the eye over
// the ground, the matrices of the three view modes, the horizon and sky
// rows, the per-row scale and the 4x4 OpenGL mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geopoints.h"
#include "vornalis_test_support.h"

using namespace vornalis_test;

namespace {

TEST(CameraMatrices, ProjectionFollowsTheFieldOfViewAndTheSurface) {
  struct Caso {
    float fov;
    int w, h;
    double p11, p00;
  } casos[] = {
      {65.0f, 800, 600, 1.5697, 1.1773},  // 1 / tan(32.5 degrees), then / (800 / 600)
      {90.0f, 600, 600, 1.0, 1.0},
      {65.0f, 600, 800, 1.5697, 2.0929},
  };
  for (const Caso& c : casos) {
    FovScope fov(c.fov);
    Vista v(c.w, c.h);
    ASSERT_TRUE(v.Calcula_Matrices());
    EXPECT_NEAR(v.matriz4_proyeccion(1, 1), c.p11, 5e-5) << c.fov << " " << c.w << "x" << c.h;
    EXPECT_NEAR(v.matriz4_proyeccion(0, 0), c.p00, 5e-5) << c.fov << " " << c.w << "x" << c.h;
    EXPECT_EQ(v.matriz4_proyeccion(3, 2), -1);
    EXPECT_EQ(v.matriz4_proyeccion(3, 3), 0);
  }
}

TEST(CameraScale, ScaleChangesClampAndTieToTheEyeDistance) {
  // 600 pixels high, 65 degrees: s = 300 / (d tan 32.5 degrees).
  struct Caso {
    const char* nombre;
    float escala, factor;
    bool topes;
    float escala_final, dist_final;
    bool tope_in, tope_out;
  } casos[] = {
      // 60 clamps to 50, whose 9.42 m is under the 10 m minimum.
      {"clamped in", 30, 2.0f, true, 47.09f, 10.0f, true, false},
      {"free", 20, 2.0f, true, 40.0f, 11.7726f, false, false},
      {"exactly at the limit", 25, 2.0f, true, 47.09f, 10.0f, false, false},
      {"clamped out", 0.00002f, 0.5f, true, 0.00002f, 23545284.0f, false, true},
      {"limits off", 0.00002f, 0.5f, false, 0.00001f, 47090567.0f, false, false},
  };
  for (const Caso& c : casos) {
    Vista v(800, 600);
    v.escala = c.escala;
    v.topes_escala = c.topes;
    v.tope_zoom_in = v.tope_zoom_out = true;
    v.Modifica_Escala(c.factor, nullptr);
    EXPECT_NEAR(v.escala, c.escala_final, c.escala_final * 1e-4) << c.nombre;
    EXPECT_NEAR(v.dist_ojo, c.dist_final, c.dist_final * 1e-4) << c.nombre;
    EXPECT_EQ(v.tope_zoom_in, c.tope_in) << c.nombre;
    EXPECT_EQ(v.tope_zoom_out, c.tope_out) << c.nombre;
    // The eye stands straight above the target in the plan view.
    EXPECT_NEAR(v.ojo.z, v.dist_ojo, v.dist_ojo * 1e-6) << c.nombre;
    EXPECT_EQ(v.invalidaciones, 1) << c.nombre;
    EXPECT_FLOAT_EQ(float(v.escala_anunciada), v.escala) << c.nombre;
    EXPECT_TRUE(v.vista_modificada) << c.nombre;
  }
}

TEST(CameraScale, ClosestZoomOfTheRealThreeDViewPutsTheEyeOnTheTarget) {
  Vista v(800, 600);
  v.modo_3D = 2;
  v.centro = vector3D(1000, 2000, 300);
  v.escala = 40;
  v.Modifica_Escala(2.0f, nullptr);
  EXPECT_TRUE(v.tope_zoom_in);
  EXPECT_EQ(v.dist_ojo, 0);
  EXPECT_EQ(v.escala, 50.0f);  // a distance of 0 leaves the scale alone
  EXPECT_NEAR(v.ojo.x, 1000, 1e-9);
  EXPECT_NEAR(v.ojo.y, 2000, 1e-9);
  EXPECT_NEAR(v.ojo.z, 300, 1e-9);
}

TEST(CameraEye, TheRealThreeDViewKeepsTheEyeFiveMetresAboveTheGround) {
  struct Caso {
    int modo;
    double suelo;
    bool hay_dems;
    double z_ojo;
  } casos[] = {
      {2, 100.0, true, 105.0},  // the eye would be 20 m up, inside the hill
      {2, 0.0, true, 20.0},     // above the ground already
      {2, 100.0, false, 20.0},  // no elevation models: ground at 0
      {1, 100.0, true, 20.0},   // the perspective view ignores the ground
      {0, 100.0, true, 20.0},
  };
  for (const Caso& c : casos) {
    Vista v(800, 600);
    Suelo suelo(c.suelo, c.hay_dems);
    v.servidor_alturas = &suelo;
    v.modo_3D = c.modo;
    v.dist_ojo = 20;
    v.Calcula_Ojo();
    EXPECT_NEAR(v.ojo.z, c.z_ojo, 1e-9) << c.modo << " " << c.suelo;
  }
}

TEST(CameraEye, TheEyeStandsBehindTheTargetAlongTheBearing) {
  Vista v(800, 600);
  v.modo_3D = 1;
  v.centro = vector3D(500, 500, 0);
  v.dist_ojo = 100;
  v.angulo_x = float(std::numbers::pi / 6);
  v.rumbo = float(std::numbers::pi / 2);  // west at the top: the eye east of the target
  v.Calcula_Ojo();
  EXPECT_NEAR(v.ojo.x, 550, 1e-3);
  EXPECT_NEAR(v.ojo.y, 500, 1e-3);
  EXPECT_NEAR(v.ojo.z, 100 * std::cos(std::numbers::pi / 6), 1e-3);
}

TEST(CameraMatrices, ThePlanViewIsAnAffineMapAroundTheCentrePixel) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
  v.angulo_x = 0.7f;  // ignored in the plan view
  ASSERT_TRUE(v.Calcula_Matrices());
  EXPECT_EQ(v.angulo_x, 0);
  EXPECT_DOUBLE_EQ(v.matriz2D(2, 2), 1.0);
  EXPECT_NEAR(v.matriz2D(2, 0), 0.0, 1e-15);
  EXPECT_NEAR(v.matriz2D(2, 1), 0.0, 1e-15);
  // The target lands on the centre pixel (its rounded point half a pixel
  // before it) and 100 m north 50 pixels up.
  TPointIG px;
  v.cvar_matrix(vector2D(v.centro.x, v.centro.y), px);
  EXPECT_EQ(px, TPointIG(400, 300));
  vector2D p;
  v.cvar_matrix(vector2D(v.centro.x, v.centro.y), p);
  EXPECT_NEAR(p.x, 399.5, 1e-6);
  EXPECT_NEAR(p.y, 299.5, 1e-6);
  v.cvar_matrix(vector2D(v.centro.x, v.centro.y + 100), p);
  EXPECT_NEAR(p.x, 399.5, 1e-6);
  EXPECT_NEAR(p.y, 249.5, 1e-4);
}

TEST(CameraMatrices, TheBearingTurnsNorthToTheRight) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
  v.rumbo = float(std::numbers::pi / 6);
  v.Calcula_Ojo();
  ASSERT_TRUE(v.Calcula_Matrices());
  vector2D p;
  v.cvar_matrix(vector2D(v.centro.x, v.centro.y + 100), p);
  EXPECT_NEAR(p.x, 399.5 + 50 * std::sin(std::numbers::pi / 6), 1e-3);
  EXPECT_NEAR(p.y, 299.5 - 50 * std::cos(std::numbers::pi / 6), 1e-3);
}

TEST(CameraMatrices, GroundPointsFallOnTheSamePixelInTwoAndThreeDimensions) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 400));
  v.modo_3D = 2;
  v.plano_cercano = 5;
  v.plano_lejano = 50000;
  v.angulo_x = 0.9f;
  v.rumbo = 0.4f;
  v.dist_ojo = 2000;
  v.Calcula_Ojo();
  ASSERT_TRUE(v.Calcula_Matrices());
  for (double dx : {-800.0, 0.0, 650.0})
    for (double dy : {-300.0, 0.0, 1200.0}) {
      const vector2D g(v.centro.x + dx, v.centro.y + dy);
      vector2D a, b;
      const bool ok2 = v.cvar_matrix(g, a);
      const bool ok3 = v.cvar_matrix(vector3D(g.x, g.y, 0), b);
      EXPECT_EQ(ok2, ok3) << dx << " " << dy;
      EXPECT_NEAR(a.x, b.x, 1e-6) << dx << " " << dy;
      EXPECT_NEAR(a.y, b.y, 1e-6) << dx << " " << dy;
    }
  // The target, normalised to w = 1, lands on the centre pixel.
  vector2D c;
  v.cvar_matrix(vector3D(v.centro.x, v.centro.y, 0), c);
  EXPECT_NEAR(c.x, 400, 1);
  EXPECT_NEAR(c.y, 400, 1);
}

TEST(CameraMatrices, AnEmptySurfaceLeavesEveryMatrixAsItWas) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
  ASSERT_TRUE(v.Calcula_Matrices());
  const TMatriz3 antes = v.matriz2D;
  const TMatriz4 antes4 = v.matriz4;
  v.clientHeight = 0;
  v.escala = 2;
  v.Calcula_Ojo();
  EXPECT_FALSE(v.Calcula_Matrices());
  for (int i = 0; i < 9; i++) EXPECT_EQ(v.matriz2D.m[i], antes.m[i]);
  for (int i = 0; i < 16; i++) EXPECT_EQ(v.matriz4.m[i], antes4.m[i]);
}

TEST(CameraHorizon, TheHorizonAndSkyRowsFollowTiltAndEyeHeight) {
  struct Caso {
    float tilt;
    double altura_ojo;
    int calc_esperada;  // -100: not tilted; 0: a row is expected
    int cielo1, cielo2;
  } casos[] = {
      {0.09f, 1000, -100, -1, -1},  // not tilted: the sky rows keep their values
      {0.1f, 1000, 0, 0, 0},        // 0.1 in single precision is above 0.1
      {1.2f, 12000, 0, 15, 0},
      {1.2f, 60000, 0, 0, 50},  // cielo1 then capped: see below
  };
  for (const Caso& c : casos) {
    Vista v(800, 600);
    v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
    v.modo_3D = 1;
    v.angulo_x = c.tilt;
    v.dist_ojo = c.altura_ojo / std::cos(c.tilt);
    v.Calcula_Ojo();
    ASSERT_TRUE(v.Calcula_Matrices());
    if (c.calc_esperada == -100) {
      EXPECT_EQ(v.fila_horizonte_calc, -100);
      EXPECT_EQ(v.fila_horizonte, 0);
      EXPECT_EQ(v.fila_cielo1, c.cielo1);
      EXPECT_EQ(v.fila_cielo2, c.cielo2);
      continue;
    }
    EXPECT_NE(v.fila_horizonte_calc, -100) << c.tilt;
    // A horizon above the window clamps to row 0.
    EXPECT_EQ(v.fila_horizonte, std::max(0, v.fila_horizonte_calc)) << c.tilt;
    if (c.tilt > 1) {
      // The true horizon 90 - 68.75 degrees above the line of sight, ten
      // rows lower; the eye's distance puts the point a little below it.
      const double fila = 300 - 300 * std::tan(std::numbers::pi / 2 - 1.2) / std::tan(65.0 * std::numbers::pi / 360);
      EXPECT_NEAR(v.fila_horizonte, fila + 10, 2);
      if (c.altura_ojo < 50000) {
        EXPECT_EQ(v.fila_cielo1, c.cielo1);
      } else {
        EXPECT_EQ(v.fila_cielo1, v.fila_horizonte_calc + 10);  // 255 would pass the horizon
      }
      EXPECT_EQ(v.fila_cielo2, c.cielo2);
    }
  }
}

TEST(CameraScale, RowScaleMatchesTheScaleAtTheTarget) {
  struct Caso {
    int modo;
    float tilt;
    int bits;
  } casos[] = {{0, 0, 24}, {1, 1.1f, 20}};
  for (const Caso& c : casos) {
    Vista v(800, 600);
    v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
    v.modo_3D = c.modo;
    v.angulo_x = c.tilt;
    v.Calcula_Dist_Ojo();
    v.Calcula_Ojo();
    ASSERT_TRUE(v.Calcula_Matrices());
    // Within the UTM scale factor near 2.17E and a pixel's rounding.
    EXPECT_NEAR(v.EscalaPuntY(300), 0.5, 0.5 * 0.01) << c.modo;
    EXPECT_EQ(v.escala_var_bits, c.bits) << c.modo;
    if (c.modo == 1) {
      EXPECT_GT(v.escala_var_pendiente, 0.001f);  // nearer rows, larger scale
      EXPECT_LT(v.focal_pix, 0);
      EXPECT_NEAR(v.focal_pix, -300 / std::tan(65.0 * std::numbers::pi / 360), 1e-3);
    }
  }
}

TEST(CameraScale, FixedPointRowScaleSaturatesForLargeScales) {
  Vista v(800, 600);
  v.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
  v.Proyeccion_NULL();  // no positions: the row scale is the view's scale
  v.topes_escala = false;
  v.escala = 400;
  ASSERT_TRUE(v.Calcula_Matrices());
  EXPECT_EQ(v.escala_var_bits, 24);
  EXPECT_EQ(v.escala_var_base_int, INT32_MAX);  // 400 * 2^24 is beyond 32 bits
}

TEST(CameraOpenGL, EnteringTwiceWithTheSameOffsetPushesOnce) {
  Vista v(800, 600);
  EXPECT_FALSE(v.Activa_Matrix4x4_OpenGL(0, true));  // no OpenGL back end
  EXPECT_FALSE(v.matriz4_activa);

  IDCOpenGL* gl = v.ConOpenGL();
  v.Real3D(1.0f);

  EXPECT_TRUE(v.Activa_Matrix4x4_OpenGL(0, true));
  EXPECT_TRUE(v.Activa_Matrix4x4_OpenGL(0, true));
  EXPECT_EQ(gl->profundidad_pila, 1);
  EXPECT_TRUE(gl->niebla_activa);  // tilted, fog on by default
  EXPECT_EQ(gl->niebla.fin, float(v.plano_lejano));
  EXPECT_TRUE(v.activa_matriz4_opengl);
  EXPECT_TRUE(v.UsandoOpenGL());

  v.Set_Z_Level_OpenGL(2, 12345);  // re-enters: pop, then push
  EXPECT_FLOAT_EQ(v.nivel_z_activo, -0.06f);
  EXPECT_EQ(gl->profundidad_pila, 1);
  EXPECT_TRUE(v.matriz4_activa);

  modo_idc_opengl = 2;
  v.Desactiva_Matrix4x4_OpenGL();
  EXPECT_EQ(gl->profundidad_pila, 0);
  EXPECT_FALSE(v.matriz4_activa);
  EXPECT_FALSE(v.activa_matriz4_opengl);
  EXPECT_FALSE(v.UsandoOpenGL());
  v.Desactiva_Matrix4x4_OpenGL();  // left already: nothing
  EXPECT_EQ(gl->profundidad_pila, 0);

  // Not tilted: no fog.
  v.angulo_x = 0.05f;
  ASSERT_TRUE(v.Calcula_Matrices());
  EXPECT_TRUE(v.Activa_Matrix4x4_OpenGL(0, true));
  EXPECT_FALSE(gl->niebla_activa);
  v.Desactiva_Matrix4x4_OpenGL();
  modo_idc_opengl = 0;
}

TEST(CameraOpenGL, LocalTransformsFollowTheOpenGLStack) {
  Vista v(800, 600);
  IDCOpenGL* gl = v.ConOpenGL();
  v.Real3D(0.8f);
  ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0, false));
  const TMatriz4 antes = v.matriz4;
  vector2D a, b;
  v.cvar_matrix(vector3D(v.centro.x, v.centro.y, 0), a);
  v.Empila_Transformacion(TMatriz3Desp(vector2D(10, 20)), false, true, 1.0f);
  EXPECT_EQ(gl->profundidad_pila, 2);
  // A point of the local frame lands where its world point did.
  v.cvar_matrix(vector3D(v.centro.x - 10, v.centro.y - 20, 0), b);
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  v.Desempila_Transformacion();
  EXPECT_EQ(gl->profundidad_pila, 1);
  for (int i = 0; i < 16; i++) EXPECT_EQ(v.matriz4.m[i], antes.m[i]);
  modo_idc_opengl = 2;
  v.Desactiva_Matrix4x4_OpenGL();
  modo_idc_opengl = 0;
}

}  // namespace
