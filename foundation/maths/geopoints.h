#pragma once
// The geographic and grid point types that the UTM formulas and the geometry
// on stored positions work with. They live here, below the coordinate
// subsystem, because the formulas need them.
// The coordinate subsystem owns the rest of these classes' members.

#include <cstdint>

#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"

class DString;
class TFicheroQOR;
class TPalabrasStr;
template <class T>
class VectorS;
// The projection code (a 32-bit integer); the projection handle names its
// values. 0 is UTM.
enum EProyeccion : int32_t;
// The two systems every catalogue has.
constexpr EProyeccion kProyUTM = EProyeccion(0);
constexpr EProyeccion kProyGeo = EProyeccion(1);

// A UTM zone: the zone number (1..60; 0 = none) and the latitude band letter
// (0 = none). Two bytes, in this order.
class TZona {
 public:
  int8_t numero = 0;
  char letra = 0;

  TZona() = default;

  // Bands 'A' to 'M' are southern: their northings carry 10000000 m.
  bool Es_Sur() const { return letra >= 'A' && letra <= 'M'; }
  // Zone numbers only; the band letters are ignored.
  bool operator==(const TZona& z) const { return numero == z.numero; }
  bool operator!=(const TZona& z) const { return numero != z.numero; }
  // 8-degree bands, each open below and closed above: the equator is in
  // band M; above 84 is 'Z', -80 and below 'A'. A NaN leaves the letter.
  void Set_Letra_Grados(double latitud);

  // The members below need foundation_coords.
  // Number from the first two characters, band from the third in upper
  // case ("T" when there are only two); null or shorter texts change nothing.
  TZona& operator=(const char* texto);
  TZona(const TZona&) = default;
  TZona& operator=(const TZona&) = default;
  // "%02d" and the letter ("31T", "05G"); empty for a zone with neither.
  DString Str() const;
  bool Ok() const { return letra >= 'A' && letra <= 'Z'; }
  char NS() const { return Es_Sur() ? 'S' : 'N'; }
  bool Es_Este() const { return numero > 30; }
  // West and east meridians of the zone, degrees.
  int MeridianoW() const { return 6 * numero - 186; }
  int MerifianoE() const { return 6 * numero - 180; }
  // One representative band per hemisphere: 'T' for 'N' or 'n', else 'G'.
  void Set_Letra_NS(char hemisferio);
  // The band of a northing on the central meridian; see the tables in
  // puntoutm.cpp for the values that leave the letter unchanged.
  void Set_Letra_UTMs(double norte_m, bool norte);
};

// Longitude in x, latitude in y (degrees, east and north positive) and an
// altitude in metres. A new point is (-1, -1), altitude 0.
class TPuntoGrados : public vector2D {
 public:
  float altura = 0;

  TPuntoGrados() {}
  TPuntoGrados(double lon, double lat) : vector2D(lon, lat) {}

  // The degree sign of coordinate texts, U+00BA: two UTF-8 bytes when the
  // program's code page is 65001, the byte 0xBA otherwise. Chosen at the
  // first call and kept.
  static const char* CharGrados();

  // The members below need foundation_coords. A negative mode is the
  // setting Modo_Grados_Min_Seg: 0 decimal degrees, 1 degrees and minutes,
  // 2 degrees, minutes and seconds, 3 grads, 4 signed decimal degrees.
  TPuntoGrados(const TPuntoGrados&) = default;
  TPuntoGrados& operator=(const TPuntoGrados&) = default;

  char NorteSur() const { return y >= 0 ? 'N' : 'S'; }
  char EsteOeste() const { return x >= 0 ? 'E' : 'W'; }
  int GradosY() const;
  int GradosX() const;
  double MinutosY_fl() const;
  double MinutosX_fl() const;
  // False when |x| > 200 or |y| > 92.
  bool Verifica_NoAberrante() const;

  // Latitude text, a TAB (tabs) or a space, longitude text.
  void A_Str(DString& s, bool tabs, int modo) const;
  void A_Str_Y(DString& s, int modo) const;
  void A_Str_X(DString& s, int modo) const;
  // One angle magnitude with its hemisphere letter. Modes 0-2 append to s,
  // modes 3 and 4 replace it; a mode above 4 writes nothing.
  static void A_Str_Coord(bool latitud, DString& s, double valor, char letra, int modo);
  // The separate degree, minute and second fields of one angle.
  static void A_Str_Coord_GGMMSS(bool latitud, double valor, DString& g, DString& m, DString& sg, int modo);
  void A_Str_X_GGMMSS(DString& g, DString& m, DString& sg) const;
  void A_Str_Y_GGMMSS(DString& g, DString& m, DString& sg) const;
  // Two-digit whole part and n decimals rounded half up; a whole part that
  // rounds up to `limite` becomes 0 with carry 1.
  static void A_Str2Format(DString& s, double valor, int decimales, int limite, int& carry);
  // "DDMMmmmNDDDMMmmmE", minutes truncated.
  void A_Str_IGC(DString& s) const;
  void Graba(TFicheroQOR& f) const;

