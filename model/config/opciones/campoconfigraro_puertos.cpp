#include "model/config/opciones/campoconfigraro.h"

bool TCampoConfigRaro::Get_Lista_Campo_Puertos(VectorP<TValCampo>& /*list*/) { return false; }

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Puertos(TValCampo& /*value*/) { return false; }

bool TCampoConfigRaro::Modifica_Campo_Global_Puertos(TValCampo& /*value*/, DString& /*error*/) { return false; }
bool TCampoConfigRaro::Manage_105(bool /*enable*/) { return false; }
