#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/runtime/dirwatcher.h"
#include "foundation/runtime/postexecute_pump.h"
#include "runtime_test_env.h"

namespace {

using runtime_test::kLong;

using Change = std::pair<std::string, int>;

void Touch(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "ab");
  ASSERT_NE(f, nullptr) << path;
  std::fputs("x", f);
  std::fclose(f);
}

// A mkdtemp folder removed at the end.
class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/vornalis-dw-XXXXXX";
    const char* p = mkdtemp(name);
    if (!p) std::abort();
    path = p;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const char* name) const { return path + "/" + name; }
  std::string path;
};

// Takes the reports on the watcher thread; a probe file's reports only
// signal that watching has begun.
class RecordingWatcher : public TDirWatcher2 {
 public:
  ~RecordingWatcher() override {
    Acabate();
    WaitForExit();
  }
  bool OnModificat(const DString& path, EFileAction action) override {
    std::lock_guard<std::mutex> l(mutex_);
    if (std::string(path.c_str()).find("probe") != std::string::npos) {
      probed.SetEvent();
      return true;
    }
    changes_.emplace_back(path.c_str(), action);
    changed.SetEvent();
    return !stopAfterFirst;
  }
  bool OnModificats(TListaModificats& list) override {
    std::lock_guard<std::mutex> l(mutex_);
    bool any = false;
    for (int i = 0; i < list.Numero(); ++i) {
      if (std::string(list[i].path.c_str()).find("probe") != std::string::npos) {
        probed.SetEvent();
        continue;
      }
      changes_.emplace_back(list[i].path.c_str(), list[i].action);
      any = true;
    }
    if (any) {
      ++batches;
      changed.SetEvent();
    }
    return true;
  }
  // Touches a probe file until its change is seen: the watch is in place.
  bool WaitWatching(const TempFolder& dir) {
    for (int i = 0; i < 100; ++i) {
      Touch(dir / "probe");
      if (probed.WaitForSingleObject(50) == TEventQOR::kWaitSignalled) return true;
    }
    return false;
  }
  // Waits until `n` changes were recorded.
  std::vector<Change> WaitFor(size_t n) {
    for (;;) {
      {
        std::lock_guard<std::mutex> l(mutex_);
        if (changes_.size() >= n) return changes_;
      }
      if (changed.WaitForSingleObject(kLong) != TEventQOR::kWaitSignalled) break;
    }
    std::lock_guard<std::mutex> l(mutex_);
    return changes_;
  }

  TEventQOR probed, changed;
  // Set by the test while the watcher thread reads it.
  std::atomic<bool> stopAfterFirst{false};
  std::atomic<int> batches{0};

 private:
  std::mutex mutex_;
  std::vector<Change> changes_;
};

}  // namespace

