#include "platform/volumes.h"

#include <stdlib.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// /proc/mounts writes blanks, tabs, new lines and back-slashes as \ooo.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7' && s[i + 2] >= '0' &&
        s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool StartsWith(const std::string& s, const char* p) { return s.compare(0, std::strlen(p), p) == 0; }

}  // namespace

std::vector<MountEntry> ReadMounts(const std::string& table) {
  std::vector<MountEntry> out;
  std::ifstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    MountEntry m;
    std::string dev, dir, type;
    if (!(ls >> dev >> dir >> type)) continue;
    m.device = Unescape(dev);
    m.folder = Unescape(dir);
    m.type = type;
    out.push_back(m);
  }
  return out;
}

bool IsStorageVolume(const MountEntry& m) {
  if (StartsWith(m.device, "/dev/") && !StartsWith(m.device, "/dev/loop")) return true;
  static const char* const kNet[] = {"nfs", "nfs4", "cifs", "smb3", "sshfs", "fuse.sshfs"};
  for (const char* t : kNet)
    if (m.type == t) return true;
  return false;
}

bool IsOpticalVolume(const MountEntry& m) {
  return m.type == "iso9660" || m.type == "udf" || StartsWith(m.device, "/dev/sr") ||
         StartsWith(m.device, "/dev/cdrom");
}

bool MountOf(const std::vector<MountEntry>& mounts, const std::string& path, MountEntry& out) {
  std::string p = path;
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) p = buf;
  size_t best = 0;
  bool found = false;
  for (const MountEntry& m : mounts) {
    const std::string& f = m.folder;
    if (f.empty() || p.compare(0, f.size(), f) != 0) continue;
    // "/media/a" holds "/media/a/x" but not "/media/ab".
    if (f != "/" && p.size() > f.size() && p[f.size()] != '/') continue;
    if (!found || f.size() >= best) {
      best = f.size();
      out = m;
      found = true;
    }
  }
  return found;
}

bool DiskFreeBytes(const std::string& path, int64_t& bytes) {
  bytes = 0;
  struct statvfs st;
  if (statvfs(path.c_str(), &st) != 0) return false;
  bytes = static_cast<int64_t>(st.f_bfree) * static_cast<int64_t>(st.f_frsize);
  return true;
}

}  // namespace platform
