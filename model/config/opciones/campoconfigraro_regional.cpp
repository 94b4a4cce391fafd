#include "model/config/opciones/campoconfigraro.h"

bool TCampoConfigRaro::Get_Lista_Campo_Regional(VectorP<TValCampo>& /*list*/) { return false; }

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Regional(TValCampo& /*value*/) { return false; }

bool TCampoConfigRaro::Modifica_Campo_Global_Regional(TValCampo& /*value*/, DString& /*error*/) { return false; }
