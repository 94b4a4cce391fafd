// The library check looks in the program's folder only and names the
// missing file twice in its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/system/verificadll.h"
#include "foundation/text/dstring.h"
#include "platform/folders.h"
#include "tests/temp_folder.h"

namespace {

TEST(VerificaDLL, LooksInTheProgramFolderOnly) {
  const std::string exeDir = platform::ProgramFolder();
  const std::string present = "vornalis_test_present.so";
  { std::ofstream(exeDir + "/" + present) << "x"; }
  TempFolder other;
  ASSERT_TRUE(other.ok());
  { std::ofstream(other / "vornalis_test_elsewhere.so") << "x"; }

  DString message("kept");
  EXPECT_TRUE(Verifica_DLL(present.c_str(), "Error: DLL not found %s", message));
  EXPECT_TRUE(Verifica_DLL((other.path() + "/" + present).c_str(), "Error: DLL not found %s", message));
  EXPECT_STREQ(message.c_str(), "kept");  // untouched when found

  const std::string elsewhere = other / "vornalis_test_elsewhere.so";
  EXPECT_FALSE(Verifica_DLL(elsewhere.c_str(), "Error: DLL not found %s", message));
  EXPECT_EQ(std::string(message.c_str()), "Error: DLL not found " + elsewhere + "\r\n(" + exeDir +
                                              "/vornalis_test_elsewhere.so)\r\n");

  std::filesystem::remove(exeDir + "/" + present);
  EXPECT_FALSE(Verifica_DLL("zlib.dll", "Error: DLL not found %s", message));
  EXPECT_EQ(std::string(message.c_str()), "Error: DLL not found zlib.dll\r\n(" + exeDir + "/zlib.dll)\r\n");
}

}  // namespace
