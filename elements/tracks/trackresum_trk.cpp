// The summary line of a TRK file: a fixed 256-character slot so that a live
// recording can rewrite it in place without moving the points after it.

#include <cmath>

#include "elements/tracks/resumenfuente.h"
#include "elements/tracks/trackresum.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/report.h"
#include "foundation/text/palabrasstr.h"

namespace {

constexpr int kResumenAnchoTRK = 256;

// A value read from the line; unreadable or non-finite text is 0.
double ResumenNumeroTRK(const CDString& w) {
  const double v = w.atof();
  return std::isfinite(v) ? v : 0.0;
}

float ResumenFloatTRK(const CDString& w) {
  const double v = ResumenNumeroTRK(w);
  if (v > 3.0e38) return 3.0e38f;
  if (v < -3.0e38) return -3.0e38f;
  return float(v);
}

}  // namespace

void TTrackResum::GeneraResumen_TRK(DString& text) {
  if (!track || !fuente) return;
  UpdateValues();
  TRectCoord extent;
  const bool hasPoints = fuente->Resumen_Extension(extent);
  GeneraResumen_TRK(text, extent, hasPoints);
}

void TTrackResum::GeneraResumen_TRK(DString& text, const TRectCoord& extent, bool hasPoints) {
  if (!hasPoints) return;
  double w = 0, s = 0, e = 0, n = 0;
  if (extent.lleno) extent.Exporta_LatLon84(w, s, e, n);
  const int inicioLinea = text.strlen();
  text.SetPrecision_Floats(6);
  const double valores[12] = {w,
                              s,
                              e,
                              n,
                              inicio.Segs1970(),
                              fin.Segs1970(),
                              double(distancia_proyectada),
                              double(distancia_total),
                              double(ascenso),
                              double(descenso),
                              double(vel_media_mov),
                              double(vel_media)};
  for (double v : valores) text << v << ',';
  text << 1 << ',';
  const int largo = text.strlen() - inicioLinea;
  if (largo > kResumenAnchoTRK) {
    Warning_Vornalis(4002, "TTrack::GeneraResumen_TRK, SECOND_LINE_LENGTH se ha quedado corto", eWarnDebug);
    return;
  }
  for (int i = largo; i < kResumenAnchoTRK; ++i) text << ' ';
}

bool TTrackResum::LeeResumen_TRK(const DString& text, int& count, TRectCoord& extent) {
  DString copia = text;
  copia.Trim();
  TPalabrasStr w;
  count = copia.IsEmpty() ? 0 : w.Lee(copia, ",");
  if (count < 4) {
    inicio.Set_NULL();
    fin.Set_NULL();
    vel_maxima = ascenso = descenso = vel_media_mov = vel_media = kValNA;
    distancia_total = distancia_proyectada = kValNA;
    usuario.Vacia();
    modelo_gps.Vacia();
    serie_gps.Vacia();
    tiempos_invalidos = sin_duracion = false;
    actividad = -1;
    duracion = TDifTemps();
    return false;
  }
  double c[4];
  for (int i = 0; i < 4; ++i) c[i] = ResumenNumeroTRK(w[i]);
  // Degrees beyond the sphere would overflow the fixed-point extent.
  if (std::fabs(c[0]) <= 360.0 && std::fabs(c[1]) <= 90.0 && std::fabs(c[2]) <= 360.0 && std::fabs(c[3]) <= 90.0)
    extent.Importa_LatLon84(c[0], c[1], c[2], c[3]);
  if (count > 11) {
    inicio.SetSegs1970(ResumenNumeroTRK(w[4]));
    fin.SetSegs1970(ResumenNumeroTRK(w[5]));
    distancia_proyectada = ResumenFloatTRK(w[6]);
    distancia_total = ResumenFloatTRK(w[7]);
    ascenso = ResumenFloatTRK(w[8]);
    descenso = ResumenFloatTRK(w[9]);
    vel_media_mov = ResumenFloatTRK(w[10]);
    vel_media = ResumenFloatTRK(w[11]);
    if (distancia_total < distancia_proyectada) count = 4;
  }
  // Callers go by the count.
  return false;
}
