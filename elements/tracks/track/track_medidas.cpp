// The read-only measures of a track, point by point or between two points.
// They read the neighbouring points and the cumulative values the
// recalculation keeps in them, so none sums over the track.

#include <algorithm>
#include <cmath>
#include <ctime>

#include "elements/tracks/track/track.h"
#include "elements/tracks/datostramotrack.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/tempsclock.h"
#include "model/config/config.h"
#include "model/fields/categorias/categoriatrack.h"

namespace medidas_track {

constexpr int kVentanaViento = 40;
constexpr double kDtMinimo = 0.001;  // s: shorter spans give no rate
constexpr float kVelocidadMaxima = 1000.0f;
constexpr TEnumCampo kCampoActividad = 403;
constexpr TEnumCampo kCampoPotencia = 27;
constexpr TEnumCampo kCampoPulso = 376;
constexpr TEnumCampo kCampoCadencia = 377;
constexpr double kKJMinAWatts = 16.678;  // the heart-rate formulas give kJ/min

double Segs(const TPuntVol& p) { return p.tiempo.Segs1970(); }

// Activities whose power follows the cycling model.
bool ActividadCiclista(int a) { return a == 1 || a == 2 || a == 3 || a == 12; }

}  // namespace medidas_track

float TTrack::Distancia_Entre(int a, int b, bool nearZeroDirect, bool forceDirect) const {
  const int n = NumPuntos();
  if (a < 0 || b < 0 || a >= n || b >= n) return 0.0f;
  const float ca = Punto(a).distancia, cb = Punto(b).distancia;
  const float d = cb - ca;
  if (ca >= -0.9f && cb >= -0.9f && !(std::fabs(d) < 0.01f && nearZeroDirect) && !forceDirect) return d;
  const double directa = std::max(0.0, Distancia(Punto(a).coord, Punto(b).coord, DISTANCIA_POR_DEFECTO));
  return float(a > b ? -directa : directa);
}

double TTrack::Velocidad_Punto(int i, bool backwardOnly, int ventana) const {
  if (i < 0 || i >= NumPuntos()) return 0.0;
  const TPuntVol& p = Punto(i);
  if (p.vel_suelo > 0.0f) return p.vel_suelo;
  return Velocidad_Punto_Inst(i, ventana, backwardOnly);
}

float TTrack::Velocidad_Punto_Inst(int i, int window, bool backwardOnly) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return 0.0f;
  const int w = std::abs(window);
  const int lo = std::clamp(i - w, 0, n - 1);
  const int hi = std::clamp(backwardOnly ? i : i + w, 0, n - 1);
  if (lo == hi) return 0.0f;
  const float d = Distancia_Entre(lo, hi, false, backwardOnly);
  const float dt = float(medidas_track::Segs(Punto(hi)) - medidas_track::Segs(Punto(lo)));
  if (dt < medidas_track::kDtMinimo) return 0.0f;
  const float v = d / dt;
  return v > medidas_track::kVelocidadMaxima ? 0.0f : v;
}

float TTrack::Vario(int i, int window) const {
  if (i < 0 || i >= NumPuntos()) return 0.0f;
  const float v = Punto(i).vario;
  if (v > -100.0f) return v;
  return float(Calcula_Vario(i, window));
}

double TTrack::Calcula_Vario(int i, int window) const {
  const int n = NumPuntos();
  const int hi = i + window < n ? i + window : i;
  const int lo = i - window;
  if (lo < 0 || lo >= n || hi < 0 || hi >= n) return 0.0;
  const float ah = Punto(hi).Altura(), al = Punto(lo).Altura();
  if (ah < -1000.0f || al < -1000.0f) return 0.0;
  const double dt = medidas_track::Segs(Punto(hi)) - medidas_track::Segs(Punto(lo));
  if (std::fabs(dt) < medidas_track::kDtMinimo) return 0.0;
  return (ah - al) / dt;
}

