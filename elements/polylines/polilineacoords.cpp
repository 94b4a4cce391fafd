#include "elements/polylines/polilineacoords.h"

#include "foundation/coords/distancias.h"

TPolilineaCoords::TPolilineaCoords(TElementoGPS* parent, uint8_t t) : TElementoGPS(togPolilinea, parent), tipo(t) {}

TPolilineaCoords::~TPolilineaCoords() = default;

TPolilineaCoords& TPolilineaCoords::operator=(const TPolilineaCoords& other) {
  if (this == &other) return *this;
  tipo = other.tipo;
  puntos = other.puntos;
  anillos = other.anillos;
  return *this;
}

void TPolilineaCoords::Vacia() {
  puntos.Vacia();
  anillos.Vacia();
}

TCjtoPolilineasCoords::TCjtoPolilineasCoords(TElementoGPS* parent) : TElementoGPS(togCjtoPolilineas, parent) {}

TCjtoPolilineasCoords::~TCjtoPolilineasCoords() = default;

TPolilineaCoords& TCjtoPolilineasCoords::Anyade(TPolilineaCoords* l) {
  l->SetPadre(this);
  lineas.Anyade(l);
  return *l;
}

TPolilineaCoords* TCjtoPolilineasCoords::LineaSel() {
  if (lineaSel < 0 || lineaSel >= NumLineas()) return nullptr;
  return &lineas[lineas.Base() + lineaSel];
}

bool TCjtoPolilineasCoords::PuntSelec_es_Extremo() const {
  if (lineaSel < 0 || lineaSel >= NumLineas()) return false;
  const TPolilineaCoords& l = lineas[lineas.Base() + lineaSel];
  return puntoSel1 == 0 || puntoSel1 == l.NumPuntos() - 1;
}

int TCjtoPolilineasCoords::Localiza_Polilinea(const TPuntoCoord& pos, TDatosBuscarPunto& d) {
  d.resultado = -1;
  const double tolerancia = double(d.distancia) * d.metrosPixel;
  for (int i = 0; i < NumLineas(); ++i) {
    if (i == lineaSel) continue;
    const TPolilineaCoords& l = lineas[lineas.Base() + i];
    if (l.NumPuntos() == 0) continue;
    for (int extremo : {0, l.NumPuntos() - 1}) {
      const double m = Distancia(pos, l.Punto(extremo), DISTANCIA_POR_DEFECTO);
      if (m >= 0.0 && m <= tolerancia) {
        d.resultado = i;
        return i;
      }
    }
  }
  return -1;
}
