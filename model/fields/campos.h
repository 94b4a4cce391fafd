#pragma once
// Field sets: the ordered lists of data fields behind the columns of element
// lists, the rows of property tables, the cells of data panels and the
// curves of graphs. A set owns its entries, and an entry its optional list
// of sub-fields. Sets are kept in the settings in a text form (operator<<
// reads it, operator>> writes it). A set belongs to the thread that uses it.
//
// Text form: groups separated by ";", each "name:list" when there are two
// or more groups; a list of items separated by ","; an item
// "field[:width]", or "field:width:id:name:magnitude:kind" for a field
// registered at run time (":" in its id written as "."). Empty pieces are
// skipped and separators between double quotes do not split. A negative
// field means "no field".

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCampos;

// The group of diagnostic fields added to the moving-map field list in
// prototype mode, in the text form.
extern const char* const kGrupoPrototipoCampos;
// The user's moving-map field list ("Campos"/"Fields_List_RivezoRud"), and
// in prototype mode the prototype group after it as a group of its own.
DString Texto_Campos_RivezoRud();

// One entry of a set.
class TDatosCampo {
 public:
  TEnumCampo field = 0;
  uint32_t word1 = 0;  // free words of the set's user
  uint32_t word2 = 0;
  int32_t width = -1;  // pixels; -1: the field's default width
  bool sortable = false;
  bool editable = false;
  int32_t show = 1;    // shown (non-zero) or hidden
  int32_t group = -1;  // group of the text form the field was listed in; -1 none
  DString extraText;
  DString caption;
  // Not copied by assignment.
  int32_t number1 = -1;
  int32_t number2 = -1;
  DString text3;

  TDatosCampo() = default;
  // For a field: a registered field's show flag becomes the show value.
  explicit TDatosCampo(TEnumCampo f);
  // A copy is an assignment to an empty entry.
  TDatosCampo(const TDatosCampo& other);
  // Copies all but the two numbers and the third text; the sub-fields as a
  // deep copy (the target's own are freed first).
  TDatosCampo& operator=(const TDatosCampo& other);
  ~TDatosCampo();

  // The sub-fields, created empty on first use.
  TCampos& GetCampos();
  // The sub-fields, or null when there are none yet.
  TCampos* SubCampos() const { return sub_; }
  // Appends an entry for the field to the sub-fields; returns it.
  TDatosCampo* Anyade(TEnumCampo f);

  // The name of group n of the user's moving-map field list (with the
  // prototype group in prototype mode), its language references replaced.
  // text is left as it was when there is no group n.
  static void GetDescripcionGrupo(int n, DString& text);

 private:
  TCampos* sub_ = nullptr;
};

// Gives the display name of a command (subsystem of commands and menus,
// which installs it). Without it a command field has an empty name.
using TNomComandaFn = void (*)(int32_t command, DString& name);
void Set_NomComanda(TNomComandaFn fn);

class TCampos {
 public:
  bool flag = false;  // the set's user's own

  TCampos();
  TCampos(const TCampos& other);
  // Empties the set, then appends a deep copy of every entry of other.
  TCampos& operator=(const TCampos& other);
  ~TCampos();

  int Numero() const { return lista_.Numero(); }
  int Base() const { return lista_.Base(); }
  bool Existe(int i) const { return lista_.Existe(i); }
  TDatosCampo& operator[](int i) { return lista_[i]; }
  const TDatosCampo& operator[](int i) const { return lista_[i]; }

  void Vacia() { lista_.Vacia(); }
  // An entry for the field with caption (null: none) at pos (-1: the end);
  // duplicates are allowed. Returns the entry.
  TDatosCampo* Anyade(TEnumCampo f, const char* caption = nullptr, int pos = -1);
  TCampos& operator<<(TEnumCampo f) {
    Anyade(f);
    return *this;
  }
  // Removes the first entry of the field, if any.
  void Elimina(TEnumCampo f);
  // The position of the first entry of the field (top level only), or -1.
  int Busca(TEnumCampo f) const;
  // The sub-fields of the first entry of the field (created empty), or null.
  TCampos* BuscaSubM(TEnumCampo f);
  // The first entry of the field, depth first; null when none.
  TDatosCampo* BuscaDatoCampo(TEnumCampo f);
  // Appends count fields, stopping early at the first negative one.
  void Rellenate(const TEnumCampo* fields, int count);
  bool Swap(int a, int b) { return lista_.Intercambia(a, b); }
  // Sorts the positions first..last (both -1: all) by group, then by long
  // name byte by byte. Not stable. The flag has no effect.
  void ReordenaAlpha(int first, int last, bool flag);
  static int func_reordenar_campos(const TDatosCampo* a, const TDatosCampo* b, void* context);
  // Appends a copy of each entry of other whose field this set lacks.
  void AnyadeNoReps(const TCampos& other);
  // Moves the sub-fields of every entry into the set right after it (one
  // level); the sub-field lists are left empty.
  void Cancela_Forma_Arbol();
  // Registers the field of a command ("CampoCommand:<n>", the command's
  // name, magnitude 26) and appends an entry for it.
  TDatosCampo* Anyade_Comanda(int32_t command, bool show);

  // Appends the fields listed in a text form.
  TCampos& operator<<(const char* text);
  // Appends the set's text form to text. Fields registered at run time are
  // written in their six-part form, except one whose id or name the form
  // cannot carry (see the .cpp), which is left out.
  const TCampos& operator>>(DString& text) const;

 private:
  VectorP<TDatosCampo> lista_;
};
