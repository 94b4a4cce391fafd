// Bitmap text of the OpenGL back end, read back from the frame: placement
// by the text alignment inside the measured extent, the ANSI code page of
// its font lists, and the lists' life.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/drawing/idc.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"
#include "tests/qt_app.h"

namespace gdi = platform::gdi;
using gltest::GlSurface;

namespace {

constexpr int TA_LEFT = int(gdi::TA_LEFT), TA_CENTER = int(gdi::TA_CENTER), TA_RIGHT = int(gdi::TA_RIGHT);
constexpr int TA_TOP = int(gdi::TA_TOP), TA_BOTTOM = int(gdi::TA_BOTTOM), TA_BASELINE = int(gdi::TA_BASELINE);

// The pixels of a frame that text drew on black, and their bounds.
struct Ink {
  std::vector<uint32_t> frame;
  int count = 0;
  TRectIG box{0, 0, 0, 0};  // right and bottom excluded

  int Outside(const TRectIG& r, int width) const {
    int n = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      const int x = int(i % size_t(width)), y = int(i / size_t(width));
      if (frame[i] && !(x >= r.left && x < r.right && y >= r.top && y < r.bottom)) ++n;
    }
    return n;
  }
};

// A back end with the text colour white on black, text drawn in the default
// face pinned to one every test machine has.
class GlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::GuiApp();  // GDI text needs one
    previousFace_ = IDC::GetDefaultFontName();
    IDC::SetDefaultFontName("DejaVu Sans");
    s = std::make_unique<GlSurface>(160, 64);
    ASSERT_TRUE(s->ok) << s->error.c_str();
  }
  void TearDown() override {
    s.reset();
    IDC::SetDefaultFontName(previousFace_);
  }

  // The ink of the text drawn alone at (x, y) with the alignment.
  Ink Draw(const char* text, int x, int y, int align = TA_LEFT | TA_TOP) {
    s->gl->IniPaint();
    s->gl->SetClearColor(TColorIG(0u));
    s->gl->SetTextAlign(align);
    glColor3ub(255, 255, 255);
    drawn = s->gl->Pinta_Texto_3D(vector3D(x, y, 0), text);
    return InkOfFrame();
  }
  Ink InkOfFrame() {
    Ink ink;
    ink.frame = s->Frame();
    int left = s->Width(), top = s->Height(), right = 0, bottom = 0;
    for (size_t i = 0; i < ink.frame.size(); ++i) {
      ink.frame[i] = gltest::Near(ink.frame[i], 0, 64) ? 0 : 1;
      if (!ink.frame[i]) continue;
      const int x = int(i % size_t(s->Width())), y = int(i / size_t(s->Width()));
      ++ink.count;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
    if (ink.count) ink.box = TRectIG(left, top, right, bottom);
    return ink;
  }

  std::unique_ptr<GlSurface> s;
  bool drawn = false;

 private:
  DString previousFace_;
};

// The extent box of a text drawn with its alignment point at (x, y), as
// GDI places it.
TRectIG AlignedBox(int align, int x, int y, const TSizeIG& extent, int ascent) {
  int left = x, top = y;
  if ((align & TA_CENTER) == TA_CENTER)
    left -= extent.width / 2;
  else if (align & TA_RIGHT)
    left -= extent.width;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= ascent;
  else if (align & TA_BOTTOM)
    top -= extent.height;
  return TRectIG(left, top, left + extent.width, top + extent.height);
}

const int kAlignments[] = {TA_LEFT | TA_TOP,      TA_CENTER | TA_TOP,   TA_RIGHT | TA_TOP,
                           TA_LEFT | TA_BOTTOM,   TA_CENTER | TA_BOTTOM, TA_RIGHT | TA_BOTTOM,
                           TA_LEFT | TA_BASELINE, TA_RIGHT | TA_BASELINE};

// ---- real glyphs ---------------------------------------------------------

