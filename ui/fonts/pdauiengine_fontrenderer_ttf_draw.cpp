// Text drawing of the TrueType renderer: the laid-out lines placed in the
// rectangle by the alignment flags, each glyph painted from the cache as
// coverage in the text colour, with its shadow, outline and underline,
// turned a quarter for vertical text.
#include <algorithm>

#include "foundation/drawing/idc.h"
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

namespace {

bool AllChannelsBrightTTF(const TColorIG& c) { return c.Red() > 125 && c.Green() > 125 && c.Blue() > 125; }

TColorIG ShadowColourTTF(const TColorIG& text) {
  return AllChannelsBrightTTF(text) ? TColorIG(50, 50, 50) : TColorIG(225, 225, 225);
}

TColorIG OutlineColourTTF(const TColorIG& text) {
  return AllChannelsBrightTTF(text) ? TColorIG(0, 0, 0) : TColorIG(255, 255, 255);
}

// A filled rectangle in one colour; the caller's pen and brush are given
// back when it had set them.
void FillTTF(IDC& dc, const TRectIG& r, const TColorIG& colour) {
  const TColorIG pen = dc.penColour, brush = dc.brushColour;
  const int penWidth = dc.penWidth, penStyle = dc.penStyle;
  dc.SetPen(colour, 1, 0);
  dc.SetBrush(colour);
  dc.Rectangle(r);
  if (!pen.EsNULL()) dc.SetPen(pen, std::max(penWidth, 1), std::max(penStyle, 0));
  if (!brush.EsNULL()) dc.SetBrush(brush);
}

// The glyph's coverage turned a quarter, clockwise or anticlockwise, with
// the same one-pixel margin; made once per glyph.
TDibIG* TurnedGlyphTTF(TPDAUIEngineFontRendererTTF::TCachedChar& g, bool clockwise) {
  std::unique_ptr<TDibIG>& slot = g.turned[clockwise ? 0 : 1];
  if (slot) return slot.get();
  const int bw = g.bitmapWidth, bh = g.bitmapRows;
  auto turned = std::make_unique<TDibIG>();
  if (!TPDAUIEngineFontRendererTTF::CreateGlyphBitmap(*turned, bh, bw)) return nullptr;
  const int inLine = g.bitmap.LineSizeBytes(), outLine = turned->LineSizeBytes();
  const uint8_t* in = g.bitmap.GetBits();
  uint8_t* out = turned->GetBits();
  for (int j = 0; j < bw; ++j)
    for (int i = 0; i < bh; ++i) {
      const int u = clockwise ? j : bw - 1 - j, v = clockwise ? bh - 1 - i : i;
      out[size_t(j + 1) * size_t(outLine) + size_t(i + 1)] = in[size_t(v + 1) * size_t(inLine) + size_t(u + 1)];
    }
  turned->pure_alpha = true;
  slot = std::move(turned);
  return slot.get();
}

int SumFirstTTF(const VectorS<int>& v, int n) {
  int total = 0;
  for (int k = 0; k < n && k < v.Numero(); ++k) total += v[k];
  return total;
}

}  // namespace

bool TPDAUIEngineFontRendererTTF::DrawCharacter(IDC* dc, TPDAUIEngineFont& font, TCachedSize* entry,
                                                TCachedChar* glyph, const TRectIG& box, const TColorIG& colour, int) {
  if (!dc || glyph->code == '\t') return true;
  const int bw = glyph->bitmapWidth, bh = glyph->bitmapRows;
  if (bw <= 0 || bh <= 0 || !glyph->bitmap.Es_Ok(1)) return true;
  TAdvStetchDIBitsData params;
  params.flags = 0x40;
  params.colour = colour;
  // The glyph's offset in its upright box: the baseline lies at the box's
  // top + size + descender.
  const int dx = glyph->leftBearing, dy = font.size + entry->descender - glyph->topBearing;
  if (font.Orientation == 90 || font.Orientation == -90) {
    const bool clockwise = font.Orientation == 90;
    TDibIG* turned = TurnedGlyphTTF(*glyph, clockwise);
    if (!turned) return false;
    // The box is the upright box turned: its corners, and the glyph within
    // it, follow the same quarter turn.
    const int left = clockwise ? box.left + font.size - dy - bh : box.left + dy;
    const int top = clockwise ? box.top + dx : box.top + glyph->width - dx - bw;
    return dc->StretchDIBits_Adv(TRectIG(left, top, left + bh, top + bw), TRectIG(1, 1, 1 + bh, 1 + bw), *turned,
                                 &params);
  }
  const int left = box.left + dx, top = box.top + dy;
  return dc->StretchDIBits_Adv(TRectIG(left, top, left + bw, top + bh), TRectIG(1, 1, 1 + bw, 1 + bh), glyph->bitmap,
                               &params);
}

