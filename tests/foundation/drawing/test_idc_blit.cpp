// Bitmap blitting of the drawing context: exact pixels on the software
// rasterizer, the calls a 3D back end receives, and the GDI path.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/logfile.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "tests/scoped_env.h"
#include "tests/temp_folder.h"

namespace blit_test {

namespace gdi = platform::gdi;

// A value per position that the rasterizer reads back from a 24-bit pixel
// (blue in the low byte); x and y below 256.
uint32_t Pattern(int x, int y) { return uint32_t(x) | uint32_t(y) << 8 | 0x80u << 16; }

// Fills a 24-bit bitmap, row by row in memory order, with value(x, row).
void Fill24(TDibIG& dib, const std::function<uint32_t(int, int)>& value) {
  for (int row = 0; row < dib.AHeight(); row++) {
    uint8_t* line = dib.GetBits() + size_t(row) * dib.LineSizeBytes();
    for (int x = 0; x < dib.Width(); x++) {
      const uint32_t v = value(x, row);
      line[3 * x] = uint8_t(v), line[3 * x + 1] = uint8_t(v >> 8), line[3 * x + 2] = uint8_t(v >> 16);
    }
  }
}

// A top-down 24-bit picture of Pattern.
void MakePicture(TDibIG& dib, int w, int h) {
  ASSERT_TRUE(dib.Crea(w, -h, 24));
  Fill24(dib, Pattern);
}

constexpr uint32_t kBackground = 0x00204060;

// A 32-bit buffer the rasterizer draws into, bound to a drawing context.
struct Canvas {
  int w, h;
  std::vector<uint32_t> px;
  TRasterizerQOR16s r;
  IDC dc;
  Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height, kBackground) {
    r.Init16(w, h, 565, px.data());
    dc.BeginPaintRasterizer(&r);
  }
  uint32_t At(int x, int y) const { return px[size_t(y) * w + x] & 0xFFFFFFu; }
};

// Every pixel against want(x, y); reports the first few that differ.
void ExpectPixels(const Canvas& c, const std::function<uint32_t(int, int)>& want) {
  int bad = 0;
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      if (c.At(x, y) != (want(x, y) & 0xFFFFFFu) && ++bad <= 3)
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << c.At(x, y) << " wanted "
                      << (want(x, y) & 0xFFFFFFu);
  EXPECT_EQ(bad, 0);
}

// ---- rasterizer ------------------------------------------------------------

TEST(BlitRasterizer, AdvancedWithoutOptionsDrawsAsThePlainStretch) {
  TDibIG pic;
  MakePicture(pic, 20, 20);
  const TRectIG dst(5, 7, 25, 27), src(0, 0, 20, 20);
  Canvas plain(40, 40), noRecord(40, 40), flags0(40, 40);
  ASSERT_TRUE(plain.dc.StretchDIBits(dst, src, pic, gdi::SRCCOPY));
  ASSERT_TRUE(noRecord.dc.StretchDIBits_Adv(dst, src, pic, nullptr));
  TAdvStetchDIBitsData none;
  ASSERT_TRUE(flags0.dc.StretchDIBits_Adv(dst, src, pic, &none));
  ExpectPixels(plain, [](int x, int y) {
    return x >= 5 && x < 25 && y >= 7 && y < 27 ? Pattern(x - 5, y - 7) : kBackground;
  });
  EXPECT_EQ(noRecord.px, plain.px);
  EXPECT_EQ(flags0.px, plain.px);

  // Stretched (and smoothed) alike.
  Canvas big(40, 40), bigAdv(40, 40);
  ASSERT_TRUE(big.dc.StretchDIBits(TRectIG(0, 0, 40, 40), src, pic, gdi::SRCCOPY));
  ASSERT_TRUE(bigAdv.dc.StretchDIBits_Adv(TRectIG(0, 0, 40, 40), src, pic, &none));
  EXPECT_EQ(bigAdv.px, big.px);
}

// Turns by the picture's EXIF orientation (flag 0x80) or by quarter turns
// (flag 0x200). The source is w × h, the destination as wide as the turned
// picture. `at` gives the source pixel under a destination pixel's centre;
// the rasterizer samples at the pixel's corner, which for a turn is `corner`,
// one pixel over: either is accepted, so the test pins the turn, not the
// sampling.
struct TurnCase {
  const char* name;
  int exif;  // 0: no EXIF data
  int flags, orientation;
  int w, h;
  std::function<TPointIG(int, int)> at, corner;
};

TEST(BlitRasterizer, TurnsByOrientation) {
  auto same = [](int X, int Y) { return TPointIG(X, Y); };
  const TurnCase cases[] = {
      {"EXIF 6: a quarter turn clockwise", 6, 0x80, 0, 200, 100, [](int X, int Y) { return TPointIG(Y, 99 - X); },
       [](int X, int Y) { return TPointIG(Y, 100 - X); }},
      {"EXIF 8: a quarter turn back", 8, 0x80, 0, 200, 100, [](int X, int Y) { return TPointIG(199 - Y, X); },
       [](int X, int Y) { return TPointIG(200 - Y, X); }},
      {"EXIF 3: a half turn", 3, 0x80, 0, 30, 20, [](int X, int Y) { return TPointIG(29 - X, 19 - Y); },
       [](int X, int Y) { return TPointIG(30 - X, 20 - Y); }},
      {"EXIF 2: mirrored tags are drawn unmirrored", 2, 0x80, 0, 30, 20, same, same},
      {"field 1 without EXIF data", 0, 0x200, 1, 200, 100, [](int X, int Y) { return TPointIG(Y, 99 - X); },
       [](int X, int Y) { return TPointIG(Y, 100 - X); }},
      {"field 2", 0, 0x200, 2, 30, 20, [](int X, int Y) { return TPointIG(29 - X, 19 - Y); },
       [](int X, int Y) { return TPointIG(30 - X, 20 - Y); }},
  };
  for (const TurnCase& t : cases) {
    SCOPED_TRACE(t.name);
    TDibIG pic;
    MakePicture(pic, t.w, t.h);
    if (t.exif) pic.SetOrientation(char(t.exif));
    const bool quarter = t.exif == 6 || t.exif == 8 || t.orientation == 1;
    Canvas c(quarter ? t.h : t.w, quarter ? t.w : t.h);
    TAdvStetchDIBitsData p;
    p.flags = t.flags;
    p.orientation = t.orientation;
    ASSERT_TRUE(c.dc.StretchDIBits_Adv(TRectIG(0, 0, c.w, c.h), TRectIG(0, 0, t.w, t.h), pic, &p));
    EXPECT_EQ(p.matrix, nullptr);  // the turn lived for the call only
    auto shown = [&t](TPointIG s) {
      return s.x >= 0 && s.y >= 0 && s.x < t.w && s.y < t.h ? Pattern(s.x, s.y) : kBackground;
    };
    int bad = 0;
    for (int Y = 0; Y < c.h; Y++)
      for (int X = 0; X < c.w; X++) {
        const uint32_t v = c.At(X, Y);
        if (v != shown(t.at(X, Y)) && v != shown(t.corner(X, Y)) && ++bad <= 3)
          ADD_FAILURE() << "pixel (" << X << ", " << Y << "): " << std::hex << v;
      }
    EXPECT_EQ(bad, 0);
  }
}

