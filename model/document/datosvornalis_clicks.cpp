// What a click on the map view asks of the loaded data, beyond the waypoint
// and route look-ups of the picking code.

#include "elements/maps/mapa.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track/track.h"
#include "model/config/config.h"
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

int TDatos_Vornalis_PC::Localiza_Punto_Calibracion(IDCcoord& dc, int tolerance, const TPointIG& pixel,
                                                   TElementoGPS*& map) {
  // The primary map is the last of the load list.
  TMapa* primario = charts.Numero() > 0 ? &charts[charts.Numero() - 1] : nullptr;
  map = primario;
  return primario ? primario->Localiza_Punto_Calibracion(dc, tolerance, pixel) : -1;
}

TElementoGPS* TDatos_Vornalis_PC::Busca_Objeto_en_Mapa(TElementoGPS& map, TPuntoCoord& pos, IDCcoord& dc,
                                                       long long& sub) {
  sub = -1;
  auto* m = dynamic_cast<TMapa*>(&map);
  if (!m) return nullptr;
  // Vector objects and the elevation layers built from a map come with
  // their own models.
  if (m->Es_Vectorial()) return nullptr;
  if (Config && Config->Draw_Map_File_Tiles) return m->BuscaTile_En(pos, dc);
  return nullptr;
}

bool TDatos_Vornalis_PC::EsMapaVectorialEditable(TElementoGPS& e) {
  auto* m = dynamic_cast<TMapa*>(&e);
  return m && m->VectorialEditable();
}
