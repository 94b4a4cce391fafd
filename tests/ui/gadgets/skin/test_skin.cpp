// The program's skin: palettes from their defaults and the skin sections of
// gps.ini, images loaded once from the skins folder of a program folder made
// by each test, command pictures cut from sheets, and the small painters.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/drawing/idc.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/foundation/drawing/idc_test_support.h"
#include "tests/ui/controls/skin_test_support.h"
#include "ui/controls/skinpestanyas.h"
#include "ui/gadgets/skin/skin.h"

namespace {

using idc_test::IDCCanvas;
using skin_test::FramePixel;
using skin_test::Px;

constexpr int kSkinError = 32001;

// System colours that no palette would give by chance.
uint32_t FakeSystemColour(int index) { return TColorIG(3 * index, 100 + index, 200 - index).valor; }

TColorIG System(int index) { return TColorIG(FakeSystemColour(index)); }

// The alpha byte of a 32-bit top-down bitmap.
int Alpha(const TDibIG& d, int x, int y) { return d.GetBits()[int64_t(y) * d.LineSizeBytes() + 4 * x + 3]; }

uint32_t Rgb(TColorIG c) { return c.valor & 0xFFFFFFu; }

class Skin : public skin_test::SkinFolder {
 protected:
  std::unique_ptr<TConfig> config;
  TSysColorProvider savedProvider = nullptr;
  DString savedFont;

