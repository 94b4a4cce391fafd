// The command line: switches, file arguments and cloud links, the queries
// of the start-up, and the hand-over to a running instance, first in this
// process, then between the real program and a second process that holds
// the instance. Each test has runtime and data folders of its own and a log
// it reads back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/vectors.h"
#include "model/config/cmdline.h"
#include "platform/folders.h"
#include "platform/instance.h"
#include "platform/process.h"
#include "tests/scoped_env.h"
#include "tests/temp_folder.h"

namespace {

// An argument vector as main gets it.
class Argv {
 public:
  Argv(std::initializer_list<const char*> args) : s_(args.begin(), args.end()) {
    for (std::string& a : s_) p_.push_back(a.data());
    p_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(s_.size()); }
  char** argv() { return p_.data(); }

 private:
  std::vector<std::string> s_;
  std::vector<char*> p_;
};

template <class T>
std::vector<std::string> Texts(const VectorS<T>& v) {
  std::vector<std::string> out;
  for (int i = 0; i < v.Numero(); ++i) out.emplace_back(v[i].c_str());
  return out;
}

class CmdLine : public ::testing::Test {
 protected:
  TempFolder tmp;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().c_str()};
  ScopedEnv data{"XDG_DATA_HOME", (tmp / "data").c_str()};
  TRegistra log{(tmp / "cmdline.log").c_str(), true};

  std::mutex mutex;
  std::vector<platform::InstanceRequest> received;
  int32_t answer = platform::kInstanceTaken;
  platform::InstanceServer instance;

  void SetUp() override {
    SetRegistraComun(&log);
    Set_Edicion_Producto(1);
  }
  void TearDown() override {
    instance.Stop();
    SetRegistraComun(nullptr);
    Set_Edicion_Producto(1);
  }

  bool Run(std::initializer_list<const char*> args) {
    Argv a(args);
    return Ejecuta_CmdLine(a.argc(), a.argv());
  }
  void HoldInstance() {
    std::string error;
    ASSERT_TRUE(instance.Start(
        [this](const platform::InstanceRequest& r) {
          std::lock_guard<std::mutex> g(mutex);
          received.push_back(r);
          return answer;
        },
        error))
        << error;
  }
  std::vector<platform::InstanceRequest> Received() {
    std::lock_guard<std::mutex> g(mutex);
    return received;
  }
  std::string Log() const { return tmp.Read("cmdline.log"); }
  std::vector<std::string> LocalFiles(bool* any = nullptr) {
    VectorS<TStringNomFitx> v(4, 4);
    const bool r = GetLocalFilesFromCmdLine(v);
    if (any) *any = r;
    return Texts(v);
  }
  std::vector<std::string> Links() {
    VectorS<TStringNomFitx> v(4, 4);
    GetOruUriFilesFromCmdLine(v);
    return Texts(v);
  }
  std::vector<std::string> Words() {
    VectorS<DString> v(4, 4);
    GetParametersFromCmdLine(v);
    return Texts(v);
  }
};

TEST_F(CmdLine, NoArgumentsStartNormallyAndSetNothing) {
  EXPECT_FALSE(Run({"/opt/vornalis/Vornalis"}));
  EXPECT_FALSE(CloseAppAfterOpenFiles());
  EXPECT_FALSE(CloseAppAfterQuerzan());
  bool any = true;
  EXPECT_TRUE(LocalFiles(&any).empty());
  EXPECT_FALSE(any);
  EXPECT_TRUE(Links().empty());
  EXPECT_TRUE(Words().empty());
  EXPECT_TRUE(IsCmdLine_Param("/opt/vornalis/Vornalis"));
}

