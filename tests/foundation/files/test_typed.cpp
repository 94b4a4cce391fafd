// Typed reading and writing: the bytes every file format of the program is
// made of, in text and in binary mode, and the text readers.

#include <cfloat>
#include <cmath>
#include <functional>

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"

namespace {

// The bytes a writer produces on a memory stream.
Bytes Written(int mode, const std::function<void(TFicheroQOR&)>& w) {
  TFicheroQORdatos m(mode, 0);
  w(m);
  int32_t n = 0;
  uint8_t* p = m.Cierra_Retornando_Ptr(n);
  Bytes out(p, p + n);
  delete[] p;
  return out;
}

struct Golden {
  const char* what;
  std::function<void(TFicheroQOR&)> write;
  Bytes binary;
  const char* text;
};

TEST(Typed, GoldenBytes) {
  const Golden cases[] = {
      {"string abc", [](TFicheroQOR& f) { f << "abc"; }, {0x03, 0x00, 'a', 'b', 'c', 0x00}, "abc"},
      {"empty string", [](TFicheroQOR& f) { f << ""; }, {0x00, 0x00, 0x00}, ""},
      {"int 1", [](TFicheroQOR& f) { f << 1; }, {0x01, 0x00, 0x00, 0x00}, "1"},
      {"int -2", [](TFicheroQOR& f) { f << -2; }, {0xFE, 0xFF, 0xFF, 0xFF}, "-2"},
      {"short -2", [](TFicheroQOR& f) { f << static_cast<short>(-2); }, {0xFE, 0xFF}, "-2"},
      {"ushort", [](TFicheroQOR& f) { f << static_cast<unsigned short>(65535); }, {0xFF, 0xFF}, "65535"},
      {"uint max", [](TFicheroQOR& f) { f << 4294967295u; }, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
      {"int64", [](TFicheroQOR& f) { f << static_cast<long long>(-1); }, Bytes(8, 0xFF), "-1"},
      {"int64 big", [](TFicheroQOR& f) { f << int64_t{0x0102030405060708}; },
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}, "72623859790382856"},
      {"bool", [](TFicheroQOR& f) { f << true << false; }, {0x01, 0x00}, "10"},
      {"char", [](TFicheroQOR& f) { f << 'A'; }, {0x41}, "A"},
      {"char 0", [](TFicheroQOR& f) { f << '\0'; }, {0x00}, ""},  // an empty token
      {"double 1", [](TFicheroQOR& f) { f << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, "1"},
      {"float 1.5", [](TFicheroQOR& f) { f << 1.5f; }, {0, 0, 0xC0, 0x3F}, "1.5"},
      {"duration", [](TFicheroQOR& f) { f << TDifTemps(2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0x40}, "2.5"},
      {"fprintf", [](TFicheroQOR& f) { f.fprintf("%d-%s", 7, "x"); }, {3, 0, '7', '-', 'x', 0}, "7-x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Written(FQ_WRITE | FQ_BINARY, c.write)), Hex(c.binary)) << c.what;
    EXPECT_EQ(Written(FQ_WRITE | FQ_TEXT, c.write), B(c.text)) << c.what;
    EXPECT_TRUE(Written(FQ_WRITE, c.write).empty()) << c.what;  // neither mode: nothing
  }
  // Texts longer than a 16-bit length are cut to 32767 bytes.
  std::string big(40000, 'z');
  Bytes b = Written(FQ_WRITE | FQ_BINARY, [&](TFicheroQOR& f) { f << big.c_str(); });
  ASSERT_EQ(b.size(), 2u + 32767u + 1u);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0x7F);
}

TEST(Typed, TokensNeedTheirOwnSeparators) {
  EXPECT_EQ(Written(FQ_WRITE | FQ_TEXT, [](TFicheroQOR& f) { f << 12 << 34; }), B("1234"));
  EXPECT_EQ(Written(FQ_WRITE | FQ_TEXT,
                    [](TFicheroQOR& f) {
                      f.sepToken = ' ';
                      f << 12 << 34;
                    }),
            B("12 34 "));
}

// Doubles in text mode: by default nothing is lost; writers that store
// coordinates choose their decimals.
TEST(Typed, DoublesInTextMode) {
  auto text = [](double v, int prec) {
    Bytes b = Written(FQ_WRITE | FQ_TEXT, [&](TFicheroQOR& f) {
      if (prec >= 0) f.SetPrecision_Floats(prec);
      f << v;
    });
    return std::string(b.begin(), b.end());
  };
  // Default: the shortest text that reads back to the same double.
  EXPECT_EQ(text(41.123456, -1), "41.123456");
  EXPECT_EQ(text(2.25, -1), "2.25");
  EXPECT_EQ(text(0.1, -1), "0.1");
  EXPECT_EQ(text(0.001, -1), "0.001");
  EXPECT_EQ(text(1e-5, -1), "1e-05");
  EXPECT_EQ(text(-0.0, -1), "0");
  EXPECT_EQ(text(-12345678.875, -1), "-12345678.875");
  for (double v : {M_PI, 1.0 / 3.0, 41.123456, 5123456.789012, 6.02214076e23, 2.2250738585072014e-308, -DBL_MAX}) {
    TFicheroQORdatos m(FQ_WRITE | FQ_READ | FQ_TEXT, 0);
    m << v;
    m.Posicionate(0);
    double back = 0;
    m >> back;
    EXPECT_EQ(back, v);
  }
  // A chosen precision: rounded, "0" for what rounds to zero.
  EXPECT_EQ(text(2.26, 1), "2.3");
  EXPECT_EQ(text(-0.04, 1), "0");
  EXPECT_EQ(text(1e-4, 1), "0");
  EXPECT_EQ(text(41.123456789, 7), "41.1234568");
  EXPECT_EQ(text(-3.5, 0), "-4");
  Bytes f = Written(FQ_WRITE | FQ_TEXT, [](TFicheroQOR& s) { s << 0.1f; });
  EXPECT_EQ(f, B("0.1"));
}

TEST(Typed, ReadingTextTokens) {
  Bytes in = B("  12\r\n34 0x1F -7 3.5 word");
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, in.data(), static_cast<int32_t>(in.size()));
  int a = 0, b = 0, h = 0;
  long long neg = 0;
  double d = 0;
  DString w;
  f >> a >> b >> h >> neg >> d >> w;
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(h, 31);
  EXPECT_EQ(neg, -7);
  EXPECT_EQ(d, 3.5);
  EXPECT_EQ(S(w), "word");
  f >> a;  // past the end: an empty token reads as 0
  EXPECT_EQ(a, 0);
  EXPECT_TRUE(f.eof());

  // char reads the raw byte, separators included.
  Bytes c = B("x y");
  TFicheroQORdatos g(FQ_READ | FQ_TEXT, c.data(), 3);
  char c1, c2;
  g >> c1 >> c2;
  EXPECT_EQ(c1, 'x');
  EXPECT_EQ(c2, ' ');
}

TEST(Typed, TokenReaderNeedsATextReadStream) {
  TFicheroQORdatos w(FQ_WRITE | FQ_TEXT, 0);
  DString s;
  EXPECT_THROW(w.get_dato_texto(s), const char*);
  TFicheroQORdatos u(FQ_UPDATE | FQ_TEXT, 0);
  int v;
  EXPECT_THROW(u >> v, const char*);
}

// The last byte of a file that ends without a separator belongs to the
// token on every back end, whichever way it reports the end.
TEST(Typed, LastTokenWithoutLineBreakOnEveryBackEnd) {
  TempDir tmp;
  WriteFile(tmp("seven.txt"), B("7"));
  for (int extra : {0, FQ_WIN32, FQ_CACHE}) {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("seven.txt").c_str()), FQ_READ | FQ_TEXT | extra));
    int v = 0;
    f >> v;
    EXPECT_EQ(v, 7) << extra;
  }
  Bytes seven = B("7");
  TFicheroQORdatos m(FQ_READ | FQ_TEXT, seven.data(), 1);
  int v = 0;
  m >> v;
  EXPECT_EQ(v, 7);
}

