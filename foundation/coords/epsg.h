#pragma once
// Finds the WKT text of an EPSG code in "wkt_catalogo.dat" beside the
// program: a token "EPSG=<code>" followed by a token holding the text. The
// file is opened, scanned from its start and closed on every call.

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

class Twkt_Catalogo {
 public:
  static constexpr const char* kFichero = "wkt_catalogo.dat";

  static bool GetProyTotString(int code, DString& text, DString& error);
  // The datum name and "projection,param=value,..." of a code; the datum is
  // left unchanged when the text names none, and a text without a
  // projection gives an empty projection.
  static bool Interpreta(int code, DString& datum, DString& projection, DString& error);

  // The same over a catalogue at `path`.
  static bool GetProyTotString(const TStringNomFitx& path, int code, DString& text, DString& error);
  static bool Interpreta(const TStringNomFitx& path, int code, DString& datum, DString& projection,
                         DString& error);
};
