// Where a track was at a time, how far along, which point lies at a
// distance, and its interpolated state at a time. Positions are fractional
// point indices. The look-ups scan from the first point: no index is kept,
// so a live append never has one to keep up.

#include <algorithm>
#include <cmath>

#include "elements/tracks/datospuntotrack.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "foundation/coords/distancias.h"
#include "model/tree/elementlock.h"

namespace posiciones_track {

constexpr double kDtMinimoPos = 0.001;  // s
constexpr double kPasadoFinal = 1.0;    // s after the last point still played as inside
constexpr double kDesplazamientoMinimo = 0.1;  // m: shorter steps give no heading
constexpr TEnumCampo kCampoPulsoPos = 376;

double SegsPos(const TPuntVol& p) { return p.tiempo.Segs1970(); }

double Interp(double a, double b, double f) { return a + (b - a) * f; }

double PulsoDe(const TPuntVol& p) {
  double v = -1.0;
  return p.Get_Campo_Global2_xtra(kCampoPulsoPos, v) ? v : -1.0;
}

}  // namespace posiciones_track

double TTrack::Posicion_TiempoFd(const TTemps64_UTC& t, bool fueraPermitido) const {
  const int n = NumPuntos();
  const int ultimo = last_enabled_point < 1 ? n - 1 : last_enabled_point;
  if (n < 1 || ultimo < 1) return -1.0;
  if (!fueraPermitido && (t < Punto(0).tiempo || t > Punto(ultimo).tiempo)) return -1.0;
  int prev = -1;
  bool prevEnabled = true;
  bool enabled = true;  // the lap in force: points before any header are on the way
  for (int i = 0; i < n; ++i) {
    const TPuntVol& p = Punto(i);
    if (p.datos_tramo) enabled = p.datos_tramo->habilitado;
    if (!enabled) {
      prevEnabled = false;
      continue;
    }
    if (p.tiempo >= t) {
      if (i == 0) return 0.0;
      if (!prevEnabled || p.tiempo == t || prev < 0) return i;
      const double dt = (p.tiempo - Punto(prev).tiempo).segs;
      const double d = (t - Punto(prev).tiempo).segs;
      return dt > posiciones_track::kDtMinimoPos && d < dt ? (i - 1) + d / dt : i - 1;
    }
    prev = i;
    prevEnabled = true;
  }
  return ultimo + 0.5;
}

float TTrack::Posicion_TiempoF(const TTempsUTC& t, bool fueraPermitido) const {
  return float(Posicion_TiempoFd(TTemps64_UTC(t), fueraPermitido));
}

float TTrack::Posicion_Metros_Tiempo(TTempsUTC& t, bool fueraPermitido) const {
  const double p = Posicion_TiempoFd(TTemps64_UTC(t), fueraPermitido);
  const int n = NumPuntos();
  if (p < 0.0 || n <= 1) return -1.0f;
  const int k = std::min(int(std::floor(p)), n - 1);
  const double f = p - k;
  if (k == 0 && f == 0.0) {
    t = TTempsUTC(Punto(0).tiempo);
    return Punto(0).distancia;
  }
  const float ck = Punto(k).distancia;
  // The last stretch is interpolated like any other; only past the last
  // point does the distance stop.
  if (k == n - 1 || f == 0.0) return ck;
  const float ck1 = Punto(k + 1).distancia;
  if (ck < 0.0f || ck1 < 0.0f) return -1.0f;
  return float(ck + f * (ck1 - ck));
}

int TTrack::Posicion_Distancia(double d) const {
  const int n = NumPuntos();
  for (int i = 0; i < n; ++i)
    if (Punto(i).distancia >= d) return i;
  return n - 1;
}

bool TTrack::Intervalo_a_Punts(const TIntervalSubtrack& interval, float& from, float& to) const {
  const int n = NumPuntos();
  if (n == 0 || interval.Es_NULL()) return false;
  from = to = -1.0f;
  if (interval.PorDistancia()) {
    from = float(Posicion_Distancia(interval.inicio));
    to = float(Posicion_Distancia(interval.fin));
  } else {
    from = float(Posicion_TiempoFd(interval.intervalo.inicio, false));
    to = float(Posicion_TiempoFd(interval.intervalo.fin, false));
  }
  if (from >= 0.0f && to >= 0.0f) return true;
  if (from < 0.0f && to >= 0.0f) {
    from = 0.0f;
    return true;
  }
  if (to < 0.0f && from >= 0.0f) {
    to = float(n - 1);
    return true;
  }
  // Both ends off the track: it may lie wholly inside the interval.
  const TTemps64_UTC& t0 = Punto(0).tiempo;
  if (!interval.PorDistancia() && interval.intervalo.inicio < t0 && t0 < interval.intervalo.fin) {
    from = 0.0f;
    to = float(n - 1);
  }
  return false;
}

