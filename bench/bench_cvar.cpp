// The view transform on 1,000,000 points: the plan view's affine matrix, the
// ground perspective's homography and the fixed-point path, each against
// QTransform mapping the same points; and the same points drawn as one
// polyline through IDCmatrix into a 2048 x 2048 rasterizer bitmap, against
// QPainter drawing it with a QTransform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QTransform>

#include <cstdint>
#include <vector>

#include "foundation/bitmaps/rasterizer.h"
#include "foundation/drawing/idcvar.h"
#include "lcg.h"
#include "ratio_reporter.h"

namespace {

constexpr int kPoints = 1000000;
constexpr int kSize = 2048;

// World points in [0, 1000], a random walk; the same as Qt points; cell
// coordinates in [4, 4000] for the fixed-point path.
struct Datos {
  std::vector<vector2D> world;
  std::vector<QPointF> qworld;
  std::vector<TPointIG> cell;
  std::vector<QPoint> qcell;

  static const Datos& Get() {
    static Datos d;
    return d;
  }

 private:
  Datos() {
    TLcg rng(12345);
    auto next = [&] { return rng.Next(); };
    auto clamp = [](double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); };
    double x = 500, y = 500;
    for (int i = 0; i < kPoints; ++i) {
      x = clamp(x + (int(next() % 1001) - 500) / 100.0, 0, 1000);
      y = clamp(y + (int(next() % 1001) - 500) / 100.0, 0, 1000);
      world.emplace_back(x, y);
      qworld.emplace_back(x, y);
      const int cx = 4 + int(x * 3.996), cy = 4 + int(y * 3.996);
      cell.emplace_back(cx, cy);
      qcell.emplace_back(cx, cy);
    }
  }
};

// World [0, 1000] onto pixels [24, 2024]; the perspective one bends it a
// little (w from 1 to 1.2 down the world's y).
const TMatriz3 kPlano = TMatriz3Desp(vector2D(24, 24)) * TMatrizEscala(2);
TMatriz3 Perspectiva() {
  TMatriz3 m = kPlano;
  m(2, 1) = 0.0002;
  return m;
}
QTransform ToQt(const TMatriz3& m) {
  // QTransform multiplies row vectors: its matrix is our transpose.
  return QTransform(m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2));
}

void Transforma(benchmark::State& state, int mode) {
  const Datos& d = Datos::Get();
  IDCmatrix dc;
  dc.modo_3D = mode;
  dc.SetMatrizTransf3(mode == 0 ? kPlano : Perspectiva());
  for (auto _ : state) {
    int64_t sum = 0;
    TPointIG p;
    for (const vector2D& w : d.world) {
      dc.cvar_matrix(w, p);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void CvarMode0(benchmark::State& state) { Transforma(state, 0); }
void CvarMode1(benchmark::State& state) { Transforma(state, 1); }

void CvarInt(benchmark::State& state) {
  const Datos& d = Datos::Get();
  IDCmatrix dc;
  dc.SetMatrizTransf3(TMatriz3Desp(vector2D(24, 24)) * TMatrizEscala(0.5));
  dc.CalculaMatrixInts(false);
  for (auto _ : state) {
    int64_t sum = 0;
    TPointIG p;
    for (const TPointIG& c : d.cell) {
      dc.cvar_matrixInt(c, p, 4080);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void QtMap(benchmark::State& state, const QTransform& t) {
  const Datos& d = Datos::Get();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const QPointF& w : d.qworld) {
      const QPoint p = t.map(w).toPoint();
      sum += p.x() + p.y();
    }
    benchmark::DoNotOptimize(sum);
  }
}

void QTransformAffine(benchmark::State& state) { QtMap(state, ToQt(kPlano)); }
void QTransformPerspective(benchmark::State& state) { QtMap(state, ToQt(Perspectiva())); }

void QTransformInt(benchmark::State& state) {
  const Datos& d = Datos::Get();
  const QTransform t = ToQt(TMatriz3Desp(vector2D(24, 24)) * TMatrizEscala(0.5));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const QPoint& c : d.qcell) {
      const QPoint p = t.map(c);
      sum += p.x() + p.y();
    }
    benchmark::DoNotOptimize(sum);
  }
}

void IDCmatrixPolyline(benchmark::State& state) {
  const Datos& d = Datos::Get();
  std::vector<uint32_t> px(size_t(kSize) * kSize);
  TRasterizerQOR16s r;
  r.Init16(kSize, kSize, 321, px.data());
  IDCmatrix dc;
  dc.BeginPaintRasterizer(&r);
  dc.SetMatrizTransf3(kPlano);
  for (auto _ : state) {
    dc.Clear(TColorIG(0xFFFFFFu));
    dc.SetPen(TColorIG(0u), 1, 0);
    dc.PolylineD(d.world.data(), kPoints, nullptr, 0);
    benchmark::DoNotOptimize(px.data());
  }
}

void QPainterPolyline(benchmark::State& state) {
  const Datos& d = Datos::Get();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QPen pen(Qt::black);
  pen.setWidth(1);
  pen.setCosmetic(true);  // one pixel wide whatever the scale, as ours
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(ToQt(kPlano));
    painter.setPen(pen);
    painter.drawPolyline(d.qworld.data(), kPoints);
  }
}

BENCHMARK(CvarMode0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QTransformAffine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CvarMode1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QTransformPerspective)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CvarInt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QTransformInt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IDCmatrixPolyline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QPainterPolyline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("View transform / QTransform, 1,000,000 points (drawn as one polyline on 2048 x 2048):",
                         {{"CvarMode0/real_time", "QTransformAffine/real_time"},
                          {"CvarMode1/real_time", "QTransformPerspective/real_time"},
                          {"CvarInt/real_time", "QTransformInt/real_time"},
                          {"IDCmatrixPolyline/real_time", "QPainterPolyline/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
