// Text layout and measuring of the TrueType renderer: lines broken at a
// width, ellipses, tabs and the automatic kerning, on UTF-16 text.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"
#include "ui/fonts/pdauiengine_fontrenderer_ttf.h"

namespace {

// The code point at i and the units it takes (a surrogate pair: 2).
int CodePointAtTTF(const std::u16string& t, size_t i, int& units) {
  const char16_t u = t[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
    units = 2;
    return (int(u) - 0xD800) * 0x400 + (int(t[i + 1]) - 0xDC00) + 0x10000;
  }
  units = 1;
  return u;
}

bool IsBreakCharTTF(int c) {
  switch (c) {
    case ' ': case '-': case '_': case '+': case '.': case '(': case ')': case '[': case ']': case ':':
      return true;
    default:
      return false;
  }
}

bool HasHebrewTTF(const std::u16string& t) {
  return std::any_of(t.begin(), t.end(), [](char16_t u) { return u >= 0x0590 && u <= 0x05FF; });
}

// DUString keeps the Hebrew and right-to-left helpers of the text layer.
DUString ToDUStringTTF(const std::u16string& t) {
  DUString d;
  d.Set(t.c_str());
  return d;
}

std::u16string FromDUStringTTF(const DUString& d) {
  const char16_t* p = d;
  return p ? std::u16string(p) : std::u16string();
}

}  // namespace

std::u16string Utf16OfTextTTF(const char* utf8, int bytes) {
  if (!utf8 || bytes <= 0) return {};
  std::u16string out(size_t(bytes) + 1, u'\0');
  const int units =
      TCodePageHelper::TCodePageHelper65001::char8_to_UTF16(utf8, bytes, out.data(), bytes + 1);
  out.resize(size_t(std::clamp(units, 0, bytes)));
  return out;
}

