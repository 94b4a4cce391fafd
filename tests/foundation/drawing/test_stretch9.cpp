// Nine-slice painting of a frame sheet on the rasterizer: corners copied,
// edges stretched along their length only, the centre both ways, borders
// grown by the screen scale.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/drawing/stretch9.h"

namespace stretch9_test {

// The sheet's pixel (x, y) as 0x00RRGGBB: red tells the part (one value
// for each cell of the 3 × 3 grid cut at `b`), green and blue grow with x
// and y, so a pixel from the wrong place, or a part stretched the wrong
// way, shows.
uint32_t Sheet(int x, int y, const TRectIG& b, int w, int h) {
  const int col = x < b.left ? 0 : x < w - b.right ? 1 : 2;
  const int row = y < b.top ? 0 : y < h - b.bottom ? 1 : 2;
  return uint32_t(40 + 20 * (row * 3 + col)) << 16 | uint32_t(8 * x) << 8 | uint32_t(8 * y);
}

// A top-down 24-bit sheet, blue byte first.
void MakeSheet(TDibIG& dib, const TRectIG& b, int w = 30, int h = 30) {
  ASSERT_TRUE(dib.Crea(w, -h, 24));
  for (int y = 0; y < h; y++) {
    uint8_t* line = dib.GetBits() + size_t(y) * dib.LineSizeBytes();
    for (int x = 0; x < w; x++) {
      const uint32_t v = Sheet(x, y, b, w, h);
      line[3 * x] = uint8_t(v), line[3 * x + 1] = uint8_t(v >> 8), line[3 * x + 2] = uint8_t(v >> 16);
    }
  }
}

// Where a target coordinate takes its source coordinate along one axis: the
// target's three spans [d0, d1), [d1, d2), [d2, d3) show the source's
// [0, s1), [s1, s2), [s2, s3). The cases stretch by whole factors, so every
// nearest-pixel rule gives this one.
int Source(int d, int d0, int d1, int d2, int d3, int s1, int s2, int s3) {
  if (d < d1) return (d - d0) * s1 / (d1 - d0);
  if (d < d2) return s1 + (d - d1) * (s2 - s1) / (d2 - d1);
  return s2 + (d - d2) * (s3 - s2) / (d3 - d2);
}

constexpr uint32_t kBackground = 0x123456;

struct Painted {
  TDibIGrasterizable dib;
  IDC dc;
  Painted(int w, int h, float screenScale) {
    EXPECT_TRUE(dib.Crea(TRectIG(0, 0, w, h)));
    dib.rasterizer->Clear16(kBackground);
    dc.BeginPaint(dib);
    dc.screenScale = screenScale;
    dc.SetHalftoneMode(false);  // nearest pixel: exact values
  }
  ~Painted() { dc.EndPaint(); }
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(dib.GetBits())[y * dib.Width() + x] & 0xFFFFFFu;
  }
};

struct Case {
  const char* name;
  TRectIG borders;  // of the sheet
  int w, h;         // of the target
  float screenScale, borderScale;
  bool withoutCentre;
};

TEST(Stretch9, PartsLandCornersKeepTheirSizeEdgesStretchAlongTheirLength) {
  const TRectIG ten(10, 10, 10, 10);
  const Case cases[] = {
      {"100 x 40: edges 80 x 10 and 10 x 20, centre 80 x 20", ten, 100, 40, 1, 1, false},
      {"30 x 30: the sheet as it is", ten, 30, 30, 1, 1, false},
      {"20 x 20: four corners, no edges, no centre", ten, 20, 20, 1, 1, false},
      {"screen scale 2: borders of 20", ten, 60, 60, 2, 1, false},
      {"border scale 2 on screen scale 1", ten, 60, 60, 1, 2, false},
      {"without the centre", ten, 100, 40, 1, 1, true},
      {"borders 4, 6, 8, 2: middle 18 x 22 painted 36 x 22", TRectIG(4, 6, 8, 2), 48, 30, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDibIG sheet;
    MakeSheet(sheet, c.borders);
    TDibIGstretch9 nine;
    nine.source = &sheet;
    nine.Init(c.borders);
    nine.borderScale = c.borderScale;

    Painted out(c.w, c.h, c.screenScale);
    nine.Pinta(out.dc, TRectIG(0, 0, c.w, c.h), c.withoutCentre);

    const float k = c.screenScale * c.borderScale;
    const TRectIG& b = c.borders;
    const int x1 = int(b.left * k), x2 = c.w - int(b.right * k), y1 = int(b.top * k), y2 = c.h - int(b.bottom * k);
    int bad = 0;
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) {
        const bool centre = x >= x1 && x < x2 && y >= y1 && y < y2;
        const int sx = Source(x, 0, x1, x2, c.w, b.left, 30 - b.right, 30);
        const int sy = Source(y, 0, y1, y2, c.h, b.top, 30 - b.bottom, 30);
        const uint32_t want = centre && c.withoutCentre ? kBackground : Sheet(sx, sy, b, 30, 30);
        if (out.At(x, y) != want && ++bad <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << out.At(x, y) << " wanted " << want;
      }
    EXPECT_EQ(bad, 0);
  }
}

TEST(Stretch9, CutsTheSourceInTheOrderOfItsParts) {
  TDibIG sheet;
  MakeSheet(sheet, TRectIG(4, 6, 8, 2), 30, 20);
  TDibIGstretch9 nine;
  nine.Set(&sheet, 5);
  EXPECT_EQ(nine.borders, TRectIG(5, 5, 5, 5));
  nine.Init(TRectIG(4, 6, 8, 2));
  const TRectIG want[] = {
      {0, 0, 4, 6},     {4, 0, 22, 6},  {22, 0, 30, 6},  {0, 6, 4, 18},   {22, 18, 30, 20},
      {22, 6, 30, 18},  {0, 18, 4, 20}, {4, 18, 22, 20}, {4, 6, 22, 18},
  };
  for (int i = 0; i < TDibIGstretch9::eNumParts; i++) EXPECT_EQ(nine.parts[i], want[i]) << "part " << i;
}

TEST(Stretch9, WithoutAPaintableSourceNothingIsDrawn) {
  TDibIGstretch9 nine;
  EXPECT_FALSE(nine.Es_Ok());
  EXPECT_EQ(nine.borders, TRectIG(0, 0, 0, 0));
  nine.Set(nullptr, 10);  // no source: nothing cut
  EXPECT_EQ(nine.parts[TDibIGstretch9::eCentre], TRectIG(0, 0, 0, 0));
  Painted out(10, 10, 1);
  nine.Pinta(out.dc, TRectIG(0, 0, 10, 10), false);
  EXPECT_EQ(out.At(5, 5), kBackground);

  TDibIG empty;
  nine.source = &empty;
  EXPECT_FALSE(nine.Es_Ok());
  TDibIG sheet;
  MakeSheet(sheet, TRectIG(10, 10, 10, 10));
  nine.Set(&sheet, 10);
  EXPECT_TRUE(nine.Es_Ok());
}

}  // namespace stretch9_test