bool TPDAUIEngineFontRendererTTF::Draw(IDC* dc, TPDAUIEngineFont& font, const TColorIG& colour,
                                       const TColorIG* background, DString& text, TRectIG& rect, int flags,
                                       int maxLines, int length) {
  if (FuncionNoSeComoLlamarla(font)) return false;
  TPDAUIEngineFont f(font);
  if (f.SimplifyCharacters) text.SimplificaAcentosEnyesEtc();
  const int bytes = length < 0 ? text.strlen() : std::min(length, text.strlen());
  std::u16string w = Utf16OfTextTTF(text.c_str(), bytes);
  f.RichText = false;  // rich-text tags are not read by this renderer
  if (w.empty() && !(flags & eTextCursor)) return false;
  if (!dc) return false;

  if (flags & eTextCalcRect) {
    const TSizeIG s = MeasureW(f, w, rect.Width(), flags, nullptr, GetScreenScale());
    if (flags & eTextCenter)
      rect.SetWidthCenter(s.width);
    else
      rect.right = rect.left + s.width;
    if (flags & eTextVCenter)
      rect.SetHeightCenter(s.height);
    else if (!(flags & eTextBottom))
      rect.bottom = rect.top + s.height;
    return true;
  }

  if (!dc->PushClipRect(rect)) {
    dc->PopClipRect();
    return false;
  }
  TRectIG clip;
  dc->GetClipRect(clip);

  TCachedSize* entry = GetOrCreateCachedSize(f);
  VectorS<int> widths(10, 10), spaces(10, 10), heights(10, 10), descents(10, 10);
  VectorS<bool> ends(10, 10);
  const float scale = GetScreenScale();
  TSizeIG laid = PrepareText(f, entry, w, flags, rect.Width(), &widths, &spaces, &ends, &heights, &descents, maxLines,
                             nullptr, scale);
  const bool wrap = flags & eTextWordBreak;
  const int lines = widths.Numero();
  const int shown = maxLines == -1 ? lines : std::min(lines, maxLines);

  if (f.Orientation == 90 || f.Orientation == -90) {
    // Laid out upright in the rectangle turned about its centre; the clip
    // stays the rectangle as given.
    const TPointIG c = rect.Centro();
    const int width = rect.Height(), height = rect.Width();
    rect = TRectIG(c.x - width / 2, c.y - height / 2, c.x - width / 2 + width, c.y - height / 2 + height);
    if (flags & eTextVCenter) {
      rect.top += (height - entry->lineHeight) / 2;
      rect.bottom = rect.top + laid.height;
    }
  } else {
    const int height = rect.Height();
    if (flags & eTextVCenter) {
      if (!wrap)
        rect.top += (height - f.size) / 2 + 1;
      else if (maxLines == -1)
        rect.top += (height - SumFirstTTF(heights, lines)) / 2;
      else
        rect.top += std::max(0, (height - SumFirstTTF(heights, shown)) / 2);
    } else if (flags & eTextBottom) {
      rect.top += height - (wrap ? SumFirstTTF(heights, shown) : SumFirstTTF(heights, 1));
    }
    if ((flags & eTextCenter) && laid.width > rect.Width() && lines < 4) {
      // Too wide to centre: drawn from the left, cut with an ellipsis.
      flags &= ~eTextCenter;
      if (!(flags & eTextWordEllipsis)) {
        flags |= eTextWordEllipsis;
        widths.Vacia();
        laid = PrepareText(f, entry, w, flags, rect.Width(), &widths, nullptr, nullptr, nullptr, nullptr, maxLines,
                           nullptr, 1.0f);
      }
    }
  }

  const TPointIG centre = rect.Centro();
  const int rectWidth = rect.Width();
  auto lineWidth = [&](int k) { return widths.Numero() > 0 ? widths[std::min(k, widths.Numero() - 1)] : 0; };
  auto alignedX = [&](int k) {
    int x = rect.left;
    if (widths.Numero() > 0) {
      if (flags & eTextRight)
        x += rectWidth - lineWidth(k);
      else if (flags & eTextCenter)
        x += (rectWidth - lineWidth(k)) / 2;
    }
    return x;
  };
  int spaceWidth = -1, extraPerSpace = 0, extraFirst = 0;
  bool firstSpace = true;
  auto justifyLine = [&](int k) {
    extraPerSpace = extraFirst = 0;
    firstSpace = true;
    if (!(flags & eTextJustify) || k >= spaces.Numero() || k >= ends.Numero()) return;
    if (spaceWidth < 0) spaceWidth = Measure(f, DString(" "), 999, 0, nullptr).width;
    const int room = rectWidth - (lineWidth(k) - spaceWidth);
    if (!ends[k] && spaces[k] > 0) {
      extraPerSpace = room / spaces[k];
      extraFirst = room % spaces[k];
    }
  };

  int x = alignedX(0), y = rect.top;
  if (background) FillTTF(*dc, rect, *background);
  int lineIndex = 0, linesDrawn = 0, dots = -1, previous = 0;
  bool lineStart = true;
  justifyLine(0);
  const bool singleLine = flags & eTextSingleLine;
  const TColorIG shadow = ShadowColourTTF(colour), outline = OutlineColourTTF(colour);

  for (size_t i = 0; i < w.size();) {
    int c = w[i];
    int units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
      c = (c - 0xD800) * 0x400 + (int(w[i + 1]) - 0xDC00) + 0x10000;
      units = 2;
    }
    i += size_t(units);
    if (c == '\n' || c == kSoftBreak) {
      if (!wrap && singleLine) continue;
      if (dots >= 0) break;
      const int ended = std::min(lineIndex, heights.Numero() - 1);
      if (lineIndex + 1 < lines) ++lineIndex;
      x = alignedX(lineIndex);
      if (ended >= 0) y += heights[ended];
      if (maxLines != -1 && ++linesDrawn >= maxLines) break;
      lineStart = true;
      previous = 0;
      justifyLine(lineIndex);
      continue;
    }
    if (c == '\r') continue;

    bool visible;
    if (!wrap) {
      visible = (flags & eTextWordEllipsis) ? x <= rect.right : !(x > rect.right && x > rect.left + laid.width);
    } else {
      visible = x <= rect.right;
      if ((flags & eTextEndEllipsis) && y + f.size / 2 > clip.bottom - f.size) {
        if (dots < 0) dots = 0;
        if (dots >= 4) break;
        if (x > rect.right - 2 * f.size) {
          c = '.';
          ++dots;
        }
      }
    }
    if (y + 3 > clip.bottom) break;
    if (!visible) continue;
    const bool paint = y + f.size >= clip.top;

    TCachedChar* g = GetOrCreateCachedChar(f, entry, c);
    f.ApplyAutoKern(previous, c, g->width, x);
    int advance = g->advance;
    if (c == '\t') {
      const int stop = 4 * GetOrCreateCachedChar(f, entry, 'a')->bitmapWidth;
      if (stop > 0) x = rect.left + ((x - rect.left) / stop + 1) * stop;
      advance = 0;
    } else if (c == ' ' && (extraPerSpace || extraFirst)) {
      x += extraPerSpace + (firstSpace ? extraFirst : 0);
      firstSpace = false;
    }
    if (lineStart) x -= g->leftBearing;
    lineStart = false;

    if (paint) {
      TRectIG box(x, y, x + g->width, y + f.size);
      if (f.Orientation == 90) {
        const int top = centre.y - (centre.x - x), left = centre.x + (centre.y - y) - f.size;
        box = TRectIG(left, top, left + f.size, top + g->width);
      } else if (f.Orientation == -90) {
        const int top = centre.y - (x - centre.x) - g->width, left = centre.x - f.size / 2;
        box = TRectIG(left, top, left + f.size, top + g->width);
      }
      if (f.Shadowed) {
        TRectIG moved = box;
        moved.Desplaza(1, 1);
        DrawCharacter(dc, f, entry, g, moved, shadow, 255);
      }
      if (f.Bordered) {
        const TPointIG around[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const TPointIG& d : around) {
          TRectIG moved = box;
          moved.Desplaza(d);
          DrawCharacter(dc, f, entry, g, moved, outline, 255);
        }
      }
      DrawCharacter(dc, f, entry, g, box, colour, 255);
      if (f.Underline && f.Orientation == 0) {
        const int thickness = std::max(1, entry->underlineThickness);
        const int top = box.top + entry->ascender - entry->underlineOffset;
        FillTTF(*dc, TRectIG(x, top, x + g->advance, top + thickness), colour);
      }
    }
    if (f.Bordered) advance += 2;
    x += advance;
    previous = c;
  }
  dc->PopClipRect();
  return true;
}
