#pragma once
// TRkBaliza: the roadbook waypoint linked to one track point. It carries the
// point's position and time and owns an attachment container, whose entries
// are what the map shows at the point (labels, photos, notes).

#include <memory>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"

class TPuntVol;

class TRkBaliza : public TBaliza {
 public:
  // Takes the point's position and time; parent may be null.
  TRkBaliza(const TPuntVol& point, TElementoGPS* parent);
  ~TRkBaliza() override;

  TElementoGPS* GetContenedor(int) override { return &contenedor; }
  TContenedor& Contenedor() { return contenedor; }

 private:
  TContenedor contenedor{this};
};
