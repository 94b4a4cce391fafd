#pragma once
// Lambert conformal conic on the ellipsoid: the one-parallel form with a
// scale factor (code 5), the two-parallel form (code 4) and the fixed French
// systems built on the two-parallel one (codes 17 to 21 and 36).

#include <cstdint>

#include "foundation/coords/proyvirtual.h"

// The cone arithmetic the Lambert classes share (Snyder, Map Projections: A
// Working Manual, eqs. 14-15, 15-9, 15-11). The ellipsoid is the one the
// last set-up loaded.
class TBaseLambert {
 public:
  double lon0 = 0;     // longitude of origin, degrees
  double fe = 0;       // false easting, metres
  double fn = 0;       // false northing, metres
  int32_t datum = -1;  // datum whose ellipsoid the set-up used; -1 none yet
  double lon0Rad = 0;
  double F = 0;
  double n = 0;  // cone constant

  TBaseLambert() = default;

  // m(φ) = cos φ / √(1 − e²·sin²φ).
  double Calcula_m(double phi) const;
  // t(φ); false, t untouched, at the south pole (|tan(π/4 − φ/2)| > 1e10).
  bool Calcula_t(double phi, double& t) const;
  // a·F·tⁿ.
  virtual double Calcula_r(double t) const;

 protected:
  TBaseLambert(const TBaseLambert&) = default;
  TBaseLambert& operator=(const TBaseLambert&) = default;
  ~TBaseLambert() = default;

  // Loads a and e of a datum (negative: the working one); false when the
  // datum list has no such entry.
  bool Toma_Elipsoide(int datumIndex);
  // The latitude whose t is the one given (Snyder 7-9), iterated until a
  // step is below 1e-10 rad; false when it has not settled after 50 rounds.
  bool Latitud_De_t(double t, double& phi) const;
  // The datum a conversion asks for, a negative index resolved to the
  // working datum so that a change of the setting is noticed.
  static int Datum_Real(int datumIndex);

  double a_ = 0;   // semi-major axis
  double e_ = 0;   // first eccentricity
  double e2_ = 0;  // e squared
};

// One standard parallel (the latitude of origin) with a scale factor.
class TProyeccionLambert_1SP : public TProyeccionVirtual, public TBaseLambert {
 public:
  double lat0 = 18.0;  // latitude of origin and standard parallel, degrees
  double k0 = 1.0;     // scale factor
  double m0 = 0;
  double t0 = 0;
  double r0 = 0;  // radius of the origin, scale factor included
  double lat0Rad = 0;

  TProyeccionLambert_1SP();

  // "φ0,λ0,FE,FN,k0,"
  void Guarda_IMP(DString& text) const override;
  // Items 1 to 5: φ0, λ0, FE, FN, k0. False, the old parameters kept, with
  // fewer items or parameters that give no cone.
  bool Lee_IMP(VectorS<DString>& items) override;
  // On the ellipsoid of the datum given (negative: the working one); a new
  // datum reruns the set-up. False at the south pole and while the set-up
  // has failed. z is left as the caller set it.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) override;
  // False also when the latitude does not settle.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) override;
  void GetParams(TParamsProy& list, bool editable) override;
  // False for an origin on the equator (no cone) or at the south pole, and
  // for a datum without ellipsoid.
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code, TStringErr& error) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  void GetFalseNE(vector2D& feFn) override;
  TProyeccionVirtual* Crea_Copia() const override;

  // k0 times the cone radius.
  double Calcula_r(double t) const override;

 private:
  // Runs the set-up again when the conversion brings another datum.
  bool Prepara(int datumIndex);
  bool valido_ = false;  // the last set-up succeeded
};

// Two standard parallels; also the base of the French systems.
class TProyeccionLambert_2SP : public TProyeccionVirtual, public TBaseLambert {
 public:
  double lat0 = 15.0;  // latitude of origin, degrees
  double lat1 = 10.0;  // first standard parallel, degrees
  double lat2 = 20.0;  // second standard parallel, degrees
  double lat1Rad = 0, lat2Rad = 0, lat0Rad = 0;
  double m1 = 0, m2 = 0, t1 = 0, t2 = 0;
  double t0 = 0;
  double r0 = 0;  // radius of the origin

