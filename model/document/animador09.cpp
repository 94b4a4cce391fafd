#include "model/document/animador09.h"

#include "elements/tracks/trackrutabase.h"
#include "model/config/config.h"

float TAnimador09::Get_Velocidad_Anim() const {
  if (pausa) return 0.0f;
  double s = (1.0 / escala_tiempo) * float(Config->Velocidad);
  if (rebobinando || avanzando) s *= kFactorBobinado;
  return float(rebobinando ? -s : s);
}

TTemps64_UTC TAnimador09::TempsVol(const TTrackRutaBase& track) const {
  if (int(Config->Animation_Time_Mode) == 0 || !vuelo || &track == vuelo) return ara;
  return TTemps64_UTC(track.Hora__Salida()) + (ara - TTemps64_UTC(vuelo->Hora__Salida()));
}

void TAnimador09::Rew_Previus() {
  if (vuelo) vuelo->Rew_Previus(ara);
}

void TAnimador09::FF_Next() {
  if (vuelo) vuelo->FF_Next(ara);
}
