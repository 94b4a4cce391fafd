// Live fixes into a track: the timed append, the repeat test, the ring of
// recent points and the merge of a fix into the last point.

#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/report.h"
#include "model/tree/elementlock.h"

namespace {

// A fix this close in time and place to a point already held is that point again.
constexpr double kVivoMismoInstante = 0.001;
constexpr double kVivoMismoLugar = 2.0;
// Below this an altitude counts as absent.
constexpr float kVivoSinAltura = -1000.0f;
constexpr int kVivoRumboDesconocido = 255;
constexpr int kVivoCodigoBuffer = 4002;

}  // namespace

bool TTrack::Verifica_Posicion_Punto_Temps_Anterior(const TPuntVol& p, int& pos) {
  const int n = NumPuntos();
  if (n == 0 || !p.tiempo.Es_Valido()) return true;
  if (!(p.tiempo < Punto(n - 1).tiempo)) return true;
  // The first point at or after the fix's time: the fix goes before it.
  int k = 0;
  while (k < n && !(Punto(k).tiempo >= p.tiempo)) ++k;
  if (k >= n) return true;
  pos = k;
  const TPuntVol& q = Punto(k);
  if (!((q.tiempo - p.tiempo).segs < kVivoMismoInstante)) return true;
  // Two empty positions (distance -1) are the same place too.
  return !(Distancia(q.coord, p.coord, DISTANCIA_POR_DEFECTO) < kVivoMismoLugar);
}

// Readers (painting, field queries) hold the track's read block on other
// threads: the append is one write.
int TTrack::Anyade_Punto_Temps(TPuntVol& p) {
  TThreadBlockElem block(*this, true, "TTrack::Anyade_Punto_Temps");
  int pos = -1;
  if (!Verifica_Posicion_Punto_Temps_Anterior(p, pos)) return -1;
  const int index = Anyade_Punto(p, pos, true);
  UpdateDistances(nullptr);
  UpdateTimes();
  elevation_accumulator.Calculate();
  if (pos > 0) PreCalculaColorVariable(3);
  return index;
}

int TTrack::Anyade_Punto_Temps_cp(const TPuntVol& p) {
  auto* copia = new TPuntVol(this, p);
  const int r = Anyade_Punto_Temps(*copia);
  if (r < 0) delete copia;
  return r;
}

void TTrack::Anyade_Punto_Buffer(const TPuntVol& p, int capacidad, bool crecer) {
  const int n = NumPuntos();
  if (n < capacidad) {
    Anyade_Punto_cp(p, -1, crecer);
    return;
  }
  const int primero = points.Base();
  if (!points.Existe(primero)) {
    Warning_Vornalis(kVivoCodigoBuffer, "TTrack::Anyade_Punto_Buffer: the first point of the buffer is missing",
                     eWarnDebug);
    points.Elimina_sinDelete(primero);
    return;
  }
  TPuntVol* reciclado = &points[primero];
  points.Elimina_sinDelete(primero);
  *reciclado = p;
  // The copy took p's parent; the ring keeps its own points.
  reciclado->SetPadre(this);
  // The distances of the point that left no longer lead up to it.
  reciclado->distancia = -1.0f;
  reciclado->distancia_plana = -1.0f;
  Anyade_Punto(*reciclado, -1, crecer);
  UpdateDistanceInPoint(NumPuntos() - 1);
}

bool TTrack::Anyade_Datos_Ultimo_Punto(const TPuntVol& p) {
  const int n = NumPuntos();
  if (n == 0 || !p.tiempo.Es_Valido()) return false;
  TPuntVol& l = Punto(n - 1);
  if (!(p.tiempo == l.tiempo || p.tiempo.CambioDeDia(l.tiempo))) {
    // A point recorded before the altitude was known takes the next one.
    if (l.Altura() < 1.0f && p.Altura() >= 0.0f) l.SetAltura(p.Altura());
    return false;
  }
  l.tiempo = p.tiempo;
  if (l.RumboByte() == kVivoRumboDesconocido && p.RumboByte() != kVivoRumboDesconocido)
    l.SetRumboByte(p.RumboByte());
  if (l.Satelites() <= 0 && p.Satelites() > 0) l.SetSatelites(p.Satelites());
  if (p.coord.GetAltura() >= kVivoSinAltura) l.SetAltura(p.coord.GetAltura());
  if (p.altura_gps >= kVivoSinAltura) l.altura_gps = p.altura_gps;
  if (p.altura_baro >= kVivoSinAltura) l.altura_baro = p.altura_baro;
  if (l.vel_suelo <= 0.0f && p.vel_suelo > 0.0f) l.vel_suelo = p.vel_suelo;
  return true;
}
