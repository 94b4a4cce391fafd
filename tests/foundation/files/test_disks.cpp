// Space checks, back-end tests, CRC-32 checks and launching (through an
// injected launcher: nothing is opened for real).
#include <sys/stat.h>

#include "files_test_util.h"
#include "foundation/files/disks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"

namespace {

TEST(Disks, FreeSpace) {
  TempDir dir;
  long long kb = -1;
  ASSERT_TRUE(Disk_Free(TStringNomFitx(dir.path().c_str()), kb));
  EXPECT_GT(kb, 0);
  EXPECT_TRUE(Allow_Disk_Space(TStringNomFitx(dir.path().c_str()), 1));
  // Twice what is free: other programs' writes and deletions meanwhile
  // cannot make room for it (the limit is what a 32-bit count can ask).
  if (kb < 0x7FFFFFFFLL) {
    EXPECT_FALSE(Allow_Disk_Space(TStringNomFitx(dir.path().c_str()), static_cast<unsigned>(2 * kb)));
  }
  EXPECT_FALSE(Disk_Free(TStringNomFitx(dir("missing/x").c_str()), kb));
  EXPECT_EQ(kb, 0);
  EXPECT_FALSE(Disk_Free(TStringNomFitx("FTP1:/x"), kb));
  EXPECT_FALSE(Allow_Disk_Space(TStringNomFitx(dir("missing/x").c_str()), 0));
}

TEST(Disks, BackEndTests) {
  struct Row {
    const char* path;
    bool pc, connectable;
  };
  for (const Row& r : {Row{"/home/a", true, false}, Row{"FTP1:/a", false, true}, Row{"WCE:/a", false, false},
                       Row{"ISTREAM:1", false, false}, Row{"WPD:\\dev\\st\\a", false, true}}) {
    EXPECT_EQ(SmellDiskPC(TStringNomFitx(r.path)), r.pc) << r.path;
    EXPECT_EQ(IsFilePermanentDisk(TStringNomFitx(r.path)), r.pc) << r.path;
    EXPECT_EQ(IsConnectableDevice(TStringNomFitx(r.path)), r.connectable) << r.path;
  }
  // Device storages come from the device code's hook, after the disks.
  TDiskUnitHooks h;
  h.DeviceDriveStrings = [](VectorS<DString>& d, DString& t) {
    d.Anyade(DString("WPD:\\Phone\\Card\\"), -1);
    t << ",WPD:\\Phone\\Card\\";
    return true;
  };
  h.DeviceIsRemovable = [](const TStringNomFitx&) { return true; };
  Set_Disk_Unit_Hooks(h);
  TMonitorProc m;
  EXPECT_STREQ(GetUnit(TStringNomFitx("WPD:\\Phone\\Card\\gpx\\a.gpx"), m).c_str(), "WPD:\\Phone\\Card\\");
  EXPECT_STREQ(GetUnit(TStringNomFitx("/home/a"), m).c_str(), "");
  EXPECT_TRUE(IsRemovableUnit(TStringNomFitx("WPD:\\Phone\\Card\\x")));
  EXPECT_FALSE(IsRemovableUnit(TStringNomFitx("/media/x")));
  Set_Disk_Unit_Hooks(TDiskUnitHooks());
}

TEST(Disks, CopyProgressAndFilterExtensions) {
  TMonitorProc m;
  EXPECT_EQ(CopyProgressRoutine(10240, 2048, 0, 0, 0, 0, nullptr, nullptr, &m), 0);
  EXPECT_EQ(m.total, 10);
  EXPECT_EQ(m.position, 2);
  EXPECT_STREQ(m.text.Copia().c_str(), "KBytes: 2/10");
  m.Cancelar();
  EXPECT_EQ(CopyProgressRoutine(10240, 2048, 0, 0, 0, 0, nullptr, nullptr, &m), 1);

  const DString filter("Tracks|*.trk;*.plt|Routes|*.rte");
  const std::pair<int, const char*> rows[] = {{0, "trk"}, {1, "rte"}, {2, ""}, {-1, ""}};
  for (auto& r : rows) {
    DString out("old");
    GetExtensionFromFilter(filter, r.first, out);
    EXPECT_STREQ(out.c_str(), r.second) << r.first;
  }
}

TEST(Disks, Crc32AddThenVerifyCatchesEveryChangedByte) {
  TempDir dir;
  const std::string path = dir("data");
  Bytes data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  WriteFile(path, data);
  TStringNomFitx p(path.c_str());
  unsigned int crc = 0, crc2 = 1;
  // The standard check value of "123456789".
  EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u);
  ASSERT_TRUE(FileCrc32(p, crc, eFileCheckCompute, nullptr));
  EXPECT_EQ(crc, Crc32(0, data.data(), data.size()));
  ASSERT_TRUE(FileCrc32(p, crc2, eFileCheckAdd, nullptr));
  EXPECT_EQ(crc2, crc);
  Bytes stored = ReadFile(path);
  ASSERT_EQ(stored.size(), data.size() + 4);
  TMonitorProc m;
  EXPECT_TRUE(FileCrc32(p, crc2, eFileCheckVerify, &m));
  EXPECT_EQ(m.position, 5000);
  for (size_t at : {size_t(0), size_t(4095), size_t(4096), size_t(4999), size_t(5002)}) {
    Bytes b = stored;
    b[at] ^= 1;
    WriteFile(path, b);
    EXPECT_FALSE(FileCrc32(p, crc2, eFileCheckVerify, nullptr)) << at;
  }
  // Ranges.
  WriteFile(path, data);
  ASSERT_TRUE(FileCrc32(p, crc, eFileCheckCompute, nullptr, 100, 200));
  EXPECT_EQ(crc, Crc32(0, data.data() + 100, 100));
  EXPECT_FALSE(FileCrc32(p, crc, eFileCheckCompute, nullptr, 300, 200));
  EXPECT_FALSE(FileCrc32(p, crc, eFileCheckCompute, nullptr, -1, 200));
  EXPECT_FALSE(FileCrc32(p, crc, eFileCheckCompute, nullptr, 0, 6000));  // past the end
  WriteFile(path, B("ab"));
  EXPECT_FALSE(FileCrc32(p, crc, eFileCheckVerify, nullptr));  // shorter than the value
  EXPECT_FALSE(FileCrc32(TStringNomFitx(dir("missing").c_str()), crc, eFileCheckAdd, nullptr));
  EXPECT_FALSE(Exists(dir("missing")));
}

