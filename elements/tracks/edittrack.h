#pragma once
// TEditTrack: the state of track editing on the map. Each edited track is
// shown as an editable line; this element knows which track each line
// stands for. This is the part the editing menus need; turning tracks into
// lines and back comes with the rest of the track editor.

#include <vector>

#include "model/tree/elementogps.h"

class TTrack;

class TEditTrack : public TElementoGPS {
 public:
  TEditTrack();
  ~TEditTrack() override;

  // Adds a track to the tracks being edited, once; not owned.
  void AddTrack(TTrack* track);
  // Binds the edited line that stands for a track being edited (added when
  // it is not yet); the line is not owned.
  void SetPolilinea(TTrack* track, TElementoGPS* linea);
  int NumTracks() const { return int(editados_.size()); }

  // The track that line stands for; null when none or no line.
  TTrack* GetTrackDePolilinea(TElementoGPS* linea) const;
  // As GetTrackDePolilinea, for a line known to exist.
  TTrack* GetTrackEdit(TElementoGPS& linea) const { return GetTrackDePolilinea(&linea); }

 private:
  struct TEditado {
    TTrack* track;
    TElementoGPS* linea;
  };
  std::vector<TEditado> editados_;
};
