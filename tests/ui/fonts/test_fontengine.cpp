// The font engine: DejaVu Sans measured and drawn against FreeType's own
// metrics, the manager's loading and fallbacks, the caches and the layout.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>

#include "foundation/drawing/idc.h"
#include "tests/temp_folder.h"
#include "tests/ui/fonts/font_test_support.h"
#include "ui/fonts/pdauiengine_font.h"
#include "ui/fonts/pdauiengine_fontmanager.h"
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

namespace {

using font_test::kDejaVuSans;
using font_test::Text;
using TTF = TPDAUIEngineFontRendererTTF;

class FreeTypeFace {
 public:
  FreeTypeFace() {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, kDejaVuSans, 0, &face) != 0) face = nullptr;
  }
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }
  int LineHeightAt(int pixel) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel));
    return int(face->size->metrics.height / 64);
  }
  FT_Face face = nullptr;

 private:
  FT_Library library_ = nullptr;
};

struct Loaded {
  TTF renderer;
  bool ok = false;
  Loaded() {
    TStringErr_i err;
    ok = renderer.Load(TStringNomFitx(kDejaVuSans), err);
  }
};

TEST(FontEngine, DejaVuSansAgainstFreeTypesOwnMetrics) {
  Loaded dejavu;
  FreeTypeFace ft;
  ASSERT_TRUE(dejavu.ok && ft.face);
  const char* text = "Hidden Lake 48";  // holds no pair of the automatic kerning
  const TColorIG black(0, 0, 0);
  for (int size : {12, 20, 32}) {
    SCOPED_TRACE(size);
    TPDAUIEngineFont font;
    font.size = size;
    TTF::TCachedSize* entry = dejavu.renderer.GetOrCreateCachedSize(font);
    // The pixel size is the first from 9 whose line height reaches the size.
    const int pixel = entry->pixelSize;
    EXPECT_GE(ft.LineHeightAt(pixel), size);
    if (pixel > 9) {
      EXPECT_LT(ft.LineHeightAt(pixel - 1), size);
    }
    ft.LineHeightAt(pixel);
    EXPECT_EQ(entry->ascender, int(ft.face->size->metrics.ascender / 64));
    EXPECT_EQ(entry->descender, int(ft.face->size->metrics.descender / 64));

    // FreeType's own placement: advances in whole pixels, the first glyph's
    // left bearing taken off, the baseline at size + descender.
    const int left = 20, top = 20;
    const int baseline = top + size + int(ft.face->size->metrics.descender / 64);
    int pen = 0;
    TRectIG ink(0, 0, 0, 0);
    bool any = false;
    for (const char* p = text; *p; ++p) {
      ASSERT_EQ(FT_Load_Char(ft.face, FT_ULong(*p), FT_LOAD_RENDER), 0);
      const FT_GlyphSlot g = ft.face->glyph;
      if (p == text) pen = -g->bitmap_left;
      for (int row = 0; row < int(g->bitmap.rows); ++row)
        for (int col = 0; col < int(g->bitmap.width); ++col) {
          if (g->bitmap.buffer[row * g->bitmap.pitch + col] == 0) continue;
          const TRectIG px(left + pen + g->bitmap_left + col, baseline - g->bitmap_top + row, 0, 0);
          const TRectIG one(px.left, px.top, px.left + 1, px.top + 1);
          if (!any) ink = one;
          ink.Crece_Incluyendo(one);
          any = true;
        }
      pen += int(g->advance.x / 64);
    }
    const TSizeIG measured = dejavu.renderer.Measure(font, DString(text), -1, 0, nullptr);
    EXPECT_EQ(measured.width, pen);
    EXPECT_EQ(measured.height, size + 1);

    const TRectIG area(left, top, left + pen + 10, top + size + 1);
    TRectIG expected;
    ASSERT_TRUE(Interseccion_Rect(ink, area, expected));
    font_test::WhiteRaster raster(pen + 60, size + 60);
    font_test::WhiteGdi gdi(pen + 60, size + 60);
    for (IDC* dc : {static_cast<IDC*>(&raster.dc), static_cast<IDC*>(&gdi.dc)}) {
      DString t(text);
      TRectIG r = area;
      EXPECT_TRUE(dejavu.renderer.Draw(dc, font, black, nullptr, t, r, 0, -1, -1));
    }
    EXPECT_EQ(Text(raster.Ink()), Text(expected)) << "rasterizer";
    EXPECT_EQ(Text(gdi.Ink()), Text(expected)) << "GDI";
  }
}

// Copies of DejaVu Sans under other names, and a file that is no font.
struct FontFiles {
  TempFolder folder;
  std::string Copy(const char* name) {
    std::filesystem::copy_file(kDejaVuSans, folder / name, std::filesystem::copy_options::overwrite_existing);
    return folder / name;
  }
};

