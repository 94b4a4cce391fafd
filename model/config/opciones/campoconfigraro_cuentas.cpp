// The account and folder options (opciones_cuentas.cpp).
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/opciones_cuentas.h"

bool TCampoConfigRaro::Get_Lista_Campo_Cuentas(VectorP<TValCampo>& list) {
  return Get_Lista_Campo_Raro_Cuentas(codigo, list);
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Cuentas(TValCampo& value) {
  return Retorna_Val_Campo_Global0_Raro_Cuentas(codigo, aux, visor, value);
}

bool TCampoConfigRaro::Modifica_Campo_Global_Cuentas(TValCampo& value, DString& error) {
  return Modifica_Campo_Global_Raro_Cuentas(codigo, aux, visor, value, error);
}

bool TCampoConfigRaro::EsDeletable_Cuentas() const { return EsDeletable_Raro_Cuentas(codigo, aux, visor); }

bool TCampoConfigRaro::EsAnyadible_Cuentas() const { return EsAnyadible_Raro_Cuentas(codigo, aux, visor); }

bool TCampoConfigRaro::GetLoginCredentials(ECredentialsService service, DString& login) const {
  return ::GetLoginCredentials(visor, service, login);
}

TDirsConfig* TCampoConfigRaro::GetConfigDirListAux() const { return ::GetConfigDirListAux(aux); }
