// Solids, lights, fog and display lists of the OpenGL back end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/drawing/configvista.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "foundation/drawing/texturaig.h"
#include "platform/gl/wgl.h"
#include "tests/foundation/drawing/gl/configvista_scope.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/foundation/drawing/vista_test_support.h"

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

namespace {

// Pixels from the top-left, depths -100..100 (positive z toward the eye),
// depth test on over a cleared depth buffer.
void ProyeccionSolidos(gltest::GlSurface& s) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, s.Width(), s.Height(), 0, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  s.gl->SetDepthTest(true);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Looking north along the ground: x to the right, z up the screen, one unit
// a pixel, the origin at the centre of the 64 x 48 surface.
void VistaDeFrente() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-32, 32, -24, 24, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(-90, 1, 0, 0);
}

// Rows [y0, y1) of column x holding a pixel near rgb.
int FilasEnColumna(const gltest::GlSurface& s, int x, uint32_t rgb, int tol = 40) {
  int n = 0;
  for (int y = 0; y < s.Height(); y++) n += Near(s.Pixel(x, y), rgb, tol);
  return n;
}

}  // namespace

TEST_F(GlTest, RingRunsFromItsInnerToItsOuterColourAllRound) {
  ProyeccionSolidos(*s);
  s->gl->SemiDisco(vector3D(32, 24, 0), vector3D(), 8, 20, TColorIG(255, 0, 0), TColorIG(0, 0, 255), 4);
  s->Frame();
  EXPECT_EQ(s->Pixel(32, 24), 0u);  // the hole
  const uint32_t dentro = s->Pixel(32 + 9, 24), fuera = s->Pixel(32 + 19, 24);
  EXPECT_GT(dentro >> 16, dentro & 0xFF) << std::hex << dentro;
  EXPECT_GT(fuera & 0xFF, fuera >> 16) << std::hex << fuera;
  // Four segments asked: raised to 16, which close the ring.
  for (int k = 0; k < 24; k++) {
    const double a = 2 * M_PI * k / 24;
    const int x = 32 + int(std::lround(14 * std::cos(a))), y = 24 + int(std::lround(14 * std::sin(a)));
    EXPECT_NE(s->Pixel(x, y), 0u) << k;
  }
}

TEST_F(GlTest, FogPlateLiesAheadOfTheEyeAlongItsHeading) {
  ProyeccionSolidos(*s);
  struct Caso {
    float rumbo;
    int fila_vacia, fila_llena;  // rows 10 +- 5 from the eye's row
  } casos[] = {{0, 4, 16}, {float(M_PI), 16, 4}};
  for (const Caso& c : casos) {
    s->gl->IniPaint();
    glClear(GL_COLOR_BUFFER_BIT);
    GLint pila = 0, despues = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pila);
    s->gl->SetColor(TColorIG(0, 200, 0));
    // Fog from 30 to 40 ahead: the plate starts 5 past the eye, from the
    // middle of the fog less half its depth.
    s->gl->Pinta_Placa_Base_Fog(vector3D(32, 10, 0), 40, 30, c.rumbo);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &despues);
    EXPECT_EQ(despues, pila);
    s->Frame();
    EXPECT_EQ(s->CountNear(0x00C800, 0, c.fila_llena, 64, c.fila_llena + 1, 2), 64) << c.rumbo;
    EXPECT_EQ(s->CountNear(0x000000, 0, c.fila_vacia, 64, c.fila_vacia + 1, 0), 64) << c.rumbo;
  }
}

