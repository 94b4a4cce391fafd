// What following a track along its roadbook asks of the track itself.
#include "elements/tracks/track/track.h"

// The roadbook points may cover a small part of the track: a fix is far
// from it only when it is far from every point.
const TRectCoord& TTrack::ExtensionAvance() const { return extent; }
