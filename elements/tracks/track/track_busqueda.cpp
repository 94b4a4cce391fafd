// Where a position lies on a track: the point within a radius, and the
// search along the stretch between two waypoints that route following runs
// for every live fix. Squared whole distances and widened boxes keep that
// search cheap before any square root.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/rkbaliza.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/segments.h"

namespace track_busqueda {

// Closer than this (projection units) a candidate's along-track penalty counts.
constexpr double kCerca = 50.0;
constexpr double kCercaRumbo = 30.0;

// The track point waypoint w belongs to; -1 when w is not in the list.
// The waypoint keeps the index in 16 bits: on longer tracks the point is
// the one of the indexes with those low bits that holds this waypoint.
int PuntoDeWpt(const TTrack& t, int w) {
  if (w < 0 || w >= t.Numero()) return -1;
  const TBaliza& b = t[t.Base() + w];
  const int bajo = int(uint16_t(b.simbolo));
  const int n = t.NumPuntos();
  if (n <= 32768) return b.simbolo;
  for (int i = bajo; i < n; i += 65536)
    if (t.Punto(i).GetBaliza() == &b) return i;
  return b.simbolo;
}

// Bit 4 of a point's flags: the point lies in an enabled lap and takes
// part in searches; the laps' recalculation keeps it.
constexpr uint32_t kHabilitado = 1u << 4;

bool Habilitado(const TPuntVol& p) { return (p.flags & kHabilitado) != 0; }

// Where the last quarter of the track begins (whole metres).
double InicioParteFinal(const TTrack& t) {
  const int64_t total = int64_t(t.Distancia_Total_Hasta(t.PuntoFinalEnabled()));
  return double((total >> 1) + (total >> 2));
}

bool RumboConcuerda(float ref, float h) {
  return h >= 0.0f && std::fabs(Diferencia_Rumbos(double(ref), double(h))) < M_PI / 2;
}

}  // namespace track_busqueda

namespace tbusq = track_busqueda;

int TTrack::Localiza_Punto(int desde, const TPuntoCoord& pos, float distancia, int modo, float* dist) const {
  int mejor = -1;
  double dMejor = 0.0;
  for (int i = std::max(0, desde); i < NumPuntos(); ++i) {
    const double d = Distancia(Punto(i).coord, pos, DISTANCIA_POR_DEFECTO);
    // A point without a position has no distance: it is not the nearest.
    if (d < 0.0) continue;
    if (modo == 1 && d < distancia) {
      if (dist) *dist = float(d);
      return i;
    }
    if (mejor < 0 || d < dMejor) {
      mejor = i;
      dMejor = d;
    }
  }
  if (mejor < 0) return -1;
  if (dMejor < distancia) return mejor;
  if (dist) *dist = float(dMejor);
  return -1;
}

bool TTrack::IsDistanceAtBeginningPart(float d) const {
  const int64_t total = int64_t(Distancia_Total_Hasta(PuntoFinalEnabled()));
  return double(total >> 3) > d;
}

bool TTrack::IsDistanceAtFinalPart(float d) const { return d > tbusq::InicioParteFinal(*this); }

bool TTrack::SearchNearestPoint(TDatosBuscarPunto& d, const vector2D& q, double& bestSq, double& bestScore) {
  const bool alInicio = IsDistanceAtBeginningPart(d.DistRef);
  const double finalDesde = tbusq::InicioParteFinal(*this);
  const bool conRumbo = d.RumboRef >= 0.0f;
  bool hallado = false;
  const int ultimo = std::min(d.PuntoFin, NumPuntos() - 1);
  for (int i = std::max(d.PuntoIni, 0); i <= ultimo; ++i) {
    const TPuntVol& p = Punto(i);
    if (!tbusq::Habilitado(p)) continue;
    const double dx = p.pos_proy.x - q.x, dy = p.pos_proy.y - q.y;
    const double cuadrado = dx * dx + dy * dy;
    const uint32_t d2 = cuadrado >= 4294967295.0 ? 4294967295u : uint32_t(cuadrado);
    if ((d.Flags & TDatosBuscarPunto::kSoloCercanas) && d2 >= 2500) continue;
    const float di = Distancia_Total_Hasta(i);
    const int64_t delta = int64_t(di - d.DistRef);
    const bool ambos = alInicio && di > finalDesde;
    double penalizacion = 0.0;
    if (d2 < 2500 || ambos) penalizacion = double((delta * delta) >> (ambos ? 2 : 4));
    const double score = double(d2) + penalizacion;
    if (!(score < bestScore)) continue;
    if (conRumbo) {
      if (!(d2 < 900 && delta < 50)) continue;
      const bool ok = tbusq::RumboConcuerda(d.RumboRef, Rumbo_Punto(i, 0.0f));
      d.RumboOk = d.RumboOk || ok;
      if (!ok) continue;
    }
    d.IdxPunto = i;
    bestSq = d2;
    bestScore = score;
    hallado = true;
  }
  return hallado;
}

