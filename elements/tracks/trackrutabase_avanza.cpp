// Following a route or a track fix by fix. The whole navigation state is
// the caller's: every call reads it and writes it back, so the same line
// can be followed by several callers at once.
#include <algorithm>
#include <cmath>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/segments.h"

namespace trackruta_avanza {

// Beyond this from the line's extent a fix is not matched to any leg.
constexpr float kMargenLejos = 10000.0f;
constexpr float kRadioBusqueda = 10000.0f;
constexpr float kMiraAdelante = 100.0f;
// Arrival radius when neither the waypoint nor the settings give one.
constexpr float kRadioUltimo = 400.0f;
// Closer than this to a waypoint counts as there whatever the geometry.
constexpr double kLlegadaSegura = 20.0;
// The Mercator projection the nearest point of a straight leg is found in.
constexpr unsigned short kProyMercator = 2;

// Altitudes below this are unknown.
constexpr float kSinAltura = -9998.0f;

int Parte_Entera(float v) { return int(std::floor(v)); }

double Dist(const TPuntoCoord& a, const TPuntoCoord& b) { return Distancia(a, b, DISTANCIA_POR_DEFECTO); }

float RadioDefault() { return float(balizas_ajustes::Real("Rutas", "Radio_Default_Balizas_Ruta", 50.0)); }

// The grid position of p in zone z; false when the grid cannot take it.
bool En_Zona(const TPuntoCoord& p, const TZona* z, TPuntoUTM& u) {
  if (!p.A_UTM(u, -1)) return false;
  if (z) u.Set_Zona_UTM(*z);
  return true;
}

}  // namespace trackruta_avanza

namespace tra = trackruta_avanza;

bool TTrackRutaBase::Avanza_Posicion(float& routePos, int& segment, float& distanceDone, float& ascentDone,
                                     float& descentDone, const TPuntoCoord& fix, bool& onLine, TPuntoCoord& linePoint,
                                     unsigned short projection, int stopAtEnd, float& bearing, float searchRadius,
                                     int waypointStep) {
  onLine = false;
  if (Numero() <= 0) return false;
  if (RutaPolilinea())
    return Avanza_Posicion_Polilinea(routePos, segment, distanceDone, ascentDone, descentDone, fix, onLine, linePoint,
                                     projection, stopAtEnd, bearing, searchRadius);
  return Avanza_Posicion_Baliza(routePos, distanceDone, ascentDone, descentDone, fix, onLine, linePoint, projection,
                                waypointStep);
}

bool TTrackRutaBase::Avanza_Posicion_Polilinea(float& routePos, int& segment, float& distanceDone, float& ascentDone,
                                               float& descentDone, const TPuntoCoord& fix, bool& onLine,
                                               TPuntoCoord& linePoint, unsigned short projection, int stopAtEnd,
                                               float& bearing, float searchRadius) {
  const TRectCoord& ext = ExtensionAvance();
  if (ext.lleno) {
    TRectCoord cerca = ext;
    cerca.Expandete(tra::kMargenLejos);
    if (!cerca.Punto_Interior(fix)) {
      // Too far to tell a leg: head for the start.
      onLine = true;
      routePos = -0.5f;
      distanceDone = ascentDone = descentDone = 0.0f;
      linePoint = (*this)[Base()].coord;
      return false;
    }
  }
  if (searchRadius < 0.0f) searchRadius = tra::kRadioBusqueda;
  // On a route computed on the road the bearing of the matched segment is
  // the road's own; looking ahead would cut corners.
  const float lookAhead = std::fabs(bearing - -2.0f) < 0.1f ? 0.0f : tra::kMiraAdelante;
  const float margin =
      EsRutaOnRoad() ? 0.0f : float(balizas_ajustes::Entero("Tracks", "MaximumAdvanceDistanceToChangeWPT2", 50));
  const int antes = tra::Parte_Entera(routePos);
  Localiza_Punto_Ruta_Polilinea(true, fix, margin, stopAtEnd, searchRadius, lookAhead, projection, onLine, routePos,
                                segment, distanceDone, ascentDone, descentDone, linePoint, bearing);
  if (!onLine)
    Localiza_Punto_Ruta_Polilinea(false, fix, margin, stopAtEnd, searchRadius, lookAhead, projection, onLine, routePos,
                                  segment, distanceDone, ascentDone, descentDone, linePoint, bearing);
  return tra::Parte_Entera(routePos) != antes;
}

