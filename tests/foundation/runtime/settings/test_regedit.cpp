#include "foundation/runtime/settings/regedit.h"

#include "foundation/text/stringerr.h"
#include "tests/foundation/runtime/settings/settings_test_env.h"

using namespace settings_test;

namespace {

class RegEditTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    WriteFile(Path("machine.ini"),
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
              "ProductName=Linux\r\nCurrentMajorVersionNumber=dword:0000000a\r\n");
    TRegistroVornalis::SetFicheros(Path("registry.ini").c_str(), Path("machine.ini").c_str());
  }
  void TearDown() override { TRegistroVornalis::SetFicheros(nullptr, nullptr); }
  TStringErr_i err_;
};

const char kVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

TEST_F(RegEditTest, ReadsMachineValuesAndReportsMissingOnes) {
  DString text("unchanged");
  EXPECT_TRUE(TRegEditVorna::RegGet(HKEY_LOCAL_MACHINE, kVersion, "productname", text, err_));
  EXPECT_STREQ(text.c_str(), "Linux");
  EXPECT_TRUE(err_.IsEmpty());
  unsigned long n = 0;
  EXPECT_TRUE(TRegEditVorna::RegGet(HKEY_LOCAL_MACHINE, kVersion, "CurrentMajorVersionNumber", n, err_));
  EXPECT_EQ(n, 10ul);

  text = "kept";
  EXPECT_FALSE(TRegEditVorna::RegGet(HKEY_LOCAL_MACHINE, kVersion, "Missing", text, err_));
  EXPECT_STREQ(err_.c_str(), "Error RegGet()= ");
  EXPECT_TRUE(err_.detail.StartsWith("2 . hkey=HKEY_LOCAL_MACHINE . key=SOFTWARE")) << err_.detail.c_str();
  EXPECT_TRUE(err_.detail.EndsWith(" . value=Missing . result=kept")) << err_.detail.c_str();
  EXPECT_STREQ(text.c_str(), "kept");

  // A text is not a 32-bit value.
  n = 7;
  EXPECT_FALSE(TRegEditVorna::RegGet(HKEY_LOCAL_MACHINE, kVersion, "ProductName", n, err_));
  EXPECT_EQ(n, 7ul);
}

TEST_F(RegEditTest, WritesCreateKeysInTheUserFile) {
  // A name the file cannot hold.
  EXPECT_FALSE(TRegEditVorna::RegSet(HKEY_CURRENT_USER, "Software\\Vornalis", "a=b", "x", err_));
  EXPECT_STREQ(err_.c_str(), "Error in RegSet()= ");
  EXPECT_TRUE(err_.detail.StartsWith("87 . hkey=HKEY_CURRENT_USER")) << err_.detail.c_str();
  EXPECT_TRUE(err_.detail.EndsWith(" . value=a=b . data=x")) << err_.detail.c_str();

  // The key's unnamed value, as file associations use it.
  EXPECT_TRUE(TRegEditVorna::RegSet(HKEY_CURRENT_USER, "Software\\Classes\\.rtrk", "", "Vornalis.Track", err_));
  EXPECT_TRUE(TRegEditVorna::RegSet(HKEY_CURRENT_USER, "Software\\Vornalis", "Count", 42ul, err_));
  EXPECT_TRUE(TRegEditVorna::RegSet(HKEY_CURRENT_USER, "Software\\Vornalis", "Odd", "dword:1", err_));
  EXPECT_EQ(ReadFile(Path("registry.ini")), kBom +
                                                "[HKEY_CURRENT_USER\\Software\\Classes\\.rtrk]\r\n"
                                                "@=Vornalis.Track\r\n"
                                                "[HKEY_CURRENT_USER\\Software\\Vornalis]\r\n"
                                                "Count=dword:0000002a\r\n"
                                                "Odd=sz:dword:1\r\n");
  DString text;
  unsigned long n = 0;
  EXPECT_TRUE(TRegEditVorna::RegGet(HKEY_CURRENT_USER, "software\\vornalis", "count", n, err_));
  EXPECT_EQ(n, 42ul);
  EXPECT_TRUE(TRegEditVorna::RegGet(HKEY_CURRENT_USER, "Software\\Vornalis", "Odd", text, err_));
  EXPECT_STREQ(text.c_str(), "dword:1");
  EXPECT_TRUE(TRegEditVorna::RegGet(HKEY_CURRENT_USER, "Software\\Classes\\.rtrk", nullptr, text, err_));
  EXPECT_STREQ(text.c_str(), "Vornalis.Track");
  EXPECT_FALSE(TRegEditVorna::RegSet(HKEY_CURRENT_USER, "Software\\Vornalis", "Big", 0x100000000ul, err_));
  EXPECT_STREQ(err_.c_str(), "Error RegSet()= ");
}

TEST_F(RegEditTest, RootNames) {
  EXPECT_STREQ(TRegEditVorna::GetKeyStr(HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT");
  EXPECT_STREQ(TRegEditVorna::GetKeyStr(HKEY_USERS), "HKEY_USERS");
  EXPECT_STREQ(TRegEditVorna::GetKeyStr(reinterpret_cast<HKEY>(uintptr_t{0x1234})), "");
  DString text;
  EXPECT_FALSE(TRegEditVorna::RegGet(reinterpret_cast<HKEY>(uintptr_t{0x1234}), "x", "y", text, err_));
  EXPECT_TRUE(err_.detail.StartsWith("6 . hkey= . key=x")) << err_.detail.c_str();
}

}  // namespace
