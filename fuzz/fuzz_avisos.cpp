// Fuzz target of the update answer the server sends: read strictly, every
// key kept short, and the offered version read only as a plain number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "online/services/updater/updater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TUpdaterItem item;
  DString error;
  if (!Lee_Respuesta_Updater(reinterpret_cast<const char*>(data), size, item, error)) {
    if (item.Numero() != 0 || error.IsEmpty()) std::abort();
    return 0;
  }
  if (item.Numero() > updater::kMaxClaves) std::abort();
  int version = -1;
  if (Lee_Version_100(item.Get("not_ver").c_str(), version) && version < 0) std::abort();
  DString desc = item.Get("not_desc");
  int n = 0;
  desc.SacaHex(n);
  return 0;
}
