// Fuzz target of the kernel's device messages that the main window follows
// for arrivals and removals: whatever the bytes, the reader stays inside
// them, and only a message that reads can count as an arrival or removal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dispositivos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TEventoDispositivo ev;
  const bool lee = platform::Dispositivos_Lee(reinterpret_cast<const char*>(data), size, ev);
  if (!lee && ev.accion != platform::TEventoDispositivo::kNinguna) std::abort();
  return 0;
}
