#include "platform/dirwatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                           IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// Bounds the walk of a deep or looping tree.
constexpr int kMaxDepth = 64;

std::string Child(const std::string& rel, const char* name) {
  return rel.empty() ? std::string(name) : rel + "/" + name;
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

DirWatch::DirWatch() { cancel_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

DirWatch::~DirWatch() {
  Close();
  if (cancel_ >= 0) ::close(cancel_);
}

void DirWatch::Cancel() {
  if (cancel_ < 0) return;
  const uint64_t one = 1;
  // Stays signalled: nothing ever reads it.
  ssize_t r = ::write(cancel_, &one, sizeof one);
  (void)r;
}

bool DirWatch::Open(const std::string& folder, int* sysError) {
  if (sysError) *sysError = 0;
  Close();
  pollfd p{cancel_, POLLIN, 0};
  if (cancel_ < 0 || ::poll(&p, 1, 0) > 0) {
    if (sysError) *sysError = ECANCELED;
    return false;
  }
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) {
    if (sysError) *sysError = errno;
    return false;
  }
  root_ = folder;
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  rootWd_ = inotify_add_watch(fd_, root_.c_str(), kMask);
  if (rootWd_ < 0) {
    if (sysError) *sysError = errno;
    Close();
    return false;
  }
  dirs_[rootWd_] = "";
  AddTree("", nullptr);
  return true;
}

void DirWatch::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  rootWd_ = -1;
  dirs_.clear();
}

