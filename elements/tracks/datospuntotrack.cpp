#include "elements/tracks/datospuntotrack.h"

#include "elements/tracks/trackrutabase.h"

TDatosPuntoTrack::TDatosPuntoTrack() = default;

TDatosPuntoTrack::~TDatosPuntoTrack() = default;

bool TTrackRutaBase::Datos_Por_Tiempo(const TTemps64_UTC&, TDatosPuntoTrack&) { return false; }