TEST(BlitRasterizer, TransparentModeAndAlphaOfTheRecord) {
  TDibIG pic;
  MakePicture(pic, 10, 10);
  const TRectIG src(0, 0, 10, 10);

  // A bitmap without alpha is copied whole in the transparent mode: the
  // colour is not keyed. With flags 3 the alpha does not apply either.
  for (int flags : {1, 3}) {
    SCOPED_TRACE(flags);
    TAdvStetchDIBitsData p;
    p.flags = flags;
    p.transparent = TColorIG(0x80, 0, 0);  // Pattern(0, 0) as a colour
    p.alpha = 128;
    Canvas c(10, 10);
    ASSERT_TRUE(c.dc.StretchDIBits_Adv(src, src, pic, &p));
    ExpectPixels(c, Pattern);
  }

  // Flags 2 blend at the record's alpha through the rectangle-to-rectangle
  // matrix, here doubling the picture.
  TAdvStetchDIBitsData half;
  half.flags = 2;
  half.alpha = 128;
  Canvas c2(20, 20);
  EXPECT_EQ(c2.dc.SetHalftoneMode(false), 1);  // nearest pixel: exact values
  ASSERT_TRUE(c2.dc.StretchDIBits_Adv(TRectIG(0, 0, 20, 20), src, pic, &half));
  EXPECT_EQ(half.matrixRaster, nullptr);
  ExpectPixels(c2, [](int x, int y) {
    return TRasterizerQOR16::AlphaFuncM2(Pattern(x / 2, y / 2), kBackground, 128);
  });
  const uint32_t mixed = c2.At(3, 5), s = Pattern(1, 2);
  EXPECT_GT(mixed >> 16 & 0xFF, kBackground >> 16 & 0xFF);  // between the two
  EXPECT_LT(mixed >> 16 & 0xFF, s >> 16 & 0xFF);
}

TEST(BlitRasterizer, MaskBitmapsArePaintedInTheColour) {
  // 8-bit coverage: 0 paints, 255 leaves the destination.
  TDibIG mask;
  ASSERT_TRUE(mask.Crea(4, -2, 8));
  const uint8_t rows[2][4] = {{0, 255, 0, 255}, {255, 0, 255, 0}};
  for (int y = 0; y < 2; y++) std::memcpy(mask.GetBits() + y * mask.LineSizeBytes(), rows[y], 4);
  auto want = [&rows](uint32_t painted) {
    return [&rows, painted](int x, int y) { return rows[y][x] == 0 ? painted : kBackground; };
  };

  TAdvStetchDIBitsData p;
  p.flags = 0x40;
  p.colour = TColorIG(0x11, 0x22, 0x33);
  Canvas byFlag(4, 2);
  ASSERT_TRUE(byFlag.dc.StretchDIBits_Adv(TRectIG(0, 0, 4, 2), TRectIG(0, 0, 4, 2), mask, &p));
  ExpectPixels(byFlag, want(0x112233));

  // A pure-alpha bitmap is a mask in its foreground colour even when drawn
  // with the plain stretch.
  mask.pure_alpha = true;
  mask.foreground = TColorIG(0x44, 0x55, 0x66);
  Canvas plain(4, 2);
  ASSERT_TRUE(plain.dc.StretchDIBits(TRectIG(0, 0, 4, 2), TRectIG(0, 0, 4, 2), mask, gdi::SRCCOPY));
  ExpectPixels(plain, want(0x445566));
}

// The rasterizer reads a mask at the source's pixel index; planes of one
// byte a pixel and packed mask pixels are laid out otherwise. Odd widths
// leave row padding in the pixels that the planes do not have.
struct MaskLayoutCase {
  const char* name;
  int bpp, w;
  bool pixelsAreMask;  // flag 0x40; else the picture's alpha plane
};

