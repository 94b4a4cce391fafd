#pragma once
// The base of every projection formula. A formula converts between degrees
// and projected x, y, z on the ellipsoid of a datum; the handle
// (TProyeccion) applies the false-origin offsets and units kept in the
// offsets record on top. Subclasses supply the two formulas and their own
// copy; everything else has a default here.
//
// Conversions report failure by a false result and never write a text.

#include <cstdint>
#include <initializer_list>

#include "foundation/maths/geopoints.h"
#include "foundation/maths/units.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TDatosProyeccion;
class TItemXML;
class TParamsProy;
class TPuntoCoordE;
class TPuntoProyZona;
class TRectCoord;
class TStringErr;

// s = sin(angle), c = cos(angle).
void sincos(double angle, double& s, double& c);

// A decimal number and nothing else, as projection texts (calibration and
// OziExplorer lines, definition and PRJ files) carry them: blanks around,
// an optional sign, digits with one optional "." (or, with coma, ",").
// Bounded to 40 characters and 15 integer digits; false for any other text.
bool Lee_Decimal(const char* texto, double& v, bool coma = false);
inline bool Lee_Decimal_Item(const DString& item, double& v) { return Lee_Decimal(item.c_str(), v); }
// Items 1 to n as numbers into out; false, out partly written, when there
// are fewer items or one is not a number.
bool Lee_Decimales_Items(VectorS<DString>& items, int n, double* out);
// Appends v as calibration lines carry numbers: 8 decimals and a ".",
// zero included ("0.00000000").
void Anyade_Decimal_IMP(DString& texto, double v);
// Each value so, followed by ",".
void Anyade_Decimales_IMP(DString& texto, std::initializer_list<double> valores);

// False-origin offsets, units and vertical factor, applied by the handle.
// The record does not keep `enVigor` itself: whoever changes a field
// stores TieneOffsets() into it.
class TOffsetsProyeccion {
 public:
  TEnumUnidades unidad_xy = TEnumUnidades(10);  // metres
  TEnumUnidades unidad_z = TEnumUnidades(10);
  vector3D offsets{0.0, 0.0, 0.0};  // metres; z takes no part in the test
  float propz = 1.0f;               // vertical factor
  bool enVigor = false;

  // A unit other than metres, a vertical factor off 1 by more than 0.001,
  // or an x or y offset beyond 0.001 m.
  bool TieneOffsets() const;
  // Equal when neither is in force; otherwise same units and factor and
  // offsets within 0.001.
  bool operator==(const TOffsetsProyeccion& o) const;
  bool operator!=(const TOffsetsProyeccion& o) const { return !(*this == o); }
};

class TProyeccionVirtual {
 public:
  EProyeccion tipo;
  bool metros = true;               // geographic projections: x, y in metres
  DString otrosNombres;             // ";"-separated names the catalogue matches
  DString ficheroDefinicion;        // catalogue file it was read from, name.ext
  TOffsetsProyeccion offsets;
  bool standard = false;            // parameters from the catalogue's data
  DString puntosComprovacion;       // lon, lat, x, y groups; see Get_Puntos_Comprovacion
  DString nombreID;
  int32_t datumPreferido = -1;      // datum the projection is defined on; -1 none

  explicit TProyeccionVirtual(EProyeccion codigo) : tipo(codigo) {}
  TProyeccionVirtual(const TProyeccionVirtual&) = default;
  TProyeccionVirtual& operator=(const TProyeccionVirtual&) = default;
  virtual ~TProyeccionVirtual();

