#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/md5.h"
#include "foundation/codecs/sha.h"
#include "foundation/codecs/textcodes.h"

namespace {

struct DigestCase {
  std::string message;
  const char* hex;
};

std::string Md5Streamed(const std::string& m, size_t chunk) {
  MD5Context ctx;
  MD5Init_(&ctx);
  for (size_t i = 0; i < m.size(); i += chunk)
    MD5Update_(&ctx, reinterpret_cast<const unsigned char*>(m.data() + i), unsigned(std::min(chunk, m.size() - i)));
  unsigned char d[16];
  MD5Final_(d, &ctx);
  return std::string(reinterpret_cast<char*>(d), 16);
}

// RFC 1321, appendix A.5.
const DigestCase kMd5[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, Rfc1321VectorsOneShotAndStreamed) {
  for (const auto& c : kMd5) {
    char out[17];
    std::memset(out, 'x', sizeof out);
    MD5_String(c.message.c_str(), int(c.message.size()), out);
    EXPECT_EQ(ToHex(std::string(out, 16)), c.hex) << c.message;
    EXPECT_EQ(out[16], 0);
    for (size_t chunk : {1u, 3u, 63u, 64u, 65u})
      EXPECT_EQ(ToHex(Md5Streamed(c.message, chunk)), c.hex) << c.message << " in chunks of " << chunk;
  }
}

TEST(Md5, NegativeLengthHashesUpToTheTerminator) {
  char a[17], b[17];
  MD5_String("abc\0def", -1, a);
  MD5_String("abc", 3, b);
  EXPECT_EQ(std::string(a, 17), std::string(b, 17));
  MD5_String("abc", 0, a);
  EXPECT_EQ(ToHex(std::string(a, 16)), kMd5[0].hex);
  EXPECT_EQ(a[16], 0);
}

// The own streaming code and libcrypto must agree on every length around
// the 56- and 64-byte padding boundaries and on long inputs.
TEST(Md5, StreamedMatchesOneShotOnEveryPaddingBoundary) {
  std::mt19937 gen(7);
  std::string m;
  for (size_t n = 0; n < 300; ++n) {
    char d[17];
    MD5_String(m.data(), int(m.size()), d);
    ASSERT_EQ(Md5Streamed(m, 7), std::string(d, 16)) << n;
    m += char(gen());
  }
  std::string big(1 << 20, '\0');
  for (auto& c : big) c = char(gen());
  char d[17];
  MD5_String(big.data(), int(big.size()), d);
  EXPECT_EQ(Md5Streamed(big, 4096 + 5), std::string(d, 16));
}

TEST(Md5, FinalZeroesTheContext) {
  MD5Context ctx;
  MD5Init_(&ctx);
  MD5Update_(&ctx, reinterpret_cast<const unsigned char*>("abc"), 3);
  unsigned char d[16];
  MD5Final_(d, &ctx);
  const MD5Context zero{};
  EXPECT_EQ(std::memcmp(&ctx, &zero, sizeof ctx), 0);
}

// FIPS 180-4 examples (and the classic long-message vector).
const DigestCase kSha1[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
};

TEST(Sha1, Fips180VectorsThroughTheWordInterface) {
  for (const auto& c : kSha1) {
    int count = 0;
    int* words = SHA1::Str2Binb(c.message.data(), int(c.message.size()), 16, count);
    EXPECT_EQ(count, std::max<int>((int(c.message.size()) + 3) / 4, 16));
    int state[5];
    ASSERT_TRUE(SHA1::CoreSHA1(words, count, int(c.message.size()) * 8, state));
    delete[] words;
    std::string digest;
    for (int w : state)
      for (int s = 24; s >= 0; s -= 8) digest += char(uint32_t(w) >> s);
    EXPECT_EQ(ToHex(digest), c.hex) << c.message.substr(0, 20);
  }
}

TEST(Sha1, CoreRefusesBitCountsItCannotHash) {
  const int words[2] = {0x61626380, 0};
  int state[5] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(SHA1::CoreSHA1(words, 2, 7, state));   // not a whole byte
  EXPECT_FALSE(SHA1::CoreSHA1(words, 2, 72, state));  // beyond the words
  EXPECT_FALSE(SHA1::CoreSHA1(words, 2, -8, state));
  EXPECT_EQ(state[0], 1);
}

TEST(Sha1, Binb2b64WritesTheBigEndianBytes) {
  const int words[1] = {0x666f6f62};  // "foob"
  DString out("x=");
  SHA1::Binb2b64(words, 1, out);
  EXPECT_EQ(Str(out), "x=Zm9vYg==");
}

struct HmacCase {
  std::string key, data;
  const char* hex;
};

// RFC 2202, section 3.
const HmacCase kHmac[] = {
    {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
    {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
    {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
    {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
     "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
    {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
    {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
     "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
     "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
};

TEST(HmacSha1, Rfc2202VectorsAsBase64) {
  for (const auto& c : kHmac) {
    DString key(c.key.c_str());
    DString out;
    EXPECT_TRUE(SHA1::ToString(key, c.data.data(), int(c.data.size()), out));
    ASSERT_EQ(out.strlen(), 28);
    EXPECT_EQ(out.c_str()[27], '=');
    DString mac;
    ASSERT_EQ(CodBase64Str_to_String(out.c_str(), mac), 20);
    EXPECT_EQ(ToHex(std::string(mac.c_str(), 20)), c.hex) << c.data;
  }
}

TEST(HmacSha1, AppendsToTheOutput) {
  DString key("Jefe"), out("sig=");
  SHA1::ToString(key, "what do ya want for nothing?", 28, out);
  EXPECT_EQ(out.strlen(), 4 + 28);
  EXPECT_EQ(std::string(out.c_str(), 4), "sig=");
}

TEST(HmacSha1, LongKeyEqualsItsDigestAsKey) {
  // A 65-byte key whose SHA-1 digest holds no zero byte, so the digest can
  // be passed as a key text.
  std::string key65(65, 'k');
  for (char fill = 'a';; ++fill) {
    key65[64] = fill;
    int count = 0;
    int* words = SHA1::Str2Binb(key65.data(), 65, 0, count);
    int state[5];
    SHA1::CoreSHA1(words, count, 65 * 8, state);
    delete[] words;
    std::string digest;
    for (int w : state)
      for (int s = 24; s >= 0; s -= 8) digest += char(uint32_t(w) >> s);
    if (digest.find('\0') != std::string::npos) continue;
    DString longKey(key65.c_str()), shortKey(digest.c_str()), a, b;
    SHA1::ToString(longKey, "data", 4, a);
    SHA1::ToString(shortKey, "data", 4, b);
    EXPECT_EQ(Str(a), Str(b));
    break;
  }
}

// FIPS 180-4 examples.
const DigestCase kSha256[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, Fips180Vectors) {
  for (const auto& c : kSha256) {
    SHA256 h;
    EXPECT_EQ(h(c.message), c.hex);
    unsigned char bytes[32];
    h.getHash(bytes);
    EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(bytes), 32)), c.hex);
  }
}

TEST(Sha256, GetHashLeavesTheComputationRunning) {
  SHA256 h;
  h.add("ab", 2);
  const std::string first = h.getHash();
  EXPECT_EQ(h.getHash(), first);
  SHA256 copy(h);
  h.add("c", 1);
  EXPECT_EQ(h.getHash(), kSha256[1].hex);  // "abc"
  EXPECT_EQ(copy.getHash(), first);         // the copy went its own way
  h.reset();
  EXPECT_EQ(h.getHash(), kSha256[0].hex);
  copy = h;
  EXPECT_EQ(copy.getHash(), kSha256[0].hex);
}

}  // namespace
