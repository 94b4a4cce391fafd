#include "foundation/text/dstringb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/text/codepage.h"
#include "foundation/text/dstringcp.h"
#include "foundation/text/dustring.h"
#include "foundation/text/textlog.h"
#include "foundation/text/vectors.h"
#include "platform/iconv.h"

namespace {

// The bytes within the length, as hex pairs.
std::string Bytes(const DStringB& b) {
  std::string out;
  char buf[4];
  for (int i = 0; i < b.strlen(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "", static_cast<unsigned char>(b[i]));
    out += buf;
  }
  return out;
}

// ---------------------------------------------------------------- DStringB

TEST(DStringB, AppendsValuesInEitherByteOrder) {
  DStringB b;
  EXPECT_EQ(b.strlen(), 0);
  b << 0x01020304;
  EXPECT_EQ(Bytes(b), "04 03 02 01");
  b.swap = true;
  b << 0x01020304;
  EXPECT_EQ(b.strlen(), 8);
  EXPECT_EQ(Bytes(b), "04 03 02 01 01 02 03 04");
  b.Vacia();
  b << static_cast<short>(0x0100) << static_cast<unsigned char>(0) << 'A';
  b.swap = false;
  b << static_cast<unsigned short>(0xBEEF) << 0u;
  EXPECT_EQ(Bytes(b), "01 00 00 41 EF BE 00 00 00 00");
  b << "xy" << static_cast<const char*>(nullptr);
  EXPECT_EQ(b.strlen(), 12);
  EXPECT_EQ(b.c_str()[12], 0) << "a zero byte always follows";
}

TEST(DStringB, ZeroBytesAndChecksums) {
  DStringB z;
  z << '\0' << '\0' << '\0';
  EXPECT_EQ(z.strlen(), 3);
  EXPECT_EQ(z.Checksum(), 0);
  DStringB m;
  m << "$GPRMC,1" << static_cast<unsigned char>(0x9A);
  const unsigned char sum = m.Checksum();
  EXPECT_NE(sum, 0);
  m.AddChecksum();
  EXPECT_EQ(m.strlen(), 10);
  EXPECT_EQ(m.Checksum(), 0);
  EXPECT_EQ(DStringB().Checksum(), 0);
}

TEST(DStringB, CopiesKeepEveryByte) {
  DStringB a;
  a.swap = true;
  a.Set("a\0b\0", 4);
  const DStringB copy(a);
  EXPECT_EQ(Bytes(copy), "61 00 62 00");
  EXPECT_TRUE(copy.swap);
  DStringB assigned;
  assigned = a;
  assigned = assigned;
  EXPECT_EQ(Bytes(assigned), "61 00 62 00");
  assigned << assigned;  // appending itself
  EXPECT_EQ(Bytes(assigned), "61 00 62 00 61 00 62 00");
  assigned = "text";
  EXPECT_EQ(Bytes(assigned), "74 65 78 74");

  // Set at a position beyond the end: the gap reads as zero bytes.
  DStringB gap;
  gap.Set("z", 1, 3);
  EXPECT_EQ(Bytes(gap), "00 00 00 7A");
  gap.Append("\xFF", 1);
  EXPECT_EQ(Bytes(gap), "00 00 00 7A FF");
  gap.AddBinToken("\x01\x02", 2, true);
  EXPECT_EQ(Bytes(gap), "00 00 00 7A FF 02 01");
  gap.Set(gap.c_str() + 3, 2, 0);  // from its own bytes
  EXPECT_EQ(Bytes(gap), "7A FF");
}

TEST(DStringB, IndexingAndPieces) {
  DStringB b;
  b.Set("ab\0cd", 5);
  const DStringB& cb = b;
  EXPECT_EQ(cb[3], 'c');
  EXPECT_EQ(cb[5], 0);
  EXPECT_EQ(cb[-1], 0);
  EXPECT_THROW(b[-1], const char*);
  b[1] = 'B';
  EXPECT_EQ(b.strlen(), 5);
  EXPECT_EQ(Bytes(b.SubString(1, 4)), "42 00 63");
  EXPECT_EQ(Bytes(b.SubString(3)), "63 64");
  EXPECT_EQ(b.SubString(4, 2).strlen(), 0);
  EXPECT_EQ(b.SubString(-1, 2).strlen(), 0);
  EXPECT_EQ(b.SubString(2, 99).strlen(), 3);

  DStringB ins;
  ins.Set("\0\1", 2);
  b.Inserta(ins, 2);
  EXPECT_EQ(Bytes(b), "61 42 00 01 00 63 64");
  b.Inserta(b, 0);
  EXPECT_EQ(b.strlen(), 14);
  b.Inserta(ins, 99);
  EXPECT_EQ(b.strlen(), 14);

  b.SkipFirsts(7);
  EXPECT_EQ(Bytes(b), "61 42 00 01 00 63 64");
  b.SkipLasts(2);
  EXPECT_EQ(Bytes(b), "61 42 00 01 00");
  b.SkipLasts(9);
  EXPECT_EQ(b.strlen(), 0);
  DStringB all;
  all.Set("abc", 3);
  all.SkipFirsts(3);
  EXPECT_EQ(all.strlen(), 0);
}

TEST(DStringB, SearchReplaceAndSplit) {
  DStringB b;
  b.Set("a\0bca\0bc", 8);
  EXPECT_EQ(b.strstrpos("bc"), 2);
  EXPECT_EQ(b.strstrpos("bc", 3), 6);
  EXPECT_EQ(b.strstrpos("zz"), -1);
  EXPECT_EQ(b.Sustituye('\0', '-', 2), 1);
  EXPECT_EQ(Bytes(b), "61 00 62 63 61 2D 62 63");
  EXPECT_EQ(b.Sustituye('a', 'a', 0), 0);
  EXPECT_EQ(DStringB().Sustituye('a', 'b', 0), 0);

  DStringB t;
  t = "one two one";
  EXPECT_EQ(t.Sustituye("one", "1", false), 2);
  EXPECT_EQ(t.strlen(), 7);
  EXPECT_STREQ(t.c_str(), "1 two 1");

  // A zero byte as a separator.
  DStringB fields;
  fields.Set("ab\0c\0\"x\0y\"\0", 11);
  VectorS<DString> out(0, 4);
  EXPECT_TRUE(fields.Separa_En_Palabras("\0", 1, out, -1, false));
  ASSERT_EQ(out.Numero(), 3);
  EXPECT_STREQ(out[0].c_str(), "ab");
  EXPECT_STREQ(out[1].c_str(), "c");
  EXPECT_STREQ(out[2].c_str(), "\"xy\"") << "quoted separators stay, zero bytes drop";
  fields.Separa_En_Palabras("\0", 1, out, 1, false);
  ASSERT_EQ(out.Numero(), 1);
  EXPECT_STREQ(out[0].c_str(), "ab");
  fields.Separa_En_Palabras("\0", 1, out, 0, false);
  EXPECT_EQ(out.Numero(), 0);
  DStringB lead;
  lead.Set(",a,,b", 5);
  lead.Separa_En_Palabras(",", 1, out, -1, true);
  EXPECT_EQ(out.Numero(), 4);
  lead.Separa_En_Palabras(",", 1, out, -1, false);
  EXPECT_EQ(out.Numero(), 2);
}

TEST(DStringB, Hexadecimal) {
  DStringB b;
  EXPECT_TRUE(b.DecodificaHex(CDString("00FF")));
  EXPECT_EQ(Bytes(b), "00 FF");
  DString hex;
  b.CodificaHex(hex);
  EXPECT_STREQ(hex.c_str(), "00FF");
  EXPECT_FALSE(b.DecodificaHex(CDString("0FF")));
  EXPECT_STREQ(b.c_str(), "0FF");
  EXPECT_EQ(b.strlen(), 3);
  DStringB none;
  none.CodificaHex(hex);
  EXPECT_STREQ(hex.c_str(), "");
}

// --------------------------------------------------------------- DStringCP

class DStringCPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetTextLogSink([](TextLogRoute, int, const char*, int) {});
    platform::SetACP(1252);
  }
  void TearDown() override {
    platform::SetACP(1252);
    SetTextLogSink(previous_);
  }
  TextLogSink previous_ = nullptr;
};

