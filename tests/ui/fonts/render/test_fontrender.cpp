// The renderer behind the drawing context's font callbacks: font files by
// face name through fontconfig, the fallbacks of a face that cannot be
// loaded, drawing through opted-in contexts, and the lock.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/callbackwarnings.h"
#include "tests/foundation/runtime/reportes.h"
#include "tests/temp_folder.h"
#include "tests/ui/fonts/font_test_support.h"
#include "ui/fonts/render/fontrender.h"

namespace {

using font_test::WhiteRaster;

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Fontconfig answers from the fonts of one folder only (none for an empty
// name) while the object lives; files removed meanwhile stay listed.
class OnlyFontsOf {
 public:
  explicit OnlyFontsOf(const std::string& folder) : old_(FcConfigReference(nullptr)) {
    FcConfig* config = FcConfigCreate();
    FcConfigSetRescanInterval(config, 0);
    if (!folder.empty()) FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str()));
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
  }
  ~OnlyFontsOf() {
    FcConfigSetCurrent(old_);
    FcConfigDestroy(old_);
  }
  OnlyFontsOf(const OnlyFontsOf&) = delete;
  OnlyFontsOf& operator=(const OnlyFontsOf&) = delete;

 private:
  FcConfig* old_;
};

// A renderer with its fonts, taken apart at the end; the default face is
// one every test machine has.
class FontRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { IDC::SetDefaultFontName("DejaVu Sans"); }
  void TearDown() override {
    renderer.Delete();
    IDC::SetDefaultFontName("Arial");
  }
  bool Init() {
    TStringErr_i err;
    return renderer.Init(err);
  }
  TFontRender renderer;
};

// Copies of installed fonts in a folder of the test's own.
struct FontFolder {
  TempFolder folder;
  std::string Copy(const char* installed, const char* as) {
    std::filesystem::copy_file(std::string(kDejaVuFolder) + installed, folder / as);
    return folder / as;
  }
};

std::string BaseName(const DString& path) { return std::filesystem::path(path.c_str()).filename().string(); }

TEST_F(FontRenderTest, FontFileByFullNameIgnoringCaseThenByPrefix) {
  FontFolder fonts;
  fonts.Copy("DejaVuSans.ttf", "DejaVuSans.ttf");
  fonts.Copy("DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf");
  fonts.Copy("DejaVuSansMono.ttf", "DejaVuSansMono.ttf");
  OnlyFontsOf only(fonts.folder.path());
  struct Case {
    const char* face;
    const char* file;
  };
  const Case cases[] = {
      {"DejaVu Sans", "DejaVuSans.ttf"},
      {"dejavu sans", "DejaVuSans.ttf"},             // the full name ignoring case
      {"DEJAVU SANS BOLD", "DejaVuSans-Bold.ttf"},
      {"DejaVu Sans M", "DejaVuSansMono.ttf"},       // the first name that begins with it
      {"DejaVu", "DejaVuSans.ttf"},                  // a family finds its first style
      {"dejavu sans m", "Arial.ttf"},                // the prefix is compared with case
      {"No Such Face", "Arial.ttf"},
  };
  for (const Case& c : cases) {
    Reports reports;
    EXPECT_EQ(BaseName(renderer.GetFontFileName(DString(c.face), false)), c.file) << c.face;
    const std::vector<std::string> notFound = reports.Texts(35002);
    if (std::string(c.file) == "Arial.ttf") {
      ASSERT_EQ(notFound.size(), 1u) << c.face;
      EXPECT_EQ(notFound[0], std::string("Font not found.") + c.face);
    } else {
      EXPECT_TRUE(notFound.empty()) << c.face;
    }
  }
}

TEST_F(FontRenderTest, FaceWhoseFileIsGoneFallsBackToTheDefaultFace) {
  FontFolder fonts;
  fonts.Copy("DejaVuSans.ttf", "DejaVuSans.ttf");
  const std::string gone = fonts.Copy("DejaVuSansMono.ttf", "Gone.ttf");
  OnlyFontsOf only(fonts.folder.path());
  ASSERT_TRUE(Init());
  std::filesystem::remove(gone);

  Reports reports;
  TStringErr_i err;
  EXPECT_TRUE(renderer.SetFont("DejaVu Sans Mono", false, false, err));
  EXPECT_EQ(std::string(err.c_str()), "Font file not found. " + gone);
  EXPECT_EQ(reports.Texts(35001), std::vector<std::string>{"Font file not found. " + gone});
  EXPECT_STREQ(renderer.Selection().faceName.c_str(), "DejaVu Sans");
}

TEST_F(FontRenderTest, WithNoFaceAtAllTheDefaultThenAppleGothicAreTriedAndNothingIsRegistered) {
  OnlyFontsOf none("");
  Reports reports;
  EXPECT_FALSE(Init());
  EXPECT_EQ(IDC::GetFontFunctionCallbacks().draw, nullptr);

  reports.got.clear();
  TStringErr_i err;
  EXPECT_FALSE(renderer.SetFont("DejaVu Sans Mono", false, false, err));
  EXPECT_EQ(reports.Texts(35002), (std::vector<std::string>{"Font not found.DejaVu Sans Mono",
                                                            "Font not found.DejaVu Sans", "Font not found.AppleGothic"}));
  EXPECT_EQ(reports.Texts(35001).size(), 3u);
  // The set-font callback answers 0 all the same.
  EXPECT_EQ(DrawFont_Prov3_FontSetFont(&renderer, 1, DString("DejaVu Serif"), 12, false, 0, false), 0);
}