  // One angle with its hemisphere letter; false with "NO quadrant leter
  // found: (N,S,E,W)" when it has none.
  static bool Lee_Coord(const char* texto, bool& latitud, double& valor, DString& error);
  // Each text goes to y when its letter is N or S, else to x; the first is
  // stored before the second is read.
  bool Lee_X_Y(const char* a, const char* b, DString& error);
  // Separate fields in the configured mode; minutes or seconds outside
  // 0..60 fail with the language text for it.
  static bool Lee_GGMMSS(bool latitud, double& valor, const char* g, const char* m, const char* sg, double signo,
                         DString& error, bool coma);
  bool Lee_X_Y_GGMMSS(const char* gLon, const char* mLon, const char* sLon, double signoLon, const char* gLat,
                      const char* mLat, const char* sLat, double signoLat, DString& error);
  // Both angles in one text with unit signs; never writes the error.
  bool LeeEx(const DString& texto, DString& error);
  // The IGC position field; texts shorter than 17 characters fail.
  bool Lee_IGC(const char* texto, DString& error);
  // "D.M.S<E|W>,D.M.S<N|S>" in either order.
  bool Lee_X_Y_APRS(const char* texto);
  void Lee(TFicheroQOR& f);
};

// Easting in x and northing in y (metres), the zone, and an altitude in
// metres (-9999 = unknown, the value of a new point).
class TPuntoUTM : public vector2D {
 public:
  TZona zona;
  float altura = -9999.0f;

  TPuntoUTM() : vector2D(0.0, 0.0) {}
  // Easting and northing from v, altitude 0; the zone is kept.
  TPuntoUTM& operator=(const vector2D& v) {
    x = v.x;
    y = v.y;
    altura = 0;
    return *this;
  }
  // When z's number differs from the point's, re-expresses the point in z
  // (configured datum); equal numbers change nothing. A failed move is
  // logged and leaves the point as the conversion left it.
  void Set_Zona_UTM(const TZona& z);

  // The members below need foundation_coords.
  TPuntoUTM(const TPuntoUTM&) = default;
  TPuntoUTM& operator=(const TPuntoUTM&) = default;
  // Two decimals when the setting Precision_Display is 2, otherwise whole
  // metres (halves go down).
  void Str_X(DString& s) const;
  void Str_Y(DString& s) const;
  // Unchecked: letter from the hemisphere character. Always true.
  bool Lee_X_Y(const char* x, const char* y, int zona, char hemisferio, DString& error);
  // Checked: zone letter, northing within 9886785 m, easting 50000-950000.
  // The values stay in the point even when a check fails.
  bool Lee_X_Y(const char* x, const char* y, const char* zona, DString& error);
  // A southern point re-expressed against the equator in band T.
  void SetBaseNorte();
  void Efectua_Offset(const vector3D& d);
  void Lee(TFicheroQOR& f);
  void Graba(TFicheroQOR& f) const;
};

// The stored position: longitude and latitude as signed 32-bit fixed-point
// angles (2^31 units per turn) in the working datum, an altitude and an
// auxiliary slot. A new position is empty.
class TPuntoCoord {
 public:
  // One fixed-point unit in degrees, and units per degree.
  static constexpr double kGradosPorUnidad = 1.6763806343078613e-07;
  static constexpr double kUnidadesPorGrado = 5965232.355555556;

  TPuntoCoord() = default;

  double Get_x() const { return lon * kGradosPorUnidad; }
  double Get_y() const { return lat * kGradosPorUnidad; }
  // Degrees rounded to units (RoundInt); the caller keeps them within 360.
  void Set_x(double grados) { lon = RoundInt(grados * kUnidadesPorGrado); }
  void Set_y(double grados) { lat = RoundInt(grados * kUnidadesPorGrado); }
  float GetAltura() const { return altura; }
  void SetAltura(float a) { altura = a; }
  bool EsNULL() const { return lat >= 0x7FFFFFF0; }
  // The angle words only; altitude and auxiliary value are ignored.
  bool operator==(const TPuntoCoord& c) const { return lon == c.lon && lat == c.lat; }
  bool operator!=(const TPuntoCoord& c) const { return !(*this == c); }
  void Vacia() {
    lat = 0x7FFFFFFF;
    lon = 0;
  }

  // Degrees and altitude; no datum shift takes place. Always true.
  bool A_Grados(TPuntoGrados& g, int datum) const;
  // To UTM in the datum given (-1: configured), in the zone of the
  // longitude. False when the grid cannot take it (the error is logged).
  bool A_UTM(TPuntoUTM& u, int datum) const;
  // From a UTM point in its own zone and the configured datum; the altitude
  // is u's. A point the grid cannot convert leaves the position empty.
  TPuntoCoord& operator=(const TPuntoUTM& u);
  TPuntoCoord(const TPuntoCoord&) = default;
  TPuntoCoord& operator=(const TPuntoCoord&) = default;

