#include <cmath>

#include "foundation/drawing/glarrays.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "foundation/drawing/texturaig.h"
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
  // A mode of no meaning stays linear rather than indexing past the table.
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
// Process-wide: how many fog middles past its band the plate's far edge lies.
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

// ---- solids ----

namespace {
constexpr int kCarasCilindro = 16;

// v turned by `angulo` radians about the unit axis (Rodrigues).
vector3D Gira(const vector3D& v, const vector3D& eje, double angulo) {
  const double c = std::cos(angulo), s = std::sin(angulo);
  return v * c + Producto_Vectorial(eje, v) * s + eje * ((eje * v) * (1 - c));
}

vector3D Unitario(vector3D v) {
  v.Normalizate();
  return v;
}

}  // namespace

void IDCOpenGL::CaraTexturada(const vector3D q[4], const vector2D t[4], const TColorIG c[4], TTexturaIG& tex) {
  vector3D puntos[4] = {q[0], q[1], q[2], q[3]};
  vector2D coords[4] = {t[0], t[1], t[2], t[3]};
  TColorF colores[4];
  vector3D* pp[4];
  vector2D* pc[4];
  TColorF* pk[4];
  for (int k = 0; k < 4; k++) {
    colores[k] = c[k];
    pp[k] = &puntos[k];
    pc[k] = &coords[k];
    pk[k] = &colores[k];
  }
  Quad_Textura_Fst(pp, pc, tex, 0, pk);
}

void IDCOpenGL::PintaEjes(const vector3D& o, double L) {
  const vector3D ejes[3] = {vector3D(1, 0, 0), vector3D(0, 1, 0), vector3D(0, 0, 1)};
  const TColorIG colores[3] = {TColorIG(255, 0, 0), TColorIG(0, 255, 0), TColorIG(0, 0, 255)};
  for (const vector3D& e : ejes) Line(o, o + e * L);
  for (int i = 0; i < 3; i++)
    Cilindro(o + ejes[i] * (0.8 * L), o + ejes[i] * L, 0.1 * L, 0, colores[i], EModoRenderObjs(2), nullptr);
  SetColor(TColorIG(0, 0, 0));
  const char* nombres[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; i++) Pinta_Texto_3D(o + ejes[i] * L, nombres[i]);
}

void IDCOpenGL::Cilindro(const vector3D& p0, const vector3D& p1, double r0, double r1, const TColorIG& colour,
                         EModoRenderObjs mode, TTexturaIG* tex) {
  const vector3D luz_antes = luz.direccion;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (tex) Enable_Textura(*tex);
  glTranslated(p0.x, p0.y, p0.z);
  const double L = (p1 - p0).norma();
  const vector3D d = Unitario(p1 - p0);
  vector3D w = Producto_Vectorial(vector3D(0, 0, 1), d);
  const double s = w.norma();
  double angulo = s >= 1 ? M_PI / 2 * s : std::asin(s);
  if (d.z < 0) angulo = M_PI - angulo;
  // Along the vertical the axis vanishes: any horizontal one turns the side
  // half a turn, and no turn needs none.
  if (s < 1e-12)
    w = vector3D(1, 0, 0);
  else
    w /= s;
  if (angulo != 0) {
    glRotated(angulo * 180.0 / M_PI, w.x, w.y, w.z);
    // Shading happens in the cylinder's frame: the light turns with it.
    luz.direccion = Gira(luz.direccion, w, -angulo);
  }
  for (int i = 0; i < kCarasCilindro; i++) {
    const double a0 = 2 * M_PI * i / kCarasCilindro, a1 = 2 * M_PI * (i + 1) / kCarasCilindro;
    const vector3D q[4] = {vector3D(r0 * std::cos(a0), r0 * std::sin(a0), 0),
                           vector3D(r0 * std::cos(a1), r0 * std::sin(a1), 0),
                           vector3D(r1 * std::cos(a1), r1 * std::sin(a1), L),
                           vector3D(r1 * std::cos(a0), r1 * std::sin(a0), L)};
    // The base ring's normals: a cone is shaded as a cylinder.
    const vector3D n0(std::cos(a0), std::sin(a0), 0), n1(std::cos(a1), std::sin(a1), 0);
    const vector3D normales[4] = {n0, n1, n1, n0};
    TColorIG c[4];
    for (int k = 0; k < 4; k++) {
      c[k] = colour;
      Modifica_Color_Luz(c[k], normales[k], false);
    }
    if (tex) {
      const double u0 = double(i) / kCarasCilindro, u1 = double(i + 1) / kCarasCilindro;
      const vector2D t[4] = {vector2D(u0, 0), vector2D(u1, 0), vector2D(u1, 1), vector2D(u0, 1)};
      CaraTexturada(q, t, c, *tex);
    } else {
      Polygon(q, 4, c, mode, false);
    }
  }
  if (tex) Disable_Textura(*tex);
  glPopMatrix();
  luz.direccion = luz_antes;
}

void IDCOpenGL::Esfera(const vector3D& centre, double radius, const TColorIG& colour, EModoRenderObjs mode, int n) {
  Esfera3(centre, centre, radius, centre, radius, radius, colour, mode, nullptr, true, n, nullptr);
}

void IDCOpenGL::Esfera3(const vector3D& centre, const vector3D&, double rx, const vector3D&, double ry, double rz,
                        const TColorIG& colour, EModoRenderObjs mode, TTexturaIG* tex, bool shade, int n,
                        const TRectIGd* range) {
  if (n < 1) return;
  glPushMatrix();
  glTranslated(centre.x, centre.y, centre.z);
  const double paso = M_PI / 2 / n;
  if (tex) Enable_Textura(*tex);
  double lon0 = -M_PI, lon1 = M_PI, lat0 = -M_PI / 2, lat1 = M_PI / 2;
  if (range) {
    lon0 = range->left, lon1 = range->right;
    lat0 = range->top, lat1 = range->bottom;
  }
  const double dlon = lon1 - lon0, dlat = lat1 - lat0;
  // Half a step short of the end, so that rounding in the sums adds no band.
  for (double lat = lat0; lat < lat1 - paso / 2; lat += paso) {
    for (double lon = lon0; lon < lon1 - paso / 2; lon += paso) {
      const double la[4] = {lat, lat, lat + paso, lat + paso};
      const double lo[4] = {lon, lon + paso, lon + paso, lon};
      vector3D q[4];
      TColorIG c[4];
      for (int k = 0; k < 4; k++) {
        Esfericas_a_XYZ3(la[k], lo[k], rx, ry, rz, q[k]);
        c[k] = colour;
        if (shade) Modifica_Color_Luz(c[k], Unitario(q[k]), false);
      }
      if (tex) {
        vector2D t[4];
        for (int k = 0; k < 4; k++) t[k] = vector2D((lo[k] - lon0) / dlon, (la[k] - lat0) / dlat);
        CaraTexturada(q, t, c, *tex);
      } else {
        Polygon(q, 4, c, mode, false);
      }
    }
  }
  if (tex) Disable_Textura(*tex);
  glPopMatrix();
}
