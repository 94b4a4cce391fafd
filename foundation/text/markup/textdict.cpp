#include "foundation/text/markup/textdict.h"

#include <cstring>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

void TDiccionarioQOR::Lee_Lineas(const DString& text, const char* lineSeparators, char sep) {
  separator = sep;
  Vacia();
  VectorS<DString> lines(100, 100);
  text.Separa_En_Palabras(lineSeparators ? lineSeparators : "\r\n", lines, -1, false, true);
  DString name, value;
  for (int i = 0; i < lines.Numero(); ++i) {
    if (!lines[i].Separa_en_Dos_Por(name, value, sep) || name.IsEmpty()) continue;
    name.Saca_EspaciosTabs_AntesDespues();
    TItemDicc* item = new TItemDicc;
    item->name = name;
    item->value = value;
    Anyade(item, -1);
  }
}

bool TDiccionarioQOR::LeeFitx(const TStringNomFitx& path, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, &err)) return false;
  DString text;
  f.Lee_Todo_Str(text, true);
  if (text.IsEmpty()) return false;
  Lee_Lineas(text, nullptr, '=');
  return true;
}

const TItemDicc* TDiccionarioQOR::Busca(const char* name) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].name == name) return &(*this)[i];
  return nullptr;
}

bool TDiccionarioQOR::BuscaItem(const char* name, DString& value) const {
  const TItemDicc* item = Busca(name);
  if (!item) return false;
  value = item->value;
  return true;
}

DString TDiccionarioQOR::operator[](const char* name) const {
  const TItemDicc* item = Busca(name);
  return item ? item->value : DString();
}

int TDiccionarioQOR::SetItem(const char* name, const char* value) {
  if (TItemDicc* item = const_cast<TItemDicc*>(Busca(name))) {
    if (item->value == (value ? value : "")) return 2;
    item->value = value;
    return 1;
  }
  if (!value || !*value) return 0;
  TItemDicc* item = new TItemDicc;
  item->name = name;
  item->name.Saca_EspaciosTabs_AntesDespues();
  item->value = value;
  Anyade(item, -1);
  return 1;
}

void TDiccionarioQOR::Guarda_a_Str(DString& out, const char* lineSeparator, char sep) const {
  if (!lineSeparator) lineSeparator = "\r\n";
  if (!sep) sep = separator;
  out.Vacia();
  for (int i = 0; i < Numero(); ++i) {
    if (i) out << lineSeparator;
    out << (*this)[i].name << sep << (*this)[i].value;
  }
}

void TDiccionarioQOR::Saca_EspaciosTabs_AntesDespues() {
  for (int i = 0; i < Numero(); ++i) (*this)[i].value.Saca_EspaciosTabs_AntesDespues();
}

void TDiccionarioQOR::ListItems(DString& prefix, DString& keyPrefix, VectorS<DString>& out, int first, int last) {
  for (int n = first; n <= last; ++n) {
    DString key(keyPrefix);
    key << n;
    DString value;
    if (!BuscaItem(key, value) || value.IsEmpty()) return;
    out.Anyade(prefix + value, -1);
  }
}

void TDiccionarioQOR::ListFolders(DString& baseFolder, DString& keyPrefix, VectorS<DString>& out, int first,
                                  int last) {
  for (int n = first; n <= last; ++n) {
    DString key(keyPrefix);
    key << n;
    DString value;
    if (!BuscaItem(key, value) || value.IsEmpty()) return;
    if (TStringNomFitx(value).Path_Absoluto())
      out.Anyade(value, -1);
    else
      out.Anyade(baseFolder + value, -1);
  }
}
