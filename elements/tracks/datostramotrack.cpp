#include "elements/tracks/datostramotrack.h"

TDatosTramoTrack::~TDatosTramoTrack() = default;
