// The language file, the language tables and their cache. Every test writes
// its own language file under a mkdtemp folder, which is also the data folder
// that holds the cache.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/dustring.h"

namespace {

std::string MakeHome() {
  char templ[] = "/tmp/vornalis-lang-XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir) std::abort();
  setenv("XDG_DATA_HOME", dir, 1);
  static std::string folder = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return dir;
}

// Set before any test runs, so the data folder is ours.
const std::string kHome = MakeHome();
const std::string kDef = kHome + "/idioma.def";
const std::string kBom = "\xEF\xBB\xBF";

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string CachePath() { return TIdiomaDef::PathCache().c_str(); }

// Three languages; Spanish has a keyboard, Arabic is right to left.
const std::string kIdiomas =
    "[Idiomas]\r\n"
    "\"English|en|65001|1\"\r\n"
    "Espanol|es|1252|1|0|qwerty|es\r\n"
    "Arabic|ar|1256|1|1|arab\r\n"
    "FINIDIOMA\r\n";

const std::string kWindows =
    "[Windows]\r\n"
    "numero=3\r\n"
    "ok=\r\n \"OK\"\r\n \"Aceptar\"\r\n VOID\r\nFINIDIOMA\r\n"
    "\"Cancel\"\r\n\"Cancelar\" ; a comment\r\n\"Ilgha\"\r\nFINIDIOMA\r\n"
    "\"a\\b\\;c\"\r\nFINIDIOMA\r\n";

const std::string kPrinter =
    "[Printer]\r\n"
    "numero=2\r\n"
    "%M=\r\n\"Map\"\r\n\"Mapa\"\r\nFINIDIOMA\r\n"
    "\"Print %M\"\r\nFINIDIOMA";  // no final line break

std::string DefaultFile() { return kBom + kIdiomas + kWindows + kPrinter; }

// The program's definition in small: the language list and two sections.
struct Def : TIdiomaDef {
  TIdiomaWindows windows;
  TIdiomaPrinter printer;
  explicit Def(int language = 0, int v1 = 1, int v2 = 9) : TIdiomaDef(kDef.c_str()) {
    DString err;
    Init2(language, err, v1, v2);
    secciones_Anyade(languages);
    secciones_Anyade(windows);
    secciones_Anyade(printer);
  }
};

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(CachePath().c_str());
    Write(kDef, DefaultFile());
    DUString::default_codepage = 65001;
  }
  void TearDown() override { DUString::default_codepage = 65001; }
};

std::vector<std::string> Lines(const std::string& body) {
  Write(kDef, kBom + body);
  TFicheroIdioma f;
  DString err;
  EXPECT_TRUE(f.AbreRead(kDef.c_str(), err)) << err.c_str();
  std::vector<std::string> out;
  DString line;
  for (int guard = 0; guard < 100; ++guard) {
    f.get_linea(line, true);
    if (f.Fin() && line.IsEmpty()) break;
    out.push_back(line.c_str());
    if (f.Fin()) break;
  }
  return out;
}

}  // namespace

TEST_F(Language, LogicalLines) {
  struct Case {
    std::string body;
    std::vector<std::string> lines;
  } cases[] = {
      {"  a  \r\n\r\n\tb\t\n", {"a", "b"}},
      {"; only a comment\r\nx ; tail\r\ny", {"x", "y"}},
      {"p\\;q;r\nVOID\ns", {"p;q", "", "s"}},
      {"\"q\"\r\nlast", {"\"q\"", "last"}},
      {" ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.body), c.lines) << c.body;
  // Only 9999 bytes of a line are kept; the rest is dropped.
  std::vector<std::string> got = Lines(std::string(10005, 'z') + "\nnext\n");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), 9999u);
  EXPECT_EQ(got[1], "next");
}

TEST_F(Language, OpenErrors) {
  TFicheroIdioma f;
  DString err;
  EXPECT_FALSE(f.AbreRead((kHome + "/absent.def").c_str(), err));
  EXPECT_TRUE(err.StartsWith("File idioma.def not found!"));
  Write(kDef, kIdiomas);  // valid text, no BOM
  EXPECT_FALSE(f.AbreRead(kDef.c_str(), err));
  EXPECT_STREQ(err.c_str(), "File idioma.def should have valid UTF-8 format with BOM");
}