void TTrackRutaBase::Localiza_Punto_Ruta_Polilinea(bool nearOnly, const TPuntoCoord& fix, float margin, int stopAtEnd,
                                                   float searchRadius, float lookAhead, unsigned short projection,
                                                   bool& onLine, float& routePos, int& segment, float& distanceDone,
                                                   float& ascentDone, float& descentDone, TPuntoCoord& linePoint,
                                                   float& bearing) {
  double best = -1.0;
  const float reference = distanceDone;
  const int n = Numero();
  for (int i = 0; i < n; ++i) {
    if (HayPolilinea_Tras_wpt(i)) {
      const float start = Distancia_hasta_wpt(i);
      TDatosBuscarPunto d;
      d.Flags = 0x1F | (nearOnly ? TDatosBuscarPunto::kSoloCercanas : 0u);
      d.hProyeccion = projection;
      d.DistMax = searchRadius;
      d.DistRumbo = lookAhead;
      d.DistRef = reference;
      d.RumboRef = -1.0f;
      if (!Localiza_Punto_Polilinea(i, fix, d)) continue;
      float candidate = float(i) + 0.5f;
      if (margin > 0.0f && i + 1 < n) {
        // Just past a waypoint the traveller still counts as approaching it,
        // so a fix wobbling around it does not pass and lose it in turn.
        const float quarter = 0.25f * (Distancia_hasta_wpt(i + 1) - start);
        if (std::min(margin, quarter) > d.DistRecorrida) candidate = float(i) - 0.5f;
      }
      const float along = start + d.DistRecorrida;
      double off = d.DistPunto;
      if (off < 0.0) off = tra::Dist(fix, d.PuntoEncontrado);
      if (!onLine || off < best) {
        onLine = true;
        routePos = candidate;
        distanceDone = along;
        ascentDone = d.valorTrack1;
        descentDone = d.valorTrack2;
        linePoint = d.PuntoEncontrado;
        best = off;
        bearing = d.Rumbo;
        segment = d.IdxPunto != -1 ? d.IdxPunto : d.IdxSegmento;
      }
    } else if (i == n - 1 && stopAtEnd != 0) {
      const double dEnd = tra::Dist(fix, (*this)[Base() + i].coord);
      if (best > dEnd - 0.1 || dEnd < tra::kLlegadaSegura) {
        routePos = float(i);
        best = dEnd;
      }
    }
  }
}

