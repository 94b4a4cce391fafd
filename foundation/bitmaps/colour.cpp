#include "foundation/bitmaps/colour.h"

static_assert(sizeof(TColorIG) == 4, "TColorIG is stored as one 32-bit value");