  void SetUp() override {
    SkinFolder::SetUp();
    savedProvider = GetSysColorProvider();
    SetSysColorProvider(&FakeSystemColour);
    savedFont = IDC::GetDefaultFontName();
  }
  void TearDown() override {
    Config = nullptr;
    config.reset();
    std::remove(GpsIni().c_str());
    IDC::SetDefaultFontName(savedFont);
    SetSysColorProvider(savedProvider);
    TSkinPestanyas::DeleteGlobals();
    SkinFolder::TearDown();
  }
  static std::string GpsIni() { return platform::DataFolder() + "/gps.ini"; }
  // The program's settings over a gps.ini holding this text.
  void Settings(const char* text) {
    std::filesystem::create_directories(platform::DataFolder());
    std::ofstream(GpsIni(), std::ios::binary | std::ios::trunc) << text;
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Init();
  }
};

TEST_F(Skin, AnUnforcedInitReadsOnlyWhenTheNightFlagChanged) {
  Settings("[SkinDay]\nBackground=0x00102030\n[SkinNight]\nBackground=0x00010203\n");
  TSkinVornalis skin;
  EXPECT_EQ(skin.visionNocturna, -1);
  skin.Init(false);
  EXPECT_EQ(skin.visionNocturna, 0);
  EXPECT_EQ(skin.colorBackground, TColorIG(0x30, 0x20, 0x10));

  // gps.ini edited: nothing is read while the palette stays.
  ASSERT_TRUE(Config->SetValorStr("SkinDay", "Background", "0x00405060", false));
  skin.Init(false);
  EXPECT_EQ(skin.colorBackground, TColorIG(0x30, 0x20, 0x10));
  skin.Init(true);
  EXPECT_EQ(skin.colorBackground, TColorIG(0x60, 0x50, 0x40));

  Config->Vision_Nocturna = 1;
  skin.Init(false);
  EXPECT_EQ(skin.visionNocturna, 1);
  EXPECT_STREQ(skin.GetSkinSection(), "SkinNight");
  EXPECT_EQ(skin.colorBackground, TColorIG(3, 2, 1));
}

TEST_F(Skin, StoredValuesAreHexadecimalWithRedInTheLowByte) {
  Settings(
      "[SkinDay]\nBackground=0xFF0000\nBackgroundWin=0x85000000\nTextWin=0x0000FF\n"
      "MenuSelectedBackground=0x00FF00\nMenu_en_ToolBar=0\nFont=DejaVu Sans\n");
  TSkinVornalis skin;
  skin.Init(false);
  EXPECT_EQ(skin.colorBackground, TColorIG(0, 0, 255));  // pure blue
  // A value standing for system colour 5 becomes that colour.
  EXPECT_EQ(skin.colorBackgroundWin, System(5));
  EXPECT_EQ(skin.colorMenuSelectedBackground, TColorIG(0, 255, 0));
  EXPECT_EQ(skin.Menu_en_ToolBar, 0);
  EXPECT_EQ(skin.Menus_Owner_Draw, 1);
  EXPECT_EQ(std::string(skin.fontName.c_str()), "DejaVu Sans");
  EXPECT_EQ(std::string(IDC::GetDefaultFontName().c_str()), "DejaVu Sans");
  // The tab skin: the strip takes the default background, the first line
  // the text colour read.
  EXPECT_EQ(TSkinPestanyas::Get()->colorBk, TColorIG(245, 245, 245));
  EXPECT_EQ(TSkinPestanyas::Get()->colorLinea1, TColorIG(255, 0, 0));
  // The dark selection comes from the default, not the stored colour.
  TColorIG dark = System(13);
  dark.MultiplicaPor(0.6f);
  EXPECT_EQ(skin.colorMenuSelectedBkDark, dark);
}

TEST_F(Skin, DayAndNightDefaults) {
  Settings("");
  TSkinVornalis skin;
  skin.Init(false);
  EXPECT_EQ(skin.colorBackground, TColorIG(245, 245, 245));
  EXPECT_EQ(skin.colorBackgroundWin, System(5));
  EXPECT_EQ(skin.colorBkOver, TColorIG(230, 230, 230));
  EXPECT_EQ(skin.colorTextWin, System(8));
  EXPECT_EQ(skin.colorToolBar_bk1, TColorIG(240, 240, 240));
  EXPECT_EQ(skin.colorToolBar_ActvOverBk, TColorIG(122, 122, 122, 7));
  EXPECT_EQ(skin.colorToolBar_ActvOverBk.Alpha(), 7);
  EXPECT_EQ(skin.colorMenuBackground, System(4));
  EXPECT_EQ(skin.colorMenuBackgroundMain, TColorIG(245, 245, 245));
  EXPECT_EQ(skin.colorMenuSelectedBackground, System(13));
  // 0.6 × (39, 113, 187), each channel cut.
  EXPECT_EQ(skin.colorMenuSelectedBkDark, TColorIG(23, 67, 112));
  EXPECT_EQ(skin.colorMenuSeparator, TColorIG(153, 153, 153));
  EXPECT_EQ(std::string(skin.fontName.c_str()), "Tahoma");
  EXPECT_EQ(skin.Menu_en_ToolBar, 1);
  EXPECT_EQ(skin.Menus_Owner_Draw, 1);

  Config->Vision_Nocturna = 1;
  skin.Init(false);
  EXPECT_EQ(skin.colorBackground, TColorIG(0, 0, 0));
  EXPECT_EQ(skin.colorBkOver, TColorIG(40, 40, 40));
  EXPECT_EQ(skin.colorTextWin, TColorIG(255, 255, 255));
  EXPECT_EQ(skin.colorToolBar_bk1, TColorIG(0, 0, 0));
  EXPECT_EQ(skin.colorToolBar_DownBk, TColorIG(62, 62, 62));  // as by day
  EXPECT_EQ(skin.colorToolBar_ActvOverBk.Alpha(), 7);
  EXPECT_EQ(skin.colorMenuSelectedBackground, TColorIG(0, 0, 255));
  EXPECT_EQ(skin.colorMenuSelectedBkDark, TColorIG(0, 0, 153));
  EXPECT_EQ(skin.colorMenuSeparator, TColorIG(255, 255, 255));
  EXPECT_EQ(TSkinPestanyas::Get()->colorBk, TColorIG(0, 0, 0));
}

// ---- command pictures ----

class CommandImage : public Skin {
 protected:
  TSkinVornalis skin;
  // Frame f's pixel (x, y) of a sheet of that side, as read back.
  static uint32_t Expected(int f, int side, int x, int y) { return Rgb(FramePixel(f * side + x, y, side).colour); }
  static void ExpectFrame(const TDibIG& out, int f, int side) {
    ASSERT_EQ(out.Width(), side);
    ASSERT_EQ(out.AHeight(), side);
    EXPECT_LT(out.Height(), 0) << "top-down";
    for (int y : {0, side / 2, side - 1})
      for (int x : {0, side / 3, side - 1})
        ASSERT_EQ(Rgb(out.GetPixel(x, y)), Expected(f, side, x, y)) << "frame " << f << " at " << x << "," << y;
  }
};

TEST_F(CommandImage, FramesOfTheCommandSheet) {
  WriteSheet("buttons24.png", 24, 8);
  TDibIG out;
  ASSERT_TRUE(skin.GetCommandImage(5, "", out));
  ExpectFrame(out, 5, 24);  // starts at x = 120
  ASSERT_TRUE(skin.GetCommandImage(1, ".icomm3", out));
  ExpectFrame(out, 3, 24);
  EXPECT_FALSE(skin.GetCommandImage(5, "0", out));
  EXPECT_FALSE(skin.GetCommandImage(-1, "", out));
  EXPECT_FALSE(skin.GetCommandImage(8, "", out));  // past the last frame
  EXPECT_TRUE(reports.got.empty());
}

TEST_F(CommandImage, NamedSheetsReplaceTheIconNumber) {
  WriteSheet("buttonsCampos24.png", 24, 10);
  WriteSheet("elements20.png", 20, 4);
  TDibIG out;
  ASSERT_TRUE(skin.GetCommandImage(2, ".campo7", out));
  ExpectFrame(out, 7, 24);
  ASSERT_TRUE(skin.GetCommandImage(0, ".elems3", out));
  ExpectFrame(out, 3, 20);
}

TEST_F(CommandImage, ASheetWithoutAlphaTakesItsBottomRightColourAsTransparent) {
  WriteSheet("buttonsCampos24.png", 24, 2, 24);
  TDibIG out;
  ASSERT_TRUE(skin.GetCommandImage(0, ".campo1", out));
  ASSERT_EQ(out.Bits_Per_Pixel(), 32);
  // The sheet's last pixel (x 47, y 23) is frame 1's (23, 23).
  EXPECT_EQ(Alpha(out, 23, 23), 0);
  EXPECT_EQ(Alpha(out, 0, 0), 255);
  EXPECT_EQ(Alpha(out, 23, 22), 255);
}

TEST_F(CommandImage, TheCommandSheetKeepsItsOwnAlpha) {
  Write("buttons24.png", 48, 24, [](int x, int y) { return Px{TColorIG(x, y, 9), x < 24 ? 255 : (y < 12 ? 0 : 100)}; });
  TDibIG out;
  ASSERT_TRUE(skin.GetCommandImage(1, "", out));
  ASSERT_EQ(out.Bits_Per_Pixel(), 32);
  EXPECT_EQ(Alpha(out, 3, 2), 0);
  EXPECT_EQ(Alpha(out, 3, 20), 100);
  EXPECT_EQ(Rgb(out.GetPixel(3, 20)), Rgb(TColorIG(27, 20, 9)));
}

TEST_F(CommandImage, ASheetUnderSixteenPixelsGivesNothing) {
  WriteSheet("buttons24.png", 12, 8);
  TDibIG out;
  EXPECT_FALSE(skin.GetCommandImage(1, "", out));
}

TEST_F(CommandImage, AnyOtherNameIsAnImageBelowTheSkinsFolder) {
  WriteSolid("own/pic.png", 30, 10, TColorIG(1, 2, 3));
  TDibIG out;
  ASSERT_TRUE(skin.GetCommandImage(4, "own\\pic.png", out));
  EXPECT_EQ(out.Width(), 30);
  const std::string absolute = Skins() + "/own/pic.png";
  ASSERT_TRUE(skin.GetCommandImage(4, absolute.c_str(), out));
  EXPECT_EQ(out.AHeight(), 10);

  EXPECT_FALSE(skin.GetCommandImage(4, "own/none.png", out));
  EXPECT_EQ(reports.Texts(72001).size(), 1u);
  EXPECT_TRUE(reports.Texts(kSkinError).empty());
}

TEST_F(CommandImage, AMissingSheetIsReportedOnce) {
  TDibIG out;
  EXPECT_FALSE(skin.GetCommandImage(1, "", out));
  EXPECT_FALSE(skin.GetCommandImage(2, "", out));
  const auto texts = reports.Texts(kSkinError);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("buttons24.png"), std::string::npos) << texts[0];
}

