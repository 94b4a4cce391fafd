// Fuzz target of the JSON parser: parse, print both ways, and require that
// what the printer wrote parses again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/markup/json.h"
#include "foundation/text/stringerr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const std::string in(reinterpret_cast<const char*>(data), size);
  CJSON j;
  TStringErr_i err;
  int pos = -1;
  if (!j.ParseEx(DString(in.c_str()), err, &pos)) {
    if (pos < 0 || pos > static_cast<int>(size)) std::abort();
    return 0;
  }
  DString pretty, compact;
  j.Print(pretty);
  j.PrintUnformatted(compact);
  CJSON a, b;
  if (!a.Parse(pretty) || !b.Parse(compact)) std::abort();
  (void)j.GetObjectValueString("name");
  (void)j.GetArrayItem(3);
  return 0;
}
