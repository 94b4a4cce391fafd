// 16-bit copies through a matrix.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/maths/matrices.h"
#include "platform/bytes.h"

namespace {

uint16_t Px16(const TDibIG& d, int x, int y) {
  return platform::LoadLE16(d.GetBits() + size_t(y) * d.LineSizeBytes() + 2 * x);
}

void Pon(TDibIG& d, int x, int y, uint16_t v) { platform::StoreLE16(d.GetBits() + size_t(y) * d.LineSizeBytes() + 2 * x, v); }

TEST(DibMatrix, MovesA16BitImageAndKeepsTheRest) {
  TDibIG src, dst;
  ASSERT_TRUE(src.Crea(2, 2, 16));
  ASSERT_TRUE(dst.Crea(5, 4, 16));
  const uint16_t colores[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  for (int i = 0; i < 4; ++i) Pon(src, i % 2, i / 2, colores[i]);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) Pon(dst, x, y, 0x1234);
  TMatriz3 m;
  m.m[2] = 2, m.m[5] = 1;  // source to destination: moved by (2, 1)
  ASSERT_TRUE(dst.StretchDIBitsMatrix16(TRectIG(2, 1, 4, 3), TRectIG(0, 0, 2, 2), src, m));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool dentro = x >= 2 && x < 4 && y >= 1 && y < 3;
      // Pixels outside the copy keep their odd 5-6-5 value through the 32-bit canvas.
      EXPECT_EQ(Px16(dst, x, y), dentro ? colores[(y - 1) * 2 + (x - 2)] : 0x1234) << x << "," << y;
    }

  TDibIG d24;
  ASSERT_TRUE(d24.Crea(4, 4, 24));
  EXPECT_FALSE(d24.StretchDIBitsMatrix16(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), src, m));
  TMatriz3 singular;
  singular.m[0] = singular.m[4] = 0;
  EXPECT_FALSE(dst.StretchDIBitsMatrix16(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), src, singular));
}

}  // namespace