TSizeIG TPDAUIEngineFontRendererTTF::PrepareText(const TPDAUIEngineFont& font, TCachedSize* entry,
                                                 std::u16string& text, int flags, int maxWidth, VectorS<int>* widths,
                                                 VectorS<int>* spaces, VectorS<bool>* ends, VectorS<int>* heights,
                                                 VectorS<int>* descents, int maxLines, TPointIG* point, float) {
  const bool rightToLeft = GetIsScreenRightToLeft();
  // Arabic shaping of right-to-left text is not done here; left to right,
  // Hebrew runs are turned so that they read correctly.
  if (!rightToLeft && HasHebrewTTF(text)) {
    DUString d = ToDUStringTTF(text);
    d.HebrewizeTextWhenLeftToRight();
    text = FromDUStringTTF(d);
  }
  TPDAUIEngineFont copy(font);
  SetPixelSize(copy, entry->pixelSize);

  const bool wrap = flags & eTextWordBreak;
  const bool limit = maxWidth > 0;
  int x = 0, y = 0, lineHeight = entry->lineHeight, lineDescent = entry->descender;
  int spaceCount = 0, linesBegun = 0, resultWidth = 0, resultHeight = 0;
  int breakIndex = -1, breakX = 0, breakWidth = 0, heightAtBreak = 0;
  bool lineStart = true, brokenIntoLines = false;
  int previous = 0;
  int lastWidths[6] = {0, 0, 0, 0, 0, 0};
  size_t lastIndex[6] = {0, 0, 0, 0, 0, 0};
  int placed = 0;  // glyphs on the line, for the last six
  int pointIndex = -1;

  auto restartLine = [&] {
    breakIndex = -1;
    lineStart = true;
    spaceCount = 0;
    lineHeight = entry->lineHeight;
    heightAtBreak = 0;
    lineDescent = entry->descender;
    previous = 0;
    placed = 0;
  };
  auto pointOnLine = [&] { return point && point->y >= y && point->y < y + lineHeight; };

  // Breaks insert characters and send the reading back: three times the
  // starting length ends any sequence of them.
  const size_t maxReads = text.size() * 3;
  size_t reads = 0;
  bool ellipsis = false;
  for (size_t i = 0; i < text.size() && reads < maxReads; ++reads) {
    int units;
    const int c = CodePointAtTTF(text, i, units);
    if (c == '\n' || c == kSoftBreak) {
      ++linesBegun;
      if (wrap) {
        AddLine(widths, spaces, ends, heights, descents, x, spaceCount, true, lineHeight, lineDescent);
        y += lineHeight;
        x = 0;
        resultHeight = y;
        restartLine();
      }
      i += size_t(units);
      continue;
    }
    if (c == '\r') {
      i += size_t(units);
      continue;
    }
    TCachedChar* g = GetOrCreateCachedChar(copy, entry, c);
    const int width = g->width;
    int advance = g->advance + (copy.Bordered ? 2 : 0);
    copy.ApplyAutoKern(previous, c, width, x);
    if (c == '\t') {
      const int stop = 4 * GetOrCreateCachedChar(copy, entry, 'a')->bitmapWidth;
      if (stop > 0) x = (x / stop + 1) * stop;
      advance = 0;
    }
    if (lineStart) x -= g->leftBearing;
    lineStart = false;

    const bool linesLeft = maxLines == -1 || linesBegun < maxLines - 1;
    if (!limit || x + advance <= maxWidth || !wrap || !linesLeft) {
      if ((flags & eTextWordEllipsis) && limit && x + width > maxWidth &&
          (maxLines == -1 || (wrap && linesBegun == maxLines - 1))) {
        // The line is cut: the last glyphs give way to a dot.
        TPDAUIEngineFont dotFont(copy);
        const int dot = Measure(dotFont, DString("."), 999, 0, nullptr).width;
        int k = 0, back = 0;
        for (int n = 0, sum = 0; n <= std::min(placed, 6); ++n) {
          if (n > 0) sum += lastWidths[(placed - n) % 6];
          if (x - sum + dot + copy.PaddingEllipsis < maxWidth) {
            k = n;
            back = sum;
            break;
          }
        }
        const size_t cut = k == 0 ? i : lastIndex[(placed - k) % 6];
        if (!rightToLeft) {
          for (size_t p = cut + 3; p < text.size(); ++p) text[p] = ' ';
          text[cut] = '.';
          for (size_t p = cut + 1; p < cut + 3 && p < text.size(); ++p) text[p] = ' ';
          x = maxWidth;
        } else {
          for (size_t p = cut + 3; p < text.size(); ++p) text[p] = '\n';
          for (size_t p = cut; p < cut + 3 && p < text.size(); ++p) text[p] = '.';
          x = x - back + dot;
          brokenIntoLines = true;
        }
        resultWidth = std::max(resultWidth, x);
        ellipsis = true;
        break;
      }
      const int before = x;
      x += advance;
      resultWidth = limit ? std::max(resultWidth, x) : x;
      lineHeight = std::max(lineHeight, entry->lineHeight);
      lineDescent = std::min(lineDescent, entry->descender);
      if (pointOnLine() && point->x >= before && point->x < x)
        pointIndex = int(i) + (point->x > before + advance / 2 ? 1 : 0);
      // After each placed character: spaces, break opportunities, kerning.
      if (c == ' ') ++spaceCount;
      if ((flags & (eTextWordBreak | eTextWordEllipsis)) && IsBreakCharTTF(c)) {
        breakIndex = int(i);
        breakX = x - (width + advance);
        breakWidth = width + advance;
        heightAtBreak = lineHeight;
      }
      lastWidths[placed % 6] = width;
      lastIndex[placed % 6] = i;
      ++placed;
      previous = c;
      i += size_t(units);
      continue;
    }

    // A new line.
    const bool hadBreak = breakIndex >= 0;
    if (!hadBreak) {
      breakIndex = int(i);
      breakX = x;
      breakWidth = width;
    }
    const bool breakAtSpace = text[size_t(breakIndex)] == ' ';
    const int lineWidth = breakX + (breakAtSpace ? 0 : breakWidth);
    const int height = hadBreak ? heightAtBreak : lineHeight;
    AddLine(widths, spaces, ends, heights, descents, lineWidth, std::max(spaceCount - 1, 0), false, height,
            lineDescent);
    y += height;
    x = 0;
    resultHeight = y;
    brokenIntoLines = true;
    size_t resume;
    if (breakAtSpace) {
      text[size_t(breakIndex)] = '\n';
      resume = size_t(breakIndex) + 1;
    } else if (hadBreak) {
      int breakUnits;
      CodePointAtTTF(text, size_t(breakIndex), breakUnits);
      text.insert(size_t(breakIndex + breakUnits), 1, kSoftBreak);
      resume = size_t(breakIndex + breakUnits) + 1;
    } else if (i > 0) {
      text.insert(i, 1, kSoftBreak);
      resume = i + 1;
    } else {
      resume = i;
    }
    if (pointIndex > int(resume)) pointIndex = int(resume);
    ++linesBegun;
    restartLine();
    i = resume;
  }

  if (point && !ellipsis && pointOnLine() && point->x >= x) pointIndex = int(text.size());
  if (pointIndex >= 0) return TSizeIG(pointIndex, -10);
  int height = lineHeight;
  if (flags & eTextLastLinePixelSize) height = entry->pixelSize;
  if (!copy.RichText && breakIndex >= 0) height = heightAtBreak;
  AddLine(widths, spaces, ends, heights, descents, x, spaceCount, true, height, lineDescent);
  resultHeight += height;

  if (rightToLeft) {
    DUString d = ToDUStringTTF(text);
    if (!brokenIntoLines) {
      d.ReverseFrase();
    } else {
      const int n = d.strlen();
      for (int from = 0; from < n;) {
        int to = from;
        while (to < n && d[to] != '\n' && d[to] != kSoftBreak) ++to;
        if (to > from) d.ReverseFrase(from, to - 1);
        from = to + 1;
      }
    }
    text = FromDUStringTTF(d);
  }
  return TSizeIG(resultWidth, resultHeight);
}

