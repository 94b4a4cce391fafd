#pragma once
// TFontIG: a font description. Its first member is the Windows logical-font
// record, laid out field by field as Windows has it (92 bytes), since
// settings and files carry it.

#include <cstdint>

#include "platform/gdi/gdi.h"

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
