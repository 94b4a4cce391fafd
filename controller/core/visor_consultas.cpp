// What lies under a pixel of the map view, and whether an element is still
// alive. The order of the look-ups decides what a click picks when several
// elements overlap: the most specific first, the maps last.

#include <cstdlib>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"

float TVisor_Vornalis_Comun::Tolerancia_Seleccion() { return Config ? Config->Pixeles_Seleccion : 15.0f; }

bool TVisor_Vornalis_Comun::GetCoordsPantallaSuperf(const TPointIG& pixel, TPuntoCoord& point) {
  IDC_Vornalis* v = Vista2D();
  return v && v->cvar_inv_superf(pixel, point);
}

TElementoGPS* TVisor_Vornalis_Comun::Localiza_Punto_Track_Proximo(const TPuntoCoord&, const TPointIG&,
                                                                  float& distance, int& point, int& segment) {
  distance = -1;
  point = segment = -1;
  return nullptr;
}

TElementoGPS* TVisor_Vornalis_Comun::Busca_Objeto_en(const TPointIG& pixel, long long& subindex, bool) {
  return Busca_Objeto_en_C(pixel, subindex);
}

TElementoGPS* TVisor_Vornalis_Comun::Busca_Objeto_en_C(const TPointIG& pixel, long long& subindex) {
  subindex = -1;
  IDC_Vornalis* vista = Vista2D();
  if (!vista || Visor2DVacio()) return nullptr;
  IDCcoord& dc = *vista;
  TPuntoCoord pos;
  const bool enMapa = GetCoordsPantallaSuperf(pixel, pos);
  const float tol = Tolerancia_Seleccion();
  TDatos_Vornalis* datos = GetDatos();
  const bool alternativas = GetEstado() == ewmEditRuta;

  // The measuring line is not held here; nothing to hit before the routes.
  if (datos && alternativas) {
    float dist = -1;
    int punto = -1, tramo = -1;
    TElementoGPS* r = datos->Localiza_Ruta(pos, dist, punto, pixel, tramo, dc);
    if (r && dist >= 0 && dist < tol) {
      subindex = punto >= 0 ? punto : -static_cast<long long>(tramo) - 1;
      return r;
    }
  }

  // A roadbook waypoint sits on its track point: a click right on it means
  // the track, a click a little beside it means the label.
  TElementoGPS* roadbook = nullptr;
  if (datos) {
    float dist = -1;
    if (TElementoGPS* b = datos->Localiza_Baliza(pixel, pos, dist, dc)) {
      TPuntoCoord exacta;
      if (!datos->EsBalizaRoadbook(*b, exacta)) return b;
      TPointIG p;
      if (!dc.cvar(exacta, p) || std::abs(p.x - pixel.x) + std::abs(p.y - pixel.y) > 3) {
        subindex = 0;
        return b;
      }
      roadbook = b;
    }
  }

  // Photos and live mobiles are not held by the data yet.
  if (datos && !alternativas) {
    float dist = -1;
    int punto = -1, tramo = -1;
    TElementoGPS* r = datos->Localiza_Ruta(pos, dist, punto, pixel, tramo, dc);
    if (r && dist >= 0 && dist < tol) {
      subindex = -static_cast<long long>(tramo) - 1;
      return r;
    }
  }

  {
    float dist = -1;
    int punto = -1, segmento = -1;
    TElementoGPS* t = Localiza_Punto_Track_Proximo(pos, pixel, dist, punto, segmento);
    if (t && dist >= 0 && dist <= tol) {
      if (punto >= 0) {
        if (EvPuedoSeleccionarPuntosTrack()) {
          if (TElementoGPS* p = t->GetSubObjeto(punto)) {
            subindex = 0;
            return p;
          }
        } else if (datos && Entorno().EditSet_Existe()) {
          TElementoGPS* b = datos->Baliza_Punto_Track(*t, punto);
          if (b && b->BitVisible()) {
            subindex = 0;
            return b;
          }
        }
      }
      subindex = punto;
      return t;
    }
  }

  if (roadbook) {
    subindex = 0;
    return roadbook;
  }

  // The map index, remote data and the logbook are not held here yet.
  if (!enMapa || !datos) return nullptr;

  if (Config && Config->Pintar_Calibracion) {
    TElementoGPS* primario = nullptr;
    const int punto = datos->Localiza_Punto_Calibracion(dc, 5, pixel, primario);
    if (primario && punto >= 0) {
      subindex = punto;
      return primario;
    }
  }
  // An empty map answers only as a last resort.
  TElementoGPS* reserva = nullptr;
  const float escala = dc.Escala();
  const float mPorPixel = escala > 0 ? 1.0f / escala : 1.0f;
  if (TElementoGPS* mapa = datos->Busca_Mapa_En(pos, mPorPixel)) {
    if (!mapa->Es_Vacio()) {
      long long sub = -1;
      TElementoGPS* dentro = datos->Busca_Objeto_en_Mapa(*mapa, pos, dc, sub);
      subindex = sub;
      return dentro ? dentro : mapa;
    }
    reserva = mapa;
  }
  // Elevation models are not reachable from here yet.
  return reserva;
}

