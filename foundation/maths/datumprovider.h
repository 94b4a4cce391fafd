#pragma once
// The datums the UTM formulas read: ellipsoids by datum index, the working
// datum (setting "Datum"), and the shift between two datums. The datum list
// lives above this library, so it registers itself here at start-up; until
// then only WGS 84 is known, at index 0, and the working datum is 0.

class TPuntoGrados;
class TStringErr;

// The ellipsoid values the series read, all derived from a and 1/f.
struct TElipsoide {
  double a = 0;    // semi-major axis, metres
  double e = 0;    // first eccentricity
  double e2 = 0;   // e squared
  double ep2 = 0;  // second eccentricity squared, e2 / (1 - e2)
  double e1 = 0;   // (1 - sqrt(1 - e2)) / (1 + sqrt(1 - e2))
};

// The ellipsoid values of an inverse flattening and a semi-major axis.
TElipsoide Elipsoide_De(double semiejeMayor, double invAplanamiento);

class TDatumProvider {
 public:
  virtual ~TDatumProvider() = default;
  // The index names a datum; -1 is the working datum.
  virtual bool Existe(int index) const = 0;
  // The ellipsoid of a datum; any negative index is the working datum.
  // False, out untouched, when the index names no datum.
  virtual bool Elipsoide(int index, TElipsoide& out) const = 0;
  // The working datum index (setting "Datum" of section "Coordenadas").
  virtual int Datum_Configurado() const = 0;
  virtual void Set_Datum_Configurado(int index) = 0;
  // Moves p from datum `from` to datum `to` (-1: the working datum, reset
  // to 0 first when it names no datum). False with a text in err on failure.
  virtual bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr& err) const = 0;
  // The index of the datum of that name (see Nombre_Datum_Normalizado),
  // ignoring case; -1 for an empty or unknown name. Only WGS 84 here, also
  // under ESRI's name "WGS 1984".
  virtual int Obten_Datum_Str(const char* nombre) const;
  // The name of a datum (negative: the working datum); empty when the
  // index names none. Only WGS 84 here.
  virtual const char* Nombre_Datum(int index) const;
  // A GeoTIFF or ESRI datum name: without a leading "GCS_", "Datum_" and
  // "D_", then as Obten_Datum_Str.
  int Obten_Datum_Geotiff(const char* nombre) const;
};

// A datum name as the look-ups compare it: trimmed, "_" read as a blank,
// and the usual spellings of WGS 84 and European 1979 made the list's.
void Nombre_Datum_Normalizado(const char* nombre, char* out, int size);

// The provider in use: the registered one, or the built-in WGS 84 one.
TDatumProvider& Datum_Provider();
// Registers p; null goes back to the built-in provider. The caller keeps p
// alive until it unregisters.
void Set_Datum_Provider(TDatumProvider* p);
// The registered provider; null while the built-in one answers.
TDatumProvider* Datum_Provider_Registrado();
// The working datum set on the provider in use, reset to 0 when it names
// no datum.
int Datum_Configurado_Valido();
// The semi-major axis of the working datum, or of datum 0 when the working
// datum names none.
double Semieje_Trabajo();
