#pragma once
// TGrabacionMovil: the live side of one mobile (TDatosMovilRivezoRud): the
// internal track of its last 16 points and the steps that take each
// accepted fix into it and into the track it records. The receiving
// thread of the mobile's port calls AnyadePunto while the main thread
// paints and queries both tracks, so every change of a track takes that
// track's write block.
//
// This is the least of the fix intake: a fix that the receiver marks as
// fixed is accepted and every new one becomes a point of the recorded
// track; the aberration filters, the averaging, the elastic point and the
// consolidation criteria come with the rest of the live navigation.

#include "elements/tracks/track/track.h"

class TDatosGPSActual;
class TDatosMovilRivezoRud;

class TGrabacionMovil {
 public:
  static constexpr int kPuntosBuffer = 16;

  // Fills the internal track with 16 blank points, so that every fix
  // recycles the oldest one.
  explicit TGrabacionMovil(TDatosMovilRivezoRud& movil);
  TGrabacionMovil(const TGrabacionMovil&) = delete;
  TGrabacionMovil& operator=(const TGrabacionMovil&) = delete;

  // The last points received; owned.
  TTrack BufferInterno{nullptr};
  // The mobile's recorded track, null while it records none.
  TTrack* TrackGrabacion() const;

  // One fix: true when it became a new point (not merged into the last
  // one); false for a fix that is not fixed, a merged one, or an error.
  bool AnyadePunto(const TDatosGPSActual& fix, bool actualizar);
  // The same from a point already built.
  bool AnyadePunto(const TPuntVol& punto, bool actualizar);

  // A fix with the last point's instant goes into it; true when merged.
  bool UpdateLastPointToInternalBuffer(const TPuntVol& punto);
  void UpdateLastPointToRecordedTrack(const TPuntVol& punto);
  void AddPointToInternalBuffer(const TPuntVol& punto, bool actualizar);
  // Appends the point to the track by time.
  void ConsolidatePoint(const TPuntVol& punto, TTrack& track);

 private:
  TDatosMovilRivezoRud& movil_;
};