// ---- property images and their frames ----

TEST_F(Skin, PropertyImagesLoadOnceAndMissingOnesAreReportedOncePerLoad) {
  Write("buttons_more.png", 30, 10, [](int x, int) { return Px{TColorIG(x, 0, 0)}; });
  WriteSheet("props_arrows_nav.png", 9, 8);
  TSkinVornalis skin;
  skin.InitPropiedades();
  EXPECT_EQ(skin.estadoPropiedades, 1);
  // Ten other files, the section background read twice.
  const auto texts = reports.Texts(kSkinError);
  EXPECT_EQ(texts.size(), 10u);
  int sections = 0;
  for (const auto& t : texts) sections += t.find("props_background_section.png") != std::string::npos;
  EXPECT_EQ(sections, 2);
  EXPECT_TRUE(skin.butNormal.dib.Es_Vacio(1));
  EXPECT_EQ(skin.butNormal.source, nullptr);

  skin.InitPropiedades();
  EXPECT_EQ(reports.Texts(kSkinError).size(), 10u);

  struct Case {
    bool a, b;
    int frame;
  };
  for (const Case& c : {Case{true, true, 2}, Case{false, true, 2}, Case{true, false, 0}, Case{false, false, 1}})
    EXPECT_EQ(skin.buttons_more_GetRect(c.a, c.b), TRectIG(10 * c.frame, 0, 10 * c.frame + 10, 10))
        << c.a << c.b;

  // Navigation arrows: state 0 .. 3, the second arrow from the other end.
  struct Nav {
    bool second, s1, s2, s0;
    int frame;
  };
  for (const Nav& n : {Nav{false, true, true, true, 0}, Nav{false, true, true, false, 1},
                       Nav{false, false, true, false, 2}, Nav{false, false, false, false, 3},
                       Nav{true, false, false, true, 7}, Nav{true, false, false, false, 4}}) {
    TRectIG r;
    EXPECT_TRUE(skin.Rect_props_arrows_nav(r, n.second, n.s1, n.s2, n.s0));
    EXPECT_EQ(r, TRectIG(9 * n.frame, 0, 9 * n.frame + 9, 9)) << n.frame;
  }
}

