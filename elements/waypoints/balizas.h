#pragma once
// TBalizas: a waypoint file, the element of kind 3. Reading and writing its
// formats come with the rest of the waypoints model; until then Lee answers
// as the element default does (false, "not implemented").

#include "elements/waypoints/balizasbase.h"

class TBalizas : public TBalizasBase {
 public:
  // Built visible.
  TBalizas(TElementoGPS* parent, ETipoBalizas kind);
  ~TBalizas() override;
};
