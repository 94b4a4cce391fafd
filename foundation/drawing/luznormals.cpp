#include "foundation/drawing/luznormals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TLuzNormals::TLuzNormals() {
  // From 45 degrees above the horizon, azimuth -90 degrees.
  direccion.Set_Polar(1.0, -std::numbers::pi / 2, std::numbers::pi / 4);
}

void TLuzNormals::Modifica_Color_Luz(TColorIG& colour, const vector3D& normal, bool twoSided) const {
  double producto = normal * direccion;
  if (twoSided) producto = std::fabs(producto);
  const double factor = std::max(0.0, ambiente + (1.0 - ambiente) * intensidad * producto);
  const auto escala = [factor](int c) { return std::min(255, int(c * factor)); };
  TColorIG lit(escala(colour.Red()), escala(colour.Green()), escala(colour.Blue()), colour.Alpha());
  colour = lit;
}
