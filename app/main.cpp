// The Vornalis program. Until the main window exists it brings the process
// up, reports what it is and where its data lives, and exits.
#include <cstdio>

#include "app/startup/startup.h"
#include "foundation/coords/proylista.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/dstring.h"
#include "model/config/cmdline.h"
#include "platform/folders.h"

int main(int argc, char** argv) {
  // A second start hands its files to the running instance and ends here,
  // before anything is set up.
  if (Ejecuta_CmdLine(argc, argv)) return 0;

  DString error;
  if (!VornalisStart(nullptr, error)) {
    std::fprintf(stderr, "Vornalis: %s\n", error.c_str());
    return 1;
  }

  std::printf("Vornalis %s\n", VORNALIS_VERSION);
  std::printf("Data folder: %s\n", platform::DataFolder().c_str());
  std::printf("Projections: %d\n", Lista_Proyecciones().Numero());
  LogC("Vornalis " VORNALIS_VERSION " started");

  VornalisStop();
  return 0;
}