// ---- Launching, through a recording launcher ----

struct Launches {
  static std::vector<std::vector<std::string>>& argvs() {
    static std::vector<std::vector<std::string>> v;
    return v;
  }
  static bool fail;
  static bool Record(const std::vector<std::string>& argv, const std::string&, bool, int& errNo) {
    argvs().push_back(argv);
    errNo = fail ? 2 : 0;
    return !fail;
  }
};
bool Launches::fail = false;

class LaunchTest : public ::testing::Test {
 protected:
  TempDir dir;
  void SetUp() override {
    Launches::argvs().clear();
    Launches::fail = false;
    Set_Shell_Launcher(&Launches::Record);
  }
  void TearDown() override { Set_Shell_Launcher(nullptr); }
  std::vector<std::string> Last() { return Launches::argvs().empty() ? std::vector<std::string>{} : Launches::argvs().back(); }
};

TEST_F(LaunchTest, ArgumentVectorsNeverAShellLine) {
  const std::string prog = dir("tool");
  WriteFile(prog, B("#!/bin/sh\n"));
  EXPECT_TRUE(Shell_Execute(TStringNomFitx(prog.c_str()), "-a \"two words\" ;rm", nullptr, false, 1, nullptr, true));
  EXPECT_EQ(Last(), (std::vector<std::string>{prog, "-a", "two words", ";rm"}));
  // A path that is no file is the whole command line; params are dropped.
  EXPECT_TRUE(Shell_Execute(TStringNomFitx("run.bat x y"), "ignored", nullptr, false, 1, nullptr, true));
  EXPECT_EQ(Last(), (std::vector<std::string>{"run.bat", "x", "y"}));
  // Documents go to xdg-open as one argument, whatever they hold.
  EXPECT_TRUE(Shell_Execute(TStringNomFitx("/tmp/a b;$(x).pdf"), "p", nullptr, false, -1, nullptr, false));
  EXPECT_EQ(Last(), (std::vector<std::string>{"xdg-open", "/tmp/a b;$(x).pdf"}));

  EXPECT_TRUE(StartWebNavigator(DString("example.com/x")));
  EXPECT_EQ(Last(), (std::vector<std::string>{"xdg-open", "http://example.com/x"}));
  EXPECT_TRUE(StartWebNavigator(DString("https://example.com")));
  EXPECT_EQ(Last(), (std::vector<std::string>{"xdg-open", "https://example.com"}));

  Launches::fail = true;
  TStringErr_i err;
  EXPECT_FALSE(Shell_Execute(TStringNomFitx("/x/doc.txt"), nullptr, nullptr, false, -1, &err, false));
  EXPECT_STREQ(err.c_str(), "Fail running /x/doc.txt ShellExecuteEx fails with le=2");
  err.Vacia();
  EXPECT_FALSE(Shell_Execute(TStringNomFitx("/x/prog"), nullptr, nullptr, false, -1, &err, true));
  EXPECT_STREQ(err.c_str(), "Fail running /x/prog CreateProcess fails with le=2");
}

