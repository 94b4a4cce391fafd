#pragma once
// Watching a folder tree for changes, over inotify. inotify watches single
// folders, so every subfolder gets its own watch, added as folders appear.

#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Actions, numbered as the program's watchers number them.
enum DirAction {
  kDirAdded = 1,
  kDirRemoved = 2,
  kDirModified = 3,
  kDirRenamedOld = 4,  // old name of a renaming within the tree
  kDirRenamedNew = 5,  // new name of that renaming
};

struct DirChange {
  std::string path;  // relative to the watched folder, '/' separators
  int action;
};

class DirWatch {
 public:
  DirWatch();
  ~DirWatch();
  DirWatch(const DirWatch&) = delete;
  DirWatch& operator=(const DirWatch&) = delete;

  // Opens the folder and watches it with all its subfolders (symbolic links
  // are not followed). False, with errno in sysError, when the folder cannot
  // be watched, or after Cancel.
  bool Open(const std::string& folder, int* sysError = nullptr);
  // Waits for changes and appends them in their order. overflow: changes
  // were lost (nothing is appended for them). False after Cancel, when the
  // watched folder itself was removed or moved, or when reading fails.
  bool Read(std::vector<DirChange>& out, bool& overflow);
  // Any thread: the pending Read, and every later Open and Read, returns
  // false.
  void Cancel();
  void Close();

 private:
  void AddTree(const std::string& rel, std::vector<DirChange>* found);
  void Forget(const std::string& rel);
  void Rename(const std::string& from, const std::string& to);
  std::string Join(int wd, const char* name) const;

  int fd_ = -1;      // inotify
  int cancel_ = -1;  // eventfd, signalled by Cancel
  int rootWd_ = -1;
  std::string root_;
  std::unordered_map<int, std::string> dirs_;  // watch -> folder relative to root ("" for root)
};

// Whether changes in the folder can be watched: an absolute path on a local
// file system (network and pseudo file systems are refused). A folder that
// does not exist yet is judged by its nearest existing parent.
bool IsLocalFolderForWatch(const std::string& path);

}  // namespace platform
