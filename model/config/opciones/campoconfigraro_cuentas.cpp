// The account and folder options; not built yet: they answer
// the defaults (no choices, no value, no change).
#include "model/config/opciones/campoconfigraro.h"

bool TCampoConfigRaro::Get_Lista_Campo_Cuentas(VectorP<TValCampo>& /*list*/) { return false; }

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Cuentas(TValCampo& /*value*/) { return false; }

bool TCampoConfigRaro::Modifica_Campo_Global_Cuentas(TValCampo& /*value*/, DString& /*error*/) { return false; }

bool TCampoConfigRaro::EsDeletable_Cuentas() const { return false; }

bool TCampoConfigRaro::EsAnyadible_Cuentas() const { return false; }
