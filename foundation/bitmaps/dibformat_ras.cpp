#include "foundation/bitmaps/dibformat.h"

// Placeholder until the Sun raster reader lands.
bool TDibIGformat::Lee_RAS(const TStringNomFitx&, TStringErr&, TMonitorProc*) { return false; }
