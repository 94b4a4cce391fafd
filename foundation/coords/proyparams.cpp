#include "foundation/coords/proyparams.h"

#include <cmath>

bool TParamProy::operator==(const TParamProy& o) const {
  if (tipo != o.tipo) return false;
  switch (tipo) {
    case kCoord:
      if (latitud != o.latitud) return false;
      [[fallthrough]];
    case kDouble:
      return valorDouble && o.valorDouble && std::fabs(*valorDouble - *o.valorDouble) <= 1e-6;
    case kInt:
      return valorInt && o.valorInt && *valorInt == *o.valorInt;
    case kNS:
      return valorBool && o.valorBool && *valorBool == *o.valorBool;
    case kChar:
      return valorChar && o.valorChar && *valorChar == *o.valorChar;
    default:
      return false;
  }
}

int TParamsProy::Nuevo(TParamProy* p, const char* name) {
  p->nombre = name ? name : "";
  return Anyade(p, -1);
}

int TParamsProy::Anyade_Coord(double& value, const char* name, bool latitude) {
  auto* p = new TParamProy;
  p->tipo = TParamProy::kCoord;
  p->valorDouble = &value;
  p->latitud = latitude;
  return Nuevo(p, name);
}

int TParamsProy::Anyade_Double(double& value, const char* name) {
  auto* p = new TParamProy;
  p->tipo = TParamProy::kDouble;
  p->valorDouble = &value;
  return Nuevo(p, name);
}

int TParamsProy::Anyade_int(int& value, const char* name, int min, int max) {
  auto* p = new TParamProy;
  p->tipo = TParamProy::kInt;
  p->valorInt = &value;
  p->minimo = min;
  p->maximo = max;
  return Nuevo(p, name);
}

int TParamsProy::Anyade_NS(bool& value, const char* name) {
  auto* p = new TParamProy;
  p->tipo = TParamProy::kNS;
  p->valorBool = &value;
  return Nuevo(p, name);
}

int TParamsProy::Anyade_char(char& value, const char* name, int min, int max) {
  auto* p = new TParamProy;
  p->tipo = TParamProy::kChar;
  p->valorChar = &value;
  p->minimo = min;
  p->maximo = max;
  return Nuevo(p, name);
}
