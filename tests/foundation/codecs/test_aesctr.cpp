#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/cipherkeys.h"
#include "foundation/codecs/cryptopenssl.h"
#include "foundation/codecs/textcodes.h"
#include "foundation/text/stringerr.h"

namespace {

// Byte forms: the byte-string and stream forms are thin layers over them.
bool Enc(const TCrypOpenSSL& c, const std::string& in, std::string& out, TStringErr& err) {
  return c.EncryptBytes(in.data(), in.size(), out, err);
}
bool Dec(const TCrypOpenSSL& c, const std::string& in, std::string& out, TStringErr& err) {
  return c.DecryptBytes(in.data(), in.size(), out, err);
}

std::string Base64(const std::string& bytes) {
  DString t;
  String_to_Base64Str(bytes.data(), t, int(bytes.size()));
  return Str(t);
}

// NIST SP 800-38A, F.5.1 (CTR-AES128.Encrypt).
const char kNistKey[] = "2b7e151628aed2a6abf7158809cf4f3c";
const char kNistCounter[] = "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";
struct NistBlock {
  const char* plain;
  const char* cipher;
};
const NistBlock kNist[] = {
    {"6bc1bee22e409f96e93d7e117393172a", "874d6191b620e3261bef6864990db6ce"},
    {"ae2d8a571e03ac9c9eb76fac45af8e51", "9806f66b7970fdff8617187bb9fffdff"},
    {"30c81c46a35ce411e5fbc1191a0a52ef", "5ae4df3edbd5d35e5b4f09020db03eab"},
    {"f69f2445df4f9b17ad2b417be66c3710", "1e031dda2fbe03d1792170a0f3009cee"},
};

TEST(AesCtr, Sp800_38aVectorsInBothForms) {
  std::string plain, cipher;
  for (const auto& b : kNist) {
    plain += FromHex(b.plain);
    cipher += FromHex(b.cipher);
  }
  const std::string key = FromHex(kNistKey), vectorText = Base64(FromHex(kNistCounter));
  ASSERT_EQ(vectorText.size(), 24u);
  // Every prefix: the counter must carry across blocks and stop mid-block.
  for (size_t n : {0u, 1u, 16u, 17u, 40u, 64u}) {
    TStringErr_i err;
    std::string out;
    TCrypOpenSSL raw(key.c_str(), false);
    ASSERT_TRUE(Dec(raw, vectorText + cipher.substr(0, n), out, err)) << Str(err);
    EXPECT_EQ(ToHex(out), ToHex(plain.substr(0, n)));
    TCrypOpenSSL b64(key.c_str(), true);
    ASSERT_TRUE(Dec(b64, vectorText + Base64(cipher.substr(0, n)), out, err)) << Str(err);
    EXPECT_EQ(ToHex(out), ToHex(plain.substr(0, n)));
  }
}

std::vector<std::string> ByteTable() {
  std::string big(1 << 20, '\0');
  std::mt19937 gen(13);
  for (auto& c : big) c = char(gen());
  return {"", "x", "0123456789abcdef", std::string("zero\0inside", 11), "Camí — 北京 🚗", big};
}

TEST(AesCtr, RoundTripsAndLayout) {
  for (bool base64 : {false, true}) {
    TCrypOpenSSL crypt(nullptr, base64);
    for (const std::string& bytes : ByteTable()) {
      TStringErr_i err;
      std::string code, back;
      ASSERT_TRUE(Enc(crypt, bytes, code, err));
      const size_t body = base64 ? (bytes.size() + 2) / 3 * 4 : bytes.size();
      EXPECT_EQ(code.size(), 24 + body);
      DString vector;
      EXPECT_EQ(CodBase64Str_to_String(code.substr(0, 24).c_str(), vector), 16);
      ASSERT_TRUE(Dec(crypt, code, back, err));
      EXPECT_TRUE(back == bytes) << bytes.size();
    }
  }
}

TEST(AesCtr, InputInsideTheOutputBuffer) {
  for (bool base64 : {false, true}) {
    TCrypOpenSSL crypt(nullptr, base64);
    TStringErr_i err;
    std::string s(1000, 'p');
    ASSERT_TRUE(crypt.EncryptBytes(s.data(), s.size(), s, err));
    ASSERT_TRUE(crypt.DecryptBytes(s.data(), s.size(), s, err));
    EXPECT_EQ(s, std::string(1000, 'p'));
  }
}

TEST(AesCtr, FreshVectorEachTime) {
  TCrypOpenSSL crypt;
  TStringErr_i err;
  std::string a, b;
  Enc(crypt, "order", a, err);
  Enc(crypt, "order", b, err);
  EXPECT_NE(a, b);
}

TEST(AesCtr, CorruptVectorTextFails) {
  TCrypOpenSSL crypt;
  // 24 characters that decode to 15 and to 17 bytes, too few characters,
  // and a zero byte inside the vector text.
  const std::string heads[] = {Base64(std::string(15, 'v')) + "A===", Base64(std::string(17, 'v')).substr(0, 24),
                               "short", std::string("AAAAAAAAAAAAAAAAAAAA\0AA=", 24)};
  for (const auto& head : heads) {
    TStringErr_i err;
    std::string out = "kept";
    EXPECT_FALSE(Dec(crypt, head + "payload", out, err));
    EXPECT_EQ(Str(err), "Corrupted File");
    EXPECT_EQ(out, "kept");
  }
}

TEST(AesCtr, Base64FormRefusesABadRemainder) {
  TCrypOpenSSL crypt(nullptr, true);
  TStringErr_i err;
  std::string good, out = "kept";
  ASSERT_TRUE(Enc(crypt, "abcdef", good, err));
  EXPECT_FALSE(Dec(crypt, good + "!", out, err));
  EXPECT_EQ(Str(err), "TCrypOpenSSL : Corrupted Base64 text.");
  EXPECT_EQ(out, "kept");
  good[30] = '\0';  // a zero byte would cut the text short
  EXPECT_FALSE(Dec(crypt, good, out, err));
}

TEST(AesCtr, KeyShorterThan16BytesFails) {
  TCrypOpenSSL crypt("fifteen chars..", false);
  TStringErr_i err;
  std::string out = "kept";
  EXPECT_FALSE(Enc(crypt, "x", out, err));
  EXPECT_EQ(Str(err), "TCrypOpenSSL : Could not set encryption key.");
  EXPECT_EQ(out, "kept");
  TStringErr_i err2;
  EXPECT_FALSE(Dec(crypt, std::string(24, 'A') + "payload", out, err2));
  EXPECT_EQ(Str(err2), "TCrypOpenSSL : Could not set encryption key.");
}

TEST(AesCtr, DefaultKeyIsASetting) {
  TStringErr_i err;
  std::string code, back;
  Enc(TCrypOpenSSL(nullptr, true), "payload", code, err);
  const DString builtIn = CipherKeys::OrderFileKey();
  EXPECT_EQ(builtIn.strlen(), 16);
  EXPECT_TRUE(Dec(TCrypOpenSSL(builtIn.c_str(), true), code, back, err));  // null meant the setting
  EXPECT_EQ(back, "payload");

  CipherKeys::SetOrderFileKey("AnotherKey16Char");
  EXPECT_TRUE(Dec(TCrypOpenSSL("", true), code, back, err));
  EXPECT_NE(back, "payload");  // read under the configured key now
  CipherKeys::SetOrderFileKey(nullptr);
  EXPECT_EQ(Str(CipherKeys::OrderFileKey()), Str(builtIn));
}

}  // namespace
