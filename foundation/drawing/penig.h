#pragma once
// TPenIG: a pen description. The brush colour, when set, is selected as
// brush together with the pen; the extended-style flag is passed to the
// drawing context's pen selection.

#include <cstdint>

#include "foundation/bitmaps/colour.h"

class TPenIG {
 public:
  TColorIG color = TColorIG(0);
  TColorIG colorBrush = TColorIG(TColorIG::kNull);  // all bits set: none
  int32_t width = 0;
  int32_t style = 0;           // a Windows pen style number
  const void* pattern = nullptr;  // pattern bitmap; not owned
  uint8_t extStyle = 0;
  void* handle = nullptr;      // the drawable pen, made by the drawing context
  bool created = false;

  TPenIG() = default;
  virtual ~TPenIG();
  TPenIG(const TPenIG&) = delete;
  TPenIG& operator=(const TPenIG&) = delete;
};
