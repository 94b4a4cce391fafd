#include <gtest/gtest.h>

#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "platform/bytes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiobjects.h"

using namespace platform::gdi;

namespace {

BITMAPINFO Info(int w, int h, int bpp, uint32_t compression = BI_RGB) {
  BITMAPINFO info;
  info.header.width = w;
  info.header.height = h;
  info.header.bit_count = uint16_t(bpp);
  info.header.compression = compression;
  return info;
}

// A section that frees itself.
struct Section {
  HBITMAP h = nullptr;
  uint8_t* bits = nullptr;
  explicit Section(const BITMAPINFO& info) {
    void* p = nullptr;
    h = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p);
    bits = static_cast<uint8_t*>(p);
  }
  ~Section() { DeleteObject(h); }
};

}  // namespace

TEST(GdiBitmaps, SectionRefusals) {
  struct Case {
    const char* what;
    BITMAPINFO info;
    int usage;
  } cases[] = {
      {"zero width", Info(0, 5, 32), DIB_RGB_COLORS},
      {"negative width", Info(-3, 5, 32), DIB_RGB_COLORS},
      {"zero height", Info(5, 0, 32), DIB_RGB_COLORS},
      {"unknown depth", Info(5, 5, 7), DIB_RGB_COLORS},
      {"bit fields at 24", Info(5, 5, 24, BI_BITFIELDS), DIB_RGB_COLORS},
      {"run-length", Info(5, 5, 8, BI_RLE8), DIB_RGB_COLORS},
      {"palette usage", Info(5, 5, 8), 1},
      {"too big", Info(100000, 100000, 32), DIB_RGB_COLORS},
      {"height INT_MIN", Info(1, INT_MIN, 32), DIB_RGB_COLORS},
  };
  for (const Case& c : cases) {
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &c.info, c.usage, &bits), nullptr) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
  HDC screen = GetScreenDC();
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 4), nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(screen, 999), 0);
  EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
  ReleaseScreenDC(screen);
}

TEST(GdiBitmaps, SelectionRules) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  ASSERT_NE(a, nullptr);
  Section s(Info(4, 4, 32));
  HBITMAP stock = SelectObject(a, s.h);
  ASSERT_NE(stock, nullptr);  // the context's default bitmap
  EXPECT_EQ(SelectObject(b, s.h), nullptr);  // one context at a time
  EXPECT_FALSE(DeleteObject(s.h));           // still selected
  EXPECT_FALSE(DeleteObject(stock));
  EXPECT_EQ(SelectObject(a, stock), s.h);
  EXPECT_EQ(SelectObject(b, stock), nullptr);  // a's stock is a's
  EXPECT_NE(SelectObject(b, s.h), nullptr);
  EXPECT_TRUE(DeleteDC(b));  // frees the selection, not the bitmap
  BitmapDescription d;
  ASSERT_TRUE(GetObject(s.h, d));
  EXPECT_EQ(d.bits, s.bits);
  EXPECT_TRUE(DeleteDC(a));
  HDC screen = GetScreenDC();
  EXPECT_FALSE(DeleteDC(screen));
  EXPECT_EQ(SelectObject(screen, s.h), nullptr);
  ReleaseScreenDC(screen);
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_FALSE(GetObject(nullptr, d));
}

