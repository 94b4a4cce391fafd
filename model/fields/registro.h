#pragma once
// Fields created at run time. Element classes with fields of their own,
// property definitions, command fields and stored field lists ask
// RegistraCampo for the number of an id text; the n-th registration of a run
// gets 10000 + n. Entries are never removed, so a number stays valid for
// the whole run; numbers are not stable between runs, and every stored form
// names a registered field by its id text.
//
// One registry per process, made on first use and destroyed by
// Campos_DeleteGlobals at shut-down. No lock: the registry and its look-ups
// run on their caller's thread, which is the main thread.

#include <cstdint>

#include "foundation/maths/units.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCampos;

class TCampoRegistrado {
 public:
  TEnumCampo field = 0;         // 10000 + its position
  DString id;                   // the key it was registered under
  DString name;                 // display name, translated
  DString untranslatedName;     // as registered, kept only when it holds "{"
  TEnumTipoMagnitudes magnitude{};
  int32_t objectKind = -1;      // element kind (TTipoObjetoGPS) that carries it; -1 none
  int32_t command = -1;         // the command it stands for; -1 none
  int32_t show = 1;             // lists show it
};

class TCamposRegistrados : public VectorP<TCampoRegistrado> {
 public:
  TCamposRegistrados() : VectorP<TCampoRegistrado>(100, 100, true) {}
  // The entry of a registered field, or null.
  TCampoRegistrado* Busca(TEnumCampo field) const;
  // Appends to the set every field registered for that element kind, in
  // registration order.
  void Anyade_CamposR_tipo(TCampos& campos, int32_t objectKind) const;
};

// The registry; null after Campos_DeleteGlobals until the next registration.
TCamposRegistrados* CamposRegistrados();

// The number of the field registered under id and name, registering it when
// new. An existing entry takes the new magnitude. An id "TrkPnt:...",
// "Wpt:..." or "Trk:..." carries the kind 33, 2 or 0 whatever objectKind
// says. A name holding language references ("{H358}") is translated; it
// also finds the entry registered under the same untranslated name, so a
// caller that registers on every listing keeps one number.
TEnumCampo RegistraCampo(const char* id, const char* name, TEnumTipoMagnitudes magnitude, int32_t objectKind,
                         int32_t command, bool show);
// Text beginning with a digit: the number it spells (any field). Otherwise
// the first field registered under that id text; 0 when none.
TEnumCampo BuscaCampoRegistrado(const char* text);
// The id text of a registered field, or null.
const char* IDCampoRegistrado(TEnumCampo field);
// The show flag of a registered field; true for any other field.
bool GetShowCampoReg(TEnumCampo field);
// The command of a registered field, or -1.
int32_t GetCommandCampoReg(TEnumCampo field);
int32_t GetComandaCampoReg(TEnumCampo field);
// After a change of language: names kept untranslated are translated again.
void Campos_ReTranslate();
void Campos_DeleteGlobals();

bool Es_Campo_Ok(TEnumCampo field);
// Values of wireless (ANT+) sensors.
bool IsCampoANT(TEnumCampo field);
// The sensor values a Bluetooth Low Energy sensor also gives.
bool IsCampoBLE(TEnumCampo field);
bool IsCampoProfundidad(TEnumCampo field);

// Prototype mode: a program-wide flag, off unless the program starts in it,
// under which extra diagnostic fields and formats are offered.
bool Modo_Prototipo();
void Set_Modo_Prototipo(bool on);

// The number at the start of a text: an optional "-" and decimal digits,
// saturated to the 32-bit range; 0 when the text does not start so.
int32_t Numero_Inicial(const char* text);
