#include "foundation/text/codepage.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/text/dstring.h"
#include "foundation/text/dstringcp.h"
#include "foundation/text/dustring.h"
#include "foundation/text/textlog.h"
#include "platform/iconv.h"
#include "tests/foundation/text/text_log_capture.h"

namespace {

std::string UnitsOf(const std::u16string& s) {
  std::string out;
  char buf[8];
  for (size_t i = 0; i < s.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%04X", i ? " " : "", static_cast<unsigned>(s[i]));
    out += buf;
  }
  return out;
}

std::string HexOf(const std::string& s) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < s.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "", static_cast<unsigned char>(s[i]));
    out += buf;
  }
  return out;
}

// The service's conversions as the string classes use them: size, then
// convert into a zeroed buffer with room to spare.
std::u16string Decode(int cp, const std::string& bytes, bool display = false) {
  const int n = static_cast<int>(bytes.size());
  auto convert = display ? &TCodePageHelper::char8_to_UTF16_Display : &TCodePageHelper::char8_to_UTF16;
  const int units = convert(cp, bytes.c_str(), n, nullptr, 0);
  std::vector<char16_t> out(static_cast<size_t>(units) + 4, 0);
  convert(cp, bytes.c_str(), n, out.data(), units + 4);
  return std::u16string(out.data());
}

