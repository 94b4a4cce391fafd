#pragma once
// The projection handle: what maps, layers, exports and dialogs hold to
// convert stored positions to and from x, y, z. It wraps one formula object
// (owned, or shared with the projection stock) and applies the offsets
// record's false origin, x/y unit and vertical factor on top of it. An
// empty handle answers false (or an empty value) instead of failing.
//
// Conversions never change the datum of a position: `datum` only picks the
// ellipsoid (negative: the working datum). Conversions write no text; only
// the readers of descriptions fill the error they are handed.

#include <cstdint>

#include "foundation/coords/proyvirtual.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/units.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"

class TFicheroQOR;
class TMatriz3;
class TStringErr;
class TStringNomFitx;
class TParamsProy;
class TPuntoCoordE;
class TPuntoProyZona;
class TRectCoord;
struct TRectIGd;

class TProyeccion {
 public:
  // Empty and owning.
  TProyeccion() = default;
  // Deep copies: the copy owns its own formula object.
  TProyeccion(const TProyeccion& o);
  TProyeccion& operator=(const TProyeccion& o);
  virtual ~TProyeccion();

  // Deletes an owned object; the handle ends empty and owning.
  void Vacia();
  bool Es_NULL() const { return instancia == nullptr; }

  // By code: a code already selected changes nothing (a shared object stays
  // shared); otherwise the handle is cleared and the object built (code 0:
  // UTM in the zone of the setting Default_UTM_Zone) or copied from the
  // catalogue. False, handle empty, for a refused or unknown code.
  bool Set_Proyeccion(EProyeccion codigo);
  // By the name in a map, calibration, PRJ or WKT file: the catalogue's
  // names first, then the fixed names ("UTM 31N", "NUTM30", "MGA55",
  // "(II) France"...). The handle is cleared whatever the outcome.
  bool Set_Proyeccion(const DString& nombre);
  // A transverse Mercator on the meridian `lon` (degrees). False, empty,
  // when it cannot be built.
  bool Set_Proyeccion_TM_en(double lon);
  // The object's code (26 reports 1); -1 when empty.
  int Get_Proyeccion() const;
  // The stock index of an equal projection (looked up once, then cached);
  // 0 when empty.
  unsigned short GetHandle() const;
  // The code as a 32-bit integer.
  void Guarda_ZNA(TFicheroQOR& f) const;
  // Only codes 0 to 9 survive this form: anything else ends geographic.
  void Lee_ZNA(TFicheroQOR& f);

  // The same object, or equal code, parameters and offsets. Two empty
  // handles are equal.
  bool operator==(const TProyeccion& o) const;
  bool operator!=(const TProyeccion& o) const { return !(*this == o); }

