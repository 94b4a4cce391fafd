#include "elements/maps/mapa.h"

TMapa::TMapa(TElementoGPS* parent) : TChartBase(parent) {}

TMapa::~TMapa() = default;

bool TMapa::Click_Command_Popup_Mapas_Recargar(TStringErr&) { return false; }

TMapa* TMapa::Busca_Mapa(const TElementoGPS*) { return nullptr; }

TMapaVectorialBase* TMapa::GetMapaVectorialEd() { return nullptr; }

int TMapa::Localiza_Punto_Calibracion(IDCcoord&, int, const TPointIG&) { return -1; }

TElementoGPS* TMapa::BuscaTile_En(TPuntoCoord&, IDCcoord&) { return nullptr; }

bool TMapa::Calcula_extremos(TPuntoCoordE&, TPuntoCoordE&, TPuntoCoordE&, TPuntoCoordE&) const { return false; }

void TMapa::Pinta_Marcos(IDCcoord&, int) {}

int64_t TMapa::MemoriaUsada() { return int64_t(sizeof(*this)) + nom.strlen(); }

bool TMapa::Coords_a_Geocode(const TPuntoCoord&, float, TGeoCode&, int, unsigned short, float, float) { return false; }

int TMapa::Geocode_a_Coords(TGeoCode&, VectorP<TGeoCode>&, int, int, DStringCP&, const TPuntoCoord&) { return 0; }