TEST(DirWatcher2, ReportsAddModifyRenameRemoveInOrder) {
  TempFolder dir;
  RecordingWatcher w;
  ASSERT_TRUE(w.StartDirWatch(DString(dir.path.c_str()), ""));
  ASSERT_TRUE(w.WaitWatching(dir));
  const std::string base = dir.path + "/";
  {
    const int fd = ::open((dir / "a.txt").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  ASSERT_EQ(w.WaitFor(1).size(), 1u);
  Touch(dir / "a.txt");
  ASSERT_EQ(w.WaitFor(2).size(), 2u);
  ASSERT_EQ(std::rename((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
  ASSERT_EQ(w.WaitFor(4).size(), 4u);
  ASSERT_EQ(std::remove((dir / "b.txt").c_str()), 0);
  const std::vector<Change> got = w.WaitFor(5);
  const std::vector<Change> want = {
      {base + "a.txt", TDirWatcher2::eFileAdded},      {base + "a.txt", TDirWatcher2::eFileModified},
      {base + "a.txt", TDirWatcher2::eFileRenamedOld}, {base + "b.txt", TDirWatcher2::eFileRenamedNew},
      {base + "b.txt", TDirWatcher2::eFileRemoved},
  };
  EXPECT_EQ(got, want);
}

TEST(DirWatcher2, NameFilterAppliesInEverySubfolder) {
  TempFolder dir;
  ASSERT_EQ(::mkdir((dir / "old").c_str(), 0700), 0);
  RecordingWatcher w;
  ASSERT_TRUE(w.StartDirWatch(DString((dir.path + "/").c_str()), "want.txt"));
  // The probe file does not pass the filter: probe with a folder that does.
  ASSERT_EQ(::mkdir((dir / "probe").c_str(), 0700), 0);
  bool watching = false;
  for (int i = 0; i < 100 && !watching; ++i) {
    Touch(dir / "probe/want.txt");
    watching = w.probed.WaitForSingleObject(50) == TEventQOR::kWaitSignalled;
  }
  ASSERT_TRUE(watching);
  Touch(dir / "other.txt");
  Touch(dir / "want.txt.bak");
  Touch(dir / "WANT.TXT");
  Touch(dir / "old/want.txt");
  ASSERT_EQ(::mkdir((dir / "new").c_str(), 0700), 0);
  Touch(dir / "new/want.txt");
  Touch(dir / "want.txt");
  // The last one reported proves every earlier change was looked at.
  std::vector<Change> got;
  for (int i = 0; i < 100; ++i) {
    got = w.WaitFor(got.size() + 1);
    if (!got.empty() && got.back().first == dir / "want.txt") break;
  }
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().first, dir / "want.txt");
  bool oldSeen = false, newSeen = false;
  for (const Change& c : got) {
    EXPECT_TRUE(c.first.size() >= 9 && c.first.compare(c.first.size() - 9, 9, "/want.txt") == 0) << c.first;
    oldSeen |= c.first == dir / "old/want.txt";
    newSeen |= c.first == dir / "new/want.txt";
  }
  EXPECT_TRUE(oldSeen);
  EXPECT_TRUE(newSeen);
}

TEST(DirWatcher2, CollectReportsLists) {
  TempFolder dir;
  RecordingWatcher w;
  w.collect = true;
  ASSERT_TRUE(w.StartDirWatch(DString(dir.path.c_str()), nullptr));
  ASSERT_TRUE(w.WaitWatching(dir));
  Touch(dir / "one");
  const std::vector<Change> got = w.WaitFor(2);  // added and modified
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], Change(dir / "one", TDirWatcher2::eFileAdded));
  EXPECT_EQ(got[1], Change(dir / "one", TDirWatcher2::eFileModified));
  EXPECT_GE(w.batches.load(), 1);
}

TEST(DirWatcher2, OverrideReturningFalseEndsTheWatcher) {
  TempFolder dir;
  RecordingWatcher w;
  ASSERT_TRUE(w.StartDirWatch(DString(dir.path.c_str()), ""));
  ASSERT_TRUE(w.WaitWatching(dir));
  w.stopAfterFirst = true;
  Touch(dir / "first");
  ASSERT_GE(w.WaitFor(1).size(), 1u);
  w.WaitForExit(kLong);
  EXPECT_TRUE(w.HasEnded());
  EXPECT_FALSE(w.IsRunning());
}

TEST(DirWatcher2, AcabateCancelsTheWait) {
  TempFolder dir;
  RecordingWatcher w;
  ASSERT_TRUE(w.StartDirWatch(DString(dir.path.c_str()), ""));
  ASSERT_TRUE(w.WaitWatching(dir));
  EXPECT_FALSE(w.HasEnded());
  w.Acabate();
  w.WaitForExit(kLong);
  EXPECT_TRUE(w.HasEnded());
  EXPECT_EQ(w.GetStatus(), TThreadQOR::eEnded);
}

TEST(DirWatcher2, FoldersThatCannotBeWatched) {
  TempFolder dir;
  {
    RecordingWatcher w;
    EXPECT_FALSE(w.StartDirWatch(DString("relative/folder"), ""));
    w.Acabate();  // never started: returns at once
  }
  {
    RecordingWatcher w;
    EXPECT_FALSE(w.StartDirWatch(DString("/proc/self"), ""));
  }
  {
    // A local folder that does not exist: the thread starts and ends at once.
    RecordingWatcher w;
    EXPECT_TRUE(w.StartDirWatch(DString((dir / "missing").c_str()), ""));
    w.WaitForExit(kLong);
    EXPECT_TRUE(w.HasEnded());
    EXPECT_FALSE(w.StartDirWatch(DString(dir.path.c_str()), ""));  // started once
  }
  {
    // The watched folder itself goes away: watching ends.
    const std::string sub = dir / "sub";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    RecordingWatcher w;
    ASSERT_TRUE(w.StartDirWatch(DString(sub.c_str()), ""));
    bool watching = false;
    for (int i = 0; i < 100 && !watching; ++i) {
      Touch(sub + "/probe");
      watching = w.probed.WaitForSingleObject(50) == TEventQOR::kWaitSignalled;
    }
    ASSERT_TRUE(watching);
    std::error_code ec;
    std::filesystem::remove_all(sub, ec);
    w.WaitForExit(kLong);
    EXPECT_TRUE(w.HasEnded());
  }
}

TEST(DirWatcher2, DefaultReportsReachTheMainThread) {
  TPostExecutePump pump;
  TempFolder dir;
  std::vector<Change> got;
  TDirWatcher2 w;
  w.onChange.fn = [](TParamsFuncEvent& p) {
    auto* change = static_cast<TDirWatcher2::TParamsDW2*>(p.arg);
    EXPECT_TRUE(TThreadQOR::InMainThreadNow());
    static_cast<std::vector<Change>*>(p.user)->emplace_back(change->path.c_str(), change->action);
    delete change;
  };
  w.onChange.user1 = &got;
  ASSERT_TRUE(w.StartDirWatch(DString(dir.path.c_str()), "x.txt"));
  // Touching until a report arrives also waits for the watch to be in place.
  for (int i = 0; i < 100 && got.empty(); ++i) {
    Touch(dir / "x.txt");
    pump.PumpUntil([&] { return !got.empty(); }, 50);
  }
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].first, dir / "x.txt");
  w.Acabate();
  w.WaitForExit(kLong);
  pump.Pump();  // records handed off before the end are freed by the target
}

