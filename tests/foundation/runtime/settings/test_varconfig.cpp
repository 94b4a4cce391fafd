#include <clocale>
#include <cmath>

#include "foundation/codecs/cipherkeys.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/inimanager.h"
#include "foundation/runtime/settings/registro.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

// "secret" enciphered under the built-in settings key.
const char kSecretUnderDefaultKey[] = "A4376634ADF2CFF8A1311B8BCA50A4385538C91732D376EEFBAEDE5EE6AC1C43";

// A store on its own file in the test's folder.
class VarConfigTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    store_.reset(new TConfiguracion(Path("s.ini").c_str(), 0));
    store_->Init();
  }
  // Writes the file, then opens the store on it again.
  void Reload(const std::string& bytes) {
    store_->Flush();  // or the old manager would write its text over the new file
    WriteFile(Path("s.ini"), bytes);
    store_->Init();
  }
  std::string Stored(const char* section, const char* key) {
    DString out;
    return store_->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }
  bool Pending() { return store_->GetIniManager()->Modificado(); }

  std::unique_ptr<TConfiguracion> store_;
};

TEST_F(VarConfigTest, MissingKeyKeepsDefaultAndEqualAssignmentWritesNothing) {
  TintConfig i(true, "S", "i", *store_, 7);
  TstringConfig s(true, "S", "s", *store_, "def");
  EXPECT_EQ(int(i), 7);
  EXPECT_STREQ(s.c_str(), "def");
  i = 7;
  s = "def";
  EXPECT_TRUE(i.isDefault());
  EXPECT_TRUE(s.isDefault());
  EXPECT_FALSE(Pending());
  i = 8;
  EXPECT_FALSE(i.isDefault());
  EXPECT_EQ(Stored("S", "i"), "8");
  // A reset writes the default back since the value differs.
  i.ResetValor();
  EXPECT_EQ(Stored("S", "i"), "7");
}

TEST_F(VarConfigTest, StoredTextsParse) {
  Reload("[S]\r\nhex=0x1F\r\nabc=abc\r\nnum=12abc\r\nneg= -5\r\n"
         "bt=true\r\nb2=2\r\nb0=0\r\nf=2.5\r\nfbad=x\r\n");
  struct {
    const char* key;
    int value;
  } ints[] = {{"hex", 31}, {"abc", 0}, {"num", 12}, {"neg", -5}};
  for (const auto& c : ints) {
    TintConfig v(true, "S", c.key, *store_, 99);
    EXPECT_EQ(int(v), c.value) << c.key;
    EXPECT_FALSE(v.isDefault());
  }
  struct {
    const char* key;
    bool value;
  } bools[] = {{"bt", false}, {"b2", true}, {"b0", false}};
  for (const auto& c : bools) {
    TboolConfig v(true, "S", c.key, *store_, !c.value);
    EXPECT_EQ(bool(v), c.value) << c.key;
  }
  TfloatConfig f(true, "S", "f", *store_, 1.0f);
  TfloatConfig fbad(true, "S", "fbad", *store_, 1.0f);
  EXPECT_EQ(float(f), 2.5f);
  EXPECT_EQ(float(fbad), 0.0f);
}

TEST_F(VarConfigTest, ColourForms) {
  TcolorConfig c(true, "S", "c", *store_, TColorIG(0));
  c = TColorIG(0x00FF00FFu);
  EXPECT_EQ(Stored("S", "c"), "0x00FF00FF");
  DString t;
  c.GetValorStr(t);
  EXPECT_STREQ(t.c_str(), "16711935");
  c = TColorIG(TColorIG::kNull);
  EXPECT_EQ(Stored("S", "c"), "0xFFFFFFFF");
  TcolorConfig again(true, "S", "c", *store_, TColorIG(5));
  EXPECT_TRUE(TColorIG(again).EsNull());
}