TSizeIG TPDAUIEngineFontRendererTTF::Measure(TPDAUIEngineFont& font, const DString& text, int maxWidth, int flags,
                                             TPointIG* point) {
  return MeasureW(font, Utf16OfTextTTF(text.c_str(), text.strlen()), maxWidth, flags, point, GetScreenScale());
}

TSizeIG TPDAUIEngineFontRendererTTF::MeasureW(TPDAUIEngineFont& font, const std::u16string& text, int maxWidth,
                                              int flags, TPointIG* point, float scale) {
  if (FuncionNoSeComoLlamarla(font)) return TSizeIG(0, 0);
  TPDAUIEngineFont copy(font);
  copy.RichText = false;  // rich-text tags are not read by this renderer
  TCachedSize* entry = GetOrCreateCachedSize(copy);
  std::u16string work(text);
  TSizeIG s = PrepareText(copy, entry, work, flags, maxWidth, nullptr, nullptr, nullptr, nullptr, nullptr, -1, point,
                          scale);
  if (copy.Orientation == 90 || copy.Orientation == -90) std::swap(s.width, s.height);
  return s;
}

int TPDAUIEngineFontRendererTTF::MesureLinesHeight(TPDAUIEngineFont& font, DString& text, int lines, int maxWidth) {
  TPDAUIEngineFont copy(font);
  copy.RichText = false;
  TCachedSize* entry = GetOrCreateCachedSize(copy);
  std::u16string work = Utf16OfTextTTF(text.c_str(), text.strlen());
  VectorS<int> heights(10, 10);
  const TSizeIG s = PrepareText(copy, entry, work, eTextWordBreak, maxWidth, nullptr, nullptr, nullptr, &heights,
                                nullptr, lines, nullptr, 1.0f);
  if (lines == -1) return s.height;
  int total = 0;
  for (int k = 0; k < lines && k < heights.Numero(); ++k) total += heights[k];
  return total;
}

int TPDAUIEngineFontRendererTTF::MeasureRequiredFontSize(TPDAUIEngineFont& font, const DString& text, TRectIG& rect,
                                                         int flags, int maxLines) {
  int W = rect.Width(), H = rect.Height();
  if (font.Orientation == 90 || font.Orientation == -90) std::swap(W, H);
  const std::u16string wide = Utf16OfTextTTF(text.c_str(), text.strlen());
  int c = 100, p = 0, tries = 0;
  // A halving search: too big halves, fitting moves up by half the last step.
  while (std::abs(c - p) >= 1) {
    TPDAUIEngineFont sized(font, c);
    sized.RichText = false;
    TCachedSize* entry = GetOrCreateCachedSize(sized);
    std::u16string work(wide);
    const TSizeIG s = PrepareText(sized, entry, work, flags, W, nullptr, nullptr, nullptr, nullptr, nullptr, maxLines,
                                  nullptr, 1.0f);
    if (s.width - 1 > W || s.height > H) {
      p = c;
      c = c / 2;
    } else {
      if (tries == 0) return 100;
      const int d = std::abs(c - p);
      p = c;
      c = c + d / 2;
    }
    ++tries;
  }
  return std::min(p, c);
}
