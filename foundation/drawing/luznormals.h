#pragma once
// The directional light every OpenGL drawing context keeps to shade faces
// itself: an ambient share plus a diffuse term along one direction.

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/vectors.h"

class TLuzNormals {
 public:
  TLuzNormals();

  // Scales colour's red, green and blue by
  //   ambient + (1 - ambient) * intensity * (normal · direction),
  // the product taken positive for two-sided faces, the factor never below 0
  // and each channel clamped to 255; alpha is kept.
  void Modifica_Color_Luz(TColorIG& colour, const vector3D& normal, bool twoSided) const;

  double ambiente = 0.2;
  double intensidad = 1.2;
  vector3D direccion;  // unit length
};
