// Bitmap text of the OpenGL back end. Its font lists hold glyphs rendered
// once per process from the default face through the drawing context's own
// text path (the FreeType renderer's callbacks when registered, else GDI),
// so the lists draw the same letters as the rest of the program.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/report.h"
#include "foundation/text/codepage.h"
#include "platform/gl/wgl.h"
#include "platform/iconv.h"

namespace gdi = platform::gdi;

namespace {

constexpr int kGlyphCodes = 256;
constexpr int kFontSizeGL = 16;
// Each code is drawn in a cell of its own, the pen well inside it so that
// overhangs and accents are caught.
constexpr int kCellW = 64, kCellH = 48, kPenX = 16, kPenY = 12;
// A pixel of a list glyph is on from half coverage.
constexpr int kInkThreshold = 128;
constexpr uint8_t kNonAntialiasedQuality = 3;

std::atomic<bool> g_fontErrorReported{false};
std::atomic<int> g_textExceptions{0};

void ReportFontErrorGL(unsigned code) {
  if (g_fontErrorReported.exchange(true)) return;
  DString text("Error in wglUseFontBitmaps, err=");
  text << int(code);
  RegistraComun(text.c_str());
}

}  // namespace

struct IDCOpenGL::TGlyphSetGL {
  struct Glyph {
    int advance = 0;
    // Ink box relative to the pen at the top of the cell, y downwards, and
    // its coverage (0 to 255), rows from the top.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
    int inkRight = 0;  // right edge of the list glyph's pixels from the pen; 0 without
  };

  // What the glyphs were made with.
  std::string face;
  int codepage = 0;
  TFontCallbackDraw draw = nullptr;
  TFontCallbackExtents extents = nullptr;
  void* data = nullptr;

  int cellHeight = 0;
  int ascent = 0;  // rows from the cell top to the baseline
  Glyph glyphs[kGlyphCodes];
  // Characters of the code page and their bytes, by character.
  std::vector<std::pair<int, unsigned char>> bytes;

  bool SameSource(const TGlyphSetGL& o) const {
    return face == o.face && codepage == o.codepage && draw == o.draw && extents == o.extents && data == o.data;
  }
  unsigned char ByteOf(int ch) const {
    const auto at = std::lower_bound(bytes.begin(), bytes.end(), std::make_pair(ch, static_cast<unsigned char>(0)));
    return at != bytes.end() && at->first == ch ? at->second : static_cast<unsigned char>('?');
  }
  // The text in the code page, one byte a character.
  std::string ToAnsi(const char* utf8, int length) const {
    std::string out;
    if (!utf8) return out;
    const int n = length < 0 ? int(std::strlen(utf8)) : length;
    out.reserve(size_t(n));
    for (int i = 0; i < n;) {
      int ch = 0;
      const int used = TCodePageHelper::TCodePageHelper65001::GetChar(utf8 + i, n - i, ch);
      i += std::max(used, 1);
      out.push_back(char(ByteOf(ch)));
    }
    return out;
  }
  TSizeIG Extent(const std::string& ansi) const {
    int pen = 0, right = 0;
    for (unsigned char c : ansi) {
      const Glyph& g = glyphs[c];
      if (g.inkRight > 0) right = std::max(right, pen + g.inkRight);
      pen += g.advance;
    }
    return TSizeIG(std::max(pen, right), cellHeight);
  }
};