TEST_F(Language, LoadsEachLanguageWithFallback) {
  struct Case {
    int language;
    const char *ok, *cancel, *shortCode;
    int codePage;
    bool rtl;
  } cases[] = {
      {0, "OK", "Cancel", "en", 65001, false},
      {1, "Aceptar", "Cancelar", "es", 1252, false},
      {2, "OK", "Ilgha", "ar", 1256, true},
      // Beyond the list: every entry in the first language, defaults kept.
      {5, "OK", "Cancel", "en", 0, false},
  };
  for (const Case& c : cases) {
    std::remove(CachePath().c_str());
    Def d(c.language);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_STREQ(d.windows.TextoOk().c_str(), c.ok) << c.language;
    EXPECT_STREQ(d.windows.TextoCancelar().c_str(), c.cancel) << c.language;
    EXPECT_STREQ(d.NomCurtIdioma2().c_str(), c.shortCode) << c.language;
    EXPECT_EQ(d.languages.codePage, c.codePage) << c.language;
    EXPECT_EQ(DUString::default_codepage, c.codePage) << c.language;
    EXPECT_EQ(d.IsRightToLeft(), c.rtl) << c.language;
  }
  Def d;
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  EXPECT_STREQ(d.windows.lines[0].key.c_str(), "ok");
  EXPECT_TRUE(d.windows.lines[1].key.IsEmpty());
  // '\' becomes CR LF; "\;" keeps the semicolon.
  EXPECT_STREQ(d.windows[2].c_str(), "a\r\nb;c");
  // Macro expanded; the entry without final line break still ends.
  EXPECT_STREQ(d.printer[1].c_str(), "Print Map");
  EXPECT_EQ(d.Numero_Idiomas(), 3);
  EXPECT_STREQ(d.Nombre_Idioma(1).c_str(), "Espanol");
}

TEST_F(Language, LanguageListFields) {
  Write(kDef, kBom +
                  "[Idiomas]\r\nA|a\r\nB|b|0|1|0|k1|k2\r\nC|c|0|0\r\nD|d|0|1|0|k3\r\nE|e\r\nFINIDIOMA\r\n"
                  "[Windows]\r\nnumero=0\r\n[Printer]\r\nnumero=0\r\n");
  Def d(1);
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  ASSERT_EQ(d.Numero_Idiomas(), 5);
  EXPECT_TRUE(d.languages[2].IsEmpty());  // hidden, still an entry
  EXPECT_STREQ(d.GetKeyboard().c_str(), "k1|k2");
  ASSERT_EQ(d.languages.keyboards.Numero(), 2);
  EXPECT_STREQ(d.GetKeyboard(1).c_str(), "k3");
  EXPECT_STREQ(d.GetKeyboard(7).c_str(), "k1|k2");  // no entry 7: entry 0
  d.languages.SeleccionaIdiomas("101");
  EXPECT_STREQ(d.languages[0].c_str(), "A");
  EXPECT_TRUE(d.languages[1].IsEmpty());
  EXPECT_STREQ(d.languages[2].c_str(), "");
  EXPECT_TRUE(d.languages[3].IsEmpty());
  EXPECT_TRUE(d.languages[4].IsEmpty());
  TIdiomaIdiomas none;
  EXPECT_TRUE(none.GetKeyboard(0).IsEmpty());  // an empty list does not throw
}

TEST_F(Language, FormatErrors) {
  const std::string head = kBom + kIdiomas;
  struct Case {
    std::string body;
    const char* prefix;
  } cases[] = {
      {head + "[Windows]\r\nnumero=1\r\nk=\r\n\"a\"\r\nunquoted\r\nFINIDIOMA\r\n1\r\n2\r\n",
       "Error en IDIOMA.DEF: Linea 10 'unquoted' deberia tener comillas. Falta el FINIDIOMA?\r\n\r\nFINIDIOMA\r\n1\r\n2"},
      {head + "[Windows]\r\nnumero=1\r\n" + [] {
         std::string s;
         for (int i = 0; i < 34; ++i) s += "\"x\"\r\n";
         return s + "FINIDIOMA\r\n";
       }(),
       "Error en IDIOMA: No hay FINIDIOMA"},
      {kBom + "[Idiomas]\r\nEnglish\r\nFINIDIOMA\r\n", "Error en IDIOMA.DEF, seccion inicial de Idiomas, falta |"},
      {head + "[Windos]\r\nnumero=0\r\n", "Error, en IDIOMA, linea '[Windos]' Deberia ser [Windows]"},
      {head + "[Windows]\r\ncount=1\r\n", "Error, en IDIOMA, linea 'count=1' Deberia ser 'numero='"},
      {head + "[Windows]\r\nnumero=\r\n", "Error en IDIOMA.DEF, numero= VACIO! "},
      {head + "[Windows]\r\nnumero=2000000000\r\n", "Error, en IDIOMA, linea 'numero=2000000000'"},
      {head + "[Windows]\r\nnumero=1\r\n=k\r\n\"a\"\r\nFINIDIOMA\r\n", "Error, en IDIOMA, linea '' NO deberia"},
  };
  for (const Case& c : cases) {
    Write(kDef, c.body);
    std::remove(CachePath().c_str());
    Def d;
    DString err;
    EXPECT_FALSE(d.Lee(err, true));
    EXPECT_TRUE(err.StartsWith(c.prefix)) << err.c_str();
  }
  // 33 language lines are allowed.
  std::string s = head + "[Windows]\r\nnumero=1\r\n";
  for (int i = 0; i < 33; ++i) s += "\"x" + std::to_string(i) + "\"\r\n";
  Write(kDef, s + "FINIDIOMA\r\n[Printer]\r\nnumero=0\r\n");
  Def d(32);
  DString err;
  EXPECT_TRUE(d.Lee(err, true)) << err.c_str();
  EXPECT_STREQ(d.windows[0].c_str(), "x32");
}

