// IGC extension codes and the L record of registered fields.
#include "model/fields/campos_igc.h"

#include <cstring>

#include "foundation/text/vectors.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"

namespace {

struct TCodigoIGC {
  const char* code;
  TEnumCampo field;
  bool written;  // the code the writer uses for the field
};

// The IGC standard's extension codes for the values the program keeps.
constexpr TCodigoIGC kCodigos[] = {
    {"VAR", 10, true},  {"IAS", 4, true},   {"TAS", 4, false},  {"HDM", 16, false}, {"HDT", 16, true},
    {"GSP", 3, true},   {"SIV", 13, false}, {"SIU", 13, true},  {"WDI", 9, true},   {"WVE", 8, true},
    {"TMP", 74, true},  {"ACX", 50, true},  {"ACY", 51, true},  {"ACZ", 52, true},  {"PUL", 376, true},
    {"DST", 14, true},  {"RPM", 377, true},
};

constexpr char kClaveLX[] = "LXVL FIELD:";
constexpr int kLargoClaveLX = sizeof(kClaveLX) - 1;

// The record splits at ",": nothing in a piece may hold one.
DString SinComas(const char* text) {
  DString t(text);
  t.Sustituye(',', ' ');
  return t;
}

}  // namespace

TEnumCampo Busca_Campo_IGC3(const char* code) {
  if (!code) return -1;
  for (const TCodigoIGC& c : kCodigos)
    if (std::strcmp(code, c.code) == 0) return c.field;
  return -1;
}

void Set_Campo_IGC3(TEnumCampo field, DString& code) {
  for (const TCodigoIGC& c : kCodigos)
    if (c.written && c.field == field) {
      code = c.code;
      return;
    }
  code = "XXX";
}

void Guarda_LXVL_FIELD_Campo(TEnumCampo field, DString& text) {
  DString name;
  Nombre_Campo(field, name, 0);
  text = kClaveLX;
  text << SinComas(IDCampoRegistrado(field)) << ',' << SinComas(name) << ',' << int(Magnitud_Campo(field));
}

TEnumCampo Lee_LXVL_FIELD_Campo(const char* text) {
  if (!text || std::strlen(text) < size_t(kLargoClaveLX)) return 0;
  const DString rest(text + kLargoClaveLX);
  VectorS<DString> pieces(4, 4);
  rest.Separa_En_Palabras(",", pieces, -1, false, false);
  if (pieces.Numero() < 3) return 0;
  return RegistraCampo(pieces[0], pieces[1], TEnumTipoMagnitudes(Numero_Inicial(pieces[2])), -1, -1, true);
}
