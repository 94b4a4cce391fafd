#include "model/config/opciones/campoconfigraro.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/report.h"
#include "model/config/config.h"
#include "model/config/opciones/paginasraro.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {

// The command number before the first ",": decimal, or hexadecimal after
// "0x"; 0 when it holds no number.
int32_t Numero_Comanda(const DString& text) {
  const char* s = text.c_str();
  while (*s == ' ') ++s;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return static_cast<int32_t>(std::strtol(s + 2, nullptr, 16));
  return static_cast<int32_t>(std::strtol(s, nullptr, 10));
}

bool Bluetooth_Activo() { return Config && int(Config->BluetoothEnabled) >= 1; }

}  // namespace

TCampoConfigRaro::TCampoConfigRaro(int codigo_, int aux_, const char* name, TEnumCampo campo_, DString& command,
                                   std::string icono_, TVisor_Vornalis_Comun* visor_)
    : TCampoConfigBase(visor_), codigo(codigo_), aux(aux_), icono(std::move(icono_)) {
  const DString id = Identificador(codigo, aux);
  campo = campo_;
  if (campo == 0) campo = RegistraCampo(id.c_str(), name ? name : "", Magnitud_Codigo(codigo), -1, -1, true);
  if (!command.IsEmpty()) {
    const int coma = command.strchr(',');
    if (coma < 0 || command.strlen() <= 2) {
      comanda = Numero_Comanda(command);
    } else {
      comanda = Numero_Comanda(command.SubString(0, coma));
      paramsComanda = command.SubString(coma + 1);
    }
  }
}

TCampoConfigRaro::~TCampoConfigRaro() = default;

TCampoConfigBase* Crea_Campo_Config_Raro(int extype, int aux, DString& name, TEnumCampo campo, DString& command,
                                         DString& icon, TVisor_Vornalis_Comun* visor) {
  return new TCampoConfigRaro(extype, aux, name.c_str(), campo, command, std::string(icon.c_str()), visor);
}

DString TCampoConfigRaro::Identificador(int codigo, int aux) {
  DString id;
  id.Dsprintf("CnfR::%d", codigo);
  if (aux != 0) {
    DString a;
    a.Dsprintf("%d", aux);
    id += a;
  }
  return id;
}

TEnumTipoMagnitudes TCampoConfigRaro::Magnitud_Codigo(int codigo) {
  int m = 0;
  switch (codigo) {
    case 31: m = 50; break;
    case 33: case 45: m = 19; break;  // icon
    case 34: case 46: case 51: case 67: case 69: case 72: case 73: case 74: case 75: case 90: case 105:
      m = 22;  // yes/no
      break;
    case 47: m = 28; break;  // folder path
    case 53: case 103: m = 20; break;  // counter
    case 54: m = 37; break;  // font
    case 59: m = 45; break;  // 3D icon
    default:
      if (codigo >= 281 && codigo <= 286) m = 28;
      break;
  }
  return static_cast<TEnumTipoMagnitudes>(m);
}

// ---- Dispatch by code id ----