namespace {

using TGlyphSetGL = IDCOpenGL::TGlyphSetGL;

// The 8-bit text of one code, as UTF-8; empty when the code page has no
// character for it.
std::string CharacterOfByteGL(int codepage, unsigned char byte, int& ch) {
  const char in = char(byte);
  char16_t unit[2] = {0, 0};
  ch = 0;
  if (TCodePageHelper::char8_to_UTF16(codepage, &in, 1, unit, 2) < 1 || unit[0] == 0 || unit[0] == 0xFFFD) return {};
  if (unit[0] >= 0xD800 && unit[0] < 0xE000) return {};
  ch = unit[0];
  char utf8[8];
  int c = ch;
  return std::string(utf8, size_t(TCodePageHelper::TCodePageHelper65001::PutChar(utf8, c)));
}

// Renders every code of the code page in the face through a GDI context on
// an off-screen image, black on white; null when no text can be drawn there.
std::unique_ptr<TGlyphSetGL> RenderGlyphSetGL(const TGlyphSetGL& source) {
  auto set = std::make_unique<TGlyphSetGL>();
  set->face = source.face;
  set->codepage = source.codepage;
  set->draw = source.draw;
  set->extents = source.extents;
  set->data = source.data;

  constexpr int W = 16 * kCellW, H = 16 * kCellH;
  TImagenIG image;
  if (!image.CreaBitmap(W, -H, 32) || !image.GetBits()) return nullptr;
  auto* pixels = static_cast<uint32_t*>(image.GetBits());
  std::fill(pixels, pixels + size_t(W) * size_t(H), 0xFFFFFFFFu);

  IDCdir dc;
  dc.Set_hDC(image.RetornaHDC());
  dc.UseFontCallbacks(source.draw && source.extents);
  // Without antialiasing GDI's glyphs are the bitmaps themselves; the
  // callbacks' renderer antialiases regardless, and its glyphs are cut at
  // half coverage.
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = kFontSizeGL;
  lf.lfCharSet = uint8_t(IDC::charset_idc);
  lf.lfQuality = kNonAntialiasedQuality;
  TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(source.face.c_str(), int(source.face.size()), lf.lfFaceName,
                                                        int(std::size(lf.lfFaceName)) - 1);
  dc.SetFont(lf);
  dc.SetTextColor(TColorIG(0, 0, 0));
  dc.SetBkMode(gdi::TRANSPARENT);
  dc.SetTextAlign(int(gdi::TA_LEFT | gdi::TA_TOP));
  set->cellHeight = dc.GetTextExtent("H", -1).height;
  const bool drawable = set->cellHeight > 0 && set->cellHeight < kCellH - kPenY;
  for (int k = 32; drawable && k < kGlyphCodes; ++k) {
    int ch = 0;
    const std::string text = CharacterOfByteGL(set->codepage, static_cast<unsigned char>(k), ch);
    if (text.empty()) continue;
    set->bytes.emplace_back(ch, static_cast<unsigned char>(k));
    set->glyphs[k].advance = std::max(0, dc.GetTextExtent(text.c_str(), -1).width);
    dc.TextOutA((k % 16) * kCellW + kPenX, (k / 16) * kCellH + kPenY, text.c_str());
  }
  dc.RestoreFont();
  dc.FreeFontCopies();
  if (!drawable) return nullptr;

  bool inked = false;
  for (int k = 32; k < kGlyphCodes; ++k) {
    const int x0 = (k % 16) * kCellW, y0 = (k / 16) * kCellH;
    auto coverageAt = [&](int x, int y) {
      const uint32_t p = pixels[size_t(y0 + y) * size_t(W) + size_t(x0 + x)];
      return 255 - int(((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
    };
    int left = kCellW, top = kCellH, right = -1, bottom = -1, inkRight = -1;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x) {
        const int c = coverageAt(x, y);
        if (c == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (c >= kInkThreshold) inkRight = std::max(inkRight, x);
      }
    if (right < 0) continue;
    inked = true;
    TGlyphSetGL::Glyph& g = set->glyphs[k];
    g.left = left - kPenX;
    g.top = top - kPenY;
    g.width = right - left + 1;
    g.height = bottom - top + 1;
    g.inkRight = inkRight < 0 ? 0 : inkRight + 1 - kPenX;
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(coverageAt(left + x, top + y));
  }
  if (!inked) return nullptr;

  // The baseline is where a flat-bottomed capital stands.
  const TGlyphSetGL::Glyph& h = set->glyphs[static_cast<unsigned char>('H')];
  set->ascent = set->cellHeight - set->cellHeight / 4;
  for (int y = h.height - 1; y >= 0; --y) {
    const uint8_t* row = h.coverage.data() + size_t(y) * size_t(h.width);
    if (std::any_of(row, row + h.width, [](uint8_t c) { return c >= kInkThreshold; })) {
      set->ascent = h.top + y + 1;
      break;
    }
  }
  // Control codes stand for themselves, with no glyph.
  for (int k = 1; k < 32; ++k) set->bytes.emplace_back(k, static_cast<unsigned char>(k));
  std::sort(set->bytes.begin(), set->bytes.end());
  set->bytes.erase(std::unique(set->bytes.begin(), set->bytes.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   set->bytes.end());
  return set;
}

// The glyphs of the present default face, code page and font callbacks,
// rendered on first need. Sets once made stay until the process ends, since
// contexts keep pointers to theirs; a new set is made only when the source
// changes. Null when no glyphs can be drawn (tried again next time).
const TGlyphSetGL* CurrentGlyphSetGL() {
  static std::mutex lock;
  static std::vector<std::unique_ptr<TGlyphSetGL>> sets;
  TGlyphSetGL source;
  source.face = IDC::GetDefaultFontName().c_str();
  source.codepage = platform::GetACP();
  const IDC::TFontCallbacks callbacks = IDC::GetFontFunctionCallbacks();
  source.draw = callbacks.draw;
  source.extents = callbacks.extents;
  source.data = callbacks.data;
  std::lock_guard<std::mutex> hold(lock);
  for (const auto& s : sets)
    if (s->SameSource(source)) return s.get();
  std::unique_ptr<TGlyphSetGL> made = RenderGlyphSetGL(source);
  if (!made) return nullptr;
  sets.push_back(std::move(made));
  return sets.back().get();
}

// A glyph as glBitmap takes it: rows from the bottom, one bit a pixel, the
// leftmost pixel in the high bit, rows padded to bytes.
std::vector<GLubyte> BitmapRowsGL(const TGlyphSetGL::Glyph& g) {
  const int rowBytes = (g.width + 7) / 8;
  std::vector<GLubyte> bits(size_t(rowBytes) * size_t(g.height), 0);
  for (int y = 0; y < g.height; ++y) {
    GLubyte* row = bits.data() + size_t(g.height - 1 - y) * size_t(rowBytes);
    for (int x = 0; x < g.width; ++x)
      if (g.coverage[size_t(y) * size_t(g.width) + size_t(x)] >= kInkThreshold) row[x / 8] |= GLubyte(0x80 >> (x % 8));
  }
  return bits;
}

// The glyph atlas: 16 × 16 cells of 16 pixels, code k in row k / 16 and
// column k % 16, its glyph black on white with the pen 2 pixels into the
// top of its cell (a wide glyph runs on into the next cell, as text would).
bool AtlasBitmapGL(const TGlyphSetGL& set, TDibIG& atlas) {
  constexpr int kSide = 256, kCell = 16, kPen = 2;
  if (!atlas.Crea(kSide, -kSide, 32) || !atlas.GetBits()) return false;
  const int line = atlas.LineSizeBytes();
  uint8_t* bits = atlas.GetBits();
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * size_t(line));
    std::fill(row, row + kSide, 0xFFFFFFFFu);
  }
  for (int k = 32; k < kGlyphCodes; ++k) {
    const TGlyphSetGL::Glyph& g = set.glyphs[k];
    const int x0 = (k % 16) * kCell + kPen + g.left, y0 = (k / 16) * kCell + g.top;
    for (int y = 0; y < g.height; ++y) {
      if (y0 + y < 0 || y0 + y >= kSide) continue;
      auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y0 + y) * size_t(line));
      for (int x = 0; x < g.width; ++x) {
        if (x0 + x < 0 || x0 + x >= kSide) continue;
        const uint32_t grey = 255u - g.coverage[size_t(y) * size_t(g.width) + size_t(x)];
        if (grey < (row[x0 + x] & 0xFFu)) row[x0 + x] = 0xFF000000u | grey * 0x010101u;
      }
    }
  }
  return true;
}

}  // namespace