TEST_F(Language, TextVariants) {
  struct Case {
    const char* text;
    int v1, v2;
    const char* expected;
  } cases[] = {
      {"word<1/s><//>", 1, 9, "words"},
      {"word<1/s><//>", 0, 9, "word"},
      {"<9/a><1/b>", 1, 9, "a"},
      {"<//x><1/y>", 1, 9, "xy"},
      {"<2/two><//other> end", 1, 9, "other end"},
      {"a<b>c<1/d", 1, 9, "a<b>c<1/d"},
      {"<3/x>", 1, -1, ""},
  };
  for (const Case& c : cases) {
    TIdiomaLinea l;
    l.text = c.text;
    l.Sustituye_SubIdioma(c.v1, c.v2);
    EXPECT_STREQ(l.text.c_str(), c.expected) << c.text;
  }
}

TEST_F(Language, MacrosExpandInListOrder) {
  Write(kDef, kBom + kIdiomas +
                  "[Windows]\r\nnumero=4\r\n"
                  "%A=\r\n\"[%B]\"\r\nFINIDIOMA\r\n"
                  "%B=\r\n\"b\"\r\nFINIDIOMA\r\n"
                  "%C=\r\n\"(%A)\"\r\nFINIDIOMA\r\n"
                  "\"%A %C\"\r\nFINIDIOMA\r\n"
                  "[Printer]\r\nnumero=0\r\n");
  Def d;
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  // %B inside %A is expanded (it comes later); %A inside %C is not.
  EXPECT_STREQ(d.windows[3].c_str(), "[b] (%A)");
  EXPECT_STREQ(d.windows[0].c_str(), "[%B]");  // macro texts stay
}

TEST_F(Language, References) {
  Def d;
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  d.currentLanguage = 2;
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"x {B1} y", "x Cancel y"},
      {"{B0}{B1}", "OKCancel"},
      {"a {Z1} {B0}", "a {Z1} {B0}"},
      {"{#}", "2"},
      {"a } {B0}", "a } {B0}"},
      {"{B9}", "{B9}"},
  };
  for (const Case& c : cases) {
    DString t(c.in);
    d.Sustituye_Id_Idioma(t);
    EXPECT_STREQ(t.c_str(), c.out) << c.in;
  }
  // A text referring to itself ends.
  d.windows.Modifica_Linea(0, "again {B0}");
  DString t("{B0}");
  d.Sustituye_Id_Idioma(t);
  EXPECT_TRUE(t.StartsWith("again again"));
  EXPECT_STREQ(d.Sustituye_Id_Idioma_Fast(DString("see {B1}")), "Cancel");
  EXPECT_EQ(d.Sustituye_Id_Idioma_Fast(DString("{#}")), nullptr);
  EXPECT_EQ(d.Sustituye_Id_Idioma_Fast(DString("{C7}")), nullptr);
  EXPECT_EQ(d.Codi2iso_to_ccode("DE"), 4);
  EXPECT_EQ(d.Codi2iso_to_ccode("AR"), 9);
  EXPECT_EQ(d.Codi2iso_to_ccode("de"), 0);
  EXPECT_EQ(d.Codi2iso_to_ccode("XY"), 0);
}

namespace {
std::vector<std::string> g_shown;
void Show(void*, const char* text, const char* title) { g_shown.push_back(std::string(title) + ":" + text); }
}  // namespace

TEST_F(Language, MissingEntryReportedOnceOnDisplay) {
  Def d;
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  TIdiomaDef::messageHook = &Show;
  EXPECT_STREQ(d.windows[3].c_str(), "_???_");
  EXPECT_STREQ(d.printer[-1].c_str(), "_???_");
  TIdiomaDef::messageHook = nullptr;
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0], "Idioma:Error in IDIOMA.DEF. B3");
  TIdiomaSeccion loose("Loose", 'Q');  // not attached: no report, same text
  EXPECT_STREQ(loose[0].c_str(), "_???_");
}

// ---- The cache ----

