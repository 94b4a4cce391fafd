// Fuzz target of the publisher signature reader: the input is the ".p7s"
// beside a fixed file, checked against one pinned certificate. Whatever it
// holds, the answer is -1, 0 or 1, a name read is at most 127 UTF-16 units,
// and trust comes only with the pinned publisher's name. The seeds were made
// with `openssl cms -sign -binary -outform DER` over kPayload (the key that
// signed them is gone; the certificate below is all that is kept of it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/system/firmaeditor.h"
#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"

namespace {

const char kPayload[] = "Vornalis installer payload for the signature fuzz target.\n";

const char kPinnedPem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIB0DCCAXWgAwIBAgIUbad53N+wfWYTq09IFmze10eJA8YwCgYIKoZIzj0EAwIw\n"
    "PDEYMBYGA1UECgwPVm9ybmFsaXMgTWFrZXJzMSAwHgYDVQQDDBdWb3JuYWxpcyBG\n"
    "dXp6IFB1Ymxpc2hlcjAgFw0yNjEyMTcxMjQwNTRaGA8yMTI2MTEyMzEyNDA1NFow\n"
    "PDEYMBYGA1UECgwPVm9ybmFsaXMgTWFrZXJzMSAwHgYDVQQDDBdWb3JuYWxpcyBG\n"
    "dXp6IFB1Ymxpc2hlcjBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABJP9BZSZfTxy\n"
    "h9KRUSTfUYqthTLJEjvx3+rRnF0KInMjfaB9DiwESefQseP6/kjK7eRdTz9Jv+S4\n"
    "AD1f8ZjEFZmjUzBRMB0GA1UdDgQWBBRIpMiJuTdroH4BQsDObYajncGCHzAfBgNV\n"
    "HSMEGDAWgBRIpMiJuTdroH4BQsDObYajncGCHzAPBgNVHRMBAf8EBTADAQH/MAoG\n"
    "CCqGSM49BAMCA0kAMEYCIQD7RlecfjLp/qEwSiarA7wrWfVg4pQoNq91RDii7YMH\n"
    "CgIhALAhpIhTXbeiZnc2tJNhl3CafMKK64bGgJ4mhjjyeO+K\n"
    "-----END CERTIFICATE-----\n";

void Check(bool ok) {
  if (!ok) std::abort();
}

int Utf16Units(const char* s) {
  int n = 0;
  for (; *s; ++s) {
    const auto c = static_cast<unsigned char>(*s);
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pinned = [] {
    const std::string folder = fuzz::ScratchPath("pinned");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fuzz::ScratchFile("pinned/publisher.pem", reinterpret_cast<const uint8_t*>(kPinnedPem), std::strlen(kPinnedPem));
    fuzz::ScratchFile("setup.bin", reinterpret_cast<const uint8_t*>(kPayload), std::strlen(kPayload));
    return folder;
  }();
  fuzz::ScratchFile("setup.bin.p7s", data, size);
  const TStringNomFitx file(fuzz::ScratchPath("setup.bin").c_str());

  const int v = VerifyEmbeddedSignature(file, pinned.c_str());
  Check(v >= -1 && v <= 1);
  DString name, err;
  const int c = CheckPublisherSignature(file, name, err, pinned.c_str());
  Check(c == 0 || c == 1);
  if (c == 1) Check(Utf16Units(name.c_str()) <= 127);
  else Check(!err.IsEmpty());
  if (v == 1) Check(c == 1 && std::strcmp(name.c_str(), "Vornalis Fuzz Publisher") == 0);
  return 0;
}
