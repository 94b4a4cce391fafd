#pragma once
// Sunrise and sunset in UTC for a place and a date, and the Julian day.
// Arithmetic is single precision, as the moving map's fields need no more.
//
// Places are given as longitude and latitude in degrees, east and north
// positive. In polar day or polar night there is no sunrise or sunset: both
// read as the null time, and IsSunOn answers whether it is polar day.

#include "foundation/runtime/temps.h"

#include <cstdint>

enum SunPositionAlgotithm : int32_t {
  SunAlgo_NOAA = 0,           // NOAA's solar calculator: sunrise, sunset, solar noon
  SunAlgo_NOAA_Posicion = 1,  // the same, plus the sun's position at the given time
  SunAlgo_Servicio = 2,       // the compact default algorithm
};

class TAstronomicalMaths {
 public:
  // Julian day at 0 h UT of a Gregorian date.
  static float calcJD(int year, int month, int day);

  // NOAA's solar calculator equations. Julian centuries from J2000, angles in
  // degrees, times in minutes. Longitudes here are NOAA's: west positive.
  static float calcTimeJulianCent(float jd);
  static float calcJDFromJulianCent(float t);
  static float calcGeomMeanLongSun(float t);
  static float calcGeomMeanAnomalySun(float t);
  static float calcEccentricityEarthOrbit(float t);
  static float calcSunEqOfCenter(float t);
  static float calcSunTrueLong(float t);
  static float calcSunTrueAnomaly(float t);
  static float calcSunRadVector(float t);
  static float calcSunApparentLong(float t);
  static float calcMeanObliquityOfEcliptic(float t);
  static float calcObliquityCorrection(float t);
  static float calcSunRtAscension(float t);
  static float calcSunDeclination(float t);
  static float calcEquationOfTime(float t);
  // Hour angle in radians; NaN when the sun does not rise or set that day.
  static float calcHourAngleSunrise(float lat, float solarDec);
  static float calcHourAngleSunset(float lat, float solarDec);
  static float calcSunriseUTC(float jd, float latitude, float longitude);
  static float calcSunsetUTC(float jd, float latitude, float longitude);
  static float calcSolNoonUTC(float t, float longitude);
  static bool isLeapYear(int year);
  static int calcDayOfYear(int month, int day, bool leap);
  // "Sunday" to "Saturday".
  static const char* calcDayOfWeek(float jd);
  static float radToDeg(float a);
  static float degToRad(float a);
  // One evaluation for the day given; the day comes back unchanged.
  static float findRecentSunrise(float jd, float latitude, float longitude);
  static float findRecentSunset(float jd, float latitude, float longitude);
  static float findNextSunrise(float jd, float latitude, float longitude);
  static float findNextSunset(float jd, float latitude, float longitude);
};

class TSunPosition {
 public:
  TSunPosition() {}
  TSunPosition(double lon, double lat, int day, int month, int year);
  TSunPosition(double lon, double lat, const TTempsUTC& time);

  // Recompute only when MustRecalculate says so.
  void calcSun(double lon, double lat, int day, int month, int year);
  // The time's seconds are truncated.
  void calcSun(double lon, double lat, const TTempsUTC& time);
  // The stored time, normalised; the null time when there is none.
  void getSunRise(TTempsUTC& out);
  void getSunSet(TTempsUTC& out);
  // sunrise < t < sunset after moving both by whole days toward t.
  bool IsSunOn(const TTempsUTC& t);
  // Selects the algorithm; the next calcSun recomputes.
  void SetAlgorithm(SunPositionAlgotithm a);
  // The caching test: false on the same date (with a time: less than three
  // minutes later, within a tenth of a degree); stores the new key when true.
  bool MustRecalculate(double lon, double lat, bool withTime, int day, int month, int year, int hour,
                       int minute, int second);

 private:
  void Calcula();
  void CalSunServiastro();
  void CalSunNOAA(bool position);
  void SinSalidaNiPuesta(bool polarDay);

  // Area of validity of the last calculation (degrees).
  double area_lon0_ = 0, area_lat0_ = 0, area_lon1_ = 0, area_lat1_ = 0;
  int32_t dia_ = 0, mes_ = 0, anyo_ = 0, hora_ = 0, minuto_ = 0, segundo_ = 0;
  bool con_hora_ = false;
  SunPositionAlgotithm algoritmo_ = SunAlgo_Servicio;
  TTempsUTC salida_, puesta_;
  float mediodia_ = 0, ecuacion_tiempo_ = 0, declinacion_ = 0, azimut_ = 0, elevacion_ = 0, cos_cenit_ = 0;
  float longitud_ = 0, latitud_ = 0;
  float cenit_ = 0;
  int polar_ = 0;  // +1 polar day, -1 polar night, 0 the sun rises and sets
};
