#include <cmath>

#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "platform/gl/wgl.h"

// ---- lighting ----

void IDCOpenGL::Situa_Luz(const TLucesOpenGL& luces) {
  glDisable(GL_LIGHTING);
  glEnable(GL_LIGHTING);
  for (int i = 0; i < 6; i++) glDisable(GLenum(GL_LIGHT0 + i));
  // The colour tracks the specular term only: chosen before tracking starts,
  // or the current colour would overwrite the set's ambient and diffuse
  // materials as they are loaded.
  glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
  glEnable(GL_COLOR_MATERIAL);
  for (int i = 0; i < luces.Numero(); i++) {
    const TLuzOpenGL& l = luces[i];
    const GLenum target = GLenum(l.target), pname = GLenum(l.pname);
    if (target == GL_FRONT || target == GL_FRONT_AND_BACK) {
      glMaterialfv(target, pname, l.values);
      continue;
    }
    glEnable(target);
    if (pname == GL_SPOT_EXPONENT || pname == GL_SPOT_CUTOFF)
      glLightf(target, pname, l.values[0]);
    else
      glLightfv(target, pname, l.values);
  }
}

void IDCOpenGL::Situa_Luz_En(const vector3D& p) {
  glEnable(GL_LIGHTING);
  const GLfloat ambiente[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat difusa[4] = {1, 1, 1, 1};
  const GLfloat especular[4] = {1, 1, 1, 0};
  const GLfloat posicion[4] = {float(p.x), float(p.y), float(p.z), 1};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambiente);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, difusa);
  glLightfv(GL_LIGHT1, GL_SPECULAR, especular);
  glLightfv(GL_LIGHT1, GL_POSITION, posicion);
  glEnable(GL_LIGHT1);
}

void IDCOpenGL::Cancela_Luces() { glDisable(GL_LIGHTING); }

void IDCOpenGL::glShadeModel_Smooth(bool smooth) { glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }

// OpenGL normalises nothing here; the factor keeps short normals well
// clear of float noise.
void IDCOpenGL::SetNormal(const vector3D& n) {
  glNormal3f(float(100 * n.x), float(100 * n.y), float(100 * n.z));
}

// ---- fog ----

void IDCOpenGL::SetFog(bool on, const TFogOpenGL& fog) {
  if (!on) {
    glDisable(GL_FOG);
    niebla_activa = false;
    return;
  }
  if (fog.inicio >= 0.9999 * fog.fin) return;
  niebla_activa = true;
  niebla = fog;
  const float r = float(fog.color.Red() / 256.0), g = float(fog.color.Green() / 256.0),
              b = float(fog.color.Blue() / 256.0);
  glClearColor(r, g, b, 0);
  static const GLint modos[3] = {GL_EXP, GL_EXP2, GL_LINEAR};
  glFogi(GL_FOG_MODE, modos[fog.modo >= 0 && fog.modo <= 2 ? fog.modo : 2]);
  const GLfloat color[4] = {r, g, b, 1};
  glFogfv(GL_FOG_COLOR, color);
  glFogf(GL_FOG_DENSITY, float(fog.densidad));
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, float(fog.inicio));
  glFogf(GL_FOG_END, float(fog.fin));
  glEnable(GL_FOG);
}

// ---- display lists ----

