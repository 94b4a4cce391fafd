#include "elements/vectorfast/mapavectorialfast.h"

TMapaVectorialFast::TMapaVectorialFast(TMapa& map) : mapa(map) {}

TMapaVectorialFast::~TMapaVectorialFast() = default;

const char* TMapaVectorialFast::GetCountryKeyboard() { return nullptr; }

bool TMapaVectorialFast::GetNetCategory(const TPuntoCoord&, int&) { return false; }
