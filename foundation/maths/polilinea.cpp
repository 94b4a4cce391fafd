#include "foundation/maths/polilinea.h"

void TPoliLinea2D::Anyade(const vector2D& p) { Anyade(new vector2D(p), -1); }

TPoliLinea2D& TPoliLinea2D::operator<<(const TPoliLinea2D& other) {
  for (int i = other.Base(); i < other.Base() + other.Numero(); i++)
    if (other.Existe(i)) Anyade(other[i]);
  return *this;
}

void TPoliLinea2D::Invierte() { VectorIBase::Invierte(); }

void TPoliLinea2D::Cierrate() {
  if (Numero() > 0) Anyade((*this)[Base()]);
}

int TPoliLinea2D::Interseccion2(const segmento2D& s, vector2D& X1, vector2D& X2) const {
  int hallados = 0;
  for (int i = Base() + 1; i < Base() + Numero(); i++) {
    segmento2D lado;
    lado.SetExtremos((*this)[i - 1], (*this)[i]);
    vector2D X;
    if (::Interseccion(lado, s, X, -1) != 1) continue;
    if (hallados == 0) {
      X1 = X;
      hallados = 1;
    } else {
      X2 = X;
      return 2;
    }
  }
  return hallados;
}

bool Interseccion(const TPoliLinea2D& poly, const segmento2D& s, vector2D& X) {
  for (int i = poly.Base() + 1; i < poly.Base() + poly.Numero(); i++) {
    segmento2D lado;
    lado.SetExtremos(poly[i - 1], poly[i]);
    int r = Interseccion(lado, s, X, -1);
    if (r == 1 || r == 3) return true;
  }
  return false;
}
