#include "model/config/opciones/opciones_joystick.h"

#include "foundation/system/joystick/joystick.h"
#include "model/config/joystick/configjoystick.h"
#include "model/config/opciones/opciones_lista.h"
#include "model/tree/valcampo.h"

namespace {

bool EsEjeJoystick(int codigo) { return codigo >= 80 && codigo <= 85; }
bool EsBotonJoystick(int codigo) { return codigo >= 86 && codigo <= 89; }

// The configuration the aux names; null when the page is off or the aux
// names none. Read on first use.
TConfigJoystick* ConfigDePagina(int aux) {
  if (!UsarJoystick() || aux < 0 || aux > 3) return nullptr;
  TConfigJoystick& c = ConfigsJoystick[aux];
  c.Init();
  return &c;
}

// Opens the reader and takes one reading, which also replaces its
// remembered buttons.
bool JoystickResponde() {
  if (!JoystickVorna.Init()) return false;
  double ejes[6];
  unsigned botones = 0, previos = 0;
  return JoystickVorna.GetStateEx(ejes, 6, botones, previos);
}

}  // namespace

bool Get_Lista_Campo_Raro_Joystick(int codigo, VectorP<TValCampo>& list) {
  if (!UsarJoystick()) return false;
  VectorS<DString> etiquetas(12, 4);
  if (EsEjeJoystick(codigo))
    TConfigJoystick::GetListaComandas(etiquetas);
  else if (EsBotonJoystick(codigo))
    TConfigJoystick::GetListaComandasBots(etiquetas);
  else
    return false;
  for (int i = 0; i < etiquetas.Numero(); i++) list.Anyade(new TValCampo(i, etiquetas[i].c_str(), nullptr), -1);
  return true;
}

bool Retorna_Val_Campo_Global0_Raro_Joystick(int codigo, TValCampo& value, int aux) {
  TConfigJoystick* c = ConfigDePagina(aux);
  if (!c) return false;
  value.text = "";
  if (EsEjeJoystick(codigo) || EsBotonJoystick(codigo)) {
    value.number = EsEjeJoystick(codigo) ? c->Ejes[codigo - 80] : c->Bots[codigo - 86];
    VectorP<TValCampo> choices(12, 4, true);
    Get_Lista_Campo_Raro_Joystick(codigo, choices);
    for (int i = 0; i < choices.Numero(); i++)
      if (choices[i].number == value.number) value.text = choices[i].text;
    return true;
  }
  if (codigo == 90) {
    value.number = c->Activado() ? 1 : 0;
    return true;
  }
  return codigo == 91;
}

bool Modifica_Campo_Global_Raro_Joystick(int codigo, TValCampo& value, int aux) {
  TConfigJoystick* c = ConfigDePagina(aux);
  if (!c) return false;
  if (EsEjeJoystick(codigo))
    c->Ejes[codigo - 80] = TruncaEntero(value.number);
  else if (EsBotonJoystick(codigo))
    c->Bots[codigo - 86] = TruncaEntero(value.number);
  else if (codigo == 90)
    c->SetActivado(value.number != 0);
  return false;
}

bool Campo_Global_Editable_Raro_Joystick(int codigo, int aux) {
  TConfigJoystick* c = ConfigDePagina(aux);
  if (!c) return false;
  bool editable = c->Activado();
  if (codigo == 90) editable = true;
  if (codigo == 91) editable = false;
  return editable && JoystickResponde();
}

bool EsVisible_Raro_Joystick(int codigo, int aux) {
  if (!ConfigDePagina(aux)) return false;
  const bool responde = JoystickResponde();
  if (codigo == 91) return !responde;
  if (!responde) return false;
  if (codigo >= 80 && codigo <= 82) return true;
  if (codigo >= 83 && codigo <= 85) return JoystickVorna.numAxes >= codigo - 79;
  if (EsBotonJoystick(codigo)) return JoystickVorna.numButtons >= codigo - 85;
  return codigo == 90;
}
