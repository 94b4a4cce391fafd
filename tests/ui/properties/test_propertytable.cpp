#include <gtest/gtest.h>

#include "ui/properties/propertytable.h"

TEST(PropertyTable, AddItemKeepsOrderAndLevel) {
  TPropertyTableQOR t;
  t.AddItem(0);
  t.AddItem(1);
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Item(1)->level, 1);
}
