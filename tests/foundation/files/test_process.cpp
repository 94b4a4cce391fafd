// Console programs run from argument vectors, and the Subversion commands
// driven against a stand-in tool written by the test.
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "files_test_util.h"
#include "foundation/files/console_process.h"
#include "foundation/runtime/monitor.h"

namespace {

using Argv = std::vector<std::string>;

TEST(ConsoleProcess, SplitCommandLineInterpretsOnlyBlanksAndQuotes) {
  const std::pair<const char*, Argv> rows[] = {
      {"", {}},
      {"  a  b ", {"a", "b"}},
      {"\"two words\" x", {"two words", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"say \\\"hi\\\"", {"say", "\"hi\""}},
      {"$(rm -rf x) ; | > `y`", {"$(rm", "-rf", "x)", ";", "|", ">", "`y`"}},
  };
  for (auto& r : rows) EXPECT_EQ(SplitCommandLine(r.first), r.second) << r.first;
  EXPECT_TRUE(SplitCommandLine(nullptr).empty());
}

TEST(ConsoleProcess, OutputExitCodeAndFolder) {
  TMonitorProc m;
  DString out("stale");
  TStringErr_i err;
  int code = -5;
  ASSERT_TRUE(ShellExecuteOutputV({"/bin/true"}, out, err, &m, nullptr, &code));
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(m.stdInEvent, nullptr);

  // Standard input is empty: a reader of it ends at once.
  ASSERT_TRUE(ShellExecuteOutputV({"cat"}, out, err, &m, nullptr, &code));
  EXPECT_TRUE(out.IsEmpty());

  // A failing program still runs: its exit code tells.
  ASSERT_TRUE(ShellExecuteOutputV({"/bin/sh", "-c", "echo oops >&2; exit 3"}, out, err, &m, nullptr, &code));
  EXPECT_STREQ(out.c_str(), "oops\n");
  EXPECT_EQ(code, 3);

  TempDir dir;
  TStringNomFitx folder(dir.path().c_str());
  ASSERT_TRUE(ShellExecuteOutput(DString("/bin/pwd"), DString(""), out, err, false, &m, &folder, &code));
  EXPECT_EQ(std::string(out.c_str()), dir.path() + "\n");
}

// Far more than one pipe read and more than the pipe holds, written just
// before the program ends: everything arrives, in order.
TEST(ConsoleProcess, LongOutputArrivesWholeAndInOrder) {
  TMonitorProc m;
  DString out;
  TStringErr_i err;
  ASSERT_TRUE(ShellExecuteOutputV({"/bin/sh", "-c", "i=0; while [ $i -lt 20000 ]; do echo line$i; i=$((i+1)); done"},
                                  out, err, &m, nullptr));
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "line" + std::to_string(i) + "\n";
  EXPECT_EQ(std::string(out.c_str()), expected);
}

TEST(ConsoleProcess, MissingProgram) {
  TMonitorProc m;
  DString out;
  TStringErr_i err;
  EXPECT_FALSE(ShellExecuteOutput(DString("/no/such/prog"), DString("a b"), out, err, false, &m, nullptr));
  EXPECT_STREQ(err.c_str(), "Error en CreateProcess /no/such/prog a b le=2");
  EXPECT_EQ(m.stdInEvent, nullptr);
}

// A stop request ends the run and the program with it.
TEST(ConsoleProcess, CancelTerminatesTheChild) {
  TempDir dir;
  const std::string pidFile = dir("pid");
  TMonitorProc m;
  std::thread stopper([&m, &pidFile] {
    for (int i = 0; i < 500 && !Exists(pidFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m.Cancelar();
  });
  DString out;
  TStringErr_i err;
  const auto t0 = std::chrono::steady_clock::now();
  // The shell waits on a program of its own: both must end.
  const bool ok = ShellExecuteOutputV({"/bin/sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile}, out, err,
                                      &m, nullptr);
  const auto secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_STREQ(err.c_str(), "Canceled!");
  EXPECT_LT(secs, 10.0);
  std::ifstream in(pidFile);
  int pid = 0;
  in >> pid;
  ASSERT_GT(pid, 0);
  // The grandchild is not ours to reap: ended means gone or a zombie.
  auto running = [pid] {
    std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(st, line)) return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
  };
  for (int i = 0; i < 200 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(running());
}

// ---- Subversion against a stand-in tool ----

class SvnTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string log;
  void SetUp() override {
    log = dir("args");
    const std::string tool = dir("svn");
    // Prints what a client would for the path, and logs its arguments.
    std::ofstream s(tool);
    s << "#!/bin/sh\n"
         "printf '[%s]' \"$@\" >> '" << log << "'; echo >> '" << log << "'\n"
         "eval last=\\${$#}\n"
         "case \"$1:$last\" in\n"
         "  add:*refuse*) echo 'svn: E1: no' ;;\n"
         "  add:*) echo \"A         $last\" ;;\n"
         "  delete:*keep*) echo 'svn: E2: locked' ;;\n"
         "  delete:*) echo \"D         $last\" ;;\n"
         "  commit:*bad*) echo 'Sending x'; echo 'svn: E3: conflict' ;;\n"
         "  commit:*) echo 'Committed revision 7.' ;;\n"
         "  update:*bad*) echo 'Updating'; echo 'svn: E4: gone' ;;\n"
         "  update:*odd*) echo 'Something else' ;;\n"
         "  update:*) echo 'At revision 5.' ;;\n"
         "  status:*new) echo \"?       $last\" ;;\n"
         "  status:*added) echo \"A       $last\" ;;\n"
         "  status:*mod) echo \"M       $last\" ;;\n"
         "  status:*clean) [ \"$2\" = -v ] && echo \"   5   5 u $last\" ;;\n"
         "  status:*ghost) ;;\n"
         "  status:/out*) printf \"svn: warning: W155007: '%s' is not a working copy\\r\\n\" \"$last\" ;;\n"
         "  status:*missing) printf \"svn: warning: W155010: The node '%s' was not found.\\r\\n\" \"$last\" ;;\n"
         "  status:*) echo 'svn: E5: broken' ;;\n"
         "esac\n"
         "exit 0\n";
    s.close();
    chmod(tool.c_str(), 0700);
    SVN_SetTool(tool.c_str());
    SVN_SetRetryPause(1);
  }
  void TearDown() override {
    SVN_SetTool(nullptr);
    SVN_SetRetryPause(1000);
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> v;
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
};

TEST_F(SvnTest, CommandsPassPathsAsSingleArguments) {
  TMonitorProc m;
  TStringErr_i err;
  DString out;
  const char* odd = "/wc/a b;$(x)\"q.new";
  EXPECT_TRUE(SVN_Add(odd, err, &m));
  EXPECT_TRUE(SVN_Delete(odd, err, &m));
  EXPECT_TRUE(SVN_Commit(TStringNomFitx(odd), out, err, &m));
  EXPECT_TRUE(SVN_Update(TStringNomFitx(odd), out, err, &m));
  EXPECT_TRUE(SVN_Ejecuta_status(odd, out, err, nullptr, false, &m));
  const std::string p = std::string("[") + odd + "]";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"[add][--depth=empty]" + p, "[delete]" + p, "[commit][-m][msg]" + p,
                                               "[update]" + p, "[status][-q]" + p}));
}

TEST_F(SvnTest, OutcomesJudgedFromOutput) {
  TMonitorProc m;
  TStringErr_i err;
  DString out;
  EXPECT_FALSE(SVN_Delete("/wc/keep", err, &m));
  EXPECT_STREQ(err.c_str(), "svn: E2: locked\n");
  EXPECT_FALSE(SVN_Commit(TStringNomFitx("/wc/bad"), out, err, &m));
  EXPECT_STREQ(err.c_str(), "svn: E3: conflict\n");
  EXPECT_FALSE(SVN_Update(TStringNomFitx("/wc/bad"), out, err, &m));
  EXPECT_STREQ(err.c_str(), "svn: E4: gone\n");
  EXPECT_FALSE(SVN_Update(TStringNomFitx("/wc/odd"), out, err, &m));
  EXPECT_STREQ(err.c_str(), "No detectado: Updated to revision output=Something else\n");
  EXPECT_FALSE(SVN_Ejecuta_status("/wc/x", out, err, "-v", true, &m));
  EXPECT_STREQ(err.c_str(), "svn: E5: broken\n");
  EXPECT_STREQ(m.text.Copia().c_str(), " SVN_Ejecuta_status-FIN");
}

TEST_F(SvnTest, AddRefusedIsTriedElevenTimes) {
  TMonitorProc m;
  TStringErr_i err;
  EXPECT_FALSE(SVN_Add("/wc/refuse", err, &m));
  EXPECT_EQ(Calls().size(), 11u);
  EXPECT_STREQ(err.c_str(), "svn: E1: no\n");
}

TEST_F(SvnTest, FileStatus) {
  const std::pair<const char*, TsvnStatus> ok[] = {
      {"/wc/new", eSvnNotVersioned}, {"/wc/added", eSvnAdded},     {"/wc/mod", eSvnModified},
      {"/wc/clean", eSvnNormal},     {"/wc/ghost", eSvnNotVersioned}, {"/out/x", eSvnNotVersioned},
      {"/wc/missing", eSvnNotFound},
  };
  for (auto& r : ok) {
    TsvnStatus s = eSvnError;
    TStringErr_i err;
    EXPECT_TRUE(SVN_GetFileStatus(r.first, s, err)) << r.first;
    EXPECT_EQ(s, r.second) << r.first;
  }
  TsvnStatus s = eSvnAdded;
  TStringErr_i err;
  EXPECT_FALSE(SVN_GetFileStatus("/wc/broken", s, err));
  EXPECT_EQ(s, eSvnError);
  s = eSvnAdded;
  EXPECT_FALSE(SVN_GetFileStatus("", s, err));
  EXPECT_EQ(s, eSvnAdded);
}

}  // namespace
