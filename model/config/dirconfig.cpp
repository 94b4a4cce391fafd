#include "model/config/dirconfig.h"

#include "model/config/config.h"

namespace {

// The pieces of a list text: ";" splits except between double quotes,
// which stay in the piece; empty pieces are dropped.
void SeparaLista(const char* text, VectorS<DString>& pieces) {
  CDString(text).Separa_En_Palabras(";", pieces, -1, false, true);
}

}  // namespace

// ---- TDirConfig ----

TDirConfig::TDirConfig(bool bind, const char* section, const char* key, TConfiguracion& store,
                       const char* defaultText)
    : TstringConfig(bind, section, key, store, defaultText, false) {}

TDirConfig::TDirConfig() : TstringConfig("") {}

TDirConfig& TDirConfig::operator=(const char* path) {
  TStringNomFitx coded(path ? path : "");
  coded.CodificaNomFitx();
  SetValorStr(coded.c_str(), true);
  return *this;
}

TDirConfig& TDirConfig::operator=(const TDirConfig& other) {
  if (&other != this) *this = other.GetEncodedValue().c_str();
  return *this;
}

DString TDirConfig::GetEncodedValue() const {
  // Reading may fill the text from the store: a cache, not a change.
  return DString(const_cast<TDirConfig*>(this)->cc_str());
}

const char* TDirConfig::c_str() {
  TStringNomFitx path(cc_str());
  if (expandiendo_) {
    expandido_ = path;
    return expandido_.c_str();
  }
  struct Marca {
    bool& flag;
    explicit Marca(bool& f) : flag(f) { flag = true; }
    ~Marca() { flag = false; }
  } marca(expandiendo_);
  path.DescodificaNomFitx();
  // The macros belong to the program's one settings object, whatever store
  // this setting is bound to.
  if (Config) Config->Decodifica_MacrosVornalis(path);
  expandido_ = path;
  return expandido_.c_str();
}

// ---- TDirsConfig ----

TDirsConfig::TDirsConfig(TConfiguracion& store, const char* key, const char* defaultText)
    : TstringConfig(true, "Directorios", key, store, defaultText, false) {}

void TDirsConfig::SetValorStr(const char* text, bool) {
  // A first read from the store after the items are built would replace
  // them: it goes first (when it is what called us, this does nothing).
  ReadVal();
  const DString lista(text ? text : "");
  VectorS<DString> pieces(10, 10);
  SeparaLista(lista.c_str(), pieces);
  items.Vacia();
  for (int i = 0; i < pieces.Numero(); ++i) *items.Anyade(-1) = pieces[i].c_str();
  Guarda();
}

void TDirsConfig::Init(bool force) {
  if (items.Numero() > 0 && !force) return;
  const DString lista = d_str();
  VectorS<DString> pieces(10, 10);
  SeparaLista(lista.c_str(), pieces);
  items.Vacia();
  for (int i = 0; i < pieces.Numero(); ++i) {
    pieces[i].Trim();
    // A piece of blanks names no folder; as an item it would hand out an
    // empty path as the list's first folder.
    if (!pieces[i].IsEmpty()) *items.Anyade(-1) = pieces[i].c_str();
  }
}

void TDirsConfig::Guarda() {
  DString unida;
  for (int i = 0; i < items.Numero(); ++i) {
    if (i > 0) unida += ";";
    unida += items[i].GetEncodedValue();
  }
  TstringConfig::SetValorStr(unida.c_str(), true);
}

const char* TDirsConfig::c_str() {
  Init(false);
  // Built apart: an item's macro may read this same list again.
  DString lista;
  for (int i = 0; i < items.Numero(); ++i) {
    if (i > 0) lista += ";";
    lista += items[i].c_str();
  }
  expandida_ = lista;
  return expandida_.c_str();
}

bool TDirsConfig::GetConfigMainFolder(const TStringNomFitx& path, TStringNomFitx& mainFolder) {
  for (int i = 0; i < items.Numero(); ++i) {
    const TStringNomFitx folder(items[i].c_str());
    int len = 0;
    if (folder.Es_Archivo_Hijo(path, len)) {
      mainFolder = path.SubString(0, len);
      return true;
    }
  }
  return false;
}
