#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/crypttwofish.h"
#include "foundation/codecs/textcodes.h"

namespace {

const char kKey[] = "0123456789012345678901234567890";  // 31 characters, as the callers use
const char* const kSchemes[] = {"TwoFish", "TwoFishBase64", "ZipTwoFishBase64", "ZipTwoFishHexa"};

TEST(TwoFishSchemes, RoundTripOverTheTextTable) {
  for (const char* name : kSchemes) {
    TCryptQOR crypt(name);
    crypt.Carga_Llave(kKey);
    for (const std::string& text : TextTable(5)) {
      DString code, back("stale");
      crypt.Encripta(text.c_str(), code);
      ASSERT_GT(code.strlen(), 0) << name;
      EXPECT_TRUE(crypt.Desencripta(code, back)) << name << " " << text.size();
      EXPECT_TRUE(Str(back) == text) << name << " " << text.size();
    }
  }
}

TEST(TwoFishSchemes, TextLengthsOfThePlainSchemes) {
  TCryptQOR hex("TwoFish"), b64("TwoFishBase64");
  hex.Carga_Llave(kKey);
  b64.Carga_Llave(kKey);
  struct Case {
    int chars, hexDigits, base64Chars;
  };
  // Vector + zero padding of 1 to 16 bytes to whole blocks.
  const Case cases[] = {{0, 64, 44}, {15, 64, 44}, {16, 96, 64}, {31, 96, 64}};
  for (const auto& c : cases) {
    const std::string text(size_t(c.chars), 'a');
    DString out;
    hex.Encripta(text.c_str(), out);
    EXPECT_EQ(out.strlen(), c.hexDigits) << c.chars;
    b64.Encripta(text.c_str(), out);
    EXPECT_EQ(out.strlen(), c.base64Chars) << c.chars;
  }
}

TEST(TwoFishSchemes, FreshVectorEachTime) {
  TCryptQOR crypt("TwoFish");
  crypt.Carga_Llave(kKey);
  DString a, b, pa, pb;
  crypt.Encripta("same text", a);
  crypt.Encripta("same text", b);
  EXPECT_NE(Str(a), Str(b));
  ASSERT_TRUE(crypt.Desencripta(a, pa));
  ASSERT_TRUE(crypt.Desencripta(b, pb));
  EXPECT_EQ(Str(pa), "same text");
  EXPECT_EQ(Str(pb), "same text");
}

TEST(TwoFishSchemes, UnreadableTextsFailAndLeaveTheOutput) {
  TCryptQOR hex("TwoFish");
  hex.Carga_Llave(kKey);
  DString good;
  hex.Encripta("payload", good);
  const std::string g = Str(good);
  const std::string cases[] = {
      g.substr(1),                // odd number of hex digits
      "Z" + g.substr(1),          // not hex
      g.substr(0, 32),            // a vector and nothing more
      g.substr(0, 10),            // less than a vector
      g.substr(0, g.size() - 2),  // cipher part not whole blocks
  };
  for (const auto& text : cases) {
    DString out("kept");
    EXPECT_FALSE(hex.Desencripta(text.c_str(), out)) << text;
    EXPECT_EQ(Str(out), "kept");
  }
  TCryptQOR b64("TwoFishBase64");
  b64.Carga_Llave(kKey);
  DString out("kept");
  EXPECT_FALSE(b64.Desencripta("not base64!", out));
  EXPECT_EQ(Str(out), "kept");
}

TEST(TwoFishSchemes, EmptyTextDeciphersToEmpty) {
  TCryptQOR crypt("TwoFish");
  crypt.Carga_Llave(kKey);
  DString out("stale");
  EXPECT_TRUE(crypt.Desencripta("", out));
  EXPECT_EQ(out.strlen(), 0);
}

TEST(TwoFishSchemes, NoKeyWritesNothing) {
  for (const char* name : kSchemes) {
    TCryptQOR crypt(name);
    crypt.Carga_Llave("");
    DString out("stale");
    crypt.Encripta("not to be sent in the clear", out);
    EXPECT_EQ(out.strlen(), 0) << name;
  }
}

TEST(TwoFishSchemes, WrongKeyNeverGivesTheText) {
  for (const char* name : kSchemes) {
    TCryptQOR a(name), b(name);
    a.Carga_Llave(kKey);
    b.Carga_Llave("another key of thirty-one chars");
    DString code, out;
    a.Encripta("the secret text", code);
    b.Desencripta(code, out);
    EXPECT_NE(Str(out), "the secret text") << name;
  }
}

TEST(TwoFishSchemes, ZipSchemesPadAWholeBlockAfterAnExactMultiple) {
  // Find a text whose zlib form is a multiple of 16 bytes long.
  std::mt19937 gen(9);
  std::string text;
  uLongf size = 0;
  for (;;) {
    text += char('a' + gen() % 26);
    std::string buf(compressBound(uLong(text.size())), '\0');
    size = uLongf(buf.size());
    compress(reinterpret_cast<Bytef*>(buf.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
    if (size % 16 == 0) break;
  }
  TCryptQOR crypt("ZipTwoFishHexa");
  crypt.Carga_Llave(kKey);
  DString code, back;
  crypt.Encripta(text.c_str(), code);
  EXPECT_EQ(code.strlen(), int(2 * (16 + size + 16)));
  ASSERT_TRUE(crypt.Desencripta(code, back));
  EXPECT_EQ(Str(back), text);
}

TEST(TwoFishSchemes, ZipSchemesReadTextsBeyond16MiB) {
  const std::string text(17 << 20, 'r');
  TCryptQOR crypt("ZipTwoFishBase64");
  crypt.Carga_Llave(kKey);
  DString code, back;
  crypt.Encripta(text.c_str(), code);
  ASSERT_TRUE(crypt.Desencripta(code, back));
  EXPECT_EQ(back.strlen(), int(text.size()));
}

TEST(TwoFishSchemes, PlainCipherTextUnderAZipSchemeFails) {
  TCryptQOR plain("TwoFish"), zip("ZipTwoFishHexa");
  plain.Carga_Llave(kKey);
  zip.Carga_Llave(kKey);
  DString code, out("kept");
  plain.Encripta("not compressed", code);
  EXPECT_FALSE(zip.Desencripta(code, out));
  EXPECT_EQ(Str(out), "kept");
}

TEST(ZipCompressionUtil, PadsAndRestores) {
  DString data("compress me compress me compress me");
  const int n = data.strlen();
  int m = 0;
  ASSERT_TRUE(ZipCompressionUtil::Compress(data, n, m));
  EXPECT_EQ(m % 16, 0);
  EXPECT_EQ(data.c_str()[m - 1], 0);
  int back = 0;
  ASSERT_TRUE(ZipCompressionUtil::Decompress(data, m, back));
  EXPECT_EQ(back, n);
  EXPECT_EQ(Str(data), "compress me compress me compress me");
}

TEST(ZipCompressionUtil, RefusesWhatDoesNotInflate) {
  DString data("compress me compress me");
  int m = 0;
  ZipCompressionUtil::Compress(data, data.strlen(), m);
  const std::string packed(data.c_str(), size_t(m));
  int out = -1;
  DString truncated;
  truncated.memcpy(packed.data(), 8);  // stream cut short
  EXPECT_FALSE(ZipCompressionUtil::Decompress(truncated, 8, out));
  DString garbage("this is no zlib stream at all");
  EXPECT_FALSE(ZipCompressionUtil::Decompress(garbage, garbage.strlen(), out));
  EXPECT_EQ(Str(garbage), "this is no zlib stream at all");
  EXPECT_EQ(out, -1);
}

}  // namespace
