#pragma once
// The kind of a moving object of the moving map. Fix filters judge a
// replayed track more leniently: its fixes were recorded, not received.

#include <cstdint>

enum TTipoRivezoRud : int32_t {
  kRivezoRudPropio = 0,        // the own live GPS
  kRivezoRudReproduccion = 3,  // a replay of a recorded track
};