TEST_F(DStringCPTest, ConvertsAndRetags) {
  DStringCP s;
  s.SetCodepage(1252);
  s = "\xE9";
  s.ChangeCodepage(65001);
  EXPECT_STREQ(s.c_str(), "\xC3\xA9");
  EXPECT_EQ(s.GetCodepage(), 65001);
  s.ChangeCodepage(1253);
  EXPECT_STREQ(s.c_str(), "?") << "Greek has no e acute";
  EXPECT_EQ(s.GetCodepage(), 1253);

  DStringCP two;
  two.SetCodepage(65001, 1251);
  EXPECT_EQ(two.GetCodepage(), 1251) << "an empty text is only retagged";
  DStringCP moscow("\xD0\x9C\xD0\xBE\xD1\x81");
  moscow.SetCodepage(-1, 1251);
  EXPECT_STREQ(moscow.c_str(), "\xCC\xEE\xF1");
  moscow.SetCodepage(1251, 2);
  EXPECT_STREQ(moscow.c_str(), "\xD0\x9C\xD0\xBE\xD1\x81");
  EXPECT_EQ(moscow.GetCodepage(), DUString::default_codepage);
}

TEST_F(DStringCPTest, TagsAndCopies) {
  DStringCP tagged;
  tagged.SetCodepage(1252);
  const DStringCP copy(tagged);
  EXPECT_EQ(copy.GetCodepage(), DUString::default_codepage);
  EXPECT_EQ(DStringCP().GetCodepage(), DUString::default_codepage);
  DStringCP target;
  target.SetCodepage(1255);
  target = tagged;
  EXPECT_EQ(target.GetCodepage(), 1255) << "assignment keeps the destination's tag";
  tagged.SetCodepage(2);
  EXPECT_EQ(tagged.GetCodepage(), DUString::default_codepage);
}

// Text converted to the ANSI code page stays tagged as ANSI, so a later
// conversion back to UTF-8 is not skipped.
TEST_F(DStringCPTest, AnsiTextKeepsItsTag) {
  DStringCP s("caf\xC3\xA9");
  s.ChangeCodepage(1);
  EXPECT_STREQ(s.c_str(), "caf\xE9");
  EXPECT_EQ(s.GetCodepage(), 1);
  s.ChangeCodepage(65001);
  EXPECT_STREQ(s.c_str(), "caf\xC3\xA9");

  DString read;
  read.Lee_Ansi("Stra\xDF" "e \x80");
  EXPECT_STREQ(read.c_str(), "Stra\xC3\x9F" "e \xE2\x82\xAC");
  platform::SetACP(1251);
  read.Lee_Ansi("\xCC");
  EXPECT_STREQ(read.c_str(), "\xD0\x9C");
  read.Lee_Ansi(nullptr);
  EXPECT_STREQ(read.c_str(), "");
}

}  // namespace