void IDCOpenGL::ImportFont_OpenGL() {
  // The atlas is remade with the next textured text.
  textura.Vacia();
  atlasGlyphs = nullptr;
  const TGlyphSetGL* set = CurrentGlyphSetGL();
  if (!set) {
    ReportFontErrorGL(0);
    return;
  }
  const GLuint base = glGenLists(kGlyphCodes);
  if (base == 0) {
    ReportFontErrorGL(glGetError());
    return;
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  for (int k = 0; k < kGlyphCodes; ++k) {
    const TGlyphSetGL::Glyph& g = set->glyphs[k];
    const std::vector<GLubyte> bits = BitmapRowsGL(g);
    glNewList(base + GLuint(k), GL_COMPILE);
    // The raster position stands at the top-left of the cell. Half-pixel
    // origins make the bitmap land on whole pixels however the projected
    // position rounds.
    glBitmap(g.width, g.height, GLfloat(-g.left) - 0.5f, GLfloat(g.top + g.height) - 0.5f, GLfloat(g.advance), 0.0f,
             bits.empty() ? nullptr : bits.data());
    glEndList();
  }
  glPopClientAttrib();
  // The new lists are made before the old go, so their names never meet.
  Cierra_Fuente();
  fontListBase = int(base);
  fontGlyphs = set;
}

void IDCOpenGL::Cierra_Fuente() {
  if (fontListBase < 0) return;
  // Lists live in the one space every context shares: any current one frees them.
  if (wglGetCurrentContext()) glDeleteLists(GLuint(fontListBase), kGlyphCodes);
  fontListBase = -1;
  fontGlyphs = nullptr;
}

TSizeIG IDCOpenGL::GetTextExtent(const char* utf8, int length) {
  const TGlyphSetGL* set = fontGlyphs ? fontGlyphs : CurrentGlyphSetGL();
  if (!set) return {};
  return set->Extent(set->ToAnsi(utf8, length));
}

int IDCOpenGL::SetTextAlign(int align) {
  const int previous = textAlign;
  textAlign = align;
  return previous;
}

bool IDCOpenGL::Pinta_Texto_3D(const vector3D& at, const char* utf8, bool) {
  if (textOff || !utf8 || !*utf8) return false;
  try {
    glRasterPos3d(at.x, at.y, at.z);
    GLboolean inside = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &inside);
    if (!inside) return true;
    if (fontListBase < 0) ImportFont_OpenGL();
    if (fontListBase < 0 || !fontGlyphs) return true;
    const std::string ansi = fontGlyphs->ToAnsi(utf8, -1);
    const TSizeIG extent = fontGlyphs->Extent(ansi);
    // The lists start at the cell's top-left; window y grows upwards.
    GLfloat dx = 0, dy = 0;
    const unsigned align = unsigned(textAlign);
    if ((align & gdi::TA_CENTER) == gdi::TA_CENTER)
      dx = -GLfloat(extent.width / 2);
    else if (align & gdi::TA_RIGHT)
      dx = -GLfloat(extent.width);
    if ((align & gdi::TA_BASELINE) == gdi::TA_BASELINE)
      dy = GLfloat(fontGlyphs->ascent);
    else if (align & gdi::TA_BOTTOM)
      dy = GLfloat(extent.height);
    if (dx != 0 || dy != 0) glBitmap(0, 0, 0, 0, dx, dy, nullptr);
    glPushAttrib(GL_LIST_BIT);
    glListBase(GLuint(fontListBase));
    glCallLists(GLsizei(ansi.size()), GL_UNSIGNED_BYTE, ansi.data());
    glFlush();
    glPopAttrib();
    return true;
  } catch (...) {
    if (g_textExceptions.fetch_add(1) < 3)
      Warning_Vornalis(20001, "catch(...) en IDCOpenGL::Pinta_Texto_3D ", eWarnDebug);
    return false;
  }
}