TEST_F(GlTest, SignStandsOnAPoleOrLeansWithoutOne) {
  TDibIG icono;
  ASSERT_TRUE(icono.Crea(12, 12, 32));
  icono.SetAllPixels(TColorIG(0, 255, 0, 255));  // opaque green: the same in either channel order
  ASSERT_TRUE(s->gl->BindTexture(icono, false, false));
  s->gl->UnBindTexture();

  struct Caso {
    const char* nombre;
    float tilt;
    int flags;
    int polo;                // black rows of the pole's column
    int icono_y0, icono_y1;  // rows the icon covers in the centre column
  } casos[] = {
      // Upright: a pole from row 24 up to 14, the icon 12 high centred 16
      // up, from row 24 - 22 to 24 - 10.
      {"upright", 1.0f, 0, 10, 2, 14},
      // Tilted by 0.5 from lying flat: centred on the point, 12 cos(61.4 degrees) high, no pole.
      {"tilted", 0.5f, 0, 0, 21, 27},
      {"never upright", 1.0f, 1, 0, 19, 29},
      {"upright without a pole", 1.0f, 2, 0, 2, 14},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    s->gl->IniPaint();
    s->gl->SetClearColor(TColorIG(128, 128, 128));
    VistaDeFrente();
    GLint pila = 0, despues = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pila);
    s->gl->PintaSenyal3D(vector3D(0, 0, 0), 1.0f, 0, c.tilt, 1.0f, icono, c.flags);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &despues);
    EXPECT_EQ(despues, pila);
    s->Frame();
    int negro = 0;
    for (int y = 0; y < 48; y++) negro += Near(s->Pixel(32, y), 0, 8) || Near(s->Pixel(31, y), 0, 8);
    EXPECT_NEAR(negro, c.polo, 1);
    EXPECT_NEAR(FilasEnColumna(*s, 32, 0x00FF00), c.icono_y1 - c.icono_y0, 1);
    EXPECT_TRUE(Near(s->Pixel(32, (c.icono_y0 + c.icono_y1) / 2), 0x00FF00, 40));
    EXPECT_EQ(s->CountNear(0x00FF00, 0, (c.icono_y0 + c.icono_y1) / 2, 64, (c.icono_y0 + c.icono_y1) / 2 + 1, 40), 12);
  }
  // Too small to see: nothing at all.
  s->gl->IniPaint();
  s->gl->SetClearColor(TColorIG(128, 128, 128));
  VistaDeFrente();
  s->gl->PintaSenyal3D(vector3D(0, 0, 0), 0.000001f, 0, 1.0f, 1.0f, icono, 0);
  s->Frame();
  EXPECT_EQ(s->CountNear(0x808080, 1), 64 * 48);
}

namespace {

// A plan view leaning as a perspective would, so its signs stand upright.
class VistaSenyales : public idc_test::VistaMapa {
 public:
  float AnguloX() const override { return 1.0f; }
};

}  // namespace

TEST_F(GlTest, MapViewSignIsSizedByTheScaleAndNotByTheHeightExaggeration) {
  TDibIG icono;
  ASSERT_TRUE(icono.Crea(12, 12, 32));
  icono.SetAllPixels(TColorIG(0, 255, 0, 255));
  VistaSenyales vista;
  vista.PintaSenyal3D(vector3D(0, 0, 0), icono, 0);  // no OpenGL back end: nothing, quietly

  struct Caso {
    float escala, z;
    int polo;  // black rows: 10 units of pole over `escala` pixels per unit
  } casos[] = {{1, 1, 10}, {2, 1, 5}, {1, 2, 5}};
  vista.idc_opengl = s->gl.get();
  for (const Caso& c : casos) {
    TConfigVista config;
    config.Z_Proportion = c.z;
    gltest::ConfigVistaScope z(config);
    vista.escala = c.escala;
    s->gl->IniPaint();
    s->gl->SetClearColor(TColorIG(128, 128, 128));
    VistaDeFrente();
    vista.PintaSenyal3D(vector3D(0, 0, 0), icono, 0);
    s->Frame();
    int negro = 0;
    for (int y = 0; y < 48; y++) negro += Near(s->Pixel(32, y), 0, 8) || Near(s->Pixel(31, y), 0, 8);
    EXPECT_NEAR(negro, c.polo, 1) << c.escala << " " << c.z;
  }
  vista.idc_opengl = nullptr;  // the fixture's
}
namespace {

uint32_t PxColor(const TColorIG& c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()); }

// The colour the context's light gives the front of a round solid seen
// along -z, at dy pixels below its axis of radius r.
uint32_t Sombreado(const IDCOpenGL& gl, TColorIG colour, double dy, double r) {
  const double t = dy / r;
  gl.luz.Modifica_Color_Luz(colour, vector3D(0, t, std::sqrt(1 - t * t)), false);
  return PxColor(colour);
}

}  // namespace