TEST(Typed, BinaryStringsWithEveryLengthWidth) {
  Bytes one = {0x03, 'a', 'b', 'c', 0x00, 0x00, 0x00};
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, one.data(), static_cast<int32_t>(one.size()));
  f.lenStrBin = 1;
  DString s;
  f >> s;
  EXPECT_EQ(S(s), "abc");
  f >> s;  // a zero length reads only the NUL
  EXPECT_EQ(S(s), "");
  EXPECT_EQ(f.PosActual(), 7u);

  Bytes four = {0x02, 0, 0, 0, 'h', 'i', 0};
  TFicheroQORdatos g(FQ_READ | FQ_BINARY, four.data(), 7);
  g.lenStrBin = 4;
  g >> s;
  EXPECT_EQ(S(s), "hi");

  // A damaged length takes no more than the file holds.
  Bytes bad = {0xF0, 0xFF, 0xFF, 0xFF, 'o', 'k'};
  TFicheroQORdatos h(FQ_READ | FQ_BINARY, bad.data(), 6);
  h.lenStrBin = 4;
  h >> s;
  EXPECT_EQ(S(s), "ok");
  EXPECT_LT(s.clentot(), 100);
  EXPECT_EQ(h.LenQueda(), 0);
}

TEST(Typed, RoundTripOfEveryTypeInBothModes) {
  for (int kind : {FQ_TEXT, FQ_BINARY}) {
    TFicheroQORdatos f(FQ_WRITE | kind, 0);
    f.sepToken = ' ';
    f << true << static_cast<short>(-300) << static_cast<unsigned short>(60000) << -70000 << 3000000000u
      << static_cast<long>(-5000000000) << static_cast<unsigned long>(9000000000u) << -9000000000000LL
      << 18000000000000000000ULL << 1.25f << -2.5e-7 << "word" << TDifTemps(90.5) << 'z';
    int32_t n = 0;
    uint8_t* p = f.Cierra_Retornando_Ptr(n);
    TFicheroQORdatos r(FQ_READ | kind, p, n);
    bool b = false;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned u = 0;
    long l = 0;
    unsigned long ul = 0;
    long long ll = 0;
    unsigned long long ull = 0;
    float fl = 0;
    double d = 0;
    DString w;
    TDifTemps dt;
    char c = 0;
    r >> b >> s >> us >> i >> u >> l >> ul >> ll >> ull >> fl >> d >> w >> dt >> c;
    EXPECT_TRUE(b);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(us, 60000);
    EXPECT_EQ(i, -70000);
    EXPECT_EQ(u, 3000000000u);
    EXPECT_EQ(l, -5000000000);
    EXPECT_EQ(ul, 9000000000u);
    EXPECT_EQ(ll, -9000000000000LL);
    EXPECT_EQ(ull, 18000000000000000000ULL);
    EXPECT_EQ(fl, 1.25f);
    EXPECT_EQ(d, -2.5e-7);
    EXPECT_EQ(S(w), "word");
    EXPECT_EQ(dt.segs, 90.5);
    EXPECT_EQ(c, 'z');
    delete[] p;
  }
}