TEST(GdiBitmaps, GetDIBitsCopiesAndConverts) {
  HDC screen = GetScreenDC();
  // 8 bits, bottom-up, into a top-down copy: rows turn over, palette follows.
  BITMAPINFO pal = Info(2, 3, 8);
  pal.header.colours_used = 3;
  pal.colours[0] = 0x000000, pal.colours[1] = 0x0000FF, pal.colours[2] = 0xFF0000;
  Section s8(pal);
  ASSERT_NE(s8.h, nullptr);
  for (int row = 0; row < 3; ++row) s8.bits[row * 4] = uint8_t(row);  // memory row 0 = bottom
  BITMAPINFO out = Info(2, -3, 8);
  uint8_t copy[12] = {};
  EXPECT_EQ(GetDIBits(screen, s8.h, 0, 3, copy, &out, DIB_RGB_COLORS), 3);
  EXPECT_EQ(copy[0], 2);  // top row first
  EXPECT_EQ(copy[8], 0);
  EXPECT_EQ(out.colours[1], 0x0000FFu);
  EXPECT_EQ(out.colours[2], 0xFF0000u);

  // 5-6-5 into 32 bits: channels widened by repeating their top bits.
  BITMAPINFO i565 = Info(4, 1, 16, BI_BITFIELDS);
  i565.colours[0] = 0xF800, i565.colours[1] = 0x07E0, i565.colours[2] = 0x001F;
  Section s16(i565);
  const uint16_t px[4] = {0xF800, 0x07E0, 0x001F, 0x8410};
  std::memcpy(s16.bits, px, sizeof px);
  BITMAPINFO o32 = Info(4, 1, 32);
  uint32_t rgb[4] = {};
  EXPECT_EQ(GetDIBits(screen, s16.h, 0, 1, rgb, &o32, DIB_RGB_COLORS), 1);
  EXPECT_EQ(rgb[0], 0x00FF0000u);
  EXPECT_EQ(rgb[1], 0x0000FF00u);
  EXPECT_EQ(rgb[2], 0x000000FFu);
  EXPECT_EQ(rgb[3], 0x00848284u);

  // 32 bits with the plain masks spelt out, into plain 32 bits: the alpha
  // byte comes along, as icons and alpha bitmaps need.
  BITMAPINFO i32 = Info(2, 1, 32, BI_BITFIELDS);
  i32.colours[0] = 0xFF0000, i32.colours[1] = 0xFF00, i32.colours[2] = 0xFF;
  Section s32(i32);
  const uint32_t argb[2] = {0x80102030u, 0x00405060u};
  std::memcpy(s32.bits, argb, sizeof argb);
  uint32_t back[2] = {};
  BITMAPINFO plain32 = Info(2, 1, 32);
  EXPECT_EQ(GetDIBits(screen, s32.h, 0, 1, back, &plain32, DIB_RGB_COLORS), 1);
  EXPECT_EQ(back[0], argb[0]);
  EXPECT_EQ(back[1], argb[1]);

  // A device bitmap read as 24 bits: blue, green, red bytes, rows padded.
  HBITMAP dev = CreateCompatibleBitmap(screen, 1, 2);
  HDC mem = CreateCompatibleDC(screen);
  SelectObject(mem, dev);
  QImage view = ImageView(*dev);
  ASSERT_FALSE(view.isNull());
  view.setPixel(0, 0, 0xFF102030);  // top row
  BITMAPINFO o24 = Info(1, 2, 24);
  uint8_t b24[8] = {};
  EXPECT_EQ(GetDIBits(screen, dev, 0, 2, b24, &o24, DIB_RGB_COLORS), 2);
  EXPECT_EQ(b24[4], 0x30);  // bottom-up copy: the top row is the second
  EXPECT_EQ(b24[5], 0x20);
  EXPECT_EQ(b24[6], 0x10);

  // The header alone.
  BITMAPINFO q;
  EXPECT_EQ(GetDIBits(screen, s16.h, 0, 0, nullptr, &q, DIB_RGB_COLORS), 1);
  EXPECT_EQ(q.header.bit_count, 16);
  EXPECT_EQ(q.header.compression, BI_BITFIELDS);
  EXPECT_EQ(q.colours[1], 0x07E0u);

  // Refused: another width, a palette depth from true colour, no context.
  BITMAPINFO wrongWidth = Info(3, 1, 32);
  EXPECT_EQ(GetDIBits(screen, s16.h, 0, 1, rgb, &wrongWidth, DIB_RGB_COLORS), 0);
  BITMAPINFO to8 = Info(4, 1, 8);
  EXPECT_EQ(GetDIBits(screen, s16.h, 0, 1, rgb, &to8, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(nullptr, s16.h, 0, 1, rgb, &o32, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(screen, s16.h, 5, 1, rgb, &o32, DIB_RGB_COLORS), 0);
  DeleteDC(mem);
  DeleteObject(dev);
  ReleaseScreenDC(screen);
}

TEST(GdiBitmaps, ImageViewDrawsIntoTheSectionsOwnPixels) {
  {
    BITMAPINFO i = Info(3, -2, 32, BI_BITFIELDS);
    i.colours[0] = 0xFF0000, i.colours[1] = 0xFF00, i.colours[2] = 0xFF;
    Section s(i);
    QImage view = ImageView(*s.h);
    ASSERT_FALSE(view.isNull());
    QPainter p(&view);
    p.fillRect(QRect(1, 1, 1, 1), QColor(0x12, 0x34, 0x56));
    p.end();
    const uint32_t px = platform::LoadLE32(s.bits + 12 + 4);  // row 1 (12 bytes a row), column 1
    EXPECT_EQ(px & 0xFFFFFFu, 0x123456u);
  }
  // Rows from the bottom have no in-place view.
  Section bottom(Info(3, 2, 32));
  EXPECT_TRUE(ImageView(*bottom.h).isNull());
}

TEST(GdiRegions, CombineInPlaceAndNullHandles) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(10, 10, 0, 5);  // normalised
  GdiRect box;
  EXPECT_EQ(GetRgnBox(b, box), SIMPLEREGION);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(GetRgnBox(a, box), SIMPLEREGION);
  EXPECT_EQ(box.bottom, 5);
  EXPECT_EQ(CombineRgn(a, nullptr, nullptr, RGN_COPY), RGN_ERROR);
  EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_OR), RGN_ERROR);
  EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(nullptr, a, b, RGN_OR), RGN_ERROR);
  EXPECT_EQ(GetRgnBox(nullptr, box), RGN_ERROR);
  EXPECT_FALSE(RectInRegion(nullptr, GdiRect{0, 0, 5, 5}));
  EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
  DeleteObject(a);
  DeleteObject(b);

  // Coordinates are held within GDI's range instead of overflowing.
  HRGN huge = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(GetRgnBox(huge, box), SIMPLEREGION);
  EXPECT_EQ(box.left, -kRegionLimit);
  EXPECT_EQ(box.right, kRegionLimit);
  EXPECT_TRUE(RectInRegion(huge, GdiRect{INT_MIN, 0, INT_MAX, 1}));
  DeleteObject(huge);
}

