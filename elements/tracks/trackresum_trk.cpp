// The summary line of a TRK file: a fixed 256-character slot so that a live
// recording can rewrite it in place without moving the points after it.

#include <cmath>

#include "elements/tracks/numerostrk.h"
#include "elements/tracks/resumenfuente.h"
#include "elements/tracks/trackresum.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/report.h"
#include "foundation/text/palabrasstr.h"

namespace {

constexpr int kResumenAnchoTRK = 256;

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
    Reset();
    return false;
  }
  double c[4];
  for (int i = 0; i < 4; ++i) c[i] = numeros_trk::Numero(w[i]);
  // Degrees beyond the sphere would overflow the fixed-point extent.
  if (std::fabs(c[0]) <= 360.0 && std::fabs(c[1]) <= 90.0 && std::fabs(c[2]) <= 360.0 && std::fabs(c[3]) <= 90.0)
    extent.Importa_LatLon84(c[0], c[1], c[2], c[3]);
  if (count > 11) {
    inicio.SetSegs1970(numeros_trk::Numero(w[4]));
    fin.SetSegs1970(numeros_trk::Numero(w[5]));
    distancia_proyectada = numeros_trk::Float(w[6]);
    distancia_total = numeros_trk::Float(w[7]);
    ascenso = numeros_trk::Float(w[8]);
    descenso = numeros_trk::Float(w[9]);
    vel_media_mov = numeros_trk::Float(w[10]);
    vel_media = numeros_trk::Float(w[11]);
    if (distancia_total < distancia_proyectada) count = 4;
  }
  // Callers go by the count.
  return false;
}
