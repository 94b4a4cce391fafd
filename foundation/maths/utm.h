#pragma once
// Ellipsoidal transverse Mercator and UTM, by the series of USGS Professional
// Paper 1395 (Snyder, Map Projections: A Working Manual, 1987, chapter 8):
// meridian arc, prime vertical radius, rectifying and footpoint latitudes
// and the forward and inverse series to the sixth power of the longitude
// difference. They
// keep about a millimetre within 3 degrees of the central meridian and lose
// accuracy quickly beyond.
//
// Every function takes a datum index into the datum list (Datum_Provider);
// -1 is the working datum. The two transverse Mercator series and the four
// building blocks treat any negative index so; the UTM functions test -1.
// An index that names no datum fails (NaN from the building blocks).

#include "foundation/maths/geopoints.h"

class TStringErr;

// One transverse Mercator projection; longitudes and latitudes in degrees,
// false northing and easting in metres.
class TDatosProyTransversalMercator {
 public:
  double Lon_Origen = 0;
  double Lat_Origen = 0;
  double Falso_Norte = 0;
  double Falso_Este = 0;
  double Factor_Escala = 1;

  // UTM: central meridian 6*zone - 183, scale 0.9996, false easting
  // 500000, false northing 10000000 in a southern band, else 0.
  void Set_UTM(const TZona& zona);
};

// Meridian arc from the equator, metres; exactly 0 for |phi| < 1e-10.
double Calcula_M(double phi, int datum);
// Radius of curvature in the prime vertical; false, nu untouched, when the
// root's argument is negative.
bool Calcula_vnu(double phi, double& nu, int datum);
// Rectifying latitude of a meridian arc, radians.
double Calcula_u1(double M, int datum);
// Footpoint latitude of a rectifying latitude, radians.
double Calcula_CasiniProj(double mu, int datum);

// Forward series: out.x easting, out.y northing. False only when the prime
// vertical radius fails (or the datum is unknown); out is then untouched.
bool Grados_a_TM(const TPuntoGrados& p, vector2D& out, int datum,
                 const TDatosProyTransversalMercator& params);
// Inverse series. False when the radius fails, or when the result is out of
// range (|lat| >= 90.01 or |lon| >= 1800); the latter still writes it.
bool TM_a_Grados(const vector2D& xy, TPuntoGrados& out, int datum,
                 const TDatosProyTransversalMercator& params);

// The zone of a longitude: 31 + trunc(lon / 6), minus 1 for negative
// longitudes; the Norwegian and Svalbard exceptions are not applied.
// +-180 fold into zones 60 and 1. False for a non-finite longitude.
bool Zona_UTM_Longitud(double lon, int& zona);

// Degrees in datumIn to UTM in datumOut. `zona` forces the zone (both
// bytes); null lets the longitude choose it and the latitude the band.
bool Grados_a_UTM(const TPuntoGrados& p, TPuntoUTM& utm, int datumIn, int datumOut, TStringErr& err,
                  const TZona* zona = nullptr);
// UTM in datumIn to degrees in datumOut. Fails with "utm.y superior a
// 9886785" (|northing| above 9886785 m, twice that in a southern band),
// "utm.x big out of domail value" (|easting| above 40000000 m) or "error in
// TM_a_Grados".
bool UTM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& p, int datumIn, int datumOut, TStringErr& err);
// Re-expresses a UTM point in another datum; the zone is chosen again from
// the shifted longitude.
bool Convierte_UTM_Datums(TPuntoUTM& utm, int datumFrom, int datumTo, TStringErr& err);
// Moves a UTM point into another zone (configured datum); the same zone
// number changes nothing, whatever the band letters.
bool Convierte_Zona__UTM(TPuntoUTM& utm, const TZona& zona, TStringErr& err);
