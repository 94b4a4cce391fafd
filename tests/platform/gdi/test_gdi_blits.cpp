#include <gtest/gtest.h>

#include <thread>

#include "gdi_canvas.h"
#include "platform/bytes.h"

using namespace gdi_test;

namespace blits_test {

void Put(Canvas& c, int x, int y, uint32_t raw) { platform::StoreLE32(c.bitmap->Row(y) + 4 * x, raw); }
uint32_t Raw(const Canvas& c, int x, int y) { return platform::LoadLE32(c.bitmap->Row(y) + 4 * x); }

TEST(GdiBlits, RasterOperationsOnEveryPixel) {
  struct Case {
    uint32_t rop;
    uint32_t expected;
  } cases[] = {
      {SRCCOPY, 0x00FF00},   {SRCPAINT, 0xFFFF00}, {SRCAND, 0x000000},   {SRCINVERT, 0xFFFF00},
      {PATCOPY, 0x0000FF},   {BLACKNESS, 0x000000}, {WHITENESS, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Canvas src(2, -2), dst(2, -2);
    FillRect(src.dc, GdiRect{0, 0, 2, 2}, GetStockBrush(BLACK_BRUSH));
    SetPixel(src.dc, 0, 0, kGreen);
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    FillRect(dst.dc, GdiRect{0, 0, 2, 2}, red);
    SelectObject(dst.dc, blue);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(dst.Rgb(0, 0), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.Rgb(1, 0), 0xFF0000u) << "outside the rectangle";
    SelectObject(dst.dc, GetStockBrush(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
  }
  // Operations without a source need none.
  Canvas dst(2, -2);
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(dst.Rgb(1, 1), 0u);
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, dst.dc, 0, 0, SRCCOPY));
}

TEST(GdiBlits, CopiesAreClippedToBothSurfacesAndKeepAlpha) {
  Canvas src(3, -3), dst(4, -4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) Put(src, x, y, 0x40000000u | uint32_t(y * 3 + x + 1));
  HRGN clip = CreateRectRgn(0, 0, 4, 3);
  SelectClipRgn(dst.dc, clip);
  DeleteObject(clip);
  // The source rectangle runs one pixel past the source; the destination one
  // past the clip.
  EXPECT_TRUE(BitBlt(dst.dc, 1, 1, 3, 3, src.dc, 1, 1, SRCCOPY));
  EXPECT_EQ(Raw(dst, 1, 1), 0x40000005u) << "32-bit copies keep the fourth byte";
  EXPECT_EQ(Raw(dst, 2, 1), 0x40000006u);
  EXPECT_EQ(Raw(dst, 1, 2), 0x40000008u);
  EXPECT_EQ(dst.Rgb(3, 1), 0xFFFFFFu) << "past the source: left alone";
  EXPECT_EQ(dst.Rgb(1, 3), 0xFFFFFFu) << "past the clip";
  // Starting left of the source, and from a bottom-up bitmap.
  Canvas up(2, 2), left(3, -1);
  Put(up, 0, 0, 0x11u);
  Put(up, 1, 1, 0x22u);
  EXPECT_TRUE(BitBlt(left.dc, 0, 0, 3, 1, up.dc, -1, 0, SRCCOPY));
  EXPECT_EQ(left.Rgb(0, 0), 0xFFFFFFu) << "left of the source: left alone";
  EXPECT_EQ(Raw(left, 1, 0), 0x11u);
  EXPECT_TRUE(BitBlt(left.dc, 0, 0, 2, 1, up.dc, 0, 1, SRCCOPY));
  EXPECT_EQ(Raw(left, 1, 0), 0x22u);

  // Within one bitmap the source is read before it is overwritten.
  Canvas row(4, -1);
  for (int x = 0; x < 4; ++x) Put(row, x, 0, uint32_t(x + 1));
  EXPECT_TRUE(BitBlt(row.dc, 1, 0, 3, 1, row.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Raw(row, 1, 0), 1u);
  EXPECT_EQ(Raw(row, 2, 0), 2u);
  EXPECT_EQ(Raw(row, 3, 0), 3u);
}

TEST(GdiBlits, StretchPicksTheNearestPixelOrBlendsInHalftone) {
  Canvas src(2, -1), dst(4, -1);
  SetPixel(src.dc, 0, 0, kRed);
  SetPixel(src.dc, 1, 0, kGreen);
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Joined(dst.Map()), "oogg\n");
  EXPECT_TRUE(StretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Joined(dst.Map()), "ggoo\n") << "a negative width mirrors";
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 2, 0, -2, 1, SRCCOPY));
  EXPECT_EQ(Joined(dst.Map()), "ggoo\n") << "so does a negative source width";

