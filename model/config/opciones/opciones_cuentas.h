#pragma once
// Account and folder options computed by code: the account of an online
// service (112, the service in aux), the rows of a folder list (281 to 286,
// the list in aux) and the main data folder (47). Accounts are asked of the
// online services through commands each time; nothing about them is kept,
// and no password passes through here: the row shows the login only.
// Main thread.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/config/opciones/credentialsservice.h"

class TDirsConfig;
class TValCampo;
class TVisor_Vornalis_Comun;

// Online-services commands and the keys of their data.
constexpr int kComandaLoginServicio = 6200;
constexpr int kComandaLogoutServicio = 6201;
constexpr int kComandaServicioConectado = 6203;
constexpr int kComandaLoginValueServicio = 6205;

// Whether the service has a logged-in account; login receives its login
// text, or text 980 of "Menu" when there is none. A service that does not
// answer counts as not logged in.
bool GetLoginCredentials(TVisor_Vornalis_Comun* visor, ECredentialsService service, DString& login);
// The folder list of aux: 1 maps, 2 data, 3 tracks, 4 waypoints, 5 routes,
// 6 profiles, 7 photos; any other the maps. Never null.
TDirsConfig* GetConfigDirListAux(int aux);

bool Get_Lista_Campo_Raro_Cuentas(int codigo, VectorP<TValCampo>& list);
bool Retorna_Val_Campo_Global0_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor, TValCampo& value);
// A folder row refuses a path of no existing folder with a message in error.
bool Modifica_Campo_Global_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor, TValCampo& value,
                                        DString& error);
// An account row is deletable when logged in and addable when not; a folder
// row 282 to 286 is deletable when its item exists.
bool EsDeletable_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor);
bool EsAnyadible_Raro_Cuentas(int codigo, int aux, TVisor_Vornalis_Comun* visor);
