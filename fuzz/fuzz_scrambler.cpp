// Fuzz target of the sector scrambler's reader: any bytes restored within
// their length, damage refused by a thrown text and never by a crash. What
// restores without a throw is the text of whole sectors, so scrambling it
// again must give it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/system/encripta.h"
#include "foundation/text/dstring.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Restore(const char* data, int length, std::string& text) {
  DString out;
  bool ok = true;
  try {
    Check(DesenEncripta(data, length, out) == 1);
  } catch (const char*) {
    ok = false;
  }
  text = out.c_str();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  // A copy of exactly the input's size: a read past it is the sanitizer's.
  const std::vector<char> bytes(data, data + size);
  std::string text;
  if (!Restore(bytes.data(), int(bytes.size()), text)) return 0;

  DString scrambled;
  int length = 0;
  Encripta(text.c_str(), scrambled, length);
  const std::vector<char> again(scrambled.c_str(), scrambled.c_str() + length);
  std::string back;
  Check(Restore(again.data(), length, back));
  Check(back == text);
  return 0;
}
