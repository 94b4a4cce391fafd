#pragma once
// Lambert azimuthal equal-area on the ellipsoid, oblique form (code 35).

#include "foundation/coords/proylambert.h"

// Snyder, Map Projections: A Working Manual, eqs. 3-12, 24-16 to 24-28.
// Of the TBaseLambert part only the datum index is used: the datum of the
// last conversion.
class TProyeccionLambert_AzimuthalEqualArea : public TProyeccionVirtual, public TBaseLambert {
 public:
  double lat0 = 0;  // latitude of origin, degrees
  double lon0 = 0;  // longitude of origin, degrees
  double fe = 0;    // false easting, metres
  double fn = 0;    // false northing, metres
  double lat0Rad = 0;
  double lon0Rad = 0;
  double Rq = 0;  // radius of the authalic sphere
  double q = 0;   // q of the last point converted forward
  double q0 = 0;
  double qP = 0;  // q at the pole
  double a = 0;
  double e = 0;
  double e2 = 0, e4 = 0, e6 = 0;
  bool hecho = false;  // set-up done

  TProyeccionLambert_AzimuthalEqualArea();

  // "φ0,λ0,FE,FN,"
  void Guarda_IMP(DString& text) const override;
  // Items 1 to 4: φ0, λ0, FE, FN; false with fewer.
  bool Lee_IMP(VectorS<DString>& items) override;
  // OziExplorer set-up line: φ0 item 1, λ0 item 2, no false origin.
  bool Lee_OZI(VectorS<DString>& items) override;
  // On the ellipsoid of the datum given (negative: the working one); a new
  // datum reruns the set-up. False at the poles, at the antipode of the
  // origin, for a polar origin and on a sphere.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) override;
  // False at the false origin itself and beyond the bounding circle.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) override;
  void GetParams(TParamsProy& list, bool editable) override;
  // False on a sphere, which the ellipsoidal formulas cannot serve, and
  // when the datum has no ellipsoid.
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code, TStringErr& error) override;
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;

  // q(φ) on the ellipsoid of the set-up; 0 when e is 0.
  double Calcula_q(double phi) const;

 private:
  // Runs the set-up when the conversion brings another datum or none ran.
  bool Prepara(int datumIndex);
  bool valido_ = false;
  // Of the origin, kept by the set-up: q0 only changes with it.
  bool polar_ = false;  // origin at a pole, which this form cannot serve
  double sinB0_ = 0, cosB0_ = 1, D_ = 1;
};
