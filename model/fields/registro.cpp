// The registry of fields created at run time, and the small questions
// asked of any field.
#include "model/fields/registro.h"

#include <climits>

#include "foundation/runtime/language/idiomagps.h"
#include "model/fields/campos.h"

namespace {

TCamposRegistrados* g_registro = nullptr;
bool g_prototipo = false;

TCamposRegistrados& Registro() {
  if (!g_registro) g_registro = new TCamposRegistrados;
  return *g_registro;
}

// The kind that an id's prefix ("Wpt:...") gives, or the one passed.
int32_t TipoPorPrefijo(const DString& id, int32_t objectKind) {
  const int colon = id.strchr(0, ':');
  if (colon <= 0) return objectKind;
  const DString prefix = id.SubString(0, colon);
  if (prefix == "TrkPnt") return 33;
  if (prefix == "Wpt") return 2;
  if (prefix == "Trk") return 0;
  return objectKind;
}

}  // namespace

TCamposRegistrados* CamposRegistrados() { return g_registro; }

TCampoRegistrado* TCamposRegistrados::Busca(TEnumCampo field) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].field == field) return const_cast<TCampoRegistrado*>(&(*this)[i]);
  return nullptr;
}

void TCamposRegistrados::Anyade_CamposR_tipo(TCampos& campos, int32_t objectKind) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].objectKind == objectKind) campos << (*this)[i].field;
}

TEnumCampo RegistraCampo(const char* id, const char* name, TEnumTipoMagnitudes magnitude, int32_t objectKind,
                         int32_t command, bool show) {
  TCamposRegistrados& r = Registro();
  const CDString idText(id), nameText(name);
  for (int i = 0; i < r.Numero(); ++i) {
    TCampoRegistrado& c = r[i];
    if (c.id != idText.c_str()) continue;
    // The name as given: an entry whose name was translated keeps it apart.
    if (c.name != nameText.c_str() && (c.untranslatedName.IsEmpty() || c.untranslatedName != nameText.c_str()))
      continue;
    c.magnitude = magnitude;
    return c.field;
  }
  TCampoRegistrado* c = new TCampoRegistrado;
  c->field = CAMPO_PRIMER_REGISTRADO + r.Numero();
  c->id = idText.c_str();
  c->name = nameText.c_str();
  if (c->name.strchr(0, '{') >= 0) {
    c->untranslatedName = c->name;
    IdiomaDefGPS.Sustituye_Id_Idioma(c->name);
  }
  c->magnitude = magnitude;
  c->objectKind = TipoPorPrefijo(c->id, objectKind);
  c->command = command;
  c->show = show ? 1 : 0;
  r.Anyade(c, -1);
  return c->field;
}

int32_t Numero_Inicial(const char* text) {
  if (!text) return 0;
  const bool negative = *text == '-';
  const char* p = negative ? text + 1 : text;
  int64_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;
  }
  if (negative) return static_cast<int32_t>(-v);
  return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v);
}

TEnumCampo BuscaCampoRegistrado(const char* text) {
  if (!text) return 0;
  if (*text >= '0' && *text <= '9') return Numero_Inicial(text);
  if (!g_registro) return 0;
  for (int i = 0; i < g_registro->Numero(); ++i)
    if ((*g_registro)[i].id == text) return (*g_registro)[i].field;
  return 0;
}

const char* IDCampoRegistrado(TEnumCampo field) {
  const TCampoRegistrado* c = g_registro ? g_registro->Busca(field) : nullptr;
  return c ? c->id.c_str() : nullptr;
}

bool GetShowCampoReg(TEnumCampo field) {
  const TCampoRegistrado* c = g_registro ? g_registro->Busca(field) : nullptr;
  return c ? c->show != 0 : true;
}

int32_t GetCommandCampoReg(TEnumCampo field) {
  const TCampoRegistrado* c = g_registro ? g_registro->Busca(field) : nullptr;
  return c ? c->command : -1;
}

int32_t GetComandaCampoReg(TEnumCampo) { return -1; }

void Campos_ReTranslate() {
  if (!g_registro) return;
  for (int i = 0; i < g_registro->Numero(); ++i) {
    TCampoRegistrado& c = (*g_registro)[i];
    if (c.untranslatedName.IsEmpty()) continue;
    c.name = c.untranslatedName;
    IdiomaDefGPS.Sustituye_Id_Idioma(c.name);
  }
}

void Campos_DeleteGlobals() {
  delete g_registro;
  g_registro = nullptr;
}

bool Es_Campo_Ok(TEnumCampo) { return true; }

bool IsCampoANT(TEnumCampo f) {
  switch (f) {
    case 27: case 237: case 376: case 377: case 378: case 381: case 396: case 397:
      return true;
    default:
      return (f >= 571 && f <= 577) || (f >= 579 && f <= 583) || (f >= 650 && f <= 652) || (f >= 654 && f <= 666);
  }
}

bool IsCampoBLE(TEnumCampo f) { return f == 27 || (f >= 571 && f <= 577) || (f >= 579 && f <= 583); }

bool IsCampoProfundidad(TEnumCampo f) { return f >= 385 && f <= 387; }

bool Modo_Prototipo() { return g_prototipo; }

void Set_Modo_Prototipo(bool on) { g_prototipo = on; }
