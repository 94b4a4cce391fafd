// Fuzz target of the text form of field sets, which the settings keep and
// users edit: the input is read as a set. Every entry holds a field of 0 or
// more in a group the text has; the set written and read back writes the
// same text again; the plain fields come back in order with their widths,
// and a field registered by the text comes back under its own number or
// not at all. Registered fields are then named and classified.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"

namespace {

struct Entry {
  int field, width;
};

std::vector<Entry> Plain(const TCampos& set, bool asWritten) {
  std::vector<Entry> out;
  for (int i = 0; i < set.Numero(); ++i) {
    const TDatosCampo& e = set[i];
    if (e.field >= CAMPO_PRIMER_REGISTRADO) continue;
    out.push_back({e.field, asWritten && e.width <= 0 ? -1 : e.width});
  }
  return out;
}

bool Same(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].field != b[i].field || a[i].width != b[i].width) return false;
  return true;
}

// The registered fields of `back`, in order, are some of those of `set`.
bool Subsequence(const TCampos& back, const TCampos& set) {
  int j = 0;
  for (int i = 0; i < back.Numero(); ++i) {
    if (back[i].field < CAMPO_PRIMER_REGISTRADO) continue;
    while (j < set.Numero() && set[j].field != back[i].field) ++j;
    if (j == set.Numero()) return false;
    ++j;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size > (1 << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  TCampos set;
  set << text.c_str();
  int groups = 0;
  for (char c : text) groups += c == ';';
  for (int i = 0; i < set.Numero(); ++i) {
    if (set[i].field < 0 || set[i].group < -1 || set[i].group > groups) std::abort();
  }

  DString first;
  set >> first;
  TCampos back;
  back << first.c_str();
  DString second;
  back >> second;
  if (first != second.c_str()) std::abort();
  if (!Same(Plain(back, false), Plain(set, true)) || !Subsequence(back, set)) std::abort();

  DString t;
  for (int i = 0; i < set.Numero(); ++i) {
    const TEnumCampo f = set[i].field;
    if (f < CAMPO_PRIMER_REGISTRADO || !CamposRegistrados() || !CamposRegistrados()->Busca(f)) continue;
    for (int form = 0; form < 3; ++form) Nombre_Campo(f, t, form);
    Nombre_Campo_Ex(f, t, true);
    Hint_Campo(f, t);
    (void)Magnitud_Campo(f);
    (void)Espesor_Campo(f);
    (void)Tipo_Archivo_Campo(f);
  }
  // Every input is a run of its own.
  Campos_DeleteGlobals();
  return 0;
}
