#include "foundation/bitmaps/dibformat.h"

// Placeholder until the icon reader lands.
bool TDibIGformat::Lee_ICO(const TStringNomFitx&, TStringErr&) { return false; }