TEST_F(GlTextTest, WordInkStaysInsideItsExtentForEveryAlignment) {
  const char* word = "Vornalis";
  const TSizeIG extent = s->gl->GetTextExtent(word, -1);
  ASSERT_GT(extent.width, 30);
  ASSERT_GT(extent.height, 8);
  // Where the font's baseline lies in its cell: the foot of a capital H.
  const Ink h = Draw("H", 20, 10);
  ASSERT_GT(h.count, 0);
  const int ascent = h.box.bottom - 10;
  ASSERT_GT(ascent, extent.height / 2);

  const int x = 80, y = 32;
  for (int align : kAlignments) {
    SCOPED_TRACE(align);
    const Ink ink = Draw(word, x, y, align);
    EXPECT_TRUE(drawn);
    const TRectIG box = AlignedBox(align, x, y, extent, ascent);
    EXPECT_GT(ink.count, 60);
    EXPECT_EQ(ink.Outside(box, s->Width()), 0);
    // The extent is the word's, not a loose bound.
    EXPECT_LE(ink.box.left - box.left, 2);
    EXPECT_LE(box.right - ink.box.right, 2);
  }
}

TEST_F(GlTextTest, SetTextAlignAnswersThePreviousAlignment) {
  EXPECT_EQ(s->gl->SetTextAlign(TA_CENTER | TA_BASELINE), TA_LEFT | TA_TOP);
  EXPECT_EQ(s->gl->SetTextAlign(TA_RIGHT), TA_CENTER | TA_BASELINE);
}

TEST_F(GlTextTest, LettersOfTheCodePageDrawTheirGlyphsAndOthersAQuestionMark) {
  const Ink question = Draw("?", 20, 20);
  ASSERT_GT(question.count, 0);
  for (const char* letter : {"\xC3\xA9", "\xE2\x82\xAC"}) {  // é, €: 0xE9 and 0x80 in 1252
    SCOPED_TRACE(letter);
    const Ink ink = Draw(letter, 20, 20);
    EXPECT_GT(ink.count, 0);
    EXPECT_NE(ink.frame, question.frame);
  }
  // Cyrillic, CJK, a character beyond the BMP, a malformed byte.
  for (const char* foreign : {"\xD0\x96", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xFF"}) {
    SCOPED_TRACE(foreign);
    EXPECT_EQ(Draw(foreign, 20, 20).frame, question.frame);
    EXPECT_EQ(s->gl->GetTextExtent(foreign, -1).width, s->gl->GetTextExtent("?", -1).width);
  }
}

TEST_F(GlTextTest, ExtentMeasuresTheBytesAskedAndAddsUpAdvances) {
  const TSizeIG he = s->gl->GetTextExtent("He", -1);
  EXPECT_EQ(s->gl->GetTextExtent("Hello", 2).width, he.width);
  const TSizeIG empty = s->gl->GetTextExtent("", -1);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, he.height);
  EXPECT_EQ(s->gl->GetTextExtent("n", -1).width + s->gl->GetTextExtent("o", -1).width,
            s->gl->GetTextExtent("no", -1).width);
}

TEST_F(GlTextTest, TextOffEmptyTextAndPointsOutsideTheViewDrawNothing) {
  s->gl->textOff = true;
  EXPECT_EQ(Draw("Vornalis", 10, 10).count, 0);
  EXPECT_FALSE(drawn);
  s->gl->textOff = false;

  EXPECT_EQ(Draw("", 10, 10).count, 0);
  EXPECT_FALSE(drawn);
  // Outside the view volume: nothing, yet no failure.
  EXPECT_EQ(Draw("Vornalis", -40, 10).count, 0);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(Draw("Vornalis", 10, 100).count, 0);
  EXPECT_TRUE(drawn);
}

