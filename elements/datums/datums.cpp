#include "elements/datums/datums.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"

TDatum& TDatum::operator=(const TDatum& d) {
  if (this == &d) return *this;
  Nombre = d.Nombre;
  Nombre_Alt = d.Nombre_Alt;
  Inv_Aplanamiento = d.Inv_Aplanamiento;
  Semieje_Mayor = d.Semieje_Mayor;
  DX = d.DX;
  DY = d.DY;
  DZ = d.DZ;
  Codigo_TOP = d.Codigo_TOP;
  Alias = d.Alias;
  Calcula();
  return *this;
}

bool TDatum::Calcula() {
  double f = 1.0 / Inv_Aplanamiento;
  if (f < 0) return false;
  Excentricidad = std::sqrt(2 * f - f * f);
  E2 = Excentricidad * Excentricidad;
  E2_Prima = E2 / (1 - E2);
  double r = std::sqrt(1 - E2);
  Semieje_Menor = Semieje_Mayor * r;
  A2_B = Semieje_Mayor * Semieje_Mayor / Semieje_Menor;
  E1 = (1 - r) / (1 + r);
  Lista_Alias.clear();
  const char* s = Alias.c_str();
  while (*s) {
    const char* fin = std::strchr(s, ';');
    size_t n = fin ? static_cast<size_t>(fin - s) : std::strlen(s);
    if (n > 0) Lista_Alias.emplace_back(std::string(s, n).c_str());
    s += n;
    if (*s == ';') ++s;
  }
  return true;
}

TElipsoide TDatum::Elipsoide() const {
  TElipsoide el;
  el.a = Semieje_Mayor;
  el.e = Excentricidad;
  el.e2 = E2;
  el.ep2 = E2_Prima;
  el.e1 = E1;
  return el;
}

TListaDatums::~TListaDatums() {
  if (&Datum_Provider() == this) Set_Datum_Provider(nullptr);
}

void TListaDatums::Registra() {
  configurado = Datum_Provider().Datum_Configurado();
  Set_Datum_Provider(this);
}

const TDatum& TListaDatums::operator[](int index) const {
  if (index < 0) index = configurado;
  return *datums.at(static_cast<size_t>(index));
}

TDatum& TListaDatums::operator[](int index) {
  if (index < 0) index = configurado;
  return *datums.at(static_cast<size_t>(index));
}

int TListaDatums::Obten_Datum_Str(const char* nombre) const {
  char n[256];
  Nombre_Datum_Normalizado(nombre, n, sizeof n);
  if (!n[0]) return -1;
  for (size_t i = 0; i < datums.size(); ++i) {
    const TDatum& d = *datums[i];
    if (strcasecmp(d.Nombre.c_str(), n) == 0) return static_cast<int>(i);
    for (const DString& a : d.Lista_Alias)
      if (strcasecmp(a.c_str(), n) == 0) return static_cast<int>(i);
  }
  return -1;
}

const char* TListaDatums::Nombre_Datum(int index) const { return Existe(index) ? (*this)[index].Nombre.c_str() : ""; }

bool TListaDatums::Existe(int index) const {
  if (index == -1) index = configurado;
  return index >= 0 && index < Numero();
}

bool TListaDatums::Anade(const TDatum& d, bool original) {
  auto nuevo = std::make_unique<TDatum>(d);
  if (!nuevo->Calcula()) return false;
  // The program's own datums stay ahead of the user's.
  if (original) {
    datums.insert(datums.begin() + numOriginales, std::move(nuevo));
    ++numOriginales;
  } else {
    datums.push_back(std::move(nuevo));
  }
  return true;
}

int TListaDatums::Crea_Nuevo(const char* nombre) {
  if (datums.empty()) return -1;
  auto nuevo = std::make_unique<TDatum>(*datums[0]);
  nuevo->Nombre = nombre;
  datums.push_back(std::move(nuevo));
  return Numero() - 1;
}

void TListaDatums::Elimina(int index) {
  if (index <= 0 || index >= Numero()) return;
  datums.erase(datums.begin() + index);
  if (index < numOriginales) --numOriginales;
}

bool TListaDatums::AreDatumsIdentical(int i, int j) const {
  const TDatum &a = (*this)[i], &b = (*this)[j];
  return std::fabs(a.Inv_Aplanamiento - b.Inv_Aplanamiento) < 1e-5 &&
         std::fabs(a.Semieje_Mayor - b.Semieje_Mayor) < 1e-5 && std::fabs(a.DX - b.DX) < 1e-5 &&
         std::fabs(a.DY - b.DY) < 1e-5 && std::fabs(a.DZ - b.DZ) < 1e-5;
}

bool TListaDatums::Elipsoide(int index, TElipsoide& out) const {
  if (index < 0) index = configurado;
  if (index < 0 || index >= Numero()) return false;
  out = datums[static_cast<size_t>(index)]->Elipsoide();
  return true;
}
