#pragma once
// A memory context over a section of the size asked, white at the start,
// and its pixels as text: one character a pixel, one string a row.

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiobjects.h"

namespace gdi_test {

using namespace platform::gdi;

constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP old = nullptr;
  int w = 0, h = 0;

  // height < 0: rows from the top; bpp 8 takes a palette of white, black,
  // red, green, blue.
  Canvas(int width, int height, int bpp = 32) : w(width), h(height < 0 ? -height : height) {
    BITMAPINFO info;
    info.header.width = width;
    info.header.height = height;
    info.header.bit_count = uint16_t(bpp);
    info.colours[0] = 0xFFFFFF, info.colours[1] = 0, info.colours[2] = 0xFF0000, info.colours[3] = 0x00FF00,
    info.colours[4] = 0x0000FF;
    if (bpp == 8) info.header.colours_used = 5;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    if (bitmap && bpp > 8) std::memset(bits, 0xFF, size_t(bitmap->stride) * size_t(h));
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  uint32_t Rgb(int x, int y) const { return ReadPixel(*bitmap, x, y); }

  // '.' white, '#' black, 'o' red, 'g' green, 'b' blue, '?' anything else.
  std::vector<std::string> Map() const {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) {
        switch (Rgb(x, y)) {
          case 0xFFFFFF: row += '.'; break;
          case 0x000000: row += '#'; break;
          case 0xFF0000: row += 'o'; break;
          case 0x00FF00: row += 'g'; break;
          case 0x0000FF: row += 'b'; break;
          default: row += '?'; break;
        }
      }
      rows.push_back(row);
    }
    return rows;
  }
};

inline std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

}  // namespace gdi_test