bool TTrackRutaBase::Avanza_Posicion_Baliza(float& routePos, float& distanceDone, float& ascentDone,
                                            float& descentDone, const TPuntoCoord& fix, bool& onLine,
                                            TPuntoCoord& linePoint, unsigned short projection, int waypointStep) {
  const int n = Numero();
  const int base = Base();
  auto wpt = [&](int i) -> const TBaliza& { return (*this)[base + i]; };
  auto existe = [&](int i) { return i >= 0 && i < n && Existe(base + i); };

  routePos += float(waypointStep);
  bool result = false;
  int next = tra::Parte_Entera(routePos + 1.0f);
  const float radioDefault = tra::RadioDefault();
  float radius = existe(next) ? wpt(next).GetRadioProximidad() : 0.0f;
  if (radius < 0.01f) radius = radioDefault;
  if (radius < 0.01f) radius = tra::kRadioUltimo;

  if (routePos < 0.0f) {
    if (existe(0) && tra::Dist(fix, wpt(0).coord) < radius) {
      routePos = 0.001f;
      distanceDone = 0.001f;
      result = true;
    } else {
      routePos = -1.0f;
      distanceDone = -1.0f;
    }
  }

  const int mode = balizas_ajustes::Entero("Rutas", "Algoritmo_Rutas", 0);
  if (mode == 2 || mode == 4 || mode == 5) {
    next = tra::Parte_Entera(routePos + 1.0f);
    int k = -1;
    double dk = 0.0;
    for (int i = 0; i < n; ++i) {
      if (!existe(i)) continue;
      const double di = tra::Dist(fix, wpt(i).coord);
      if (di < 0.0) continue;
      if (k < 0 || di < dk) {
        k = i;
        dk = di;
      }
    }
    if (k > 0) {
      if (mode == 2) {
        if (dk < 0.1 * radioDefault && k != tra::Parte_Entera(routePos) && k != next) routePos = float(k - 1);
      } else if (dk < radioDefault && k != tra::Parte_Entera(routePos) && k != next) {
        routePos = std::max(float(k - 1), routePos);
      }
    }
  }
  if (routePos < 0.0f) return result;

  int current = tra::Parte_Entera(routePos);
  next = current + 1;
  if (current < n - 1) {
    const float left = float(next) - routePos;
    bool seguir = true;
    if (left < 0.1f) radius += 10.0f;
    const double d = tra::Dist(fix, wpt(next).coord);
    if (d < radius) {
      switch (mode) {
        case 0:
        case 4:
          routePos = float(next) + 0.001f;
          result = true;
          seguir = false;
          break;
        case 5:
          // Reached but not passed until the circle is left.
          routePos = float(next) - 0.01f;
          break;
        case 1:
        case 2: {
          segmento2D bis;
          TPuntoUTM uPrev, uNext, uFix;
          bool cruzado = false;
          if (Calcula_Bisectriz_UTM(next, bis) && wpt(next).coord.A_UTM(uNext, -1) &&
              tra::En_Zona(wpt(next - 1).coord, &uNext.zona, uPrev) && tra::En_Zona(fix, &uNext.zona, uFix))
            cruzado = bis.Esta_Derecha(uPrev) != bis.Esta_Derecha(uFix);
          if (cruzado || d < tra::kLlegadaSegura) {
            routePos = float(next) + 0.001f;
            current = next;
            distanceDone = Distancia_hasta_wpt(next);
            result = true;
          }
          break;
        }
        default:
          break;
      }
    } else if (mode == 5 && left < 0.1f) {
      routePos = float(next) + 0.001f;
      result = true;
      seguir = false;
    }

    if (seguir && current < n - 1) {
      const int hasta = current + 1;
      bool hecho = false;
      if (HayPolilinea_Tras_wpt(current)) {
        TDatosBuscarPunto r;
        r.Flags = TDatosBuscarPunto::kSegmentos | TDatosBuscarPunto::kPuntoEncontrado | TDatosBuscarPunto::kDistRecorrida;
        r.hProyeccion = projection;
        r.DistMax = 1000.0f;
        if (Localiza_Punto_Polilinea(current, fix, r) && (r.IdxPunto >= 0 || r.IdxSegmento >= 0)) {
          routePos = float(current) + 0.5f;
          distanceDone = Distancia_hasta_wpt(current) + r.DistRecorrida;
          onLine = true;
          hecho = true;
        }
      }
      if (!hecho && mode != 5) {
        const float length = Distancia_entre_wpt(current, hasta);
        const double dh = tra::Dist(fix, wpt(hasta).coord);
        const float covered = std::max(0.0f, length - float(dh));
        const float fraction = length > 0.001f ? covered / length : 0.0f;
        routePos = float(current) + fraction + 0.0001f;
        distanceDone = Distancia_hasta_wpt(current) + covered;
      }
    }
  }

  // The point of the leg to steer to.
  if (existe(current) && existe(next)) {
    if (current == next) {
      linePoint = wpt(next).coord;
    } else {
      const TProyeccionStock merc(tra::kProyMercator);
      vector2D a, b, p;
      if (merc.Coords_a_Proyeccion(wpt(current).coord, a, -1) && merc.Coords_a_Proyeccion(wpt(next).coord, b, -1) &&
          merc.Coords_a_Proyeccion(fix, p, -1)) {
        vector2D foot;
        if (Distancia_Punto_Segmento(p, a, b, &foot) > 0.000001) {
          TPuntoCoord q;
          if (merc.Proyeccion_a_Coords(foot, q, -1)) linePoint = q;
        }
      }
    }
  }

  // Climb behind: the totals to the next waypoint less what is still to
  // climb (or descend) to reach it.
  if (existe(next)) {
    const float hNext = wpt(next).coord.GetAltura();
    const float hFix = fix.GetAltura();
    const bool alturas = hNext > tra::kSinAltura && hFix > tra::kSinAltura;
    ascentDone = Ascenso_Acumulado_Entre_Wpt(0, next) - (alturas ? std::max(hNext - hFix, 0.0f) : 0.0f);
    descentDone = Descenso_Acumulado_Entre_Wpt(0, next) - (alturas ? std::max(hFix - hNext, 0.0f) : 0.0f);
  } else if (existe(current)) {
    ascentDone = Ascenso_Acumulado_Entre_Wpt(0, current);
    descentDone = Descenso_Acumulado_Entre_Wpt(0, current);
  }
  return result;
}

bool TTrackRutaBase::Calcula_Bisectriz_UTM(int i, segmento2D& line) const {
  const int n = Numero();
  if (n < 2 || i < 0 || i >= n) return false;
  const int base = Base();
  TPuntoUTM P;
  if (!(*this)[base + i].coord.A_UTM(P, -1)) return false;
  // The neighbours in waypoint i's zone, so that legs across a zone border
  // keep their true directions.
  vector2D a(0.0, 0.0), b(0.0, 0.0);
  TPuntoUTM u;
  if (i > 0) {
    if (!tra::En_Zona((*this)[base + i - 1].coord, &P.zona, u)) return false;
    a = vector2D(P) - vector2D(u);
  }
  if (i < n - 1) {
    if (!tra::En_Zona((*this)[base + i + 1].coord, &P.zona, u)) return false;
    b = vector2D(P) - vector2D(u);
  }
  vector2D dir;
  if (i == 0) {
    dir = b.perpendicular();
  } else if (i == n - 1) {
    dir = a.perpendicular();
  } else {
    a.Normalizate();
    b.Normalizate();
    const vector2D s = a + b;
    dir = s.norma2() < 0.01 ? a.perpendicular() : s;
  }
  line = segmento2D(vector2D(P), dir);
  return true;
}
