// Field sets and their text form.
#include "model/fields/campos.h"

#include <cstring>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"

const char* const kGrupoPrototipoCampos =
    "PROTO:89,267,309,310,360,549,257,329,342,366,522,523,524,525,526,527,528,531,548,569,607,824,838,850,2209,"
    "2213,3924,3929,3440,3441;";

namespace {

TNomComandaFn g_nomComanda = nullptr;

// The splitting rule of the text form: empty pieces skipped, separators
// between double quotes kept.
void Separa(const DString& text, const char* seps, VectorS<DString>& out) {
  text.Separa_En_Palabras(seps, out, -1, false, true);
}

// Reads the items of one field list into the set.
void LeeLista(TCampos& campos, const DString& list, int group) {
  VectorS<DString> items(10, 10), parts(6, 6);
  Separa(list, ",", items);
  for (int i = 0; i < items.Numero(); ++i) {
    Separa(items[i], ":", parts);
    TEnumCampo field = Numero_Inicial(items[i]);
    int32_t width = -1;
    if (parts.Numero() >= 2) {
      field = Numero_Inicial(parts[0]);
      width = Numero_Inicial(parts[1]);
    }
    if (parts.Numero() >= 6) {
      DString id = parts[2], name = parts[3];
      id.Sustituye('.', ':');
      id.Sustituye(';', ':');
      name.Sustituye(';', ':');
      field = RegistraCampo(id, name, TEnumTipoMagnitudes(Numero_Inicial(parts[4])), Numero_Inicial(parts[5]), -1,
                            true);
    }
    if (field < 0) continue;
    TDatosCampo* e = campos.Anyade(field);
    e->width = width;
    e->group = group;
  }
}

// Whether a registered field's id and name come back unchanged through the
// six-part form: the reader splits at ",", ";" and ":", skips empty parts,
// toggles on quotes and turns "." in the id into ":".
bool ViajaEnTexto(const DString& id, const DString& name) {
  if (id.IsEmpty() || name.IsEmpty()) return false;
  if (id.strchrs(0, ",;\".") >= 0) return false;
  return name.strchrs(0, ",;\":") < 0;
}

}  // namespace

// ---------------------------------------------------------------- TDatosCampo

TDatosCampo::TDatosCampo(TEnumCampo f) : field(f) {
  if (const TCamposRegistrados* r = CamposRegistrados())
    if (const TCampoRegistrado* c = r->Busca(f)) show = c->show;
}

TDatosCampo::TDatosCampo(const TDatosCampo& other) { *this = other; }

TDatosCampo& TDatosCampo::operator=(const TDatosCampo& other) {
  if (this == &other) return *this;
  delete sub_;
  sub_ = other.sub_ ? new TCampos(*other.sub_) : nullptr;
  word1 = other.word1;
  word2 = other.word2;
  width = other.width;
  group = other.group;
  extraText = other.extraText;
  caption = other.caption;
  sortable = other.sortable;
  editable = other.editable;
  field = other.field;
  show = other.show;
  return *this;
}

TDatosCampo::~TDatosCampo() { delete sub_; }

TCampos& TDatosCampo::GetCampos() {
  if (!sub_) sub_ = new TCampos;
  return *sub_;
}

TDatosCampo* TDatosCampo::Anyade(TEnumCampo f) { return GetCampos().Anyade(f); }

DString Texto_Campos_RivezoRud() {
  DString all;
  if (Config) all = Config->Fields_List_RivezoRud.c_str();
  // A list that does not end its last group with ";" would run into the
  // prototype group's name; an empty group between them is skipped.
  if (Modo_Prototipo()) all << ';' << kGrupoPrototipoCampos;
  return all;
}

void TDatosCampo::GetDescripcionGrupo(int n, DString& text) {
  VectorS<DString> groups(10, 10);
  Separa(Texto_Campos_RivezoRud(), ";", groups);
  if (n < 0 || n >= groups.Numero()) return;
  DString name, list;
  if (!groups[n].Separa_en_Dos_Por(name, list, ':')) name.Vacia();
  IdiomaDefGPS.Sustituye_Id_Idioma(name);
  text = name;
}

void Set_NomComanda(TNomComandaFn fn) { g_nomComanda = fn; }

// -------------------------------------------------------------------- TCampos

TCampos::TCampos() : lista_(10, 10, true) {}

TCampos::TCampos(const TCampos& other) : TCampos() { *this = other; }

