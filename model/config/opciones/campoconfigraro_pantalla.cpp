// The display, symbol and colour-table options (opciones_pantalla.cpp).
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/opciones_pantalla.h"

bool TCampoConfigRaro::Get_Lista_Campo_Pantalla(VectorP<TValCampo>& list) {
  return Get_Lista_Campo_Raro_Pantalla(codigo, list);
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0_Pantalla(TValCampo& value) {
  return Retorna_Val_Campo_Global0_Raro_Pantalla(codigo, campo, icono, visor, value);
}

bool TCampoConfigRaro::Modifica_Campo_Global_Pantalla(TValCampo& value, DString& /*error*/) {
  return Modifica_Campo_Global_Raro_Pantalla(codigo, visor, value);
}