TEST_F(LaunchTest, FileExplorerOpensTheNearestExistingFolder) {
  WriteFile(dir("f.txt"), B("x"));
  TStringErr_i err;
  EXPECT_TRUE(Show_File_Explorer(TStringNomFitx(dir("f.txt").c_str()), err, true));
  EXPECT_EQ(Last(), (std::vector<std::string>{"xdg-open", dir.path()}));
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_TRUE(Show_File_Explorer(TStringNomFitx(dir("gone/deeper/x.txt").c_str()), err, true));
  EXPECT_EQ(Last(), (std::vector<std::string>{"xdg-open", dir.path()}));
  EXPECT_STREQ(err.c_str(), "File Not Found");
  EXPECT_EQ(err.type, TStringErr::eFileNotFound);

  const size_t n = Launches::argvs().size();
  EXPECT_FALSE(Show_File_Explorer(TStringNomFitx("rel/x"), err, false));
  EXPECT_STREQ(err.c_str(), "fileExplorer, path is not absolute: path=rel/x");
  EXPECT_FALSE(Show_File_Explorer(TStringNomFitx("WPD:\\d\\s\\x"), err, false));
  EXPECT_STREQ(err.c_str(), "Err, TFitxUtils::Show_File_Explorer cant open MTP");
  EXPECT_EQ(Launches::argvs().size(), n);

  EXPECT_TRUE(can_Show_File_Explorer(TStringNomFitx(dir("gone.txt").c_str())));
  EXPECT_FALSE(can_Show_File_Explorer(TStringNomFitx(dir("gone/x.txt").c_str())));
  EXPECT_FALSE(can_Show_File_Explorer(TStringNomFitx("")));
  EXPECT_FALSE(can_Show_File_Explorer(TStringNomFitx("FTP1:/x")));
}

TEST(Disks, MachineQueries) {
  TStringNomFitx cwd;
  EXPECT_TRUE(GetCurrent_Directory(cwd));
  EXPECT_EQ(cwd[0], '/');
  EXPECT_FALSE(GetComputerNameD().IsEmpty());
}

}  // namespace
