#pragma once
// Further header texts of an IGC flight that the track keeps to write them
// back; the first is dropped when the signature changes.

#include "foundation/text/dstring.h"

struct TDatosExtra_IGC {
  DString textos[6];
};