namespace {

TFuncEvent g_installedClosure;
int g_hookCalls = 0;

void InstallClosure(const TFuncEvent& closure) {
  g_installedClosure = closure;
  ++g_hookCalls;
}

class CountingWatcher : public TDirWatcher {
 public:
  void DirModificat() override { ++calls; }
  int calls = 0;
};

void FileClosed(const char* path) {
  DString p(path);
  g_installedClosure(static_cast<void*>(&p));
}

}  // namespace

TEST(DirWatcher, HearsOfFilesTheProgramClosesInsideItsFolder) {
  ASSERT_NE(GetDirWatchers(), nullptr);
  TDirWatchers::SetCloseNotificationHook(&InstallClosure);
  CountingWatcher maps, other;
  EXPECT_FALSE(maps.StartDirWatch(DString(""), false));
  ASSERT_TRUE(maps.StartDirWatch(DString("/data/Maps/"), false));
  ASSERT_TRUE(maps.StartDirWatch(DString("/data/Maps/"), false));  // same folder again
  ASSERT_TRUE(other.StartDirWatch(DString("/data/other"), false));
  EXPECT_EQ(g_hookCalls, 1);  // installed once
  ASSERT_TRUE(g_installedClosure.isOk());

  FileClosed("/DATA/maps/sub/x.rmap");
  FileClosed("/data/Maps");
  FileClosed("/data/MapsX/y.rmap");
  FileClosed("/data/Map");
  EXPECT_EQ(maps.calls, 2);
  FileClosed("/data/other/z");
  EXPECT_EQ(other.calls, 1);

  // Moving to another folder leaves the first.
  ASSERT_TRUE(maps.StartDirWatch(DString("/elsewhere"), false));
  FileClosed("/data/Maps/x.rmap");
  FileClosed("/elsewhere\\x.rmap");
  EXPECT_EQ(maps.calls, 3);
  maps.Fin();
  EXPECT_STREQ(maps.folder.c_str(), "");
  FileClosed("/elsewhere/x.rmap");
  EXPECT_EQ(maps.calls, 3);
  other.Fin();
  EXPECT_EQ(GetDirWatchers()->Count(), 0);
  TDirWatchers::SetCloseNotificationHook(nullptr);
}