TEST_F(VarConfigTest, FloatFormsAndInverse) {
  TfloatConfig f(true, "S", "f", *store_, 0.0f);
  EXPECT_EQ(f.Inverse(), 0.0f);
  f = 4.0f;
  EXPECT_EQ(f.Inverse(), 0.25f);
  f = 2.0f;
  EXPECT_EQ(f.Inverse(), 0.5f);
  f = 0.5f;
  EXPECT_EQ(Stored("S", "f"), "0.5000000000");
  DString t;
  f.AsVar()->GetValorStr(t);
  EXPECT_STREQ(t.c_str(), "0.50000000");
  EXPECT_STREQ(f.Str_Inf().c_str(), "f = 0.5");
}

TEST_F(VarConfigTest, NumbersIgnoreTheUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  TfloatConfig f(true, "S", "f", *store_, 0.0f);
  f = 1.25f;
  const std::string stored = Stored("S", "f");
  Reload("[S]\r\ng=3.75\r\n");
  TfloatConfig g(true, "S", "g", *store_, 0.0f);
  const float read = g;
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(stored, "1.2500000000");
  EXPECT_EQ(read, 3.75f);
}

TEST_F(VarConfigTest, RangeClampsAssignmentsOnly) {
  Reload("[S]\r\nstored=5000\r\n");
  TintConfigRange r(true, "S", "r", *store_, 10);
  r.minimo = 0;
  r.maximo = 1000;
  r = 5000;
  EXPECT_EQ(Stored("S", "r"), "1000");
  ++r;
  EXPECT_EQ(int(r), 1000);
  r = -3;
  EXPECT_EQ(int(r), 0);
  TintConfigRange s(true, "S", "stored", *store_, 10);
  s.maximo = 1000;
  EXPECT_EQ(int(s), 5000);
}

TEST_F(VarConfigTest, TextLineBreaksAreStoredAsFeFfAndReadBack) {
  TstringConfig s(true, "S", "t", *store_, "");
  s = "one\r\ntwo";
  EXPECT_EQ(Stored("S", "t"), "one\xFE\xFFtwo");
  EXPECT_STREQ(s.c_str(), "one\r\ntwo");
  TstringConfig again(true, "S", "t", *store_, "");
  EXPECT_STREQ(again.c_str(), "one\r\ntwo");
  // Through the file and a fresh start.
  s = "a\r\nb";
  ASSERT_TRUE(store_->Flush());
  EXPECT_NE(ReadFile(Path("s.ini")).find("t=a\xFE\xFF" "b\r\n"), std::string::npos);
  store_->Init();
  TstringConfig fresh(true, "S", "t", *store_, "");
  EXPECT_STREQ(fresh.c_str(), "a\r\nb");
  s = "  padded\t";
  s.Trim();
  EXPECT_EQ(Stored("S", "t"), "padded");
}

TEST_F(VarConfigTest, EncipheredTexts) {
  TCryptStringConfig p(true, "S", "pw", *store_, "");
  p = "secret";
  const std::string first = Stored("S", "pw");
  p = "secret";
  const std::string second = Stored("S", "pw");
  EXPECT_NE(first, second);  // a fresh random prefix each write
  EXPECT_EQ(first.find("secret"), std::string::npos);
  EXPECT_STREQ(p.c_str(), "secret");
  {
    TCryptStringConfig again(true, "S", "pw", *store_, "");
    EXPECT_STREQ(again.c_str(), "secret");
  }
  // Not cipher text at all: reads as empty.
  Reload("[S]\r\nbad=not cipher text\r\n");
  TCryptStringConfig bad(true, "S", "bad", *store_, "");
  EXPECT_STREQ(bad.c_str(), "");
  EXPECT_EQ(Stored("S", "bad"), "not cipher text");  // kept until the next write
}

// Under the built-in key: settings files written by earlier versions and
// other installations stay readable.
TEST_F(VarConfigTest, EncipheredUnderTheDefaultKeyReadsBack) {
  Reload("[S]\r\npw=" + std::string(kSecretUnderDefaultKey) + "\r\n");
  TCryptStringConfig p(true, "S", "pw", *store_, "");
  EXPECT_STREQ(p.c_str(), "secret");
}

