// What a click on the map view asks of the loaded data, beyond the waypoint
// and route look-ups of the picking code.

#include "elements/maps/mapa.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track.h"
#include "model/document/datosvornalis_pc.h"

bool TDatos_Vornalis_PC::EsBalizaRoadbook(const TElementoGPS& e, TPuntoCoord& pos) const {
  const auto* b = dynamic_cast<const TRkBaliza*>(&e);
  if (b) pos = b->coord;
  return b != nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::ElemRaiz(int i) {
  switch (i) {
    case 0: return &charts;
    case 1: return &tracks;
    case 2: return &balizas;
    case 3: return &rutas;
    default: return nullptr;
  }
}

TElementoGPS* TDatos_Vornalis_PC::Baliza_Punto_Track(TElementoGPS& track, int i) {
  auto* t = dynamic_cast<TTrack*>(&track);
  return t ? t->RetoraBalizaPunto(i) : nullptr;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Mapa_En(const TPuntoCoord& pos, float radius) {
  return charts.Busca_Mapa_En(pos, radius, -1);
}
