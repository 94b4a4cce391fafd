#pragma once
// The class library's font as the drawing code uses it: a face name, a
// height, a style set and a character set, and the GDI font it owns.

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/vcl/unicodestring.h"

enum TFontStyle : uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };

// A set of styles, written as the class library writes sets:
// `style << fsBold`, `style.Contains(fsItalic)`.
class TFontStyles {
 public:
  TFontStyles() = default;
  TFontStyles& operator<<(TFontStyle s) {
    bits_ = static_cast<uint8_t>(bits_ | Bit(s));
    return *this;
  }
  TFontStyles& operator>>(TFontStyle s) {
    bits_ = static_cast<uint8_t>(bits_ & ~Bit(s));
    return *this;
  }
  bool Contains(TFontStyle s) const { return (bits_ & Bit(s)) != 0; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TFontStyles& o) const { return bits_ == o.bits_; }

 private:
  static uint8_t Bit(TFontStyle s) { return static_cast<uint8_t>(1u << s); }
  uint8_t bits_ = 0;
};

class TFont {
 public:
  UnicodeString Name;
  int32_t Height = 0;  // as the logical font's height: negative is the character height
  TFontStyles Style;
  uint8_t Charset = 1;  // DEFAULT_CHARSET

  TFont() = default;
  ~TFont() { SetHandle(nullptr); }
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  HFONT Handle() const { return handle_; }
  // Takes the font and deletes the one held before.
  void SetHandle(HFONT font) {
    if (handle_ && handle_ != font) platform::gdi::DeleteObject(handle_);
    handle_ = font;
  }

 private:
  HFONT handle_ = nullptr;
};