TEST_F(GlTest, LitSphereIsBrighterTowardTheLightAndShadedAsTheLightSays) {
  ProyeccionSolidos(*s);
  // The light falls from above the screen and from the front.
  ASSERT_LT(s->gl->luz.direccion.y, 0);
  ASSERT_GT(s->gl->luz.direccion.z, 0);
  const TColorIG gris(200, 200, 200);
  s->gl->Esfera(vector3D(32, 24, 0), 20, gris, EModoRenderObjs(2), 8);
  s->Frame();
  const uint32_t arriba = s->Pixel(32, 24 - 12), abajo = s->Pixel(32, 24 + 12);
  EXPECT_GT(arriba & 0xFF, (abajo & 0xFF) + 60) << std::hex << arriba << " " << abajo;
  for (int dy : {-14, -7, 0, 7, 14}) {
    const uint32_t esperado = Sombreado(*s->gl, gris, dy, 20);
    EXPECT_TRUE(Near(s->Pixel(32, 24 + dy), esperado, 12))
        << dy << ": " << std::hex << s->Pixel(32, 24 + dy) << " vs " << esperado;
  }
  EXPECT_EQ(s->Pixel(2, 2), 0u);  // outside: the cleared background

  // Under the default light set the corners' colours feed the specular
  // term: the same shading over a faint ambient.
  s->gl->IniPaint();
  glClear(GL_COLOR_BUFFER_BIT);
  ProyeccionSolidos(*s);
  const TLucesOpenGL luces;
  s->gl->Situa_Luz(luces);
  s->gl->Esfera(vector3D(32, 24, 0), 20, gris, EModoRenderObjs(2), 8);
  s->gl->Cancela_Luces();
  s->Frame();
  const uint32_t arriba_luz = s->Pixel(32, 24 - 12), abajo_luz = s->Pixel(32, 24 + 12);
  EXPECT_GT(arriba_luz & 0xFF, (abajo_luz & 0xFF) + 60) << std::hex << arriba_luz << " " << abajo_luz;
  EXPECT_GE(arriba_luz & 0xFF, arriba & 0xFF);
}

TEST_F(GlTest, LitCylinderIsShadedInTheSceneNotInItsOwnFrame) {
  ProyeccionSolidos(*s);
  const vector3D luz = s->gl->luz.direccion;
  const TColorIG rojo(240, 40, 40);
  // Lying along x, so its frame is turned a quarter about y.
  s->gl->Cilindro(vector3D(8, 24, 0), vector3D(56, 24, 0), 16, 16, rojo, EModoRenderObjs(2), nullptr);
  s->Frame();
  EXPECT_EQ(s->gl->luz.direccion.x, luz.x);  // the light is back as it was
  EXPECT_EQ(s->gl->luz.direccion.y, luz.y);
  EXPECT_EQ(s->gl->luz.direccion.z, luz.z);
  EXPECT_GT(s->Pixel(32, 24 - 10) >> 16, (s->Pixel(32, 24 + 10) >> 16) + 40);
  for (int dy : {-10, 0, 10}) {
    const uint32_t esperado = Sombreado(*s->gl, rojo, dy, 16);
    EXPECT_TRUE(Near(s->Pixel(32, 24 + dy), esperado, 16))
        << dy << ": " << std::hex << s->Pixel(32, 24 + dy) << " vs " << esperado;
  }
  // No end caps; nothing beyond the ends.
  EXPECT_EQ(s->Pixel(60, 24), 0u);
}

