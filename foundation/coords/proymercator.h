#pragma once
// Normal-aspect Mercator projections without parameters: central meridian
// Greenwich, no false origin. The radius R is the semi-major axis of the
// datum a conversion is given (negative: the working datum).

#include "foundation/coords/proyvirtual.h"

// The Mercator of web map tiles: a sphere of radius R.
class TProyeccionMercator : public TProyeccionVirtual {
 public:
  // Code 2, "Mercator".
  TProyeccionMercator();

  // False for latitudes whose tan(pi/4 + phi/2) is below 1e-9 (the south
  // pole and beyond), or when the datum is unknown; x may be written.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // False when |y / R| exceeds 500 (or is not a number).
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  // "Mercator (Spherical)"
  const char* Nombre_Trad() const override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // Both factors cos(latitude), latitude in the working datum.
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  TProyeccionVirtual* Crea_Copia() const override;
};

// The ellipsoidal Mercator with the eccentricity of WGS 84 whatever the
// datum; only R follows the datum. The inverse uses the conformal-latitude
// series of WGS 84, so it needs no iteration.
class TProyeccionMercatorElliptical : public TProyeccionVirtual {
 public:
  // Code 39, "Elliptical Mercator".
  TProyeccionMercatorElliptical();

  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  TProyeccionVirtual* Crea_Copia() const override;
};
