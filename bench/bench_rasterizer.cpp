// The software rasterizer against Cairo on a 4096 × 4096 32-bit buffer:
// 10,000 random polygons filled, and 1,000,000 one-pixel line segments.
// Cairo draws into an image surface over a buffer of the same size, with
// antialiasing off; both sides get the same shapes from the same seed.
// After the runs the program prints rasterizer time / Cairo time.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"
#include "ratio_reporter.h"

namespace {

constexpr int kSide = 4096;
constexpr int kPolygons = 10000;
constexpr int kSegments = 1000000;

struct Shapes {
  std::vector<TPointIG> points;       // polygon vertices, one ring after another
  std::vector<int> counts;            // vertices per polygon
  std::vector<uint32_t> polyColours;  // 0x00RRGGBB
  std::vector<TPointIG> segments;     // pairs of ends
  std::vector<uint32_t> lineColours;

  static const Shapes& Get() {
    static const Shapes s;
    return s;
  }

 private:
  Shapes() {
    std::mt19937 gen(20261216);
    std::uniform_int_distribution<int> coord(0, kSide - 1), verts(3, 10), radius(8, 120), rgb(0, 0xFFFFFF);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    for (int k = 0; k < kPolygons; k++) {
      // A star-shaped polygon: vertices at sorted angles around a centre,
      // some of them reaching past the buffer's edges.
      int n = verts(gen);
      double cx = coord(gen), cy = coord(gen);
      std::vector<double> a(static_cast<size_t>(n));
      for (double& t : a) t = angle(gen);
      std::sort(a.begin(), a.end());
      for (double t : a) {
        double r = radius(gen);
        points.emplace_back(int(cx + r * std::cos(t)), int(cy + r * std::sin(t)));
      }
      counts.push_back(n);
      polyColours.push_back(uint32_t(rgb(gen)));
    }
    std::uniform_int_distribution<int> len(-64, 64);
    for (int k = 0; k < kSegments; k++) {
      TPointIG p(coord(gen), coord(gen));
      segments.push_back(p);
      segments.emplace_back(p.x + len(gen), p.y + len(gen));
      lineColours.push_back(uint32_t(rgb(gen)));
    }
  }
};

struct Buffer {
  std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kSide) * kSide, 0xFF000000u);
};

void SetCairoColour(cairo_t* cr, uint32_t c) {
  cairo_set_source_rgb(cr, (c >> 16 & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

void BM_Polygons_Rasterizer(benchmark::State& state) {
  const Shapes& s = Shapes::Get();
  Buffer b;
  TRasterizerQOR16s r;
  r.Init16(kSide, kSide, 565, b.px.data());
  for (auto _ : state) {
    const TPointIG* p = s.points.data();
    for (int k = 0; k < kPolygons; k++) {
      r.PolygonY(p, s.counts[size_t(k)], s.polyColours[size_t(k)], false, 0);
      p += s.counts[size_t(k)];
    }
    benchmark::DoNotOptimize(b.px.data());
  }
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_Polygons_Cairo(benchmark::State& state) {
  const Shapes& s = Shapes::Get();
  Buffer b;
  cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.px.data()),
                                                              CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
  cairo_t* cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (auto _ : state) {
    const TPointIG* p = s.points.data();
    for (int k = 0; k < kPolygons; k++) {
      int n = s.counts[size_t(k)];
      cairo_move_to(cr, p[0].x, p[0].y);
      for (int i = 1; i < n; i++) cairo_line_to(cr, p[i].x, p[i].y);
      cairo_close_path(cr);
      SetCairoColour(cr, s.polyColours[size_t(k)]);
      cairo_fill(cr);
      p += n;
    }
    cairo_surface_flush(surf);
    benchmark::DoNotOptimize(b.px.data());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_Lines_Rasterizer(benchmark::State& state) {
  const Shapes& s = Shapes::Get();
  Buffer b;
  TRasterizerQOR16s r;
  r.Init16(kSide, kSide, 565, b.px.data());
  for (auto _ : state) {
    for (int k = 0; k < kSegments; k++)
      r.Line1(s.segments[size_t(2 * k)], s.segments[size_t(2 * k + 1)], s.lineColours[size_t(k)]);
    benchmark::DoNotOptimize(b.px.data());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_Lines_Cairo(benchmark::State& state) {
  const Shapes& s = Shapes::Get();
  Buffer b;
  cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.px.data()),
                                                              CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
  cairo_t* cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  for (auto _ : state) {
    for (int k = 0; k < kSegments; k++) {
      const TPointIG& p = s.segments[size_t(2 * k)];
      const TPointIG& q = s.segments[size_t(2 * k + 1)];
      // Pixel centres, so that a one-pixel line covers one pixel per step.
      cairo_move_to(cr, p.x + 0.5, p.y + 0.5);
      cairo_line_to(cr, q.x + 0.5, q.y + 0.5);
      SetCairoColour(cr, s.lineColours[size_t(k)]);
      cairo_stroke(cr);
    }
    cairo_surface_flush(surf);
    benchmark::DoNotOptimize(b.px.data());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  state.SetItemsProcessed(state.iterations() * kSegments);
}

BENCHMARK(BM_Polygons_Rasterizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polygons_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Rasterizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Cairo)->Unit(benchmark::kMillisecond);

// Prints each rasterizer run against its Cairo counterpart.
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Shapes::Get();
  RatioReporter reporter("rasterizer time / Cairo time (below 1: the rasterizer is faster)",
                         {{"BM_Polygons_Rasterizer", "BM_Polygons_Cairo"}, {"BM_Lines_Rasterizer", "BM_Lines_Cairo"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
