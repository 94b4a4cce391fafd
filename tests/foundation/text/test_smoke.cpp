#include <gtest/gtest.h>

#include "foundation/text/dstring.h"

TEST(DStringLayout, OnePointerWide) { EXPECT_EQ(sizeof(DString), sizeof(void*)); }
