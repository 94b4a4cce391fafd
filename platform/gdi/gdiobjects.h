#pragma once
// The objects behind the GDI handles. Only platform/gdi includes this: it
// holds Qt types, which the rest of the system reaches through gdi.h alone.

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform::gdi {

struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;  // DIB sections: negative when the rows run from the top
  int32_t bpp = 0;
  uint32_t compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue at 16 and 32 bits
  std::vector<uint32_t> palette;  // blue, green, red, 0
  uint8_t* pixels = nullptr;      // calloc'ed, owned
  int32_t stride = 0;             // bytes per row, a multiple of 4
  bool section = false;           // a DIB section: its pixels are handed out
  bool stock = false;             // a context's default bitmap, owned by it
  DeviceContext* selected_in = nullptr;

  ~Bitmap();
  int32_t Rows() const { return height < 0 ? -height : height; }
  bool TopDown() const { return height < 0 || !section; }
  // Memory row of the image row `y` counted from the top.
  uint8_t* Row(int32_t y) const { return pixels + int64_t(TopDown() ? y : Rows() - 1 - y) * stride; }
};

struct DeviceContext {
  bool screen = false;
  Bitmap* selected = nullptr;  // memory contexts: never null while alive
  Bitmap* stock = nullptr;     // the 1 × 1 default bitmap, owned
};

struct Region {
  QRegion area;
};

// A QImage over the pixels of a bitmap whose rows run from the top, for the
// depths QImage can address in place; a null image otherwise (bottom-up rows,
// 4 bits, unusual masks).
QImage ImageView(Bitmap& bitmap);

}  // namespace platform::gdi
