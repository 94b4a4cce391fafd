#pragma once
// A small 32-bit buffer with a rasterizer bound to it, and a text picture of
// its pixels for exact-pixel comparisons.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"

// A picture as rows of '#', '.' and '+' (TestCanvas::Art).
using Art = std::vector<std::string>;
constexpr uint32_t kInk = 0x00FF0000u;  // red as a pixel value
const TColorIG kRed(255, 0, 0);

struct TestCanvas {
  static constexpr uint32_t kBg = 0xFF000000u;  // opaque black
  int w, h;
  std::vector<uint32_t> px;
  TRasterizerQOR16s r;

  TestCanvas(int width, int height, uint32_t bg = kBg) : w(width), h(height), px(size_t(width) * height, bg) {
    r.Init16(w, h, 565, px.data());
  }
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  // '#' where the pixel equals ink, '.' where it is the background, '+'
  // for anything else; one string per row.
  std::vector<std::string> Art(uint32_t ink, uint32_t bg = kBg) const {
    std::vector<std::string> rows;
    for (int y = 0; y < h; y++) {
      std::string s;
      for (int x = 0; x < w; x++) {
        uint32_t v = px[size_t(y) * w + x];
        s += v == ink ? '#' : v == bg ? '.' : '+';
      }
      rows.push_back(s);
    }
    return rows;
  }
  int Count(uint32_t v) const {
    int n = 0;
    for (uint32_t p : px) n += p == v;
    return n;
  }
};
