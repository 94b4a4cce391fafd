// The UTM grid over a 1920 x 1080 plan view (UTM 31N) spanning zones 30 to
// 32 at latitude 45, 20 km spacing, no labels: the map view's grid against
// PROJ (each zone's UTM to degrees, degrees to the view's UTM 31N) followed
// by QPainter drawing the same lines: both zones' boundary meridians traced
// at whole degrees, the lines of constant northing across the view's part
// of each zone and the lines of constant easting stepped every 20 km.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/geopoints.h"
#include "model/config/config.h"
#include "ratio_reporter.h"
#include "ui/gadgets/rejilla/rejilla.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr double kEscala = 0.00348;  // pixels per metre: about 550 x 310 km
constexpr double kLat = 45.0, kLon = 3.0;
constexpr double kPaso = 20000;  // metres

class Vista : public IDCcoord {
 public:
  float Escala() const override { return float(kEscala); }
};

struct Centro {
  double x = 0, y = 0;
  Centro() {
    TProyeccion p;
    p.Set_Proyeccion(DString("UTM 31N"));
    TPuntoCoord c;
    c = TPuntoGrados(kLon, kLat);
    vector2D v;
    p.Coords_a_Proyeccion(c, v, -1);
    x = v.x;
    y = v.y;
  }
};

const Centro& GetCentro() {
  static Centro c;
  return c;
}

void Nuestra(benchmark::State& state) {
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  Config->Sistema = 0;
  Config->Escala_Rejilla_UTM = float(kPaso / 1000);
  Config->Pinta_Rejilla_UTM = true;
  Config->Pinta_Labels_Rejilla_Proy = false;
  Config->Pinta_Rejilla_Grados = false;
  const Centro& c = GetCentro();
  TDibIGrasterizable dib;
  dib.Crea(kW, -kH);
  TProyeccion utm;
  utm.Set_Proyeccion(DString("UTM 31N"));
  Vista dc;
  dc.Set_Proyeccion(utm);
  double* m = dc.matriz2D.m;
  m[0] = kEscala, m[1] = 0, m[2] = kW / 2 - kEscala * c.x;
  m[3] = 0, m[4] = -kEscala, m[5] = kH / 2 + kEscala * c.y;
  m[6] = 0, m[7] = 0, m[8] = 1;
  dc.matriz2D.Inversa(dc.matriz2D_inv);
  dc.clientWidth = kW;
  dc.clientHeight = kH;
  TRejilla rejilla;
  for (auto _ : state) {
    dc.BeginPaint(dib);
    dc.Clear(TColorIG(0xFFFFFFu));
    rejilla.Pinta(dc, -1);
    dc.EndPaint();
  }
  // The grid did draw: its grey pixels, for a glance against the reference.
  int gris = 0;
  const uint8_t* bits = dib.GetBits();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* px = bits + int64_t(y) * dib.LineSizeBytes() + 4 * x;
      gris += px[0] == 128 && px[1] == 128 && px[2] == 128;
    }
  state.counters["grey_px"] = gris;
  Config = nullptr;
}

// One zone's lines in its own UTM metres, as the grid lays them out.
struct Zona {
  int numero;
  double xDesde, xHasta;
};

void Referencia(benchmark::State& state) {
  const Centro& c = GetCentro();
  PJ* geoA31 = proj_create(PJ_DEFAULT_CTX, "+proj=utm +zone=31 +ellps=WGS84");
  PJ* zonas[3];
  for (int i = 0; i < 3; ++i) {
    const std::string def = "+proj=utm +zone=" + std::to_string(30 + i) + " +ellps=WGS84";
    zonas[i] = proj_create(PJ_DEFAULT_CTX, def.c_str());
  }
  QImage image(kW, kH, QImage::Format_RGB32);
  const QTransform view(kEscala, 0, 0, -kEscala, kW / 2 - kEscala * c.x, kH / 2 + kEscala * c.y);
  // The view's northings and the zones' eastings, as the grid finds them.
  const double ySur = c.y - kH / 2 / kEscala, yNorte = c.y + kH / 2 / kEscala;
  const double yDesde = (std::trunc(ySur / kPaso) - 1) * kPaso, yHasta = yNorte + kPaso;
  // Zones 30 and 32 show only a strip west and east of the view's edges.
  const Zona lista[3] = {{30, 700000, 760000}, {31, 100000, 900000}, {32, 240000, 300000}};
  std::vector<QPolygonF> lineas;
  std::vector<double> lon, lat;
  for (auto _ : state) {
    lineas.clear();
    for (int i = 0; i < 3; ++i) {
      const Zona& z = lista[i];
      // Boundaries: degrees straight to the view.
      for (int lado = 0; lado < 2; ++lado) {
        lon.clear();
        lat.clear();
        for (int la = 60; la >= -59; --la) {
          lon.push_back((6 * z.numero - (lado ? 180 : 186)) * 3.141592653589793 / 180);
          lat.push_back(la * 3.141592653589793 / 180);
        }
        proj_trans_generic(geoA31, PJ_FWD, lon.data(), sizeof(double), lon.size(), lat.data(), sizeof(double),
                           lat.size(), nullptr, 0, 0, nullptr, 0, 0);
        QPolygonF p;
        for (size_t k = 0; k < lon.size(); ++k) p << QPointF(lon[k], lat[k]);
        lineas.push_back(p);
      }
      // Grid lines: zone metres to degrees, degrees to the view.
      std::vector<std::vector<double>> xs, ys;
      for (double y = yDesde; y <= yHasta; y += kPaso) {
        xs.push_back({z.xDesde, z.xHasta});
        ys.push_back({y, y});
      }
      for (double x = (std::trunc(z.xDesde / kPaso) - 1) * kPaso; x < z.xHasta; x += kPaso) {
        std::vector<double> a, b;
        for (double y = yDesde; y <= yHasta + kPaso; y += kPaso) a.push_back(x), b.push_back(y);
        xs.push_back(a);
        ys.push_back(b);
      }
      for (size_t l = 0; l < xs.size(); ++l) {
        std::vector<double>& x = xs[l];
        std::vector<double>& y = ys[l];
        proj_trans_generic(zonas[i], PJ_INV, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                           nullptr, 0, 0, nullptr, 0, 0);
        proj_trans_generic(geoA31, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                           nullptr, 0, 0, nullptr, 0, 0);
        QPolygonF p;
        for (size_t k = 0; k < x.size(); ++k) p << QPointF(x[k], y[k]);
        lineas.push_back(p);
      }
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(QColor(128, 128, 128));
    pen.setCosmetic(true);  // one pixel wide whatever the transform
    painter.setPen(pen);
    painter.setTransform(view);
    for (const QPolygonF& p : lineas) painter.drawPolyline(p);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["lines"] = double(lineas.size());
  int gris = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) gris += image.pixel(x, y) == qRgb(128, 128, 128);
  state.counters["grey_px"] = gris;
  if (getenv("GRID_PNG")) image.save("/tmp/grid_ref.png");
  for (PJ* p : zonas) proj_destroy(p);
  proj_destroy(geoA31);
}

BENCHMARK(Nuestra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Referencia)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("UTM grid over three zones, 1920 x 1080 / PROJ + QPainter:",
                         {{"Nuestra/real_time", "Referencia/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
