// A folder watcher hears of a file the program writes into its folder.
#include <gtest/gtest.h>

#include "files_test_util.h"
#include "foundation/runtime/dirwatcher.h"

namespace {
struct CountingWatcher : TDirWatcher {
  int calls = 0;
  void DirModificat() override { ++calls; }
};
}  // namespace

TEST(CloseNotification, WatcherHearsFilesWrittenInItsFolder) {
  // The program's start wires the watchers to the file layer; here we do.
  TDirWatchers::SetCloseNotificationHook(&TFicheroQOR::SetCloseEvent);
  TempDir dir;
  CountingWatcher watcher;
  ASSERT_TRUE(watcher.StartDirWatch(DString(dir.path().c_str()), false));

  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(dir("a.txt").c_str()), 0x12));
  f << "x";
  ASSERT_TRUE(f.Cierra());
  EXPECT_EQ(watcher.calls, 1);

  // A file elsewhere is not this watcher's business.
  TempDir other;
  TFicheroQOR g;
  ASSERT_TRUE(g.Abre(TStringNomFitx(other("b.txt").c_str()), 0x12));
  ASSERT_TRUE(g.Cierra());
  EXPECT_EQ(watcher.calls, 1);
  watcher.Fin();
  TDirWatchers::SetCloseNotificationHook(nullptr);
}