double TTrack::Vel_Viento_Punto(int i) const {
  if (i < 0 || i >= NumPuntos()) return -1.0;
  int j = i;
  while (j > 0 && j > i - medidas_track::kVentanaViento && Punto(j).vel_viento < 0.0f) --j;
  return Punto(j).vel_viento;
}

double TTrack::Dir_Viento_Punto(int i) const {
  if (i < 0 || i >= NumPuntos()) return -1.0;
  int j = i;
  while (j > 0 && j > i - medidas_track::kVentanaViento && Punto(j).vel_viento < 0.0f) --j;
  return Punto(j).dir_viento;
}

void TTrack::Obten_Velocidad_vec3D(vector3D& out, int i) const {
  out = vector3D(0.0, 0.0, 0.0);
  const int n = NumPuntos();
  if (i < 0 || i >= n || n < 2) return;
  vector2D dir;
  double dt = 0.0, factor = 1.0;
  if (i == 0) {
    dir = Punto(1).pos_proy - Punto(0).pos_proy;
    dt = medidas_track::Segs(Punto(1)) - medidas_track::Segs(Punto(0));
  } else if (i == n - 1) {
    dir = Punto(i).pos_proy - Punto(i - 1).pos_proy;
    dt = medidas_track::Segs(Punto(i)) - medidas_track::Segs(Punto(i - 1));
  } else {
    const vector2D& a = Punto(i - 1).pos_proy;
    const vector2D& b = Punto(i).pos_proy;
    const vector2D& c = Punto(i + 1).pos_proy;
    dir = c - a;
    dt = medidas_track::Segs(Punto(i + 1)) - medidas_track::Segs(Punto(i - 1));
    // The chord cuts the corner: the way run is the two legs.
    const double cuerda = dir.norma();
    if (cuerda > 1.0) factor = ((c - b).norma() + (b - a).norma()) / cuerda;
  }
  if (dt < medidas_track::kDtMinimo) return;
  out = vector3D(dir.x / dt * factor, dir.y / dt * factor, 0.0);
}

void TTrack::AceleracionesRadios_Punto(int i, float& radius, float& lateral, float& longitudinal, bool wide,
                                       vector3Df& acc) const {
  acc = vector3Df(0.0f, 0.0f, 0.0f);
  radius = lateral = longitudinal = 0.0f;
  const int n = NumPuntos();
  if (i < 2 || i >= n) return;
  int w = wide ? 4 : 3;
  int lo = std::max(1, i - w), hi = std::min(n - 1, i + w);
  if (!wide && hi > lo && (medidas_track::Segs(Punto(hi)) - medidas_track::Segs(Punto(lo))) / (hi - lo) > 1.5) {
    w = 1;
    lo = std::max(1, i - 1);
    hi = std::min(n - 1, i + 1);
  }
  vector3D suma(0.0, 0.0, 0.0);
  int cuenta = 0;
  vector3D anterior;
  Obten_Velocidad_vec3D(anterior, lo);
  for (int j = lo + 1; j <= hi; ++j) {
    vector3D actual;
    Obten_Velocidad_vec3D(actual, j);
    const double dt = medidas_track::Segs(Punto(j)) - medidas_track::Segs(Punto(j - 1));
    if (dt > medidas_track::kDtMinimo) {
      suma = suma + (actual - anterior) / dt;
      ++cuenta;
    }
    anterior = actual;
  }
  if (cuenta == 0) return;
  suma = suma / cuenta;
  acc = vector3Df(float(suma.x), float(suma.y), float(suma.z));
  const double theta = M_PI / 2 - Calcula_Rumbo_Punto(i, 1);
  // Across the way, positive to the right of travel.
  lateral = float(-(std::cos(theta + M_PI / 2) * suma.x + std::sin(theta + M_PI / 2) * suma.y));
  longitudinal = float(std::cos(theta) * suma.x + std::sin(theta) * suma.y);
  if (std::fabs(lateral) < 0.0001f) return;
  const float v = Velocidad_Punto_Inst(i, 1, false);
  radius = v * v / lateral;
}

