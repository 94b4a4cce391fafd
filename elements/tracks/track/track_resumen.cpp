// The values the summary takes from its track.

#include "elements/tracks/track/track.h"

namespace {

// The last point's cumulative value; -1 while no recalculation gave one.
template <class F>
float UltimoAcumulado(const TTrack& t, F valor) {
  if (t.NumPuntos() == 0) return 0.0f;
  return valor(t.Punto(t.NumPuntos() - 1));
}

}  // namespace

float TTrack::TotalProjectedDistance() const {
  if (!climb_from_points) return summary.distancia_proyectada;
  return UltimoAcumulado(*this, [](const TPuntVol& p) { return p.distancia_plana; });
}

float TTrack::Resumen_VelocidadMedia(bool whole) { return Velocidad_Media(whole); }
