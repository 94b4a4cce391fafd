#pragma once
// Albers equal-area conic (code 34) and the "Automatic" projection (code
// 28), a UTM under its own code.

#include <cstdint>

#include "foundation/coords/proyutm.h"
#include "foundation/coords/proyvirtual.h"

// Formulas, constants and iteration limits of the USGS General Cartographic
// Transformation Package (GCTP, alberfor.c and alberinv.c).
class TProyeccionAlbers : public TProyeccionVirtual {
 public:
  double lonOrigen = 0.0;   // degrees
  double latOrigen = 30.0;  // degrees
  double falsoEste = 0.0;   // metres
  double falsoNorte = 0.0;  // metres
  double lat1 = 30.0;       // standard parallels, degrees
  double lat2 = 45.0;
  double lat1Rad = 0, lat2Rad = 0, lat0Rad = 0, lon0Rad = 0;
  int32_t datumConstantes = -2;  // datum of the constants; -2 none yet
  double a = 0, b = 0;
  double C = 0;
  double e2 = 0, e = 0;
  double rho0 = 0;
  double n = 0;

  TProyeccionAlbers();

  // "φ1,φ2,φ0,λ0,FE,FN,"
  void Guarda_IMP(DString& text) const override;
  // Items 1 to 6 in the order written. False, the old parameters kept,
  // with fewer items or parameters that give no cone.
  bool Lee_IMP(VectorS<DString>& items) override;
  // On the ellipsoid of the datum given (negative: the working one); a new
  // datum recomputes the constants. Writes x and y only; false while the
  // constants are unusable and for results that are not numbers.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) override;
  // False when the latitude does not converge; the apex of the cone gives
  // the pole on the central meridian.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) override;
  void GetParams(TParamsProy& list, bool editable) override;
  // False when the datum has no ellipsoid or the parallels give no cone
  // (symmetric about the equator, n = 0).
  bool Calculos() override;
  bool Proyeccion_Publica(bool list) const override;
  // Cuts the rectangle's latitudes to Banda_Rejilla; true.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  TProyeccionVirtual* Crea_Copia() const override;

  virtual void Verifica_N_Zona(double& northing);

  // The latitude band [lower, upper] the grid is drawn in.
  void Banda_Rejilla(double& lower, double& upper) const;

 private:
  bool Prepara(int datumIndex);
  bool valido_ = false;
};

class TProyeccionDefault : public TProyeccionUTM {
 public:
  TProyeccionDefault();

  // The zone that the UTM writer puts in the line is not read back.
  bool Lee_IMP(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  // Only in the list chosen by false.
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};