TEST_F(CmdLine, OnlyTheExactSwitchesAreSwitches) {
  struct Case {
    std::initializer_list<const char*> args;
    bool closeApp, closeFactory;
    std::vector<std::string> files;
  } cases[] = {
      {{"V", "/closeapp"}, true, false, {}},
      {{"V", "/closefactory"}, false, true, {}},
      {{"V", "/closefactory", "/closeapp"}, true, true, {}},
      // The command-list folder is read by the start, never opened or handed over.
      {{"V", "/btn:Mine", "a.trk"}, false, false, {"a.trk"}},
      // Other letter case: no switch; on this system a path like any other.
      {{"V", "/CloseApp", "/closeApp "}, false, false, {"/CloseApp", "/closeApp "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*(c.args.begin() + 1));
    EXPECT_FALSE(Run(c.args));
    EXPECT_EQ(CloseAppAfterOpenFiles(), c.closeApp);
    EXPECT_EQ(CloseAppAfterQuerzan(), c.closeFactory);
    EXPECT_EQ(LocalFiles(), c.files);
  }
}

TEST_F(CmdLine, ArgumentsAreSortedIntoLocalFilesAndLinks) {
  EXPECT_FALSE(Run({"/opt/Vornalis", "a.trk", "-v", "/abs/b.trk", "c.EXE", "vudurivoru://t/c.trk?token=SECRET",
                    "/uri:vudurivoru://t/d.trk", "vudurivoru://t/../../e?token=SECRET", "my file.trk", "",
                    "/closeapp"}));
  bool any = false;
  EXPECT_EQ(LocalFiles(&any), (std::vector<std::string>{"a.trk", "/abs/b.trk", "my file.trk"}));
  EXPECT_TRUE(any);
  EXPECT_EQ(Links(), (std::vector<std::string>{"vudurivoru://t/c.trk?token=SECRET", "/uri:vudurivoru://t/d.trk"}));
  EXPECT_EQ(Words(), (std::vector<std::string>{"a.trk", "-v", "/abs/b.trk", "c.EXE", "vudurivoru://t/c.trk?token=SECRET",
                                               "/uri:vudurivoru://t/d.trk", "vudurivoru://t/../../e?token=SECRET",
                                               "my file.trk", "/closeapp"}));
  EXPECT_TRUE(IsCmdLine_Param("/opt/Vornalis"));
  EXPECT_TRUE(IsCmdLine_Param("my file.trk"));
  EXPECT_FALSE(IsCmdLine_Param("A.trk"));

  const std::string log = Log();
  EXPECT_NE(log.find("GetLocalFilesFromCmdLine=c.EXE"), std::string::npos) << log;
  EXPECT_NE(log.find("GetParametersFromCmdLine=/opt/Vornalis a.trk"), std::string::npos) << log;
  EXPECT_NE(log.find("Cloud link refused: vudurivoru://t/../../e"), std::string::npos) << log;
  EXPECT_NE(log.find(" vudurivoru://t/c.trk /uri:"), std::string::npos) << log;
  EXPECT_EQ(log.find("SECRET"), std::string::npos) << log;
}

TEST_F(CmdLine, CloudLinksAreRecognisedRefusedAndLoggedWithoutTheirQuery) {
  struct Case {
    const char* text;
    bool link, safe;
    const char* logged;  // null: the text itself
  } cases[] = {
      {"vudurivoru://tracks/a.trk", true, true, nullptr},
      {"vudurivoru:\\\\tracks\\a.trk", true, true, nullptr},
      {"vudurivoru%3A%2F%2Ftracks%2Fa.trk", true, true, nullptr},
      {"\"vudurivoru://tracks/a b.trk\"", true, true, nullptr},
      {"/uri:vudurivoru://a.trk", true, true, nullptr},
      {"VUDURIVORU://a.trk", false, false, nullptr},
      {"/home/u/vudurivoru.trk", false, false, nullptr},
      {"/home/u/a?token=b.trk", false, false, nullptr},
      {"vudurivoru://a/../b", true, false, nullptr},
      {"vudurivoru://a/%2e%2E/b", true, false, nullptr},
      {"vudurivoru:///etc/passwd", true, false, nullptr},
      {"vudurivoru://%2Fetc/passwd", true, false, nullptr},
      {"vudurivoru://%5Cetc/passwd", true, false, nullptr},
      {"vudurivoru://C:/maps/a.rmap", true, false, nullptr},
      {"vudurivoru://a%00.trk", true, false, nullptr},
      {"vudurivoru://a.trk?token=S", true, true, "vudurivoru://a.trk"},
      {"vudurivoru://a.trk%3ftoken%3DS", true, true, "vudurivoru://a.trk"},
      {"vudurivoru://a.trk&token=S", true, true, "vudurivoru://a.trk"},
      {"vudurivoru://a.trk#S", true, true, "vudurivoru://a.trk"},
      {"vudurivoru://token=S/a.trk", true, true, "vudurivoru://token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsUriProtocolORUFile(DString(c.text)), c.link);
    EXPECT_EQ(IsUriProtocolORUFileSafe(DString(c.text)), c.safe);
    EXPECT_STREQ(CmdLine_TextoLog(DString(c.text)).c_str(), c.logged ? c.logged : c.text);
  }
  EXPECT_STREQ(GetUriProtocolORUVuduriVoru().c_str(), "vudurivoru://");
}

TEST_F(CmdLine, Utf16ArgumentsWinOverEightBitOnes) {
  Run({"V"});
  char a0[] = "V", a1[] = "a.trk";
  char16_t w0[] = u"V", w1[] = u"/closeapp";
  char* args8[] = {a0, a1, nullptr};
  char16_t* argsW[] = {w0, w1, nullptr};
  EXPECT_FALSE(Ejecuta_CmdLineP(2, args8, argsW));
  EXPECT_TRUE(CloseAppAfterOpenFiles());
}

TEST_F(CmdLine, FilesGoToTheRunningInstanceAsAbsolutePathsInTheirOrder) {
  HoldInstance();
  const std::string cwd = platform::CurrentFolder();
  EXPECT_TRUE(Run({"Vornalis", "a.trk", "sub/b;c.wpt", "/abs/d.rte", "/closeapp", "-e.trk",
                   "vudurivoru://t/e.trk?token=SECRET", "vudurivoru://../x?token=SECRET", "/uri:vudurivoru://f.trk"}));
  const auto r = Received();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kind, uint32_t(platform::kInstanceOpen));
  EXPECT_EQ(r[0].paths, (std::vector<std::string>{cwd + "/a.trk", cwd + "/sub/b;c.wpt", "/abs/d.rte", cwd + "/-e.trk",
                                                  "vudurivoru://t/e.trk?token=SECRET", "/uri:vudurivoru://f.trk"}));
  EXPECT_EQ(r[1].kind, uint32_t(platform::kInstanceShow));

  const std::string log = Log();
  const std::string handed = "Llamada a VornalisPort. str_com= " + cwd + "/a.trk;" + cwd + "/sub/b;c.wpt;/abs/d.rte;" +
                             cwd + "/-e.trk;vudurivoru://t/e.trk;/uri:vudurivoru://f.trk;";
  EXPECT_NE(log.find(handed), std::string::npos) << log;
  EXPECT_EQ(log.find("SECRET"), std::string::npos) << log;
}

TEST_F(CmdLine, FilesStayHereWhenNoInstanceTakesThem) {
  struct Case {
    const char* name;
    bool hold;
    int edition;
    int32_t answer;
    size_t requests;  // what the instance got
  } cases[] = {
      {"no instance", false, 1, platform::kInstanceTaken, 0},
      {"Syla edition", true, 0, platform::kInstanceTaken, 2},
      {"edition without hand-over", true, 4, platform::kInstanceTaken, 0},
      {"instance refuses", true, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hold) HoldInstance();
    {
      std::lock_guard<std::mutex> g(mutex);
      received.clear();
      answer = c.answer;
    }
    Set_Edicion_Producto(c.edition);
    const bool taken = c.requests == 2;
    EXPECT_EQ(Run({"V", "a.trk"}), taken);
    EXPECT_EQ(Received().size(), c.requests);
    // Refused or not, the start goes on with its own files.
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"a.trk"});
    instance.Stop();
  }
}