TEST_F(Skin, TheSectionBackgroundHasANegativeCopy) {
  WriteSolid("props_background_section.png", 30, 30, TColorIG(10, 20, 30));
  TSkinVornalis skin;
  skin.InitPropiedades();
  EXPECT_EQ(skin.bkSection.source, &skin.bkSection.dib);
  EXPECT_EQ(Rgb(skin.bkSection.dib.GetPixel(5, 5)), Rgb(TColorIG(10, 20, 30)));
  EXPECT_EQ(Rgb(skin.bkSectionNegative.dib.GetPixel(5, 5)), Rgb(TColorIG(245, 235, 225)));
  EXPECT_EQ(skin.bkSection.borders, TRectIG(10, 10, 10, 10));
}

TEST_F(Skin, TheLegendIsCompleteOrFailedForGood) {
  TSkinVornalis skin;
  for (const char* f : {"vcolor_title_background.png", "vcolor_background.png", "vcolor_shadow_bar.png"})
    WriteSolid(f, 24, 24, TColorIG(1, 1, 1));
  skin.InitVColor();
  EXPECT_EQ(skin.estadoVColor, 2);
  WriteSolid("vcolor_indicador.png", 4, 4, TColorIG(1, 1, 1));
  skin.InitVColor();
  EXPECT_EQ(skin.estadoVColor, 2);

  TSkinVornalis complete;
  complete.InitVColor();
  EXPECT_EQ(complete.estadoVColor, 1);
}

