#include "platform/sysinfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// os-release and the kernel files are a few hundred bytes; a bound keeps a
// stray device or huge file under a fake root from being read whole.
constexpr std::streamsize kMaxSysFile = 64 * 1024;

bool ReadSmallFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text(static_cast<size_t>(kMaxSysFile), '\0');
  in.read(text.data(), kMaxSysFile);
  if (in.bad()) return false;
  text.resize(static_cast<size_t>(in.gcount()));
  out.swap(text);
  return true;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string FirstLine(const std::string& text) {
  return TrimBlanks(text.substr(0, text.find_first_of("\r\n")));
}

// A value as os-release(5) writes it: shell-style, in double or single
// quotes or bare, "\" escaping the next character (not in single quotes).
std::string Unquote(const std::string& raw) {
  std::string value;
  char quote = 0;
  size_t i = 0;
  if (!raw.empty() && (raw[0] == '"' || raw[0] == '\'')) quote = raw[i++];
  for (; i < raw.size(); ++i) {
    const char c = raw[i];
    if (quote && c == quote) break;
    if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
      value += raw[++i];
      continue;
    }
    value += c;
  }
  return value;
}

}  // namespace

std::string UnderRoot(const std::string& root, const char* path) {
  std::string base = root;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

bool ParseKernelRelease(const std::string& release, int& major, int& minor, int& patch) {
  int parts[3] = {0, 0, 0};
  size_t i = 0;
  int n = 0;
  while (n < 3 && i < release.size() && std::isdigit(static_cast<unsigned char>(release[i]))) {
    long v = 0;
    for (; i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])); ++i)
      if (v < 1000000) v = v * 10 + (release[i] - '0');
    parts[n++] = static_cast<int>(v);
    if (i >= release.size() || release[i] != '.') break;
    ++i;
  }
  if (n < 2) return false;
  major = parts[0];
  minor = parts[1];
  patch = parts[2];
  return true;
}

int MachineWordBits(const std::string& machine) {
  if (machine.empty()) return 0;
  return machine.find("64") != std::string::npos || machine == "s390x" ? 64 : 32;
}

bool ReadKernelVersion(const std::string& root, KernelVersion& out) {
  if (UnderRoot(root, "").empty()) {
    struct utsname u {};
    if (::uname(&u) != 0) return false;
    out.release = u.release;
    out.machine = u.machine;
  } else {
    std::string text;
    if (!ReadSmallFile(UnderRoot(root, "/proc/sys/kernel/osrelease"), text)) return false;
    out.release = FirstLine(text);
    out.machine.clear();
    if (ReadSmallFile(UnderRoot(root, "/proc/sys/kernel/arch"), text)) out.machine = FirstLine(text);
  }
  return ParseKernelRelease(out.release, out.major, out.minor, out.patch);
}

bool ReadOsRelease(const std::string& root, OsRelease& out) {
  std::string text;
  if (!ReadSmallFile(UnderRoot(root, "/etc/os-release"), text) &&
      !ReadSmallFile(UnderRoot(root, "/usr/lib/os-release"), text))
    return false;
  OsRelease read;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = TrimBlanks(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = TrimBlanks(line.substr(0, eq));
    const std::string value = Unquote(TrimBlanks(line.substr(eq + 1)));
    if (key == "NAME") read.name = value;
    else if (key == "VERSION") read.version = value;
    else if (key == "VERSION_ID") read.version_id = value;
    else if (key == "PRETTY_NAME") read.pretty_name = value;
    else if (key == "ID") read.id = value;
  }
  out = read;
  return true;
}

}  // namespace platform