TEST(Typed, TimesInBothModes) {
  TTemps t(2024, 3, 5, 8, 5, 9);
  Bytes bin = Written(FQ_WRITE | FQ_BINARY, [&](TFicheroQOR& f) { f << t; });
  ASSERT_EQ(bin.size(), 32u);
  EXPECT_EQ(Bytes(bin.begin(), bin.begin() + 8), Bytes(8, 0));
  for (int i = 0; i < 8; ++i) bin[i] = static_cast<uint8_t>(0xA5 + i);  // existing files hold anything here
  TFicheroQORdatos r(FQ_READ | FQ_BINARY, bin.data(), 32);
  TTemps back;
  r >> back;
  EXPECT_TRUE(back == t);

  Bytes txt = Written(FQ_WRITE | FQ_TEXT, [&](TFicheroQOR& f) { f << t; });
  EXPECT_EQ(txt, B("05-MAR-24 08:05:09"));
  TFicheroQORdatos rt(FQ_READ | FQ_TEXT, txt.data(), static_cast<int32_t>(txt.size()));
  TTemps back2;
  rt >> back2;
  EXPECT_EQ(back2.dia, 5);
  EXPECT_EQ(back2.mes, 3);
  EXPECT_EQ(back2.hora, 8);
  EXPECT_EQ(back2.minuto, 5);
}

TEST(Typed, ExchangeReadsWhenOpenForReading) {
  Bytes in = {9, 0, 0, 0};
  TFicheroQORdatos r(FQ_READ | FQ_WRITE | FQ_BINARY, in.data(), 4);
  int v = 0;
  r ^ v;
  EXPECT_EQ(v, 9);
  Bytes out = Written(FQ_WRITE | FQ_BINARY, [](TFicheroQOR& f) {
    int x = 5;
    DString s("hi");
    f ^ x ^ s;
  });
  EXPECT_EQ(out, (Bytes{5, 0, 0, 0, 2, 0, 'h', 'i', 0}));
}

TEST(Typed, PushBackAndSkipping) {
  Bytes in = B("cd  \t x|rest");
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, in.data(), static_cast<int32_t>(in.size()));
  f.Unget("ab");
  EXPECT_EQ(f.fgetc(), 'a');
  EXPECT_EQ(f.fgetc(), 'b');
  EXPECT_EQ(f.fgetc(), 'c');
  f.Skip(1);
  f.Skip(" \t");
  EXPECT_EQ(f.fgetc(), 'x');
  DString s("<");
  EXPECT_TRUE(f.Lee_Str_Hasta(s, '|'));
  EXPECT_EQ(S(s), "<");
  char found = 0;
  EXPECT_FALSE(f.Lee_Str_Hasta_alguno(s, ";,", found));
  EXPECT_EQ(S(s), "<rest");
}

