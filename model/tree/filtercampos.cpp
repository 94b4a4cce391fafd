#include "model/tree/filtercampos.h"

#include <cmath>

#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comandas.h"
#include "model/fields/campos.h"

TFilterCampos::TFilterCampos(TElementoGPS* parent) : TElementoGPS(togFilterCampos, parent) {}
TFilterCampos::~TFilterCampos() = default;

void TFilterCampos::AnyadeCampo(TEnumCampo f) {
  auto* d = new TFilterData;
  d->campo = f;
  filtros_.Anyade(d);
}

void TFilterCampos::Clear() {
  for (int i = 0; i < filtros_.Numero(); ++i) filtros_[i].valor.Init0();
}

bool TFilterCampos::IsEmpty() const {
  for (int i = 0; i < filtros_.Numero(); ++i)
    if (!filtros_[i].valor.text.IsEmpty()) return false;
  return true;
}

DString TFilterCampos::ToString() const {
  DString s;
  for (int i = 0; i < filtros_.Numero(); ++i) {
    const TFilterData& d = filtros_[i];
    if (d.valor.text.IsEmpty()) continue;
    s << static_cast<long long>(d.campo);
    s += ":";
    s << d.valor.number;
    s += ";";
  }
  return s;
}

TFilterData* TFilterCampos::Busca(TEnumCampo f) const {
  for (int i = 0; i < filtros_.Numero(); ++i)
    if (filtros_[i].campo == f) return const_cast<TFilterData*>(&filtros_[i]);
  return nullptr;
}

bool TFilterCampos::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  return f != 0 && TElementoGPS::Get_Lista_Campo(view, f, list);
}

bool TFilterCampos::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) {
  const TFilterData* d = Busca(f);
  if (!d) return false;
  v = d->valor;
  return true;
}

void TFilterCampos::Obten_Campos_Props(TCampos& c) {
  for (int i = 0; i < filtros_.Numero(); ++i) c.Anyade(filtros_[i].campo);
  c.Anyade_Comanda(cmd_872, false);
}

bool TFilterCampos::Campo_Global_Editable(TEnumCampo) const { return true; }

bool TFilterCampos::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  TFilterData* d = Busca(f);
  if (!d) {
    err += "TFilterCampos: Filter not found";
    return false;
  }
  d->valor = v;
  return true;
}

bool TFilterCampos::Busca_Elemento_GPS(const TElementoGPS& e) const { return &e == this; }

namespace {
// NaN fails every comparison, so each test is written as "inside".
bool Entre(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

bool filtroValidAltura(const float& v) { return Entre(v, -450.0f, 10000.0f); }
bool filtroValidSpeed(const float& v) { return Entre(v, 0.0f, 100.0f); }
bool filtroValidBearing(const float& v) { return Entre(v, -20.0f, 20.0f); }
bool filtroValidPotencia(const float& v) { return v >= 0.0f; }
bool filtroValidSlope(const float& v) { return v >= -1000.0f; }
bool filtroValidVario(const float& v) { return v >= -1000.0f; }
bool filtroValidHRM(const float& v) { return Entre(v, 31.0f, 285.0f); }
