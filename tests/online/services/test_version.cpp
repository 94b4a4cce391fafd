// The online services and the command lists must see one version number,
// including the one a test pins.
#include <gtest/gtest.h>

#include "foundation/runtime/version.h"
#include "online/services/version.h"

namespace {

TEST(VersionPrograma100, PinnedNumberReachesEveryCallerAndClears) {
  const int build = VersionPrograma100();
  // The project version is 0.1 or later: never 0, which files use for "unset".
  EXPECT_GT(build, 0);
  EXPECT_EQ(Version_Programa_100(), build);
  SetVersionPrograma100(894);
  EXPECT_EQ(VersionPrograma100(), 894);
  EXPECT_EQ(Version_Programa_100(), 894);
  SetVersionPrograma100(0);
  EXPECT_EQ(Version_Programa_100(), build);
}

}  // namespace
