#include "elements/tracks/track.h"

#include "foundation/runtime/temps.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoFecha = 1;
constexpr TEnumCampo kCampoHora = 2;

}  // namespace

TTrack::TTrack(TElementoGPS* parent) : TElementoGPSfile(togTrack, parent) {}

// The points go while the track is whole: their destruction notices climb
// through it.
TTrack::~TTrack() { puntos.Vacia(); }

void TTrack::Anyade_Punto(TPuntVol* p) {
  p->SetPadre(this);
  puntos.Anyade(p, -1);
}

void TTrack::ReallocaDatosExtra() {
  const int antes = campos_extra.sizeof_DatosExtraBin();
  campos_extra.CalculaParams_ExtraDataBin(false);
  if (campos_extra.sizeof_DatosExtraBin() == antes) return;
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).ReAllocDatosExtraBin(antes);
}

void TTrack::Vacia() {
  puntos.Vacia();
  TElementoGPSfile::Vacia();
}

bool TTrack::Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) {
  if (i < 0 || i >= puntos.Numero()) return false;
  TPuntVol& punto = Punto(i);
  if (f == kCampoFecha || f == kCampoHora) {
    if (!punto.TempsValid()) return false;
    const TTempsUTC t(punto.tiempo);
    v.number = punto.tiempo.Segs1970();
    if (f == kCampoFecha)
      t.A_str_dd_mm_aaaa(v.text);
    else
      t.A_str_Hora(v.text, true, true, true, false, true);
    return true;
  }
  return punto.Retorna_Val_Campo_Global2(f, v, p);
}
