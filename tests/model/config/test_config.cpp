// The main settings object over gps.ini in the test's own data folder.
#include <gtest/gtest.h>

#include "model/config/config.h"

TEST(Config, BuildsWithEveryCatalogueRow) {
  TConfig c;
  EXPECT_GT(c.NumElems(), 900);
}
