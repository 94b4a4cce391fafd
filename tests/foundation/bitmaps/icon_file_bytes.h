#pragma once
// Icon files made in tests: the directory and BMP images as a writer of
// Windows icons lays them out, with overrides for the fields a broken file
// gets wrong.

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "platform/bytes.h"

namespace icon_file_bytes {

using Bytes = std::vector<uint8_t>;

// A BMP image of an icon: the info header (its height counts the mask
// rows too), palette, colour rows bottom-up, then the AND mask rows.
inline Bytes Dib(int w, int h, int bpp, const Bytes& palette, const Bytes& rows, const Bytes& mask) {
  Bytes b;
  platform::ByteWriter(b).U32(40).U32(uint32_t(w)).U32(uint32_t(2 * h)).U16(1).U16(uint16_t(bpp)).U32(0).U32(0)
      .U32(0).U32(0).U32(uint32_t(palette.size() / 4)).U32(0);
  for (const Bytes* part : {&palette, &rows, &mask}) b.insert(b.end(), part->begin(), part->end());
  return b;
}

struct Image {
  uint8_t width, height;  // 0 means 256
  uint16_t bpp;           // the hot spot's y in a cursor
  Bytes data;             // a BMP image without file header, or a PNG file
  int64_t size = -1, offset = -1;  // overrides
};

// The directory (count overrides the number of entries) and the images.
inline Bytes Icon(const std::vector<Image>& images, int count = -1, uint16_t type = 1) {
  Bytes f;
  platform::ByteWriter w(f);
  w.U16(0).U16(type).U16(uint16_t(count >= 0 ? count : int(images.size())));
  uint32_t at = uint32_t(6 + 16 * images.size());
  for (const Image& i : images) {
    w.U8(i.width).U8(i.height).U8(0).U8(0).U16(1).U16(i.bpp);
    w.U32(i.size >= 0 ? uint32_t(i.size) : uint32_t(i.data.size()));
    w.U32(i.offset >= 0 ? uint32_t(i.offset) : at);
    at += uint32_t(i.data.size());
  }
  for (const Image& i : images) f.insert(f.end(), i.data.begin(), i.data.end());
  return f;
}

}  // namespace icon_file_bytes