bool TTrack::SearchNearestSegment(TDatosBuscarPunto& d, const vector2D& q, double bestSq, float& bestScore,
                                  vector2D& foot) {
  const bool alInicio = IsDistanceAtBeginningPart(d.DistRef);
  const double finalDesde = tbusq::InicioParteFinal(*this);
  const bool conRumbo = d.RumboRef >= 0.0f;
  double margen = std::sqrt(std::max(bestSq, 0.0));
  bool hallado = false;
  const int ultimo = std::min(d.PuntoFin, NumPuntos() - 1);
  for (int i = std::max(d.PuntoIni, 0) + 1; i <= ultimo; ++i) {
    if (!tbusq::Habilitado(Punto(i - 1)) || !tbusq::Habilitado(Punto(i))) continue;
    const vector2D& a = Punto(i - 1).pos_proy;
    const vector2D& b = Punto(i).pos_proy;
    if (q.x < std::min(a.x, b.x) - margen || q.x > std::max(a.x, b.x) + margen ||
        q.y < std::min(a.y, b.y) - margen || q.y > std::max(a.y, b.y) + margen)
      continue;
    vector2D pie(0.0, 0.0);
    const double dist = std::trunc(Distancia_Punto_Segmento(q, a, b, &pie));
    if (dist < 0.0) continue;
    if ((d.Flags & TDatosBuscarPunto::kSoloCercanas) && dist >= tbusq::kCerca) continue;
    const float da = Distancia_Total_Hasta(i - 1);
    const int64_t delta = int64_t(std::fabs(da - d.DistRef));
    const bool circuito = alInicio && da > finalDesde;
    double penalizacion = 0.0;
    if (dist < tbusq::kCerca || circuito) penalizacion = double(delta >> (circuito ? 2 : 4));
    const double score = dist + penalizacion;
    if (!(score < bestScore)) continue;
    if (conRumbo &&
        !(dist < tbusq::kCercaRumbo && delta < 50 && tbusq::RumboConcuerda(d.RumboRef, Rumbo_Punto(i, 0.0f))))
      continue;
    margen = dist;
    bestScore = float(score);
    d.IdxSegmento = i - 1;
    d.IdxPunto = -1;
    foot = pie;
    hallado = true;
  }
  return hallado;
}

