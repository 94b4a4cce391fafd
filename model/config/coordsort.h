#pragma once
// Two small setting types of the settings object: a geographic position
// kept as text (the last GPS fix), and the sort order of a list, a data
// field and a direction, kept as two integers.

#include "foundation/runtime/settings/varconfig.h"

class TConfiguracion;
class TPuntoCoord;

// A position stored as "A,<lat>ºN|S,<lon>ºE|W" (TPuntoCoord::Graba_Str,
// geographic degrees, 8 decimals). The altitude is never kept.
class TcoordConfig : public TstringConfig {
 public:
  TcoordConfig(bool bind, const char* section, const char* key, TConfiguracion& store, const char* defaultText);
  ~TcoordConfig() override;
  using TstringConfig::operator=;

  // Writes the point's text; nothing is written when the text is the same.
  TcoordConfig& operator=(const TPuntoCoord& point);
  // The stored text as a position with the altitude -9999; a text that does
  // not parse gives a new, empty position.
  operator TPuntoCoord();
};

class TSortByConfig {
 public:
  // A default direction of 0 is read as 1; a direction set later may be 0.
  TSortByConfig(const char* section, const char* fieldKey, const char* directionKey, TConfiguracion& store,
                int defaultField, int defaultDirection);

  // Each integer is written only when it changes.
  void Set(int field, int direction);

  TintConfig campo;    // TEnumCampo of the data field sorted by
  TintConfig sentido;  // 1 or -1
};