bool TTrack::Datos_Por_Tiempo(const TTemps64_UTC& t, TDatosPuntoTrack& d) {
  TThreadBlockElem block(*this, false, "TTrack::Datos_Por_Tiempo");
  const int n = NumPuntos();
  if (n < 2) return false;
  d.rumbo = 0.0f;
  d.inclinacion = 0.0f;
  d.valor400 = 0.0f;
  d.campo = TValCampo();
  d.adjunto = nullptr;

  const double p = Posicion_TiempoFd(t, true);
  bool unido = true;
  const double pr = std::round(p);
  if (std::fabs(p - pr) < 1e-6 && p > 0.9) unido = PuntoEnabled(int(pr) - 1);
  d.estado1 = false;

  if (p <= 0.0) {
    const TPuntVol& a = Punto(0);
    d.estado2 = false;
    d.pos = a.coord;
    d.distancia = 0.0f;
    d.alturaGPS = a.altura_gps;
    d.alturaBaro = a.altura_baro;
    d.valor8 = a.altura_suelo;
    d.vario = Vario(0, 1);
    d.rumbo = d.valor4 = d.inclinacion = d.velocidad = 0.0f;
    return true;
  }

  const int i0 = std::min(int(std::floor(p + 1e-9)), n - 1);
  const int i1 = unido ? std::min(int(std::floor(p + 1e-9)) + 1, n - 1) : i0;
  const TPuntVol& a = Punto(i0);
  const TPuntVol& b = Punto(i1);
  d.estado2 = true;
  const double t0 = posiciones_track::SegsPos(a), t1 = posiciones_track::SegsPos(b);
  double tq = t.Segs1970();
  if (tq > t1 + posiciones_track::kPasadoFinal) {
    d.estado1 = true;
    tq = t1;
  }
  const double f = t1 > t0 ? (tq - t0) / (t1 - t0) : 0.0;
  d.satelites = b.Satelites();

  if (d.pedidos & TDatosPuntoTrack::kInclinacion) {
    float r0, lat0, lon0, r1, lat1, lon1;
    vector3Df acc;
    AceleracionesRadios_Punto(i1, r1, lat1, lon1, false, acc);
    AceleracionesRadios_Punto(i0, r0, lat0, lon0, false, acc);
    d.inclinacion = float(posiciones_track::Interp(std::atan(lat0 / 9.8), std::atan(lat1 / 9.8), f));
    d.acel[0] = lon0;
    d.acel[1] = lat0;
    d.acel[2] = r0;
  }

  vector2D D(0.0, 0.0);
  DistanciaXY(a.coord, b.coord, D);

  if (d.pedidos & TDatosPuntoTrack::kPosicion) {
    d.pos = b.coord;
    d.pos.Set_x(posiciones_track::Interp(a.coord.Get_x(), b.coord.Get_x(), f));
    d.pos.Set_y(posiciones_track::Interp(a.coord.Get_y(), b.coord.Get_y(), f));
    d.pos.SetAltura(float(posiciones_track::Interp(a.coord.GetAltura(), b.coord.GetAltura(), f)));
    d.distancia = float(a.distancia + Distancia_Entre(i0, i1, true, false) * f);
  }
  if (d.pedidos & TDatosPuntoTrack::kValor8) d.valor8 = float(posiciones_track::Interp(a.altura_suelo, b.altura_suelo, f));
  if (d.pedidos & TDatosPuntoTrack::kValor400) d.valor400 = float(posiciones_track::Interp(posiciones_track::PulsoDe(a), posiciones_track::PulsoDe(b), f));
  if (d.pedidos & TDatosPuntoTrack::kAlturaGPS) d.alturaGPS = float(posiciones_track::Interp(a.altura_gps, b.altura_gps, f));
  if (d.pedidos & TDatosPuntoTrack::kAlturaBaro) d.alturaBaro = float(posiciones_track::Interp(a.altura_baro, b.altura_baro, f));
  if (d.pedidos & TDatosPuntoTrack::kVelocidad)
    d.velocidad = float(posiciones_track::Interp(Velocidad_Punto(i0, false, 1), Velocidad_Punto(i1, false, 1), f));
  if (d.pedidos & TDatosPuntoTrack::kValor4) d.valor4 = float(posiciones_track::Interp(a.vel, b.vel, f));
  if (d.pedidos & TDatosPuntoTrack::kVario) d.vario = float(posiciones_track::Interp(Vario(i0, 1), Vario(i1, 1), f));
  if (d.pedidos & TDatosPuntoTrack::kCampo) {
    TValCampo v0, v1;
    TParamsRetValCampo pr0, pr1;
    const bool hay0 = Retorna_Val_Campo_Punto(d.numCampo, i0, v0, pr0);
    const bool hay1 = Retorna_Val_Campo_Punto(d.numCampo, i1, v1, pr1);
    if (hay0) {
      d.campo = v0;
      if (hay1) d.campo.number = posiciones_track::Interp(v0.number, v1.number, f);
    }
  }
  if (d.pedidos & TDatosPuntoTrack::kAdjunto) {
    d.offsetAdjunto = TDifTemps(0.0);
    d.adjunto = a.GetContenedor();
    if (!d.adjunto) {
      const int s = Punto_Inicio_Tramo(i0);
      if (s >= 0 && Punto(s).datos_tramo) {
        d.adjunto = Punto(s).datos_tramo->adjuntos;
        d.offsetAdjunto = TDifTemps(t.Segs1970() - posiciones_track::SegsPos(Punto(s)));
      }
    }
  }

  const bool rumbo = d.pedidos & (TDatosPuntoTrack::kRumbo | TDatosPuntoTrack::kRumboSuave);
  bool rumboCalculado = false;
  if (rumbo && (std::fabs(D.x) > posiciones_track::kDesplazamientoMinimo || std::fabs(D.y) > posiciones_track::kDesplazamientoMinimo)) {
    double h = std::atan2(D.y, D.x);
    rumboCalculado = true;
    if (d.pedidos & TDatosPuntoTrack::kRumboSuave) {
      // Across the turn into or out of this stretch the heading blends
      // with the neighbouring stretch's, so playback does not jump.
      const double mid = (t0 + t1) / 2;
      const bool primeraMitad = mid > tq;
      int desde = -1, hasta = -1;
      double ini = 0.0, fin = 0.0;
      if (primeraMitad && i1 - 2 >= 0 && unido) {
        desde = i1 - 2;
        hasta = i0;
        ini = (posiciones_track::SegsPos(Punto(i1 - 2)) + t0) / 2;
        fin = mid;
      } else if (!primeraMitad && i1 + 1 < n && unido) {
        desde = i1;
        hasta = i1 + 1;
        ini = mid;
        fin = (posiciones_track::SegsPos(Punto(i1 + 1)) + t1) / 2;
      }
      vector2D D2(0.0, 0.0);
      if (desde >= 0 && DistanciaXY(Punto(desde).coord, Punto(hasta).coord, D2) &&
          (std::fabs(D2.x) > posiciones_track::kDesplazamientoMinimo || std::fabs(D2.y) > posiciones_track::kDesplazamientoMinimo)) {
        const double h2 = std::atan2(D2.y, D2.x);
        double base = primeraMitad ? h2 : h;
        double objetivo = primeraMitad ? h : h2;
        const double w = fin > ini ? (tq - ini) / (fin - ini) : 0.0;
        if (objetivo < base) objetivo += 2 * M_PI;
        double diff = objetivo - base;
        if (diff > M_PI) diff -= 2 * M_PI;
        h = base + diff * w;
        if (h < 0.0) h += 2 * M_PI;
      }
    }
    d.rumbo = float(h);
  }
  if (rumboCalculado && (d.pedidos & TDatosPuntoTrack::kRumboBrujula)) {
    double r = std::fmod(M_PI / 2 - d.rumbo, 2 * M_PI);
    if (r < 0.0) r += 2 * M_PI;
    d.rumbo = float(r);
  }
  return true;
}