  Canvas bw(2, -1), one(1, -1);
  SetPixel(bw.dc, 0, 0, kBlack);
  SetStretchBltMode(one.dc, HALFTONE);
  EXPECT_TRUE(StretchBlt(one.dc, 0, 0, 1, 1, bw.dc, 0, 0, 2, 1, SRCCOPY));
  const uint32_t grey = one.Rgb(0, 0);
  EXPECT_NEAR(int(grey & 0xFF), 128, 2);
  EXPECT_EQ(grey >> 16, grey & 0xFF);
}

BITMAPINFO Header(int w, int h, int bpp) {
  BITMAPINFO info;
  info.header.width = w;
  info.header.height = h;
  info.header.bit_count = uint16_t(bpp);
  return info;
}

// A 2 × 3 picture whose rows, from the top, are red, green and blue.
TEST(GdiBlits, StretchDIBitsCountsSourceRowsAsGdiDoes) {
  const uint8_t red[3] = {0, 0, 255}, green[3] = {0, 255, 0}, blue[3] = {255, 0, 0};
  const uint8_t* rowsFromTop[3] = {red, green, blue};
  for (int height : {3, -3}) {
    uint8_t bits[3][8] = {};  // rows of 2 × 3 bytes, padded to 8
    for (int r = 0; r < 3; ++r) {
      const int memoryRow = height < 0 ? r : 2 - r;
      for (int x = 0; x < 2; ++x) std::memcpy(&bits[memoryRow][3 * x], rowsFromTop[r], 3);
    }
    const BITMAPINFO info = Header(2, height, 24);
    Canvas whole(2, -3);
    EXPECT_EQ(StretchDIBits(whole.dc, 0, 0, 2, 3, 0, 0, 2, 3, bits, &info, DIB_RGB_COLORS, SRCCOPY), 3);
    EXPECT_EQ(Joined(whole.Map()), "oo\ngg\nbb\n") << "height " << height;
    // Row 0 of the source rectangle: the picture's bottom row when the
    // pixels are bottom-up, its top row when they are top-down.
    Canvas first(2, -1);
    EXPECT_EQ(StretchDIBits(first.dc, 0, 0, 2, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(Joined(first.Map()), height > 0 ? "bb\n" : "oo\n") << "height " << height;
  }
  // Palette and bit-field pixels.
  BITMAPINFO palette = Header(2, -1, 8);
  palette.colours[0] = 0x0000FF;  // blue, green, red in memory order: blue
  palette.colours[1] = 0x00FF00;
  const uint8_t indices[4] = {1, 0, 0, 0};
  Canvas p(2, -1);
  EXPECT_EQ(StretchDIBits(p.dc, 0, 0, 2, 1, 0, 0, 2, 1, indices, &palette, DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(Joined(p.Map()), "gb\n");
  BITMAPINFO fields = Header(1, -1, 16);
  fields.header.compression = BI_BITFIELDS;
  fields.colours[0] = 0xF800, fields.colours[1] = 0x07E0, fields.colours[2] = 0x001F;
  const uint16_t red565[2] = {0xF800, 0};
  Canvas f(1, -1);
  EXPECT_EQ(StretchDIBits(f.dc, 0, 0, 1, 1, 0, 0, 1, 1, red565, &fields, DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(f.Rgb(0, 0), 0xFF0000u);
  // Refusals.
  const BITMAPINFO bad = Header(2, 1, 7);
  EXPECT_EQ(StretchDIBits(f.dc, 0, 0, 1, 1, 0, 0, 1, 1, red565, &bad, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(f.dc, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, &fields, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(f.dc, 0, 0, 1, 1, 0, 0, 1, 1, red565, &fields, 1, SRCCOPY), 0);
}

TEST(GdiBlits, AlphaBlendValues) {
  Canvas src(2, -1), dst(3, -1);
  Put(src, 0, 0, 0xFF000000u);  // opaque black
  Put(src, 1, 0, 0x80800000u);  // premultiplied red at half opacity
  BLENDFUNCTION constant;
  constant.SourceConstantAlpha = 128;
  EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, constant));
  EXPECT_EQ(dst.Rgb(0, 0), 0x7F7F7Fu);
  BLENDFUNCTION perPixel;
  perPixel.AlphaFormat = AC_SRC_ALPHA;
  EXPECT_TRUE(AlphaBlend(dst.dc, 1, 0, 1, 1, src.dc, 1, 0, 1, 1, perPixel));
  EXPECT_EQ(dst.Rgb(1, 0), 0xFF7F7Fu);
  // The destination is clipped; the source must lie inside its surface.
  EXPECT_TRUE(AlphaBlend(dst.dc, 2, 0, 2, 1, src.dc, 0, 0, 2, 1, constant));
  EXPECT_EQ(dst.Rgb(2, 0), 0x7F7F7Fu);
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 1, 0, 2, 1, constant));
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, -1, 1, src.dc, 0, 0, 1, 1, constant));
  EXPECT_EQ(GetLastError(), 87u);
  Canvas rgb24(1, -1, 24);
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 1, 1, rgb24.dc, 0, 0, 1, 1, perPixel)) << "per-pixel alpha needs 32 bits";
  // The last error belongs to the thread that failed.
  uint32_t other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, 0u);
}