TEST_F(Language, CacheIsUsedUntilTheFileChangesEvenAtTheSameSize) {
  {
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  }
  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  // Same size, other text: noticed by the hash, the file is read again.
  std::string same = DefaultFile();
  same.replace(same.find("Aceptar"), 7, "ACEPTAR");
  Write(kDef, same);
  {
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true));
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "ACEPTAR");
  }
  // Unchanged: the cache is used (the short code is not in it).
  {
    Def d(1);
    d.languages.shortCode = "keep";
    DString err;
    ASSERT_TRUE(d.Lee(err, true));
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "ACEPTAR");
    EXPECT_STREQ(d.NomCurtIdioma2().c_str(), "keep");
    EXPECT_EQ(d.languages.codePage, 1252);
    // A second cache load does not repeat the keyboard list.
    ASSERT_TRUE(d.Lee(err, true));
    EXPECT_EQ(d.languages.keyboards.Numero(), 2);
  }
  // Another size: the file is read and the cache rewritten.
  Write(kDef, same + "\r\n\"x\"");
  {
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true));
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "ACEPTAR");
    EXPECT_STREQ(d.NomCurtIdioma2().c_str(), "es");
  }
  // Without the language file the cache stands in, unchecked.
  std::filesystem::remove(kDef);
  {
    Def d(2);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "ACEPTAR");
  }
}

TEST_F(Language, CacheRejectedOnOtherLanguageOrCodePageRule) {
  Def d(0);
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  // Switching reloads from the file (the sections are refilled).
  EXPECT_TRUE(d.Cambia_Idioma(1));
  EXPECT_STREQ(d.windows.TextoOk().c_str(), "Aceptar");
  EXPECT_TRUE(d.Cambia_Idioma(0, "10"));
  EXPECT_STREQ(d.windows.TextoOk().c_str(), "OK");
  EXPECT_TRUE(d.languages[1].IsEmpty());

  // Written without a forced code page: refused once one is forced.
  Def forced(0);
  forced.languages.forcedCodePage = 1250;
  ASSERT_TRUE(forced.Lee(err, true));
  EXPECT_EQ(forced.languages.codePage, 1250);
  EXPECT_EQ(DUString::default_codepage, 1250);
  // And the other way round.
  Def plain(0);
  ASSERT_TRUE(plain.Lee(err, true));
  EXPECT_EQ(plain.languages.codePage, 65001);
}

TEST_F(Language, DamagedCacheIsNeverTrusted) {
  {
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true));
  }
  const std::string good = Read(CachePath());
  ASSERT_GT(good.size(), 40u);
  // Cut anywhere, or with a count or length blown up: the cache is
  // refused and rebuilt from the language file. Offsets: the source
  // signature at 32, the keyboard string's length at 56, the keyboard count
  // at 68, the first section's entry count at 95.
  ASSERT_EQ(good.substr(58, 9), "qwerty|es");
  ASSERT_EQ(good[68], 2);
  ASSERT_EQ(good[95], 3);
  std::vector<std::string> bad;
  for (size_t n = 0; n < good.size(); n += 3) bad.push_back(good.substr(0, n));
  for (size_t at : {0u, 57u, 68u, 71u, 96u}) {
    std::string s = good;
    s[at] = static_cast<char>(0x7F);
    bad.push_back(s);
  }
  std::string negative = good;
  negative[71] = static_cast<char>(0x80);  // keyboard count below zero
  bad.push_back(negative);
  for (const std::string& b : bad) {
    Write(CachePath(), b);
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "Aceptar");
    EXPECT_STREQ(d.printer[1].c_str(), "Print Mapa");
    EXPECT_STREQ(d.GetKeyboard().c_str(), "qwerty|es");
    EXPECT_EQ(d.languages.keyboards.Numero(), 2);
  }
  // Any byte changed: never a crash (the sanitisers watch), always a load.
  for (size_t i = 0; i < good.size(); ++i) {
    std::string s = good;
    s[i] = static_cast<char>(0xFF);
    Write(CachePath(), s);
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << i;
  }
  Write(CachePath(), good.substr(0, 10));
  {
    Def d(1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true));
  }
  EXPECT_EQ(Read(CachePath()), good);  // rebuilt as it was
}

TEST_F(Language, CacheThatCannotBeWrittenIsLoggedAndTheLoadSucceeds) {
  const std::string logPath = kHome + "/lang.log";
  TRegistra log(logPath.c_str(), true, true);
  SetRegistraComun(&log);
  // The cache's place is taken by a folder.
  std::filesystem::create_directory(CachePath());
  {
    Def d;
    DString err;
    EXPECT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_STREQ(d.windows.TextoOk().c_str(), "OK");
  }
  SetRegistraComun(nullptr);
  EXPECT_NE(Read(logPath).find("Error creating file: " + CachePath()), std::string::npos) << Read(logPath);
  // No half cache beside it.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CachePath()).parent_path()))
    EXPECT_EQ(e.path().filename().string().find("idioma.fst."), std::string::npos) << e.path();
  std::filesystem::remove(CachePath());
  std::filesystem::remove(logPath);
}