TEST(FontManager, LoadsTrueTypeFilesAndFindsThemByFamilyOrAlias) {
  FontFiles files;
  TPDAUIEngineFontManager manager;
  ASSERT_TRUE(manager.LoadFont(TStringNomFitx(files.Copy("LiberationSans-Regular.ttf").c_str()), DString(),
                               DString("Arial")));
  for (const char* name : {"Liberation Sans", "liberation sans", "Arial", "ARIAL"}) EXPECT_TRUE(manager.IsFontLoaded(name)) << name;
  EXPECT_FALSE(manager.IsFontLoaded("LiberationSans-Regular"));
  EXPECT_TRUE(manager.IsFileLoaded("liberationsans-regular.TTF"));
  // The first font loaded names the default font description.
  EXPECT_STREQ(TPDAUIEngineFont().name.c_str(), "Liberation Sans");

  for (const char* refused : {"Times.fon", "Times.vfont"})
    EXPECT_FALSE(manager.LoadFont(TStringNomFitx(files.Copy(refused).c_str()), DString(), DString())) << refused;
  EXPECT_FALSE(manager.LoadFont(TStringNomFitx((files.folder / "Missing.ttf").c_str()), DString(), DString()));
  {
    std::ofstream junk(files.folder / "Junk.ttf");
    junk << "no font at all";
  }
  EXPECT_FALSE(manager.LoadFont(TStringNomFitx((files.folder / "Junk.ttf").c_str()), DString(), DString()));
  EXPECT_EQ(manager.NumFonts(), 1);
  for (const char* accepted : {"Times.TTF", "Courier.Otf"})
    EXPECT_TRUE(manager.LoadFont(TStringNomFitx(files.Copy(accepted).c_str()), DString(), DString())) << accepted;
  EXPECT_EQ(manager.NumFonts(), 3);
  EXPECT_TRUE(manager.IsFontLoaded("times"));

  // A name that is not loaded measures nothing, draws with "Arial", and its
  // glyphs come from the first font.
  TPDAUIEngineFont unknown;
  unknown.name = "Nowhere Sans";
  unknown.size = 16;
  EXPECT_EQ(manager.Measure(unknown, DString("Text"), -1, 0, nullptr).width, 0);
  font_test::WhiteRaster raster(100, 40);
  DString text("Text");
  TRectIG r(5, 5, 95, 30);
  EXPECT_TRUE(manager.Draw(&raster.dc, unknown, TColorIG(0, 0, 0), nullptr, text, r, 0, -1, -1));
  EXPECT_FALSE(raster.Ink().EsVacio());
  int advance = 0, top = 0;
  TRectIG glyph;
  EXPECT_NE(manager.GetFontCharBitmap("Nowhere Sans", u'A', 16, &glyph, advance, top), nullptr);
  EXPECT_GT(advance, 0);

  manager.UnloadFonts();
  EXPECT_STREQ(TPDAUIEngineFont().name.c_str(), "arial");
  EXPECT_FALSE(manager.Draw(&raster.dc, unknown, TColorIG(0, 0, 0), nullptr, text, r, 0, -1, -1));
  EXPECT_EQ(manager.GetFontCharBitmap("Nowhere Sans", u'A', 16, &glyph, advance, top), nullptr);
  EXPECT_EQ(manager.GetDebugMemoryUsed(), 80);
}