TEST_F(CmdLine, RegisterFilesEndsAtOnceAndHandsNothingOver) {
  HoldInstance();
  EXPECT_TRUE(Run({"V", "a.trk", "/registerFiles", "/closeapp"}));
  EXPECT_TRUE(Received().empty());
  EXPECT_FALSE(CloseAppAfterOpenFiles());
  EXPECT_TRUE(std::ifstream(tmp / "data/mime/packages/vornalis.xml").good());
  const std::string log = Log();
  EXPECT_NE(log.find("Registrar_FileExts(): Begin"), std::string::npos) << log;
  EXPECT_NE(log.find("Registrar_FileExts(): End"), std::string::npos) << log;
}

// ---- Two processes: the real program as the second start ----

// Reads the child's output until it holds `until` (empty: until its end)
// or the time is up.
std::string ReadChild(platform::ChildProcess& c, const std::string& until, int timeoutMs) {
  std::string out;
  char buf[4096];
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    const int n = platform::PipeRead(c.outFd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      if (!until.empty() && out.find(until) != std::string::npos) break;
    } else if (n < 0) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return out;
}

class CmdLineTwoProcesses : public CmdLine {
 protected:
  // Runs the program in the work folder; its exit code and output.
  int RunProgram(const std::vector<std::string>& args, std::string& output) {
    std::vector<std::string> argv = {VORNALIS_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    platform::ChildProcess child;
    int err = 0;
    EXPECT_TRUE(platform::SpawnProcess(argv, tmp.path(), true, child, err)) << err;
    output = ReadChild(child, "", 60000);
    int code = -1;
    if (!platform::WaitProcess(child, 60000, code)) platform::TerminateProcess(child, 1000);
    platform::ClosePipe(child);
    return code;
  }
};

TEST_F(CmdLineTwoProcesses, SecondStartHandsBothFilesOverAndEndsWithoutStarting) {
  const std::string record = tmp / "received.txt";
  platform::ChildProcess holder;
  int err = 0;
  ASSERT_TRUE(platform::SpawnProcess({VORNALIS_INSTANCE_HOLDER, record, "60"}, "", true, holder, err)) << err;
  const std::string ready = ReadChild(holder, "ready\n", 30000);
  ASSERT_NE(ready.find("ready"), std::string::npos) << ready;

  std::string output;
  EXPECT_EQ(RunProgram({"a.trk", "b;c.wpt"}, output), 0);
  // A normal start prints its version; a process that handed over ends first.
  EXPECT_EQ(output.find("Vornalis "), std::string::npos) << output;

  int code = -1;
  if (!platform::WaitProcess(holder, 30000, code)) platform::TerminateProcess(holder, 1000);
  platform::ClosePipe(holder);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(tmp.Read("received.txt"), "open 2\n" + tmp.path() + "/a.trk\n" + tmp.path() + "/b;c.wpt\nshow\n");
}

TEST_F(CmdLineTwoProcesses, WithoutARunningInstanceTheProgramStartsNormally) {
  // "/closeapp" ends the run once the files are opened; no question at the
  // start or the close, since nobody is there to answer it.
  const std::string datos = platform::DataFolder();
  std::filesystem::create_directories(datos);
  std::ofstream(datos + "/gps.ini")
      << "[General]\nStart_Offline=1\n[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n";
  std::filesystem::remove(datos + "/vornalis.log");
  std::string output;
  EXPECT_EQ(RunProgram({"/closeapp", "a.trk", "b.wpt"}, output), 0);
  std::ifstream f(datos + "/vornalis.log");
  const std::string log((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(log.find("Start ended"), std::string::npos) << log;
}

}  // namespace
