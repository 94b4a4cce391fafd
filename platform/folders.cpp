#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return "/tmp";
}
}  // namespace

std::string DataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG says a relative value is invalid and must be ignored.
  std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
  return base + "/Vornalis";
}

std::string ProgramFolder() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace platform