  TProyeccionLambert_2SP();

  // "φ1,φ2,φ0,λ0,FE,FN,"
  void Guarda_IMP(DString& text) const override;
  // Items 1 to 6: φ1, φ2, φ0, λ0, FE, FN. False, the old parameters kept,
  // with fewer items or parameters that give no cone.
  bool Lee_IMP(VectorS<DString>& items) override;
  // An OziExplorer set-up line: λ0 item 2, FE 4, FN 5, φ1 6, φ2 7; the
  // origin half-way between the parallels. False as Lee_IMP.
  bool Lee_OZI(VectorS<DString>& items) override;
  // As the one-parallel form; the north pole is refused too.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datumIndex) override;
  // Refused before any set-up has made a cone; the altitude is v.z.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datumIndex) override;
  // "Lambert Conformal Conic" for the identifier "Lambert 2SP".
  const char* Nombre_Trad() const override;
  // Nothing editable when the parameters are the catalogue's.
  void GetParams(TParamsProy& list, bool editable) override;
  // False when the parallels give no cone (n = 0, a pole as parallel), at
  // a south-pole origin, and for a datum without ellipsoid. Equal parallels
  // give the tangent cone.
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& data, EProyeccion code, TStringErr& error) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  // Cuts the rectangle's latitudes to Banda_Rejilla; true.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  TProyeccionVirtual* Crea_Copia() const override;

  // A hook on the northing before the inverse; leaves it unchanged here.
  virtual void Verifica_N_Zona(double& northing);

  // Copies the parameters, names, check points, offsets and standard flag
  // into target, then runs the target's set-up. Code and datum stay.
  void Exporta_Datos_Lambert(TProyeccionLambert_2SP& target) const;
  // Reads "φ1|φ2|λ0|φ0|FE|FN" of an ArcInfo export; each word is cut at
  // its first "/". Always true.
  bool LeeParametros_E00(DString& text, DString& error);
  // ECW headers are not read: always false.
  bool Lee_ECW(const DString& projection, const DString& datum, const DString& units, DString& error);

  // The latitude band [lower, upper] the grid is drawn in.
  void Banda_Rejilla(double& lower, double& upper) const;

 private:
  bool Prepara(int datumIndex);
  bool valido_ = false;
};

// The fixed French systems: constants only, nothing read or written.
class TProyeccionLambert_I : public TProyeccionLambert_2SP {
 public:
  TProyeccionLambert_I();
  void Guarda_IMP(DString& text) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccionLambert_II : public TProyeccionLambert_2SP {
 public:
  TProyeccionLambert_II();
  void Guarda_IMP(DString& text) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccionLambert_III : public TProyeccionLambert_2SP {
 public:
  TProyeccionLambert_III();
  void Guarda_IMP(DString& text) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccionLambert_IV : public TProyeccionLambert_2SP {
 public:
  TProyeccionLambert_IV();
  void Guarda_IMP(DString& text) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

// Zone II extended over the whole of France; the constants of zone II.
class TProyeccionLambert_II_etendu : public TProyeccionLambert_II {
 public:
  TProyeccionLambert_II_etendu();
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& degrees, VectorS<vector3D>& projected,
                               int& datumIndex) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

// RGF93 Lambert 93, the catalogue's instance.
class TProyeccionLambert_93 : public TProyeccionLambert_2SP {
 public:
  TProyeccionLambert_93();
  void Guarda_IMP(DString& text) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  const char* Nombre_ID() const override;
  const char* Nombre_Trad() const override;
  void GetParams(TParamsProy& list, bool editable) override;
  bool Proyeccion_Con_Sistema_Publico() const override;
  bool Proyeccion_Publica(bool list) const override;
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& degrees, VectorS<vector3D>& projected,
                               int& datumIndex) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};
