#pragma once
// Earth-centred, earth-fixed cartesian X, Y, Z (metres) on the WGS 84
// entry of the datum list or on a sphere of its semi-major axis, and a
// plate carree on a sphere. Neither reads the datum argument of the
// conversions.

#include "foundation/coords/proyvirtual.h"

class TProyeccionECEF : public TProyeccionVirtual {
 public:
  bool esferico;  // code 33: a sphere of WGS 84's semi-major axis

  // Code 32 (ellipsoid) or 33 (sphere); "ECEF".
  explicit TProyeccionECEF(EProyeccion codigo);

  // Degrees and altitude to X, Y, Z; false only when datum 0 is unknown.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // False on the polar axis (X = Y = 0), where the longitude is undefined,
  // and when the latitude has not settled after 20 passes.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  const char* Nombre_Trad() const override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccionEquirectangular : public TProyeccionVirtual {
 public:
  // Code 38, "Equirectangular": a sphere of radius 6378137 m, standard
  // parallel 46.5 degrees.
  TProyeccionEquirectangular();

  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // The exact inverse of the forward formula.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  TProyeccionVirtual* Crea_Copia() const override;
};
