#include "model/config/coordsort.h"

#include "foundation/maths/geopoints.h"

TcoordConfig::TcoordConfig(bool bind, const char* section, const char* key, TConfiguracion& store,
                           const char* defaultText)
    : TstringConfig(bind, section, key, store, defaultText, false) {}

TcoordConfig::~TcoordConfig() = default;

TcoordConfig& TcoordConfig::operator=(const TPuntoCoord& point) {
  DString text;
  point.Graba_Str(text, ",", kProyGeo);
  SetValorStr(text.c_str(), true);
  return *this;
}

TcoordConfig::operator TPuntoCoord() {
  TPuntoCoord p;
  (void)p.Lee_Str(DString(cc_str()), ",", kProyGeo);
  p.SetAltura(-9999);
  return p;
}

TSortByConfig::TSortByConfig(const char* section, const char* fieldKey, const char* directionKey,
                             TConfiguracion& store, int defaultField, int defaultDirection)
    : campo(true, section, fieldKey, store, defaultField),
      sentido(true, section, directionKey, store, defaultDirection == 0 ? 1 : defaultDirection) {}

void TSortByConfig::Set(int field, int direction) {
  campo = field;
  sentido = direction;
}
