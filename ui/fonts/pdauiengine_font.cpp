#include "ui/fonts/pdauiengine_font.h"

#include <mutex>

#include "foundation/drawing/idc.h"

namespace {

// Font descriptions are made on every painting thread.
struct TDefaultFontName {
  std::mutex lock;
  DString name;
};

TDefaultFontName& DefaultFontName() {
  static TDefaultFontName d;
  return d;
}

// Kerning pairs, searched in order; only the first match of a list counts.
struct TKernPairs {
  const char* pairs;  // two letters a pair, back to back
  int step;
};
constexpr TKernPairs kKernBold[2] = {{"cadook", -1}, {"mamemorarerdrccaSeCa", +1}};
constexpr TKernPairs kKernRegular[2] = {{"voso", -1}, {"esosegrsodacedocecadrcas2373rdogpdPS", +1}};

int KernStep(const TKernPairs& list, int previous, int current) {
  for (const char* p = list.pairs; p[0] && p[1]; p += 2)
    if (previous == (unsigned char)p[0] && current == (unsigned char)p[1]) return list.step;
  return 0;
}

}  // namespace

DString TPDAUIEngineFont::GetDefaultFontName() {
  TDefaultFontName& d = DefaultFontName();
  std::lock_guard<std::mutex> hold(d.lock);
  return d.name;
}

void TPDAUIEngineFont::SetDefaultFontName(const DString& newName) {
  TDefaultFontName& d = DefaultFontName();
  std::lock_guard<std::mutex> hold(d.lock);
  d.name = newName;
}

TPDAUIEngineFont::TPDAUIEngineFont() {
  {
    TDefaultFontName& d = DefaultFontName();
    std::lock_guard<std::mutex> hold(d.lock);
    if (d.name.IsEmpty()) d.name = "arial";
    name = d.name;
  }
  RecreateFontIG(nullptr);
}

TPDAUIEngineFont::TPDAUIEngineFont(TPDAUIEngineFont& other, int newSize)
    : name(other.name),
      size(newSize),
      rawSize(newSize),
      unit(eUnitNone),
      Bold(other.Bold),
      Italic(other.Italic),
      Underline(other.Underline),
      UpperCase(other.UpperCase),
      Lowercase(other.Lowercase),
      SimplifyCharacters(other.SimplifyCharacters),
      Bordered(other.Bordered),
      Shadowed(other.Shadowed),
      RichText(other.RichText),
      PaddingEllipsis(other.PaddingEllipsis),
      Orientation(other.Orientation) {
  RecreateFontIG(nullptr);
}

void TPDAUIEngineFont::RecreateFontIG(IDC* dc) {
  if (dc) dc->RestoreFont();
  stockFontNumber = IDC::CreateStockFont(name, size, 0, Bold, 1.0f);
  stockFont = IDC::GetStockFont(stockFontNumber);
}

bool TPDAUIEngineFont::equals(const TPDAUIEngineFont& o) const {
  return name == o.name.c_str() && size == o.size && rawSize == o.rawSize && unit == o.unit && Bold == o.Bold &&
         Italic == o.Italic && Underline == o.Underline && UpperCase == o.UpperCase && Lowercase == o.Lowercase &&
         SimplifyCharacters == o.SimplifyCharacters && Bordered == o.Bordered && Shadowed == o.Shadowed &&
         RichText == o.RichText && PaddingEllipsis == o.PaddingEllipsis && Orientation == o.Orientation;
}

void TPDAUIEngineFont::ApplyAutoKern(int previous, int current, int, int& x) const {
  const TKernPairs* lists = Bold ? kKernBold : kKernRegular;
  x += KernStep(lists[0], previous, current) + KernStep(lists[1], previous, current);
}