TCampos& TCampos::operator=(const TCampos& other) {
  if (this == &other) return *this;
  Vacia();
  for (int i = 0; i < other.Numero(); ++i) lista_.Anyade(new TDatosCampo(other[i]), -1);
  return *this;
}

TCampos::~TCampos() = default;

TDatosCampo* TCampos::Anyade(TEnumCampo f, const char* caption, int pos) {
  TDatosCampo* e = new TDatosCampo(f);
  e->caption = caption;
  lista_.Anyade(e, pos);
  return e;
}

void TCampos::Elimina(TEnumCampo f) {
  const int i = Busca(f);
  if (i >= 0) lista_.Elimina(i);
}

int TCampos::Busca(TEnumCampo f) const {
  for (int i = 0; i < Numero(); ++i)
    if (lista_[i].field == f) return i;
  return -1;
}

TCampos* TCampos::BuscaSubM(TEnumCampo f) {
  const int i = Busca(f);
  return i >= 0 ? &lista_[i].GetCampos() : nullptr;
}

TDatosCampo* TCampos::BuscaDatoCampo(TEnumCampo f) {
  for (int i = 0; i < Numero(); ++i) {
    TDatosCampo& e = lista_[i];
    if (e.field == f) return &e;
    if (e.SubCampos())
      if (TDatosCampo* found = e.SubCampos()->BuscaDatoCampo(f)) return found;
  }
  return nullptr;
}

void TCampos::Rellenate(const TEnumCampo* fields, int count) {
  for (int i = 0; i < count && fields[i] >= 0; ++i) Anyade(fields[i]);
}

int TCampos::func_reordenar_campos(const TDatosCampo* a, const TDatosCampo* b, void*) {
  if (a->group != b->group) return a->group < b->group ? -1 : 1;
  DString na, nb;
  Nombre_Campo(a->field, na, 0);
  Nombre_Campo(b->field, nb, 0);
  return std::strcmp(na.c_str(), nb.c_str());
}

void TCampos::ReordenaAlpha(int first, int last, bool) {
  if (first == -1 && last == -1) {
    first = 0;
    last = Numero() - 1;
  }
  if (first < last) lista_.QuickSortF(first, last, &func_reordenar_campos, nullptr);
}

void TCampos::AnyadeNoReps(const TCampos& other) {
  for (int i = 0; i < other.Numero(); ++i)
    if (Busca(other[i].field) < 0) lista_.Anyade(new TDatosCampo(other[i]), -1);
}

void TCampos::Cancela_Forma_Arbol() {
  for (int i = Numero() - 1; i >= 0; --i) {
    TCampos* sub = lista_[i].SubCampos();
    if (!sub) continue;
    for (int k = 0; k < sub->Numero(); ++k) lista_.Anyade(&sub->lista_[k], i + 1 + k);
    sub->lista_.Vacia(false);
  }
}

TDatosCampo* TCampos::Anyade_Comanda(int32_t command, bool show) {
  DString id("CampoCommand:"), name;
  id << command;
  if (g_nomComanda) g_nomComanda(command, name);
  return Anyade(RegistraCampo(id, name, TEnumTipoMagnitudes(26), -1, command, show));
}

TCampos& TCampos::operator<<(const char* text) {
  VectorS<DString> groups(10, 10);
  Separa(DString(text), ";", groups);
  if (groups.Numero() == 1) {
    LeeLista(*this, groups[0], -1);
    return *this;
  }
  for (int g = 0; g < groups.Numero(); ++g) {
    DString name, list;
    if (groups[g].Separa_en_Dos_Por(name, list, ':')) LeeLista(*this, list, g);
  }
  return *this;
}

const TCampos& TCampos::operator>>(DString& text) const {
  const TCamposRegistrados* r = CamposRegistrados();
  for (int i = 0; i < Numero(); ++i) {
    const TDatosCampo& e = lista_[i];
    if (e.field < CAMPO_PRIMER_REGISTRADO) {
      text << e.field;
      if (e.width > 0) text << ':' << e.width;
      text << ',';
      continue;
    }
    // Numbers of registered fields change from run to run: the id and name
    // that register the field again go with it.
    const TCampoRegistrado* c = r ? r->Busca(e.field) : nullptr;
    if (!c) continue;
    DString id = c->id;
    const DString& name = c->untranslatedName.IsEmpty() ? c->name : c->untranslatedName;
    if (!ViajaEnTexto(id, name)) continue;
    id.Sustituye(':', '.');
    text << e.field << ':' << e.width << ':' << id << ':' << name << ':' << static_cast<int32_t>(c->magnitude) << ':'
         << c->objectKind << ',';
  }
  return *this;
}
