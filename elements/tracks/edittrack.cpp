#include "elements/tracks/edittrack.h"

TEditTrack::TEditTrack() : TElementoGPS(togSinDatos, nullptr) {}

TEditTrack::~TEditTrack() = default;

void TEditTrack::AddTrack(TTrack* track) {
  if (!track) return;
  for (const TEditado& e : editados_)
    if (e.track == track) return;
  editados_.push_back({track, nullptr});
}

void TEditTrack::SetPolilinea(TTrack* track, TElementoGPS* linea) {
  if (!track) return;
  for (TEditado& e : editados_)
    if (e.track == track) {
      e.linea = linea;
      return;
    }
  editados_.push_back({track, linea});
}

TTrack* TEditTrack::GetTrackDePolilinea(TElementoGPS* linea) const {
  if (!linea) return nullptr;
  for (const TEditado& e : editados_)
    if (e.linea == linea) return e.track;
  return nullptr;
}
