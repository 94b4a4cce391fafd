// Field formatting: the one place where a field's number, in the internal
// unit of its magnitude, becomes the text shown in the user's unit. Every
// element's numeric answers end here.

#include <cmath>
#include <cstdint>

#include "foundation/maths/units.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

namespace {

// Toward zero, held to the 32-bit range (0 for a not-a-number), so that
// a wild number prints as a wild number and never as undefined behaviour.
int32_t TruncaFormato(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Distances shown in whole hundreds or tens of metres (distances to
// waypoints, to the next point of interest of each kind...).
bool EsDistanciaRedondeada(TEnumCampo f) {
  switch (f) {
    case 300: case 301: case 317: case 320: case 351: case 713:
    case 367: case 368: case 369: case 370: case 371:
      return true;
    default:
      return false;
  }
}

constexpr int kUnidadMetro = 10;
constexpr int kUnidadKilometro = 11;
constexpr int kUnidadSegundo = 100;
constexpr int kUnidadMinuto = 101;
constexpr int kUnidadHora = 102;
constexpr int kUnidadEscalaRatio = 81;

}  // namespace

void TElementoGPS::Prepara_String_Campo(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) const {
  Prepara_String_Campo_S(f, v, p, TEnumTipoMagnitudes(Magnitud_Campo(f)));
}

void TElementoGPS::Prepara_String_Campo_S(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p,
                                          TEnumTipoMagnitudes m) {
  if (!v.valid) {
    v.text = "--";
    return;
  }
  if (p.noText && p.inSI) return;
  switch (m) {
    // Times, dates, coordinates, projections and icons: the filler's own
    // text stands.
    case 10: case 15: case 16: case 18: case 19: case 26: case 41: case 117:
      return;
    case 22:  // yes / no
      if (!p.noText) {
        v.text = IdiomaDefGPS.secWindows[v.number > 0.5 ? 7 : 8];
        v.text.Elimina_Caracter_Todos('&');
      }
      return;
    default:
      break;
  }
  if (TUnidades::IsMagnitudeString(m)) return;

  const char* u = Unidades.Nombre_Unidad_Mag(m, p.inSI);
  const bool redondeada = EsDistanciaRedondeada(f);
  if (!p.inSI) {
    // A distance given in metres rounds to the nearest hundred below, half
    // a hundred up; the cut further down truncates.
    if (redondeada && v.unit == kUnidadMetro) {
      if (v.number > 500)
        v.number += 49;
      else if (v.number < -500)
        v.number -= 49;
    }
    const TEnumUnidades si = Unidades.Unidad_Internacional(m);
    if (v.unit == 0 || v.unit == -1) v.unit = Unidades.Unidad_Por_Defecto(m);
    if (v.unit == kUnidadMetro && std::fabs(v.number) > 1000 && redondeada) v.unit = kUnidadKilometro;
    if (v.unit == kUnidadHora) {
      if (std::fabs(v.number) < 120)
        v.unit = kUnidadSegundo;
      else if (std::fabs(v.number) < 4000)
        v.unit = kUnidadMinuto;
    }
    v.number = Unidades.Convierte(v.number, m, si, TEnumUnidades(v.unit));
    u = Unidades.Nombre_Unidad(TEnumUnidades(v.unit));
  }
  if (p.noText) return;

  v.text.Vacia();
  if (m == 13 && Unidades.Unidad_Por_Defecto(m) == kUnidadEscalaRatio) v.text = "1:";

  if (m == 51) {  // pace, minutes and seconds
    const int32_t w = TruncaFormato(v.number);
    const int32_t s = TruncaFormato(static_cast<float>(60.0 * (v.number - w)));
    v.text.Dsprintf("%d:%02d", w, s);
    if (p.withUnit) v.text << " " << u;
    return;
  }

  int dec = Unidades.Decimales_Display(m);
  const int digits = Unidades.Cifras_Display(m);
  if (v.unit > 0) dec = Unidades.Decimales_Display(TEnumUnidades(v.unit), m);
  if (m == 3 && std::fabs(v.number) > 100) dec = 0;
  if (f == 322 && v.unit == kUnidadSegundo) dec = 0;
  // Four significant digits at most: 1.234, 12.34, 123.4, 1234.
  if ((m == 1 || m == 8) && v.number > 1) {
    const double whole = std::trunc(v.number);
    const int k = 1 + TruncaFormato(std::log10(whole));
    dec = 4 - k;
    if (dec < 0) dec = 0;
    if (dec > 3) dec = 3;
    if (v.unit == kUnidadMetro && dec >= 2) dec = 1;
  }
  if (redondeada) {
    dec = 0;
    const double limite = f == 301 ? 10 : 5;
    if (f == 301 && v.number <= 1 && v.unit == kUnidadKilometro) {
      v.unit = kUnidadMetro;
      u = Unidades.Nombre_Unidad(TEnumUnidades(kUnidadMetro));
      v.number *= 1000;
    }
    if (std::fabs(v.number) < limite && v.unit != kUnidadMetro) dec = 1;
    if (v.unit == kUnidadMetro) {
      if (std::fabs(v.number) > 500)
        v.number = std::trunc(v.number / 100) * 100;
      else if (std::fabs(v.number) > 99)
        v.number = std::trunc(v.number / 10) * 10;
    }
  }
  switch (f) {
    case 152: case 3924: case 396: case 381:
      dec = 0;
      break;
    case 64: case 241: case 335: case 65: case 357:
      dec = 2;
      break;
    default:
      break;
  }
  const bool plus = f == 320;
  if (std::fabs(v.number) < 0.000001 && m != 108) dec = 0;

  if (digits > 0) {
    // Bearings: whole degrees, zero-padded, truncated.
    v.text.Dsprintf("%0*d", digits, TruncaFormato(v.number));
  } else {
    if (m == 13) {
      if (v.number < 1)
        dec = 2;
      else if (v.number < 10)
        dec = 1;
    }
    v.text.SetPrecision_Floats(dec, p.localDecimal);
    if (plus && v.number >= 0) v.text << "+";
    v.text << v.number;
    // 12.0 reads 12.
    const char* t = v.text.c_str();
    const int len = v.text.strlen();
    if (dec == 1 && len > 2 && t[len - 1] == '0' && (t[len - 2] == '.' || t[len - 2] == ',')) v.text.SkipLasts(2);
  }
  if (p.withUnit) v.text << " " << u;
}