void IDCOpenGL::Pinta_Texto_3D_Textura(const char* utf8, const vector3D& a, const vector3D& b, const vector3D& c,
                                       const vector3D&) {
  SetColor(TColorIG(255, 255, 255));
  if (!textura.Cargada()) {
    atlasGlyphs = CurrentGlyphSetGL();
    TDibIG atlas;
    DString error;
    if (atlasGlyphs && AtlasBitmapGL(*atlasGlyphs, atlas)) {
      const TRectIG all(0, 0, atlas.Width(), atlas.AHeight());
      CreaTextura(atlas, &all, textura, 32, error);
    }
    // Marked loaded even when the upload failed, so it is not retried at
    // every text.
    textura.side = 256;
  }
  if (!atlasGlyphs || !utf8 || atlasGlyphs->cellHeight <= 0) return;
  const vector3D up = a - b;
  const double h = std::sqrt(up * up);
  vector3D dir = c - b;
  const double length = std::sqrt(dir * dir);
  if (length <= 0) return;
  dir = dir * (h / length);  // one letter height along the writing
  vector3D lower = a, upper = b;
  for (unsigned char u : atlasGlyphs->ToAnsi(utf8, -1)) {
    const int cx = (u % 16) * 16, cy = u - u % 16;
    const int w = atlasGlyphs->glyphs[u].advance;
    const double advance = double(w) / atlasGlyphs->cellHeight;
    // A glyph of the last column may not reach past the atlas.
    const int right = std::min(cx + w + 2, 256);
    const vector2D positions[4] = {vector2D(cx, cy + 16), vector2D(cx, cy), vector2D(right, cy),
                                   vector2D(right, cy + 16)};
    const vector3D step = dir * advance;
    const vector3D corners[4] = {lower, upper, upper + step, lower + step};
    Polygon_Textura(corners, positions, 4, textura, true);
    lower = lower + step;
    upper = upper + step;
  }
}