std::string Encode(int cp, const std::u16string& text) {
  const int n = static_cast<int>(text.size());
  const int bytes = TCodePageHelper::UTF16_to_char8(cp, text.c_str(), n, nullptr, 0);
  std::vector<char> out(static_cast<size_t>(bytes) + 11, 0);
  TCodePageHelper::UTF16_to_char8(cp, text.c_str(), n, out.data(), bytes + 10);
  return std::string(out.data());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

constexpr const char* kNotFound = "TCodePageHelper::UTF16_to_char8 codepage file not found";

// A fresh service without tables, a silent log and a scratch folder; the
// process instance is rebuilt afterwards so other tests find it as it was.
class CodePageTest : public TextLogCapture {
 protected:
  void SetUp() override {
    TCodePageHelper::DeleteGlobals();
    TCodePageHelper::CreateGlobals();
    TextLogCapture::SetUp();
    records.clear();
    char tmpl[] = "/tmp/vornalis_cp_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') ::unlink((dir_ + "/" + e->d_name).c_str());
      ::closedir(d);
    }
    ::rmdir(dir_.c_str());
    TextLogCapture::TearDown();
    TCodePageHelper::DeleteGlobals();
    TCodePageHelper::CreateGlobals();
  }
  static TCodePageHelper& Helper() { return *TCodePageHelper::Instance(); }
  void LoadShippedTables() {
    Helper().Init(VORNALIS_CODEPAGES_DIR);
    ASSERT_EQ(Helper().NumTables(), 10) << "the build writes the tables into " << VORNALIS_CODEPAGES_DIR;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

// ------------------------------------------------------------- table files

TEST_F(CodePageTest, WritesTheDocumentedFileSizes) {
  struct {
    int cp, version;
    size_t size;
  } cases[] = {{1252, 1, 563}, {1252, 2, 1333}, {1256, 2, 2357}, {1256, 1, 563}};
  for (const auto& c : cases) {
    ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(c.cp, c.version, dir_.c_str())) << c.cp;
    const std::string file = Path("codepage" + std::to_string(c.cp) + ".dat");
    EXPECT_EQ(ReadFile(file).size(), c.size) << c.cp << " v" << c.version;
    EXPECT_TRUE(Helper().AbreCodepage(file.c_str())) << c.cp << " v" << c.version;
  }
  // A version the reader refuses is not written at all.
  ::unlink(Path("codepage1252.dat").c_str());
  EXPECT_FALSE(TCodePageHelper::CreateCodepageFile(1252, 3, dir_.c_str()));
  EXPECT_FALSE(TCodePageHelper::CreateCodepageFile(1252, 0, dir_.c_str()));
  EXPECT_NE(::access(Path("codepage1252.dat").c_str(), F_OK), 0);
  // A code page the machine cannot convert writes nothing either.
  EXPECT_FALSE(TCodePageHelper::CreateCodepageFile(4242, 2, dir_.c_str()));
  EXPECT_NE(::access(Path("codepage4242.dat").c_str(), F_OK), 0);
}

TEST_F(CodePageTest, RefusesMalformedFiles) {
  ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(1252, 2, dir_.c_str()));
  const std::string good = ReadFile(Path("codepage1252.dat"));
  ASSERT_EQ(good.size(), 1333u);
  auto patched = [&good](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"header text", patched(2 + 9, "C")},          // "Vornalis-Codepage ..."
      {"header length", patched(0, std::string("\x1B\x00", 2))},
      {"header terminator", patched(30, "x")},
      {"version 3", patched(31, std::string("\x03\x00\x00\x00", 4))},
      {"version 0", patched(31, std::string("\x00\x00\x00\x00", 4))},
      {"first byte 127", patched(39, std::string("\x7F\x00\x00\x00", 4))},
      {"entries per block 64", patched(43, std::string("\x40\x00\x00\x00", 4))},
      {"block count 2", patched(47, std::string("\x02\x00\x00\x00", 4))},
      {"block count -1", patched(47, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"empty", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string file = Path("bad" + std::to_string(n++) + ".dat");
    WriteFile(file, c.data);
    EXPECT_FALSE(Helper().AbreCodepage(file.c_str())) << c.what;
  }
  // Cut inside any field, the file is refused: every read is checked.
  // Field starts: length 0, header 2, version 31, code page 35, first byte
  // 39, per block 43, blocks 47, entries 51, rule tables 309 to 1077.
  for (size_t len : {0, 1, 2, 29, 30, 31, 34, 35, 39, 43, 46, 47, 50, 51, 52, 307, 308, 309, 564, 565, 820, 821,
                     1076, 1077, 1332}) {
    WriteFile(Path("cut.dat"), good.substr(0, len));
    ASSERT_FALSE(Helper().AbreCodepage(Path("cut.dat").c_str())) << len << " bytes";
  }
  EXPECT_FALSE(Helper().AbreCodepage(Path("missing.dat").c_str()));
  EXPECT_EQ(Helper().NumTables(), 0);
  EXPECT_TRUE(Helper().AbreCodepage(Path("codepage1252.dat").c_str()));
  EXPECT_EQ(Helper().NumTables(), 1);
}

// The rule tables written into a file must come back in the same places,
// for every byte of every code page with rules of its own.
TEST_F(CodePageTest, ShippedTablesHoldTheBuiltInRules) {
  LoadShippedTables();
  for (int cp : {1252, 1254, 1255, 1256, 1250}) {
    const TCodePageVorna* t = TCodePageHelper::TableFor(cp);
    ASSERT_NE(t, nullptr) << cp;
    EXPECT_EQ(t->blocks, cp == 1256 ? 5 : 1);
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<unsigned char>(b);
      ASSERT_EQ(t->simplify[0][b], TCodePageHelper::InternalSimplify(c, cp, false)) << cp << " " << b;
      ASSERT_EQ(t->simplify[1][b], TCodePageHelper::InternalSimplify(c, cp, true)) << cp << " " << b;
      ASSERT_EQ(t->upper[b], TCodePageHelper::InternalToUpper(c, cp, true)) << cp << " " << b;
      ASSERT_EQ(t->lower[b], TCodePageHelper::InternalToLower(c, cp, true)) << cp << " " << b;
    }
  }
  // A version-1 table computes the same rules when it is read.
  ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(1254, 1, dir_.c_str()));
  TCodePageVorna v1;
  ASSERT_TRUE(v1.LeeFitx(Path("codepage1254.dat").c_str()));
  const TCodePageVorna* v2 = TCodePageHelper::TableFor(1254);
  EXPECT_EQ(std::memcmp(v1.lower, v2->lower, 256), 0);
  EXPECT_EQ(std::memcmp(v1.simplify, v2->simplify, 512), 0);
  EXPECT_EQ(std::memcmp(v1.entries, v2->entries, 128 * sizeof(char16_t)), 0);
}

