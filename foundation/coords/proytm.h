#pragma once
// The transverse Mercator family: the general projection with five
// parameters, the British and Irish national grids with their lettered
// 100 km squares, and a transverse Mercator read from a catalogue
// definition file ("VornaTMProy_*.dat"). The arithmetic is the series of
// maths/utm.h (Grados_a_TM, TM_a_Grados) on the ellipsoid of the datum.

#include "foundation/coords/proyvirtual.h"
#include "foundation/maths/utm.h"

class TStringNomFitx;

class TProyeccionTransversalMercator : public TProyeccionVirtual {
 public:
  // Defaults are those of UTM zone 31: 3, 0, 0, 500000, 0.9996.
  TDatosProyTransversalMercator datos;

  // Code 3, "Transversal Mercator".
  TProyeccionTransversalMercator();

  // The five parameters with 8 decimals, each followed by ",".
  void Guarda_IMP(DString& texto) const override;
  // Items 1 to 5: longitude and latitude of origin, false northing, false
  // easting, scale factor. False, nothing changed, with fewer than 6 items,
  // an item that is not a decimal number or parameters no projection has.
  bool Lee_IMP(VectorS<DString>& items) override;
  // Items 1 to 5 of an OziExplorer setup line: latitude and longitude of
  // origin, scale factor, false easting, false northing; refused as above.
  bool Lee_OZI(VectorS<DString>& items) override;
  // The five PARAMETER children of PROJCS; "WKT parameters needed for
  // projection TM" when one is missing (those found stay set).
  bool Lee_Params_WKT(TItemXML& projcs, TStringErr& error) override;
  // x and y are written even when the series fails.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  // Nothing when editable and the parameters came from the catalogue.
  void GetParams(TParamsProy& lista, bool editable) override;
  // Nothing to derive; false for parameters no projection has (a scale
  // factor not above 0, a latitude of origin beyond 90, a non-finite value).
  bool Calculos() override;
  // Needs all eight keys of a definition (VERSION to FE); else "parameter
  // mask error".
  bool LeeDatosStandard(const TDatosProyeccion& datos, EProyeccion codigo, TStringErr& error) override;
  // Only projections from the catalogue's data can be the display system.
  bool Proyeccion_Con_Sistema_Publico() const override { return standard; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // Longitudes clamped to 40.1 degrees either side of the central meridian,
  // beyond which the series means nothing.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  // (false easting, false northing)
  void GetFalseNE(vector2D& fe_fn) override;
  // Parameters and standard flag; code, identifier and preferred datum are
  // the class's own, so a copy written to a calibration stays readable
  // without the catalogue.
  TProyeccionVirtual* Crea_Copia() const override;

 protected:
  TProyeccionTransversalMercator(EProyeccion codigo, const char* id, double lonOrigen, double latOrigen,
                                 double falsoNorte, double falsoEste, double factorEscala);
  // The checks of Calculos on a parameter set.
  static bool Parametros_Validos(const TDatosProyTransversalMercator& d);
};

// A national grid: its parameters are fixed, its zone text is a square code.
class TProyeccion_TM_Grid : public TProyeccionTransversalMercator {
 public:
  void Guarda_IMP(DString&) const override {}
  bool Lee_IMP(VectorS<DString>&) override { return true; }
  bool Lee_OZI(VectorS<DString>&) override { return true; }
  void GetParams(TParamsProy&, bool) override {}
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // The zone text is a grid-square code.
  int Usa_Str_Zonas() const override { return 2; }

 protected:
  using TProyeccionTransversalMercator::TProyeccionTransversalMercator;
};

// British National Grid: 500 km squares lettered S, T, N, O, H, J from the
// false origin, each cut into 25 lettered 100 km squares.
class TProyeccion_TM_BNG : public TProyeccion_TM_Grid {
 public:
  // Code 6, "BGN (British National Grid)", preferred datum "Ord Srvy Grt
  // Britn".
  TProyeccion_TM_BNG();

  // x, y within the two-letter square; outside the lettered area the full
  // values with the zone text "--". Never fails.
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const override;
  // Adds back the offsets of the letters; a letter not in the table adds
  // nothing.
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

// Irish Grid: one letter per 100 km square, 4 columns by 5 rows.
class TProyeccion_TM_Irish : public TProyeccion_TM_Grid {
 public:
  // Code 7, "Irish Grid", preferred datum "Ireland 1965".
  TProyeccion_TM_Irish();

  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const override;
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};

// A transverse Mercator defined by a catalogue file. Its parameters are
// not edited nor written: the file is the definition.
class TProyeccion_TM_File : public TProyeccionTransversalMercator {
 public:
  // Largest definition file read; real ones hold a dozen short lines.
  static constexpr int kTamanyoMaximo = 64 * 1024;

  explicit TProyeccion_TM_File(EProyeccion codigo);

  void Guarda_IMP(DString&) const override {}
  bool Lee_IMP(VectorS<DString>&) override { return true; }
  bool Lee_OZI(VectorS<DString>&) override { return true; }
  void GetParams(TParamsProy&, bool) override {}
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // Same code, identifier, parameters, preferred datum and file name.
  TProyeccionVirtual* Crea_Copia() const override;

  // Reads a definition file (a zip member "container!member" too). False
  // with a message: the opener's, "TM definition file too large", or those
  // of Lee_Texto. Values read before a failure stay.
  bool Lee(const TStringNomFitx& fichero, TStringErr& error);
  // The text of a definition: "KEY=value" lines. Messages: "Error in " and
  // the line (no "=", an unknown key, a value that is not a number or out
  // of range), "Error in 'VERSION'", "Error in 'PROJECTION'", "Error, some
  // fields missing".
  bool Lee_Texto(const DString& texto, TStringErr& error);
};
