#include "foundation/runtime/settings/structconfig.h"

#include "foundation/runtime/settings/configuracion.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

class StructConfigTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    store_.reset(new TConfiguracion(Path("s.ini").c_str(), 0));
    store_->Init();
  }
  void Reload(const std::string& bytes) {
    store_->Flush();
    WriteFile(Path("s.ini"), bytes);
    store_->Init();
  }
  std::string Stored(const char* section, const char* key) {
    DString out;
    return store_->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }
  std::unique_ptr<TConfiguracion> store_;
};

TEST_F(StructConfigTest, TimesAndDurations) {
  Reload("[S]\r\nt=05-MAR-2024 08:05:09\r\nat=@\r\nbad=garbage\r\nd=01:30:09\r\n");
  const TTemps builtIn(2000, 1, 2, 3, 4, 5);
  TTempsConfig t(true, "S", "t", *store_, builtIn);
  TTemps v = t.As_TTemps();
  EXPECT_EQ(v.anyo, 2024);
  EXPECT_EQ(v.mes, 3);
  EXPECT_EQ(v.dia, 5);
  EXPECT_EQ(v.hora, 8);
  EXPECT_EQ(v.segundo, 9.0f);
  for (const char* key : {"at", "bad", "missing"}) {
    TTempsConfig other(true, "S", key, *store_, builtIn);
    EXPECT_EQ(other.As_TTemps().anyo, 2000) << key;
  }
  t = TTemps(2025, 12, 31, 23, 59, 58);
  EXPECT_EQ(Stored("S", "t"), "31-DEC-2025 23:59:58");
  t += TDifTemps(2.0);
  EXPECT_EQ(Stored("S", "t"), "01-JAN-2026 00:00:00");
  t.ResetValor();
  EXPECT_EQ(Stored("S", "t"), "@");

  TDifTempsConfig d(true, "S", "d", *store_, TDifTemps(60.0));
  EXPECT_EQ(TDifTemps(d).segs, 5409.0);
  d = TDifTemps(3723.0);
  EXPECT_EQ(Stored("S", "d"), "01:02:03");
  // By name, as the script language does: parsed at once.
  ASSERT_TRUE(store_->SetValorStr("S", "d", "00:00:10", true));
  EXPECT_EQ(TDifTemps(d).segs, 10.0);
}

TEST_F(StructConfigTest, ListOfTexts) {
  Reload("[S]\r\nl=a,,b\r\n");
  TVecStringConfig l(true, "S", "l", *store_, 4, "");
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_STREQ(l[1].c_str(), "");
  EXPECT_STREQ(l[2].c_str(), "b");
  EXPECT_STREQ(l[7].c_str(), "");
  l.Anyade("x,y");
  // An entry with a comma is quoted, so it stays one entry when read again.
  EXPECT_EQ(Stored("S", "l"), "a,,b,\"x,y\"");
  EXPECT_EQ(l.Numero(), 4);
  {
    TVecStringConfig otra(false, "S", "l", *store_, 4, "");
    otra.SetValorStr(Stored("S", "l").c_str(), false);
    ASSERT_EQ(otra.Numero(), 4);
    EXPECT_STREQ(otra[3].c_str(), "x,y");
  }
  l.AnyadeNoRepe("a");
  EXPECT_EQ(l.Numero(), 4);
  l.Elimina(0);
  EXPECT_EQ(Stored("S", "l"), ",b,\"x,y\"");
  l.Set(4, "z");
  EXPECT_EQ(Stored("S", "l"), ",b,\"x,y\",,z");
  l.Set(-1, "no");
  l.Set(100, "no");
  EXPECT_EQ(Stored("S", "l"), ",b,\"x,y\",,z");
  EXPECT_EQ(l.Busca_Numero("x,y"), 2);
  // Text assigned by name rebuilds the entries at their next use.
  ASSERT_TRUE(store_->SetValorStr("S", "l", "p,q", true));
  EXPECT_EQ(l.Numero(), 2);
  Reload("[S]\r\nl=a,,b,x,y\r\n");
  EXPECT_EQ(l.Numero(), 5);
}

