#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>

#include "codecs_test_util.h"
#include "foundation/codecs/crypt.h"
#include "foundation/codecs/crypttwofish.h"

namespace {

TEST(CryptQOR, SchemeChosenByExactName) {
  struct Case {
    const char* name;
    const std::type_info& type;
  };
  const Case cases[] = {
      {"QOR7", typeid(TCryptQOR7)},
      {"MD5", typeid(TCryptMD5)},
      {"crypt23", typeid(TCrypt23)},
      {"NSM", typeid(TCryptNSM)},
      {"TwoFish", typeid(TCryptTwoFishQOR)},
      {"TwoFishHexa", typeid(TCryptTwoFishQOR)},
      {"TwoFishBase64", typeid(TCryptTwoFishBase64QOR)},
      {"ZipTwoFishBase64", typeid(TCryptZipTwoFishBase64QOR)},
      {"ZipTwoFishHexa", typeid(TCryptZipTwoFishHexaQOR)},
      {"twofish", typeid(TCryptNulo)},
      {"", typeid(TCryptNulo)},
      {nullptr, typeid(TCryptNulo)},
  };
  for (const auto& c : cases) {
    TCryptQOR crypt(c.name);
    EXPECT_EQ(typeid(*crypt.Scheme()), c.type) << (c.name ? c.name : "(null)");
  }
}

TEST(CryptQOR, UnknownNameDoesNothing) {
  TCryptQOR crypt("twofish");
  crypt.Carga_Llave("key");
  DString out("kept");
  crypt.Encripta("secret", out);
  EXPECT_EQ(Str(out), "kept");
  EXPECT_FALSE(crypt.Desencripta("secret", out));
  EXPECT_FALSE(crypt.Firma("secret", out));
  EXPECT_EQ(Str(out), "kept");
}

TEST(CryptMD5, SignatureIsUpperCaseHexAndAnswersFalse) {
  TCryptQOR crypt("MD5");
  DString out;
  EXPECT_FALSE(crypt.Firma("abc", out));
  EXPECT_EQ(Str(out), "900150983CD24FB0D6963F7D28E17F72");
}

// ---- QOR7 ----

TEST(CryptQOR7, LengthsAndEmptyText) {
  TCryptQOR crypt("QOR7");
  DString out;
  crypt.Encripta("", out);
  EXPECT_EQ(Str(out), "D41D8CD98F00B204E9800998ECF8427E");
  DString plain("kept");
  EXPECT_FALSE(crypt.Desencripta(out, plain));  // 32 characters: too short
  EXPECT_EQ(Str(plain), "kept");
  crypt.Encripta("hello", out);
  EXPECT_EQ(out.strlen(), 2 * 5 + 32);
}

TEST(CryptQOR7, AnyChangedCharacterFailsWithEmptyOutput) {
  TCryptQOR crypt("QOR7");
  DString code;
  crypt.Encripta("Route 66", code);
  const std::string good = Str(code);
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = bad[i] == 'A' ? 'B' : 'A';
    DString out("kept");
    EXPECT_FALSE(crypt.Desencripta(bad.c_str(), out)) << i;
    EXPECT_EQ(out.strlen(), 0) << i;
  }
}

TEST(CryptQOR7, OnlyWholeGroupsOfFourAreReversed) {
  TCryptQOR crypt("QOR7");
  DString a, b, c;
  crypt.Encripta("abcdX", a);
  crypt.Encripta("abcdY", b);
  crypt.Encripta("abceX", c);
  // The fifth byte stays in place (hex digits 8-9) ...
  EXPECT_EQ(Str(a).substr(0, 8), Str(b).substr(0, 8));
  EXPECT_NE(Str(a).substr(8, 2), Str(b).substr(8, 2));
  // ... while the fourth moves to the front.
  EXPECT_NE(Str(a).substr(0, 2), Str(c).substr(0, 2));
  EXPECT_EQ(Str(a).substr(2, 8), Str(c).substr(2, 8));
}

// ---- Round trips of the own schemes ----

// The running- and cyclic-shift results are texts: a byte enciphered to
// zero would cut them. Nudges the input so no byte does.
std::string AvoidZeroResults(TCryptBase& scheme, std::string text) {
  DString out;
  scheme.Encripta(text.c_str(), out);
  for (size_t i = 0; i < text.size(); ++i)
    if (out.c_str()[i] == 0) text[i] = char(text[i] + 1);
  return text;
}

TEST(OwnSchemes, RoundTripOverTheTextTable) {
  for (const char* name : {"QOR7", "crypt23", "NSM"}) {
    TCryptQOR crypt(name);
    crypt.Carga_Llave("unused");
    for (std::string text : TextTable(11)) {
      if (std::string(name) != "QOR7") text = AvoidZeroResults(crypt, text);
      DString code, back("stale");
      crypt.Encripta(text.c_str(), code);
      if (std::string(name) == "QOR7") {
        if (text.empty()) continue;  // the signature alone is too short to read back
      } else {
        ASSERT_EQ(size_t(code.strlen()), text.size()) << name;
      }
      EXPECT_TRUE(crypt.Desencripta(code, back)) << name << " " << text.size();
      EXPECT_TRUE(Str(back) == text) << name << " " << text.size();
    }
  }
}

TEST(OwnSchemes, ShiftResultEndsAtAByteEncipheredToZero) {
  for (const char* name : {"crypt23", "NSM"}) {
    TCryptQOR crypt(name);
    // Some first byte enciphers to zero; the text result is then empty.
    bool found = false;
    for (int c = 1; c < 256 && !found; ++c) {
      const char text[3] = {char(c), 'z', 0};
      DString out;
      crypt.Encripta(text, out);
      found = out.strlen() == 0;
    }
    EXPECT_TRUE(found) << name;
  }
}

}  // namespace
