// A bitmap that drops its OpenGL texture hands the name over exactly once,
// whichever way the texture goes.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/bitmaps/dib.h"

namespace {

std::vector<uint32_t> g_released;

class DibTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_released.clear();
    SetDibTextureRelease([](uint32_t name) { g_released.push_back(name); });
  }
  void TearDown() override { SetDibTextureRelease(nullptr); }

  // A w × w bitmap of bpp bits holding the texture `name`.
  static void Textured(TDibIG& d, uint32_t name, int w = 4, int bpp = 24) {
    ASSERT_TRUE(d.Crea(w, w, bpp));
    d.texture_id = name;
    d.texture_bytes = 64;
    d.kept_width = d.Width();
    d.kept_height = d.Height();
    d.texture_alpha = true;
    d.texture_context = 3;
  }
};

TEST_F(DibTexture, DroppingHandsTheNameOnceAndClearsTheFields) {
  TDibIG d;
  Textured(d, 7);
  d.Deletea_Textura();
  EXPECT_EQ(g_released, std::vector<uint32_t>{7});
  EXPECT_EQ(d.texture_id, 0u);
  EXPECT_EQ(d.texture_bytes, 0);
  EXPECT_EQ(d.kept_width, 0);
  EXPECT_FALSE(d.texture_alpha);
  EXPECT_EQ(d.texture_context, 0);
  d.Deletea_Textura();
  EXPECT_EQ(g_released.size(), 1u);
}

TEST_F(DibTexture, EveryWayOfLosingThePixelsReleasesTheTexture) {
  {
    TDibIG d;
    Textured(d, 11);
  }
  TDibIG resized;
  Textured(resized, 12);
  ASSERT_TRUE(resized.Crea(8, 8, 24));
  TDibIG converted;
  Textured(converted, 13, 4, 8);
  converted.ConvertDIB_Bits(24, -1);
  EXPECT_EQ(g_released, (std::vector<uint32_t>{11, 12, 13}));
}

TEST_F(DibTexture, SwapMovesTheNameWithTheImage) {
  TDibIG a;
  Textured(a, 21);
  {
    TDibIG b;
    ASSERT_TRUE(b.Crea(2, 2, 24));
    a.Swap(b);
    EXPECT_EQ(a.texture_id, 0u);
    EXPECT_TRUE(g_released.empty());
  }
  EXPECT_EQ(g_released, std::vector<uint32_t>{21});
  a.Deletea();
  EXPECT_EQ(g_released.size(), 1u);
}

TEST_F(DibTexture, WithoutAReleaseTheNameIsOnlyForgotten) {
  SetDibTextureRelease(nullptr);
  TDibIG d;
  Textured(d, 31);
  d.Deletea();
  EXPECT_EQ(d.texture_id, 0u);
  EXPECT_TRUE(g_released.empty());
}

}  // namespace
