// The display, symbol and colour-table options; not built yet: they answer
// the defaults (no choices, no value, no change).
#include "model/config/opciones/campoconfigraro.h"

bool TCampoConfigRaro::Get_Lista_Campo_Pantalla(VectorP<TValCampo>& /*list*/) { return false; }

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Pantalla(TValCampo& /*value*/) { return false; }

bool TCampoConfigRaro::Modifica_Campo_Global_Pantalla(TValCampo& /*value*/, DString& /*error*/) { return false; }
