// Fonts over QFont, and text. Qt's fonts need a GUI application; without one
// every call that measures or draws fails.

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdi/paint.h"

namespace platform::gdi {

namespace {

constexpr char kDefaultFace[] = "DejaVu Sans";
constexpr int kDefaultPixels = 16;
constexpr int kNonAntialiasedQuality = 3;

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString FaceOf(const ::tagLOGFONTW& lf) {
  int n = 0;
  while (n < 32 && lf.lfFaceName[n]) ++n;
  return n ? QString::fromUtf16(lf.lfFaceName, n) : QString::fromLatin1(kDefaultFace);
}

QFont BaseFont(const ::tagLOGFONTW& lf) {
  QFont q(FaceOf(lf));
  const int weight = lf.lfWeight <= 0 ? 400 : std::min(lf.lfWeight, 1000);
  q.setWeight(QFont::Weight(weight));
  q.setItalic(lf.lfItalic);
  q.setUnderline(lf.lfUnderline);
  q.setStrikeOut(lf.lfStrikeOut);
  q.setKerning(false);  // GDI's extents add up character by character
  q.setStyleStrategy(lf.lfQuality == kNonAntialiasedQuality ? QFont::NoAntialias : QFont::PreferDefault);
  return q;
}

// The character height of a font whose cell (ascent + descent) is `cell` pixels.
int CharacterHeight(const ::tagLOGFONTW& lf, int cell) {
  QFont probe = BaseFont(lf);
  probe.setPixelSize(1000);
  const QFontMetricsF m(probe);
  const double ratio = m.ascent() + m.descent() > 0 ? 1000 / (m.ascent() + m.descent()) : 1;
  return std::max(1, int(std::lround(cell * ratio)));
}

// A QFont of its own for every call: QFont is not safe to share between
// threads, and fonts are.
QFont MakeQFont(const Font& f) {
  QFont q = BaseFont(f.lf);
  q.setPixelSize(std::max(1, f.cell_height_pending ? CharacterHeight(f.lf, f.lf.lfHeight) : f.pixel_size));
  return q;
}

QString Text(const char16_t* text, int length) {
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  return QString::fromUtf16(text, length);
}

// Draws `s` with its left end at x and its baseline at y in the painter's
// frame, over the background colour in opaque mode; advances from dx when given.
void DrawRun(QPainter& p, const DeviceContext& dc, const QFontMetrics& m, double x, double y, const QString& s,
             const int* dx) {
  int width = 0;
  if (dx)
    for (int i = 0; i < s.size(); ++i) width += dx[i];
  else
    width = m.horizontalAdvance(s);
  if (dc.bk_mode == OPAQUE) p.fillRect(QRectF(x, y - m.ascent(), width, m.ascent() + m.descent()), QtColour(dc.bk_colour));
  p.setPen(QtColour(dc.text_colour));
  if (!dx) {
    p.drawText(QPointF(x, y), s);
    return;
  }
  for (int i = 0; i < s.size(); x += dx[i++]) p.drawText(QPointF(x, y), s.mid(i, 1));
}

struct TextPainter {
  PaintSurface surface;
  QPainter painter;
  TextPainter(DeviceContext& dc, Bitmap& b, const QRegion& area, const QFont& font) : surface(b) {
    BeginPainter(painter, surface, dc, area);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, font.styleStrategy() != QFont::NoAntialias);
  }
};

}  // namespace

Font* DefaultFont() {
  static Font* const font = [] {
    auto* f = new Font;
    f->stock = true;
    for (size_t i = 0; kDefaultFace[i]; ++i) f->lf.lfFaceName[i] = char16_t(kDefaultFace[i]);
    f->lf.lfHeight = -kDefaultPixels;
    f->lf.lfWeight = 400;
    f->pixel_size = kDefaultPixels;
    return f;
  }();
  return font;
}

HFONT CreateFontIndirectW(const ::tagLOGFONTW* lf) {
  if (!lf) return nullptr;
  auto* f = new (std::nothrow) Font;
  if (!f) return nullptr;
  f->lf = *lf;
  if (lf->lfHeight < 0) {
    f->pixel_size = lf->lfHeight == INT32_MIN ? INT32_MAX : -lf->lfHeight;
  } else if (lf->lfHeight == 0) {
    f->pixel_size = kDefaultPixels;
  } else if (HaveGui()) {
    f->pixel_size = CharacterHeight(*lf, lf->lfHeight);
  } else {
    f->cell_height_pending = true;  // resolved at each use, once Qt can measure
  }
  f->pixel_size = std::min(f->pixel_size, 10000);
  return f;
}

