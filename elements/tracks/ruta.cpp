#include "elements/tracks/ruta.h"

TRuta::TRuta(TElementoGPS* parent) : TTrackRutaBase(togRuta, parent) {}

TRuta::~TRuta() = default;

TBaliza* TRuta::Localiza_Proxima_Baliza_P(const TPuntoCoord& p) { return Baliza_Mas_Proxima(balizas, p); }
