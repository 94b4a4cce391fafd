// Solids, lights, fog and display lists of the OpenGL back end.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "platform/gl/wgl.h"

TEST(GlLuces, DefaultSetIsLightZeroAndAGreyMaterialInOrder) {
  const TLucesOpenGL luces;
  struct Fila {
    int pname, target;
    float v[4];
  };
  const Fila esperadas[] = {
      {GL_AMBIENT, GL_LIGHT0, {0.2f, 0.2f, 0.2f, 0.2f}},
      {GL_DIFFUSE, GL_LIGHT0, {1, 1, 1, 0}},
      {GL_SPECULAR, GL_LIGHT0, {1, 1, 1, 0}},
      {GL_POSITION, GL_LIGHT0, {316000, 4654000, 1000, 1}},
      {GL_DIFFUSE, GL_FRONT_AND_BACK, {0.5f, 0.5f, 0.5f, 0}},
      {GL_SPECULAR, GL_FRONT_AND_BACK, {0.5f, 0.5f, 0.5f, 0}},
  };
  ASSERT_EQ(luces.Numero(), 6);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(luces[i].pname, esperadas[i].pname) << i;
    EXPECT_EQ(luces[i].target, esperadas[i].target) << i;
    for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(luces[i].values[k], esperadas[i].v[k]) << i << "," << k;
  }
}

TEST(GlFog, DefaultsAreLinearGreyFromOneToFive) {
  const TFogOpenGL f;
  EXPECT_EQ(f.modo, 2);
  EXPECT_EQ(f.color.valor, 0x777777u);
  EXPECT_DOUBLE_EQ(f.densidad, 0.35);
  EXPECT_DOUBLE_EQ(f.inicio, 1.0);
  EXPECT_DOUBLE_EQ(f.fin, 5.0);
}

TEST(GlPolilinea3DEx, InterpolatesPositionAndTruncatedChannels) {
  TPolilinea3DEx l;
  vector3Dex a, b;
  a.p = vector3D(0, 0, 0);
  a.color = TColorIG(0, 0, 0);
  a.param = 10;
  b.p = vector3D(4, -2, 8);
  b.color = TColorIG(255, 255, 255, 99);
  b.param = 20;
  l.puntos.Anyade(a, -1);
  l.puntos.Anyade(b, -1);

  vector3Dex out;
  out.param = -7;
  ASSERT_TRUE(l.Interpola(0, 15, out));
  EXPECT_EQ(out.color.valor, TColorIG(127, 127, 127).valor);  // truncated, alpha 0
  EXPECT_DOUBLE_EQ(out.p.x, 2);
  EXPECT_DOUBLE_EQ(out.p.y, -1);
  EXPECT_DOUBLE_EQ(out.p.z, 4);
  EXPECT_EQ(out.param, -7);  // left alone

  // Same parameter at both ends, or going backwards: no point.
  l.puntos[1].param = 10.0000001;
  EXPECT_FALSE(l.Interpola(0, 10, out));
  l.puntos[1].param = 5;
  EXPECT_FALSE(l.Interpola(0, 7, out));
}

TEST(GlEsfericas, SphereAndEllipsoidCorners) {
  vector3D p;
  Esfericas_a_XYZ(0, M_PI / 2, 2, p);
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);
  EXPECT_NEAR(p.z, 0, 1e-12);
  Esfericas_a_XYZ(M_PI / 2, 0, 3, p);
  EXPECT_NEAR(p.z, 3, 1e-12);

  Esfericas_a_XYZ3(M_PI / 4, M_PI / 4, 2, 4, 6, p);
  const double c = std::cos(M_PI / 4);
  EXPECT_NEAR(p.x, 2 * c * c, 1e-12);
  EXPECT_NEAR(p.y, 4 * c * c, 1e-12);
  EXPECT_NEAR(p.z, 6 * c, 1e-12);
  // A degenerate rx keeps the sphere's corner rather than dividing by it.
  Esfericas_a_XYZ3(M_PI / 2, 0, 0, 4, 6, p);
  EXPECT_NEAR(p.z, 0, 1e-12);
}