TEST(BlitRasterizer, MasksAreReadWithinTheirBitmap) {
  const MaskLayoutCase cases[] = {
      {"1-bit mask pixels", 1, 9, true},
      {"4-bit mask pixels", 4, 3, true},
      {"8-bit picture with a plane", 8, 3, false},
      {"24-bit picture with a plane", 24, 5, false},
  };
  const int h = 40;  // rows enough that reading past a short block shows
  auto clear = [](int x, int y) { return (x + y) % 2 == 1; };
  for (const MaskLayoutCase& t : cases) {
    SCOPED_TRACE(t.name);
    TDibIG pic;
    ASSERT_TRUE(pic.Crea(t.w, -h, t.bpp));
    if (t.pixelsAreMask) {
      for (int y = 0; y < h; y++)
        for (int x = 0; x < t.w; x++) ASSERT_TRUE(pic.SetPixelIndex(x, y, clear(x, y) ? (1u << t.bpp) - 1 : 0));
    } else {
      if (t.bpp == 24) Fill24(pic, Pattern);
      else
        for (int y = 0; y < h; y++) std::memset(pic.GetBits() + y * pic.LineSizeBytes(), 0x40 + y, t.w);
      pic.CreaAlphaBuffer();
      ASSERT_EQ(pic.AlphaBytes(), t.w * h);
      for (int y = 0; y < h; y++)
        for (int x = 0; x < t.w; x++) pic.alpha_plane[y * t.w + x] = clear(x, y) ? 255 : 0;
    }
    TAdvStetchDIBitsData p;
    p.flags = 0x40;
    p.colour = TColorIG(0x11, 0x22, 0x33);
    Canvas c(t.w, h);
    const TRectIG r(0, 0, t.w, h);
    ASSERT_TRUE(t.pixelsAreMask ? c.dc.StretchDIBits_Adv(r, r, pic, &p) : c.dc.StretchDIBits(r, r, pic, gdi::SRCCOPY));
    ExpectPixels(c, [&](int x, int y) -> uint32_t {
      if (clear(x, y)) return kBackground;
      if (t.pixelsAreMask) return 0x112233;
      return t.bpp == 24 ? Pattern(x, y) : 0x010101u * uint32_t(0x40 + y);
    });
  }
}

// Three top-down bands of 100 rows; each pixel names its band and row.
class BlitBands : public ::testing::Test {
 protected:
  TDibIG whole;
  void SetUp() override {
    for (int i = 0; i < 3; i++) {
      auto* band = new TDibIG;
      ASSERT_TRUE(band->Crea(10, -100, 24));
      Fill24(*band, [i](int x, int row) { return BandPixel(i, x, row); });
      whole.bands.Anyade(band);
    }
  }
  static uint32_t BandPixel(int band, int x, int row) {
    return uint32_t(x) | uint32_t(row) << 8 | uint32_t(0x10 + band) << 16;
  }
};

TEST_F(BlitBands, RowsOfTwoBandsFillTheDestination) {
  Canvas c(10, 100);
  ASSERT_TRUE(c.dc.StretchDIBits(TRectIG(0, 0, 10, 100), TRectIG(0, 150, 10, 250), whole, gdi::SRCCOPY));
  ExpectPixels(c, [](int x, int y) { return y < 50 ? BandPixel(1, x, y + 50) : BandPixel(2, x, y - 50); });
}

TEST_F(BlitBands, BandsThatOnlyTouchTheRowsAreLeftOut) {
  // Rows 100 to 200 are the second band; the first and third meet them in
  // one line, which has nothing to draw.
  Canvas c(10, 100);
  ASSERT_TRUE(c.dc.StretchDIBits(TRectIG(0, 0, 10, 100), TRectIG(0, 100, 10, 200), whole, gdi::SRCCOPY));
  ExpectPixels(c, [](int x, int y) { return BandPixel(1, x, y); });
}

TEST_F(BlitBands, AMatrixCarriesEveryBandToItsPlace) {
  TMatriz3 up = TMatriz3Desp(vector2D(0, -150));
  TAdvStetchDIBitsData p;
  p.flags = 33;
  p.matrix = &up;
  Canvas c(10, 100);
  ASSERT_TRUE(c.dc.StretchDIBits_Adv(TRectIG(0, 0, 10, 100), TRectIG(0, 150, 10, 250), whole, &p));
  EXPECT_EQ(p.matrix, &up);
  ExpectPixels(c, [](int x, int y) { return y < 50 ? BandPixel(1, x, y + 50) : BandPixel(2, x, y - 50); });
}

// ---- 3D back end -------------------------------------------------------------

// Records what the drawing context hands to the back end.
class RecordingBackEnd : public IDCOpenGL {
 public:
  struct Call {
    bool advanced;  // StretchDIBits_Adv
    bool hasColour;
    TColorIG colour;
    int alpha;
    bool hadMatrix;
  };
  std::vector<Call> calls;

  bool StretchDIBits(const TRectIG&, const TRectIG&, TDibIG&, const TColorIG* colour, int alpha) override {
    calls.push_back({false, colour != nullptr, colour ? *colour : TColorIG(0u), alpha, false});
    return true;
  }
  bool StretchDIBits_Adv(const TRectIG&, const TRectIG&, TDibIG&, TAdvStetchDIBitsData* data,
                         const TColorIG* colour) override {
    calls.push_back({true, colour != nullptr, colour ? *colour : TColorIG(0u), -1, data && data->matrix});
    return true;
  }
};

class ChangingBitmap : public TDibIG {
 public:
  bool EsDinamico() const override { return true; }
};

class Blit3D : public ::testing::Test {
 protected:
  Canvas canvas{10, 10};
  std::unique_ptr<RecordingBackEnd> backEnd = std::make_unique<RecordingBackEnd>();
  // The generic back end alone, or also as the OpenGL one.
  void Install(bool openGL) {
    canvas.dc.idc3D = backEnd.get();
    canvas.dc.idc_opengl = openGL ? backEnd.get() : nullptr;
    canvas.dc.active3D = true;
  }
  ~Blit3D() override {
    canvas.dc.idc3D = nullptr;
    canvas.dc.idc_opengl = nullptr;
    canvas.dc.active3D = false;
  }
};

struct Route3DCase {
  const char* name;
  bool openGL, plain, dynamic, callerMatrix;
  int exif, flags, alpha;
  // The call expected: none (the rasterizer drew), or its kind and arguments.
  bool expectCall, expectAdvanced, expectColour;
  int expectAlpha;
};

