#include <gtest/gtest.h>

#include "foundation/coords/quadkeys.h"

namespace {

constexpr double S = kQuadTreeSemilado;

struct CasoPunto {
  int niveles;
  double x, y;
  const char* clave;
};

TEST(QuadKeys, PointToKey) {
  const CasoPunto casos[] = {
      {1, 1, 1, "1"},   {1, -1, -1, "2"}, {1, 1, -1, "3"}, {1, -1, 1, "0"},
      // On the dividing lines: west and south at every level.
      {2, 0, 0, "22"},
      {3, S / 2 + 1, S / 2 + 1, "112"},
      // Outside the square: along the west/south edges.
      {2, 3 * S, 3 * S, "22"},
      {0, 5, 5, ""},
  };
  for (const auto& c : casos) {
    DString k;
    EXPECT_TRUE(CoordM_to_QuadTreeStr(c.niveles, vector2D(c.x, c.y), k));
    EXPECT_STREQ(k.c_str(), c.clave) << c.x << "," << c.y;
  }
}

struct CasoClave {
  const char* clave;
  char base;
  bool ok;
  double oeste, este, norte, sur;
};

TEST(QuadKeys, KeyToRect) {
  const CasoClave casos[] = {
      {"", '0', true, -S, S, S, -S},
      {"1", '0', true, 0, S, S, 0},
      {"2", '0', true, -S, 0, 0, -S},
      {"30", '0', true, 0, S / 2, 0, -S / 2},
      // Stops at the bad digit, keeping the cell of "1".
      {"14", '0', false, 0, S, S, 0},
      {"b", 'a', true, 0, S, S, 0},
      {"d", 'a', true, 0, S, 0, -S},
      {"1", 'a', false, -S, S, S, -S},
  };
  for (const auto& c : casos) {
    TRectIGd r;
    EXPECT_EQ(QuadTreeStr_to_Rect(c.clave, r, c.base), c.ok) << c.clave;
    EXPECT_DOUBLE_EQ(r.left, c.oeste) << c.clave;
    EXPECT_DOUBLE_EQ(r.right, c.este) << c.clave;
    EXPECT_DOUBLE_EQ(r.bottom, c.norte) << c.clave;
    EXPECT_DOUBLE_EQ(r.top, c.sur) << c.clave;
  }
}

// A key read back names the cell that holds the point it came from.
TEST(QuadKeys, RoundTripDeepLevel) {
  const vector2D p(-345678.9, 4567890.1);
  DString k;
  CoordM_to_QuadTreeStr(18, p, k);
  TRectIGd r;
  ASSERT_TRUE(QuadTreeStr_to_Rect(k.c_str(), r, '0'));
  EXPECT_LE(r.left, p.x);
  EXPECT_GE(r.right, p.x);
  EXPECT_LE(r.top, p.y);
  EXPECT_GE(r.bottom, p.y);
  EXPECT_NEAR(r.right - r.left, 2 * S / (1 << 18), 1.0);
}

}  // namespace
