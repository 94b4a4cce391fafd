#include "foundation/runtime/intervaltemps.h"

void TIntervalTemps::Incrementa(const TTemps& t) {
  if (Es_NULL()) {
    inicio = t;
    fin = t;
  } else if (t < inicio) {
    inicio = t;
  } else if (t > fin) {
    fin = t;
  }
}

void TIntervalTemps::ModificaIntervalo(const TTemps& t) {
  if (Es_NULL()) {
    inicio = t;
    fin = t;
  } else if (Pertenece(t)) {
    const TTemps mid = inicio + TDifTemps((fin - inicio).segs / 2);
    if (t < mid)
      inicio = t;
    else
      fin = t;
  } else if (t < inicio) {
    inicio = t;
  } else if (t > fin) {
    fin = t;
  }
}

TIntervalTempsUTC::TIntervalTempsUTC(const TTemps64_UTC& a, const TTemps64_UTC& b) {
  if (a < b) {
    inicio = a;
    fin = b;
  } else {
    inicio = b;
    fin = a;
  }
}

void TIntervalTempsUTC::ModificaIntervalo(const TTemps64_UTC& t) {
  if (Es_NULL()) {
    inicio = t;
    fin = t;
  } else if (Pertenece(t)) {
    // The comparison with the middle goes through its calendar time, so it
    // is made at millisecond precision.
    const TTemps64_UTC mid(inicio.segs + (fin.segs - inicio.segs) / 2);
    if (t < TTempsUTC(mid))
      inicio = t;
    else
      fin = t;
  } else if (t < inicio) {
    inicio = t;
  } else if (t > fin) {
    fin = t;
  }
}
