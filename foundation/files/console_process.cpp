#include "foundation/files/console_process.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "platform/process.h"

namespace {

std::mutex g_svnMutex;
std::string g_svnTool = "svn";
std::atomic<int> g_retryPause{1000};

std::string Tool() {
  std::lock_guard<std::mutex> g(g_svnMutex);
  return g_svnTool;
}

void PushStdOut(TMonitorProc* monitor, const char* text) {
  if (!monitor || !monitor->stdOutEvent) return;
  TStringErr_i e;
  monitor->stdOutEvent->DoFunc(const_cast<char*>(text), e, true);
}

std::string Joined(const std::vector<std::string>& argv, size_t from) {
  std::string s;
  for (size_t i = from; i < argv.size(); ++i) {
    if (i > from) s += ' ';
    const bool quote = argv[i].find(' ') != std::string::npos || argv[i].empty();
    s += quote ? "\"" + argv[i] + "\"" : argv[i];
  }
  return s;
}

// Clears the monitor's standard-input hook on every way out.
struct StdInHook {
  TMonitorProc* monitor;
  TFuncEvent event{SetStringInStdInput};
  explicit StdInHook(TMonitorProc* m) : monitor(m) { monitor->stdInEvent = &event; }
  ~StdInHook() {
    if (monitor->stdInEvent == &event) monitor->stdInEvent = nullptr;
  }
};

bool EndsWithLine(const DString& s, const char* phrase) {
  std::string t = s.c_str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  const size_t n = std::strlen(phrase);
  return t.size() >= n && t.compare(t.size() - n, n, phrase) == 0 && t.size() < std::strlen(s.c_str());
}

bool RunSvn(const std::vector<std::string>& args, DString& output, TStringErr& err, TMonitorProc* monitor) {
  std::vector<std::string> argv{Tool()};
  argv.insert(argv.end(), args.begin(), args.end());
  return ShellExecuteOutputV(argv, output, err, monitor, nullptr);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> out;
  if (!line) return out;
  std::string cur;
  bool inQuotes = false, have = false;
  for (const char* p = line; *p; ++p) {
    const char c = *p;
    if (c == '\\' && p[1] == '"') {
      cur += '"';
      have = true;
      ++p;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if ((c == ' ' || c == '\t' || c == '\n' || c == '\r') && !inQuotes) {
      if (have) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have) out.push_back(cur);
  return out;
}

void SetStringInStdInput(TParamsFuncEvent&) {}

bool ShellExecuteOutputV(const std::vector<std::string>& argv, DString& output, TStringErr& err,
                         TMonitorProc* monitor_in, const TStringNomFitx* folder, int* exitCode) {
  output.Vacia();
  if (exitCode) *exitCode = -1;
  TMonitorProc own;
  TMonitorProc* monitor = monitor_in ? monitor_in : &own;
  StdInHook hook(monitor);
  monitor->text = "CreateProcess...";
  platform::ChildProcess child;
  int errNo = 0;
  if (!platform::SpawnProcess(argv, folder ? std::string(folder->c_str()) : std::string(), true, child, errNo)) {
    err = "Error en CreateProcess ";
    err << Joined(argv, 0).c_str() << " le=" << errNo;
    return false;
  }
  DString t;
  t << "WaitForSingleObject... / CreateProcess / " << Joined(argv, 1).c_str();
  monitor->text = t;

  char buf[4097];
  bool ended = false, canceled = false, mayWait = false;
  int code = -1;
  auto readChunk = [&](int want) -> int {
    const int n = platform::PipeRead(child.outFd, buf, std::min(want, 4096));
    if (n > 0) {
      buf[n] = 0;
      output << buf;
      PushStdOut(monitor, buf);
    }
    return n;
  };
  for (int i = 0; !ended && !canceled; ++i) {
    DString s;
    s << "ReadFile( g_hChildStd_OUT_Rd," << i;
    monitor->text = s;
    if (mayWait) ended = platform::WaitProcess(child, i == 0 ? 10 : 100, code);
    mayWait = true;
    const int avail = platform::PipeAvailable(child.outFd);
    if (avail > 0) {
      const int n = readChunk(avail);
      // More waiting than was read: the next pass reads at once.
      if (n > 0 && n < avail) mayWait = false;
    }
    if (monitor->HayStop()) canceled = true;
  }
  if (canceled) {
    // A cancelled program must not keep running behind the caller's back.
    platform::TerminateProcess(child, 500);
    platform::ClosePipe(child);
    err = "Canceled!";
    return false;
  }
  // Everything the program wrote before it ended, however long.
  while (readChunk(4096) > 0) {
  }
  platform::ClosePipe(child);
  if (exitCode) *exitCode = code;
  return true;
}

bool ShellExecuteOutput(const DString& program, const DString& arguments, DString& output, TStringErr& err, bool,
                        TMonitorProc* monitor, TStringNomFitx* folder, int* exitCode) {
  std::vector<std::string> argv{program.c_str()};
  for (std::string& a : SplitCommandLine(arguments.c_str())) argv.push_back(std::move(a));
  return ShellExecuteOutputV(argv, output, err, monitor, folder, exitCode);
}

// ---- Subversion ----

void SVN_SetTool(const char* program) {
  std::lock_guard<std::mutex> g(g_svnMutex);
  g_svnTool = program && *program ? program : "svn";
}

void SVN_SetRetryPause(int ms) { g_retryPause.store(ms < 0 ? 0 : ms); }

bool SVN_Add(const char* path, TStringErr& err, TMonitorProc* monitor) {
  const char* p = path ? path : "";
  bool ok = false;
  for (int repeats = 0;; ++repeats) {
    DString output;
    ok = RunSvn({"add", "--depth=empty", p}, output, err, monitor);
    if (ok) err = output;
    ok = ok && output.StartsWith("A ");
    DString log;
    log << "SVN add " << p << " ok=" << (ok ? 1 : 0) << " strErr=" << err.c_str() << "  output=" << output.c_str()
        << " nReint=" << repeats;
    RegistraComun(log.c_str());
    if (ok || repeats >= 10) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(g_retryPause.load()));
  }
  return ok;
}

bool SVN_Delete(const char* path, TStringErr& err, TMonitorProc* monitor) {
  DString output;
  if (!RunSvn({"delete", path ? path : ""}, output, err, monitor)) return false;
  err = output;
  return output.StartsWith("D ");
}

bool SVN_Commit(const TStringNomFitx& path, DString& output, TStringErr& err, TMonitorProc* monitor) {
  const std::vector<std::string> args{"commit", "-m", "msg", path.c_str()};
  if (monitor) {
    DString t;
    t << " SVN_Commit-" << Joined(args, 0).c_str();
    monitor->text = t;
    PushStdOut(monitor, t.c_str());
  }
  if (!RunSvn(args, output, err, monitor)) return false;
  const int pos = output.strstr("svn: E");
  if (pos >= 0) {
    err = output.c_str() + pos;
    return false;
  }
  RegistraComun(output.c_str());
  return true;
}

bool SVN_Update(const TStringNomFitx& path, DString& output, TStringErr& err, TMonitorProc* monitor) {
  const std::vector<std::string> args{"update", path.c_str()};
  if (monitor) {
    DString t;
    t << " SVN_Update-" << Joined(args, 0).c_str();
    monitor->text = t;
    PushStdOut(monitor, t.c_str());
  }
  if (!RunSvn(args, output, err, monitor)) return false;
  const int pos = output.strstr("svn: E");
  if (pos <= 0 && (output.strstr("Updated to revision") >= 0 || output.strstr("At revision ") >= 0)) {
    RegistraComun(output.c_str());
    return true;
  }
  if (pos > 0) {
    err = output.c_str() + pos;
  } else {
    err = "No detectado: Updated to revision";
    err << " output=" << output.c_str();
  }
  return false;
}

bool SVN_Ejecuta_status(const char* path, DString& output, TStringErr& err, const char* option, bool listAll,
                        TMonitorProc* monitor) {
  std::vector<std::string> args{"status"};
  if (option && *option) args.push_back(option);
  else if (!listAll) args.push_back("-q");
  args.push_back(path ? path : "");
  if (monitor) monitor->text << " SVN_Ejecuta_status-1";
  const bool ran = RunSvn(args, output, err, monitor);
  if (monitor) monitor->text = " SVN_Ejecuta_status-FIN";
  if (!ran) return false;
  if (output.StartsWith("svn:")) {
    err = output;
    return false;
  }
  return true;
}

bool SVN_GetFileStatus(const char* path, TsvnStatus& status, TStringErr& err) {
  if (!path || !*path) return false;
  TMonitorProc monitor;
  status = eSvnNotVersioned;
  DString output;
  if (SVN_Ejecuta_status(path, output, err, nullptr, true, &monitor)) {
    if (output.IsEmpty()) {
      if (!SVN_Ejecuta_status(path, output, err, "-v", true, &monitor)) {
        status = eSvnError;
        return false;
      }
      status = output.IsEmpty() ? eSvnNotVersioned : eSvnNormal;
      return true;
    }
    if (output[0] == 'A') status = eSvnAdded;
    else if (output[0] == 'M') status = eSvnModified;
    return true;
  }
  if (EndsWithLine(err, "is not a working copy")) {
    status = eSvnNotVersioned;
    return true;
  }
  if (EndsWithLine(err, "was not found.")) {
    status = eSvnNotFound;
    return true;
  }
  status = eSvnError;
  return false;
}
