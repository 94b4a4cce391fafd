// Picking on the map, the extent of the loaded data and proximity search.
// Screen distances are Manhattan distances in whole pixels of the view.

#include <cstdlib>

#include "devices/livegps/flota/controlflota.h"
#include "devices/movingmap/movil/movil.h"
#include "elements/tracks/ruta.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/geocoords.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"

namespace {

// Every listed element that is itself visible.
void Visibles(TDatos_Vornalis_PC& d, TTipoObjetoGPS kind, VectorP<TElementoGPS>& out) {
  VectorP<TElementoGPS> todos(16, 64, false);
  d.ObtenTodosElemsTipo(todos, kind, true);
  for (int i = todos.Base(), n = todos.Base() + todos.Numero(); i < n; ++i)
    if (todos[i].IsVisible()) out.Anyade(&todos[i], -1);
}

int Manhattan(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

float PixelesSeleccion() { return Config ? Config->Pixeles_Seleccion : 15.0f; }

int IndiceEnRuta(TRuta& r, const TBaliza* b) {
  for (int k = 0; k < r.Numero(); ++k)
    if (&r[r.Base() + k] == b) return k;
  return -1;
}

// b when it beats best (pixels, negative for none): covering the pixel
// always does.
TBaliza* Candidato(TBaliza* b, float& best, const TPointIG& pixel, IDCcoord& dc) {
  if (!b) return nullptr;
  int d = 0;
  const bool encima = b->IsPointOver(dc, pixel, d);
  if (encima) d = 0;
  if (encima || best < 0 || float(d) < best) {
    best = float(d);
    return b;
  }
  return nullptr;
}

}  // namespace

void TDatos_Vornalis_PC::Incre_Extremos(TRectCoord& rect, bool soloCentrables) {
  auto permite = [&](bool setting) { return !soloCentrables || (Config && setting); };
  if (permite(Config && Config->Centrar_Tracks)) {
    VectorP<TElementoGPS> trks(16, 64, false);
    Visibles(*this, togTrack, trks);
    for (int i = trks.Base(), n = trks.Base() + trks.Numero(); i < n; ++i) trks[i].Incre_Extremos(rect);
  }
  if (permite(Config && Config->Centrar_Mapas)) charts.Incre_Extremos(rect);
  if (permite(Config && Config->Centrar_Relieves)) relieves.Incre_Extremos(rect);
  // The photos and the logbook bring no positions of their own here.
  conjuntos.Incre_Extremos(rect);
  flota.Incre_Extremos(rect);
  const bool wpts = permite(Config && Config->Centrar_Waypoints);
  if (wpts) {
    balizas.Incre_Extremos_B(rect, false);
    VectorP<TElementoGPS> rts(16, 64, false);
    Visibles(*this, togRuta, rts);
    for (int i = rts.Base(), n = rts.Base() + rts.Numero(); i < n; ++i) rts[i].Incre_Extremos(rect);
    if (!rect.lleno) balizas.Incre_Extremos_B(rect, true);
  }
  if (soloCentrables && !rect.lleno) {
    Incre_Extremos(rect, false);
    return;
  }
  if (!rect.lleno) relieves.Incre_Extremos(rect);
  if (!rect.lleno && wpts) balizas.Incre_Extremos(rect);
  if (rect.Solo_1_Punto()) rect.Expandete(5000.0f);
}

TBaliza* TDatos_Vornalis_PC::Compara_Punto_Balizas(TBalizasBase& list, const TPuntoCoord& pos, float& best,
                                                   const TPointIG& pixel, IDCcoord& dc) {
  return Candidato(list.Localiza_Proxima_Baliza_P(pos), best, pixel, dc);
}

TBaliza* TDatos_Vornalis_PC::Localiza_Baliza(const TPointIG& pixel, const TPuntoCoord& pos, float& dist,
                                             IDCcoord& dc) {
  dist = -1;
  VectorP<TElementoGPS> files(16, 64, false);
  Visibles(*this, togBalizas, files);
  const float tol = PixelesSeleccion();
  for (int i = files.Base(), n = files.Base() + files.Numero(); i < n; ++i) {
    auto* f = dynamic_cast<TBalizasBase*>(&files[i]);
    if (!f) continue;
    TBaliza* b = Compara_Punto_Balizas(*f, pos, dist, pixel, dc);
    if (b && dist < tol) return b;
  }
  for (int i = 0, n = flota.Numero(); i < n; ++i) {
    TBaliza* home = flota.moviles[flota.moviles.Base() + i].Home();
    TPointIG p;
    if (!home || !dc.cvar(home->coord, p)) continue;
    const int d = Manhattan(p, pixel);
    if (d < 10) {
      dist = float(d);
      return home;
    }
  }
  return nullptr;
}

TRuta* TDatos_Vornalis_PC::Localiza_Ruta(const TPuntoCoord& pos, float& dist, int& wptIndex, const TPointIG& pixel,
                                         int& legIndex, IDCcoord& dc) {
  dist = -1;
  wptIndex = legIndex = -1;
  VectorP<TElementoGPS> rts(16, 64, false);
  Visibles(*this, togRuta, rts);
  const float tol = PixelesSeleccion();
  TRuta* elegida = nullptr;
  // Waypoints first: each route offers its nearest one.
  for (int i = rts.Base(), n = rts.Base() + rts.Numero(); i < n; ++i) {
    auto* r = dynamic_cast<TRuta*>(&rts[i]);
    if (!r) continue;
    TBaliza* b = Candidato(r->Localiza_Proxima_Baliza_P(pos), dist, pixel, dc);
    if (b && dist < tol) {
      elegida = r;
      wptIndex = IndiceEnRuta(*r, b);
      legIndex = -1;
    }
  }
  if (elegida) return elegida;
  // Then the legs as straight segments, in metres; drawn leg lines come
  // with the routes' road data.
  double mejor = -1;
  for (int i = rts.Base(), n = rts.Base() + rts.Numero(); i < n; ++i) {
    auto* r = dynamic_cast<TRuta*>(&rts[i]);
    if (!r) continue;
    for (int k = 1; k < r->Numero(); ++k) {
      const TPuntoCoord& a = (*r)[r->Base() + k - 1].coord;
      const TPuntoCoord& b = (*r)[r->Base() + k].coord;
      if (a.EsNULL() || b.EsNULL()) continue;
      // A leg whose foot falls outside it is no candidate: taken, it would
      // come back with distance -1 and be picked from anywhere.
      const double d = Distancia_Punto_Segmento_Coord(pos, TSegmentoCoord(a, b));
      if (d >= 0 && (!elegida || d < mejor)) {
        mejor = d;
        elegida = r;
        legIndex = k - 1;
      }
    }
  }
  if (elegida) dist = float(mejor * dc.Escala());
  return elegida;
}

void TDatos_Vornalis_PC::Localiza_Extremo_Chart_Proximo(const TPointIG&, float& dist, int& index, IDCcoord&) {
  dist = -1;
  index = -1;
  // The map frames come from the map index, which is not held yet.
  if (!Config || !Config->Pintar_RecuadrosMapas || !indiceMapas) return;
}

void TDatos_Vornalis_PC::Localiza_Relieve_Proximo(const TPuntoCoord& pos, int& index, bool todos) {
  index = relieves.Localiza_Relieve_Punto(pos, todos);
}

TElementoGPS* TDatos_Vornalis_PC::Localiza_Zona_Proxima(const TPuntoCoord&, float&, const TPointIG&, int& index,
                                                        IDCcoord&) {
  index = -1;
  return nullptr;
}

bool TDatos_Vornalis_PC::Busca_Proximidad(const TPuntoCoord& pos, float limit1, float limit2, float& nearest,
                                          VectorS<TBaliza*>& found) {
  if (TBaliza* b = flota.Busca_Proximidad()) found.Anyade(b, -1);
  balizas.Busca_Proximidad(pos, limit1, limit2, nearest, found);
  return found.Numero() > 0;
}