float TTrack::Calcula_Rumbo_Punto(int i, int window) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return 0.0f;
  int a = i, b = std::min(i + window, n - 1);
  if (i == n - 1) {
    a = i - window;
    b = i;
  }
  if (a < 0 || a >= b) return 0.0f;
  const float r = Demora_Coords(Punto(a).coord, Punto(b).coord, false);
  return r < 0.0f ? 0.0f : r;
}

float TTrack::Calcula_Rumbo_Punto_Distancia(int i, float distance) const {
  int j = i;
  float d = -1.0f;
  while (d < distance && j - 1 >= 0) {
    --j;
    d = Distancia_Entre(j, i, false, false);
  }
  return Calcula_Rumbo_Punto(i, std::max(i - std::max(j, 0), 1));
}

int TTrack::GetLastPointIndex() const {
  const int n = NumPuntos();
  return live && n > 1 ? n - 2 : n - 1;
}

float TTrack::Ascenso_Acumulado() const {
  if (!climb_from_points) return summary.ascenso;
  if (NumPuntos() == 0) return 0.0f;
  return Punto(GetLastPointIndex()).ascenso_acum;
}

float TTrack::Descenso_Acumulado() const {
  if (!climb_from_points) return summary.descenso;
  if (NumPuntos() == 0) return 0.0f;
  return Punto(GetLastPointIndex()).descenso_acum;
}

float TTrack::Ascenso_Acumulado_Entre_Puntos(int a, int b) const {
  const int n = NumPuntos();
  if (a < 0 || b < 0 || a >= n || b >= n) return 0.0f;
  const float ca = Punto(a).ascenso_acum, cb = Punto(b).ascenso_acum;
  return ca >= 0.0f && cb >= 0.0f ? cb - ca : 0.0f;
}

float TTrack::Descenso_Acumulado_Entre_Puntos(int a, int b) const {
  const int n = NumPuntos();
  if (a < 0 || b < 0 || a >= n || b >= n) return 0.0f;
  const float ca = Punto(a).descenso_acum, cb = Punto(b).descenso_acum;
  return ca >= 0.0f && cb >= 0.0f ? cb - ca : 0.0f;
}

TDifTemps TTrack::Duracion() const { return duration_timer.TiempoPasado(); }

TDifTemps TTrack::Duracion_Entre_Puntos(int a, int b) const { return Temps_Punt_UTC(b) - Temps_Punt_UTC(a); }

TDifTemps TTrack::Duracion_Entre_Posiciones(double d1, double d2) const {
  if (NumPuntos() == 0) return TDifTemps(0.0);
  auto tiempoEn = [this](double d) {
    const int i = Posicion_Distancia(d);
    const double falta = Punto(i).distancia - d;
    const double v = Velocidad_Punto(i, false, 1);
    // Standing still at the nearest point: the time of the point itself.
    return medidas_track::Segs(Punto(i)) - (v > 0.0 ? falta / v : 0.0);
  };
  return TDifTemps(tiempoEn(d2) - tiempoEn(d1));
}

TTempsUTC TTrack::Temps_Punt_UTC(int i) const {
  const int n = NumPuntos();
  if (n == 0) return TTempsUTC();
  return TTempsUTC(Punto(std::clamp(i, 0, n - 1)).tiempo);
}

namespace medidas_track {

TTempsLocal ALocal(const TTempsUTC& t, TDifTemps offset) {
  if (t.Es_NULL()) return TTempsLocal();
  const TTempsUTC local = t + offset;
  return TTempsLocal(static_cast<const TTemps&>(local));
}

}  // namespace medidas_track