void IDCOpenGL::StartRecLista(TListaIG& lista, bool ejecutar) {
  lista.CreaID2();
  glNewList(GLuint(lista.id), ejecutar ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
}

void IDCOpenGL::EndRecLista(TListaIG&) { glEndList(); }

void IDCOpenGL::PlayLista(TListaIG& lista) {
  if (lista.id != -1) glCallList(GLuint(lista.id));
}

// ---- the fogged ground plate ----

namespace {
// How far the plate reaches beyond the horizon, in distances between the
// fog's start and end.
float g_factor_placa_fog = 2.0f;
}  // namespace

void IDCOpenGL::Pinta_Placa_Base_Fog(const vector3D& posicion, double a, double b, float rumbo) {
  const float mid = float((a + b) / 2), d = float(a - b);
  const float xmin = float(-2 * plano_lejano), xmax = float(2 * plano_lejano);
  const float ymin = -3 * d, ymax = 3 * d;
  glPushMatrix();
  glTranslated(posicion.x, posicion.y, 0);
  glRotated(rumbo * 180.0 / M_PI, 0, 0, 1);
  const float arriba = ymax + g_factor_placa_fog * mid;
  const float lejos[12] = {xmin, ymin + mid, 0, xmin, arriba, 0, xmax, arriba, 0, xmax, ymin + mid, 0};
  const float cerca[12] = {xmin, ymin + mid, 0, xmin, 0, 0, xmax, 0, 0, xmax, ymin + mid, 0};
  DrawElements_f(lejos, 4, GL_TRIANGLE_FAN);
  DrawElements_f(cerca, 4, GL_TRIANGLE_FAN);
  glPopMatrix();
}

// ---- shading and texture state ----

void IDCOpenGL::Modifica_Color_Luz(TColorIG& colour, const vector3D& normal, bool twoSided) const {
  luz.Modifica_Color_Luz(colour, normal, twoSided);
}

void IDCOpenGL::Init_Colors() {
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  textura_bound = -1;
}

// ---- flat shapes and signs ----

void IDCOpenGL::SemiDisco(const vector3D& centre, const vector3D&, double r0, double r1, TColorIG inner,
                          TColorIG outer, int n) {
  if (n < 16) n = 16;
  glPushMatrix();
  glTranslated(centre.x, centre.y, centre.z);
  const double paso = 2 * M_PI / n;
  double a = 0;
  // One segment more than a turn: the last covers the first again.
  for (int i = 0; i <= n; i++, a += paso) {
    ::glBegin(GL_POLYGON);
    glColor3ub(GLubyte(inner.Red()), GLubyte(inner.Green()), GLubyte(inner.Blue()));
    ::glVertex3d(r0 * std::cos(a), r0 * std::sin(a), 0);
    ::glVertex3d(r0 * std::cos(a + paso), r0 * std::sin(a + paso), 0);
    glColor3ub(GLubyte(outer.Red()), GLubyte(outer.Green()), GLubyte(outer.Blue()));
    ::glVertex3d(r1 * std::cos(a + paso), r1 * std::sin(a + paso), 0);
    ::glVertex3d(r1 * std::cos(a), r1 * std::sin(a), 0);
    ::glEnd();
  }
  glPopMatrix();
}

void IDCOpenGL::PintaSenyal3D(const vector3D& p, float size, float heading, float tilt, float zScale, TDibIG& icon,
                              int flags) {
  if (size < 0.00001f) return;
  const float s = 1 / size;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(p.x, p.y, p.z);
  glScalef(s, s, s * zScale);
  glRotated(heading * 180.0 / M_PI, 0, 0, 1);
  SetMatrixTextureInts(1, 1);
  const bool derecho = !(flags & 1) && tilt >= 0.8f;
  if (!derecho) glRotated(-90.0 + tilt * 180.0 / M_PI, 1, 0, 0);
  const int w = (flags & 4) ? icon.Width() : 12, h = (flags & 4) ? icon.AHeight() : 12;
  const int w2 = w >> 1, h2 = h >> 1;
  SetColor(TColorIG(0, 0, 0));
  int c = 0;
  if (derecho) {
    if (!(flags & 2)) {
      LineWidth(2);
      Line(vector3D(0, 0, 0), vector3D(0, 0, 10));
    }
    // On top of the pole, whether it is drawn or not.
    c = 10 + 12 / 2;
  }
  SetColor(TColorIG(255, 255, 255));
  if (BindTexture(icon, false, (flags & 2) != 0)) {
    const int16_t v[12] = {int16_t(-w2), 0, int16_t(c + h2), int16_t(w2),  0, int16_t(c + h2),
                           int16_t(w2),  0, int16_t(c - h2), int16_t(-w2), 0, int16_t(c - h2)};
    const int16_t t[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    DrawElementsV_t(v, GL_SHORT, t, GL_SHORT, 4, GL_TRIANGLE_FAN, 0);
  }
  UnBindTexture();
  glPopMatrix();
}
