#include "foundation/runtime/logfile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/runtime/procid.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/temps.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/dstring.h"
#include "platform/folders.h"

namespace {

std::atomic<TRegistra*> g_comun{nullptr};
std::atomic<int> g_logLevel{eLogInfo};

constexpr char kLevelLetters[] = "!ACEWNIDX";
constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr mode_t kFileMode = 0600;

// Creates the folder and its missing parents with mode 0700.
bool EnsureFolder(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  auto slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !EnsureFolder(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

size_t FileNameStart(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the file name part, or npos.
size_t ExtensionDot(const std::string& path) {
  auto dot = path.rfind('.');
  if (dot == std::string::npos || dot < FileNameStart(path)) return std::string::npos;
  return dot;
}

std::string ReplaceExtension(const std::string& path, const char* ext) {
  auto dot = ExtensionDot(path);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ext;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

long long FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

int OpenAppend(const std::string& path, bool create) {
  int flags = O_APPEND | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = ::open(path.c_str(), O_RDWR | flags, kFileMode);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | flags, kFileMode);
  return fd;
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

// ---- TRegistra ----

TRegistra::TRegistra(const char* name, bool quiet, bool keepRelative, bool noRotate, bool numbered,
                     bool initNow)
    : name_(name ? name : ""),
      quiet_(quiet),
      keepRelative_(keepRelative),
      rotate_(!noRotate),
      numbered_(numbered) {
  nameHasDate_ = name_.find("__DATE__") != std::string::npos;
  process_ = TProcessOsalBuilder::Build();
  TRegistra* none = nullptr;
  g_comun.compare_exchange_strong(none, this);
  InstallTextLogSink();
  if (initNow) Init();
}

TRegistra::~TRegistra() {
  TRegistra* self = this;
  g_comun.compare_exchange_strong(self, nullptr);
  delete process_;
}

bool TRegistra::PlaceName() {
  if (keepRelative_ && !name_.empty()) return true;
  if (!name_.empty() && name_[0] == '/') return true;
  std::string folder = platform::DataFolder();
  if (!EnsureFolder(folder)) return false;
  name_ = folder + "/" + name_.substr(FileNameStart(name_));
  return true;
}

void TRegistra::Init() {
  {
    TCriticalSectionQOREntra g(lock_);
    PlaceName();
    resolved_ = false;
    ready_ = true;
  }
  if (quiet_) return;
  Reg("*****", false);
  std::string start(64, '*');
  start += "\r\n" + Hora_Actual() + " Start\r\n";
  Reg(start.c_str(), true);
}

std::string TRegistra::Hora_Actual() {
  TTempsLocal now;
  now.Set_Ahora();
  DString text;
  now.A_str_aaaa_mm_dd_hora(text, true, ':');
  return text.c_str();
}

void TRegistra::AddDate(std::string& record) const {
  record += Hora_Actual();
  record.append(2 + 2 * static_cast<size_t>(level_ > 0 ? level_ : 0), ' ');
}

void TRegistra::AddProcessAndThreadId(std::string& record) const {
  record += "[pid:" + std::to_string(process_->GetId()) + ", thid:";
  record += TThreadQOR::GetCurrentThreadIdStr().c_str();
  record += "] ";
}

// Opens the record's file for appending, falling back to the numbered
// names when allowed; the name actually opened goes to `opened`.
int TRegistra::OpenRecordFile(const std::string& actual, std::string& opened) {
  opened = actual;
  int fd = OpenAppend(actual, true);
  if (fd >= 0 || !numbered_) return fd;
  auto dot = ExtensionDot(actual);
  std::string stem = dot == std::string::npos ? actual : actual.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : actual.substr(dot);
  auto candidate = [&](int n) {
    char num[16];
    std::snprintf(num, sizeof num, "-%02d", n);
    return stem + num + ext;
  };
  int n = 1;
  while (n < 99 && FileExists(candidate(n))) ++n;
  // The newest existing numbered file is continued.
  if (n > 1) {
    opened = candidate(n - 1);
    fd = OpenAppend(opened, false);
    if (fd >= 0) return fd;
  }
  opened = candidate(n);
  return OpenAppend(opened, true);
}

void TRegistra::Reg(const char* text, bool stamp) {
  std::string t = text ? text : "";
  if (!ready_) return;
  TCriticalSectionQOREntra g(lock_);
  if (!resolved_) {
    if (!PlaceName()) return;
    oldName_ = ReplaceExtension(name_, ".OLD");
    resolved_ = true;
  }
  if (!t.empty() && t.back() == '\n') t.pop_back();

  std::string actual = name_;
  if (nameHasDate_) {
    TTempsUTC now;
    now.Set_Ahora();
    DString date;
    now.A_str_aaaa_mm_dd(date);
    for (size_t at; (at = actual.find("__DATE__")) != std::string::npos;)
      actual.replace(at, 8, date.c_str());
  }

  std::string opened;
  int fd = OpenRecordFile(actual, opened);
  if (fd < 0) return;
  struct stat st;
  std::string record;
  // A file begun here starts with the UTF-8 byte-order mark.
  if (::fstat(fd, &st) == 0 && st.st_size == 0) record = kBom;
  record += "\r\n";
  if (stamp) {
    AddDate(record);
    AddProcessAndThreadId(record);
  }
  record += t;
  WriteAll(fd, record.data(), record.size());
  ::close(fd);
  lastOpened_ = opened;
  LogRotateIfNeeded();
}

TRegistra& TRegistra::operator<<(const char* text) {
  Reg(text, true);
  return *this;
}

TRegistra& TRegistra::operator<<(char c) {
  char s[2] = {c, 0};
  Reg(s, true);
  return *this;
}

TRegistra& TRegistra::operator<<(int n) {
  Reg(std::to_string(n).c_str(), true);
  return *this;
}

void TRegistra::LogRotateIfNeeded() {
  if (!rotate_ || lastOpened_.empty()) return;
  if (FileSize(lastOpened_) > static_cast<long long>(maxSize_) - 3) LogRotate();
}

void TRegistra::LogRotate() {
  TCriticalSectionQOREntra g(lock_);
  if (lastOpened_.empty()) return;
  // A dated or numbered file rotates to its own ".OLD" name.
  std::string old = lastOpened_ == name_ ? oldName_ : ReplaceExtension(lastOpened_, ".OLD");
  ::unlink(old.c_str());
  // When the move fails the records stay where they are; the next record
  // tries again.
  if (::rename(lastOpened_.c_str(), old.c_str()) != 0) return;
  int fd = ::open(lastOpened_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    // Another process began the new file first: keep it.
    if (errno == EEXIST) return;
    throw "Cannnot open file REGISTRA to write";
  }
  std::string head = std::string(kBom) + " ";
  WriteAll(fd, head.data(), head.size());
  ::close(fd);
}

// ---- Free functions ----

TRegistra* GetRegistraComun() { return g_comun.load(); }

void SetRegistraComun(TRegistra* log) { g_comun.store(log); }

void RegistraComun(const char* text, bool stamp) {
  TRegistra* log = g_comun.load();
  if (!log) return;
  try {
    (*log)(text, stamp);
  } catch (const char* failure) {
    // Reporting it through the log would fail again.
    std::fprintf(stderr, "%s\n", failure);
  }
}

void VLogG(const char* name, eLogLevel level, ELogFlags flags, int code, const char* format, ...) {
  if (static_cast<int>(level) < 0 || static_cast<int>(level) > 8) return;
  if (static_cast<int>(level) > g_logLevel.load(std::memory_order_relaxed)) return;
  char prefix[128] = "";
  if (level >= eLogDebug) std::snprintf(prefix, sizeof prefix, "%s: ", name ? name : "");
  char buffer[32768];
  int n = std::snprintf(buffer, sizeof buffer, "[%c] %s", kLevelLetters[level], prefix);
  if (n < 0) n = 0;
  if (n < static_cast<int>(sizeof buffer) && format) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), format, args);
    va_end(args);
  }
  int f = static_cast<int>(flags);
  if (f == eLogBoth) f = eLogFile | eLogReport;
  if (f & eLogFile) RegistraComun(buffer, true);
  if (f & eLogReport) Warning_Vornalis(code, buffer, 4);
}

void LogC(const char* text, ELogFlags flags, int code) {
  VLogG("LogC", eLogInfo, flags, code, "%s", text ? text : "");
}

void SetLogLevel(int level) {
  if (static_cast<unsigned>(level) > 8) {
    int current = g_logLevel.load();
    VLogG("SetLogLevel", eLogError, eLogFile, 0, "Invalid log level: %i (ignored; current: %i [%c])",
          level, current, kLevelLetters[current]);
    return;
  }
  g_logLevel.store(level);
}

int GetLogLevel() { return g_logLevel.load(); }
