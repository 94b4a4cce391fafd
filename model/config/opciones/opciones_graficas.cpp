#include "model/config/opciones/opciones_graficas.h"

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/config/opciones/opciones_lista.h"
#include "model/tree/valcampo.h"

namespace {

TintConfig* EnteroGraficas(int codigo) {
  if (codigo == 70) return &Config->IgnorarDia;
  if (codigo == 71) return &Config->ParamX_Graficas;
  return nullptr;
}

TboolConfig* BoolGraficas(int codigo) {
  switch (codigo) {
    case 69: return &Config->ActivaBackImage;
    case 72: return &Config->CamposExtra;
    case 73: return &Config->Gradient;
    case 74: return &Config->Draw_LandAltitude_Graph;
    case 75: return &Config->Leyenda;
    default: return nullptr;
  }
}

}  // namespace

bool Get_Lista_Campo_Raro_Graficas(int codigo, VectorP<TValCampo>& list) {
  if (codigo == 70 || codigo == 71) {
    const int first = codigo == 70 ? 282 : 79;
    list.Anyade(new TValCampo(0, IdiomaDefGPS.secVuelos[first].c_str(), nullptr), -1);
    list.Anyade(new TValCampo(1, IdiomaDefGPS.secVuelos[first + 1].c_str(), nullptr), -1);
    return true;
  }
  return codigo >= 72 && codigo <= 75;
}

bool Retorna_Val_Campo_Global0_Raro_Graficas(int codigo, TValCampo& value) {
  value.text = "";
  if (TintConfig* setting = EnteroGraficas(codigo)) {
    value.number = static_cast<int>(*setting);
    VectorP<TValCampo> choices(2, 2, true);
    Get_Lista_Campo_Raro_Graficas(codigo, choices);
    for (int i = 0; i < choices.Numero(); i++)
      if (choices[i].number == value.number) value.text = choices[i].text;
    return true;
  }
  if (codigo >= 72 && codigo <= 75) {
    value.number = static_cast<bool>(*BoolGraficas(codigo)) ? 1 : 0;
    return true;
  }
  return false;
}

bool Modifica_Campo_Global_Raro_Graficas(int codigo, TValCampo& value) {
  if (TintConfig* setting = EnteroGraficas(codigo)) {
    *setting = TruncaEntero(value.number);
    return true;
  }
  if (TboolConfig* setting = BoolGraficas(codigo)) {
    *setting = value.number != 0;
    return codigo != 69;
  }
  return false;
}

void Repinta_Graficas() {}
