#include "foundation/maths/geopoints.h"

#include <cmath>

#include "foundation/maths/utm.h"
#include "foundation/text/dustring.h"
#include "foundation/text/stringerr.h"

void TZona::Set_Letra_Grados(double lat) {
  if (std::isnan(lat)) return;
  if (lat > 84) {
    letra = 'Z';
    return;
  }
  if (lat <= -80) {
    letra = 'A';
    return;
  }
  // Upper bounds of the bands from -72 up; the letters skip I and O.
  static const char kLetras[] = "CDEFGHJKLMNPQRSTUVWX";
  int i = 0;
  double top = -72;
  while (lat > top && top < 72) {
    ++i;
    top += 8;
  }
  if (lat > 72) i = 19;  // (72, 84] is the one 12-degree band
  letra = kLetras[i];
}

const char* TPuntoGrados::CharGrados() {
  static const char* const texto = DUString::default_codepage == 65001 ? "\xC2\xBA" : "\xBA";
  return texto;
}

void TPuntoUTM::Set_Zona_UTM(const TZona& z) {
  if (z == zona) return;
  TStringErr err;
  Convierte_Zona__UTM(*this, z, err);
}

bool TPuntoCoord::A_Grados(TPuntoGrados& g, int) const {
  g.x = Get_x();
  g.y = Get_y();
  g.altura = altura;
  return true;
}

bool TPuntoCoord::A_UTM(TPuntoUTM& u, int datum) const {
  TPuntoGrados g;
  A_Grados(g, datum);
  TStringErr err;
  return Grados_a_UTM(g, u, datum, datum, err, nullptr);
}

TPuntoCoord& TPuntoCoord::operator=(const TPuntoUTM& u) {
  TPuntoGrados g;
  TStringErr err;
  if (UTM_a_Grados(u, g, -1, -1, err)) {
    Set_x(g.x);
    Set_y(g.y);
  } else {
    // Storing the half-computed or initial degrees would invent a place.
    Vacia();
  }
  altura = u.altura;
  return *this;
}