TEST(FontRendererTTF, SizeEntriesAndGlyphsAreCachedByTheirKeys) {
  Loaded dejavu;
  ASSERT_TRUE(dejavu.ok);
  TPDAUIEngineFont font;
  font.size = 12;
  TTF::TCachedSize* twelve = dejavu.renderer.GetOrCreateCachedSize(font);
  EXPECT_EQ(dejavu.renderer.GetOrCreateCachedSize(font), twelve);
  font.size = 13;
  EXPECT_NE(dejavu.renderer.GetOrCreateCachedSize(font), twelve);
  font.size = 1000;  // beyond what pixel size 100 reaches
  EXPECT_EQ(dejavu.renderer.GetOrCreateCachedSize(font)->pixelSize, 100);
  // Bold falls back to the bold file beside the regular one.
  font.size = 12;
  font.Bold = true;
  EXPECT_NE(dejavu.renderer.GetOrCreateCachedSize(font), twelve);
  font.Bold = false;

  TTF::TCachedChar* a = dejavu.renderer.GetOrCreateCachedChar(font, twelve, 'a');
  EXPECT_EQ(dejavu.renderer.GetOrCreateCachedChar(font, twelve, 'a'), a);
  TPDAUIEngineFont underlined(font);
  underlined.Underline = true;
  EXPECT_NE(dejavu.renderer.GetOrCreateCachedChar(underlined, twelve, 'a'), a);
  // Power-of-two sides with a one-pixel margin.
  for (TTF::TCachedChar* g : {a, dejavu.renderer.GetOrCreateCachedChar(font, twelve, 'W'),
                              dejavu.renderer.GetOrCreateCachedChar(font, twelve, ' ')}) {
    SCOPED_TRACE(g->code);
    const int w = g->bitmap.Width(), h = g->bitmap.AHeight();
    EXPECT_GE(w, std::max(2, g->bitmapWidth + 2));
    EXPECT_LT(w / 2, std::max(2, g->bitmapWidth + 2));
    EXPECT_GE(h, std::max(2, g->bitmapRows + 2));
    EXPECT_LT(h / 2, std::max(2, g->bitmapRows + 2));
  }
  // A glyph first asked for through a size entry that was found, not made,
  // is rendered at that entry's size, not at the size made last.
  Loaded fresh;
  int advance = 0, top = 0, freshAdvance = 0, freshTop = 0;
  TRectIG part, freshPart;
  ASSERT_NE(dejavu.renderer.GetFontCharBitmap(u'Q', 12, &part, advance, top), nullptr);
  ASSERT_NE(fresh.renderer.GetFontCharBitmap(u'Q', 12, &freshPart, freshAdvance, freshTop), nullptr);
  EXPECT_EQ(Text(part), Text(freshPart));
  EXPECT_EQ(advance, freshAdvance);
  EXPECT_EQ(top, freshTop);

  // A character the font lacks is rendered once too (FreeType's missing glyph).
  TTF::TCachedChar* missing = dejavu.renderer.GetOrCreateCachedChar(font, twelve, 0x10FFFF);
  EXPECT_EQ(dejavu.renderer.GetOrCreateCachedChar(font, twelve, 0x10FFFF), missing);
}

// The laid-out lines of a text at size 16 in DejaVu Sans, and the text as
// the layout rewrote it.
struct LaidOut {
  std::u16string text;
  VectorS<int> widths{4, 4}, spaces{4, 4}, heights{4, 4};
  VectorS<bool> ends{4, 4};
  TSizeIG size;
  LaidOut(TTF& r, const char16_t* t, int flags, int maxWidth, int maxLines) : text(t) {
    TPDAUIEngineFont font;
    font.size = 16;
    size = r.PrepareText(font, r.GetOrCreateCachedSize(font), text, flags, maxWidth, &widths, &spaces, &ends,
                         &heights, nullptr, maxLines, nullptr, 1.0f);
  }
};

TEST(FontRendererTTF, LayoutBreaksLinesAtTheWidth) {
  Loaded dejavu;
  ASSERT_TRUE(dejavu.ok);
  TTF& r = dejavu.renderer;
  TPDAUIEngineFont font;
  font.size = 16;
  const int hello = r.Measure(font, DString("hello"), -1, 0, nullptr).width;
  const int world = r.Measure(font, DString("world"), -1, 0, nullptr).width;

  // At a space: it becomes a line feed, and the first line leaves it out.
  LaidOut wrapped(r, u"hello world", eTextWordBreak, hello + 5, -1);
  EXPECT_TRUE(wrapped.text == u"hello\nworld");
  ASSERT_EQ(wrapped.widths.Numero(), 2);
  EXPECT_EQ(wrapped.widths[0], hello);
  EXPECT_EQ(wrapped.spaces[0], 0);
  EXPECT_FALSE(wrapped.ends[0]);
  EXPECT_TRUE(wrapped.ends[1]);
  EXPECT_EQ(wrapped.size.height, 2 * 17);
  EXPECT_LE(wrapped.widths[1], world + 1);

  // After a hyphen, which stays on the first line.
  LaidOut hyphen(r, u"hello-world", eTextWordBreak, hello + 5, -1);
  EXPECT_TRUE(hyphen.text == u"hello-\u0003world");
  // Inside a word longer than the width.
  LaidOut inside(r, u"hellohello", eTextWordBreak, hello + 2, -1);
  EXPECT_TRUE(inside.text == u"hello\u0003hello");
  // No more lines than the limit: the last runs on past the width.
  LaidOut limited(r, u"a b c d e f g h", eTextWordBreak, 20, 2);
  EXPECT_EQ(limited.widths.Numero(), 2);
  EXPECT_GT(limited.widths[1], 20);

  // Cut with an ellipsis: one dot, then spaces to the end.
  LaidOut cut(r, u"hello world", eTextWordEllipsis, hello, -1);
  const size_t dot = cut.text.find(u'.');
  ASSERT_NE(dot, std::u16string::npos);
  EXPECT_EQ(cut.text.find_first_not_of(u' ', dot + 1), std::u16string::npos);
  EXPECT_EQ(cut.text.size(), std::u16string(u"hello world").size());
  EXPECT_EQ(cut.widths[0], hello);

  // A tab moves to the next stop of four "a" bitmaps.
  const int stop = 4 * r.GetOrCreateCachedChar(font, r.GetOrCreateCachedSize(font), 'a')->bitmapWidth;
  EXPECT_EQ(LaidOut(r, u"\t", 0, -1, -1).size.width, stop);
  // The required size: 100 when the text fits at 100.
  TRectIG big(0, 0, 4000, 400);
  EXPECT_EQ(r.MeasureRequiredFontSize(font, DString("fits"), big, 0, -1), 100);
  TRectIG small(0, 0, hello, 17);
  const int required = r.MeasureRequiredFontSize(font, DString("hello"), small, 0, -1);
  EXPECT_GE(required, 14);
  EXPECT_LE(required, 17);
}

