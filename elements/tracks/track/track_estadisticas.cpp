// What a track answers about itself once recalculated: distances, area,
// heights, mean speeds, stops, and per-point slope, heading and power.
#include <algorithm>
#include <cmath>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace track_estadisticas {

constexpr TEnumCampo kCampoPotencia = 27;
constexpr TEnumCampo kCampoPulso = 376;
constexpr TEnumCampo kCampoCadencia = 377;
constexpr float kAlturaUtil = -1000.0f;

float MinSpeedMoving() { return Config ? float(Config->MinSpeed_Moving2) : 0.14f; }
float DistanciaPendiente() { return Config ? float(Config->Slope_Distance_To_Use2) : 5.0f; }
float DistanciaPendienteDelante() { return Config ? float(Config->DistanceForSlopeNextDist) : 100.0f; }

// Heart rates of 10 or less are sensor noise; a cadence of -1 is missing.
bool PasaSensor(TEnumCampo f, double v) {
  if (f == kCampoPulso) return v > 10.0;
  if (f == kCampoCadencia) return v > -0.5;
  return true;
}

}  // namespace track_estadisticas

namespace testad = track_estadisticas;

// ---- Distances ----

double TTrack::TotalDistance() const {
  // A track known only by its summary until its first recalculation.
  if (!climb_from_points) return summary.distancia_total;
  if (NumPuntos() == 0) return 0.0;
  const int u = GetLastPointIndex();
  const float d = Punto(u).distancia;
  // Before any recalculation the legs are summed on the spot.
  return d >= 0.0f ? double(d) : Distancia_Hasta(u);
}

float TTrack::Distancia_Total_Hasta(int i) const {
  const int n = NumPuntos();
  if (i < 0 || n < 2) return 0.0f;
  return Punto(std::min(i, n - 1)).distancia;
}

float TTrack::DistanceDifference(int a, int b) const { return Punto(b).distancia - Punto(a).distancia; }

float TTrack::TimeDifference(int a, int b) const {
  return float(Punto(b).tiempo.Segs1970() - Punto(a).tiempo.Segs1970());
}

float TTrack::LinealDistance() const {
  if (linear_distance_typed > 0.5f) return linear_distance_typed;
  const int n = NumPuntos();
  if (n == 0) return 0.0f;
  return float(std::max(0.0, Distancia(Punto(n - 1).coord, Punto(0).coord, DISTANCIA_POR_DEFECTO)));
}

double TTrack::Area_Track() const {
  const int n = NumPuntos();
  if (n < 3) return 0.0;
  TProyeccion tm;
  if (!tm.Set_Proyeccion_TM_en(Punto(0).coord.Get_x())) return 0.0;
  VectorS<vector2D> xy{n, -n};
  for (int i = 0; i < n; ++i) {
    vector2D v(0.0, 0.0);
    tm.Coords_a_Proyeccion(Punto(i).coord, v, -1);
    xy.Anyade(v, -1);
  }
  double s = 0.0;
  const vector2D* p = &xy[xy.Base() + n - 1];
  for (int i = 0; i < n; ++i) {
    const vector2D& c = xy[xy.Base() + i];
    s += 0.5 * (c.y + p->y) * (c.x - p->x);
    p = &c;
  }
  return s;
}

// ---- Heights ----

float TTrack::Altura_En_Punto(int i) { return PuntoExiste(i) ? Punto(i).Altura() : TPuntVol::kSinAltura; }

float TTrack::InitialHeight(int k) const {
  for (int i = 0; i < k && i < NumPuntos(); ++i) {
    const float a = std::trunc(Punto(i).Altura());
    if (a >= testad::kAlturaUtil) return a;
  }
  return TPuntVol::kSinAltura;
}

float TTrack::LostHeight() const {
  const int n = NumPuntos();
  if (n == 0) return 0.0f;
  return std::trunc(Punto(n - 1).Altura()) - std::trunc(InitialHeight(10));
}

int TTrack::CalculaNumWaypointsTrack(int i) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) i = n - 1;
  int c = 0;
  for (int k = 0; k <= i; ++k)
    if (Punto(k).GetBaliza() != nullptr) ++c;
  return c;
}

// ---- Speeds and stops ----

double TTrack::Segundos_Parado() const {
  double s = 0.0;
  for (int i = 1; i < NumPuntos(); ++i) {
    const TPuntVol& p = Punto(i);
    if (!p.Continua() || !p.TempsValid() || !Punto(i - 1).TempsValid()) continue;
    if (p.datos_tramo && !p.datos_tramo->habilitado) continue;
    const double dt = p.tiempo.Segs1970() - Punto(i - 1).tiempo.Segs1970();
    if (dt > 0.0 && IsStopped(i)) s += dt;
  }
  return s;
}

