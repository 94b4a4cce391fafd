// The Vornalis program. Until the main window exists it brings up the
// foundation, reports what it is and where its data lives, and exits.
#include <cstdio>

#include "platform/folders.h"

int main() {
  std::printf("Vornalis %s\n", VORNALIS_VERSION);
  std::printf("Data folder: %s\n", platform::DataFolder().c_str());
  return 0;
}
