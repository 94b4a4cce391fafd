#pragma once
// Azimuthal conformal projections: the stereographic on a sphere of the
// datum's semi-major axis, and the oblique (double) stereographic of a
// conformal Gauss sphere, as national grids such as the Dutch one use.
// Both are mostly catalogue entries built from standard projection data.

#include "foundation/coords/proyvirtual.h"

class TProyeccionStereographic : public TProyeccionVirtual {
 public:
  double lat0 = 0.0;  // latitude of origin, degrees
  double lon0 = 0.0;  // longitude of origin, degrees
  double fe = 250000.0;
  double fn = 150000.0;
  // Datum whose semi-major axis is the sphere's radius; -2 until set (any
  // negative index is the working datum).
  int32_t indiceDatum = -2;

  // Code 37, "Stereographic". The constants are derived here already, so a
  // new instance converts before any reader ran.
  TProyeccionStereographic();

  // "lat0,lon0,fe,fn," in the text's number format.
  void Guarda_IMP(DString& texto) const override;
  // Items 1..4: lat0, lon0, fe, fn. False, nothing changed, with fewer
  // than 5 items or a value that is not a finite number.
  bool Lee_IMP(VectorS<DString>& items) override;
  // The datum argument is not used: the radius is that of `indiceDatum`.
  // False at the antipode of the centre, and when the last Calculos found
  // no ellipsoid for `indiceDatum`.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  void GetParams(TParamsProy& lista, bool editable) override;
  // False when `indiceDatum` names no ellipsoid.
  bool Calculos() override;
  // Needs the keys VERSION to FE (mask 255), else "parameter mask error".
  bool LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo, TStringErr& error) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return standard; }
  bool Proyeccion_Publica(bool) const override { return false; }
  // The Dutch grid's test point, (6 E, 53 N) at (196105.283, 557057.739).
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 protected:
  // Derived by Calculos.
  double R = 0;
  double sinLat0 = 0, cosLat0 = 1;
  double lat0r = 0, lon0r = 0;
};

class TProyeccionObliqueStereographic : public TProyeccionVirtual {
 public:
  double lat0 = 0.0;
  double lon0 = 0.0;
  double fe = 250000.0;
  double fn = 150000.0;
  double k0 = 0.9995341;
  // Datum the constants were derived for; -2 = none yet, so the first
  // conversion derives them for its own datum.
  int32_t indiceDatum = -2;

  // Code 40, "Oblique Stereographic".
  TProyeccionObliqueStereographic();

  // "lat0,lon0,fe,fn,k0,"
  void Guarda_IMP(DString& texto) const override;
  // Items 1..5: lat0, lon0, fe, fn, k0; false, nothing changed, otherwise.
  bool Lee_IMP(VectorS<DString>& items) override;
  // On the ellipsoid of the datum given. False at the antipode of the
  // centre, for a datum without an ellipsoid, or for a polar origin.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // False as above, and when the latitude does not converge.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  void GetParams(TParamsProy& lista, bool editable) override;
  // The Gauss-sphere constants for `indiceDatum`. False when it names no
  // ellipsoid or the origin is a pole (the sphere's constants degenerate;
  // the polar stereographic serves there).
  bool Calculos() override;
  // Mask 255 as above, and SCALE_FACTOR as k0.
  bool LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo, TStringErr& error) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return standard; }
  bool Proyeccion_Publica(bool) const override { return false; }
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 protected:
  // The constants of datum d; recomputed when a conversion brings another.
  bool Prepara(int d);

  bool listo = false;  // the last Calculos succeeded
  double a = 0, e = 0, e2 = 0;
  double sinLat0 = 0, cosLat0 = 1;
  double n = 1, chi0 = 0, c = 1;
  double lat0r = 0, lon0r = 0;
  // The inverse's constants of the same datum (g and h per unit of k0).
  double R = 0, Cinv = 1, gInv = 0, hInv = 0;
};
