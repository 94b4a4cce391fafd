// The Vornalis program. Until the main window exists it brings up the
// foundation, opens the common log, reports what it is and where its data
// lives, and exits.
#include <cstdio>

#include "foundation/runtime/logfile.h"
#include "platform/folders.h"

int main() {
  // The common log writes its start line as it opens.
  TRegistra log("vornalis.log");
  SetRegistraComun(&log);

  std::printf("Vornalis %s\n", VORNALIS_VERSION);
  std::printf("Data folder: %s\n", platform::DataFolder().c_str());
  LogC("Vornalis " VORNALIS_VERSION " started");

  SetRegistraComun(nullptr);
  return 0;
}
