#include <gtest/gtest.h>

#include <string>

#include "foundation/codecs/cryptopenssl.h"
#include "foundation/text/dstringb.h"
#include "foundation/text/stringerr.h"

namespace {

// The byte-string forms: zero bytes travel, and a failure leaves out alone.
TEST(AesCtrStrings, RoundTripAndFailure) {
  const std::string bytes("a\0b\0c", 5);
  DStringB in, code, back;
  in.Set(bytes.data(), 5);
  TStringErr_i err;
  for (bool base64 : {false, true}) {
    TCrypOpenSSL crypt(nullptr, base64);
    ASSERT_TRUE(crypt.Encrypt(in, code, err));
    EXPECT_EQ(code.strlen(), 24 + (base64 ? 8 : 5));
    ASSERT_TRUE(crypt.Decrypt(code, back, err));
    EXPECT_EQ(std::string(back.c_str(), size_t(back.strlen())), bytes);
  }
  DStringB bad, out;
  bad.Set("short", 5);
  out.Set("kept", 4);
  EXPECT_FALSE(TCrypOpenSSL().Decrypt(bad, out, err));
  EXPECT_EQ(std::string(out.c_str(), size_t(out.strlen())), "kept");
}

}  // namespace