bool TTrack::Localiza_Punto_Polilinea(int w, const TPuntoCoord& pos, TDatosBuscarPunto& d) {
  const int primero = tbusq::PuntoDeWpt(*this, w);
  if (primero < 0) return false;
  const int ultimo = w + 1 < Numero() ? tbusq::PuntoDeWpt(*this, w + 1) : PuntoFinalEnabled();
  if (!PuntoExiste(primero) || !PuntoExiste(ultimo)) return false;
  d.PuntoIni = primero;
  d.PuntoFin = ultimo;
  if (d.hProyeccion == 0) d.hProyeccion = uint16_t(points_projection);
  if (d.hProyeccion == 0) return false;
  const TProyeccionStock proy(d.hProyeccion);
  vector2D q(0.0, 0.0);
  if (!proy.Coords_a_Proyeccion(pos, q, -1)) return false;
  d.CalcDistMax();
  Calcula_Puntos_Proy(d.hProyeccion);

  double bestSq = double(d.DistMax2), bestScore = double(d.DistMax2);
  if (d.RumboRef >= 0.0f) d.RumboOk = 0;
  const bool rellenaPos = d.Flags & (TDatosBuscarPunto::kPuntoEncontrado | TDatosBuscarPunto::kDistRecorrida);
  const bool recorrido = d.Flags & TDatosBuscarPunto::kDistRecorrida;
  const double d0 = Distancia_Total_Hasta(primero);

  d.IdxPunto = -1;
  bool puntoHallado = false;
  if (d.Flags & TDatosBuscarPunto::kVertices) {
    puntoHallado = SearchNearestPoint(d, q, bestSq, bestScore);
    if (puntoHallado) {
      const TPuntVol& p = Punto(d.IdxPunto);
      if (rellenaPos) d.PuntoEncontrado = p.coord;
      if (recorrido) {
        d.DistRecorrida = float(Distancia_Total_Hasta(d.IdxPunto) - d0);
        d.valorTrack1 = p.ascenso_acum;
        d.valorTrack2 = p.descenso_acum;
      }
    }
  }

  float dist = float(std::sqrt(bestScore));
  d.IdxSegmento = -1;
  bool segmentoHallado = false;
  if ((d.Flags & TDatosBuscarPunto::kSegmentos) ||
      ((d.Flags & TDatosBuscarPunto::kSegmentosSiNoVertice) && !puntoHallado)) {
    vector2D pie(0.0, 0.0);
    segmentoHallado = SearchNearestSegment(d, q, bestSq, dist, pie);
    if (segmentoHallado) {
      const int s = d.IdxSegmento;
      TPuntoCoord hallada;
      if (rellenaPos && proy.Proyeccion_a_Coords(pie, hallada, -1)) d.PuntoEncontrado = hallada;
      if (recorrido) {
        const double e = std::max(0.0, Distancia(Punto(s).coord, d.PuntoEncontrado, DISTANCIA_POR_DEFECTO));
        const double largo = double(Distancia_Total_Hasta(s + 1)) - Distancia_Total_Hasta(s);
        d.DistRecorrida = float(Distancia_Total_Hasta(s) - d0 + e);
        d.valorTrack1 = Punto(s).ascenso_acum;
        d.valorTrack2 = Punto(s).descenso_acum;
        if (largo > 1.0) {
          d.valorTrack1 += float(e / largo * std::max(0.0f, Ascenso_Acumulado_Entre_Puntos(s, s + 1)));
          d.valorTrack2 += float(e / largo * std::max(0.0f, Descenso_Acumulado_Entre_Puntos(s, s + 1)));
        }
      }
    }
  }
  d.DistPunto = dist;
  if ((d.Flags & TDatosBuscarPunto::kSegmentosSiNoVertice) && (puntoHallado || segmentoHallado))
    d.Rumbo = BearingInAdvancedPosition(puntoHallado ? d.IdxPunto : d.IdxSegmento, d.DistRumbo);
  return puntoHallado || segmentoHallado;
}

float TTrack::BearingInAdvancedPosition(int i, float advance) const {
  if (!PuntoExiste(i)) return 0.0f;
  const int fin = PuntoFinalEnabled();
  const float objetivo = Distancia_Total_Hasta(i) + advance;
  while (Distancia_Total_Hasta(i) < objetivo && i < fin) ++i;
  return Rumbo_Punto(std::max(i - 1, 0), 0.0f);
}

bool TTrack::HayPolilinea_Tras_wpt(int w) const {
  const int p = tbusq::PuntoDeWpt(*this, w);
  return p >= 0 && p < PuntoFinalEnabled();
}

float TTrack::Distancia_entre_wpt(int a, int b) const {
  const int pa = tbusq::PuntoDeWpt(*this, a), pb = tbusq::PuntoDeWpt(*this, b);
  if (pa < 0 || pb < 0) return -1.0f;
  return Distancia_Total_Hasta(pb) - Distancia_Total_Hasta(pa);
}

float TTrack::Ascenso_Acumulado_Entre_Wpt(int a, int b) const {
  const int pa = tbusq::PuntoDeWpt(*this, a), pb = tbusq::PuntoDeWpt(*this, b);
  if (pa < 0 || pb < 0) return -1.0f;
  return Ascenso_Acumulado_Entre_Puntos(pa, pb);
}

float TTrack::Descenso_Acumulado_Entre_Wpt(int a, int b) const {
  const int pa = tbusq::PuntoDeWpt(*this, a), pb = tbusq::PuntoDeWpt(*this, b);
  if (pa < 0 || pb < 0) return -1.0f;
  return Descenso_Acumulado_Entre_Puntos(pa, pb);
}

TBaliza* TTrack::Localiza_Proxima_Baliza_P(const TPuntoCoord& pos) {
  // The laps' own waypoints join the search once laps are built.
  return TTrackRutaBase::Localiza_Proxima_Baliza_P(pos);
}