TEST(GdiBlits, GradientFillRectanglesAndTriangles) {
  Canvas canvas(4, -4);
  TRIVERTEX v[3];
  v[0].x = 0, v[0].y = 0;
  v[1].x = 4, v[1].y = 2, v[1].Red = 0xFF00;
  GRADIENT_RECT r{0, 1};
  EXPECT_TRUE(GradientFill(canvas.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(canvas.Rgb(0, 0), 0x000000u);
  EXPECT_EQ(canvas.Rgb(1, 1), 0x3F0000u);
  EXPECT_EQ(canvas.Rgb(2, 0), 0x7F0000u);
  EXPECT_EQ(canvas.Rgb(3, 1), 0xBF0000u);
  EXPECT_EQ(canvas.Rgb(0, 2), 0xFFFFFFu) << "the bottom row is out";
  EXPECT_TRUE(GradientFill(canvas.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(canvas.Rgb(3, 1), 0x7F0000u);

  Canvas tri(8, -8);
  v[0] = TRIVERTEX{}, v[1] = TRIVERTEX{}, v[2] = TRIVERTEX{};
  v[0].x = 0, v[0].y = 0, v[0].Green = 0xFF00;
  v[1].x = 8, v[1].y = 0, v[1].Green = 0xFF00;
  v[2].x = 0, v[2].y = 8, v[2].Green = 0xFF00;
  GRADIENT_TRIANGLE t{0, 1, 2};
  EXPECT_TRUE(GradientFill(tri.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
  EXPECT_EQ(tri.Rgb(0, 0), 0x00FF00u);
  EXPECT_EQ(tri.Rgb(3, 3), 0x00FF00u);
  EXPECT_EQ(tri.Rgb(7, 7), 0xFFFFFFu) << "beyond the diagonal";
  GRADIENT_TRIANGLE bad{0, 1, 3};
  EXPECT_FALSE(GradientFill(tri.dc, v, 3, &bad, 1, GRADIENT_FILL_TRIANGLE));
}

}  // namespace blits_test