TEST_F(FontRenderTest, LoadedFaceIsNotLookedUpAgain) {
  ASSERT_TRUE(Init());
  OnlyFontsOf none("");  // nothing could be found any more
  Reports reports;
  TStringErr_i err;
  EXPECT_TRUE(renderer.SetFont_p("DejaVu Sans", true, false, err));
  EXPECT_TRUE(reports.got.empty());
  EXPECT_TRUE(renderer.Selection().bold);
  EXPECT_FALSE(renderer.SetFont_p("DejaVu Serif", false, false, err));
  EXPECT_EQ(reports.Texts(35002).size(), 1u);
  EXPECT_EQ(DrawFont_Prov3_FontSetFont(&renderer, 1, DString("DejaVu Sans"), 12, false, 0, false), 0);
}

std::vector<uint32_t> Drawn(TFontRender& r, const char* face) {
  WhiteRaster raster(120, 40);
  DString text("Bold?");
  TRectIG rect(5, 5, 115, 35);
  EXPECT_TRUE(r.DrawFontText(raster.dc, TColorIG(0, 0, 0), nullptr, text, rect, 0, 20, -1, DString(face), 0));
  return raster.px;
}

TEST_F(FontRenderTest, EmptyFaceDrawsWithTheDefaultFaceNotBold) {
  ASSERT_TRUE(Init());
  TStringErr_i err;
  ASSERT_TRUE(renderer.SetFont("DejaVu Sans", false, false, err));
  const std::vector<uint32_t> regular = Drawn(renderer, "DejaVu Sans");
  ASSERT_TRUE(renderer.SetFont("DejaVu Sans", true, false, err));
  const std::vector<uint32_t> bold = Drawn(renderer, "DejaVu Sans");
  EXPECT_NE(bold, regular);
  EXPECT_EQ(Drawn(renderer, ""), regular);
}

// Labels in a column, through the context's own text calls.
void PaintLabels(IDC& dc, int flags = 0) {
  dc.UseFontCallbacks(true);
  dc.SetFont("DejaVu Sans", 14, eFontNoScale | flags);
  dc.SetTextColor(TColorIG(0, 0, 128));
  for (int k = 0; k < 40; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "Peak %d", k * 37);
    dc.TextOutA(5 + (k % 4) * 60, 5 + k * 6, text);
  }
}

TEST_F(FontRenderTest, ContextsThatOptInDrawThroughTheRenderer) {
  ASSERT_TRUE(Init());
  const IDC::TFontCallbacks cb = IDC::GetFontFunctionCallbacks();
  EXPECT_EQ(cb.data, &renderer);
  ASSERT_NE(cb.draw, nullptr);

  WhiteRaster opted(300, 260);
  PaintLabels(opted.dc);
  EXPECT_FALSE(opted.Ink().EsVacio());
  const TSizeIG extent = opted.dc.GetTextExtent("Peak 0");
  EXPECT_EQ(extent.height, 15);
  EXPECT_EQ(extent.width, renderer.DrawFont_GetExtents(DString("Peak 0"), -1, 14).width);

  // A context that keeps to GDI: the rasterizer draws no text.
  WhiteRaster plain(300, 260);
  plain.dc.SetFont("DejaVu Sans", 14, eFontNoScale);
  plain.dc.TextOutA(5, 5, "Peak");
  EXPECT_TRUE(plain.Ink().EsVacio());

  // After the renderer is taken apart, no context reaches it.
  renderer.Delete();
  EXPECT_EQ(IDC::GetFontFunctionCallbacks().draw, nullptr);
  WhiteRaster after(300, 260);
  PaintLabels(after.dc);
  EXPECT_TRUE(after.Ink().EsVacio());
}

TEST_F(FontRenderTest, TwoThreadsDrawingAtOnceGetTheOneThreadPixels) {
  ASSERT_TRUE(Init());
  WhiteRaster alone(300, 260);
  PaintLabels(alone.dc);
  ASSERT_FALSE(alone.Ink().EsVacio());
  renderer.Delete();
  for (int round = 0; round < 3; ++round) {
    // Empty caches: both threads fill them at once.
    TFontRender fresh;
    TStringErr_i err;
    ASSERT_TRUE(fresh.Init(err));
    WhiteRaster a(300, 260), b(300, 260);
    std::thread ta([&] { PaintLabels(a.dc); });
    std::thread tb([&] { PaintLabels(b.dc); });
    ta.join();
    tb.join();
    fresh.Delete();
    EXPECT_TRUE(a.px == alone.px);
    EXPECT_TRUE(b.px == alone.px);
  }
}

// Each thread's set-font request holds for that thread only: a worker's bold
// labels neither take nor give the main thread's regular face.
TEST_F(FontRenderTest, ThreadsKeepTheirOwnFonts) {
  ASSERT_TRUE(Init());
  WhiteRaster regular(300, 260), bold(300, 260);
  PaintLabels(regular.dc);
  PaintLabels(bold.dc, eFontBold);
  ASSERT_FALSE(regular.px == bold.px);
  // Each thread paints fresh pictures again and again while the other
  // selects its own font in between.
  int wrongA = 0, wrongB = 0;
  std::thread ta([&] {
    for (int k = 0; k < 15; ++k) {
      WhiteRaster a(300, 260);
      PaintLabels(a.dc);
      wrongA += !(a.px == regular.px);
    }
  });
  std::thread tb([&] {
    for (int k = 0; k < 15; ++k) {
      WhiteRaster b(300, 260);
      PaintLabels(b.dc, eFontBold);
      wrongB += !(b.px == bold.px);
    }
  });
  ta.join();
  tb.join();
  EXPECT_EQ(wrongA, 0);
  EXPECT_EQ(wrongB, 0);
}

}  // namespace