TEST_F(VarConfigTest, EncipheredSettingsUseTheCipherKeysKey) {
  CipherKeys::SetSettingsKey("Another key of thirty-one chars");
  {
    TCryptStringConfig p(true, "S", "pw", *store_, "");
    p = "secret";
    TCryptStringConfig again(true, "S", "pw", *store_, "");
    EXPECT_STREQ(again.c_str(), "secret");
  }
  CipherKeys::SetSettingsKey(nullptr);  // back to the default: not readable
  {
    TCryptStringConfig other(true, "S", "pw", *store_, "");
    EXPECT_STRNE(other.c_str(), "secret");
  }
  // The old entry point forwards; empty returns to the default.
  TCryptStringConfig::SetClave("Set through the settings class.");
  EXPECT_STREQ(CipherKeys::SettingsKey().c_str(), "Set through the settings class.");
  TCryptStringConfig::SetClave("");
  EXPECT_STREQ(CipherKeys::SettingsKey().c_str(), "Keep the roads ahead well lit. ");
}

TEST_F(VarConfigTest, ByNameAccessAndDynamicSettings) {
  TintConfig i(true, "S", "i", *store_, 3);
  DString out;
  EXPECT_TRUE(store_->GetValorStr("S", "i", out, nullptr));
  EXPECT_STREQ(out.c_str(), "3");
  EXPECT_FALSE(store_->GetValorStr("S", "none", out, nullptr));
  EXPECT_STREQ(out.c_str(), "3");

  const int before = store_->NumElems();
  EXPECT_TRUE(store_->GetValorStr("Skin", "Colour", out, "red"));
  EXPECT_STREQ(out.c_str(), "red");
  EXPECT_TRUE(store_->GetValorStr("Skin", "Colour", out, "blue"));
  EXPECT_STREQ(out.c_str(), "red");
  EXPECT_EQ(store_->NumElems(), before + 1);
  EXPECT_TRUE(store_->SetValorStr("Skin", "Colour", "green", true));
  EXPECT_TRUE(store_->GetValorStr("Skin", "Colour", out, "red"));
  EXPECT_STREQ(out.c_str(), "green");
  EXPECT_EQ(Stored("Skin", "Colour"), "green");

  EXPECT_TRUE(store_->GetValorDefault("S", "i", out));
  EXPECT_STREQ(out.c_str(), "3");
  EXPECT_TRUE(store_->SetValorStr("S", "i", "9", true));
  EXPECT_EQ(int(i), 9);
  EXPECT_TRUE(store_->SetValorDefault("S", "i"));
  EXPECT_EQ(int(i), 3);
  EXPECT_FALSE(store_->SetValorDefault("S", "none"));

  // A setting made by name must have a name the store can write.
  const int count = store_->NumElems();
  for (const char* bad : {"a[b", "a]b", "a=b", "a\rb", "a\nb"}) {
    EXPECT_FALSE(store_->GetValorStr(bad, "k", out, "d")) << bad;
    EXPECT_FALSE(store_->GetValorStr("S", bad, out, "d")) << bad;
  }
  EXPECT_EQ(store_->NumElems(), count);
}

TEST_F(VarConfigTest, BuscaElemFindsTheFirstLivingOne) {
  auto* first = new TintConfig(true, "S", "k", *store_, 1);
  TintConfig second(true, "S", "k", *store_, 2);
  EXPECT_EQ(store_->BuscaElem("S", "k"), first);
  EXPECT_EQ(store_->BuscaElem("s", "k"), nullptr);
  delete first;
  EXPECT_EQ(store_->BuscaElem("S", "k"), &second);
}