TEST_F(CodePageTest, InitLoadsAFolderAndLogsIt) {
  ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(1252, 2, dir_.c_str()));
  ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(1253, 1, dir_.c_str()));
  WriteFile(Path("CODEPAGE9.DAT"), "not a table");  // matches, is counted, is skipped
  WriteFile(Path("other.dat"), "");
  Helper().Init(dir_.c_str());
  EXPECT_EQ(Helper().NumTables(), 2);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().text, "Codepages 3 " + dir_ + "/codepage*.dat");
  EXPECT_GE(Helper().CodepagePropio(1253), 0);
  EXPECT_EQ(Helper().CodepagePropio(1251), -1);
}

// A look-up made before a table arrived must not hide the table afterwards.
TEST_F(CodePageTest, LoadingATableRenewsTheLookUp) {
  platform::SetACP(1252);
  EXPECT_EQ(Helper().CodepagePropio(0), -1);
  EXPECT_EQ(Helper().CodepagePropio(1252), -1);
  ASSERT_TRUE(TCodePageHelper::CreateCodepageFile(1252, 2, dir_.c_str()));
  ASSERT_TRUE(Helper().AbreCodepage(Path("codepage1252.dat").c_str()));
  EXPECT_EQ(Helper().CodepagePropio(1252), 0);
  EXPECT_EQ(Helper().CodepagePropio(0), 0);  // 0 is the ANSI code page
  // The program folder of the tests holds no tables.
  EXPECT_FALSE(Helper().AbreCodepage(1253));
  EXPECT_EQ(Helper().NumTables(), 1);
}

TEST_F(CodePageTest, ConvertsThroughAOneBlockTable) {
  LoadShippedTables();
  records.clear();
  EXPECT_EQ(UnitsOf(Decode(1252, "\x80" "a\xE9")), "20AC 0061 00E9");
  EXPECT_EQ(HexOf(Encode(1252, u"\u20AC" "a\u00E9")), "80 61 E9");
  EXPECT_EQ(Encode(1252, u"\u4E2D"), "?");
  // The table layer counts the terminator and stops at its capacity.
  char16_t out[4] = {1, 1, 1, 1};
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16(1252, "abc", 3, nullptr, 0), 4);
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16(1252, "abc", 3, out, 3), 4);
  EXPECT_EQ(out[3], 1) << "no terminator past the capacity";
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16(1252, "abcd", 4, out, 3), 0) << "no layer fits four units into three";
  EXPECT_EQ(TCodePageHelper::KeyFromUTFToCodepage(0x20AC, 1252), 0x80);
  EXPECT_EQ(TCodePageHelper::KeyFromUTFToCodepage(0x4E2D, 1252), '?');
  EXPECT_EQ(TCodePageHelper::KeyFromUTFToCodepage('a', 1252), 'a');
  EXPECT_TRUE(records.empty()) << "a code page with a table needs no machine conversion";
}

// Case, accents and expansion of 8-bit text answer the same with tables
// loaded as with the built-in rules alone.
TEST_F(CodePageTest, ByteRulesWithTablesLoaded) {
  LoadShippedTables();
  DString s("\xD1\x61\x6E\x64\xFA\x2D\x6F\x27\x48");
  EXPECT_TRUE(TCodePageHelper::SimplifyText(s, 1252, false));
  EXPECT_EQ(HexOf(s.c_str()), "4E 61 6E 64 75 20 6F 20 48");
  DString t("\xD1\x61\x6E\x64\xFA\x2D\x6F\x27\x48");
  EXPECT_TRUE(TCodePageHelper::SimplifyText(t, 1252, true));
  EXPECT_EQ(HexOf(t.c_str()), "4E 61 6E 64 75 2D 6F 27 48");
  DString turkish("\xDD\x53\x54\x41\x4E\x42\x55\x4C");
  TCodePageHelper::ToLower(turkish, 1254, true, true);
  EXPECT_EQ(HexOf(turkish.c_str()), "FD 73 74 61 6E 62 75 6C");
  DString keep("ABC");
  TCodePageHelper::ToLower(keep, 1252, false, true);
  EXPECT_EQ(std::string(keep.c_str()), "Abc");
  DString on("on");
  EXPECT_TRUE(TCodePageHelper::ExpandText(on, 1252));
  EXPECT_EQ(HexOf(on.c_str()), "6F 6E 9C F8 F1");
  EXPECT_EQ(TCodePageHelper::ToUpper(static_cast<unsigned char>('q'), 1255, false), 'Q');
  EXPECT_EQ(TCodePageHelper::SimplifyText(static_cast<unsigned char>(0xEA), 1255, false), 0xEB);
}

