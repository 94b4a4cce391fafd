#include "elements/tracks/trackrutabase.h"

TTrackRutaBase::TTrackRutaBase(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPSfile(kind, parent) {}

TTrackRutaBase::~TTrackRutaBase() = default;

bool TTrackRutaBase::Rew_Previus(TTemps64_UTC&) { return false; }

bool TTrackRutaBase::FF_Next(TTemps64_UTC&) { return false; }
