#pragma once
// The geographic system as a projection: x and y are longitude and
// latitude, in degrees or scaled to metres along the equator.

#include "foundation/coords/proyvirtual.h"

class TProyeccionLatLon : public TProyeccionVirtual {
 public:
  // Degrees.
  TProyeccionLatLon();

  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& lista, bool editable) override;
  bool SetUnidadMetros(bool enMetros) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // Ground metres per unit: 1 in metres, else 111323.87 (per degree) times
  // the cosine of the latitude along x.
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  // A plain TProyeccionLatLon with the unit and preferred datum copied.
  TProyeccionVirtual* Crea_Copia() const override;
};

// Fixed at degrees; what the handle builds for code 26.
class TProyeccionLatLonGrados : public TProyeccionLatLon {
 public:
  TProyeccionLatLonGrados() = default;
};

// Fixed at metres.
class TProyeccionLatLonMetros : public TProyeccionLatLon {
 public:
  TProyeccionLatLonMetros() { metros = true; }
};