bool GetFontFamily(HFONT font, char* out, int size) {
  if (!font || !out || size < 1 || !HaveGui()) return false;
  const QByteArray family = QFontInfo(MakeQFont(*font)).family().toUtf8();
  if (family.size() >= size) return false;
  std::memcpy(out, family.constData(), size_t(family.size()) + 1);
  return true;
}

bool GetTextExtentPointW(HDC dc, const char16_t* text, int length, GdiSize* size) {
  if (size) *size = GdiSize{};
  if (!dc || !size || length < 0 || (!text && length > 0) || !HaveGui()) return false;
  const QFontMetrics m(MakeQFont(*dc->font));
  *size = GdiSize{m.horizontalAdvance(length ? Text(text, length) : QString()), m.height()};
  return true;
}

bool GetTextMetricsW(HDC dc, TEXTMETRICW* tm) {
  if (!dc || !tm || !HaveGui()) return false;
  const QFont q = MakeQFont(*dc->font);
  const QFontMetrics m(q);
  tm->tmHeight = m.ascent() + m.descent();
  tm->tmAscent = m.ascent();
  tm->tmDescent = m.descent();
  tm->tmInternalLeading = std::max(0, tm->tmHeight - q.pixelSize());
  tm->tmExternalLeading = std::max(0, m.leading());
  tm->tmAveCharWidth = m.averageCharWidth();
  tm->tmMaxCharWidth = m.maxWidth();
  tm->tmWeight = dc->font->lf.lfWeight <= 0 ? 400 : dc->font->lf.lfWeight;
  return true;
}

bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const GdiRect* rect, const char16_t* text, int length,
                 const int* dx) {
  if (!dc || length < 0 || (!text && length > 0)) return false;
  if (dc->recording) {
    const std::u16string s(text ? text : u"", size_t(length));
    const bool hasRect = rect != nullptr;
    const GdiRect r = rect ? *rect : GdiRect{};
    const std::vector<int> advances = dx ? std::vector<int>(dx, dx + length) : std::vector<int>();
    return Record(dc, [=](HDC t) {
      ExtTextOutW(t, x, y, options, hasRect ? &r : nullptr, s.data(), int(s.size()),
                  advances.empty() ? nullptr : advances.data());
    });
  }
  Bitmap* b = DrawingTarget(dc);
  if (!b || !HaveGui()) return false;
  QRegion area = DrawableArea(*dc, *b);
  const QRect box = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) : QRect();
  if (rect && (options & ETO_OPAQUE)) {
    Brush background;
    background.colour = dc->bk_colour;
    FillArea(*dc, *b, QRegion(box), background);
  }
  if (rect && (options & ETO_CLIPPED)) area &= QRegion(box);
  if (length == 0) return true;
  const QString s = Text(text, length);
  const QFont font = MakeQFont(*dc->font);
  const QFontMetrics m(font);
  int width = 0;
  if (dx)
    for (int i = 0; i < length; ++i) width += dx[i];
  else
    width = m.horizontalAdvance(s);
  double left = 0;
  if ((dc->text_align & TA_CENTER) == TA_CENTER) left = -width / 2.0;
  else if (dc->text_align & TA_RIGHT) left = -width;
  double baseline = m.ascent();
  if ((dc->text_align & TA_BASELINE) == TA_BASELINE) baseline = 0;
  else if (dc->text_align & TA_BOTTOM) baseline = -m.descent();
  TextPainter tp(*dc, *b, area, font);
  tp.painter.translate(x, y);
  // Escapement turns the text counter-clockwise about its reference point.
  if (dc->font->lf.lfEscapement) tp.painter.rotate(-dc->font->lf.lfEscapement / 10.0);
  DrawRun(tp.painter, *dc, m, left, baseline, s, dx);
  return true;
}