TEST_F(GlTextTest, ReplacingTheFontFreesTheListsItReplaces) {
  // Text before any lists exist makes them.
  s->gl->Cierra_Fuente();
  ASSERT_EQ(s->gl->fontListBase, -1);
  EXPECT_GT(Draw("Vornalis", 10, 10).count, 0);
  const int first = s->gl->fontListBase;
  ASSERT_GE(first, 0);
  EXPECT_TRUE(glIsList(GLuint(first + 'V')));

  s->gl->ImportFont_OpenGL();
  const int second = s->gl->fontListBase;
  ASSERT_GE(second, 0);
  EXPECT_NE(second, first);
  int stillLists = 0;
  for (int k = 0; k < 256; ++k) stillLists += glIsList(GLuint(first + k)) ? 1 : 0;
  EXPECT_EQ(stillLists, 0);
  EXPECT_TRUE(glIsList(GLuint(second + 'V')));
  EXPECT_GT(Draw("Vornalis", 10, 10).count, 0);
}

TEST_F(GlTextTest, DrawingContextTextOnOpenGLStaysInItsLabelRectangle) {
  gltest::DibSurface surface(160, 48);
  IDC dc;
  dc.BeginPaint(surface.dc, nullptr);
  dc.clientWidth = 160, dc.clientHeight = 48;
  dc.paintMode = 2;
  DString error;
  dc.active3D = dc.BeginOpenGL(nullptr, error);  // as a paint box starting OpenGL does
  ASSERT_TRUE(dc.UsandoOpenGL()) << error.c_str();
  dc.idc_opengl->SetClearColor(TColorIG(0u));
  glColor3ub(255, 255, 255);
  dc.SetTextAlign(TA_CENTER);
  dc.TextOutA(80, 16, "Vornalis");
  const TSizeIG extent = dc.GetTextExtent("Vornalis", -1);
  ASSERT_EQ(dc.idc_opengl->EndPaint(), 1);

  const TRectIG label(80 - extent.width / 2, 16, 80 - extent.width / 2 + extent.width, 16 + extent.height);
  int inside = 0, outside = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 160; ++x) {
      if (gltest::Near(surface.Pixel(x, y), 0, 64)) continue;
      (x >= label.left && x < label.right && y >= label.top && y < label.bottom ? inside : outside)++;
    }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

// ---- textured text ---------------------------------------------------------

// Letters 32 pixels high written rightwards from (10, 10) on blue: the
// quads are what is grey, the glyphs what is dark in them.
struct Textured {
  TRectIG quads{0, 0, 0, 0};
  std::vector<uint8_t> dark;  // per pixel
  int darkCount = 0;
};

class GlTexturedTextTest : public GlTextTest {
 protected:
  static constexpr int kX = 10, kY = 10, kHeight = 32;

  Textured DrawTextured(const char* text) {
    s->gl->IniPaint();
    s->gl->SetClearColor(TColorIG(0, 0, 255));
    s->gl->Pinta_Texto_3D_Textura(text, vector3D(kX, kY + kHeight, 0), vector3D(kX, kY, 0),
                                  vector3D(kX + 50, kY, 0), vector3D(0, 0, 0));
    const std::vector<uint32_t> frame = s->Frame();
    Textured t;
    t.dark.resize(frame.size());
    int left = s->Width(), top = s->Height(), right = 0, bottom = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      if (gltest::Near(frame[i], 0x0000FF, 64)) continue;
      const int x = int(i % size_t(s->Width())), y = int(i / size_t(s->Width()));
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
      t.dark[i] = (frame[i] & 0xFF) < 128 ? 1 : 0;
      t.darkCount += t.dark[i];
    }
    if (right > left) t.quads = TRectIG(left, top, right, bottom);
    return t;
  }
};