  // The members below need foundation_coords.
  // The magnitude of the latitude word is below 180 degrees.
  bool Rellenado() const { return lat > -0x40000000 && lat < 0x40000000; }
  bool EsZero() const { return lon == 0 && lat == 0; }
  void Get_xy(vector2D& v) const;
  void Set_xy(const vector2D& v);
  void Set_xy(const vector2Df& v);
  void Get_xyz(vector3D& v) const;
  void Set_xyz(const vector3D& v);
  void Set_xyz(const vector3Df& v);
  // The raw words, x = longitude.
  void Get_xy_i(TPointIG& p) const;
  void Set_xy_i(const TPointIG& p);
  void Get_xy_i29(TPointIG& p) const { Get_xy_i(p); }
  void Set_xy_i29(const TPointIG& p) { Set_xy_i(p); }
  // Kind 2, the kilometre point, is the only kind; others read -1.
  double GetDatoAux(int tipo) const;
  void SetDatoAux(int tipo, double valor);
  // Raw words compared.
  static TPuntoCoord minimo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b);
  static TPuntoCoord maximo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b);
  static double minimo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b);
  static double maximo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b);
  // Stored when |x| and |y| are below 360, else (NaN too) emptied; the
  // altitude is copied in both cases.
  TPuntoCoord& operator=(const TPuntoGrados& g);
  // From a zone text ("31T"), easting and northing in the working datum;
  // the altitude becomes -9999 (unknown).
  void Set_UTM(const char* zona, double x, double y);
  // Shifts the angles between datums (-1: working); within 0.1 degree of a
  // pole, or when the shift fails, nothing changes.
  void Convierte_Datum(int desde, int hasta);
  // Moves the position d metres in its own UTM zone. False, unchanged, when
  // it cannot be put in the grid.
  bool Efectua_Offset(const vector3D& d);
  // Metres along a great circle as fixed-point units (1 m = 54 units).
  static int METERS2FIX(float metros);
  // Words between a (t = 1) and b (t = 0), in single precision.
  void InterpolaCoord(const TPuntoCoord& a, float t, const TPuntoCoord& b);
  // The latitude word into +-180 degrees (not 90).
  void Asegura_LimitesY();
  void Asegura_LimitesX() {}
  bool Es_Region_Polar() const { return false; }
  bool Verifica_NoAberrante() const;
  // System 0 writes the UTM point form, any other the degree form.
  void Lee(TFicheroQOR& f, EProyeccion sistema);
  void Graba(TFicheroQOR& f, EProyeccion sistema) const;
  // Appends " x=<lon> y=<lat>" in the string's number format.
  void Coord_a_String_Debug(DString& s) const;

  // Display text in the setting Sistema, or in the given system: UTM
  // "zone  x=E  y=N" (TABs when tabs), degrees by TPuntoGrados::A_Str.
  // Empty for an unfilled position. Other systems go through the
  // catalogue's formula object (MGRS: its grid reference; others its text,
  // or "x=E  y=N" rounded); "---" when no formula can express the position.
  void Coord_a_String(DString& s, bool tabs, int datum) const;
  void Coord_a_String(EProyeccion sistema, DString& s, bool tabs, int datum) const;
  // Halves in Sistema: degree texts appended unless it is 0; with 0, X
  // appends "%02d  %06d" (zone, easting) and Y replaces s by "%07d".
  void Coord_a_String_X(DString& s) const;
  void Coord_a_String_Y(DString& s) const;
  // The standard fields of systems 1 ("A", lon, lat) and 0 (zone, easting,
  // northing with another 10000000 in the south); false for others. The
  // datum is not used: the working datum always.
  bool A_ProyStandard(EProyeccion sistema, DString& zona, double& x, double& y, int datum) const;
  bool Lee_ProyStandard(EProyeccion sistema, const char* zona, double x, double y, int datum);
  // Zone, separator, then latitude, degree sign, N|S, separator, longitude,
  // degree sign, E|W (8 decimals) in
  // system 1, or easting, separator, northing (1 decimal); the precision
  // stays set on out.
  void Graba_Str(DString& out, const char* separador, EProyeccion sistema) const;
  // At most three words split at any separator (quotes kept whole).
  bool Lee_Str(const DString& texto, const char* separadores, EProyeccion sistema);
  // Words i..i+2; false when the list holds fewer than three words.
  bool Lee_Str(VectorS<DString>& palabras, int i, EProyeccion sistema);
  bool Lee_Str(const TPalabrasStr& palabras, int i, EProyeccion sistema);

 private:
  float altura = 0;
  // The first 32 bits hold a float (NaN in a new position: all bits set).
  uint32_t datoAux[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
  int32_t lon = 0;
  int32_t lat = 0x7FFFFFFF;
};