TEST_F(GlTest, SolidsDrawTheirQuadsAndLeaveTheMatrixStackAsFound) {
  ProyeccionSolidos(*s);
  const TColorIG c(100, 100, 100);
  const TRectIGd cuarto(0, 0, M_PI / 2, M_PI / 2);  // longitudes and latitudes 0..pi/2
  const EModoRenderObjs relleno = EModoRenderObjs(2);
  const vector3D o(32, 24, 0);
  struct Caso {
    const char* nombre;
    std::function<void(IDCOpenGL&)> pinta;
    int vertices;
  } casos[] = {
      {"sphere n 1: 2 bands of 4 quads", [&](IDCOpenGL& g) { g.Esfera(o, 10, c, relleno, 1); }, 8 * 4},
      // Summing thirds of a quarter circle falls short of the pole: no
      // seventh band over it, no thirteenth column over the first.
      {"sphere n 3: 6 bands of 12 quads", [&](IDCOpenGL& g) { g.Esfera(o, 10, c, relleno, 3); }, 72 * 4},
      {"ellipsoid patch n 2: 2 x 2 quads",
       [&](IDCOpenGL& g) { g.Esfera3(o, vector3D(), 10, vector3D(), 5, 8, c, relleno, nullptr, false, 2, &cuarto); },
       4 * 4},
      {"cylinder: 16 sides",
       [&](IDCOpenGL& g) { g.Cilindro(vector3D(0, 0, 0), vector3D(0, 0, 10), 5, 5, c, relleno, nullptr); }, 16 * 4},
      {"vertical cone pointing down",
       [&](IDCOpenGL& g) { g.Cilindro(vector3D(0, 0, 10), vector3D(0, 0, 0), 5, 0, c, relleno, nullptr); }, 16 * 4},
  };
  for (const Caso& k : casos) {
    GLint pila = 0, pila_despues = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pila);
    const int antes = s->gl->GetTriangsPainted();
    k.pinta(*s->gl);
    EXPECT_EQ(s->gl->GetTriangsPainted() - antes, k.vertices) << k.nombre;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pila_despues);
    EXPECT_EQ(pila_despues, pila) << k.nombre;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << k.nombre;
  }
}


TEST_F(GlTest, TexturedCylinderIsTintedByItsShading) {
  TDibIG verde;
  ASSERT_TRUE(verde.Crea(16, 16, 32));
  verde.SetAllPixels(TColorIG(0, 255, 0, 255));
  TTexturaIG tex;
  DString error;
  ASSERT_TRUE(s->gl->CreaTextura(verde, nullptr, tex, -1, error)) << error.c_str();
  ProyeccionSolidos(*s);
  const TColorIG gris(200, 200, 200);
  s->gl->Cilindro(vector3D(8, 24, 0), vector3D(56, 24, 0), 16, 16, gris, EModoRenderObjs(2), &tex);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));  // disabled again
  s->Frame();
  for (int dy : {-10, 0, 10}) {
    const uint32_t esperado = Sombreado(*s->gl, gris, dy, 16) & 0x00FF00;
    EXPECT_TRUE(Near(s->Pixel(32, 24 + dy), esperado, 16))
        << dy << ": " << std::hex << s->Pixel(32, 24 + dy) << " vs " << esperado;
  }
}

TEST_F(GlTest, AxesEndInArrowheadsOfTheirColours) {
  s->gl->SetClearColor(TColorIG(128, 128, 128));
  VistaDeFrente();  // x to the right, z up, y away from the eye
  s->gl->PintaEjes(vector3D(0, 0, 0), 20);
  s->Frame();
  // The heads span the last fifth of each axis, 2 units round it.
  int rojo = 0, azul = 0;
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 64; x++) {
      const uint32_t p = s->Pixel(x, y);
      const int r = int(p >> 16), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      if (r > g + 40 && r > b + 40) {
        rojo++;
        EXPECT_TRUE(x >= 32 + 15 && x <= 32 + 20 && y >= 24 - 3 && y <= 24 + 2) << x << "," << y;
      }
      if (b > r + 40 && b > g + 40) {
        azul++;
        EXPECT_TRUE(x >= 32 - 3 && x <= 32 + 2 && y >= 24 - 20 && y <= 24 - 15) << x << "," << y;
      }
    }
  EXPECT_GT(rojo, 6);
  EXPECT_GT(azul, 6);
  // The shafts, in the colour that was current.
  s->gl->IniPaint();
  s->gl->SetClearColor(TColorIG(128, 128, 128));
  s->gl->SetColor(TColorIG(255, 255, 0));
  s->gl->PintaEjes(vector3D(0, 0, 0), 20);
  s->Frame();
  EXPECT_GE(s->CountNear(0xFEFE00, 32 + 2, 21, 32 + 14, 27, 4), 12);  // along x
  EXPECT_GE(s->CountNear(0xFEFE00, 29, 24 - 14, 35, 24 - 2, 4), 12);  // up z
}