namespace {

// One line of DrawTextW: its text and which of its characters are prefixes.
struct Line {
  QString text;
  std::vector<int> prefixes;
};

// Width of a line whose tabs stop every `tab` pixels (0: a tab is a glyph).
int LineWidth(const QFontMetrics& m, const QString& s, int tab) {
  if (tab <= 0 || !s.contains(u'\t')) return m.horizontalAdvance(s);
  int x = 0;
  bool first = true;
  for (const QString& part : s.split(u'\t')) {
    if (!first) x = (x / tab + 1) * tab;
    first = false;
    x += m.horizontalAdvance(part);
  }
  return x;
}

// Cuts the line until it and "..." fit in `width`.
void Ellipsis(const QFontMetrics& m, Line& line, int width, int tab) {
  if (LineWidth(m, line.text, tab) <= width) return;
  const QString dots = QStringLiteral("...");
  QString s = line.text;
  while (!s.isEmpty() && LineWidth(m, s + dots, tab) > width) s.chop(1);
  line.text = s + dots;
  std::erase_if(line.prefixes, [&](int i) { return i >= s.size(); });
}

// Greedy wrap at spaces: a word wider than the width gets a line of its own.
std::vector<Line> Wrap(const QFontMetrics& m, const Line& para, int width, int tab) {
  std::vector<Line> out;
  Line current;
  int i = 0;
  const QString& s = para.text;
  while (i < s.size()) {
    int end = i;
    while (end < s.size() && s[end] != u' ') ++end;
    while (end < s.size() && s[end] == u' ') ++end;  // a word keeps its spaces
    const QString word = s.mid(i, end - i);
    const QString joined = current.text + word;
    if (!current.text.isEmpty() && LineWidth(m, joined.trimmed(), tab) > width) {
      out.push_back(current);
      current = Line{};
    }
    for (int p : para.prefixes)
      if (p >= i && p < end) current.prefixes.push_back(current.text.size() + (p - i));
    current.text += word;
    i = end;
  }
  out.push_back(current);
  for (Line& l : out)
    while (l.text.endsWith(u' ')) l.text.chop(1);
  return out;
}

}  // namespace

int DrawTextW(HDC dc, const char16_t* text, int length, GdiRect* rect, unsigned format) {
  if (!dc || !text || !rect || length < -1 || !HaveGui()) return 0;
  const QString all = Text(text, length);
  const QFont font = MakeQFont(*dc->font);
  const QFontMetrics m(font);
  const int tab = (format & DT_EXPANDTABS) ? 8 * std::max(1, m.averageCharWidth()) : 0;
  const int width = rect->right - rect->left;

  // Paragraphs, with '&' prefixes taken out.
  std::vector<Line> paras(1);
  for (int i = 0; i < all.size(); ++i) {
    const QChar c = all[i];
    if (!(format & DT_SINGLELINE) && (c == u'\n' || c == u'\r')) {
      if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
      paras.emplace_back();
      continue;
    }
    if (!(format & DT_NOPREFIX) && c == u'&' && i + 1 < all.size()) {
      ++i;
      if (all[i] != u'&') paras.back().prefixes.push_back(paras.back().text.size());
    }
    paras.back().text += all[i];
  }
  std::vector<Line> lines;
  for (const Line& p : paras) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      for (Line& l : Wrap(m, p, width, tab)) lines.push_back(std::move(l));
    } else {
      lines.push_back(p);
    }
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& l : lines) Ellipsis(m, l, width, tab);

  const int lineHeight = m.height();
  const int height = lineHeight * int(lines.size());
  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, LineWidth(m, l.text, tab));
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if (dc->recording) {
    const std::u16string s(text, size_t(all.size()));
    const GdiRect r = *rect;
    Record(dc, [s, r, format](HDC t) {
      GdiRect copy = r;
      DrawTextW(t, s.data(), int(s.size()), &copy, format);
    });
    return height;
  }
  Bitmap* b = DrawingTarget(dc);
  if (!b) return 0;
  QRegion area = DrawableArea(*dc, *b);
  if (!(format & DT_NOCLIP))
    area &= QRegion(rect->left, rect->top, std::max(0, width), std::max(0, rect->bottom - rect->top));
  int top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM) top = rect->bottom - lineHeight;
  }
  TextPainter tp(*dc, *b, area, font);
  for (const Line& l : lines) {
    const int lw = LineWidth(m, l.text, tab);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - lw) / 2;
    else if (format & DT_RIGHT) x = rect->right - lw;
    const int baseline = top + m.ascent();
    // Runs between tabs start at their tab stops.
    int at = 0, offset = 0;
    for (const QString& part : tab ? l.text.split(u'\t') : QStringList{l.text}) {
      if (at) offset = (offset / tab + 1) * tab;
      DrawRun(tp.painter, *dc, m, x + offset, baseline, part, nullptr);
      for (int p : l.prefixes) {
        if (p < at || p >= at + part.size()) continue;
        const int px = x + offset + m.horizontalAdvance(part.left(p - at));
        tp.painter.fillRect(QRect(px, baseline + m.underlinePos(), m.horizontalAdvance(part[p - at]),
                                  std::max(1, m.lineWidth())),
                            QtColour(dc->text_colour));
      }
      offset += m.horizontalAdvance(part);
      at += int(part.size()) + 1;
    }
    top += lineHeight;
  }
  return height;
}

}  // namespace platform::gdi
