#include "foundation/runtime/version.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int> gOverride{0};

// The text as a decimal number: only major and minor count, a patch level
// never makes a file look newer.
int DesdeTexto(const char* text) {
  char* end = nullptr;
  const long major = std::strtol(text, &end, 10);
  if (end == text || major < 0) return 0;
  int minor = 0;
  if (*end == '.') {
    const char* p = end + 1;
    // Two decimals: "3.1" is 3.10, "3.12" is 3.12; further digits are cut.
    for (int i = 0; i < 2; ++i) {
      minor *= 10;
      if (*p >= '0' && *p <= '9') minor += *p++ - '0';
    }
  }
  return static_cast<int>(major) * 100 + minor;
}

}  // namespace

int VersionPrograma100() {
  const int v = gOverride.load();
  if (v != 0) return v;
  static const int build = DesdeTexto(VORNALIS_VERSION_TEXT);
  return build;
}

void SetVersionPrograma100(int version) { gOverride.store(version); }
