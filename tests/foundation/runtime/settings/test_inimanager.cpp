#include "foundation/runtime/settings/inimanager.h"

#include <thread>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

class IniManagerTest : public SettingsTest {
 protected:
  // Opens a manager on name holding the given bytes.
  void Open(TIniManager& m, const char* name, const std::string& bytes) {
    WriteFile(Path(name), bytes);
    m.Abre(Path(name).c_str(), nullptr);
  }
  static std::string Get(TIniManager& m, const char* section, const char* key) {
    DString out;
    return m.GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : std::string("<none>");
  }
};

const char kSample[] =
    "pre=1\r\n"
    "; comment\r\n"
    "[A]\r\n"
    "x = 5 \r\n"
    "odd line\r\n"
    "x=6\r\n"
    "\r\n"
    "[B]\r\n"
    "z=9\r\n";

TEST_F(IniManagerTest, LooksUpKeysByExactBytes) {
  TIniManager m;
  Open(m, "a.ini", kSample);
  struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"A", "x", "5 "},          // blanks after the value stay, the first entry wins
      {"B", "x", "<none>"},      // another section's key
      {"a", "x", "<none>"},      // section names are case-sensitive
      {"A", "X", "<none>"},      // and keys too
      {"B", "z", "9"},
      {"", "pre", "<none>"},     // lines above the first header belong to no section
      {"A", "odd line", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(m, c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_FALSE(m.Modificado());
}

TEST_F(IniManagerTest, ChangesRewriteOnlyTheirLine) {
  TIniManager m;
  Open(m, "a.ini", kSample);
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "7"));
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "y", "new"));
  ASSERT_TRUE(m.WritePrivateProfileString2("C", "k", "v"));
  ASSERT_TRUE(m.WritePrivateProfileString2("B", "z", "10"));
  ASSERT_TRUE(m.WritePrivateProfileString2("B", "w", "1"));
  ASSERT_TRUE(m.WritePrivateProfileString2("C", "k", "longer value"));
  ASSERT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom +
                                         "pre=1\r\n"
                                         "; comment\r\n"
                                         "[A]\r\n"
                                         "x=7\r\n"
                                         "odd line\r\n"
                                         "x=6\r\n"
                                         "\r\n"
                                         "y=new\r\n"
                                         "[B]\r\n"
                                         "z=10\r\n"
                                         "w=1\r\n"
                                         "[C]\r\n"
                                         "k=longer value\r\n");
  // The recorded offsets followed every shift.
  EXPECT_EQ(Get(m, "A", "y"), "new");
  EXPECT_EQ(Get(m, "B", "w"), "1");
  EXPECT_EQ(Get(m, "C", "k"), "longer value");
  // A fresh read of the written file agrees.
  TIniManager again;
  again.Abre(Path("a.ini").c_str(), nullptr);
  EXPECT_EQ(Get(again, "B", "z"), "10");
  EXPECT_EQ(Get(again, "A", "x"), "7");
}

TEST_F(IniManagerTest, SameValueChangesNothing) {
  TIniManager m;
  Open(m, "a.ini", "[A]\r\nx=5\r\n");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "5"));
  EXPECT_FALSE(m.Modificado());
}

TEST_F(IniManagerTest, BreaksInValuesAndBadNames) {
  TIniManager m;
  Open(m, "a.ini", "[A]\r\n");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "t", "one\r\ntwo"));
  EXPECT_EQ(Get(m, "A", "t"), "one\xFE\xFFtwo");
  // Each of these would add lines or never read back: CR, LF, '[', ']' and
  // '=' anywhere in a section or key name.
  const struct {
    const char* section;
    const char* key;
  } bad[] = {{"A]x", "k"}, {"A[x", "k"}, {"A=x", "k"}, {"A\rx", "k"}, {"A\nx", "k"}, {nullptr, "k"},
             {"A", "k=1"}, {"A", "k[1"}, {"A", "k]1"}, {"A", "k\r1"}, {"A", "k\n[B]"}, {"A", ""},
             {"A", ";k"},  {"A", nullptr}};
  for (const auto& c : bad) {
    EXPECT_FALSE(m.WritePrivateProfileString2(c.section, c.key, "v")) << (c.section ? c.section : "(null)") << " "
                                                                      << (c.key ? c.key : "(null)");
  }
  EXPECT_EQ(m.Texto(), "[A]\r\nt=one\xFE\xFFtwo\r\n");
}