TEST_F(VarConfigTest, InitPlacesRelativeNamesInTheDataFolder) {
  TConfiguracion rel("settings_test_rel.ini", 0);
  rel.Init();
  EXPECT_EQ(std::string(rel.FileName().c_str()), runtime_test::kDataHome + "/Vornalis/settings_test_rel.ini");
  EXPECT_TRUE(Exists(rel.FileName().c_str()));
  EXPECT_EQ(std::string(store_->FileName().c_str()), Path("s.ini"));
}

TEST_F(VarConfigTest, InitReadsAgainAndSetByDefaultStartsEmpty) {
  TintConfig i(true, "S", "i", *store_, 1);
  i = 5;
  ASSERT_TRUE(store_->Flush());
  Reload("[S]\r\ni=6\r\n");
  EXPECT_EQ(int(i), 6);
  DString none;
  store_->SetByDefault(none);
  EXPECT_EQ(int(i), 1);
  EXPECT_EQ(ReadFile(Path("s.ini")), kBom);
  // From an alternative file.
  WriteFile(Path("alt.ini"), "[S]\r\ni=42\r\n");
  DString alt(Path("alt.ini").c_str());
  store_->SetByDefault(alt);
  EXPECT_EQ(int(i), 42);
  ASSERT_TRUE(store_->Flush());
  EXPECT_EQ(ReadFile(Path("s.ini")), kBom + "[S]\r\ni=42\r\n");
}

TEST_F(VarConfigTest, ProfileSettingsLiveInTheProfileStore) {
  TintConfig shared(true, "S", "shared", *store_, 1);
  TintConfig prof(true, "S", "prof", *store_, 1, true);
  WriteFile(Path("p1.ini"), "[S]\r\nprof=11\r\nshared=99\r\n");
  WriteFile(Path("p2.ini"), "[S]\r\nprof=22\r\n");
  store_->ChangeCurrentProfile(new TConfiguracion(Path("p1.ini").c_str(), 0));
  EXPECT_EQ(int(prof), 11);
  EXPECT_EQ(int(shared), 1);
  prof = 12;
  store_->ChangeCurrentProfile(new TConfiguracion(Path("p2.ini").c_str(), 0));
  EXPECT_EQ(ReadFile(Path("p1.ini")), kBom + "[S]\r\nprof=12\r\nshared=99\r\n");
  EXPECT_EQ(int(prof), 22);
  // A profile without the key resets the setting to its default.
  store_->ChangeCurrentProfile(new TConfiguracion(Path("p3.ini").c_str(), 0));
  EXPECT_EQ(int(prof), 1);
  store_->ChangeCurrentProfile(nullptr);
  EXPECT_EQ(Stored("S", "prof"), "<none>");
}

TEST_F(VarConfigTest, RegistryStore) {
  WriteFile(Path("machine.ini"), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vornalis\\General]\r\nPath_EXE=/opt/vornalis\r\n");
  TRegistroVornalis::SetFicheros(Path("registry.ini").c_str(), Path("machine.ini").c_str());
  {
    TConfiguracion reg("", 1);
    reg.Init();
    DString out;
    EXPECT_TRUE(reg.GetPrivateProfileString2(out, "General", "Path_EXE"));
    EXPECT_STREQ(out.c_str(), "/opt/vornalis");
    EXPECT_TRUE(reg.GetPrivateProfileString2(out, "general", "path_exe"));
    EXPECT_FALSE(reg.GetPrivateProfileString2(out, "General", "Missing"));
    EXPECT_FALSE(reg.GetPrivateProfileString2(out, "Other", "Path_EXE"));
    TstringConfig s(true, "General", "Path_EXE", reg, "");
    s = "/usr/local/vornalis";
    EXPECT_STREQ(TstringConfig(true, "General", "Path_EXE", reg, "").c_str(), "/usr/local/vornalis");
  }
  EXPECT_EQ(ReadFile(Path("registry.ini")),
            kBom + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vornalis\\General]\r\nPath_EXE=/usr/local/vornalis\r\n");
  TRegistroVornalis::SetFicheros(nullptr, nullptr);
}

