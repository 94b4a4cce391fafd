#pragma once
// TFontIG: a font description. Its first member is the Windows logical-font
// record, laid out field by field as Windows has it (92 bytes), since
// settings and files carry it.

#include <cstdint>

struct tagLOGFONTW {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char16_t lfFaceName[32];
};
using LOGFONTW = tagLOGFONTW;
static_assert(sizeof(LOGFONTW) == 92, "the logical-font record is 92 bytes");

class TFontIG {
 public:
  LOGFONTW lf;

  // All fields zero.
  TFontIG();
  virtual ~TFontIG();
  TFontIG(const TFontIG&) = delete;
  TFontIG& operator=(const TFontIG&) = delete;

  // Builds the drawable font again from the record; drawing contexts pick
  // it up by the generation number.
  void Recreate();
  uint32_t Generacion() const { return generacion_; }

 private:
  uint32_t generacion_ = 0;
};