TTempsLocal TTrack::Temps_Punt_Local(int i) const {
  if (i < 0 || i >= NumPuntos()) return TTempsLocal();
  return medidas_track::ALocal(TTempsUTC(Punto(i).tiempo), Hora_Local_Vol());
}

TDifTemps TTrack::Hora_Local_Vol() const {
  if (utc_offset_set) return utc_offset;
  const double ahora = double(std::time(nullptr));
  return TDifTemps(LocalSecsFromUtc(ahora) - ahora);
}

void TTrack::Set_Hora_Local(TDifTemps offset, bool notify) {
  utc_offset_set = true;
  utc_offset = offset;
  if (notify) TeModifique(nullptr);
}

TTempsUTC TTrack::Hora__Salida() const {
  if (NumPuntos() > 0 && Punto(0).tiempo.Es_Valido()) return TTempsUTC(Punto(0).tiempo);
  if (summary.inicio.Es_Valido()) return TTempsUTC(summary.inicio);
  return TTempsUTC();
}

TTempsUTC TTrack::Hora__Llegada() const {
  if (NumPuntos() == 0) return TTempsUTC();
  return TTempsUTC(Punto(PuntoFinalEnabled()).tiempo);
}

TTempsLocal TTrack::Hora__Salida_Local() const { return medidas_track::ALocal(Hora__Salida(), Hora_Local_Vol()); }

TTempsLocal TTrack::Hora__Llegada_Local() const { return medidas_track::ALocal(Hora__Llegada(), Hora_Local_Vol()); }

int TTrack::PuntoFinalEnabled() const {
  const int n = NumPuntos();
  return last_enabled_point < 0 || last_enabled_point >= n - 1 ? n - 1 : last_enabled_point;
}

int TTrack::Punto_Inicio_Tramo(int i) const {
  int a = 0, b = 0;
  if (BuscaTramoPunto(i, a, b)) return a;
  int k = std::min(i, NumPuntos() - 1);
  while (k > 0 && Punto(k).datos_tramo == nullptr) --k;
  return k;
}

bool TTrack::PuntoEnabled(int i) const {
  if (i < 0 || i >= NumPuntos()) return false;
  for (int k = i; k >= 0; --k)
    if (const TDatosTramoTrack* t = Punto(k).datos_tramo) return t->habilitado;
  return true;
}

float TTrack::Energia_Entre_Puntos(int a, int b) const {
  const int n = NumPuntos();
  a = std::max(a, 0);
  b = std::min(b, n - 1);
  double e = 0.0;
  for (int i = a + 1; i <= b; ++i) e += Potencia_Estimada_Punto(i, -1) * (medidas_track::Segs(Punto(i)) - medidas_track::Segs(Punto(i - 1)));
  return float(e);
}