// ------------------------------------------------------------ Arabic

TEST_F(CodePageTest, FiveBlockTableShapesOnlyForDisplay) {
  LoadShippedTables();
  struct {
    const char* bytes;
    const char* display;
  } cases[] = {
      {"\xC8\xC8", "FE91 FE90"},         // beh beh: initial, final
      {"\xC8", "FE8F"},                  // alone: isolated
      {"\xC7\xC8", "FE8D FE8F"},         // alef does not join the letter after it
      {"\xC8\xC8\xC8", "FE91 FE92 FE90"},
      {"\xE1 ", "FEDD 0020"},            // lam before a blank
      {"a\xC8", "0061 FE8F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitsOf(Decode(1256, c.bytes, true)), c.display) << HexOf(c.bytes);
    // Stored text keeps its letters, and converts back to the same bytes.
    const std::u16string plain = Decode(1256, c.bytes);
    for (char16_t u : plain) EXPECT_TRUE(u < 0xFB50) << HexOf(c.bytes);
    EXPECT_EQ(HexOf(Encode(1256, plain)), HexOf(c.bytes));
    EXPECT_EQ(HexOf(Encode(1256, Decode(1256, c.bytes, true))), HexOf(c.bytes)) << "forms convert to their letters";
  }
  using A = TCodePageHelper::TCodePageHelper1256;
  EXPECT_EQ(A::char8_to_UTF16(0xC8, A::eCharacter), 0x0628);
  EXPECT_EQ(A::char8_to_UTF16(0xC8, A::eMedial), 0xFE92);
  EXPECT_EQ(A::char8_to_UTF16(0xDC, A::eFinal), 0x0640) << "tatweel has no forms";
  EXPECT_EQ(A::char8_to_UTF16(0xEC, A::eInitial), 0xFBE8) << "alef maksura";
  EXPECT_EQ(A::char8_to_UTF16(0xC9, A::eMedial), 0xFE93) << "teh marbuta";
  char16_t shaped[4];
  EXPECT_EQ(A::char8_to_UTF16("\xC8\xC8\xC8", 3, shaped, 4), 3);
  EXPECT_EQ(UnitsOf(std::u16string(shaped)), "FE91 FE92 FE90");
}

TEST_F(CodePageTest, Utf8DisplayShaping) {
  struct {
    const char* utf8;
    const char* display;
  } cases[] = {
      {"\xD8\xA8\xD8\xA8\xD8\xA8", "FE91 FE92 FE90"},   // U+0628 x3
      {"\xD9\x84 ", "FEDD 0020"},                       // lam, blank
      {"\xD8\xA8\xEF\xBA\x92\xD8\xA8", "FE91 FE92 FE90"},  // U+FE92 is reduced, then shaped anew
      {"\xEF\xBA\x92", "FE8F"},
      {"x\xD8\xA7\xD8\xA8", "0078 FE8D FE8F"},        // alef, beh
  };
  for (const auto& c : cases) EXPECT_EQ(UnitsOf(Decode(65001, c.utf8, true)), c.display) << HexOf(c.utf8);

  // Without the instance the service still shapes for display.
  TCodePageHelper::DeleteGlobals();
  EXPECT_EQ(TCodePageHelper::Instance(), nullptr);
  EXPECT_EQ(UnitsOf(Decode(65001, "\xD8\xA8\xD8\xA8", true)), "FE91 FE90");
  TCodePageHelper::CreateGlobals();
}

// Stored names pass through UTF-16 and must come back byte for byte.
TEST_F(CodePageTest, ArabicNamesSurviveUtf16) {
  LoadShippedTables();
  const char* names[] = {
      "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF",                                  // Muhammad
      "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9",          // al-Qahira
      "\xD8\xAF\xD8\xA8\xD9\x8A \xD9\x85\xD9\x88\xD9\x84",                 // Dubai Mall
      "\xEF\xBA\x91\xEF\xBA\x90",                                          // already in presentation forms
      "\xD8\xA8\xD8\xB1\xD8\xAC 42 (\xD8\xA3)",
  };
  for (const char* name : names) {
    const std::u16string wide = Decode(65001, name);
    EXPECT_EQ(HexOf(Encode(65001, wide)), HexOf(name));
    DString viaString;
    viaString.Lee_Unicode(DUString(name), -1);
    EXPECT_STREQ(viaString.c_str(), name);
    DStringCP cp(name);
    cp.ChangeCodepage(1256);
    cp.ChangeCodepage(65001);
    if (static_cast<unsigned char>(name[0]) != 0xEF) {
      EXPECT_STREQ(cp.c_str(), name) << "through code page 1256";
    }
  }
}

// --------------------------------------------------------- round trips

struct RoundTrip {
  const char* name;
  const char* utf8;
  std::vector<int> holders;  // the code pages that hold every character
};

const RoundTrip kTexts[] = {
    {"accents", "\xC3\x91" "and\xC3\xBA, caf\xC3\xA9, M\xC3\xBCller, \xC3\x98re", {1252, 1254, 1258}},
    {"ordinal", "N\xC2\xBA 5, 3\xC2\xBA piso", {1252, 1254, 1258}},
    {"greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", {1253}},
    {"cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", {1251}},
    {"arabic", "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9 \xD9\x85\xD8\xAD\xD9\x85\xD8\xAF", {1256}},
    {"hebrew", "\xD7\x99\xD7\xA8\xD7\x95\xD7\xA9\xD7\x9C\xD7\x99\xD7\x9D", {1255}},
    {"turkish", "\xC4\xB0stanbul \xC5\x9F" "ehir", {1254}},
    {"thai", "\xE0\xB8\x81\xE0\xB8\xA3\xE0\xB8\xB8\xE0\xB8\x87", {874}},
    {"baltic", "\xC5\xA0iauli\xC5\xB3", {1257}},
    {"czech", "P\xC5\x99\xC3\xAD" "li\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", {1250}},
    {"surrogate pair", "map \xF0\x9F\x98\x80", {}},
};

const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// UTF-8 -> UTF-16 -> code page -> UTF-16 -> UTF-8: exact where the code
// page holds the text; elsewhere each unit comes back or becomes '?'.
void CheckRoundTrips(const char* layer) {
  for (const RoundTrip& t : kTexts) {
    const std::u16string wide = Decode(65001, t.utf8);
    ASSERT_EQ(Encode(65001, wide), t.utf8) << t.name;
    for (int cp : kCodePages) {
      const std::string narrow = Encode(cp, wide);
      const std::u16string back = Decode(cp, narrow);
      const bool holds = std::find(t.holders.begin(), t.holders.end(), cp) != t.holders.end();
      if (holds) {
        EXPECT_EQ(Encode(65001, back), t.utf8) << layer << ": " << t.name << " in " << cp;
        DStringCP s(t.utf8);
        s.ChangeCodepage(cp);
        EXPECT_EQ(s.GetCodepage(), cp);
        s.ChangeCodepage(65001);
        EXPECT_STREQ(s.c_str(), t.utf8) << layer << ": " << t.name << " through DStringCP in " << cp;
        continue;
      }
      ASSERT_EQ(back.size(), wide.size()) << layer << ": " << t.name << " in " << cp;
      int lost = 0;
      for (size_t i = 0; i < wide.size(); ++i) {
        if (back[i] == wide[i]) continue;
        EXPECT_EQ(back[i], u'?') << layer << ": " << t.name << " in " << cp << " at " << i;
        ++lost;
      }
      EXPECT_GT(lost, 0) << layer << ": " << t.name << " fits " << cp << " after all";
    }
  }
}

TEST_F(CodePageTest, RoundTripsThroughTables) {
  LoadShippedTables();
  CheckRoundTrips("tables");
}

TEST_F(CodePageTest, RoundTripsThroughTheMachineConversion) {
  CheckRoundTrips("iconv");
  // Each use of the machine's conversion towards 8-bit text is logged.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().text, kNotFound);
  EXPECT_EQ(records.front().code, 91001);
}

TEST_F(CodePageTest, Utf8CodecEdges) {
  const char bytes[] = "\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(UnitsOf(Decode(65001, bytes)), "0041 00E9 20AC D83D DE00");
  EXPECT_EQ(Encode(65001, Decode(65001, bytes)), bytes);
  EXPECT_EQ(HexOf(Encode(65001, u"A\xD83D" "B")), "41 3F 42");  // a broken pair
  EXPECT_TRUE(records.empty()) << "UTF-8 never needs the machine conversion";
}

TEST_F(CodePageTest, MachineConversionLayer) {
  platform::SetACP(1252);
  // Bytes 1252 leaves undefined still come back as themselves.
  char16_t wide[8] = {};
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(1252, "\x81\x8D\x80", 3, wide, 8), 3);
  EXPECT_EQ(UnitsOf(std::u16string(wide)), "0081 008D 20AC");
  char narrow[8] = {};
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8_win32(1252, wide, 3, narrow, 7), 3);
  EXPECT_EQ(HexOf(narrow), "81 8D 80");
  // n = -1 converts and counts the terminator; 0 and 1 are the ANSI code page.
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(0, "\xE9", -1, wide, 8), 2);
  EXPECT_EQ(wide[0], 0xE9);
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8_win32(1, u"\u00E9", -1, narrow, 7), 2);
  platform::SetACP(1251);
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(0, "\xE9", 1, wide, 8), 1);
  EXPECT_EQ(wide[0], 0x0439);
  platform::SetACP(1252);
  // Too small: 0; no room asked: the size.
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(1252, "abc", 3, wide, 2), 0);
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(1252, "abc", 3, nullptr, 0), 3);
  // A result that fills the buffer gets no terminator beyond it.
  char16_t exact[3] = {9, 9, 9};
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(1252, "ab", 2, exact, 2), 2);
  EXPECT_EQ(exact[2], 9);
  // Malformed UTF-8 and unknown code pages.
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(65001, "a\xC3(", 3, wide, 8), 3);
  EXPECT_EQ(UnitsOf(std::u16string(wide)), "0061 FFFD 0028");
  EXPECT_EQ(TCodePageHelper::UTF16_to_char8_win32(65001, u"\xDC00", 1, narrow, 7), 3);
  EXPECT_EQ(HexOf(narrow), "EF BF BD");
  EXPECT_EQ(TCodePageHelper::char8_to_UTF16_win32(4242, "a", 1, wide, 8), 0);
  EXPECT_FALSE(platform::IsCodePageKnown(4242));
  // There the direct layer answers, and says so in the log.
  records.clear();
  EXPECT_EQ(HexOf(Encode(4242, u"a\u00E9")), "61 E9");
  EXPECT_EQ(records.size(), 2u) << "once for the size, once for the text";
}

TEST(CodePageNames, NamesAndNumbers) {
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("utf-8"), 65001);
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("iso-8859-1"), 28591);
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("latin1"), -1);
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum(""), -1);
  EXPECT_STREQ(TCodePageHelper::CodepageNumToName(65001).c_str(), "UTF-8");
  EXPECT_STREQ(TCodePageHelper::CodepageNumToName(1252).c_str(), "");
  EXPECT_TRUE(TCodePageHelper::IsCodePage_RigtToLeft(1255));
  EXPECT_TRUE(TCodePageHelper::IsCodePage_RigtToLeft(1256));
  EXPECT_FALSE(TCodePageHelper::IsCodePage_RigtToLeft(65001));
}

}  // namespace