TEST(GdiRegions, PolygonArgumentsAndFillModes) {
  const int bad[] = {3, -1};
  const GdiPoint tri[] = {{0, 0}, {5, 0}, {0, 5}};
  EXPECT_EQ(CreatePolyPolygonRgn(tri, bad, 2, WINDING), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(tri, nullptr, 1, WINDING), nullptr);
  GdiRect box;
  for (int n : {0, 1, 2}) {
    HRGN r = CreatePolygonRgn(tri, n, WINDING);
    EXPECT_EQ(GetRgnBox(r, box), NULLREGION) << n;
    DeleteObject(r);
  }
  // A pentagram: the centre winds twice, so only the winding rule fills it.
  const GdiPoint star[] = {{10, 0}, {13, 19}, {0, 6}, {20, 6}, {7, 19}};
  HRGN w = CreatePolygonRgn(star, 5, WINDING), e = CreatePolygonRgn(star, 5, ALTERNATE);
  EXPECT_TRUE(PtInRegion(w, 10, 10));
  EXPECT_FALSE(PtInRegion(e, 10, 10));
  EXPECT_TRUE(PtInRegion(e, 10, 3));
  DeleteObject(w);
  DeleteObject(e);
}

TEST(GdiRegions, PolygonsMatchQtsScanConversionOfTheSameRule) {
  // QRegion's polygon scan comes from the same X11 code GDI's rule is known
  // by; both fill modes must give the very same pixels.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> c(-25, 25);
  for (int k = 0; k < 300; ++k) {
    const int n = 3 + k % 7;
    std::vector<GdiPoint> p(static_cast<size_t>(n));
    QPolygon q;
    for (GdiPoint& v : p) {
      v = {c(rng), c(rng)};
      q << QPoint(v.x, v.y);
    }
    for (int mode : {WINDING, ALTERNATE}) {
      HRGN r = CreatePolygonRgn(p.data(), n, mode);
      const QRegion want(q, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
      EXPECT_EQ(r->area, want) << "polygon " << k << " mode " << mode;
      DeleteObject(r);
    }
  }
}
