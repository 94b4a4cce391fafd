// Distances along the points and the values at a moment.

#include <algorithm>
#include <cmath>

#include "elements/tracks/datospuntotrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"

namespace {

double Tramo(const TPuntoCoord& a, const TPuntoCoord& b) {
  const double d = Distancia(a, b, DISTANCIA_POR_DEFECTO);
  return d > 0.0 ? d : 0.0;
}

float Interpola(float a, float b, double f) { return float(a + (b - a) * f); }

}  // namespace

double TTrack::Distancia_Hasta(int i) const {
  double d = 0.0;
  for (int k = 1; k <= i && k < NumPuntos(); ++k) d += Tramo(Punto(k - 1).coord, Punto(k).coord);
  return d;
}

double TTrack::TotalDistance() const { return Distancia_Hasta(NumPuntos() - 1); }

bool TTrack::Datos_Por_Tiempo(const TTemps64_UTC& t, TDatosPuntoTrack& d) {
  const double fd = Posicion_TiempoFd(t, false);
  if (fd < 0.0) return false;
  const int ultimo = NumPuntos() - 1;
  const int i = fd >= ultimo ? ultimo - 1 : int(fd);
  const double f = fd - i;
  const TPuntVol& a = Punto(i);
  const TPuntVol& b = Punto(i + 1);
  const double dt = (b.tiempo - a.tiempo).segs;
  const double tramo = Tramo(a.coord, b.coord);

  if (d.pedidos & TDatosPuntoTrack::kPosicion) {
    d.pos = a.coord;
    d.pos.Set_x(a.coord.Get_x() + (b.coord.Get_x() - a.coord.Get_x()) * f);
    d.pos.Set_y(a.coord.Get_y() + (b.coord.Get_y() - a.coord.Get_y()) * f);
    d.pos.SetAltura(Interpola(a.coord.GetAltura(), b.coord.GetAltura(), f));
    d.distancia = float(Distancia_Hasta(i) + tramo * f);
  }
  if (d.pedidos & (TDatosPuntoTrack::kRumbo | TDatosPuntoTrack::kRumboSuave | TDatosPuntoTrack::kRumboBrujula)) {
    float r = tramo > 0.0 ? std::max(0.0f, Demora_Coords(a.coord, b.coord, true)) : 0.0f;
    if (d.pedidos & TDatosPuntoTrack::kRumboBrujula) {
      r = std::fmod(r, float(2 * M_PI));
      if (r < 0) r += float(2 * M_PI);
    }
    d.rumbo = r;
  }
  if (d.pedidos & TDatosPuntoTrack::kAlturaGPS) d.alturaGPS = Interpola(a.altura_gps, b.altura_gps, f);
  if (d.pedidos & TDatosPuntoTrack::kAlturaBaro) d.alturaBaro = Interpola(a.altura_baro, b.altura_baro, f);
  if (d.pedidos & TDatosPuntoTrack::kVario) {
    if (a.vario > TPuntVol::kSinVario && b.vario > TPuntVol::kSinVario)
      d.vario = Interpola(a.vario, b.vario, f);
    else
      d.vario = dt > 0.0 ? float((b.coord.GetAltura() - a.coord.GetAltura()) / dt) : 0.0f;
  }
  if (d.pedidos & TDatosPuntoTrack::kVelocidad) {
    if (a.vel_suelo > 0.0f && b.vel_suelo > 0.0f)
      d.velocidad = Interpola(a.vel_suelo, b.vel_suelo, f);
    else
      d.velocidad = dt > 0.0 ? float(tramo / dt) : 0.0f;
  }
  if (d.pedidos & TDatosPuntoTrack::kInclinacion) {
    d.inclinacion = 0.0f;
    d.acel[0] = d.acel[1] = d.acel[2] = 0.0f;
  }
  d.satelites = (f < 0.5 ? a : b).Satelites();
  // Attachments (TContenedor) are not kept by points yet.
  if (d.pedidos & TDatosPuntoTrack::kAdjunto) d.adjunto = nullptr;
  return true;
}
