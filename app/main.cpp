// The Vornalis program. Until the main window exists it brings up the
// foundation, opens the common log, reports what it is and where its data
// lives, and exits.
#include <cstdio>

#include "foundation/coords/proylista.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_remotos.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/multiple_files.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/codepage.h"
#include "platform/folders.h"

int main() {
  // The common log writes its start line as it opens.
  TRegistra log("vornalis.log");
  SetRegistraComun(&log);

  TCodePageHelper::Instance()->Init("symbols/codepages");
  // Back ends are registered here rather than by static objects, which a
  // static library may drop.
  TFicheroQOR_zip::Registra();
  FicheroQOR_RegistraRemotos();
  StartMultipeFiles();

  // The projection catalogue reads "projections.zip" beside the program,
  // so the zip back end must be there first.
  DString error;
  if (!Lista_Proyecciones().Init(error)) LogC(error.c_str());

  std::printf("Vornalis %s\n", VORNALIS_VERSION);
  std::printf("Data folder: %s\n", platform::DataFolder().c_str());
  std::printf("Projections: %d\n", Lista_Proyecciones().Numero());
  LogC("Vornalis " VORNALIS_VERSION " started");

  CloseMultipleFiles();
  TFicheroQOR::DeleteGlobals();
  TCodePageHelper::DeleteGlobals();
  SetRegistraComun(nullptr);
  return 0;
}
