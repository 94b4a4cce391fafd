// The byte-string forms of TCrypOpenSSL (they need DStringB).

#include "foundation/codecs/cryptopenssl.h"

#include <string>

#include "foundation/text/dstringb.h"
#include "foundation/text/stringerr.h"

bool TCrypOpenSSL::Encrypt(const DStringB& in, DStringB& out, TStringErr& err) const {
  std::string result;
  if (!EncryptBytes(in.c_str(), size_t(in.strlen()), result, err)) return false;
  out.Set(result.data(), int(result.size()));
  return true;
}

bool TCrypOpenSSL::Decrypt(const DStringB& in, DStringB& out, TStringErr& err) const {
  std::string result;
  if (!DecryptBytes(in.c_str(), size_t(in.strlen()), result, err)) return false;
  out.Set(result.data(), int(result.size()));
  return true;
}