bool TVisor_Vornalis_Comun::Busca_Objetos_en_P(const TPointIG& p, std::vector<TElementoGPS*>& found) {
  TPuntoCoord pos;
  IDC_Vornalis* v = Vista2D();
  if (!v || !GetCoordsPantallaSuperf(p, pos)) return false;
  const float escala = v->Escala();
  VectorP<TElementoGPS> hallados(8, 16, false);
  const bool ok = Busca_Objetos_en(pos, escala > 0 ? 1.0f / escala : 1.0f, hallados);
  for (int i = hallados.Base(), n = hallados.Base() + hallados.Numero(); i < n; ++i) found.push_back(&hallados[i]);
  return ok;
}

bool TVisor_Vornalis_Comun::Busca_Elemento_GPS(const TElementoGPS& e) const {
  TDatos_Vornalis* d = GetDatos();
  return d && d->Verifica_Objeto(&e, togNinguno);
}

bool TVisor_Vornalis_Comun::isObjectCentered(TElementoGPS& e) {
  IDC_Vornalis* v = Vista2D();
  if (!v) return false;
  TRectCoord r;
  if (!e.Incre_Extremos(r) || !r.lleno) return false;
  TPuntoCoord centroE = r.Centro();
  TPointIG pe, pv;
  const TPointIG centroVista(int(v->clientWidth / 2), int(v->clientHeight / 2));
  TPuntoCoord centroV;
  if (!v->cvar_inv(centroVista, centroV) || !v->cvar(centroE, pe) || !v->cvar(centroV, pv)) return false;
  const int dx = pe.x - pv.x, dy = pe.y - pv.y;
  return dx * dx + dy * dy < 2;
}

bool TVisor_Vornalis_Comun::SetFocus_Objeto_Coords(const TPointIG& p, bool) {
  TElementoGPS* antes = GetSeleccionado();
  const long long subAntes = subIndiceClick_;
  long long sub = -1;
  TElementoGPS* e = Busca_Objeto_en(p, sub, false);
  if (e == antes && sub == subAntes) return false;
  const bool editando = Entorno().EditSet_Existe();
  // A drawing tool keeps the line it draws selected.
  if (editando && Herramienta_EditPol() != 0 && e != antes) return false;
  // The route editor keeps its route; lines under edit may still be picked.
  if ((editando && e && e->Tipo_Obj() == togPolilinea) || GetEstado() != ewmEditorRutas) {
    SetSeleccionado(e);
    subIndiceClick_ = sub;
  }
  if (GetSeleccionado() != antes || subIndiceClick_ != subAntes) repintarVista = true;
  SetUltimoClick(p);
  return true;
}