// Watches every folder below rel (rel itself is already watched). With
// `found`, every entry met is recorded as added: entries made in a new folder
// before its watch existed would otherwise go unseen.
void DirWatch::AddTree(const std::string& rel, std::vector<DirChange>* found) {
  std::vector<std::pair<std::string, int>> pending{{rel, 0}};
  while (!pending.empty()) {
    auto [dirRel, depth] = pending.back();
    pending.pop_back();
    const std::string full = dirRel.empty() ? root_ : root_ + "/" + dirRel;
    DIR* d = ::opendir(full.c_str());
    if (!d) continue;
    while (dirent* e = ::readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      const std::string childRel = Child(dirRel, e->d_name);
      if (found) found->push_back({childRel, kDirAdded});
      bool isDir = e->d_type == DT_DIR;
      if (e->d_type == DT_UNKNOWN) {
        struct stat st {};
        isDir = ::lstat((root_ + "/" + childRel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      }
      if (!isDir || depth + 1 > kMaxDepth) continue;
      // A full watch table (the system's limit) leaves that folder unwatched.
      const int wd = inotify_add_watch(fd_, (root_ + "/" + childRel).c_str(), kMask);
      if (wd < 0) continue;
      dirs_[wd] = childRel;
      pending.push_back({childRel, depth + 1});
    }
    ::closedir(d);
  }
}

// Drops the watches of a folder that left the tree, and of its subfolders.
void DirWatch::Forget(const std::string& rel) {
  for (auto it = dirs_.begin(); it != dirs_.end();) {
    if (it->second == rel || StartsWithFolder(it->second, rel)) {
      inotify_rm_watch(fd_, it->first);
      it = dirs_.erase(it);
    } else {
      ++it;
    }
  }
}

// A folder renamed within the tree keeps its watches; their paths follow.
void DirWatch::Rename(const std::string& from, const std::string& to) {
  for (auto& [wd, rel] : dirs_) {
    if (rel == from)
      rel = to;
    else if (StartsWithFolder(rel, from))
      rel = to + rel.substr(from.size());
  }
}

std::string DirWatch::Join(int wd, const char* name) const {
  auto it = dirs_.find(wd);
  if (it == dirs_.end()) return std::string();
  return Child(it->second, name);
}

bool DirWatch::Read(std::vector<DirChange>& out, bool& overflow) {
  overflow = false;
  if (fd_ < 0) return false;
  pollfd p[2] = {{fd_, POLLIN, 0}, {cancel_, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (p[1].revents & POLLIN)) return false;
    if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    if (p[0].revents & POLLIN) break;
  }

  struct Raw {
    int wd;
    uint32_t mask;
    uint32_t cookie;
    std::string name;
  };
  std::vector<Raw> events;
  alignas(inotify_event) char buf[65536];
  const auto drain = [&] {
    for (;;) {
      const ssize_t got = ::read(fd_, buf, sizeof buf);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      // The kernel hands out whole events only.
      for (size_t at = 0; at + sizeof(inotify_event) <= static_cast<size_t>(got);) {
        inotify_event ev;
        std::memcpy(&ev, buf + at, sizeof ev);
        const size_t size = sizeof(inotify_event) + ev.len;
        if (at + size > static_cast<size_t>(got)) break;
        std::string name;
        if (ev.len) name.assign(buf + at + sizeof ev, strnlen(buf + at + sizeof ev, ev.len));
        events.push_back({ev.wd, ev.mask, ev.cookie, std::move(name)});
        at += size;
      }
    }
  };
  // The two halves of a renaming are queued one after the other, so a read can
  // fall between them: give the second half a moment before calling it a removal.
  const auto unpairedMove = [&] {
    for (size_t i = 0; i < events.size(); ++i) {
      if (!(events[i].mask & IN_MOVED_FROM)) continue;
      bool found = false;
      for (size_t j = i + 1; j < events.size() && !found; ++j)
        found = (events[j].mask & IN_MOVED_TO) && events[j].cookie == events[i].cookie;
      if (!found) return true;
    }
    return false;
  };
  drain();
  for (int tries = 0; tries < 5 && unpairedMove(); ++tries) {
    pollfd q = {fd_, POLLIN, 0};
    if (::poll(&q, 1, 10) <= 0) break;
    drain();
  }

  bool rootGone = false;
  std::vector<bool> paired(events.size(), false);
  for (size_t i = 0; i < events.size(); ++i) {
    const Raw& e = events[i];
    if (e.mask & IN_Q_OVERFLOW) {
      overflow = true;
      continue;
    }
    if (e.mask & IN_IGNORED) {
      if (e.wd == rootWd_) rootGone = true;
      dirs_.erase(e.wd);
      continue;
    }
    if (e.wd == rootWd_ && (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF))) {
      rootGone = true;
      continue;
    }
    if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) continue;  // reported by its parent
    const bool isDir = e.mask & IN_ISDIR;
    const std::string rel = Join(e.wd, e.name.c_str());
    if (rel.empty()) continue;
    if (e.mask & IN_MOVED_FROM) {
      size_t j = i + 1;
      while (j < events.size() && !((events[j].mask & IN_MOVED_TO) && events[j].cookie == e.cookie)) ++j;
      const std::string to = j < events.size() ? Join(events[j].wd, events[j].name.c_str()) : std::string();
      if (j < events.size()) paired[j] = true;
      if (!to.empty()) {
        out.push_back({rel, kDirRenamedOld});
        out.push_back({to, kDirRenamedNew});
        if (isDir) Rename(rel, to);
      } else {
        out.push_back({rel, kDirRemoved});
        if (isDir) Forget(rel);
      }
    } else if (e.mask & IN_MOVED_TO) {
      if (paired[i]) continue;
      out.push_back({rel, kDirAdded});
      if (isDir) {
        const int wd = inotify_add_watch(fd_, (root_ + "/" + rel).c_str(), kMask);
        if (wd >= 0) {
          dirs_[wd] = rel;
          AddTree(rel, nullptr);
        }
      }
    } else if (e.mask & IN_CREATE) {
      out.push_back({rel, kDirAdded});
      if (isDir) {
        const int wd = inotify_add_watch(fd_, (root_ + "/" + rel).c_str(), kMask);
        if (wd >= 0) {
          dirs_[wd] = rel;
          AddTree(rel, &out);
        }
      }
    } else if (e.mask & IN_DELETE) {
      out.push_back({rel, kDirRemoved});
    } else if ((e.mask & (IN_MODIFY | IN_ATTRIB)) && !isDir) {
      // A run of writes to one file is one change.
      if (!out.empty() && out.back().action == kDirModified && out.back().path == rel) continue;
      out.push_back({rel, kDirModified});
    }
  }
  return !rootGone;
}

bool IsLocalFolderForWatch(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::string probe = path;
  struct statfs fs {};
  while (::statfs(probe.c_str(), &fs) != 0) {
    const size_t slash = probe.find_last_of('/');
    if (slash == std::string::npos || probe == "/") return false;
    probe = slash == 0 ? "/" : probe.substr(0, slash);
  }
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x564CUL:      // NCP
    case 0x73757245UL:  // CODA
    case 0x5346414FUL:  // AFS
    case 0x01021997UL:  // 9P
    case 0x00C36400UL:  // CEPH
    case 0x9FA0UL:      // proc
    case 0x62656572UL:  // sysfs
      return false;
    default:
      return true;
  }
}

}  // namespace platform