TEST_F(GlTexturedTextTest, LettersAreQuadsOneLetterHighSideBySide) {
  const Textured n = DrawTextured("n"), o = DrawTextured("o"), no = DrawTextured("no");
  EXPECT_EQ(no.quads.left, kX);
  EXPECT_NEAR(no.quads.top, kY, 1);
  EXPECT_NEAR(no.quads.bottom, kY + kHeight, 1);
  // Each letter's quad is as wide as its advance in letter heights, and
  // the next starts where it ends.
  const TSizeIG extent = s->gl->GetTextExtent("n", -1);
  EXPECT_NEAR(n.quads.Width(), kHeight * extent.width / extent.height, 1);
  EXPECT_NEAR(no.quads.Width(), n.quads.Width() + o.quads.Width(), 1);
  EXPECT_GT(n.darkCount, 20);
  EXPECT_EQ(DrawTextured(" ").darkCount, 0);
}

TEST_F(GlTexturedTextTest, EachCodeHasItsOwnCellAndOthersAreQuestionMarks) {
  const Textured e = DrawTextured("e"), eAcute = DrawTextured("\xC3\xA9");  // é, 0xE9 in 1252
  EXPECT_GT(eAcute.darkCount, 0);
  EXPECT_NE(eAcute.dark, e.dark);
  EXPECT_EQ(DrawTextured("\xD0\x96").dark, DrawTextured("?").dark);
}

TEST_F(GlTexturedTextTest, ANewFontDropsTheAtlas) {
  DrawTextured("n");
  EXPECT_TRUE(s->gl->textura.Cargada());
  s->gl->ImportFont_OpenGL();
  EXPECT_FALSE(s->gl->textura.Cargada());
  EXPECT_GT(DrawTextured("n").darkCount, 20);
}

// ---- glyphs from the font callbacks ----------------------------------------

// Font callbacks whose every character is an 8 × 10 cell holding a 6 × 6
// block two rows below its top: placements can be checked to the pixel.
class FakeGlyphCallbacks {
 public:
  FakeGlyphCallbacks() { IDC::SetFontFunctionCallbacks(&Draw, &Extents, nullptr, nullptr, this); }
  ~FakeGlyphCallbacks() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr); }
  FakeGlyphCallbacks(const FakeGlyphCallbacks&) = delete;
  FakeGlyphCallbacks& operator=(const FakeGlyphCallbacks&) = delete;

  int draws = 0;

 private:
  static bool Draw(void* data, IDC& dc, const TColorIG&, const TColorIG*, DString&, TRectIG& r, int, int, int, int,
                   const DString&, bool) {
    ++static_cast<FakeGlyphCallbacks*>(data)->draws;
    HBRUSH black = gdi::CreateSolidBrush(0);
    gdi::FillRect(dc.Obten_hdc(), gdi::GdiRect{r.left + 1, r.top + 2, r.left + 7, r.top + 8}, black);
    gdi::DeleteObject(black);
    return true;
  }
  static TSizeIG Extents(void*, const char* utf8, int length, int, int, bool) {
    int characters = 0;
    for (int i = 0; i < length; ++i) characters += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 ? 1 : 0;
    return TSizeIG(8 * characters, 10);
  }
};

TEST_F(GlTextTest, ListsHoldTheFontCallbacksGlyphsPlacedByTheAlignment) {
  FakeGlyphCallbacks callbacks;
  s->gl->ImportFont_OpenGL();
  EXPECT_GT(callbacks.draws, 200);
  const TSizeIG extent = s->gl->GetTextExtent("AB", -1);
  EXPECT_EQ(extent.width, 16);
  EXPECT_EQ(extent.height, 10);

  const int x = 80, y = 30;
  for (int align : kAlignments) {
    SCOPED_TRACE(align);
    const Ink ink = Draw("AB", x, y, align);
    // The baseline of these glyphs is the foot of their blocks.
    const TRectIG box = AlignedBox(align, x, y, extent, 8);
    EXPECT_EQ(ink.count, 2 * 6 * 6);
    EXPECT_EQ(ink.box, TRectIG(box.left + 1, box.top + 2, box.left + 15, box.top + 8));
  }
}

}  // namespace