float TTrack::Velocidad_Media(bool whole) const {
  const double d = TotalDistance();
  const double dur = TiempoPasado(false);
  const double t = whole ? dur : dur - Segundos_Parado();
  return t > 1.0 ? float(d / t) : 0.0f;
}

float TTrack::Velocidad_Media(const TTempsUTC* end, float seconds) const {
  if (seconds < 0.0f) return Velocidad_Media(false);
  const int n = NumPuntos();
  if (n == 0) return -1.0f;
  TTempsUTC t = end ? *end : Temps_Punt_UTC(n - 1);
  if (seconds == 0.0f) {
    const int i = Posicion_TiempoI(TTemps64_UTC(t), true);
    return float(Velocidad_Punto(i, false, 1));
  }
  TTempsUTC antes = t;
  antes.SetSegs1970(t.Segs1970() - seconds);
  return float((TotalDistance() - Posicion_Metros_Tiempo(antes, true)) / seconds);
}

float TTrack::Velocidad_Vorna_Media(int i) const {
  const int n = NumPuntos();
  if (n <= 3 || i < 1) return 0.0f;
  i = std::min(i, n - 1);
  const double dt = Punto(i).tiempo.Segs1970() - Punto(i - 1).tiempo.Segs1970();
  if (std::fabs(dt) <= 0.001) return 0.0f;
  const double v = (Punto(i).distancia_concurso - Punto(i - 1).distancia_concurso) / dt;
  return v > 1000.0 ? 0.0f : float(v);
}

bool TTrack::IsStopped(int i) const {
  const int j = std::max(i - 1, 0);
  if (j == i || !PuntoExiste(i) || !PuntoExiste(j)) return false;
  const TPuntVol& a = Punto(j);
  const TPuntVol& b = Punto(i);
  if (a.tiempo.Segs1970() == b.tiempo.Segs1970() || Track_sin_Fecha()) return false;
  if (!a.TempsValid() || !b.TempsValid()) return false;
  return testad::MinSpeedMoving() > Velocidad_Punto(i, true, 1);
}

// ---- Slope, heading, power ----

int TTrack::GetPreviousPointOfReference(int i, float metres) const {
  if (i <= 0) return -1;
  const float di = Punto(i).distancia;
  for (int j = i - 1;; --j) {
    // Any one of the reasons ends the walk; the costly one is asked last.
    if (j <= 0 || !Punto(j).Continua() || di - Punto(j).distancia > metres || IsStopped(j)) return j;
  }
}

float TTrack::Calcula_Pendiente_Punto(int i) const {
  if (i < 1 || i >= NumPuntos() || !Punto(i).Continua() || IsStopped(i)) return 0.0f;
  const int j = GetPreviousPointOfReference(i, testad::DistanciaPendiente());
  if (j < 0) return 0.0f;
  const float ai = Punto(i).Altura(), aj = Punto(j).Altura();
  const double dz = (ai < testad::kAlturaUtil || aj < testad::kAlturaUtil) ? 0.0 : double(ai) - aj;
  const double dd = double(Punto(i).distancia_plana) - Punto(j).distancia_plana;
  if (dd < 0.001) return 0.0f;
  return float(std::clamp(dz / dd, -2.0, 2.0));
}

float TTrack::Rumbo_Punto(int i, float metres) const {
  if (!PuntoExiste(i)) return 0.0f;
  const int b = Punto(i).RumboByte();
  if (b != 255) return float(b * 2 * M_PI / 180.0);
  return Calcula_Rumbo_Punto_Distancia(i, metres);
}

float TTrack::Potencia_Punto(int i) const {
  if (extra_fields.Busca(testad::kCampoPotencia) >= 0) {
    if (!PuntoExiste(i)) return 0.0f;
    double w = 0.0;
    return Punto(i).Get_Campo_Global2_xtra(testad::kCampoPotencia, w) ? float(w) : -1.0f;
  }
  return float(Calcula_Potencia_Punto(i));
}

double TTrack::Calcula_Potencia_Punto(int i) const {
  if (!PuntoExiste(i)) return 0.0;
  double cadencia = -1.0;
  if (Punto(i).Get_Campo_Global2_xtra(testad::kCampoCadencia, cadencia) && cadencia == 0.0) return 0.0;
  const double v = Velocidad_Punto(i, false, 16);
  const double p = Calcula_Vario(i, 4) * mass * 9.8 + v * v * v * k_drag;
  return std::max(0.0, p);
}

