#include "foundation/drawing/lucesopengl.h"

#include <cmath>

#include "platform/gl/wgl.h"

TLuzOpenGL::TLuzOpenGL(int pname_, int target_, const float* v) : pname(pname_), target(target_) {
  for (int i = 0; i < 4; i++) values[i] = v[i];
}

TLucesOpenGL::TLucesOpenGL() {
  Anyade(GL_AMBIENT, GL_LIGHT0, 0.2, 0.2, 0.2, 0.2);
  Anyade(GL_DIFFUSE, GL_LIGHT0, 1, 1, 1, 0);
  Anyade(GL_SPECULAR, GL_LIGHT0, 1, 1, 1, 0);
  Anyade(GL_POSITION, GL_LIGHT0, 316000, 4654000, 1000, 1);
  Anyade(GL_DIFFUSE, GL_FRONT_AND_BACK, 0.5, 0.5, 0.5, 0);
  Anyade(GL_SPECULAR, GL_FRONT_AND_BACK, 0.5, 0.5, 0.5, 0);
}

void TLucesOpenGL::Anyade(int pname, int target, double a, double b, double c, double d) {
  const float v[4] = {float(a), float(b), float(c), float(d)};
  luces.Anyade(TLuzOpenGL(pname, target, v), -1);
}

TListaIG::~TListaIG() {
  if (id != -1) glDeleteLists(GLuint(id), 1);
}

void TListaIG::CreaID2() {
  if (id == -1) id = int(glGenLists(1));
}

bool TPolilinea3DEx::Interpola(int i, double t, vector3Dex& out) const {
  const vector3Dex& a = puntos[i];
  const vector3Dex& b = puntos[i + 1];
  const double dt = b.param - a.param;
  if (dt < 0.000001) return false;
  const double f = (t - a.param) / dt;
  out.p = a.p + (b.p - a.p) * f;
  const auto canal = [f](int x, int y) { return int(x + (y - x) * f); };
  out.color = TColorIG(canal(a.color.Red(), b.color.Red()), canal(a.color.Green(), b.color.Green()),
                       canal(a.color.Blue(), b.color.Blue()));
  return true;
}

void Esfericas_a_XYZ(double lat, double lon, double r, vector3D& out) {
  out = vector3D(r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat));
}

void Esfericas_a_XYZ3(double lat, double lon, double rx, double ry, double rz, vector3D& out) {
  Esfericas_a_XYZ(lat, lon, rx, out);
  if (std::fabs(rx) > 0.00001) {
    out.y *= ry / rx;
    out.z *= rz / rx;
  }
}
