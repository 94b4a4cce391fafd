#include "devices/movingmap/grabacion/grabacionmovil.h"

#include "devices/movingmap/movil/movil.h"
#include "elements/tracks/puntvolex.h"
#include "foundation/runtime/report.h"
#include "foundation/system/datosgps/datosgps.h"
#include "model/tree/elementlock.h"

namespace {

constexpr int kGrabCodigoExcepcion = 4003;

}  // namespace

TGrabacionMovil::TGrabacionMovil(TDatosMovilRivezoRud& movil) : movil_(movil) {
  BufferInterno.live = true;
  for (int i = 0; i < kPuntosBuffer; ++i) BufferInterno.Anyade_Punto(new TPuntVol(&BufferInterno));
}

TTrack* TGrabacionMovil::TrackGrabacion() const { return movil_.track; }

bool TGrabacionMovil::AnyadePunto(const TDatosGPSActual& fix, bool actualizar) {
  if (!fix.IsFixed()) return false;
  TPuntVolEx punto;
  fix.Exporta_a_PuntVolEx(punto);
  return AnyadePunto(punto, actualizar);
}

bool TGrabacionMovil::AnyadePunto(const TPuntVol& punto, bool actualizar) {
  TThreadBlockElem block(movil_, false, "MMap:Anyade");
  try {
    if (UpdateLastPointToInternalBuffer(punto)) {
      UpdateLastPointToRecordedTrack(punto);
      return false;
    }
    AddPointToInternalBuffer(punto, actualizar);
    movil_.SetUltimo(punto.coord, punto.tiempo);
    if (TTrack* t = TrackGrabacion()) ConsolidatePoint(punto, *t);
    return true;
  } catch (...) {
    Warning_Vornalis(kGrabCodigoExcepcion, "catch(...) => TDatosMovilRivezoRud::Anyade =>", eWarnDebug);
    return false;
  }
}

bool TGrabacionMovil::UpdateLastPointToInternalBuffer(const TPuntVol& punto) {
  TThreadBlockElem block(BufferInterno, true, "MMap:Anyade");
  if (!BufferInterno.Anyade_Datos_Ultimo_Punto(punto)) return false;
  BufferInterno.UpdateDistanceInPoint(BufferInterno.NumPuntos() - 1);
  return true;
}

void TGrabacionMovil::UpdateLastPointToRecordedTrack(const TPuntVol& punto) {
  TTrack* t = TrackGrabacion();
  if (!t) return;
  TThreadBlockElem block(*t, true, "MMap:Anyade-2");
  t->Anyade_Datos_Ultimo_Punto(punto);
}

void TGrabacionMovil::AddPointToInternalBuffer(const TPuntVol& punto, bool actualizar) {
  TThreadBlockElem block(BufferInterno, true, "MMap:Anyade-3");
  BufferInterno.Anyade_Punto_Buffer(punto, kPuntosBuffer, actualizar);
}

// Painting and the field queries read the track under its read block on
// the main thread: the append is a write, not a change under the mobile's
// block alone.
void TGrabacionMovil::ConsolidatePoint(const TPuntVol& punto, TTrack& track) {
  TThreadBlockElem block(track, true, "MMap:Anyade-8");
  track.live = true;
  track.Anyade_Punto_Temps_cp(punto);
}