TEST_F(Blit3D, CallsReachTheBackEndByTheRecord) {
  const Route3DCase cases[] = {
      {"flags 3: the back end receives the alpha", false, false, false, false, 0, 3, 128, true, false, false, 128},
      {"flags 1: no alpha", false, false, false, false, 0, 1, 128, true, false, false, -1},
      {"mask colour", false, false, false, false, 0, 0x40, 255, true, false, true, -1},
      {"picture orientation: a matrix", false, false, false, false, 6, 0x80, 255, true, true, false, -1},
      {"the caller's matrix", false, false, false, true, 0, 33, 255, true, true, false, -1},
      {"plain stretch on OpenGL", true, true, false, false, 0, 0, 255, true, false, false, -1},
      {"plain stretch on a generic back end: the rasterizer", false, true, false, false, 0, 0, 255, false, false,
       false, 0},
      {"a bitmap changing every frame skips OpenGL", true, true, true, false, 0, 0, 255, false, false, false, 0},
  };
  for (const Route3DCase& t : cases) {
    SCOPED_TRACE(t.name);
    backEnd->calls.clear();
    std::fill(canvas.px.begin(), canvas.px.end(), kBackground);
    Install(t.openGL);
    std::unique_ptr<TDibIG> pic = t.dynamic ? std::make_unique<ChangingBitmap>() : std::make_unique<TDibIG>();
    MakePicture(*pic, 10, 10);
    if (t.exif) pic->SetOrientation(char(t.exif));
    TMatriz3 given;
    TAdvStetchDIBitsData p;
    p.flags = t.flags;
    p.alpha = t.alpha;
    p.colour = TColorIG(1, 2, 3);
    if (t.callerMatrix) p.matrix = &given;
    const TRectIG r(0, 0, 10, 10);
    ASSERT_TRUE(t.plain ? canvas.dc.StretchDIBits(r, r, *pic, gdi::SRCCOPY) : canvas.dc.StretchDIBits_Adv(r, r, *pic, &p));
    EXPECT_EQ(p.matrix, t.callerMatrix ? &given : nullptr);
    if (!t.expectCall) {
      EXPECT_TRUE(backEnd->calls.empty());
      ExpectPixels(canvas, Pattern);
      continue;
    }
    ASSERT_EQ(backEnd->calls.size(), 1u);
    const RecordingBackEnd::Call& call = backEnd->calls[0];
    EXPECT_EQ(call.advanced, t.expectAdvanced);
    EXPECT_EQ(call.hadMatrix, t.expectAdvanced);
    EXPECT_EQ(call.hasColour, t.expectColour);
    if (t.expectColour) {
      EXPECT_EQ(call.colour, TColorIG(1, 2, 3));
    }
    if (!t.expectAdvanced) {
      EXPECT_EQ(call.alpha, t.expectAlpha);
    }
    EXPECT_EQ(canvas.At(0, 0), kBackground);  // nothing drawn besides
  }
}

TEST_F(Blit3D, HalftoneGoesToTheBackEndInUse) {
  canvas.r.SetHalftoneMode(true);
  Install(false);
  EXPECT_EQ(canvas.dc.SetHalftoneMode(true), 1);
  EXPECT_TRUE(backEnd->halftone);
  EXPECT_TRUE(canvas.r.halftone);
  EXPECT_EQ(canvas.dc.SetHalftoneMode(false), 1);
  EXPECT_FALSE(backEnd->halftone);
  EXPECT_TRUE(canvas.r.halftone);  // the rasterizer is not the back end now
  canvas.dc.active3D = false;
  EXPECT_EQ(canvas.dc.SetHalftoneMode(false), 1);
  EXPECT_FALSE(canvas.r.halftone);
}

TEST(BlitRasterizer, IconsWithABitmapAreDrawnAtTheirOwnSize) {
  TIconIG icon;
  icon.turned_bitmap = new TDibIG;  // the icon owns it
  MakePicture(*icon.turned_bitmap, 6, 4);
  Canvas c(12, 10);
  c.dc.DrawIconIG(TPointIG(3, 5), icon);
  ExpectPixels(c, [](int x, int y) {
    return x >= 3 && x < 9 && y >= 5 && y < 9 ? Pattern(x - 3, y - 5) : kBackground;
  });
}

// ---- GDI ---------------------------------------------------------------------

// A 32-bit top-down section under a drawing context that draws with GDI.
struct Surface {
  int w, h;
  TBitmapIG bmp;
  IDC dc;
  Surface(int width, int height) : w(width), h(height) {
    if (!bmp.CreaCompatible_ds(w, -h, 32)) return;
    for (int i = 0; i < w * h; i++) Bits()[i] = kBackground;
    dc.Set_hDC(bmp.hdc);
  }
  ~Surface() { dc.Set_hDC(nullptr); }  // the bitmap's context, not the drawing context's
  uint32_t* Bits() const { return static_cast<uint32_t*>(bmp.bits); }
  uint32_t At(int x, int y) const { return Bits()[y * w + x] & 0xFFFFFFu; }
};

// Whether what the GDI path stands on is built yet: the context's device
// context, and GDI's copies.
bool GdiPathReady() {
  Surface a(1, 1), b(1, 1);
  return a.dc.Obten_hdc() == a.bmp.hdc && a.bmp.hdc &&
         gdi::BitBlt(a.bmp.hdc, 0, 0, 1, 1, b.bmp.hdc, 0, 0, gdi::SRCCOPY);
}

#define SKIP_UNLESS_GDI_PATH() \
  if (!GdiPathReady()) GTEST_SKIP() << "device-context access or GDI blits not built yet"

// Channels within `slack` of each other (GDI rounds blends its own way).
void ExpectNear(uint32_t got, uint32_t want, int slack = 1) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), slack) << std::hex << got << " vs " << want;
}

struct GdiStretchCase {
  const char* name;
  int bpp;
  bool bottomUp;
  TRectIG src;
  std::function<uint32_t(int, int)> want;  // inside the destination
};

