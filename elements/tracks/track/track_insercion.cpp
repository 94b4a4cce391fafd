// Points entering a track one at a time: insertion, drawn points, the
// point-list services the rest of the model leans on.

#include <algorithm>

#include "elements/tracks/datospuntotrack.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectcoord.h"
#include "model/tree/elementlock.h"
#include "model/tree/elementogps_params.h"

namespace {

// Below this an altitude counts as absent.
constexpr float kInsSinAltura = -1000.0f;
// 1990-01-01 00:00:00 UTC: earlier times are a receiver that never had one.
constexpr double kInsPrimeraFechaValida = 631152000.0;
// Closer than this to both neighbours, the drawn point takes the first one's time.
constexpr double kInsDistanciaNula = 0.001;

}  // namespace

int TTrack::Anyade_Punto(TPuntVol& p, int index, bool crecer) {
  const int n = NumPuntos();
  if (index < 0 || index > n) index = n;
  p.SetPadre(this);
  if (index == n && corte_pendiente) {
    p.SetContinua(false);
    corte_pendiente = false;
  }
  points.Anyade(&p, points.Base() + index);
  if (points_projection != 0) {
    TProyeccionStock proy(static_cast<unsigned short>(points_projection));
    proy.Coords_a_Proyeccion(p.coord, p.pos_proy, -1);
  }
  with_positions = true;
  if (crecer) {
    extent.Incrementa(p.coord, 0, true);
    const float a = p.Altura();
    if (NumPuntos() <= 1) {
      max_altitude = a;
      if (a > kInsSinAltura) min_altitude = a;
    } else {
      max_altitude = std::max(max_altitude, a);
      if (a > kInsSinAltura) min_altitude = std::min(min_altitude, a);
    }
    TeModifique(nullptr);
  }
  return index;
}

int TTrack::Anyade_Punto_cp(const TPuntVol& p, int index, bool crecer) {
  auto* copia = new TPuntVol(this, p);
  return Anyade_Punto(*copia, index, crecer);
}

void TTrack::Inserta_Punto(int index, const TPuntoCoord& pos, bool crecer) {
  const int n = NumPuntos();
  if (n == 0) {
    auto* p = new TPuntVol(this);
    p->Set_Pos(pos);
    TTemps64_UTC ahora;
    ahora.Set_Ahora();
    p->SetTime(ahora);
    Anyade_Punto(*p, index, crecer);
    return;
  }
  TTemps64_UTC t;
  if (index > 0 && index < n - 1) {
    const TPuntVol& a = Punto(index - 1);
    const TPuntVol& b = Punto(index);
    // An empty position answers -1: no distance.
    const double d1 = std::max(0.0, Distancia(pos, a.coord, DISTANCIA_POR_DEFECTO));
    const double d2 = std::max(0.0, Distancia(pos, b.coord, DISTANCIA_POR_DEFECTO));
    if (d1 + d2 < kInsDistanciaNula)
      t = a.tiempo;
    else
      t = a.tiempo + TDifTemps((b.tiempo - a.tiempo).segs * d1 / (d1 + d2));
  } else if (index == 0) {
    t = Punto(0).tiempo;
  } else {
    t = Punto(n - 1).tiempo;
  }
  TDatosPuntoTrack d;
  d.pedidos = TDatosPuntoTrack::kAlturaGPS | TDatosPuntoTrack::kAlturaBaro;
  // Outside the track's times nothing is found: no altitude rather than 0 m.
  d.alturaGPS = d.alturaBaro = TPuntVol::kSinAltura;
  Datos_Por_Tiempo(t, d);

  auto* p = new TPuntVol(this);
  p->coord = pos;
  p->tiempo = t;
  p->flags &= ~TPuntVol::kTiempoValido;
  if (pos.GetAltura() < -999.0f)
    p->SetAlturaGPSBaro(d.alturaGPS, d.alturaBaro);
  else
    p->SetAlturaGPSBaro(pos.GetAltura(), pos.GetAltura());
  p->SetAltura(p->Altura());
  Anyade_Punto(*p, index, crecer);
}

int TTrack::GetNumPointsWithTime() {
  int sinTiempo = 0;
  for (int i = 0; i < NumPuntos(); ++i) {
    TPuntVol& p = Punto(i);
    const bool medido = (p.flags & TPuntVol::kTiempoValido) != 0;
    if (!medido) p.tiempo.Set_NULL();
    if (!medido || p.tiempo.Segs1970() < kInsPrimeraFechaValida) ++sinTiempo;
  }
  return NumPuntos() - sinTiempo;
}

// The chronometers are restartable: Start alone would drop the time run so
// far, so a running one is stopped and started again to keep it.
void TTrack::UpdateTimes() {
  const int n = NumPuntos();
  if (n == 0) return;
  const TPuntVol& l = Punto(n - 1);
  const bool continua = l.Continua() && (!l.datos_tramo || l.datos_tramo->habilitado);
  if (!continua) {
    duration_timer.Stop();
    stopped_timer.Stop();
    return;
  }
  duration_timer.Stop();
  duration_timer.Start();
  stopped_timer.Stop();
  if (IsStopped(n - 1)) stopped_timer.Start();
}

void TTrack::TeModifique(TeModifiqueParam* p) {
  TTrackRutaBase::TeModifique(p);
  needs_recalc = true;
  if (p && (p->flags & kSinRecalcular)) return;
  Recalculate(true, false, true, nullptr);
}

bool TTrack::Modificado(bool all) const { return !never_modified && TTrackRutaBase::Modificado(all); }

void TTrack::MarkDiscontinuity() {
  if (NumPuntos() > 0) corte_pendiente = true;
}

int TTrack::FuncSortPorTemps(const TPuntVol* a, const TPuntVol* b, void*) {
  if (a->tiempo.segs < b->tiempo.segs) return -1;
  if (a->tiempo.segs > b->tiempo.segs) return 1;
  return 0;
}

void TTrack::Reordena_PuntosPorTiempo() { points.Reordena(&TTrack::FuncSortPorTemps, nullptr); }

TPuntoCoord* TTrack::CoordPtr(int i) {
  if (i == kUltimoPunto) i = NumPuntos() - 1;
  if (i == -1) {
    for (int k = 0; k < NumPuntos(); ++k)
      if (!Punto(k).coord.EsNULL()) return &Punto(k).coord;
    return nullptr;
  }
  return PuntoExiste(i) ? &Punto(i).coord : nullptr;
}

float TTrack::Rumbo(int i) {
  const int n = NumPuntos();
  const int a = i - 1;
  if (a < 0 || a >= n) return 0.0f;
  const int desde = a == n - 1 ? a - 1 : a;
  const int hasta = a == n - 1 ? a : a + 1;
  if (desde < 0 || !PuntoExiste(desde) || !PuntoExiste(hasta)) return 0.0f;
  return Demora_Coords(Punto(desde).coord, Punto(hasta).coord, false);
}

bool TTrack::Primer_Punto_ValidoXY(TPuntoCoord& out) const {
  for (int i = 0; i < NumPuntos(); ++i) {
    if (!PuntoExiste(i) || !(Punto(i).flags & TPuntVol::kXYValido)) continue;
    out = Punto(i).coord;
    return true;
  }
  return false;
}


bool TTrack::PuntoExiste(int i) const { return i >= 0 && points.Existe(points.Base() + i); }