float TTrack::Potencia_Estimada_Punto(int i, int method) const {
  if (i < 0 || i >= NumPuntos()) return 0.0f;
  if (method < 0) method = Config ? Config->Metodo_Energia_Estimada : 4;
  if (method > 4) return 0.0f;
  const TPuntVol& p = Punto(i);
  if (method == 0) {
    double w = 0.0;
    if (extra_fields.Busca(medidas_track::kCampoPotencia) >= 0 && p.Get_Campo_Global2_xtra(medidas_track::kCampoPotencia, w)) return float(w);
    return Potencia_Punto(i);
  }
  const double W = mass, A = age, V = vo2max;
  double hr = -1.0;
  const bool conPulso = p.Get_Campo_Global2_xtra(medidas_track::kCampoPulso, hr) && hr > 0.0;
  double P = 0.0;
  if (method == 2 || method == 3) {
    // Without a heart rate the physical model answers, as it is.
    if (!conPulso) return Potencia_Estimada_Punto(i, 4);
    if (method == 2)
      P = sex == 0 ? (-55.0969 + 0.6309 * hr + 0.1988 * W + 0.2017 * A) * medidas_track::kKJMinAWatts
                   : (-20.4022 + 0.4472 * hr - 0.1263 * W + 0.074 * A) * medidas_track::kKJMinAWatts;
    else
      P = sex == 0 ? (-95.7735 + 0.271 * A + 0.394 * W + 0.404 * V + 0.634 * hr) * medidas_track::kKJMinAWatts
                   : (-59.3954 + 0.274 * A + 0.103 * W + 0.380 * V + 0.450 * hr) * medidas_track::kKJMinAWatts;
  } else {
    int actividad = TCategoriaTrack::Get_Default_Value(medidas_track::kCampoActividad);
    for (int k = 0; k < summary.categorias.Numero(); ++k) {
      const TCategoriaTrack& c = summary.categorias[summary.categorias.Base() + k];
      if (c.campo == medidas_track::kCampoActividad && c.valor >= 0) actividad = c.valor;
    }
    double v = Velocidad_Punto(i, false, 16);
    const double g = std::clamp(double(Calcula_Pendiente_Punto(i)), -2.0, 2.0);
    const double vMin = Config ? Config->MinSpeed_Moving2 : 0.14;
    const double gMin = Config ? Config->MinSlope_Energy : 5.0;
    if (v < vMin && std::fabs(g) < gMin) v = 0.0;
    if (method == 1) {
      double k = 4.187;
      if (medidas_track::ActividadCiclista(actividad))
        k = 4.187 * std::clamp(0.4 + 0.0857 * (3.6 * v - 20.0) / 15.0, 0.4, 0.4857);
      else if (actividad == 4 || actividad == 6)
        k = 3.47521;
      P = W * v * k;
    } else if (medidas_track::ActividadCiclista(actividad)) {
      const double u = 3.6 * v / 1.609344;
      P = 1.1630555 * 7.2 * (u * W * (0.0053 + std::max(0.0, g)) + 0.0083 * u * u * u);
    } else {
      const double s = 3.6 * v, h = std::max(0.0, 100.0 * g);
      const double X = s + s * h * 9.0 / 200.0;
      P = v > 0.0 ? ((1000.0 * X / 60.0 + 17.5) / 60.0) * W * 4.187 : 0.0;
    }
  }
  if (P < 0.0) P = 0.0;
  double cadencia = -1.0;
  if (p.Get_Campo_Global2_xtra(medidas_track::kCampoCadencia, cadencia) && cadencia == 0.0) P = 0.0;
  return float(P);
}

bool TTrack::Incre_Extremos(TRectCoord& r) {
  if (NumPuntos() > 1) return Incre_Extremos_Punts(r, -1, -1);
  return TTrackRutaBase::Incre_Extremos(r);
}

bool TTrack::Incre_Extremos_Punts(TRectCoord& r, int from, int to) const {
  if (!with_positions) return false;
  const int n = NumPuntos();
  from = std::max(0, from);
  if (to < 0 || to > n - 1) to = n - 1;
  bool alguno = false;
  for (int i = from; i <= to; ++i) {
    const TPuntVol& p = Punto(i);
    if (!(p.flags & TPuntVol::kXYValido)) continue;
    r.Incrementa(p.coord, 0, true);
    alguno = true;
  }
  if (!alguno)
    for (int i = from; i <= to; ++i) r.Incrementa(Punto(i).coord, 0, true);
  return true;
}

void TTrack::Incre_Extremos_Temps(TRectCoord& r, const TIntervalSubtrack& interval) const {
  if (!with_positions) return;
  for (int i = 0; i < NumPuntos(); ++i) {
    const TPuntVol& p = Punto(i);
    // The distance from the start is the cumulative one the recalculation
    // keeps in the point.
    const bool dentro = interval.PorDistancia() ? p.distancia >= interval.inicio && p.distancia <= interval.fin
                                                : interval.intervalo.Pertenece(p.tiempo);
    if (dentro) r.Incrementa(p.coord, 0, true);
  }
}