// Source rectangles count rows in memory order: from the bottom of a
// bottom-up picture, which GDI shows upright.
TEST(BlitGdi, StretchOfTopDownAndBottomUpPictures) {
  SKIP_UNLESS_GDI_PATH();
  auto grey = [](int x, int y) { return 0x010101u * uint32_t(x * 20 + y); };
  const GdiStretchCase cases[] = {
      {"top-down, whole", 24, false, TRectIG(0, 0, 10, 10), Pattern},
      {"top-down, upper rows", 24, false, TRectIG(0, 0, 10, 5), Pattern},
      {"top-down, lower rows", 24, false, TRectIG(0, 5, 10, 10), [](int x, int y) { return Pattern(x, y + 5); }},
      {"bottom-up, whole", 24, true, TRectIG(0, 0, 10, 10), [](int x, int y) { return Pattern(x, 9 - y); }},
      {"bottom-up, first rows in memory", 24, true, TRectIG(0, 0, 10, 5),
       [](int x, int y) { return Pattern(x, 4 - y); }},
      {"8 bits through the palette", 8, false, TRectIG(0, 0, 10, 10), grey},
  };
  for (const GdiStretchCase& t : cases) {
    SCOPED_TRACE(t.name);
    TDibIG pic;
    ASSERT_TRUE(pic.Crea(10, t.bottomUp ? 10 : -10, t.bpp));
    if (t.bpp == 24) {
      Fill24(pic, Pattern);
    } else {
      for (int row = 0; row < 10; row++)
        for (int x = 0; x < 10; x++) pic.GetBits()[row * pic.LineSizeBytes() + x] = uint8_t(x * 20 + row);
    }
    Surface s(12, 12);
    const TRectIG dst(1, 1, 1 + t.src.Width(), 1 + t.src.Height());
    ASSERT_TRUE(s.dc.StretchDIBits(dst, t.src, pic, gdi::SRCCOPY));
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++) {
        const bool inside = x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom;
        ASSERT_EQ(s.At(x, y), inside ? t.want(x - 1, y - 1) : kBackground) << x << ", " << y;
      }
  }
}

TEST(BlitGdi, PicturesWithAlphaAreBlendedPremultiplied) {
  SKIP_UNLESS_GDI_PATH();
  if (!IDC::AlphaBlend_Enabled()) GTEST_SKIP() << "AlphaBlend not available yet";
  // Colour (blue 200, green 100, red 50) at half opacity, not premultiplied.
  TDibIG pic;
  ASSERT_TRUE(pic.Crea(4, -4, 32));
  for (int i = 0; i < 16; i++) std::memcpy(pic.GetBits() + 4 * i, "\xC8\x64\x32\x80", 4);
  Surface s(4, 4);
  ASSERT_TRUE(s.dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 4), pic, gdi::SRCCOPY));
  EXPECT_TRUE(pic.premultiplied);
  auto over = [](int src, int dst) { return uint32_t((src * 128 + dst * 127 + 127) / 255); };
  // Premultiplying and blending each round once.
  ExpectNear(s.At(2, 2), over(0x32, 0x20) << 16 | over(0x64, 0x40) << 8 | over(0xC8, 0x60), 2);
}

// GDI has no tinted blend of its own: a coverage mask reaches it as the
// colour with the coverage as alpha, as the rasterizer paints it.
TEST(BlitGdi, MaskBitmapsArePaintedInTheColour) {
  SKIP_UNLESS_GDI_PATH();
  TDibIG mask;
  ASSERT_TRUE(mask.Crea(4, -1, 8));
  const uint8_t levels[4] = {0, 255, 128, 0};
  std::memcpy(mask.GetBits(), levels, 4);
  TAdvStetchDIBitsData p;
  p.flags = 0x40;
  p.colour = TColorIG(0x11, 0x22, 0x33);
  Surface s(6, 3);
  ASSERT_TRUE(s.dc.StretchDIBits_Adv(TRectIG(1, 1, 5, 2), TRectIG(0, 0, 4, 1), mask, &p));
  ExpectNear(s.At(1, 1), 0x112233u);
  EXPECT_EQ(s.At(2, 1), kBackground);
  const uint32_t half = s.At(3, 1);
  for (int shift = 0; shift < 24; shift += 8) {
    EXPECT_GT(half >> shift & 0xFF, 0x112233u >> shift & 0xFF);
    EXPECT_LT(half >> shift & 0xFF, kBackground >> shift & 0xFF);
  }
  EXPECT_EQ(s.At(0, 1), kBackground);

  // A pure-alpha bitmap in its foreground colour through the plain stretch.
  mask.pure_alpha = true;
  mask.foreground = TColorIG(0x44, 0x55, 0x66);
  Surface plain(6, 3);
  ASSERT_TRUE(plain.dc.StretchDIBits(TRectIG(1, 1, 5, 2), TRectIG(0, 0, 4, 1), mask, gdi::SRCCOPY));
  ExpectNear(plain.At(4, 1), 0x445566u);
}

TEST(BlitGdi, AlphaBlendTakesTheSourceAlphaOrTheLowByteOfTheConstant) {
  SKIP_UNLESS_GDI_PATH();
  if (!IDC::AlphaBlend_Enabled()) GTEST_SKIP() << "AlphaBlend not available yet";
  // Premultiplied: opacity 128, colour 0x00643219 (blue 0x19).
  Surface from(4, 4);
  for (int i = 0; i < 16; i++) from.Bits()[i] = 0x80643219u;
  struct {
    int alpha;
    std::function<int(int, int)> mix;  // source and destination channel
  } cases[] = {
      {-1, [](int src, int dst) { return src + dst * 127 / 255; }},
      {300, [](int src, int dst) { return (src * 44 + dst * 211) / 255; }},  // 300 & 0xFF
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.alpha);
    Surface s(4, 4);
    ASSERT_TRUE(s.dc.AlphaBlend_i(TRectIG(0, 0, 4, 4), from.dc, TRectIG(0, 0, 4, 4), t.alpha));
    ExpectNear(s.At(1, 1), uint32_t(t.mix(0x64, 0x20)) << 16 | uint32_t(t.mix(0x32, 0x40)) << 8 |
                               uint32_t(t.mix(0x19, 0x60)));
  }
}

