// Element icons: what GetIconEx answers for each way an element names its
// icon, the screen rectangle of an icon, colour swatches kept by the bitmap
// cache, and icons drawn into a rasterizer picture.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "model/tree/iconos.h"
#include "tests/model/tree/cachebmp_fake.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

constexpr int kLado = 4;  // the side of the test strip's icons

// The colour of icon n of the test strip.
uint32_t ColorIcono(int n) { return 0x101010u + 0x030201u * uint32_t(n); }
constexpr uint32_t kColorPropio = 0x00A05020;
constexpr uint32_t kColorFichero = 0x002080C0;

// The element icons strip: 76 icons of 4 × 4 pixels.
void PonTira(TFakeCacheBMP& cache) {
  cache.Put("elements20.png", 76 * kLado, kLado, [](int x, int) { return ColorIcono(x / kLado); });
}

// How the test elements name their icon.
enum ModoIcono { kIconoNinguno, kIconoPropio, kIconoNumero, kIconoFichero };

class TElementoIcono : public TLeaf {
 public:
  ModoIcono modo;
  int numero = 2;
  int overlay = -1;  // set before the base answers, as the file element does
  TDibIG propia;

  explicit TElementoIcono(ModoIcono m) : TLeaf(togBaliza, nullptr, "x"), modo(m) {
    CreaDib24(propia, 6, 4, [](int, int) { return kColorPropio; });
  }
  bool GetIconEx(TParamsGetIcon& p) override {
    if (overlay >= 0) p.overlayIndex = overlay;
    return TLeaf::GetIconEx(p);
  }
  TDibIG* GetIcon(int& index, TStringNomFitx& file) override {
    TLeaf::GetIcon(index, file);
    if (modo == kIconoPropio) return &propia;
    if (modo == kIconoNumero) index = numero;
    if (modo == kIconoFichero) file = "/icons/flag.png";
    return nullptr;
  }
};

std::string R(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// ---- The request ----

struct IconCase {
  const char* name;
  ModoIcono modo;
  int presetIcon, presetOverlay;
  bool cache;
  bool result;
  const char* image;  // "none", "own" or "strip"
  int iconIndex;
  const char* imageRect;
  const char* overlayRect;
};

const IconCase kIconCases[] = {
    {"OwnImageKeepsTheCallersNumber", kIconoPropio, 7, -1, true, true, "own", 7, "0,0,6,4", "0,0,0,0"},
    {"NumberOnlyLoadsNothing", kIconoNumero, -1, -1, true, true, "none", 2, "0,0,0,0", "0,0,0,0"},
    {"PresetNumberAndOverlayCutFromTheStrip", kIconoNinguno, 5, 74, true, true, "strip", 5, "20,0,24,4", "296,0,300,4"},
    {"PresetNumberWithoutOverlay", kIconoNinguno, 5, -1, true, true, "strip", 5, "20,0,24,4", "0,0,0,0"},
    {"PresetNumberWithoutCacheStillAnswers", kIconoNinguno, 5, 74, false, true, "none", 5, "0,0,0,0", "0,0,0,0"},
    {"IconFileOnly", kIconoFichero, -1, -1, true, true, "none", -1, "0,0,0,0", "0,0,0,0"},
    {"NothingNamed", kIconoNinguno, -1, -1, true, false, "none", -1, "0,0,0,0", "0,0,0,0"},
};

class GetIconEx : public ::testing::TestWithParam<IconCase> {};

TEST_P(GetIconEx, FillsTheRequest) {
  const IconCase& c = GetParam();
  std::unique_ptr<TFakeCacheBMP> cache;
  if (c.cache) {
    cache = std::make_unique<TFakeCacheBMP>();
    PonTira(*cache);
  }
  TElementoIcono e(c.modo);
  TElementoGPS::TParamsGetIcon p;
  p.iconIndex = c.presetIcon;
  p.overlayIndex = c.presetOverlay;
  EXPECT_EQ(e.GetIconEx(p), c.result);

  const std::string image = !p.image                      ? "none"
                            : p.image == &e.propia        ? "own"
                            : cache && p.image == cache->Find("elements20.png") ? "strip"
                                                                                : "other";
  EXPECT_EQ(image, c.image);
  EXPECT_EQ(p.iconIndex, c.iconIndex);
  EXPECT_EQ(R(p.imageRect), c.imageRect);
  EXPECT_EQ(R(p.imageRectRot), c.imageRect);
  EXPECT_EQ(R(p.overlayRect), c.overlayRect);
  EXPECT_EQ(std::string(p.iconPath.c_str()), c.modo == kIconoFichero ? "/icons/flag.png" : "");
}

INSTANTIATE_TEST_SUITE_P(Answers, GetIconEx, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& i) { return std::string(i.param.name); });

TEST(ParamsGetIcon, CalcDestCentresTheShownSize) {
  struct {
    int w, h, x, y;
    float scale;
    const char* want;
  } cases[] = {
      {20, 21, 100, 100, 1.5f, "85,85,115,115"},  // halves first: 21 / 2 = 10
      {7, 5, 0, 0, 1.0f, "-3,-2,3,2"},
      {20, 20, 10, 10, 0.5f, "5,5,15,15"},
      {3, 3, 4, 4, 0.3f, "4,4,4,4"},  // 0.3 truncates to nothing
  };
  for (const auto& c : cases) {
    TElementoGPS::TParamsGetIcon p;
    p.imageRectRot = TRectIG(0, 0, c.w, c.h);
    EXPECT_EQ(R(p.CalcDest(TPointIG{c.x, c.y}, c.scale)), c.want) << c.w << "x" << c.h << " * " << c.scale;
  }
}