// ---- Line readers ----

TEST(Typed, ValuesOfLineFiles) {
  Bytes in = B(";comment\r\n  value  ;comment\r\nVOID");
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, in.data(), static_cast<int32_t>(in.size()));
  DString v;
  EXPECT_EQ(f.get_linea(v), 1);
  EXPECT_EQ(S(v), "value");
  EXPECT_EQ(f.get_linea(v), 2);
  EXPECT_EQ(S(v), "");

  Bytes lf = B("a\n\n  b\n\rc\r\rd");  // LF CR is two breaks, as is CR CR
  TFicheroQORdatos g(FQ_READ | FQ_TEXT, lf.data(), static_cast<int32_t>(lf.size()));
  std::vector<std::pair<int, std::string>> got;
  while (!g.eof()) {
    int i = g.get_linea(v, 3);
    if (!v.IsEmpty()) got.emplace_back(i, S(v));
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{0, "a"}, {2, "b"}, {4, "c"}, {6, "d"}}));

  Bytes longer = B("abcdef");
  TFicheroQORdatos h(FQ_READ | FQ_TEXT, longer.data(), 6);
  h.get_linea(v, 4);  // at most max - 1 characters are kept
  EXPECT_EQ(S(v), "abc");
}

TEST(Typed, WholeLines) {
  struct {
    const char* what;
    std::string in;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\n\r\nb", {"a", "", "b"}},
      {"LF", "a\n\nb\n", {"a", "", "b"}},
      {"CR", "a\r\rb", {"a", "", "b"}},
      {"LF CR pair", "a\n\rb", {"a", "b"}},
      {"trimmed", "  x y \t\r\n", {"x y"}},
      {"no final break", "last", {"last"}},
      {"NUL and FF dropped", std::string("a\0b\xFF", 4) + "\n", {"ab"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    Bytes in = B(c.in);
    TFicheroQORdatos f(FQ_READ | FQ_TEXT, in.data(), static_cast<int32_t>(in.size()));
    std::vector<std::string> got;
    DString line;
    while (f.get_linea_CR(line)) got.push_back(S(line));
    EXPECT_EQ(got, c.lines) << c.what;
  }
}

// UTF-8 text files, with and without a byte-order mark, read line by line
// through every back end.
TEST(Typed, Utf8FilesLineByLine) {
  TempDir tmp;
  const std::string lines[] = {"Café del Mar", "Zürich – Genève", "日本語", "plain"};
  std::string body;
  for (const auto& l : lines) body += l + "\r\n";
  for (bool bom : {true, false}) {
    Bytes content = bom ? Bytes{0xEF, 0xBB, 0xBF} : Bytes{};
    content.insert(content.end(), body.begin(), body.end());
    WriteFile(tmp("u8.txt"), content);
    for (int extra : {0, FQ_WIN32, FQ_CACHE}) {
      TFicheroQOR f;
      ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("u8.txt").c_str()), FQ_READ | FQ_TEXT | extra));
      EXPECT_EQ(f.codepageFile, bom ? 65001 : 1);
      std::vector<std::string> got;
      DString line;
      while (f.get_linea_CR(line)) got.push_back(S(line));
      EXPECT_EQ(got, std::vector<std::string>(std::begin(lines), std::end(lines))) << bom << " " << extra;
    }
  }
}

// Text that is not UTF-8 in a file without a mark comes from the ANSI code
// page and is converted by the code-page service.
TEST(Typed, AnsiTextIsConverted) {
  char16_t probe[2] = {0, 0};
  if (TCodePageHelper::char8_to_UTF16(1252, "\xE9", 1, probe, 1) != 1 || probe[0] != 0xE9)
    GTEST_SKIP() << "the code-page service has no table for 1252 yet";
  Bytes in = {'C', 'a', 'f', 0xE9, '\n'};
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, in.data(), static_cast<int32_t>(in.size()));
  f.codepageFile = 1252;
  DString line;
  ASSERT_TRUE(f.get_linea_CR(line));
  EXPECT_EQ(S(line), "Caf\xC3\xA9");
  f.codepageFile = DUString::default_codepage;  // the program's own code page: nothing to do
  DString same("Caf\xE9");
  f.TransformStrCodepage(same);
  EXPECT_EQ(S(same), "Caf\xE9");
}

}  // namespace