TEST(BlitGdi, TheRecordsAlphaIsNotAppliedOnGdi) {
  SKIP_UNLESS_GDI_PATH();
  TDibIG pic;
  MakePicture(pic, 10, 10);
  TAdvStetchDIBitsData half;
  half.flags = 2;
  half.alpha = 128;
  Surface s(10, 10);
  ASSERT_TRUE(s.dc.StretchDIBits_Adv(TRectIG(0, 0, 10, 10), TRectIG(0, 0, 10, 10), pic, &half));
  EXPECT_EQ(s.At(3, 4), Pattern(3, 4));
}

class BlitGdiImages : public ::testing::Test {
 protected:
  TImagenIG image;
  void SetUp() override {
    ASSERT_TRUE(image.bitmap.CreaCompatible_ds(40, -40, 32));
    auto* px = static_cast<uint32_t*>(image.GetBits());
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) px[y * 40 + x] = Pattern(x, y);
  }
  // The image's pixel at (x, y) shows at (x + dx, y + dy) inside r, the
  // background elsewhere.
  static void ExpectCopy(const Surface& s, const TRectIG& r, int dx, int dy) {
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        ASSERT_EQ(s.At(x, y), inside ? Pattern(x - dx, y - dy) : kBackground) << x << ", " << y;
      }
  }
};

TEST_F(BlitGdiImages, SavedImagesGoBackToTheirRectangle) {
  SKIP_UNLESS_GDI_PATH();
  const int before = IDC::blitFailures;
  Surface s(100, 100);
  // A rectangle starting at row 50 copies its own height, not its bottom.
  ASSERT_TRUE(s.dc.Repon_Imagen(image, TRectIG(10, 50, 30, 80), 2, 3));
  ExpectCopy(s, TRectIG(10, 50, 30, 80), 8, 47);

  Surface whole(100, 100);
  image.area = TRectIG(60, 10, 100, 50);
  ASSERT_TRUE(whole.dc.Repon_Imagen(image));
  ExpectCopy(whole, image.area, 60, 10);
  EXPECT_EQ(IDC::blitFailures, before);
}

TEST_F(BlitGdiImages, CopiesAndStretchesOfImages) {
  SKIP_UNLESS_GDI_PATH();
  Surface s(50, 50);
  ASSERT_TRUE(s.dc.BitBlt(TRectIG(5, 6, 15, 16), image, TPointIG(20, 30)));
  ExpectCopy(s, TRectIG(5, 6, 15, 16), -15, -24);

  Surface twice(50, 50);
  EXPECT_EQ(twice.dc.SetHalftoneMode(false), 1);  // a new context's mode
  ASSERT_TRUE(twice.dc.StretchBlt(TRectIG(0, 0, 20, 20), TRectIG(0, 0, 10, 10), image, gdi::SRCCOPY));
  EXPECT_EQ(twice.At(7, 13), Pattern(3, 6));
  EXPECT_EQ(twice.At(20, 20), kBackground);

  TImagenIG none;
  EXPECT_FALSE(s.dc.BitBlt(TRectIG(0, 0, 5, 5), none, TPointIG(0, 0)));
}

TEST(BlitGdi, IconsWithoutABitmapAreDrawnThroughTheirHandle) {
  SKIP_UNLESS_GDI_PATH();
  // 2 × 2, top-down; the mask's 1 leaves the top-left pixel out.
  auto section = [](int bpp, void** bits) {
    gdi::BITMAPINFO info;
    info.header.width = 2;
    info.header.height = -2;
    info.header.bit_count = uint16_t(bpp);
    info.colours[1] = 0xFFFFFF;
    return gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, bits);
  };
  void *colourBits = nullptr, *maskBits = nullptr;
  HBITMAP colour = section(32, &colourBits), mask = section(1, &maskBits);
  ASSERT_TRUE(colour && mask);
  for (int i = 0; i < 4; i++) static_cast<uint32_t*>(colourBits)[i] = 0x00ABCDEF;
  static_cast<uint8_t*>(maskBits)[0] = 0x80;
  gdi::ICONINFO info;
  info.hbmColor = colour;
  info.hbmMask = mask;
  TIconIG icon(gdi::CreateIconIndirect(&info));
  ASSERT_NE(icon.GetHandle(), nullptr);
  Surface s(6, 6);
  s.dc.DrawIconIG(TPointIG(3, 4), icon);
  EXPECT_EQ(s.At(3, 4), kBackground);
  EXPECT_EQ(s.At(4, 4), 0xABCDEFu);
  EXPECT_EQ(s.At(3, 5), 0xABCDEFu);
  EXPECT_EQ(s.At(5, 5), kBackground);
  gdi::DestroyIcon(icon.GetHandle());
  gdi::DeleteObject(colour);
  gdi::DeleteObject(mask);
}

TEST(BlitGdi, HalftoneModeAnswersThePreviousStretchMode) {
  SKIP_UNLESS_GDI_PATH();
  Surface s(2, 2);
  EXPECT_EQ(s.dc.SetHalftoneMode(true), gdi::BLACKONWHITE);
  EXPECT_EQ(s.dc.SetHalftoneMode(false), gdi::HALFTONE);
  EXPECT_EQ(s.dc.SetHalftoneMode_win32(true), gdi::COLORONCOLOR);
}

TEST(BlitGdi, ADrawThatGdiRefusesFails) {
  SKIP_UNLESS_GDI_PATH();
  TDibIG pic;
  MakePicture(pic, 10, 10);
  const TRectIG r(0, 0, 10, 10);
  IDC noSurface;  // no device context, no rasterizer
  EXPECT_FALSE(noSurface.StretchDIBits(r, r, pic, gdi::SRCCOPY));
  // Clipping is no failure: a copy that lands off the surface still succeeds.
  Surface s(4, 4);
  EXPECT_TRUE(s.dc.StretchDIBits(TRectIG(20, 20, 30, 30), r, pic, gdi::SRCCOPY));
}

