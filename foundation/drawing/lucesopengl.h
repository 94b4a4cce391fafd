#pragma once
// OpenGL lighting parameters, light sets, display lists and colour-graded
// 3D polylines of the OpenGL back end. Drawing thread only, with a context
// current.

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/vectors.h"

// One light or material parameter: `pname` is GL_AMBIENT, GL_POSITION,
// GL_SPOT_CUTOFF…; `target` is GL_LIGHT0..GL_LIGHT5, or GL_FRONT /
// GL_FRONT_AND_BACK for a material.
struct TLuzOpenGL {
  int pname = 0;
  int target = 0;
  float values[4] = {0, 0, 0, 0};

  TLuzOpenGL() = default;
  // Copies four floats.
  TLuzOpenGL(int pname, int target, const float* values);
};

// A light set, loaded by IDCOpenGL::Situa_Luz in order. Starts as one white
// light 0 high over the map and a grey material for both faces.
class TLucesOpenGL {
 public:
  TLucesOpenGL();
  TLucesOpenGL(const TLucesOpenGL&) = delete;
  TLucesOpenGL& operator=(const TLucesOpenGL&) = delete;

  void Anyade(int pname, int target, double a, double b, double c, double d);
  int Numero() const { return luces.Numero(); }
  const TLuzOpenGL& operator[](int i) const { return luces[i]; }

 private:
  VectorS<TLuzOpenGL> luces{5, 5};
};

// A display list; -1 while it has no name. Names are shared by every
// context, so a list recorded in one view plays in any other.
class TListaIG {
 public:
  TListaIG() = default;
  TListaIG(const TListaIG&) = delete;
  TListaIG& operator=(const TListaIG&) = delete;
  // Deletes the name in the current context.
  ~TListaIG();

  // Takes a name when the list has none.
  void CreaID2();

  int id = -1;
};

// A point of a colour-graded 3D polyline: its colour and the distance or
// time along the line by which points are interpolated.
struct vector3Dex {
  vector3D p{0, 0, 0};
  TColorIG color = TColorIG(0u);
  double param = 0;
};

class TPolilinea3DEx {
 public:
  // The point at parameter t between points i and i + 1 (both must exist):
  // position and red, green and blue channels linear, truncated, alpha 0;
  // out's parameter is left as it was. False when the two parameters are
  // (nearly) the same.
  bool Interpola(int i, double t, vector3Dex& out) const;

  VectorS<vector3Dex> puntos{100, 100};
};

// Spherical to Cartesian: (r cos lat cos lon, r cos lat sin lon, r sin lat).
void Esfericas_a_XYZ(double lat, double lon, double r, vector3D& out);
// The same on an ellipsoid: the sphere of radius rx with y scaled by
// ry / rx and z by rz / rx (left as on the sphere for a tiny rx).
void Esfericas_a_XYZ3(double lat, double lon, double rx, double ry, double rz, vector3D& out);
