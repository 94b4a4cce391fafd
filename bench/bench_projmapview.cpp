// A 1,000,000-point track around Barcelona projected to UTM 31N and drawn
// as one polyline into a 2048 × 2048 picture: through the map view's
// drawing context (projection, view transform, rasterizer) against PROJ's
// proj_trans_generic followed by QPainter with a QTransform.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/geopoints.h"
#include "lcg.h"
#include "ratio_reporter.h"

namespace {

constexpr int kSize = 2048;
constexpr int kPuntos = 1000000;
constexpr double kEscala = 0.05;  // pixels per metre: the walk spans about 40 km

struct Datos {
  std::vector<double> lon, lat;
  std::vector<TPuntoCoord> coords;
  double cx = 0, cy = 0;  // UTM centre of the view

  static const Datos& Get() {
    static Datos d;
    return d;
  }

 private:
  Datos() {
    TLcg rng(7);
    auto next = [&] { return rng.Centred(); };
    double la = 41.38, lo = 2.17;
    for (int i = 0; i < kPuntos; ++i) {
      la = std::clamp(la + next() * 0.0004, 41.2, 41.55);
      lo = std::clamp(lo + next() * 0.0005, 1.95, 2.4);
      lat.push_back(la);
      lon.push_back(lo);
      TPuntoCoord c;
      c = TPuntoGrados(lo, la);
      coords.push_back(c);
    }
    Centre();
  }
  void Centre();
};

class Vista : public IDCcoord {
 public:
  float Escala() const override { return float(kEscala); }
};

// The view's own projection gives the centre, as it gives every point.
void Datos::Centre() {
  TProyeccion p;
  p.Set_Proyeccion(DString("UTM 31N"));
  Vista v;
  v.Set_Proyeccion(p);
  TPuntoCoord centre;
  centre = TPuntoGrados(2.17, 41.38);
  vector3D out;
  v.Coord_a_Proy(centre, out);
  cx = out.x;
  cy = out.y;
}

void Nuestra(benchmark::State& state) {
  const Datos& d = Datos::Get();
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  TProyeccion utm;
  utm.Set_Proyeccion(DString("UTM 31N"));
  for (auto _ : state) {
    Vista dc;
    dc.Set_Proyeccion(utm);
    double* m = dc.matriz2D.m;
    m[0] = kEscala, m[1] = 0, m[2] = kSize / 2 - kEscala * d.cx;
    m[3] = 0, m[4] = -kEscala, m[5] = kSize / 2 + kEscala * d.cy;
    m[6] = 0, m[7] = 0, m[8] = 1;
    dc.matriz2D.Inversa(dc.matriz2D_inv);
    dc.BeginPaint(dib);
    dc.Clear(TColorIG(0xFFFFFFu));
    dc.SetPen(TColorIG(200, 0, 0), 1, 0);
    TPointIG* pts = dc.SetBufferPoints(kPuntos);
    int n = 0;
    for (const TPuntoCoord& c : d.coords)
      if (dc.cvar(c, pts[n])) n++;
    dc.Polyline(pts, n);
    dc.EndPaint();
    state.counters["drawn"] = n;  // every point should convert
  }
}

void Referencia(benchmark::State& state) {
  const Datos& d = Datos::Get();
  PJ* p = proj_create_crs_to_crs(PJ_DEFAULT_CTX, "EPSG:4326", "EPSG:32631", nullptr);
  PJ* t = proj_normalize_for_visualization(PJ_DEFAULT_CTX, p);  // lon, lat order
  proj_destroy(p);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  const QTransform view(kEscala, 0, 0, -kEscala, kSize / 2 - kEscala * d.cx, kSize / 2 + kEscala * d.cy);
  std::vector<double> x, y;
  for (auto _ : state) {
    x = d.lon;
    y = d.lat;
    proj_trans_generic(t, PJ_FWD, x.data(), sizeof(double), kPuntos, y.data(), sizeof(double), kPuntos, nullptr, 0, 0,
                       nullptr, 0, 0);
    QPolygonF line;
    line.reserve(kPuntos);
    for (int i = 0; i < kPuntos; ++i) line << QPointF(x[size_t(i)], y[size_t(i)]);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(200, 0, 0));
    painter.setTransform(view);
    painter.drawPolyline(line);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  proj_destroy(t);
}

BENCHMARK(Nuestra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Referencia)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Map view (projection, transform, rasterizer) / PROJ + QPainter, 1,000,000-point track:",
                         {{"Nuestra/real_time", "Referencia/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
