// Solids, lights, fog and display lists of the OpenGL back end.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "platform/gl/wgl.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"

using gltest::GlTest;
using gltest::Near;

namespace {

// A w × h quad at (x, y), depth z, in the current colour.
void QuadDirecto(float x, float y, float w, float h, float z) {
  glBegin(GL_QUADS);
  glVertex3f(x, y, z);
  glVertex3f(x + w, y, z);
  glVertex3f(x + w, y + h, z);
  glVertex3f(x, y + h, z);
  glEnd();
}

// Pixels from the top-left with depths 0 (eye) to 100 (far) along -z.
void ProyeccionConProfundidad(int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, 0, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace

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

TEST_F(GlTest, DisplayListRecordedOncePlaysTwice) {
  TListaIG lista;
  s->gl->StartRecLista(lista, false);  // recorded, not drawn
  ASSERT_NE(lista.id, -1);
  const int nombre = lista.id;
  glColor3ub(255, 0, 0);
  QuadDirecto(0, 0, 10, 10, 0);
  s->gl->EndRecLista(lista);

  s->gl->PlayLista(lista);
  glTranslatef(30, 20, 0);
  s->gl->PlayLista(lista);
  s->Frame();
  EXPECT_EQ(s->CountNear(0xFF0000, 0, 0, 10, 10, 2), 100);
  EXPECT_EQ(s->CountNear(0xFF0000, 30, 20, 40, 30, 2), 100);
  EXPECT_EQ(s->CountNear(0xFF0000, 2), 200);

  // Recording again keeps the name; with execute the calls draw at once.
  s->gl->IniPaint();
  glLoadIdentity();
  s->gl->StartRecLista(lista, true);
  glColor3ub(0, 0, 255);
  QuadDirecto(50, 0, 4, 4, 0);
  s->gl->EndRecLista(lista);
  EXPECT_EQ(lista.id, nombre);
  s->Frame();
  EXPECT_EQ(s->CountNear(0x0000FF, 50, 0, 54, 4, 2), 16);
}

TEST_F(GlTest, DisplayListNameIsFreedWithTheList) {
  GLuint nombre;
  {
    TListaIG lista;
    lista.CreaID2();
    nombre = GLuint(lista.id);
    s->gl->StartRecLista(lista, false);
    s->gl->EndRecLista(lista);
    EXPECT_TRUE(glIsList(nombre));
  }
  EXPECT_FALSE(glIsList(nombre));
}

TEST_F(GlTest, FogGreysFarQuadMoreThanNear) {
  ProyeccionConProfundidad(s->Width(), s->Height());
  TFogOpenGL fog;
  fog.color = TColorIG(128, 128, 128);
  fog.inicio = 0;
  fog.fin = 100;
  s->gl->SetFog(true, fog);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 0, 0);
  QuadDirecto(0, 0, 20, 20, -10);   // near: 10% fog
  QuadDirecto(30, 0, 20, 20, -90);  // far: 90% fog
  s->Frame();
  const uint32_t cerca = s->Pixel(10, 10), lejos = s->Pixel(40, 10);
  EXPECT_TRUE(Near(cerca, 0xF30D0D, 6)) << std::hex << cerca;  // 0.9 red + 0.1 grey
  EXPECT_TRUE(Near(lejos, 0x8B7373, 6)) << std::hex << lejos;  // 0.1 red + 0.9 grey
  // The clear colour is the fog's too.
  EXPECT_TRUE(Near(s->Pixel(60, 40), 0x808080, 1)) << std::hex << s->Pixel(60, 40);
}

TEST_F(GlTest, SetFogModesAndRefusals) {
  struct Caso {
    const char* nombre;
    bool on;
    int modo;
    double inicio, fin;
    bool activa;
    GLint modo_gl;
  } casos[] = {
      {"linear", true, 2, 1, 5, true, GL_LINEAR},
      {"squared exponential", true, 1, 1, 5, true, GL_EXP2},
      {"exponential", true, 0, 1, 5, true, GL_EXP},
      {"start at the end: ignored", true, 1, 5, 5, false, GL_LINEAR},
      {"off", false, 1, 1, 5, false, GL_LINEAR},
  };
  for (const Caso& c : casos) {
    glDisable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    s->gl->niebla_activa = false;
    TFogOpenGL fog;
    fog.modo = c.modo;
    fog.inicio = c.inicio;
    fog.fin = c.fin;
    s->gl->SetFog(c.on, fog);
    GLint modo = 0;
    glGetIntegerv(GL_FOG_MODE, &modo);
    EXPECT_EQ(bool(glIsEnabled(GL_FOG)), c.activa) << c.nombre;
    EXPECT_EQ(s->gl->niebla_activa, c.activa) << c.nombre;
    EXPECT_EQ(modo, c.modo_gl) << c.nombre;
  }
  // The density travels for the exponential modes.
  TFogOpenGL fog;
  fog.densidad = 0.75;
  s->gl->SetFog(true, fog);
  GLfloat densidad = 0;
  glGetFloatv(GL_FOG_DENSITY, &densidad);
  EXPECT_FLOAT_EQ(densidad, 0.75f);
}

TEST_F(GlTest, LightSetsReachOpenGL) {
  TLucesOpenGL luces;
  luces.Anyade(GL_SPOT_CUTOFF, GL_LIGHT2, 30, 0, 0, 0);
  glEnable(GL_LIGHT4);  // left over from earlier drawing
  s->gl->Situa_Luz(luces);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT4));
  GLfloat v[4];
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, v);
  EXPECT_FLOAT_EQ(v[0], 0.2f);
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, v);
  EXPECT_FLOAT_EQ(v[0], 30);
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[1], 0.5f);
  GLint material = 0;
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &material);
  EXPECT_EQ(material, GL_SPECULAR);

  s->gl->Situa_Luz_En(vector3D(1, 2, 3));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  glGetLightfv(GL_LIGHT1, GL_POSITION, v);
  EXPECT_FLOAT_EQ(v[2], 3);
  EXPECT_FLOAT_EQ(v[3], 1);
  s->gl->Cancela_Luces();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
