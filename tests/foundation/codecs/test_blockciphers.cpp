#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codecs_test_util.h"
#include "foundation/codecs/md5.h"
#include "foundation/codecs/twofish.h"

namespace {

const char kZeroVector[16] = {};

struct BlockCase {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Known-answer tests of the Twofish paper (128-, 192- and 256-bit keys), and
// the start of its iterated 128-bit table (key and plain text taken from the
// two previous cipher texts).
const BlockCase kTwofish[] = {
    {"00000000000000000000000000000000", "00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
    {"00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419"},
    {"9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419", "019F9809DE1711858FAAC3A3BA20FBC3"},
    {"0123456789ABCDEFFEDCBA98765432100011223344556677", "00000000000000000000000000000000",
     "CFD1D2E5A9BE9CDF501F13B892BD2248"},
    {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "EFA71F788965BD4453F860178FC19101"},
    {"0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF", "00000000000000000000000000000000",
     "37527BE0052334B89F0CFCCAE87CFA20"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "57FF739D4DC92C1BD7FC01700CC8216F"},
};

TEST(Twofish, KnownAnswerTests) {
  for (const auto& c : kTwofish) {
    const std::string key = FromHex(c.key), plain = FromHex(c.plain);
    TCryptTwoFish tf("k", 1, kZeroVector);
    tf.SetKeyBytes(reinterpret_cast<const uint8_t*>(key.data()), int(key.size()));
    uint8_t out[16], back[16];
    tf.EncryptBlock(reinterpret_cast<const uint8_t*>(plain.data()), out);
    EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(out), 16), true), c.cipher) << c.key;
    tf.DecryptBlock(out, back);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 16), plain) << c.key;
  }
}

TEST(Twofish, ConstructorUsesTheKeyAsA256BitKey) {
  // A 32-byte key gives the published 256-bit answer (CBC from a zero
  // vector enciphers the first block as it stands).
  const std::string key = FromHex(kTwofish[5].key);
  TCryptTwoFish tf(key.data(), 32, kZeroVector);
  uint8_t block[16] = {};
  ASSERT_TRUE(tf.EncriptaB(block, 16));
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(block), 16), true), kTwofish[5].cipher);

  // A shorter key is zero-filled to 32 bytes, not run as a 128-bit key.
  const std::string key16 = FromHex("0123456789ABCDEFFEDCBA9876543210");
  std::string key32 = key16 + std::string(16, '\0');
  TCryptTwoFish shortKey(key16.data(), 16, kZeroVector), padded(key32.data(), 32, kZeroVector);
  uint8_t a[16] = {}, b[16] = {};
  shortKey.EncriptaB(a, 16);
  padded.EncriptaB(b, 16);
  EXPECT_EQ(std::memcmp(a, b, 16), 0);

  // Bytes past 32 are not part of the key.
  std::string key40 = key + "overflow";
  TCryptTwoFish longKey(key40.data(), 40, kZeroVector);
  uint8_t c[16] = {};
  longKey.EncriptaB(c, 16);
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(c), 16), true), kTwofish[5].cipher);
}

TEST(Twofish, CbcChainsAndRoundTrips) {
  const char vector[17] = "0123456789abcdef";
  TCryptTwoFish tf("a key of 31 characters for it.", 31, vector);
  char buf[48];
  std::memset(buf, 'q', sizeof buf);
  ASSERT_TRUE(tf.EncriptaB(buf, 48));
  EXPECT_NE(std::memcmp(buf, buf + 16, 16), 0);  // same plain blocks, different cipher blocks
  TCryptTwoFish again("a key of 31 characters for it.", 31, vector);
  ASSERT_TRUE(again.DesencriptaB(buf, 48));
  EXPECT_EQ(std::string(buf, 48), std::string(48, 'q'));
}

TEST(Twofish, NullVectorIsTheKeyDigest) {
  char digest[17];
  MD5_String("secret", 6, digest);
  TCryptTwoFish a("secret", 6, nullptr), b("secret", 6, digest);
  char x[32], y[32];
  std::memset(x, 7, 32);
  std::memset(y, 7, 32);
  a.EncriptaB(x, 32);
  b.EncriptaB(y, 32);
  EXPECT_EQ(std::memcmp(x, y, 32), 0);
}

