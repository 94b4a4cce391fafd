#include "model/document/managers/subcampos.h"

#include "model/fields/atributos.h"

namespace {
TElementoSubCampos* g_subCampos = nullptr;
}  // namespace

TElementoSubCampos::TElementoSubCampos() = default;

// Deleted with the other singletons: the next request makes a new one.
TElementoSubCampos::~TElementoSubCampos() {
  if (g_subCampos == this) g_subCampos = nullptr;
}

TElementoSubCampos* TElementoSubCampos::GetElementoSubCampos(TElementoGPS* parent, TEnumCampo field) {
  if (g_subCampos == nullptr) g_subCampos = new TElementoSubCampos();
  g_subCampos->SetPadre(parent);
  DString name;
  Nombre_Campo(field, name);
  g_subCampos->nom = name;
  g_subCampos->planos = false;
  return g_subCampos;
}

bool TElementoSubCampos::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  return padre != nullptr && padre->Get_Lista_Campo(view, f, list);
}

bool TElementoSubCampos::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  return padre != nullptr && padre->Retorna_Val_Campo_Global2(f, v, p);
}

bool TElementoSubCampos::PropsGotoParentOk() { return padre != nullptr; }

void TElementoSubCampos::Obten_Campos_Props(TCampos& c) { c = campos; }

bool TElementoSubCampos::Campo_Global_Editable(TEnumCampo f) const {
  return padre != nullptr && padre->Campo_Global_Editable(f);
}

bool TElementoSubCampos::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  return padre != nullptr && padre->Modifica_Campo_Global2(f, v, err);
}

int TElementoSubCampos::Magnitud_Campo(TEnumCampo f) const {
  const int m = TElementoGPS_Singleton::Magnitud_Campo(f);
  return planos && m == kMagnitudPlana ? 0 : m;
}
