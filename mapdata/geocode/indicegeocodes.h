#pragma once
// TIndiceGeoCodesMPVF: the address index of a fast vector map. Only what the
// document asks of it so far: whether it holds postcodes. Reading it, the
// searches and the reverse look-ups come with the address index's model.

#include <cstdint>

class TIndiceGeoCodesMPVF {
 public:
  // Entries of the postcode table, as read from the index.
  int32_t numPostcodes = 0;

  bool TienePostcodes() const { return numPostcodes > 0; }
};
