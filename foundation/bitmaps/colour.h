#pragma once
// TColorIG: a 32-bit colour, red in the low byte, then green, blue and
// alpha (the low 24 bits have the layout of a Windows COLORREF). All bits set
// (0xFFFFFFFF) means no colour. It converts to and from a 32-bit integer
// without any change of bits. Where alpha is used, 255 is opaque.
//
// The constructors and raw accessors stay inline: lower folders (settings,
// text) hold colours without linking the bitmaps library.

#include <cstdint>

class DString;

class TColorIG {
 public:
  uint32_t valor = 0;

  static constexpr uint32_t kNull = 0xFFFFFFFFu;

  constexpr TColorIG() = default;
  constexpr TColorIG(uint32_t c) : valor(c) {}
  constexpr TColorIG(int c) : valor(static_cast<uint32_t>(c)) {}
  // Each channel reduced to its low 8 bits; alpha 0.
  constexpr TColorIG(int r, int g, int b)
      : valor((uint32_t(r) & 0xFFu) | (uint32_t(g) & 0xFFu) << 8 | (uint32_t(b) & 0xFFu) << 16) {}
  constexpr TColorIG(int r, int g, int b, int a)
      : valor((uint32_t(r) & 0xFFu) | (uint32_t(g) & 0xFFu) << 8 | (uint32_t(b) & 0xFFu) << 16 |
              (uint32_t(a) & 0xFFu) << 24) {}

  constexpr operator uint32_t() const { return valor; }

  int Red() const { return int(valor & 0xFFu); }
  int Green() const { return int(valor >> 8 & 0xFFu); }
  int Blue() const { return int(valor >> 16 & 0xFFu); }
  int Alpha() const { return int(valor >> 24); }
  void SetAlpha(int a) { valor = (valor & 0x00FFFFFFu) | (uint32_t(a) & 0xFFu) << 24; }

  bool EsNULL() const { return valor == kNull; }
  bool EsNull() const { return EsNULL(); }
  void SetNULL() { valor = kNull; }

  bool operator==(const TColorIG& o) const { return valor == o.valor; }
  bool operator!=(const TColorIG& o) const { return valor != o.valor; }

  // Channel order helpers: DIB pixels of 24 and 32 bits read 0xRRGGBB.
  void Invierte_Rojo_Azul();
  // Stores a value given as 0xRRGGBB.
  void SetInv(int value);
  uint32_t Col24inv() const;    // 0x00RRGGBB
  uint32_t Col24inv_a() const;  // 0xAARRGGBB

  // 5-6-5 words, red in the top five bits; low bits dropped, not rounded.
  void Lee16bits_565(unsigned short v);
  unsigned short Col16bits_565() const;
  void Lee16bits(unsigned short v) { Lee16bits_565(v); }
  unsigned short Col16bits() const { return Col16bits_565(); }
  // 5-5-5 word, bit 15 clear.
  unsigned short Col16bits_555() const;
  // 555 gives the 5-5-5 word; any other format the 5-6-5 one.
  unsigned short Col16bits(int format) const { return format == 555 ? Col16bits_555() : Col16bits_565(); }

  // Arithmetic: the alpha byte is kept unless said otherwise.
  void MultiplicaPor(float f);  // channels truncated, limited to 255 above
  void SumaPor(int d);          // channels limited to 0..255
  void SetRandom();             // channels 0..254, alpha 0
  int MediaGris() const;
  int MediaGrisQuick() const;
  void SetBW();  // grey of MediaGrisQuick, alpha 0
  bool EsGris(int tol) const;
  int DeltaGris() const;
  TColorIG Negative() const;
  TColorIG Negative2() const;
  // White below the threshold (negative: 127), else black.
  TColorIG OppositeBW(int threshold) const;
  void Set_Premultiplied();
  void Cancel_Premultiplied();

  // System colours. A tag is (index | 0x80) << 24 with the low 24 bits zero;
  // only that exact pattern counts, so a plain colour with an alpha byte is
  // never taken for a system colour.
  void LeeColorSistemaWin(int index);
  bool EsColorSistema() const;
  // Replaces a tag of index 0..50 by the current system colour (alpha 0).
  void DescodificaColorSistema();
  // Writes the COLOR_ name of a tagged value of a known index into name.
  void GetColorName(DString& name) const;
};

// tol 0: all 32 bits equal; else each colour channel within tol, alpha ignored.
bool Compara_Colores(const TColorIG& a, const TColorIG& b, int tol);
// out = a * t + b * (1 - t), truncated, alpha 0.
void Media_Colores(const TColorIG& a, const TColorIG& b, TColorIG& out, float t);

// The window system's colour of a GetSysColor index (alpha 0). There is no
// window system below the bitmaps, so the program installs a provider (the
// Qt palette); without one a fixed light theme answers.
using TSysColorProvider = uint32_t (*)(int index);
void SetSysColorProvider(TSysColorProvider provider);
TSysColorProvider GetSysColorProvider();
TColorIG GetSysColorIG(int index);

// 16-bit colour, 5-6-5: red bits 11-15, green 5-10, blue 0-4.
class TColorIG16 {
 public:
  uint16_t valor = 0;
  TColorIG16() = default;
  explicit TColorIG16(uint16_t v) : valor(v) {}
  TColorIG16& operator=(const TColorIG& c) {
    valor = c.Col16bits();
    return *this;
  }
  TColorIG AsColor24() const {
    TColorIG c;
    c.Lee16bits(valor);
    return c;
  }
  int AsInt24() const { return static_cast<int>(AsColor24().valor); }
  void Set24(int v) { valor = TColorIG(static_cast<uint32_t>(v)).Col16bits(); }
  // Against the whole colour word: a colour with alpha never matches.
  bool operator!=(const TColorIG& c) const { return static_cast<uint32_t>(AsInt24()) != c.valor; }
  // Premultiplies each field by a / 256 (a 255 or value 0: unchanged).
  void MultiplicaPor8(int a);
  // Undoes it: each field * 256 / a, cut to its width (a < 1: unchanged).
  void DividePor8(int a);
};

class TColoresIG {
 public:
  static constexpr TColorIG Transparent{0xFFFFFFFFu};
  static constexpr TColorIG White{0x00FFFFFFu};
  static constexpr TColorIG LtGray{0x00999999u};
  static constexpr TColorIG Gray{0x00777777u};
  static constexpr TColorIG DarkGray{0x00777777u};
  static constexpr TColorIG LtRed{0x000000FFu};
  static constexpr TColorIG Black{0x00000000u};
  static constexpr TColorIG LtGreen{0x0000FF00u};
  static constexpr TColorIG LtBlue{0x00FF0000u};
  static constexpr TColorIG Orange{0x0033CCFFu};
  static constexpr TColorIG LtCyan{0x00FFFF00u};
  static constexpr TColorIG Brown{0x00004080u};
  static constexpr TColorIG Yellow{0x0000FFFFu};
  static constexpr TColorIG DarkYellow{0x00007777u};
  static constexpr TColorIG Magenta{0x00FF00FFu};
  static constexpr TColorIG DarkGreen{0x00007700u};
  static constexpr TColorIG DarkRed{0x00000077u};
  static constexpr TColorIG DarkBlue{0x00770000u};
  static constexpr TColorIG DarkCyan{0x00777700u};
  static constexpr TColorIG Pink{255, 0, 255};

  static TColorIG F_clBtnFace();
  static TColorIG F_clHighlight();
  static TColorIG F_clHighlightText();
  static TColorIG F_clMenuText();
  static TColorIG F_clWindow();
};

// GetSysColor indices used by the program.
enum : int {
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
};
