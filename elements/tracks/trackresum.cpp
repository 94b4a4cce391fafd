#include "elements/tracks/trackresum.h"

TTrackResum::TTrackResum(TTrack* t) : track(t) {}