  // Stored position to x, y, z. False on an empty handle (out untouched) or
  // an unfilled position (out.z written).
  bool Coords_a_Proyeccion(const TPuntoCoord& p, vector3D& out, int datum) const;
  // x and y copied out only on success.
  bool Coords_a_Proyeccion(const TPuntoCoord& p, vector2D& out, int datum) const;
  bool Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum) const;
  // The bounds of the four projected corners; false, out untouched, at the
  // first corner that fails.
  bool Coords_a_Proyeccion(const TRectCoord& r, TRectIGd& out, int datum) const;
  // x, y, z to a stored position; refuses |x| or |y| above 1e15.
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoord& p, int datum) const;
  bool Proyeccion_a_Coords(const vector2D& v, TPuntoCoord& p, int datum) const;
  // To a coordinate in the object's own system.
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int datum) const;
  // out is emptied, then grown by the corners and edge midpoints (a straight
  // projected edge is curved in degrees); false at the first that fails.
  bool Proyeccion_a_Coords(const TRectIGd& r, TRectCoord& out, int datum) const;
  // Zone-qualified points are in the formula's metres: no offsets or units.
  bool Coords_a_ProyZona(const TPuntoCoord& p, TPuntoProyZona& z, int datum) const;
  bool ProyZona_a_Coords(const TPuntoProyZona& z, TPuntoCoord& p, int datum) const;
  // Metres to file values (unit, then minus the offsets) and back. z is
  // never offset nor converted.
  void Convierte_Proys_Unidad(vector3D& v) const;
  void Convierte_Proys_Metros(vector3D& v) const;

  // Passed on to the formula object; the empty handle's answer in brackets.
  const char* Nombre_ID() const;    // ""
  const char* Nombre_Trad() const;  // ""
  DString Descripcion() const;      // ""
  // Only the parameters a user may edit (nothing).
  void GetParams(TParamsProy& lista);
  bool Calculos();                  // false
  bool Verifica(DString& texto);    // false
  void Set_Zona_UTM(const TZona& z);
  // Zone number 0 when the object has no zone.
  TZona Get_Zona_UTM() const;
  void SetZonaOptima(const TPuntoCoord& p);
  // Geographic objects only.
  void SetUnidadMetros(bool enMetros);
  // The metres flag of a geographic object; true for every other (and
  // empty).
  bool GetUsaMetros() const;
  void Calcula_K(const TPuntoCoord& p, double& k1, double& k2) const;  // 1, 1
  bool Corta_Rect_Rejilla(TRectCoord& r) const;                          // false
  bool Proyeccion_Con_Sistema_Publico() const;                           // false
  bool Proyeccion_Publica(bool lista) const;                             // false
  int Datum_Preferido() const;                                           // -1
  void GetFalseNE(vector2D& fe_fn);                                      // (0, 0)
  bool Proy_a_Str(const TPuntoProyZona& p, DString& s, int modo) const;  // false
  bool Str_a_Proy(const DString& s, TPuntoProyZona& p) const;            // false

  // The offsets record. Each setter stores one value, recomputes the
  // in-force flag and returns it (false, nothing stored, when empty); the
  // getters answer metres and zero offsets when empty.
  TEnumUnidades Get_unidad_xy() const;
  TEnumUnidades Get_unidad_z() const;
  vector3D Get_offsets() const;
  bool Set_unidad_xy(TEnumUnidades u);
  bool Set_unidad_z(TEnumUnidades u);
  bool Set_offsets(const vector3D& v);
  // The vertical factor, stored as float.
  bool Set_propz(double f);
  // Recomputed, not stored.
  bool TieneOffsets() const;

  // ---- Descriptions (proydescripcion.cpp) ----
  // Readers fill `error` and return false; a failed selection leaves the
  // handle empty. `datum` receives the index a description names. Texts
  // longer than kMaxDescripcion and files beyond kMaxFicheroPRJ are
  // refused.
  static constexpr int kMaxDescripcion = 4096;
  static constexpr int kMaxFicheroPRJ = 256 * 1024;

  // Appends the calibration line "code,identifier,parameters," and, when
  // the offsets are in force, "|xy unit,z unit,factor,x offset,y offset";
  // numbers with 8 decimals, a setting the text keeps. Nothing when empty.
  void Guarda_IMP(DString& texto) const;
  // A calibration line, or a bare code ("12"). Only the name selects; the
  // offsets tail gives back the x and y offsets only.
  bool Lee_IMP(DString& linea, TStringErr& error, int& datum);
  // OziExplorer's name and an empty set-up (nine commas); UTM and
  // geographic only.
  bool Guarda_Ozi(DString& nombre, DString& setup, TStringErr& error) const;
  // The "Map Projection," and "Projection Setup," lines of a map file.
  bool Lee_OZI(DString& lineaProyeccion, DString& lineaSetup, TStringErr& error);
  // A keyword PRJ side file beside `path` (its extension made "PRJ"),
  // saved safely. False when it cannot be written or the datum has no name.
  bool Grava_PRJ(const TStringNomFitx& path, TStringErr& error, int datum) const;
  bool Grava_PRJ(TFicheroQOR& f, TStringErr& error, int datum) const;
  // A PRJ file in well-known text or in the keyword form, told apart by a
  // "[" after the first character of its first line.
  bool Lee_PRJ(const TStringNomFitx& path, TStringErr& error, int& datum);
  bool Lee_PRJ(TFicheroQOR& f, TStringErr& error, int& datum);
  bool Lee_PRJ_SHP(TFicheroQOR& f, TStringErr& error, int& datum);
  bool Lee_PRJ_DEM(TFicheroQOR& f, TStringErr& error, int& datum);
  // "EPSG:<code>" through the program's look-up data. False, the message
  // untouched, for any other name or a code that is not positive.
  bool Lee_PRJ_catalogo(const DString& nombre, TStringErr& error, int& datum);
  // The projection name of a raster header.
  bool Lee_DEM_HDR(DString& nombre, TStringErr& error);
  // A transverse Mercator with the parameters of a UTM zone becomes that
  // UTM zone; its offsets record is kept.
  void Verifica_TM_a_UTM();

 protected:
  // Set when the handle deletes its object on clearing; a new handle owns
  // even while empty.
  bool propia = true;
  // Stock index of an equal object; 0 = not looked up yet.
  mutable unsigned short handle = 0;
  TProyeccionVirtual* instancia = nullptr;

  // The object changed through the handle: its stock index must be looked
  // up again.
  void Cambiada() { handle = 0; }
};

// A handle sharing a stock entry (owns nothing). An index that names no
// entry gives an empty handle.
class TProyeccionStock : public TProyeccion {
 public:
  explicit TProyeccionStock(unsigned short h);
};

// a == b, or (unless strict) both geographic whatever their units.
bool Misma_Proy(const TProyeccion& a, const TProyeccion& b, bool strict);

// The matrix that carries x, y of p1 (datum d1) onto x, y of p2 (datum d2)
// over `rect`: a projective fit of the four corners when `proyectiva`, else
// the affine fit of three of them. The identity, without converting, for
// the same projection and datum. False when a corner cannot be converted.
bool Crea_Matriz_Transf_Proys(const TRectIGd& rect, TProyeccion& p1, int d1, TProyeccion& p2, int d2, TMatriz3& m,
                              bool proyectiva);

// The projection and datum the user chose for exports; empty and -1 until
// then.
extern TProyeccion ProyeccionGlobal;
extern int32_t DatumProyeccionGlobal;
