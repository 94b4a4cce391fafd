// Fuzz target of the hand-over to a running instance: the server's request
// reader, which takes bytes from any process of the user. A request it
// takes must encode back to exactly the bytes it took, one byte less must
// ask for more, and a refusal must say why. The same bytes as text go
// through the command line's cloud-link test, its safety check and the form
// in which links are logged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/system/vornautils.h"
#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"
#include "model/config/cmdline.h"
#include "platform/instance.h"

namespace {

void Request(const uint8_t* data, size_t size) {
  platform::InstanceRequest r;
  size_t used = 0;
  std::string error;
  const platform::InstanceParse p = platform::ParseInstanceRequest(data, size, r, used, error);
  if (p == platform::InstanceParse::kMalformed && error.empty()) std::abort();
  if (p != platform::InstanceParse::kComplete) return;
  if (used == 0 || used > size || used > platform::kInstanceMaxRequestBytes) std::abort();
  std::vector<uint8_t> again;
  if (!platform::EncodeInstanceRequest(r, again, error)) std::abort();
  if (again.size() != used || std::memcmp(again.data(), data, used) != 0) std::abort();
  platform::InstanceRequest shorter;
  size_t usedShorter = 0;
  if (platform::ParseInstanceRequest(data, used - 1, shorter, usedShorter, error) != platform::InstanceParse::kIncomplete)
    std::abort();
}

void Link(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const DString t(text.c_str());
  const bool link = IsUriProtocolORUFile(t);
  const bool safe = IsUriProtocolORUFileSafe(t);
  if (safe && !link) std::abort();
  // The log form is the text or a piece of its start; a link's holds no
  // query.
  const DString logged = CmdLine_TextoLog(t);
  if (text.compare(0, size_t(logged.strlen()), logged.c_str()) != 0) std::abort();
  if (link && std::strpbrk(logged.c_str(), "?#&=")) std::abort();
  if (safe) {
    DString d(t);
    TVornaUtils::DecodeString(d);
    if (d.strstr("..") >= 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  Request(data, size);
  Link(data, size);
  return 0;
}