TEST_F(IniManagerTest, TrailingLineEndsAreCut) {
  std::string text = "[A]\r\nx=1\r\n\r\n\r\n\r\n\r\n[B]\r\ny=2";
  for (int k = 0; k < 10; ++k) text += "\r\n";
  TIniManager m;
  Open(m, "a.ini", text);
  EXPECT_TRUE(m.Modificado());
  EXPECT_EQ(m.Texto(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
  EXPECT_EQ(Get(m, "B", "y"), "2");
  ASSERT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom + "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
}

TEST_F(IniManagerTest, LastLineWithoutLineEnd) {
  TIniManager m;
  Open(m, "a.ini", "[A]\nx=1");
  EXPECT_FALSE(m.Modificado());
  EXPECT_EQ(Get(m, "A", "x"), "1");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "y", "2"));
  EXPECT_EQ(m.Texto(), "[A]\nx=1\r\ny=2\r\n");
}

TEST_F(IniManagerTest, RecoversInterruptedSaves) {
  // "name2": the complete text of a save that had already removed the file.
  WriteFile(Path("gps.ini"), "[A]\r\nx=old\r\n");
  WriteFile(Path("gps.ini2"), "[A]\r\nx=new\r\n");
  {
    TIniManager m;
    m.Abre(Path("gps.ini").c_str(), nullptr);
    EXPECT_EQ(Get(m, "A", "x"), "new");
  }
  EXPECT_FALSE(Exists(Path("gps.ini2")));
  // The same with the file already gone.
  ::unlink(Path("gps.ini").c_str());
  WriteFile(Path("gps.ini2"), "[A]\r\nx=two\r\n");
  {
    TIniManager m;
    m.Abre(Path("gps.ini").c_str(), nullptr);
    EXPECT_EQ(Get(m, "A", "x"), "two");
  }
  // The stream's temporary stands in for a missing file...
  ::unlink(Path("gps.ini").c_str());
  WriteFile(Path("gps.ini.$$$"), "[A]\r\nx=tmp\r\n");
  {
    TIniManager m;
    m.Abre(Path("gps.ini").c_str(), nullptr);
    EXPECT_EQ(Get(m, "A", "x"), "tmp");
  }
  // ...but never replaces a file that is there: it may be a torn write.
  WriteFile(Path("gps.ini.$$$"), "[A]\r\nx=to");
  {
    TIniManager m;
    m.Abre(Path("gps.ini").c_str(), nullptr);
    EXPECT_EQ(Get(m, "A", "x"), "tmp");
  }
  EXPECT_FALSE(Exists(Path("gps.ini.$$$")));
}

TEST_F(IniManagerTest, DefaultFileSuppliesMissingKeys) {
  WriteFile(Path("gps.default"), "[A]\r\nd=def\r\nx=fromdef\r\n");
  TIniManager m;
  Open(m, "gps.ini", "[A]\r\nx=main\r\n");
  EXPECT_EQ(Get(m, "A", "x"), "main");
  EXPECT_EQ(Get(m, "A", "d"), "def");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "d", "mine"));
  ASSERT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("gps.ini")), kBom + "[A]\r\nx=main\r\nd=mine\r\n");
  EXPECT_EQ(ReadFile(Path("gps.default")), "[A]\r\nd=def\r\nx=fromdef\r\n");
}

TEST_F(IniManagerTest, MissingFileIsCreatedOrTakenFromTheAlternative) {
  {
    TIniManager m;
    m.Abre(Path("sub/dir/new.ini").c_str(), nullptr);
    EXPECT_FALSE(m.Abierto());
    EXPECT_EQ(ReadFile(Path("sub/dir/new.ini")), kBom);
    ASSERT_TRUE(m.WritePrivateProfileString2("S", "k", "v"));
    ASSERT_TRUE(m.Flush());
    EXPECT_EQ(ReadFile(Path("sub/dir/new.ini")), kBom + "[S]\r\nk=v\r\n");
  }
  WriteFile(Path("alt.ini"), "[S]\r\nk=alt\r\n");
  TIniManager m;
  m.Abre(Path("other.ini").c_str(), Path("alt.ini").c_str());
  EXPECT_TRUE(m.Modificado());
  EXPECT_EQ(Get(m, "S", "k"), "alt");
  ASSERT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("other.ini")), kBom + "[S]\r\nk=alt\r\n");
}

TEST_F(IniManagerTest, WritesAtMostEveryTenSeconds) {
  TIniManager m;
  Open(m, "a.ini", "[A]\r\nx=1\r\n");
  // Within 10 s of the manager's start: both changes wait.
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "2"));
  ticks_.ms += 2000;
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "y", "3"));
  EXPECT_TRUE(m.Modificado());
  EXPECT_EQ(ReadFile(Path("a.ini")), "[A]\r\nx=1\r\n");
  // Once 10 s have passed, the next change writes everything.
  Wait11s();
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "z", "4"));
  EXPECT_FALSE(m.Modificado());
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom + "[A]\r\nx=2\r\ny=3\r\nz=4\r\n");
  // And the pause starts again; an explicit flush does not wait.
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "z", "5"));
  EXPECT_TRUE(m.Modificado());
  ASSERT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom + "[A]\r\nx=2\r\ny=3\r\nz=5\r\n");
}