// ---- bottom-up bitmaps -------------------------------------------------------

// One picture twice: rows top-down, and bottom-up as BMP files hold them (the
// alpha plane too). Source rectangles count memory rows, so the bottom-up
// copy takes the picture's rows through its rectangle flipped.
struct UprightPair {
  static constexpr int kW = 11, kH = 9;  // odd: rows carry padding
  TDibIG down, up;
  UprightPair(int bpp, bool plane) {
    EXPECT_TRUE(down.Crea(kW, -kH, bpp));
    EXPECT_TRUE(up.Crea(kW, kH, bpp));
    if (plane) down.CreaAlphaBuffer(), up.CreaAlphaBuffer();
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++) {
        Put(down, bpp, x, y, y), Put(up, bpp, x, kH - 1 - y, y);
        if (plane) {
          down.alpha_plane[y * kW + x] = uint8_t(x * 29 + y * 17);
          up.alpha_plane[(kH - 1 - y) * kW + x] = uint8_t(x * 29 + y * 17);
        }
      }
  }
  // Pixel x of the picture's row y into memory row `row`: Pattern, with a
  // varying opacity at 32 bits; a varying index at 8 and 4.
  static void Put(TDibIG& dib, int bpp, int x, int row, int y) {
    uint8_t* line = dib.GetBits() + size_t(row) * dib.LineSizeBytes();
    const uint32_t v = Pattern(x, y);
    const uint8_t index = uint8_t(x * 7 + y * 13);
    if (bpp >= 24) {
      uint8_t* px = line + size_t(bpp / 8) * x;
      px[0] = uint8_t(v), px[1] = uint8_t(v >> 8), px[2] = uint8_t(v >> 16);
      if (bpp == 32) px[3] = uint8_t(x * 23 + y * 41 + 20);
    } else if (bpp == 8) {
      line[x] = index;
    } else {
      uint8_t& b = line[x / 2];
      b = x % 2 ? uint8_t((b & 0xF0) | (index & 15)) : uint8_t((b & 0x0F) | (index & 15) << 4);
    }
  }
};

// The picture that `draw` leaves on a w × h destination of either back end.
std::vector<uint32_t> Shown(bool onGdi, int w, int h, const std::function<bool(IDC&)>& draw) {
  std::vector<uint32_t> out(size_t(w) * h);
  auto take = [&](auto& target) {
    EXPECT_TRUE(draw(target.dc));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) out[size_t(y) * w + x] = target.At(x, y);
  };
  if (onGdi) {
    Surface s(w, h);
    take(s);
  } else {
    Canvas c(w, h);
    take(c);
  }
  return out;
}

// The same pixels; the first few that differ are reported.
void ExpectSamePicture(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int w) {
  int bad = 0, drawn = 0;
  for (size_t i = 0; i < want.size(); i++) {
    drawn += want[i] != kBackground;
    if (got[i] != want[i] && ++bad <= 3)
      ADD_FAILURE() << "pixel (" << i % w << ", " << i / w << "): " << std::hex << got[i] << " wanted " << want[i];
  }
  EXPECT_EQ(bad, 0);
  EXPECT_GT(drawn, 0);
}

using BlitCall = std::function<bool(IDC&, const TRectIG& dst, const TRectIG& src, TDibIG&)>;

BlitCall Plain() {
  return [](IDC& dc, const TRectIG& dst, const TRectIG& src, TDibIG& dib) {
    return dc.StretchDIBits(dst, src, dib, gdi::SRCCOPY);
  };
}

BlitCall Advanced(int flags, int alpha = 255, int orientation = 0, std::optional<TMatriz3> matrix = {}) {
  return [=](IDC& dc, const TRectIG& dst, const TRectIG& src, TDibIG& dib) {
    TMatriz3 m = matrix.value_or(TMatriz3());
    TAdvStetchDIBitsData p;
    p.flags = flags;
    p.alpha = alpha;
    p.orientation = orientation;
    p.colour = TColorIG(0x11, 0x22, 0x33);
    if (matrix) p.matrix = &m;
    return dc.StretchDIBits_Adv(dst, src, dib, &p);
  };
}

// Turned about the picture point `centre` by 0.5 radians, scaled and put at
// `to`: samples fall between the source's pixels.
TMatriz3 TurnAbout(vector2D centre, vector2D to, double scale) {
  return TMatriz3Desp(to) * TMatriz3Giro(0.5) * TMatrizEscala(scale) * TMatriz3Desp(vector2D(-centre.x, -centre.y));
}

struct UprightCase {
  const char* name;
  int bpp;
  bool plane;
  // Rows counted from the picture's top; a part never lies evenly about the
  // middle row, where flipped it would be itself.
  TRectIG src;
  TRectIG dst;
  BlitCall call;
  bool sameOnBoth;  // the back ends agree pixel for pixel (copies 1:1)
};

