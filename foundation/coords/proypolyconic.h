#pragma once
// The American polyconic on a sphere, the Swiss national grid by the
// federal survey's polynomial approximation, and the New Zealand grid,
// which has no formulas and converts nothing.

#include "foundation/coords/proyvirtual.h"

class TProyeccionPolyconic : public TProyeccionVirtual {
 public:
  double lon0 = 0.0;  // central meridian, degrees

  // Code 27, "Polyconic".
  TProyeccionPolyconic();

  // "lon0,"
  void Guarda_IMP(DString& texto) const override;
  // Item 1 is lon0; false, nothing changed, without it or when it is no
  // finite number.
  bool Lee_IMP(VectorS<DString>& items) override;
  // Item 2 of an OziExplorer projection-setup line is lon0.
  bool Lee_OZI(VectorS<DString>& items) override;
  // On a sphere of the datum's semi-major axis. The latitude of origin is
  // fixed at -180 degrees, so y carries pi * R more than for an origin on
  // the equator; stored values rely on it.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // False when the latitude does not converge in 10 steps, or settles
  // beyond a pole, or the point lies beyond the projection's domain.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  // "Lon Origin", whatever `editable` says.
  void GetParams(TParamsProy& lista, bool editable) override;
  bool Calculos() override;
  bool Proyeccion_Publica(bool) const override { return true; }
  // Longitudes clamped to 90.5 degrees either side of lon0; true.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 protected:
  double lon0r = 0;  // derived; the conversions read lon0 itself
};

class TProyeccionSuiza : public TProyeccionVirtual {
 public:
  // Code 23, "Swiss Grid", on "CH-1903". The polynomials are good to about
  // a metre within the country; they ignore the datum argument.
  TProyeccionSuiza();

  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // Longitudes clamped to [-38, 53], latitudes to [35, 90]; true.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  // (600000, 200000), Bern.
  void GetFalseNE(vector2D& fe_fn) override;
  // No check points.
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccionNewZealand : public TProyeccionVirtual {
 public:
  // Code 25, "(NZG) New Zealand Grid", on "Geodetic Datum 1949".
  TProyeccionNewZealand();

  // No formulas: both refuse every point.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};
