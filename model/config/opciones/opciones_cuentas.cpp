#include "model/config/opciones/opciones_cuentas.h"

#include <string>

#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"

namespace {

// Runs an online-services command for the service; its answer data stays
// in the command.
void ComandaServicio(TVisor_Vornalis_Comun* visor, TCommandVornalisadv& c, int numero, ECredentialsService service,
                     bool fast) {
  TDataMap data;
  data.AddInt("credentialsService", service);
  if (fast) data.AddBool("fast", true);
  c.comanda = static_cast<TComandasVornalis>(numero);
  *c.dataParams = data;
  Servicios_Opciones_Raro().Ejecuta_Comanda(visor, c);
}

// The folder list of a row and its item index; the list read from the
// store when it holds no items yet.
TDirsConfig* ListaFila(int codigo, int aux, int& index) {
  index = codigo - 281;
  TDirsConfig* list = GetConfigDirListAux(aux);
  list->Init(false);
  return list;
}

}  // namespace

bool GetLoginCredentials(TVisor_Vornalis_Comun* visor, ECredentialsService service, DString& login) {
  bool loggedIn = false;
  {
    TCommandVornalisadv c;
    ComandaServicio(visor, c, kComandaServicioConectado, service, true);
    c.dataResultado->GetBool("isLoggedIn", loggedIn);
  }
  if (loggedIn) {
    TCommandVornalisadv c;
    ComandaServicio(visor, c, kComandaLoginValueServicio, service, false);
    std::string text;
    c.dataResultado->GetString("loginValue", text);
    login = text.c_str();
  } else {
    login = IdiomaDefGPS.secMenu[980];
  }
  return loggedIn;
}

TDirsConfig* GetConfigDirListAux(int aux) {
  switch (aux) {
    case 2: return &Config->Data3;
    case 3: return &Config->Vuelos;
    case 4: return &Config->Balizas;
    case 5: return &Config->Directorios_Rutas;
    case 6: return &Config->Perfiles;
    case 7: return &Config->Fotos;
    default: return &Config->Maps4;
  }
}

bool Get_Lista_Campo_Raro_Cuentas(int /*codigo*/, VectorP<TValCampo>& /*list*/) { return false; }

bool Retorna_Val_Campo_Global0_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor, TValCampo& value) {
  value.text = "";
  if (codigo == 112) {
    GetLoginCredentials(visor, static_cast<ECredentialsService>(aux), value.text);
    return true;
  }
  if (codigo >= 281 && codigo <= 286) {
    int index = 0;
    TDirsConfig* list = ListaFila(codigo, aux, index);
    if (list->items.Existe(index)) value.text = list->items[index].c_str();
    return true;
  }
  if (codigo == 47) {
    TDirsConfig& data = Config->Data3;
    data.Init(false);
    if (data.items.Numero() > 0) {
      TStringNomFitx path(data.items[0].c_str());
      path.ReducePathMyDocs();
      value.text = path.c_str();
    }
    return true;
  }
  return false;
}

bool Modifica_Campo_Global_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor, TValCampo& value,
                                        DString& error) {
  if (codigo == 112) {
    if (!value.text.IsEmpty()) return true;
    const ECredentialsService service = static_cast<ECredentialsService>(aux);
    DString login;
    const int numero = GetLoginCredentials(visor, service, login) ? kComandaLogoutServicio : kComandaLoginServicio;
    TCommandVornalisadv c;
    ComandaServicio(visor, c, numero, service, false);
    return true;
  }
  if (codigo >= 281 && codigo <= 286) {
    const TStringNomFitx path(value.text.c_str());
    if (!value.text.IsEmpty() && !TFitxUtils::Verifica_Existencia_Carpeta(path, false)) {
      error = "Folder does not exist: ";
      error << value.text;
      return false;
    }
    int index = 0;
    TDirsConfig* list = ListaFila(codigo, aux, index);
    if (list->items.Existe(index))
      list->items[index] = value.text.c_str();
    else
      *list->items.Anyade(-1) = value.text.c_str();
    list->Guarda();
    Servicios_Opciones_Raro().CheckConfigFolderChanges(visor);
    return true;
  }
  if (codigo == 47) {
    TDirsConfig& data = Config->Data3;
    data.Init(false);
    // The start-up always makes one; should it be missing, the folder
    // becomes the first rather than being lost.
    if (data.items.Numero() > 0)
      data.items[0] = value.text.c_str();
    else
      *data.items.Anyade(-1) = value.text.c_str();
    data.Guarda();
    return true;
  }
  return false;
}

bool EsDeletable_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor) {
  if (codigo == 112) {
    DString login;
    return GetLoginCredentials(visor, static_cast<ECredentialsService>(aux), login);
  }
  if (codigo >= 282 && codigo <= 286) {
    int index = 0;
    return ListaFila(codigo, aux, index)->items.Existe(index);
  }
  return false;
}

bool EsAnyadible_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor) {
  if (codigo != 112) return false;
  DString login;
  return !GetLoginCredentials(visor, static_cast<ECredentialsService>(aux), login);
}
