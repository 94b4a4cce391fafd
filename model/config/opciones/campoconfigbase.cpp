#include "model/config/opciones/campoconfigbase.h"

#include "model/fields/atributos.h"

TCampoConfigBase::TCampoConfigBase(TVisor_Vornalis_Comun* v) : visor(v) {}

TCampoConfigBase::~TCampoConfigBase() = default;

bool TCampoConfigBase::Get_Lista_Campo(VectorP<TValCampo>& /*list*/) { return false; }

TvarConfig* TCampoConfigBase::GetConfig() const { return nullptr; }

int TCampoConfigBase::Campo_Global_Editable() const { return modoEditable; }

int TCampoConfigBase::Campo_Global_PreExecute() const { return preEjecuta; }

void TCampoConfigBase::Campo_Global_PreExecute_Command() {}

bool TCampoConfigBase::EsVisible(TCampoConfigBase* /*previous*/) const { return visibleFiltro; }

bool TCampoConfigBase::EsDeletable() const { return false; }

bool TCampoConfigBase::EsAnyadible() const { return false; }

TEnumTipoMagnitudes TCampoConfigBase::Magnitud_Campo() const { return ::Magnitud_Campo(campo); }

TComandasVornalis TCampoConfigBase::GetComandaCampo(DString& params) {
  params = paramsComanda;
  return static_cast<TComandasVornalis>(comanda);
}

void TCampoConfigBase::SetByDefault() {}

int TCampoConfigBase::PuedePredeterminar(DString& /*defaultText*/) const { return 0; }

bool TCampoConfigBase::PintaPropiedad(IDC& /*dc*/, const TRectIG& /*rect*/, TColorIG& /*back*/, TColorIG& /*text*/) {
  return false;
}

bool TCampoConfigBase::SetSearchFilter(const DString& filter) {
  DString name;
  Nombre_Campo(campo, name);
  // Every text holds the empty text: an empty filter shows every option.
  visibleFiltro = filter.IsEmpty() || name.Contains(filter.c_str(), false);
  return visibleFiltro;
}
