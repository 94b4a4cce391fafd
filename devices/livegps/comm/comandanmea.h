#pragma once
// TComandaNMEA: one NMEA 0183 sentence that the program sends, built from a
// fix. Only the live position sentence "GGA" is built here; the other
// sentences come with the device link.

#include "foundation/text/dstring.h"

class TDatosGPSActual;

class TComandaNMEA_Base {
 public:
  virtual ~TComandaNMEA_Base() = default;
  // The whole sentence: "$", talker and body, "*", the checksum in two
  // upper-case hex digits, CR LF. Empty before a sentence was built.
  void Forma_Str_Enviar(DString& out) const;
  // The body between "$" and "*" ("GPGGA,...").
  const DString& Cuerpo() const { return cuerpo_; }
  // XOR of the characters between "$" and "*".
  static int Checksum(const char* body);

 protected:
  DString cuerpo_;
};

class TComandaNMEA : public TComandaNMEA_Base {
 public:
  // Builds a sentence of `kind` from fix; false (nothing built) for a kind
  // other than "GGA" or a fix without a position. `decimals` is the number
  // of decimals of the minutes (1 to 6). Satellites below 0 are written 5.
  bool Pon_Punt_Tiempo_Real(const char* kind, const TDatosGPSActual& fix, int decimals);
};