TEST_F(IniManagerTest, DestructorWritesPendingChanges) {
  {
    TIniManager m;
    Open(m, "a.ini", "[A]\r\nx=1\r\n");
    ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "2"));
  }
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom + "[A]\r\nx=2\r\n");
}

int g_failStep = 0;
bool FailAt(int step) { return step == g_failStep; }

TEST_F(IniManagerTest, FailedFlushKeepsChangesPendingAndReports) {
  TIniManager m;
  Open(m, "a.ini", "[A]\r\nx=1\r\n");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "2"));
  for (int step : {1, 2}) {
    g_failStep = step;
    TFicheroQOR::PruebaFalloSafeSave = &FailAt;
    const std::string mark = runtime_test::MarkCommonLog();
    EXPECT_FALSE(m.Flush());
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
    EXPECT_TRUE(m.Modificado());
    EXPECT_EQ(ReadFile(Path("a.ini")), "[A]\r\nx=1\r\n");
    EXPECT_NE(runtime_test::CommonLogSince(mark).find(Path("a.ini")), std::string::npos) << runtime_test::CommonLogSince(mark);
  }
  ASSERT_TRUE(m.Flush());
  EXPECT_FALSE(m.Modificado());
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom + "[A]\r\nx=2\r\n");
}

TEST_F(IniManagerTest, UnwritableFolderKeepsChangesPending) {
  ::mkdir(Path("gone").c_str(), 0700);
  TIniManager m;
  Open(m, "gone/a.ini", "[A]\r\nx=1\r\n");
  ASSERT_TRUE(m.WritePrivateProfileString2("A", "x", "2"));
  // The folder becomes a plain file: not even a temporary can be made.
  std::filesystem::remove_all(Path("gone"));
  WriteFile(Path("gone"), "");
  const std::string mark = runtime_test::MarkCommonLog();
  EXPECT_FALSE(m.Flush());
  EXPECT_TRUE(m.Modificado());
  EXPECT_NE(runtime_test::CommonLogSince(mark).find("gone/a.ini"), std::string::npos);
  ::unlink(Path("gone").c_str());
  ::mkdir(Path("gone").c_str(), 0700);
  EXPECT_TRUE(m.Flush());
  EXPECT_EQ(ReadFile(Path("gone/a.ini")), kBom + "[A]\r\nx=2\r\n");
}

TEST_F(IniManagerTest, ThreadsWriteAndReadTogether) {
  TIniManager m;
  Open(m, "a.ini", "[A]\r\n[B]\r\n");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&m, t] {
      const char* section = t % 2 ? "A" : "B";
      for (int k = 0; k < 50; ++k) {
        const std::string key = "t" + std::to_string(t) + "k" + std::to_string(k);
        m.WritePrivateProfileString2(section, key.c_str(), std::to_string(k * 3).c_str());
        DString out;
        m.GetPrivateProfileString2(out, section, key.c_str());
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(m.Flush());
  TIniManager again;
  again.Abre(Path("a.ini").c_str(), nullptr);
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 50; ++k) {
      const std::string key = "t" + std::to_string(t) + "k" + std::to_string(k);
      EXPECT_EQ(Get(again, t % 2 ? "A" : "B", key.c_str()), std::to_string(k * 3)) << key;
    }
}

TEST_F(IniManagerTest, SetByDefaultStartsAgain) {
  WriteFile(Path("alt.ini"), "[S]\r\nk=alt\r\n");
  TIniManager m;
  Open(m, "a.ini", "[A]\r\nx=1\r\n");
  m.SetByDefault(Path("a.ini").c_str(), nullptr);
  EXPECT_EQ(Get(m, "A", "x"), "<none>");
  EXPECT_EQ(ReadFile(Path("a.ini")), kBom);
  m.SetByDefault(Path("a.ini").c_str(), Path("alt.ini").c_str());
  EXPECT_EQ(Get(m, "S", "k"), "alt");
}

TEST_F(IniManagerTest, WindowsEmulationIgnoresCaseBlanksAndQuotes) {
  TIniManager m;
  m.SetSinCaso(true);
  m.SetFicheroDefault(nullptr);
  Open(m, "w.ini", "[Section]\r\n  Key\t=  \"quoted value\"  \r\nOther = plain  \r\n");
  EXPECT_EQ(Get(m, "SECTION", "key"), "quoted value");
  EXPECT_EQ(Get(m, "section", "OTHER"), "plain");
  ASSERT_TRUE(m.WritePrivateProfileString2("SECTION", "other", "plain"));
  EXPECT_FALSE(m.Modificado());
  ASSERT_TRUE(m.WritePrivateProfileString2("SECTION", "other", "changed"));
  EXPECT_EQ(m.Texto(), "[Section]\r\n  Key\t=  \"quoted value\"  \r\nother=changed\r\n");
}

}  // namespace
