// The tab skin: its images come once from the skins folder of a program
// folder made by each test, a missing one is reported once, and the arrow
// and face painters draw what the images and fills say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/ui/controls/skin_test_support.h"
#include "ui/controls/skinpestanyas.h"

namespace {

using idc_test::IDCCanvas;
using skin_test::Px;

constexpr int kSkinError = 32001;
const char* const kFiles[] = {"over_background.png", "x_repose.png",   "x_over.png",
                              "x_pressed.png",       "new_window.png", "CursorUp16.png"};

class TabSkin : public skin_test::SkinFolder {
 protected:
  void TearDown() override {
    TSkinPestanyas::DeleteGlobals();
    SkinFolder::TearDown();
  }
  void WriteAll(const char* except = nullptr) {
    for (const char* f : kFiles)
      if (!except || std::string(f) != except) WriteSolid(f, 12, 12, TColorIG(10, 20, 30));
  }
  // An 8 × 8 arrow: the upper half red, the lower half green.
  void WriteArrow() {
    Write("CursorUp16.png", 8, 8, [](int, int y) { return Px{y < 4 ? TColorIG(255, 0, 0) : TColorIG(0, 255, 0)}; });
  }
};

TEST_F(TabSkin, AllImagesLoadOnceAndTheFacesGetTheirFills) {
  WriteAll();
  TSkinPestanyas& s = *TSkinPestanyas::Get();
  EXPECT_EQ(s.estado, 0);
  s.InitPestanyas();
  EXPECT_EQ(s.estado, 1);
  EXPECT_TRUE(reports.got.empty());
  EXPECT_EQ(s.dibX.Width(), 12);
  EXPECT_EQ(s.dibFlecha.AHeight(), 12);
  EXPECT_NE(s.tabOver.stretch.source, nullptr);
  EXPECT_EQ(s.tab.stretch.source, nullptr);  // the plain faces only fill
  EXPECT_EQ(s.tab.color, TColorIG(206, 205, 206));
  EXPECT_EQ(s.tabSelected.color, TColorIG(248, 248, 248));
  EXPECT_EQ(s.tabFocused.color, TColorIG(248, 248, 248));
  EXPECT_EQ(s.tabOver.color, TColorIG(255, 255, 0));

  // Loaded once: the folder is not read again.
  std::filesystem::remove_all(Skins());
  s.InitPestanyas();
  EXPECT_EQ(s.estado, 1);
  EXPECT_EQ(s.dibX.Width(), 12);
  EXPECT_TRUE(reports.got.empty());
}

TEST_F(TabSkin, AMissingImageIsReportedOnceLeftEmptyAndNeverRetried) {
  WriteAll("x_over.png");
  TSkinPestanyas& s = *TSkinPestanyas::Get();
  s.InitPestanyas();
  EXPECT_EQ(s.estado, 2);
  const auto texts = reports.Texts(kSkinError);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("x_over.png"), std::string::npos) << texts[0];
  EXPECT_TRUE(s.dibXover.Es_Vacio(1));
  // The others still loaded, the later ones included.
  EXPECT_EQ(s.dibXpressed.Width(), 12);
  EXPECT_EQ(s.dibFlecha.Width(), 12);

  WriteSolid("x_over.png", 12, 12, TColorIG(1, 2, 3));
  s.InitPestanyas();
  EXPECT_EQ(s.estado, 2);
  EXPECT_TRUE(s.dibXover.Es_Vacio(1));
  EXPECT_EQ(reports.Texts(kSkinError).size(), 1u);
}

TEST_F(TabSkin, ImagesAreReadBelowTheSkinsFolderOfTheProgram) {
  WriteSolid("sub/pic.png", 5, 3, TColorIG(7, 8, 9));
  TDibIG dib;
  ASSERT_TRUE(CargaImagenSkinB("sub\\pic.png", dib));  // either separator
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.GetPixel(2, 1).valor & 0xFFFFFFu, TColorIG(7, 8, 9).valor);

  EXPECT_FALSE(CargaImagenSkinB("none.png", dib));
  EXPECT_TRUE(dib.Es_Vacio(1));
  ASSERT_EQ(reports.Texts(kSkinError).size(), 1u);
}

TEST_F(TabSkin, AReportWithoutTextNamesThePath) {
  WarnErrorFileSkins(TStringNomFitx("/p/symbols/skins/a.png"), "");
  WarnErrorFileSkins(TStringNomFitx("/p/symbols/skins/b.png"), "reader says no");
  const auto texts = reports.Texts(kSkinError);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Skin error: /p/symbols/skins/a.png");
  EXPECT_EQ(texts[1], "reader says no");
}

TEST_F(TabSkin, AFaceWithoutImagePaintsItsFill) {
  TImageTab face;
  face.color = TColorIG(0, 0, 200);
  IDCCanvas c(20, 10);
  face.Pinta(c.dc, TRectIG(2, 2, 12, 8));
  EXPECT_EQ(c.at(5, 5), 0x0000C8u);
  EXPECT_EQ(c.at(15, 5), idc_test::kBlack);
  EXPECT_EQ(c.at(5, 9), idc_test::kBlack);
}

TEST_F(TabSkin, TheArrowIsFittedTurnedAndHalfTransparentUnlessLit) {
  WriteAll();
  WriteArrow();
  TSkinPestanyas& s = *TSkinPestanyas::Get();
  // An 8-pixel arrow in a 20 × 20 box doubles to 16, centred: 2 .. 18.
  {
    IDCCanvas c(20, 20);
    s.PintaFlecha(c.dc, TRectIG(0, 0, 20, 20), 0, 1);
    EXPECT_EQ(c.at(10, 3), idc_test::kRedPx);
    EXPECT_EQ(c.at(10, 16), idc_test::kGreenPx);
    EXPECT_EQ(c.at(1, 10), idc_test::kBlack);
    EXPECT_EQ(c.at(18, 10), idc_test::kBlack);
  }
  {
    IDCCanvas c(20, 20);
    s.PintaFlecha(c.dc, TRectIG(0, 0, 20, 20), 2, 1);  // pointing down
    EXPECT_EQ(c.at(10, 3), idc_test::kGreenPx);
    EXPECT_EQ(c.at(10, 16), idc_test::kRedPx);
  }
  {
    IDCCanvas c(20, 20);
    s.PintaFlecha(c.dc, TRectIG(0, 0, 20, 20), 0, 0);
    const uint32_t px = c.at(10, 3);
    EXPECT_NEAR(int(px >> 16), 128, 2) << std::hex << px;
    EXPECT_EQ(px & 0xFFFFu, 0u);
  }
  {
    // A box smaller than the image halves it: 4 × 4 in the middle of 6 × 6.
    IDCCanvas c(6, 6);
    s.PintaFlecha(c.dc, TRectIG(0, 0, 6, 6), 0, 1);
    EXPECT_EQ(c.at(3, 1), idc_test::kRedPx);
    EXPECT_EQ(c.at(3, 4), idc_test::kGreenPx);
    EXPECT_EQ(c.at(3, 0), idc_test::kBlack);
  }
}

TEST_F(TabSkin, WithoutAnArrowImageNothingIsDrawn) {
  WriteAll("CursorUp16.png");
  IDCCanvas c(20, 20);
  TSkinPestanyas::Get()->PintaFlecha(c.dc, TRectIG(0, 0, 20, 20), 0, 1);
  EXPECT_EQ(c.Count(idc_test::kBlack), 400);
}

}  // namespace