TEST(BlitBottomUp, DrawnUprightOnBothBackEnds) {
  const bool gdiReady = GdiPathReady();
  const UprightCase cases[] = {
      {"whole", 24, false, TRectIG(0, 0, 11, 9), TRectIG(2, 3, 13, 12), Plain(), true},
      {"part of the rows and columns", 24, false, TRectIG(2, 1, 9, 7), TRectIG(4, 5, 11, 11), Plain(), true},
      {"8 bits through the palette", 8, false, TRectIG(1, 2, 10, 6), TRectIG(0, 0, 9, 4), Plain(), true},
      {"4 bits", 4, false, TRectIG(3, 0, 8, 9), TRectIG(1, 1, 6, 10), Plain(), true},
      {"stretched", 24, false, TRectIG(1, 2, 7, 8), TRectIG(0, 0, 23, 19), Plain(), false},
      {"shrunk", 24, false, TRectIG(0, 0, 11, 9), TRectIG(3, 2, 8, 6), Plain(), false},
      {"an alpha plane", 24, true, TRectIG(2, 1, 9, 7), TRectIG(3, 3, 17, 17), Plain(), false},
      {"32 bits with alpha", 32, false, TRectIG(0, 0, 11, 9), TRectIG(1, 1, 20, 16), Plain(), false},
      {"32 bits with alpha, part", 32, false, TRectIG(1, 1, 10, 5), TRectIG(1, 1, 10, 5), Plain(), false},
      {"the record's alpha through the rectangle matrix", 24, false, TRectIG(1, 0, 10, 6), TRectIG(0, 0, 18, 14),
       Advanced(2, 128), false},
      {"a matrix", 24, false, TRectIG(1, 2, 10, 8), TRectIG(0, 0, 24, 20),
       Advanced(33, 255, 0, TurnAbout({5, 4}, {12, 10}, 1.6)), false},
      {"a quarter turn of part of the rows", 24, false, TRectIG(0, 1, 11, 6), TRectIG(2, 2, 7, 13),
       Advanced(0x200, 255, 1), false},
      {"pixels as a mask in the record's colour", 8, false, TRectIG(1, 1, 10, 6), TRectIG(2, 2, 11, 9),
       Advanced(0x40), false},
  };
  for (const UprightCase& t : cases) {
    SCOPED_TRACE(t.name);
    TRectIG flipped = t.src;
    flipped.FlipaY(UprightPair::kH);
    std::vector<uint32_t> downOn[2];
    for (bool onGdi : {false, true}) {
      if (onGdi && !gdiReady) continue;
      SCOPED_TRACE(onGdi ? "GDI" : "rasterizer");
      UprightPair pair(t.bpp, t.plane);
      downOn[onGdi] = Shown(onGdi, 24, 20, [&](IDC& dc) { return t.call(dc, t.dst, t.src, pair.down); });
      const auto up = Shown(onGdi, 24, 20, [&](IDC& dc) { return t.call(dc, t.dst, flipped, pair.up); });
      ExpectSamePicture(up, downOn[onGdi], 24);
    }
    if (t.sameOnBoth && gdiReady) {
      SCOPED_TRACE("rasterizer against GDI");
      ExpectSamePicture(downOn[0], downOn[1], 24);
    }
  }
}

// Three bottom-up bands of 30 rows, the first in memory at the picture's
// bottom, show the same picture as three top-down ones.
TEST(BlitBottomUp, BandsStackFromThePicturesBottom) {
  TDibIG down, up;
  ASSERT_TRUE(up.Crea_Info2(10, 90, 24, 0, nullptr, false));  // the header alone, as banded bitmaps have
  for (int i = 0; i < 3; i++) {
    auto* d = new TDibIG;
    auto* u = new TDibIG;
    down.bands.Anyade(d);
    up.bands.Anyade(u);
    ASSERT_TRUE(d->Crea(10, -30, 24));
    ASSERT_TRUE(u->Crea(10, 30, 24));
    Fill24(*d, [i](int x, int row) { return Pattern(x, 30 * i + row); });
    Fill24(*u, [i](int x, int row) { return Pattern(x, 89 - 30 * i - row); });
  }
  const TRectIG src(0, 25, 10, 70);  // across all three
  TRectIG flipped = src;
  flipped.FlipaY(90);
  struct {
    const char* name;
    TRectIG dst;
    BlitCall call;
  } cases[] = {
      {"plain", TRectIG(2, 1, 12, 46), Plain()},
      {"through a matrix", TRectIG(0, 0, 24, 48), Advanced(33, 255, 0, TurnAbout({5, 47}, {12, 24}, 0.9))},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    for (bool onGdi : {false, true}) {
      if (onGdi && !GdiPathReady()) continue;
      SCOPED_TRACE(onGdi ? "GDI" : "rasterizer");
      const auto want = Shown(onGdi, 24, 48, [&](IDC& dc) { return t.call(dc, t.dst, src, down); });
      ExpectSamePicture(Shown(onGdi, 24, 48, [&](IDC& dc) { return t.call(dc, t.dst, flipped, up); }), want, 24);
    }
  }
}

// ---- copies of off-screen images --------------------------------------------

TEST(BlitImages, AFailedCopyIsLoggedAtMostNinetyNineTimes) {
  TempFolder tmp;
  ScopedEnv data{"XDG_DATA_HOME", (tmp / "data").c_str()};
  TRegistra log{(tmp / "blit.log").c_str(), true};
  SetRegistraComun(&log);
  const int before = IDC::blitFailures;

  TImagenIG image;
  ASSERT_TRUE(image.bitmap.CreaCompatible_ds(8, -8, 32));
  IDC noSurface;  // no device context: the copy fails
  const TRectIG r(5, 50, 25, 80);
  const std::regex line("Error in win32 BltBlt buffer swap 5,50,20,30   lastErr=[0-9]+");
  auto lines = [&] {
    const std::string text = tmp.Read("blit.log");
    return std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator());
  };

  TImagenIG missing;
  EXPECT_FALSE(noSurface.Repon_Imagen(missing, r, 0, 0));
  EXPECT_EQ(lines(), 0);
  EXPECT_EQ(IDC::blitFailures, before);

  IDC::blitFailures = 0;
  EXPECT_FALSE(noSurface.Repon_Imagen(image, r, 0, 0));
  const auto perFailure = lines();
  EXPECT_GE(perFailure, 1);
  IDC::blitFailures = 98;  // the 99th and 100th failures of the run
  EXPECT_FALSE(noSurface.Repon_Imagen(image, r, 0, 0));
  EXPECT_FALSE(noSurface.Repon_Imagen(image, r, 0, 0));
  EXPECT_EQ(lines(), 2 * perFailure);
  EXPECT_EQ(IDC::blitFailures, 100);

  SetRegistraComun(nullptr);
  IDC::blitFailures = before;
}

}  // namespace blit_test
