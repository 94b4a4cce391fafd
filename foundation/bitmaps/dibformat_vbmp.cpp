#include "foundation/bitmaps/dibformat.h"

// Placeholder until the VBMP format lands.
bool TDibIGformat::Lee_VBMP(const TStringNomFitx&, TStringErr&) { return false; }
bool TDibIGformat::Guarda_VBMP(const TStringNomFitx&, TStringErr&) { return false; }