TEST(Twofish, RefusalsLeaveTheBufferUntouched) {
  TCryptTwoFish tf("key", 3, kZeroVector);
  char buf[20];
  std::memset(buf, 5, sizeof buf);
  EXPECT_FALSE(tf.EncriptaB(buf, 20));
  EXPECT_FALSE(tf.DesencriptaB(buf, 20));
  EXPECT_FALSE(tf.EncriptaB(buf, -16));
  EXPECT_EQ(std::string(buf, 20), std::string(20, '\5'));

  // No key: enciphering refuses, deciphering runs with the all-zero key.
  TCryptTwoFish none("", 0, kZeroVector);
  uint8_t block[16] = {};
  EXPECT_FALSE(none.EncriptaB(block, 16));
  EXPECT_EQ(ToHex(std::string(16, '\0')), ToHex(std::string(reinterpret_cast<char*>(block), 16)));
  std::string cipher = FromHex(kTwofish[6].cipher);  // the zero key's answer for a zero block
  ASSERT_TRUE(none.DesencriptaB(cipher.data(), 16));
  EXPECT_EQ(cipher, std::string(16, '\0'));
}

// RC5-32/12/16 test vectors of Rivest's RC5 paper, chained: each plain text
// is the previous cipher text.
const BlockCase kRc5[] = {
    {"00000000000000000000000000000000", "0000000000000000", "21A5DBEE154B8F6D"},
    {"915F4619BE41B2516355A50110A9CE91", "21A5DBEE154B8F6D", "F7C013AC5B2B8952"},
    {"783348E75AEB0F2FD7B169BB8DC16787", "F7C013AC5B2B8952", "2F42B3B70369FC92"},
    {"DC49DB1375A5584F6485B413B5F12BAF", "2F42B3B70369FC92", "65C178B284D197CC"},
    {"5269F149D41BA0152497574D7F153125", "65C178B284D197CC", "EB44E415DA319824"},
};

TEST(RC5, PublishedVectors) {
  for (const auto& c : kRc5) {
    const std::string key = FromHex(c.key);
    std::string block = FromHex(c.plain);
    TCryptRC5 rc5(key.data(), 16, kZeroVector, 12);
    ASSERT_TRUE(rc5.EncriptaB(block.data(), 8));
    EXPECT_EQ(ToHex(block, true), c.cipher) << c.key;
    ASSERT_TRUE(rc5.DesencriptaB(block.data(), 8));
    EXPECT_EQ(ToHex(block, true), c.plain);
  }
}

TEST(RC5, BlockLengthsAndChaining) {
  TCryptRC5 rc5("short", 5, nullptr, 12);
  char buf[16];
  std::memset(buf, 'z', sizeof buf);
  EXPECT_FALSE(rc5.EncriptaB(buf, 12));
  EXPECT_FALSE(rc5.DesencriptaB(buf, 12));
  EXPECT_EQ(std::string(buf, 16), std::string(16, 'z'));
  ASSERT_TRUE(rc5.EncriptaB(buf, 16));
  EXPECT_NE(std::memcmp(buf, buf + 8, 8), 0);
  ASSERT_TRUE(rc5.DesencriptaB(buf, 16));
  EXPECT_EQ(std::string(buf, 16), std::string(16, 'z'));

  TCryptRC5 none("", 0, nullptr, 12);
  EXPECT_FALSE(none.EncriptaB(buf, 16));
  EXPECT_TRUE(none.DesencriptaB(buf, 16));
}

TEST(RC5, OutOfRangeRoundsAreClamped) {
  char buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  TCryptRC5 negative("key", 3, nullptr, -5);  // would size the table below zero
  ASSERT_TRUE(negative.EncriptaB(buf, 8));
  ASSERT_TRUE(negative.DesencriptaB(buf, 8));
  EXPECT_EQ(buf[7], 8);
}

}  // namespace
