// Every primitive drawn through the drawing context once on the software
// rasterizer and once on GDI, onto pictures of the same size, covers the
// same pixels, but for the rule differences each row names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"

namespace {

constexpr int kW = 64, kH = 48;
const TColorIG kInk(200, 30, 10), kFill(10, 120, 220), kPaper(255, 255, 255);

// The picture drawn by `draw` on one back end, 0x00RRGGBB per pixel.
std::vector<uint32_t> Draw(bool gdi, const std::function<void(IDC&)>& draw) {
  TDibIGrasterizable dib;
  EXPECT_TRUE(dib.Crea(kW, -kH));
  {
    IDC dc;
    if (gdi) {
      dc.BeginPaint(dib.Get_memDC(nullptr), nullptr);
      dc.clientWidth = kW;
      dc.clientHeight = kH;
    } else {
      dc.BeginPaint(dib);
    }
    EXPECT_EQ(dc.rasterizer != nullptr, !gdi);
    dc.Clear(kPaper);
    draw(dc);
    dc.EndPaint();
  }
  std::vector<uint32_t> px(size_t(kW) * kH);
  std::memcpy(px.data(), dib.GetBits(), px.size() * 4);
  for (uint32_t& p : px) p &= 0xFFFFFFu;
  return px;
}

std::string Picture(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::string s;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t p = a[size_t(y) * kW + x], q = b[size_t(y) * kW + x];
      s += p == q ? (p == 0xFFFFFFu ? '.' : '#') : (q == 0xFFFFFFu ? 'r' : 'g');
    }
    s += '\n';
  }
  return s;
}

// Pixels of `a` inked where `b` has no inked pixel within `reach` (0: the
// same pixel, 1: one of the eight around it).
int Unmatched(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int reach) {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t p = a[size_t(y) * kW + x];
      if (p == b[size_t(y) * kW + x]) continue;
      if (p == 0xFFFFFFu) continue;  // counted from the other side
      bool found = false;
      for (int v = y - reach; v <= y + reach && !found; ++v)
        for (int u = x - reach; u <= x + reach && !found; ++u)
          found = u >= 0 && v >= 0 && u < kW && v < kH && b[size_t(v) * kW + u] == p;
      n += !found;
    }
  return n;
}

struct Caso {
  const char* name;
  std::function<void(IDC&)> draw;
  int reach;    // 1: pixels may lie one apart by the documented rules
  int allowed;  // pixels that may differ even so
  const char* rule;
};

TEST(IDCBackEnds, EachPrimitiveCoversTheSamePixelsOnBothBackEnds) {
  const TPointIG zig[] = {{4, 40}, {20, 8}, {36, 40}, {60, 8}};
  const TPointIG star[] = {{32, 2}, {44, 44}, {6, 16}, {58, 16}, {20, 44}};
  // Pixels of the frame of the rectangle (4, 5, 40, 30).
  constexpr int kFrame = 2 * (36 + 25) - 4;
  const Caso casos[] = {
      {"horizontal line", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Line(5, 10, 50, 10); }, 0, 1,
       "GDI leaves out the end pixel"},
      {"vertical line", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Line(7, 3, 7, 40); }, 0, 1,
       "GDI leaves out the end pixel"},
      {"diagonal line", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Line(3, 3, 43, 43); }, 0, 1,
       "GDI leaves out the end pixel"},
      {"sloped line", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Line(2, 5, 61, 30); }, 1, 0,
       "the rasterizer steps whole runs of the major axis from the start pixel, GDI rounds to the nearest pixel: "
       "the two may lie one pixel apart"},
      {"polyline", [&](IDC& dc) { dc.SetPen(kInk, 1); dc.Polyline(zig, 4); }, 1, 0,
       "as the sloped line"},
      {"rectangle outline", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Rectangle_Vacio(TRectIG(4, 5, 40, 30)); }, 0, 0,
       "none"},
      {"filled rectangle",
       [](IDC& dc) {
         dc.SetPen(kFill, 1);
         dc.SetBrush(kFill);
         dc.Rectangle(TRectIG(4, 5, 40, 30));
       },
       0, 0, "none"},
      {"pixels",
       [](IDC& dc) {
         for (int i = 0; i < 40; i += 3) dc.SetPixel(i, i, kInk);
       },
       0, 0, "none"},
      {"cross", [](IDC& dc) { dc.SetPen(kInk, 1); dc.Cruz(TPointIG(30, 20), 6); }, 0, 2,
       "GDI leaves out the end pixel of each stroke"},
      {"clear", [](IDC& dc) { dc.Clear(kFill); }, 0, 0, "none"},
      {"clipped rectangle",
       [](IDC& dc) {
         dc.PushClipRect(TRectIG(10, 10, 30, 25));
         dc.SetPen(kFill, 1);
         dc.SetBrush(kFill);
         dc.Rectangle(TRectIG(0, 0, 60, 40));
         dc.PopClipRect();
       },
       0, 0, "none"},
      {"star polygon",
       [&](IDC& dc) {
         dc.SetPen(kFill, 1);
         dc.SetBrush(kFill);
         dc.Polygon(star, 5);
       },
       1, 0, "GDI adds its outline, which the rasterizer's fill has not"},
      {"wide line", [](IDC& dc) { dc.SetPen(kInk, 5); dc.Line(6, 8, 54, 36); }, 1, 0,
       "the rasterizer's square-ended band against GDI's round-capped pen, one pixel apart at most"},
      {"horizontal hatch",
       [](IDC& dc) {
         dc.SetPen(kFill, 1);
         dc.SetHatchBrush(kFill, 2);
         dc.Rectangle(TRectIG(4, 5, 40, 30));
       },
       0, kFrame, "the pen's frame: GDI outlines a rectangle, the rasterizer's rectangle is its fill alone"},
      {"cross hatch",
       [](IDC& dc) {
         dc.SetPen(kFill, 1);
         dc.SetHatchBrush(kFill, 6);
         dc.Rectangle(TRectIG(4, 5, 40, 30));
       },
       0, kFrame, "the pen's frame: GDI outlines a rectangle, the rasterizer's rectangle is its fill alone"},
      {"filled circle",
       [](IDC& dc) {
         dc.SetPen(kFill, 1);
         dc.SetBrush(kFill);
         dc.CircleSolid(TPointIG(32, 24), 15.0f);
       },
       1, 0, "GDI's ellipse over the truncated square against the rasterizer's circle of integer radius"},
  };
  for (const Caso& c : casos) {
    const std::vector<uint32_t> ras = Draw(false, c.draw), gdi = Draw(true, c.draw);
    int inked = 0;
    for (uint32_t p : ras) inked += p != 0xFFFFFFu;
    const int diff = Unmatched(ras, gdi, c.reach) + Unmatched(gdi, ras, c.reach);
    EXPECT_GT(inked, 0) << c.name << ": the rasterizer drew nothing";
    EXPECT_LE(diff, c.allowed) << c.name << " (" << c.rule << "): # both, r only the rasterizer, g only GDI\n"
                               << Picture(ras, gdi);
  }
}

}  // namespace
