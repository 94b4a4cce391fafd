#include "elements/tracks/puntvolex.h"

TPuntVolEx::TPuntVolEx(const TPuntVolEx& other) : TPuntVol(other) { CopiaPrecision(other); }

TPuntVolEx::~TPuntVolEx() = default;

TPuntVolEx& TPuntVolEx::operator=(const TPuntVolEx& other) {
  if (this == &other) return *this;
  TPuntVol::operator=(other);
  CopiaPrecision(other);
  return *this;
}

void TPuntVolEx::CopiaPrecision(const TPuntVolEx& other) {
  hdop = other.hdop;
  vdop = other.vdop;
  pdop = other.pdop;
  ehpe = other.ehpe;
  evpe = other.evpe;
  ehve = other.ehve;
}