TEST(ParamsGetIcon, SetDibOfNothingKeepsTheRectangles) {
  TElementoGPS::TParamsGetIcon p;
  p.imageRect = TRectIG(1, 2, 3, 4);
  p.SetDib(nullptr);
  EXPECT_EQ(p.image, nullptr);
  EXPECT_EQ(R(p.imageRect), "1,2,3,4");
}

// ---- Colour swatches ----

TEST(GetColorIcon, PaintedOnceAndKeptByTheCache) {
  TFakeCacheBMP cache;
  TDibIG* red = TElementoGPS::GetColorIcon(0x0000FF);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(cache.stored, 1);
  EXPECT_EQ(red, cache.Find("CacheBMP_MAGN_color_255"));
  EXPECT_EQ(red->Width(), 24);
  EXPECT_EQ(red->AHeight(), 24);
  EXPECT_EQ(red->Bits_Per_Pixel(), 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(red->GetPixel(x, y).valor & 0xFFFFFFu, 0x0000FFu) << x << "," << y;

  EXPECT_EQ(TElementoGPS::GetColorIcon(0x0000FF), red);
  EXPECT_EQ(cache.stored, 1);

  // The key holds the colour unsigned.
  TDibIG* white = TElementoGPS::GetColorIcon(0xFFFFFFFFu);
  EXPECT_EQ(white, cache.Find("CacheBMP_MAGN_color_4294967295"));
  EXPECT_EQ(cache.stored, 2);
}

TEST(GetColorIcon, NoCacheNoImage) { EXPECT_EQ(TElementoGPS::GetColorIcon(0x00FF00), nullptr); }

// ---- Drawing ----

// A rasterizer picture of 20 × 20 pixels, cleared, and what was drawn in it.
struct Lienzo {
  static constexpr int kW = 20, kH = 20;
  TDibIGrasterizable dib;
  IDC dc;
  uint32_t fondo = 0;
  Lienzo() {
    EXPECT_TRUE(dib.Crea(kW, kH));
    dc.BeginPaint(dib);
    dc.Clear(TColorIG(0x00FFFFFFu));
    fondo = At(0, 0);
  }
  ~Lienzo() { dc.EndPaint(); }
  uint32_t At(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, dib.GetBits() + (size_t(y) * kW + x) * 4, 4);
    return v & 0xFFFFFFu;
  }
  // Every pixel inside r is `dentro`, every other the background.
  void Expect(const TRectIG& r, uint32_t dentro) const {
    int bad = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        const uint32_t want = in ? dentro : fondo;
        if (At(x, y) != want && ++bad <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << At(x, y) << " wanted " << want;
      }
  }
};

struct PaintCase {
  const char* name;
  ModoIcono modo;
  int overlay;
  bool cache;
  TPointIG centre;
  float scale;
  bool result;
  TRectIG dst;
  uint32_t colour;
};

const PaintCase kPaintCases[] = {
    // Icon 2 of the strip: its columns exactly, none of its neighbours'.
    {"NumberFromTheStrip", kIconoNumero, -1, true, {10, 10}, 1.0f, true, {8, 8, 12, 12}, ColorIcono(2)},
    {"OwnImage", kIconoPropio, -1, true, {10, 10}, 1.0f, true, {7, 8, 13, 12}, kColorPropio},
    {"OwnImageTwiceAsLarge", kIconoPropio, -1, true, {10, 10}, 2.0f, true, {4, 6, 16, 14}, kColorPropio},
    {"OverlayOverTheIcon", kIconoPropio, 74, true, {10, 10}, 1.0f, true, {7, 8, 13, 12}, ColorIcono(74)},
    {"IconFileFromTheCache", kIconoFichero, -1, true, {5, 5}, 1.0f, true, {3, 3, 7, 7}, kColorFichero},
    {"MissingCacheDrawsNothing", kIconoNumero, 74, false, {10, 10}, 2.0f, false, {0, 0, 0, 0}, 0},
    {"MissingIconFileDrawsNothing", kIconoFichero, -1, false, {10, 10}, 1.0f, false, {0, 0, 0, 0}, 0},
    {"NothingNamedDrawsNothing", kIconoNinguno, -1, true, {10, 10}, 1.0f, false, {0, 0, 0, 0}, 0},
};

class PintaIcono : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PintaIcono, LandsInTheDestination) {
  const PaintCase& c = GetParam();
  std::unique_ptr<TFakeCacheBMP> cache;
  if (c.cache) {
    cache = std::make_unique<TFakeCacheBMP>();
    PonTira(*cache);
    cache->Put("/icons/flag.png", 4, 4, [](int, int) { return kColorFichero; });
  }
  TElementoIcono e(c.modo);
  e.overlay = c.overlay;
  Lienzo l;
  EXPECT_EQ(Pinta_Icono_Elemento(l.dc, e, c.centre, c.scale), c.result);
  l.Expect(c.dst, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Icons, PintaIcono, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& i) { return std::string(i.param.name); });

TEST(PintaIcono, ARequestWithoutImageDrawsNothing) {
  TFakeCacheBMP cache;
  PonTira(cache);
  TElementoGPS::TParamsGetIcon p;
  p.overlayIndex = 74;  // an overlay alone is not an icon
  Lienzo l;
  EXPECT_FALSE(Pinta_Icono(l.dc, p, TRectIG(0, 0, 10, 10)));
  l.Expect(TRectIG(0, 0, 0, 0), 0);
}

}  // namespace