class RecentTest : public StructConfigTest {
 protected:
  static void OnChange(void* user, TConfigRecent*, bool) { ++*static_cast<int*>(user); }
  static std::string All(TConfigRecent& r) {
    std::string s;
    for (int k = 0; k < r.Numero(); ++k) s += std::string(k ? "|" : "") + r[k].c_str();
    return s;
  }
};

TEST_F(RecentTest, NewFilesGoToTheTopOrTheFirstFreePlace) {
  Reload("[Files]\r\nTracks=a,b,c\r\n");
  TConfigRecent r(true, "Tracks", *store_, "", 'T');
  int calls = 0;
  r.SetCallback(&OnChange, &calls);
  EXPECT_EQ(r.Numero(), 10);
  EXPECT_FALSE(r.ItemVisible(3));
  r.Nuevo_Archivo("d", false);
  EXPECT_EQ(All(r), "a|b|c|d||||||");
  r.Nuevo_Archivo("C", true);  // found ignoring case: moves up unchanged
  EXPECT_EQ(All(r), "c|a|b|d||||||");
  EXPECT_EQ(Stored("Files", "Tracks"), "c,a,b,d,,,,,,");
  EXPECT_EQ(calls, 2);
  r.Saca_Archivo("A");
  EXPECT_EQ(All(r), "c|b|d|||||||");
  r.Move(0, 2);
  EXPECT_EQ(All(r), "b|d|c|||||||");
  r.Move(0, 20);
  EXPECT_EQ(All(r), "b|d|c|||||||");
  EXPECT_EQ(r.GetLetra(), 'T');
}

TEST_F(RecentTest, FullList) {
  Reload("[Files]\r\nTracks=0,1,2,3,4,5,6,7,8,9\r\n");
  TConfigRecent r(true, "Tracks", *store_, "", 0);
  r.Nuevo_Archivo("new", false);
  EXPECT_EQ(All(r), "0|1|2|3|4|5|6|7|8|9");
  r.Nuevo_Archivo("new", true);
  EXPECT_EQ(All(r), "new|0|1|2|3|4|5|6|7|8");
  r.Nuevo_Archivo("c:\\A.TRK", true);
  r.Nuevo_Archivo("x", true);
  r.Nuevo_Archivo("C:\\a.trk", true);
  EXPECT_STREQ(r[0].c_str(), "c:\\A.TRK");
  r.Clear();
  EXPECT_EQ(Stored("Files", "Tracks"), ",,,,,,,,,");
  EXPECT_EQ(All(r), "|||||||||");
}

TEST_F(RecentTest, NamesWithCommas) {
  // Stored bare by older versions: two entries.
  Reload("[Files]\r\nTracks=a,b c.gpx,d\r\n");
  {
    TConfigRecent r(true, "Tracks", *store_, "", 0);
    EXPECT_EQ(All(r), "a|b c.gpx|d|||||||");
  }
  TConfigRecent r(true, "Other", *store_, "", 0);
  r.Nuevo_Archivo("/home/u/Track 1, 2024.gpx", true);
  EXPECT_EQ(Stored("Files", "Other"), "\"/home/u/Track 1, 2024.gpx\",,,,,,,,,");
  TConfigRecent again(true, "Other", *store_, "", 0);
  EXPECT_STREQ(again[0].c_str(), "/home/u/Track 1, 2024.gpx");
  EXPECT_FALSE(again.ItemVisible(1));
}

TEST_F(RecentTest, DefaultTextWhenTheKeyIsMissing) {
  TConfigRecent r(true, "Maps", *store_, "m1,m2", 'M');
  EXPECT_EQ(All(r), "m1|m2||||||||");
  EXPECT_EQ(Stored("Files", "Maps"), "<none>");
}

}  // namespace
