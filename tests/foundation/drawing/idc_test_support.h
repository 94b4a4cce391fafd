#pragma once
// Helpers of the drawing-context tests: a pixel buffer with a rasterizer
// bound to it (alone, as a reference, or under a context), and a 3D back end
// that records the calls it receives.

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcbase3d.h"

namespace idc_test {

// Pixel values as the rasterizer stores them (0x00RRGGBB).
constexpr uint32_t kBlack = 0x000000u;
constexpr uint32_t kRedPx = 0xFF0000u;
constexpr uint32_t kGreenPx = 0x00FF00u;
constexpr uint32_t kBluePx = 0x0000FFu;
const TColorIG kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

struct RasterCanvas {
  int w, h;
  std::vector<uint32_t> px;
  TRasterizerQOR16s r;

  RasterCanvas(int width, int height) : w(width), h(height), px(size_t(width) * height, kBlack) {
    r.Init16(w, h, 321, px.data());
  }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x] & 0xFFFFFFu; }
  int Count(uint32_t v) const {
    int n = 0;
    for (uint32_t p : px) n += (p & 0xFFFFFFu) == v;
    return n;
  }
  // The pixels (x, y) of colour v.
  std::vector<std::pair<int, int>> Where(uint32_t v) const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (at(x, y) == v) out.emplace_back(x, y);
    return out;
  }
};

// A context drawing through a rasterizer over its own buffer.
struct IDCCanvas : RasterCanvas {
  IDC dc;  // after the rasterizer: it is destroyed first
  IDCCanvas(int width, int height) : RasterCanvas(width, height) { dc.BeginPaintRasterizer(&r); }
};

// A 3D back end that writes each call it receives as a line of text.
class Fake3D : public IDCbase3D {
 public:
  std::vector<std::string> calls;
  bool* destroyed = nullptr;
  TPointIG origin{0, 0};

  ~Fake3D() override {
    if (destroyed) *destroyed = true;
  }
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    calls.emplace_back(text);
  }
  static std::string Points(const TPointIG* p, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "(" + std::to_string(p[i].x) + "," + std::to_string(p[i].y) + ")";
    return s;
  }

  void IniPaint() override {}
  int EndPaint() override { return 0; }
  void Line(const vector3D& a, const vector3D& b) override {
    Log("Line %g,%g,%g %g,%g,%g", a.x, a.y, a.z, b.x, b.y, b.z);
  }
  bool StretchDIBits(const TRectIG&, const TRectIG&, TDibIG&, const TColorIG*, int) override { return false; }
  bool StretchDIBits_Adv(const TRectIG&, const TRectIG&, TDibIG&, TAdvStetchDIBitsData*, const TColorIG*) override {
    return false;
  }
  void Rectangle(const TRectIG& r, const TColorIG* c) override {
    Log("Rectangle %d,%d,%d,%d%s", r.left, r.top, r.right, r.bottom, c ? " colours" : "");
  }
  void Rectangle_Arrodonit(const TRectIG& r, int radius) override {
    Log("Rectangle_Arrodonit %d,%d,%d,%d r%d", r.left, r.top, r.right, r.bottom, radius);
  }
  void SetBrush(const TColorIG& c, const uint8_t* pattern, int index, TDibIG* dib) override {
    Log("SetBrush %08x %s %d%s", c.valor, pattern ? "pattern" : "solid", index, dib ? " dib" : "");
    lastPattern = pattern;
  }
  void SetPen(const TColorIG& c, int width, int style, TDibIG* pattern, const TColorIG& background) override {
    Log("SetPen %08x w%d s%d%s bg%08x", c.valor, width, style, pattern ? " pattern" : "", background.valor);
  }
  void SetColor(const TColorIG&) override {}
  void SetClearColor(const TColorIG& c) override { Log("SetClearColor %08x", c.valor); }
  void SetClipRectXY(const TRectIGd& r) override {
    Log("SetClipRectXY l%g t%g r%g b%g", r.left, r.top, r.right, r.bottom);
  }
  void CancelClipRectXY() override { Log("CancelClipRectXY"); }
  void SetBlend(bool) override {}
  void Polyline_Adv(const TPointIG* p, int n, const TColorIG* colours, bool aa) override {
    Log("Polyline_Adv %d %s%s%s", n, Points(p, n).c_str(), colours ? " colours" : "", aa ? " aa" : "");
  }
  void Polygon(const vector3D*, int n, const TColorIG*, EModoRenderObjs, bool) override { Log("Polygon3D %d", n); }
  void Polygon(const TPointIG* p, int n, const TColorIG* colours, EModoRenderObjs mode, bool aa) override {
    Log("Polygon %d mode%d%s%s first%s", n, int(mode), colours ? " colours" : "", aa ? " aa" : "",
        Points(p, 1).c_str());
  }
  bool Polygon_Adv(const TPointIG*, int, const void*, int, const uint8_t*, bool) override { return false; }
  void SetOrigin(int x, int y) override {
    Log("SetOrigin %d,%d", x, y);
    origin = TPointIG(x, y);
  }
  TPointIG GetOrigin() const override { return origin; }

  const uint8_t* lastPattern = nullptr;
};

// A memory device context over a 32-bit bitmap, for the GDI path.
struct GdiSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP old = nullptr;
  GdiSurface(int w, int h) {
    dc = platform::gdi::CreateCompatibleDC(nullptr);
    bitmap = platform::gdi::CreateCompatibleBitmap(dc, w, h);
    old = platform::gdi::SelectObject(dc, bitmap);
  }
  ~GdiSurface() {
    platform::gdi::SelectObject(dc, old);
    platform::gdi::DeleteObject(bitmap);
    platform::gdi::DeleteDC(dc);
  }
};

// The GDI drawing calls come from another branch; until they are there the
// GDI tests have nothing to run on.
inline bool GdiObjectsBuilt() {
  HPEN probe = platform::gdi::CreatePen(0, 1, 0);
  if (!probe) return false;
  platform::gdi::DeleteObject(probe);
  return true;
}

// Installs a recording back end on the context, which owns it from then on.
inline Fake3D& Install3D(IDC& dc) {
  auto* fake = new Fake3D;
  dc.idc3D = fake;
  dc.active3D = true;
  return *fake;
}

}  // namespace idc_test