TEST_F(VarConfigTest, WindowsIniStore) {
  const std::string v35(35, 'v');
  WriteFile(Path("win.ini"), "[Device]\r\nLong=" + v35 + "\r\nodd=foca_noE\r\n");
  TConfiguracion w(Path("win.ini").c_str(), 2);
  w.Init();
  DString out;
  EXPECT_TRUE(w.GetPrivateProfileString2(out, "device", "LONG"));
  EXPECT_EQ(std::string(out.c_str()), v35);
  EXPECT_TRUE(w.GetPrivateProfileString2(out, "Device", "odd"));
  EXPECT_STREQ(out.c_str(), "foca_noE");
  EXPECT_TRUE(w.WritePrivateProfileString2("Device", "n", "1"));
  EXPECT_EQ(ReadFile(Path("win.ini")), kBom + "[Device]\r\nLong=" + v35 + "\r\nodd=foca_noE\r\nn=1\r\n");
  TConfiguracion missing(Path("nofile.ini").c_str(), 2);
  EXPECT_FALSE(missing.GetPrivateProfileString2(out, "Device", "n"));
  EXPECT_FALSE(Exists(Path("nofile.ini")));
}

}  // namespace

// A settings file someone edited by hand: changing typed settings rewrites
// only their lines, in the stored forms, and a restart reads them back.
TEST_F(VarConfigTest, TypedChangesRewriteOnlyTheirLinesAndSurviveARestart) {
  Reload(kBom +
         "; Vornalis settings\r\n"
         "\r\n"
         "[Mapa]\r\n"
         "; size of one screen pixel\r\n"
         "Resolucion_Pant_mmPIX=0.4800000000\r\n"
         "\r\n"
         "Color_Fondo=0x00FFFFFF\r\n"
         "[Coordenadas]\r\n"
         "Datum=0\r\n"
         "Otro=keep me\r\n");
  {
    TfloatConfig res(true, "Mapa", "Resolucion_Pant_mmPIX", *store_, 0.48f);
    TcolorConfig fondo(true, "Mapa", "Color_Fondo", *store_, TColorIG(0));
    TintConfig datum(true, "Coordenadas", "Datum", *store_, 0);
    TCryptStringConfig pw(true, "Cuenta", "Clave", *store_, "");
    res = 0.25f;
    fondo = TColorIG(0x0080FF40u);
    datum = 3;
    pw = "s3cret";
    ASSERT_TRUE(store_->Flush());
  }
  const std::string text = ReadFile(Path("s.ini"));
  const std::string cipher = Stored("Cuenta", "Clave");
  EXPECT_EQ(cipher.find("s3cret"), std::string::npos);
  EXPECT_EQ(text, kBom +
                      "; Vornalis settings\r\n"
                      "\r\n"
                      "[Mapa]\r\n"
                      "; size of one screen pixel\r\n"
                      "Resolucion_Pant_mmPIX=0.2500000000\r\n"
                      "\r\n"
                      "Color_Fondo=0x0080FF40\r\n"
                      "[Coordenadas]\r\n"
                      "Datum=3\r\n"
                      "Otro=keep me\r\n"
                      "[Cuenta]\r\n"
                      "Clave=" + cipher + "\r\n");

  // A restart: a new store on the same file.
  store_.reset(new TConfiguracion(Path("s.ini").c_str(), 0));
  store_->Init();
  TfloatConfig res(true, "Mapa", "Resolucion_Pant_mmPIX", *store_, 0.48f);
  TcolorConfig fondo(true, "Mapa", "Color_Fondo", *store_, TColorIG(0));
  TintConfig datum(true, "Coordenadas", "Datum", *store_, 0);
  TCryptStringConfig pw(true, "Cuenta", "Clave", *store_, "");
  EXPECT_EQ(float(res), 0.25f);
  EXPECT_EQ(uint32_t(int(TColorIG(fondo))), 0x0080FF40u);
  EXPECT_EQ(int(datum), 3);
  EXPECT_STREQ(pw.c_str(), "s3cret");
}
