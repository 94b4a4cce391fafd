// Whole-map pictures are painted on worker threads, each through a context
// of its own: two maps painted at once must come out exactly as when each
// is painted alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "tests/qt_app.h"

namespace {

constexpr int kSize = 256;

// One map: lines of every composite style, filled shapes, hatches, stock and
// named fonts and labels. gdi: no rasterizer, everything through GDI.
std::vector<uint32_t> PaintMap(uint32_t seed, bool gdi) {
  TDibIGrasterizable dib;
  if (!dib.Crea(kSize, -kSize)) return {};
  IDC dc;
  if (gdi) {
    dc.BeginPaint(dib.Get_memDC(nullptr), nullptr);
    dc.clientWidth = dc.clientHeight = kSize;
  } else {
    dc.BeginPaint(dib);
  }
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  dc.Clear(TColorIG(0xFFFFFFu));
  for (int i = 0; i < 60; ++i) {
    TPointIG pts[6];
    for (TPointIG& p : pts) p = TPointIG(int(next() % kSize), int(next() % kSize));
    dc.SetBrush(TColorIG(next() & 0xFFFFFFu));
    dc.SetPen(TColorIG(next() & 0xFFFFFFu), int(1 + next() % 6), int(next() % 3 == 0 ? 6 + next() % 6 : 0));
    switch (i % 5) {
      case 0: dc.Polyline(pts, 6, nullptr, int(1 + next() % 8)); break;
      case 1: dc.Polygon(pts, 5); break;
      case 2: dc.CircleSolid(pts[0], float(2 + next() % 30)); break;
      case 3:
        dc.SetHatchBrush(TColorIG(next() & 0xFFFFFFu), int(next() % 8));
        dc.Rectangle(TRectIG(pts[0], pts[1]));
        break;
      default: dc.Rectangle_Vacio(TRectIG(pts[0], pts[1])); break;
    }
  }
  dc.SetFontStock(1 + int(next() % 3));
  dc.SetTextColor(TColorIG(0u));
  for (int i = 0; i < 20; ++i) dc.TextOutA(int(next() % kSize), int(next() % kSize), "Label");
  dc.SetFont("DejaVu Sans", 12, eFontBold | eFontNoScale);
  for (int i = 0; i < 20; ++i) dc.TextOutA(int(next() % kSize), int(next() % kSize), "Peak 2350");
  dc.EndPaint();
  std::vector<uint32_t> px(size_t(kSize) * kSize);
  std::memcpy(px.data(), dib.GetBits(), px.size() * 4);
  for (uint32_t& p : px) p &= 0xFFFFFFu;
  return px;
}

TEST(IDCThreads, TwoMapsAtOnceMatchEachPaintedAlone) {
  vornalis_test::GuiApp();
  struct Caso {
    uint32_t seed;
    bool gdi;
  };
  const Caso casos[2][2] = {{{1, false}, {2, false}}, {{3, true}, {4, false}}};
  for (const auto& par : casos) {
    const std::vector<uint32_t> a = PaintMap(par[0].seed, par[0].gdi);
    const std::vector<uint32_t> b = PaintMap(par[1].seed, par[1].gdi);
    ASSERT_FALSE(a.empty());
    ASSERT_NE(a, b);
    for (int round = 0; round < 3; ++round) {
      std::vector<uint32_t> ta, tb;
      std::thread t1([&] { ta = PaintMap(par[0].seed, par[0].gdi); });
      std::thread t2([&] { tb = PaintMap(par[1].seed, par[1].gdi); });
      t1.join();
      t2.join();
      EXPECT_TRUE(ta == a) << "seed " << par[0].seed << " round " << round;
      EXPECT_TRUE(tb == b) << "seed " << par[1].seed << " round " << round;
    }
  }
}

}  // namespace
