#include "foundation/maths/astro.h"

#include "foundation/maths/angles.h"
#include "foundation/runtime/diftemps.h"

#include <cmath>

using A = TAstronomicalMaths;

// ---- Calendar ----

float A::calcJD(int year, int month, int day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  double a = std::floor(year / 100.0);
  double b = 2 - a + std::floor(a / 4);
  double jd = std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
  return static_cast<float>(jd);
}

bool A::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int A::calcDayOfYear(int month, int day, bool leap) {
  int k = leap ? 1 : 2;
  return static_cast<int>(std::floor((275 * month) / 9.0) - k * std::floor((month + 9) / 12.0) + day - 30);
}

const char* A::calcDayOfWeek(float jd) {
  static const char* const kDias[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  int a = static_cast<int>(std::fmod(std::floor(jd + 1.5f), 7.0f));
  if (a < 0) a += 7;
  return kDias[a];
}

float A::radToDeg(float a) { return 180.0f * a / static_cast<float>(kPi); }
float A::degToRad(float a) { return static_cast<float>(kPi) * a / 180.0f; }

// ---- NOAA's solar equations ----

float A::calcTimeJulianCent(float jd) { return (jd - 2451545.0f) / 36525.0f; }
float A::calcJDFromJulianCent(float t) { return t * 36525.0f + 2451545.0f; }

float A::calcGeomMeanLongSun(float t) {
  float l0 = 280.46646f + t * (36000.76983f + 0.0003032f * t);
  while (l0 > 360.0f) l0 -= 360.0f;
  while (l0 < 0.0f) l0 += 360.0f;
  return l0;
}

float A::calcGeomMeanAnomalySun(float t) { return 357.52911f + t * (35999.05029f - 0.0001537f * t); }

float A::calcEccentricityEarthOrbit(float t) { return 0.016708634f - t * (0.000042037f + 0.0000001267f * t); }

float A::calcSunEqOfCenter(float t) {
  float m = degToRad(calcGeomMeanAnomalySun(t));
  return std::sin(m) * (1.914602f - t * (0.004817f + 0.000014f * t)) + std::sin(2 * m) * (0.019993f - 0.000101f * t) +
         std::sin(3 * m) * 0.000289f;
}

float A::calcSunTrueLong(float t) { return calcGeomMeanLongSun(t) + calcSunEqOfCenter(t); }
float A::calcSunTrueAnomaly(float t) { return calcGeomMeanAnomalySun(t) + calcSunEqOfCenter(t); }

float A::calcSunRadVector(float t) {
  float v = calcSunTrueAnomaly(t), e = calcEccentricityEarthOrbit(t);
  return (1.000001018f * (1 - e * e)) / (1 + e * std::cos(degToRad(v)));
}

float A::calcSunApparentLong(float t) {
  float omega = 125.04f - 1934.136f * t;
  return calcSunTrueLong(t) - 0.00569f - 0.00478f * std::sin(degToRad(omega));
}

float A::calcMeanObliquityOfEcliptic(float t) {
  float seconds = 21.448f - t * (46.815f + t * (0.00059f - t * 0.001813f));
  return 23.0f + (26.0f + seconds / 60.0f) / 60.0f;
}

float A::calcObliquityCorrection(float t) {
  float omega = 125.04f - 1934.136f * t;
  return calcMeanObliquityOfEcliptic(t) + 0.00256f * std::cos(degToRad(omega));
}

float A::calcSunRtAscension(float t) {
  float e = degToRad(calcObliquityCorrection(t)), lambda = degToRad(calcSunApparentLong(t));
  return radToDeg(std::atan2(std::cos(e) * std::sin(lambda), std::cos(lambda)));
}

float A::calcSunDeclination(float t) {
  float e = degToRad(calcObliquityCorrection(t)), lambda = degToRad(calcSunApparentLong(t));
  return radToDeg(std::asin(std::sin(e) * std::sin(lambda)));
}

float A::calcEquationOfTime(float t) {
  float epsilon = degToRad(calcObliquityCorrection(t));
  float l0 = degToRad(calcGeomMeanLongSun(t));
  float e = calcEccentricityEarthOrbit(t);
  float m = degToRad(calcGeomMeanAnomalySun(t));
  float y = std::tan(epsilon / 2.0f);
  y *= y;
  float etime = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                0.5f * y * y * std::sin(4 * l0) - 1.25f * e * e * std::sin(2 * m);
  return radToDeg(etime) * 4.0f;
}

float A::calcHourAngleSunrise(float lat, float solarDec) {
  float latRad = degToRad(lat), sdRad = degToRad(solarDec);
  float arg = std::cos(degToRad(90.833f)) / (std::cos(latRad) * std::cos(sdRad)) - std::tan(latRad) * std::tan(sdRad);
  return std::acos(arg);  // NaN outside [-1, 1]: no sunrise that day
}

float A::calcHourAngleSunset(float lat, float solarDec) { return -calcHourAngleSunrise(lat, solarDec); }

float A::calcSolNoonUTC(float t, float longitude) {
  float tnoon = calcTimeJulianCent(calcJDFromJulianCent(t) + longitude / 360.0f);
  float eqTime = calcEquationOfTime(tnoon);
  float noon = 720 + longitude * 4 - eqTime;
  float newt = calcTimeJulianCent(calcJDFromJulianCent(t) - 0.5f + noon / 1440.0f);
  eqTime = calcEquationOfTime(newt);
  return 720 + longitude * 4 - eqTime;
}

namespace {

// One pass of the sunrise or sunset time from a declination and an equation
// of time, in minutes after 0 h UTC.
float Paso(float latitude, float longitude, float decl, float eqTime, bool salida) {
  float ha = salida ? A::calcHourAngleSunrise(latitude, decl) : A::calcHourAngleSunset(latitude, decl);
  float delta = longitude - A::radToDeg(ha);
  return 720 + 4 * delta - eqTime;
}

// Two passes: the second at the time the first one found. With start
// values (sunset after the sunrise) the first pass uses them.
float DosPasos(float jd, float latitude, float longitude, bool salida, float* decl_io, float* eq_io,
               bool desde_dados) {
  float t = A::calcTimeJulianCent(jd);
  float decl, eq;
  if (desde_dados) {
    decl = *decl_io;
    eq = *eq_io;
  } else {
    float noon = A::calcSolNoonUTC(t, longitude);
    float tnoon = A::calcTimeJulianCent(jd + noon / 1440.0f);
    eq = A::calcEquationOfTime(tnoon);
    decl = A::calcSunDeclination(tnoon);
  }
  float time = Paso(latitude, longitude, decl, eq, salida);
  float newt = A::calcTimeJulianCent(A::calcJDFromJulianCent(t) + time / 1440.0f);
  eq = A::calcEquationOfTime(newt);
  decl = A::calcSunDeclination(newt);
  if (decl_io) *decl_io = decl;
  if (eq_io) *eq_io = eq;
  return Paso(latitude, longitude, decl, eq, salida);
}

}  // namespace

float A::calcSunriseUTC(float jd, float latitude, float longitude) {
  return DosPasos(jd, latitude, longitude, true, nullptr, nullptr, false);
}

float A::calcSunsetUTC(float jd, float latitude, float longitude) {
  return DosPasos(jd, latitude, longitude, false, nullptr, nullptr, false);
}

float A::findRecentSunrise(float jd, float latitude, float longitude) {
  calcSunriseUTC(jd, latitude, longitude);
  return jd;
}

float A::findRecentSunset(float jd, float latitude, float longitude) {
  calcSunsetUTC(jd, latitude, longitude);
  return jd;
}

float A::findNextSunrise(float jd, float latitude, float longitude) { return findRecentSunrise(jd, latitude, longitude); }
float A::findNextSunset(float jd, float latitude, float longitude) { return findRecentSunset(jd, latitude, longitude); }

// ---- TSunPosition ----

TSunPosition::TSunPosition(double lon, double lat, int day, int month, int year) { calcSun(lon, lat, day, month, year); }

TSunPosition::TSunPosition(double lon, double lat, const TTempsUTC& time) { calcSun(lon, lat, time); }

bool TSunPosition::MustRecalculate(double lon, double lat, bool withTime, int day, int month, int year, int hour,
                                   int minute, int second) {
  if (day == dia_ && month == mes_ && year == anyo_) {
    if (!withTime) return false;
    bool dentro = lon >= area_lon0_ && lon <= area_lon1_ && lat >= area_lat0_ && lat <= area_lat1_;
    if (hour * 60 + minute < hora_ * 60 + minuto_ + 3 && dentro) return false;
  }
  const double d = 0.1f;  // the float tenth, as the area always had
  area_lon0_ = lon - d;
  area_lat0_ = lat - d;
  area_lon1_ = lon + d;
  area_lat1_ = lat + d;
  dia_ = day;
  mes_ = month;
  anyo_ = year;
  hora_ = hour;
  minuto_ = minute;
  segundo_ = second;
  con_hora_ = withTime;
  return true;
}

void TSunPosition::calcSun(double lon, double lat, int day, int month, int year) {
  if (!MustRecalculate(lon, lat, false, day, month, year, 0, 0, 0)) return;
  longitud_ = static_cast<float>(lon);
  latitud_ = static_cast<float>(lat);
  Calcula();
}

void TSunPosition::calcSun(double lon, double lat, const TTempsUTC& time) {
  if (!MustRecalculate(lon, lat, true, time.dia, time.mes, time.anyo, time.hora, time.minuto,
                       static_cast<int>(time.segundo)))
    return;
  longitud_ = static_cast<float>(lon);
  latitud_ = static_cast<float>(lat);
  Calcula();
}

void TSunPosition::SetAlgorithm(SunPositionAlgotithm a) {
  algoritmo_ = a;
  anyo_ -= 1;
}

void TSunPosition::Calcula() {
  polar_ = 0;
  switch (algoritmo_) {
    case SunAlgo_NOAA:
      CalSunNOAA(false);
      break;
    case SunAlgo_NOAA_Posicion:
      CalSunNOAA(true);
      break;
    default:
      CalSunServiastro();
      break;
  }
}

void TSunPosition::SinSalidaNiPuesta(bool polarDay) {
  polar_ = polarDay ? 1 : -1;
  salida_.Set_NULL();
  puesta_.Set_NULL();
}

void TSunPosition::CalSunServiastro() {
  const float dosPi = 6.2831855f, rho = 57.295776f, e = 0.016718f, K = 13750.987f, y = 0.04301f;
  const float phi = latitud_, lambda = longitud_;
  float jd = A::calcJD(anyo_, mes_, dia_);
  int N = static_cast<int>(jd);
  float d = static_cast<float>(N - 2444000.5);
  float w = 4.93204f + d * 0.0000822f / 100.0f;
  float M = 2.12344f + 0.0172019f * d;
  M -= dosPi * std::floor(M / dosPi);
  float v = static_cast<float>(M + 2 * e * std::sin(M) + 1.25 * double(e * e) * std::sin(2 * M));
  if (v < 0) v += dosPi;
  float L = w + v;
  L -= dosPi * std::floor(L / dosPi);
  double T = (N - 2415020.5) / 365.2422;
  float eps = static_cast<float>(23.452294 - (0.46845 * T + 0.00000059 * T * T) / 3600.0) / rho;
  float delta = std::asin(std::sin(eps) * std::sin(L));
  float deltaG = delta * rho;
  float E = static_cast<float>(double(2 * e * K * std::sin(M)) + double(1.25f * e * e * K * std::sin(2 * M))) -
            y * K * std::sin(2 * (w + M)) + y * y * K * std::sin(4 * (w + M)) / 2;
  const float tanPhi = std::tan(phi / rho), cosPhi = std::cos(phi / rho);
  const float argH0 = -tanPhi * std::tan(deltaG / rho);
  // |tan(phi) tan(delta)| > 1: no sunrise or sunset (polar day or night).
  if (!(argH0 >= -1.0f && argH0 <= 1.0f)) {
    SinSalidaNiPuesta(argH0 < -1.0f);
    return;
  }
  float H0 = rho * std::acos(argH0);
  float g = static_cast<float>(0.9856 * std::sin(eps) * std::cos(L) / std::cos(delta));

  auto hora = [&](float deltaX, bool salida, int& h, int& m) -> bool {
    float arg = -tanPhi * std::tan(deltaX / rho);
    if (!(arg >= -1.0f && arg <= 1.0f)) {
      SinSalidaNiPuesta(arg < -1.0f);
      return false;
    }
    float H = salida ? -std::acos(arg) : std::acos(arg);
    float c = 5.0f / (6.0f * cosPhi * std::cos(deltaX / rho) * std::sin(H));
    float t = (H * rho + c) / 15.0f + E / 3600.0f - lambda / 15.0f + 12.0f;
    if (!std::isfinite(t)) {
      SinSalidaNiPuesta(arg < 0);
      return false;
    }
    while (t < 0) t += 24;
    while (t > 24) t -= 24;
    h = static_cast<int>(std::floor(t));
    m = static_cast<int>(std::floor((t - h) * 60 + 0.5f));
    if (m > 59) {
      m -= 60;
      h += 1;
    }
    return true;
  };
  int hs, ms, hp, mp;
  if (!hora(deltaG + g * (180 - H0) / 360, true, hs, ms)) return;
  if (!hora(deltaG + g * (180 + H0) / 360, false, hp, mp)) return;
  salida_ = TTempsUTC(anyo_, mes_, dia_, hs, ms, 0);
  puesta_ = TTempsUTC(anyo_, mes_, dia_, hp, mp, 0);
  // A sunset before the sunrise belongs to the next day, whichever side of
  // Greenwich the place lies.
  TTempsUTC a = salida_, b = puesta_;
  a.Normalizate();
  b.Normalizate();
  if (b < a) {
    puesta_.dia += 1;
    puesta_.Normalizate();
  }
}

void TSunPosition::CalSunNOAA(bool position) {
  // NOAA's equations take the longitude west positive.
  const float lonW = -longitud_, lat = latitud_;
  const float jd = A::calcJD(anyo_, mes_, dia_);
  const float t = A::calcTimeJulianCent(jd);
  mediodia_ = A::calcSolNoonUTC(t, lonW);
  float decl = 0, eq = 0;
  float salida = DosPasos(jd, lat, lonW, true, &decl, &eq, false);
  float puesta = DosPasos(jd, lat, lonW, false, &decl, &eq, true);
  if (!std::isfinite(salida) || !std::isfinite(puesta)) {
    float dn = A::calcSunDeclination(A::calcTimeJulianCent(jd + mediodia_ / 1440.0f));
    SinSalidaNiPuesta(lat * dn > 0);  // sun on the same side as the place: polar day
  } else {
    auto guarda = [&](float minutos, TTempsUTC& out) {
      float h = std::floor(minutos / 60.0f);
      float m = std::floor(minutos - 60.0f * h);
      float s = std::floor((minutos - 60.0f * h - m) * 60.0f + 0.5f);
      out = TTempsUTC(anyo_, mes_, dia_, 0, 0, 0);
      out.hora = static_cast<int32_t>(h);
      out.minuto = static_cast<int32_t>(m);
      out.segundo = s;
    };
    guarda(salida, salida_);
    guarda(puesta, puesta_);
  }
  if (!position) {
    float tnoon = A::calcTimeJulianCent(jd + mediodia_ / 1440.0f);
    ecuacion_tiempo_ = A::calcEquationOfTime(tnoon);
    declinacion_ = A::calcSunDeclination(tnoon);
    return;
  }
  const float minutos = hora_ * 60.0f + minuto_ + segundo_ / 60.0f;
  const float tt = A::calcTimeJulianCent(jd + minutos / 1440.0f);
  ecuacion_tiempo_ = A::calcEquationOfTime(tt);
  declinacion_ = A::calcSunDeclination(tt);
  float solar = minutos + ecuacion_tiempo_ - 4.0f * lonW;
  while (solar > 1440) solar -= 1440;
  float ha = solar / 4.0f - 180.0f;
  if (ha < -180) ha += 360;
  const float latR = A::degToRad(lat), decR = A::degToRad(declinacion_);
  float csz = std::sin(latR) * std::sin(decR) + std::cos(latR) * std::cos(decR) * std::cos(A::degToRad(ha));
  csz = std::fmax(-1.0f, std::fmin(1.0f, csz));
  float zenith = A::radToDeg(std::acos(csz));
  float azDenom = std::cos(latR) * std::sin(A::degToRad(zenith));
  float az;
  if (std::fabs(azDenom) > 0.001f) {
    float azRad = ((std::sin(latR) * std::cos(A::degToRad(zenith))) - std::sin(decR)) / azDenom;
    azRad = std::fmax(-1.0f, std::fmin(1.0f, azRad));
    az = 180.0f - A::radToDeg(std::acos(azRad));
    if (ha > 0) az = -az;
  } else {
    az = lat > 0 ? 180.0f : 0.0f;
  }
  if (az < 0) az += 360;
  float elev = 90.0f - zenith, corr;
  if (elev > 85.0f) {
    corr = 0;
  } else {
    float te = std::tan(A::degToRad(elev));
    if (elev > 5.0f)
      corr = 58.1f / te - 0.07f / (te * te * te) + 0.000086f / (te * te * te * te * te);
    else if (elev > -0.575f)
      corr = 1735.0f + elev * (-518.2f + elev * (103.4f + elev * (-12.79f + elev * 0.711f)));
    else
      corr = -20.774f / te;
    corr /= 3600.0f;
  }
  cenit_ = zenith - corr;
  if (cenit_ < 108.0f) {
    azimut_ = az;
    elevacion_ = 90.0f - cenit_;
    cos_cenit_ = cenit_ < 90.0f ? std::cos(A::degToRad(cenit_)) : 0.0f;
  } else {
    azimut_ = -1;
    elevacion_ = -1;
    cos_cenit_ = 0;
  }
}

void TSunPosition::getSunRise(TTempsUTC& out) {
  if (!salida_.Es_NULL()) salida_.Normalizate();
  out = salida_;
}

void TSunPosition::getSunSet(TTempsUTC& out) {
  if (!puesta_.Es_NULL()) puesta_.Normalizate();
  out = puesta_;
}

bool TSunPosition::IsSunOn(const TTempsUTC& t) {
  if (salida_.Es_NULL() || puesta_.Es_NULL()) return polar_ > 0;
  salida_.Normalizate();
  puesta_.Normalizate();
  auto mueve = [&](int dias) {
    salida_.dia += dias;
    puesta_.dia += dias;
    salida_.Normalizate();
    puesta_.Normalizate();
  };
  // Both are moved by whole days, bounded so that a time years away cannot
  // keep the loop going.
  for (int k = 0; t > puesta_ && k < 100000; k++) mueve(1);
  for (int k = 0; salida_ > t && k < 100000; k++) mueve(-1);
  return salida_ < t && t < puesta_;
}
