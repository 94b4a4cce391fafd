// Arabic positional letter forms: the built-in rules of code page 1256 and
// the shaping of UTF-16 text.
#include <array>
#include <cstring>

#include "foundation/text/codepage.h"

namespace {

// Code page 1256, bytes 0x80 to 0xFF.
const char16_t k1256[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Presentation forms of U+0621 to U+063A and U+0641 to U+064A: isolated,
// final, initial, medial. A letter without an initial form uses its isolated
// form, one without a medial form its final form.
struct Forms {
  char16_t isolated, final, initial, medial;
};
const Forms kForms[36] = {
    {0xFE80, 0xFE80, 0xFE80, 0xFE80},  // U+0621
    {0xFE81, 0xFE82, 0xFE81, 0xFE82},  // U+0622
    {0xFE83, 0xFE84, 0xFE83, 0xFE84},  // U+0623
    {0xFE85, 0xFE86, 0xFE85, 0xFE86},  // U+0624
    {0xFE87, 0xFE88, 0xFE87, 0xFE88},  // U+0625
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},  // U+0626
    {0xFE8D, 0xFE8E, 0xFE8D, 0xFE8E},  // U+0627
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92},  // U+0628
    {0xFE93, 0xFE94, 0xFE93, 0xFE93},  // U+0629
    {0xFE95, 0xFE96, 0xFE97, 0xFE98},  // U+062A
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},  // U+062B
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},  // U+062C
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},  // U+062D
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},  // U+062E
    {0xFEA9, 0xFEAA, 0xFEA9, 0xFEAA},  // U+062F
    {0xFEAB, 0xFEAC, 0xFEAB, 0xFEAC},  // U+0630
    {0xFEAD, 0xFEAE, 0xFEAD, 0xFEAE},  // U+0631
    {0xFEAF, 0xFEB0, 0xFEAF, 0xFEB0},  // U+0632
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},  // U+0633
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},  // U+0634
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},  // U+0635
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},  // U+0636
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},  // U+0637
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},  // U+0638
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC},  // U+0639
    {0xFECD, 0xFECE, 0xFECF, 0xFED0},  // U+063A
    {0xFED1, 0xFED2, 0xFED3, 0xFED4},  // U+0641
    {0xFED5, 0xFED6, 0xFED7, 0xFED8},  // U+0642
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},  // U+0643
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},  // U+0644
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},  // U+0645
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},  // U+0646
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},  // U+0647
    {0xFEED, 0xFEEE, 0xFEED, 0xFEEE},  // U+0648
    {0xFEEF, 0xFEF0, 0xFBE8, 0xFBE9},  // U+0649
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},  // U+064A
};

// The row of kForms for a letter that has forms, or -1.
int FormRow(char16_t c) {
  if (c >= 0x0621 && c <= 0x063A) return c - 0x0621;
  if (c >= 0x0641 && c <= 0x064A) return c - 0x0641 + 26;
  return -1;
}

char16_t LetterOfRow(int row) { return static_cast<char16_t>(row < 26 ? 0x0621 + row : 0x0641 + row - 26); }

// U+FE80 to U+FEF4 back to their letters.
const std::array<char16_t, 0xFEF5 - 0xFE80> kBaseOf = [] {
  std::array<char16_t, 0xFEF5 - 0xFE80> base{};
  for (int row = 0; row < 36; ++row) {
    for (char16_t f : {kForms[row].isolated, kForms[row].final, kForms[row].initial, kForms[row].medial})
      if (f >= 0xFE80 && f <= 0xFEF4) base[f - 0xFE80] = LetterOfRow(row);
  }
  return base;
}();

char16_t FormOf(int row, bool prevJoins, bool nextJoins) {
  const Forms& f = kForms[row];
  if (prevJoins && nextJoins) return f.medial;
  if (prevJoins) return f.final;
  if (nextJoins) return f.initial;
  return f.isolated;
}

using Shaping = TCodePageHelper::TArabicTransformation;

bool NextJoins(char16_t next) { return Shaping::IsFromTheSet1(next) || Shaping::IsFromTheSet2(next); }

}  // namespace

// ------------------------------------------------------------- shaping

const char16_t TCodePageHelper::TArabicTransformation::theSet1[22] = {
    0x062C, 0x062D, 0x062E, 0x0647, 0x0639, 0x063A, 0x0641, 0x0642, 0x062B, 0x0635, 0x0636,
    0x0637, 0x0643, 0x0645, 0x0646, 0x062A, 0x0644, 0x0628, 0x064A, 0x0633, 0x0634, 0x0638,
};
const char16_t TCodePageHelper::TArabicTransformation::theSet2[12] = {
    0x0627, 0x0623, 0x0625, 0x0622, 0x062F, 0x0630, 0x0631, 0x0632, 0x0648, 0x0624, 0x0629, 0x0649,
};

bool TCodePageHelper::TArabicTransformation::IsFromTheSet1(char16_t c) {
  for (char16_t m : theSet1)
    if (m == c) return true;
  return false;
}

bool TCodePageHelper::TArabicTransformation::IsFromTheSet2(char16_t c) {
  for (char16_t m : theSet2)
    if (m == c) return true;
  return false;
}

void TCodePageHelper::TArabicTransformation::TransformArabicBaseForm(char16_t* text, int n) {
  if (!text) return;
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c >= 0xFE80 && c <= 0xFEF4) {
      if (kBaseOf[c - 0xFE80]) text[i] = kBaseOf[c - 0xFE80];
    } else if (c == 0xFBE8 || c == 0xFBE9) {
      text[i] = 0x0649;
    }
  }
}

void TCodePageHelper::TArabicTransformation::TransformArabicWriting(char16_t* text, int n) {
  if (!text) return;
  char16_t prev = 0;  // as it was before shaping
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i];
    const int row = FormRow(c);
    if (row >= 0) {
      const bool nextJoins = i + 1 < n && NextJoins(text[i + 1]);
      const bool prevJoins = i > 0 && IsFromTheSet1(prev);
      text[i] = FormOf(row, prevJoins, nextJoins);
    }
    prev = c;
  }
}

// ---------------------------------------------------------- code page 1256

char16_t TCodePageHelper::TCodePageHelper1256::char8_to_UTF16(unsigned char b, CharPosition pos) {
  const char16_t c = b < 0x80 ? b : k1256[b - 0x80];
  const int row = FormRow(c);
  if (pos == eCharacter || row < 0) return c;
  const Forms& f = kForms[row];
  switch (pos) {
    case eIsolated: return f.isolated;
    case eInitial: return f.initial;
    case eMedial: return f.medial;
    case eFinal: return f.final;
    default: return c;
  }
}

int TCodePageHelper::TCodePageHelper1256::char8_to_UTF16(const char* src, int n, char16_t* dst, int cap) {
  if (!src) return 0;
  if (n < 0) n = static_cast<int>(std::strlen(src));
  auto charAt = [src](int i) { return char8_to_UTF16(static_cast<unsigned char>(src[i]), eCharacter); };
  for (int i = 0; i < n && dst && i < cap; ++i) {
    const char16_t c = charAt(i);
    const int row = FormRow(c);
    if (row < 0) {
      dst[i] = c;
      continue;
    }
    const bool nextJoins = i + 1 < n && NextJoins(charAt(i + 1));
    const bool prevJoins = i > 0 && TArabicTransformation::IsFromTheSet1(charAt(i - 1));
    dst[i] = FormOf(row, prevJoins, nextJoins);
  }
  if (dst && n < cap) dst[n] = 0;
  return n;
}
