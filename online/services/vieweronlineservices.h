#pragma once
// The online-services viewer: it answers the account commands of the rest
// of the program, beside the main controller:
//   6200 log in to the service "credentialsService" (answers "loggedIn",
//        and "strError" when not logged in)
//   6201 log out of it
//   6203 is it logged in (answers "isLoggedIn")
//   6205 its login text (answers "loginValue")
// Whether an account is logged in comes from its credentials in the
// settings, which stay enciphered as the settings store them; no password
// is ever answered, shown or logged. Logging in needs the services' own
// login pages and clients, which this program does not have yet: a login
// answers "not available on this system" unless the account is already
// logged in. Main thread.

#include "foundation/text/dstring.h"
#include "model/commands/viewers/viewer.h"
#include "model/config/opciones/credentialsservice.h"

class TViewerOnlineServices : public TViewer {
 public:
  TViewerOnlineServices() = default;

  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;

  // From the stored credentials of the account.
  static bool ServiceIsLoggedIn(ECredentialsService service);
  // The account's login (user name or identifier); empty when it has none.
  static DString LoginValue(ECredentialsService service);
  // Whether the account is logged in afterwards; error says why not.
  static bool CredentialsLogin(ECredentialsService service, DString& error);
  // Forgets the account's stored login and writes the settings at once.
  static void LogoutService(ECredentialsService service);
};