// ---- painters ----

class Painters : public Skin {
 protected:
  TSkinVornalis skin;
  static constexpr uint32_t kFrame[3] = {0xFF0000u, 0x00FF00u, 0x0000FFu};
  static TColorIG FrameColour(int f) {
    return f == 0 ? TColorIG(255, 0, 0) : f == 1 ? TColorIG(0, 255, 0) : TColorIG(0, 0, 255);
  }
  // Three square frames side by side, red, green and blue.
  void WriteFrames(const char* name, int side, int h) {
    Write(name, 3 * side, h, [side](int x, int) { return Px{FrameColour(x / side)}; });
  }
};

TEST_F(Painters, TheTickNeedsAnImageTwentySixHigh) {
  WriteFrames("checkedbutton.png", 24, 24);
  IDCCanvas c(120, 60);
  skin.Pinta_Menu_Checked(c.dc, TRectIG(10, 10, 110, 40), false, true);
  EXPECT_EQ(c.Count(idc_test::kBlack), 120 * 60);
}

TEST_F(Painters, TheTickLandsAtTheRightOrOverTheGrownRectangle) {
  WriteFrames("checkedbutton.png", 26, 26);
  ASSERT_NE(skin.GetMenuCheckedImage(), nullptr);
  EXPECT_EQ(TSkinVornalis::GetHeight_Menu_Checked(), 26);
  struct Case {
    TRectIG r;
    bool withIcon, atRight;
    TRectIG painted;
    int frame;  // x = 26 with an icon, 52 without
  };
  for (const Case& k : {
           // A 26-pixel square at the right edge, from the top of r.
           Case{TRectIG(10, 10, 110, 40), false, true, TRectIG(84, 10, 110, 36), 2},
           Case{TRectIG(10, 10, 110, 40), true, true, TRectIG(84, 10, 110, 36), 1},
           // r grown by one pixel and moved one up and left.
           Case{TRectIG(10, 10, 36, 36), true, false, TRectIG(8, 8, 36, 36), 1},
       }) {
    IDCCanvas c(120, 60);
    skin.Pinta_Menu_Checked(c.dc, k.r, k.withIcon, k.atRight);
    const TRectIG& p = k.painted;
    EXPECT_EQ(c.at(p.left, p.top), kFrame[k.frame]) << p.left;
    EXPECT_EQ(c.at(p.right - 1, p.bottom - 1), kFrame[k.frame]) << p.left;
    EXPECT_EQ(c.at(p.left - 1, p.top), idc_test::kBlack) << p.left;
    EXPECT_EQ(c.at(p.left, p.bottom), idc_test::kBlack) << p.left;
    EXPECT_EQ(c.Count(kFrame[k.frame]), p.Width() * p.Height()) << p.left;
  }
}

TEST_F(Painters, AMissingTickIsReportedOnce) {
  EXPECT_EQ(skin.GetMenuCheckedImage(), nullptr);
  IDCCanvas c(40, 40);
  skin.Pinta_Menu_Checked(c.dc, TRectIG(0, 0, 40, 40), false, false);
  EXPECT_EQ(reports.Texts(kSkinError).size(), 1u);
}