TEST(FontRendererTTF, KerningPairs) {
  TPDAUIEngineFont font;
  struct Case {
    bool bold;
    char a, b;
    int step;
  };
  const Case cases[] = {{false, 'v', 'o', -1}, {false, 'e', 's', +1}, {false, 'x', 'y', 0},
                        {true, 'c', 'a', 0},   {true, 'd', 'o', -1},  {true, 'S', 'e', +1}};
  for (const Case& c : cases) {
    font.Bold = c.bold;
    int x = 10;
    font.ApplyAutoKern(c.a, c.b, 0, x);
    EXPECT_EQ(x, 10 + c.step) << c.a << c.b << (c.bold ? " bold" : "");
  }
}

TEST(FontRendererTTF, DrawPlacesAndMeasuresTheRectangle) {
  Loaded dejavu;
  ASSERT_TRUE(dejavu.ok);
  TTF& r = dejavu.renderer;
  TPDAUIEngineFont font;
  font.size = 16;
  const int width = r.Measure(font, DString("Label"), -1, 0, nullptr).width;
  font_test::WhiteRaster raster(200, 100);

  // Measuring only: the rectangle shrinks to the text, centred; no ink.
  DString text("Label");
  TRectIG calc(0, 0, 200, 100);
  EXPECT_TRUE(r.Draw(&raster.dc, font, TColorIG(0, 0, 0), nullptr, text, calc, eTextCalcRect | eTextCenter, -1, -1));
  EXPECT_EQ(Text(calc), Text(TRectIG(100 - width / 2, 0, 100 - width / 2 + width, 17)));
  EXPECT_TRUE(raster.Ink().EsVacio());

  // Centred both ways: the top moves down by (height - size) / 2 + 1, the
  // line by half the free width.
  TRectIG centred(0, 0, 200, 100);
  EXPECT_TRUE(r.Draw(&raster.dc, font, TColorIG(0, 0, 0), nullptr, text, centred, eTextCenter | eTextVCenter, -1, -1));
  EXPECT_EQ(centred.top, (100 - 16) / 2 + 1);
  const TRectIG ink = raster.Ink();
  EXPECT_NEAR(ink.left, (200 - width) / 2, 2);
  EXPECT_GT(ink.top, centred.top);
  EXPECT_LT(ink.bottom, centred.top + 17);

  // A clipped-away rectangle draws nothing and says so; an empty text too.
  raster.dc.PushClipRect(TRectIG(0, 0, 10, 10));
  TRectIG away(50, 50, 150, 80);
  EXPECT_FALSE(r.Draw(&raster.dc, font, TColorIG(0, 0, 0), nullptr, text, away, 0, -1, -1));
  raster.dc.PopClipRect();
  DString empty;
  EXPECT_FALSE(r.Draw(&raster.dc, font, TColorIG(0, 0, 0), nullptr, empty, away, 0, -1, -1));
}

TEST(FontRendererTTF, ShadowAndOutlineTakeTheirColourFromTheText) {
  Loaded dejavu;
  ASSERT_TRUE(dejavu.ok);
  TPDAUIEngineFont font;
  font.size = 20;
  font.Shadowed = true;
  struct Case {
    TColorIG text;
    uint32_t shadowPx;  // as the rasterizer stores it
  };
  for (const Case& c : {Case{TColorIG(255, 255, 255), 0x323232u}, Case{TColorIG(0, 0, 0), 0xE1E1E1u}}) {
    font_test::WhiteRaster raster(100, 40);
    std::fill(raster.px.begin(), raster.px.end(), 0x808080u);
    DString text("I");
    TRectIG r(10, 5, 90, 35);
    ASSERT_TRUE(dejavu.renderer.Draw(&raster.dc, font, c.text, nullptr, text, r, 0, -1, -1));
    EXPECT_GT(raster.Count(c.shadowPx), 0) << std::hex << c.text.valor;
  }
}

}  // namespace
