#include "online/services/vieweronlineservices.h"

#include <string>

#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"

namespace {

bool Lleno(TstringConfig& s) { return !DString(s.c_str()).IsEmpty(); }

}  // namespace

bool TViewerOnlineServices::ServiceIsLoggedIn(ECredentialsService service) {
  if (!Config) return false;
  switch (service) {
    case ecsMyKeltra: return Lleno(Config->MyKeltraPass);
    case ecsDropbox: return Lleno(Config->DropBoxAccessToken) && Lleno(Config->DropBoxAccountID);
    case ecsTolbrin: return Lleno(Config->GPRS_Sending_Email) && static_cast<bool>(Config->GPRS_Sending_Config_Ok);
    case ecsIGN: return Lleno(Config->IGNID);
    case ecsOS: return Lleno(Config->OSClientUsername) && Lleno(Config->OSClientPassword);
    case ecsFFCT: return true;
    case ecsSuunto: return Lleno(Config->SuuntoClientUsername) && Lleno(Config->SuuntoClientPassword);
    default: return false;  // Komoot needs a session with its service
  }
}

DString TViewerOnlineServices::LoginValue(ECredentialsService service) {
  if (!Config) return DString();
  switch (service) {
    case ecsMyKeltra: return DString(Config->MyKeltraUser.c_str());
    case ecsIGN: return DString(Config->IGNID.c_str());
    case ecsOS: return DString(Config->OSClientUsername.c_str());
    case ecsSuunto: return DString(Config->SuuntoClientUsername.c_str());
    default: return DString();
  }
}

bool TViewerOnlineServices::CredentialsLogin(ECredentialsService service, DString& error) {
  if (ServiceIsLoggedIn(service)) return true;
  error = "not available on this system";
  return false;
}

void TViewerOnlineServices::LogoutService(ECredentialsService service) {
  if (!Config || !ServiceIsLoggedIn(service)) return;
  switch (service) {
    case ecsMyKeltra:
      Config->MyKeltraToken = "";
      Config->MyKeltraPass = "";
      if (Config->MyKeltraIsFaceBookLogin) {
        Config->MyKeltraIsFaceBookLogin = false;
        Config->MyKeltraUser = "";
        Config->MyKeltraName = "";
      }
      break;
    case ecsDropbox:
      Config->DropBoxAccessToken = "";
      Config->DropBoxAccountID = "";
      break;
    case ecsIGN: Config->IGNID = ""; break;
    case ecsOS:
    case ecsSuunto: {
      TstringConfig& user = service == ecsOS ? Config->OSClientUsername : Config->SuuntoClientUsername;
      TstringConfig& pass = service == ecsOS ? static_cast<TstringConfig&>(Config->OSClientPassword)
                                             : static_cast<TstringConfig&>(Config->SuuntoClientPassword);
      user = "";
      pass = "";
      break;
    }
    default: return;  // the friends service unregisters itself; FFCT keeps nothing
  }
  Config->Flush();
}

bool TViewerOnlineServices::Ejecuta_Comanda(TCommandVornalisadv& comanda) {
  const int numero = comanda.comanda;
  if (numero != 6200 && numero != 6201 && numero != 6203 && numero != 6205) return false;
  int service = ecsNone;
  comanda.dataParams->GetInt("credentialsService", service);
  const ECredentialsService s = static_cast<ECredentialsService>(service);
  switch (numero) {
    case 6200: {
      DString error;
      const bool ok = CredentialsLogin(s, error);
      comanda.dataResultado->AddBool("loggedIn", ok);
      if (!ok) comanda.dataResultado->AddString("strError", error.c_str());
      break;
    }
    case 6201: LogoutService(s); break;
    case 6203: comanda.dataResultado->AddBool("isLoggedIn", ServiceIsLoggedIn(s)); break;
    case 6205: comanda.dataResultado->AddString("loginValue", LoginValue(s).c_str()); break;
  }
  return true;
}