TEST_F(Painters, CloseAndAddButtonsPickTheirFrameAndPlaceTheRectangle) {
  WriteSolid("x_repose.png", 8, 8, FrameColour(0));
  WriteSolid("x_over.png", 8, 8, FrameColour(1));
  WriteSolid("x_pressed.png", 8, 8, FrameColour(2));
  WriteFrames("new_window.png", 8, 8);
  struct Case {
    int flags;
    int frame;
  };
  for (const Case& k : {Case{0, 0}, Case{4, 1}, Case{0x10, 2}, Case{0x14, 2}}) {
    for (bool add : {false, true}) {
      IDCCanvas c(60, 30);
      TRectIG r(0, 0, 40, 20);
      if (add) skin.Pinta_BotonAd(c.dc, r, k.flags);
      else skin.Pinta_BotonCerrarX(c.dc, r, k.flags);
      // Against the right edge, 8 + 2 wide, centred on 10, 8 high.
      EXPECT_EQ(r, TRectIG(30, 6, 40, 14)) << k.flags << add;
      EXPECT_EQ(c.at(35, 10), kFrame[k.frame]) << k.flags << add;
      EXPECT_EQ(c.Count(kFrame[k.frame]), 10 * 8) << k.flags << add;
    }
  }
  // Screen scale 2: twice as high about the middle, twice as wide.
  IDCCanvas c(60, 30);
  c.dc.screenScale = 2.0f;
  TRectIG r(0, 0, 40, 20);
  skin.Pinta_BotonCerrarX(c.dc, r, 0);
  EXPECT_EQ(r, TRectIG(30, 2, 50, 18));
  // 0x20 keeps the rectangle.
  IDCCanvas k(60, 30);
  k.dc.SetHalftoneMode(false);  // nearest pixel: no neighbouring frame bleeds in
  TRectIG kept(4, 4, 20, 20);
  skin.Pinta_BotonAd(k.dc, kept, 0x24);
  EXPECT_EQ(kept, TRectIG(4, 4, 20, 20));
  EXPECT_EQ(k.Count(kFrame[1]), 16 * 16);
}

TEST_F(Painters, APlainButtonIsOutlinedAndFilled) {
  IDCCanvas c(30, 20);
  skin.PintaBoton(c.dc, TRectIG(2, 2, 22, 12), false, "OK", false);
  EXPECT_EQ(c.at(2, 5), idc_test::kBlack);
  EXPECT_EQ(c.at(10, 7), 0xFFFFFFu);
  IDCCanvas p(30, 20);
  p.dc.SetPen(TColorIG(255, 0, 0));
  p.dc.SetBrush(TColorIG(255, 0, 0));
  p.dc.Rectangle(TRectIG(0, 0, 30, 20));
  skin.PintaBoton(p.dc, TRectIG(2, 2, 22, 12), true, "OK", false);
  EXPECT_EQ(p.at(2, 5), idc_test::kBlack);
  EXPECT_EQ(p.at(10, 7), 0x999999u);
  EXPECT_EQ(p.at(21, 11), idc_test::kBlack);
  EXPECT_EQ(p.at(22, 7), idc_test::kRedPx);
  EXPECT_EQ(p.at(10, 12), idc_test::kRedPx);
}

TEST(SkinTolbrin, AmountsTakeTheirColourByMode) {
  const TSkinTolbrin t;
  struct Case {
    float x;
    int mode;
    TColorIG c;
  };
  for (const Case& k : {Case{0.5f, 0, {28, 141, 123}}, Case{-0.5f, 0, {185, 83, 76}}, Case{0.01f, 0, {198, 198, 198}},
                        Case{0.01f, 1, {0, 0, 0}}, Case{0.02f, 2, {255, 255, 255}}, Case{-0.005f, 2, {0, 0, 0}},
                        Case{0.5f, 3, {38, 192, 167}}, Case{-0.5f, 3, {236, 106, 97}}, Case{0.0f, 3, {244, 244, 244}}})
    EXPECT_EQ(t.colorPorGasto(k.x, k.mode), k.c) << k.x << " " << k.mode;
  EXPECT_EQ(t.colores[8], TColorIG(38, 192, 167));
}

}  // namespace