double TTrack::Calcula_Potencia_Tramo(int a, int b) const {
  if (!PuntoExiste(a) || !PuntoExiste(b)) return 0.0;
  const double e = mass * (double(Punto(b).Altura()) - Punto(a).Altura()) * 9.81;
  const double t = Punto(b).tiempo.Segs1970() - Punto(a).tiempo.Segs1970();
  return t < 0.5 ? 0.0 : e / t;
}

// ---- Values of a field over a range ----

namespace track_estadisticas {

// Walks from..to-1 and hands each counted value to use(i, value).
template <class F>
void RecorreValores(TTrack& t, int from, int to, TEnumCampo f, F use) {
  from = std::max(from, 0);
  to = std::min(to, t.NumPuntos());
  TParamsRetValCampo p;
  for (int i = from; i < to; ++i) {
    TValCampo v;
    if (!t.Retorna_Val_Campo_Punto(f, i, v, p) || !v.valid || !std::isfinite(v.number)) continue;
    if (PasaSensor(f, v.number)) use(i, v.number);
  }
}

}  // namespace track_estadisticas

double TTrack::CalculateMeanValue(int from, int to, TEnumCampo f, bool byTime) {
  // Without times, distance is the only weight there is.
  if (byTime && Track_sin_Fecha()) byTime = false;
  const int n = NumPuntos();
  double suma = 0.0, pesos = 0.0;
  testad::RecorreValores(*this, from, to, f, [&](int i, double v) {
    if (i + 1 >= n) return;
    const double w = byTime ? TimeDifference(i, i + 1) : DistanceDifference(i, i + 1);
    suma += w * v;
    pesos += w;
  });
  return pesos < 0.000001 ? 0.0 : suma / pesos;
}

double TTrack::CalculateMaxValue(int from, int to, TEnumCampo f, double start) {
  bool primero = true;
  testad::RecorreValores(*this, from, to, f, [&](int, double v) {
    if (primero || v > start) start = v;
    primero = false;
  });
  return start;
}

double TTrack::CalculateMinValue(int from, int to, TEnumCampo f, double start) {
  bool primero = true;
  testad::RecorreValores(*this, from, to, f, [&](int, double v) {
    if (primero || v < start) start = v;
    primero = false;
  });
  return start;
}

// ---- Following the track like a route ----

bool TTrack::CalculaPendientes_Ruta(int k, double toNext, double toEnd, double at, float& slopeToEnd,
                                    float& slopeToNext, float& slopeAhead) const {
  const int nw = Numero();
  if (k + 1 < 0 || k + 1 >= nw || nw == 0 || NumPuntos() == 0) return false;
  const float delante = testad::DistanciaPendienteDelante();
  const int p = Posicion_Distancia(at);
  const int q = Posicion_Distancia(at + delante);
  const double ap = Punto(p).coord.GetAltura();
  const double aq = Punto(q).coord.GetAltura();
  const double aSig = (*this)[Base() + k + 1].coord.GetAltura();
  const double aFin = (*this)[Base() + nw - 1].coord.GetAltura();
  slopeToNext = toNext == 0.0 ? -10.0f : float((aSig - ap) / toNext);
  slopeToEnd = toEnd == 0.0 ? -10.0f : float((aFin - ap) / toEnd);
  slopeAhead = float((aq - ap) / delante);
  return true;
}

bool TTrack::CalculaTiempos_Ruta(int k, double toNext, TDifTemps& timeToNext, TDifTemps& timeToEnd, float meanSpeed,
                                 float at) const {
  const int n = NumPuntos();
  if (k < 0 || k + 1 >= Numero() || n == 0) return false;
  const int p = Posicion_Distancia(at);
  const double dp = Distancia_Total_Hasta(p);
  const double v = Velocidad_Punto(p, false, 1);
  const double lead = v > 0.0 ? (dp - at) / v : 0.0;
  if (meanSpeed > 0.0f) {
    timeToEnd = TDifTemps((Distancia_Total_Hasta(n - 1) - dp) / meanSpeed);
    timeToNext = TDifTemps(toNext / meanSpeed);
  } else {
    const int w = std::clamp(int((*this)[Base() + k + 1].simbolo), 0, n - 1);
    timeToEnd = TDifTemps(Duracion_Entre_Puntos(p, n - 1).segs - lead);
    timeToNext = TDifTemps(Duracion_Entre_Puntos(p, w).segs - lead);
  }
  return true;
}
