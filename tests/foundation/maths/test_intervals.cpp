#include <gtest/gtest.h>

#include "foundation/maths/intervals.h"

// A map made without end points must leave values alone, as the fixed-point
// map does, not send everything to 0.
TEST(IntervalMaps, DefaultMapsAreTheIdentity) {
  const TTranformacionIntervals f;
  EXPECT_DOUBLE_EQ(f.Trans(37.5), 37.5);
  EXPECT_DOUBLE_EQ(f.TransInv(-4), -4);
  const TIntervalo1D empty;
  EXPECT_EQ(empty.min, 0);
  EXPECT_EQ(empty.max, 0);
}