  // Appends the parameters to a calibration line; nothing by default.
  virtual void Guarda_IMP(DString& texto) const;
  // Items of a calibration line, item 0 the projection's name; true.
  virtual bool Lee_IMP(VectorS<DString>& items);
  // Items of an OziExplorer "Projection Setup," line; true.
  virtual bool Lee_OZI(VectorS<DString>& items);
  // The PROJCS element of well-known text; false.
  virtual bool Lee_Params_WKT(TItemXML& projcs, TStringErr& error);
  // Degrees (longitude, latitude, altitude) to x, y, z on the ellipsoid of
  // `datum` (negative: working datum).
  virtual bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) = 0;
  virtual bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) = 0;
  virtual const char* Nombre_ID() const;
  // The name shown to the user; the identifier by default.
  virtual const char* Nombre_Trad() const;
  virtual DString Descripcion() const;
  // Adds the parameters by reference; `editable` asks only for those a
  // user may change. Nothing by default.
  virtual void GetParams(TParamsProy& lista, bool editable);
  // A coordinate in any system to x, y, z, through degrees; out.z is its
  // altitude. False when it cannot be put in degrees.
  virtual bool Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum);
  // x, y, z to a geographic coordinate; refuses |x| or |y| above 1e18.
  virtual bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int datum);
  // Derived constants after a parameter change; true.
  virtual bool Calculos();
  virtual void Set_Zona_UTM(const TZona& z);
  // Zone number 0 by default.
  virtual void Get_Zona_UTM(TZona& z);
  // Geographic projections: metres or degrees; returns the flag.
  virtual bool SetUnidadMetros(bool enMetros);
  // The catalogue's standard record under a new code: code and identifier
  // (the record's name) by default; true.
  virtual bool LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo, TStringErr& error);
  virtual bool Proyeccion_Con_Sistema_Publico() const;
  virtual bool Proyeccion_Publica(bool lista) const;
  // Projected values to a zone-qualified point and back; x, y, z copied,
  // zone text untouched, by default.
  virtual bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const;
  virtual bool ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const;
  // Whether zoned points carry a zone text (non-zero), are written as one
  // coordinate text, and carry a hemisphere.
  virtual int Usa_Str_Zonas() const;
  virtual bool Usa_Coords_Str() const;
  virtual bool Usa_NS_Zona() const;
  // Ground metres per projected unit along x and y; 1, 1 by default.
  virtual void Calcula_K(const TPuntoCoord& p, double& k1, double& k2);
  // Clips a rectangle to the band where the grid means something; false
  // when the projection sets no limit.
  virtual bool Corta_Rect_Rejilla(TRectCoord& rect) const;
  virtual void SetZonaOptima(const TPuntoCoord& p);
  virtual bool Proy_a_Str(const TPuntoProyZona& p, DString& s, int modo) const;
  virtual bool Str_a_Proy(const DString& s, TPuntoProyZona& p) const;
  // False easting and northing; (0, 0) by default.
  virtual void GetFalseNE(vector2D& fe_fn);
  // The check points of `puntosComprovacion` on the preferred datum. False
  // without a preferred datum, without a whole group, or when a group's
  // angles cannot be read (the groups read so far stay).
  virtual bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                                       int& datum) const;
  // A new object of the same class with the same class parameters.
  virtual TProyeccionVirtual* Crea_Copia() const = 0;

  // The complete copy: Crea_Copia plus the offsets record (in force when it
  // has offsets) and the check points. The caller owns it.
  TProyeccionVirtual* CreaCopia() const;
  // Same code, equal parameter lists and equal offsets records.
  bool operator==(const TProyeccionVirtual& o) const;
  bool operator!=(const TProyeccionVirtual& o) const { return !(*this == o); }
  // Both formulas must accept every check point. "_!!!!" and true, or the
  // failure's text and false.
  bool Verifica(DString& texto);
  int Datum_Preferido() const { return datumPreferido; }
  // Formulas do not wrap longitudes into +-180.
  static double adjust_lon(double x) { return x; }

 protected:
  // The common start of a class's LeeDatosStandard: the record's keys must
  // be exactly `mascara` ("parameter mask error"); then code and identifier
  // as the default takes them.
  bool Toma_Datos_Standard(const TDatosProyeccion& datos, EProyeccion codigo, uint32_t mascara, TStringErr& error);
};