bool TCampoConfigRaro::Get_Lista_Campo(VectorP<TValCampo>& list) {
  switch (codigo) {
    case 24: case 25: case 26: case 27: case 34: case 104: case 105: case 106: case 122: case 123:
      return Get_Lista_Campo_Puertos(list);
    case 29: case 30: case 31: case 42: case 44: case 46: case 58: case 100: case 101:
      return Get_Lista_Campo_Regional(list);
    case 32: case 33: case 45: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56:
    case 57: case 59: case 103: case 107: case 108: case 109: case 110: case 111: case 117: case 124:
      return Get_Lista_Campo_Pantalla(list);
    case 47: case 112: case 281: case 282: case 283: case 284: case 285: case 286:
      return Get_Lista_Campo_Cuentas(list);
    default:
      break;
  }
  if (codigo >= 60 && codigo <= 68) return Get_Lista_Campo_Raro_Video(codigo, list);
  if (codigo >= 69 && codigo <= 75) return Get_Lista_Campo_Raro_Graficas(codigo, list);
  if (codigo >= 80 && codigo <= 91) return Get_Lista_Campo_Raro_Joystick(codigo, list);
  return false;
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0(TValCampo& value, bool /*flag*/) {
  value.text.Vacia();
  switch (codigo) {
    case 24: case 25: case 26: case 27: case 34: case 104: case 105: case 106: case 122: case 123:
      return Retorna_Val_Campo_Global0_Puertos(value);
    case 29: case 30: case 31: case 42: case 44: case 46: case 58: case 100: case 101:
      return Retorna_Val_Campo_Global0_Regional(value);
    case 32: case 33: case 45: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56:
    case 57: case 59: case 103: case 107: case 108: case 109: case 110: case 111: case 117: case 124:
      return Retorna_Val_Campo_Global0_Pantalla(value);
    case 47: case 112: case 281: case 282: case 283: case 284: case 285: case 286:
      return Retorna_Val_Campo_Global0_Cuentas(value);
    default:
      break;
  }
  if (codigo >= 60 && codigo <= 68) return Retorna_Val_Campo_Global0_Raro_Video(codigo, value);
  if (codigo >= 69 && codigo <= 75) return Retorna_Val_Campo_Global0_Raro_Graficas(codigo, value);
  if (codigo >= 80 && codigo <= 91) return Retorna_Val_Campo_Global0_Raro_Joystick(codigo, value, aux);
  return false;
}

bool TCampoConfigRaro::Modifica_Campo_Global(TValCampo& value, DString& error) {
  Warning_Vornalis(100001, "Manager_Config Modifica_Campo_Global", 2);
  switch (codigo) {
    case 24: case 25: case 26: case 27: case 34: case 104: case 105: case 106: case 122: case 123:
      return Modifica_Campo_Global_Puertos(value, error);
    case 29: case 30: case 31: case 42: case 44: case 46: case 58: case 100: case 101:
      return Modifica_Campo_Global_Regional(value, error);
    case 32: case 33: case 45: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56:
    case 57: case 59: case 103: case 107: case 108: case 109: case 110: case 111: case 117: case 124:
      return Modifica_Campo_Global_Pantalla(value, error);
    case 47: case 112: case 281: case 282: case 283: case 284: case 285: case 286:
      return Modifica_Campo_Global_Cuentas(value, error);
    default:
      break;
  }
  // The pages keep their own answer to themselves: a change there is taken.
  if (codigo >= 60 && codigo <= 68) {
    Modifica_Campo_Global_Raro_Video(codigo, value);
    return true;
  }
  if (codigo >= 69 && codigo <= 75) {
    Modifica_Campo_Global_Raro_Graficas(codigo, value);
    return true;
  }
  if (codigo >= 80 && codigo <= 91) {
    Modifica_Campo_Global_Raro_Joystick(codigo, value, aux);
    return true;
  }
  return false;
}

// ---- Small answers by code id ----

int TCampoConfigRaro::Campo_Global_Editable() const {
  switch (codigo) {
    case 48: case 50: return 3;
    case 56: case 112: return 0;
    case 104: case 106: return Bluetooth_Activo() ? 1 : 0;
    default: break;
  }
  if (codigo >= 60 && codigo <= 68) return Campo_Global_Editable_Raro_Video(codigo) ? 1 : 0;
  if (codigo >= 80 && codigo <= 91) return Campo_Global_Editable_Raro_Joystick(codigo, aux) ? 1 : 0;
  return 1;
}

int TCampoConfigRaro::Campo_Global_PreExecute() const { return codigo == 104 ? 1 : 0; }

void TCampoConfigRaro::Campo_Global_PreExecute_Command() {
  if (codigo == 104) Servicios_Opciones_Raro().Click_Command_Vistas_Search_BlueTooth_Devices(visor);
}

bool TCampoConfigRaro::EsVisible(TCampoConfigBase* previous) const {
  if (!visibleFiltro) return false;
  switch (codigo) {
    case 51: return Config && int(Config->UseStaticNavigation_p) != -1;
    case 104: case 106: return Config && int(Config->BluetoothEnabled) != 0;
    default: break;
  }
  if (codigo >= 80 && codigo <= 91) return EsVisible_Raro_Joystick(codigo, aux);
  // The rows of one folder list show one after another: a row shows while
  // the row before it holds a folder, so one empty row waits for the next.
  if (codigo >= 282 && codigo <= 286) {
    if (!previous) return false;
    TValCampo v;
    previous->Retorna_Val_Campo_Global0(v, false);
    return !v.text.IsEmpty();
  }
  return true;
}

bool TCampoConfigRaro::EsDeletable() const {
  if (codigo == 112 || (codigo >= 282 && codigo <= 286)) return EsDeletable_Cuentas();
  return false;
}

bool TCampoConfigRaro::EsAnyadible() const { return codigo == 112 ? EsAnyadible_Cuentas() : false; }

TEnumTipoMagnitudes TCampoConfigRaro::Magnitud_Campo() const {
  if (codigo == 49) return static_cast<TEnumTipoMagnitudes>(26);
  return ::Magnitud_Campo(campo);
}

// ---- Helpers of the families ----

void TCampoConfigRaro::Get_Lista_Campo_Iterador_Ficheros(VectorP<TValCampo>& list, TStringNomFitx& pattern) {
  TIteradorFitx it(pattern);
  int n = 0;
  while (it.Siguiente()) {
    if (it.is_folder) continue;
    list.Anyade(new TValCampo(n++, it.nom_fitx_ext(), nullptr));
  }
}

bool TCampoConfigRaro::Preseleccionar_Get_Lista_Campo_sval(TValCampo& value) {
  VectorP<TValCampo> list(10, 10, true);
  Get_Lista_Campo(list);
  bool found = false;
  for (int i = 0; i < list.Numero(); ++i) {
    if (list[i].text.Strcmp(value.text.c_str()) == 0) {
      value.number = list[i].number;
      found = true;
    }
  }
  return found;
}

bool TCampoConfigRaro::Preseleccionar_Get_Lista_Campo_dval(TValCampo& value) {
  VectorP<TValCampo> list(10, 10, true);
  Get_Lista_Campo(list);
  bool found = false;
  for (int i = 0; i < list.Numero(); ++i) {
    if (list[i].number == value.number) {
      value.text = list[i].text;
      found = true;
    }
  }
  return found;
}

bool TCampoConfigRaro::Preseleccionar_Get_Lista_Campo_filesize(TValCampo& value, const TStringNomFitx& file) {
  VectorP<TValCampo> list(10, 10, true);
  Get_Lista_Campo(list);
  bool found = false;
  const DString folder = file.npath();
  for (int i = 0; i < list.Numero(); ++i) {
    TStringNomFitx candidate;
    candidate.Set_Path_y_Fitx(folder.c_str(), list[i].text.c_str());
    if (TFitxUtils::Check_FileSize(file, candidate)) {
      value.number = list[i].number;
      value.text = list[i].text;
      found = true;
    }
  }
  return found;
}

void Lista_Datums_Selector(VectorP<TValCampo>& list) {
  TDatumProvider& datums = Datum_Provider();
  if (Config) {
    TConfigRecent& recent = Config->Recent_Datums;
    for (int i = 0; i < recent.Numero(); ++i) {
      const DString name = recent[i];
      if (name.IsEmpty()) continue;
      const int index = datums.Obten_Datum_Str(name.c_str());
      if (index < 0) continue;
      list.Anyade(new TValCampo(index, datums.Nombre_Datum(index), nullptr));
    }
  }
  std::vector<std::pair<DString, int>> all;
  for (int i = 0; datums.Existe(i); ++i) all.emplace_back(DString(datums.Nombre_Datum(i)), i);
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.first.Strcmpi(b.first.c_str()) < 0; });
  for (const auto& [name, index] : all) list.Anyade(new TValCampo(index, name.c_str(), nullptr));
}
