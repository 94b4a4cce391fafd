#include "foundation/files/fichero_qor_remotos.h"

#include "foundation/files/fichero_qor_activesync.h"
#include "foundation/files/fichero_qor_ftp.h"
#include "foundation/files/fichero_qor_http.h"
#include "foundation/files/fichero_qor_istream.h"
#include "foundation/files/fichero_qor_wpd.h"

void FicheroQOR_RegistraRemotos() {
  TFicheroQOR_http::Registra();
  TFicheroQOR_wpd::Registra();
  TFicheroQOR_ActiveSync::Registra();
  TFicheroQOR_iStream::Registra();
  TFicheroQOR_FTP::Registra();
}

void FicheroQOR_QuitaRemotos() {
  // The names their Registra gives them.
  for (const char* name : {"http", "wpd", "wce", "istream", "ftp"}) TFicheroQOR::QuitaBackEnd(name);
}
