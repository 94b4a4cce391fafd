// A track of 1,000,000 points painted into a 2048 × 2048 picture through its
// own painting on the software path, at full extent and at 1:5000 (most of
// the track off the picture), against QPainter::drawPolyline of the same
// projected points turned into pixels by the same view matrix.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "elements/tracks/track/track.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/imagenig.h"
#include "lcg.h"
#include "model/config/config.h"
#include "ratio_reporter.h"

namespace {

constexpr int kLado = 2048;
constexpr int kPuntosTrack = 1'000'000;
constexpr int kAnchoTrack = 4;
// 1:5000 on a 96-dpi screen: 3779.5 pixels a metre of paper.
constexpr float kEscala5000 = 3779.5f / 5000.0f;

// A plan view of 2048 × 2048 pixels, `escala` pixels a metre, UTM 31N.
class VistaTrack : public IDCcoord {
 public:
  float escala = 1;
  float Escala() const override { return escala; }
  void Centra(const vector2D& c, float s) {
    escala = s;
    modo_3D = 0;
    double* m = matriz2D.m;
    m[0] = s, m[1] = 0, m[2] = kLado / 2 - s * c.x;
    m[3] = 0, m[4] = -s, m[5] = kLado / 2 + s * c.y;
    m[6] = 0, m[7] = 0, m[8] = 1;
    matriz2D.Inversa(matriz2D_inv);
    clientWidth = clientHeight = kLado;
  }
};

struct DatosTrack {
  TConfig config;
  TProyeccion utm;
  std::unique_ptr<TTrack> track;
  std::vector<vector2D> proy;  // the projected points, for the reference
  vector2D centro;
  float escalaTotal = 1;

  static DatosTrack& Get() {
    static DatosTrack d;
    return d;
  }

 private:
  DatosTrack() {
    Config = &config;
    // The reference draws no shadow.
    config.Pintar_Sombreado_Tracks = false;
    utm.Set_Proyeccion(DString("UTM 31N"));
    track = std::make_unique<TTrack>(nullptr);
    track->SetBitVisible(true);
    track->thickness = kAnchoTrack;
    track->colour = TColorIG(255, 0, 0);
    // A walk of 1,000,000 steps of about 40 m: some 40 km across.
    TLcg rng(777);
    double lon = 2.17, lat = 41.4;
    double minx = 1e18, maxx = -1e18, miny = 1e18, maxy = -1e18;
    proy.reserve(kPuntosTrack);
    for (int i = 0; i < kPuntosTrack; ++i) {
      lon += 0.0007 * rng.Centred();
      lat += 0.0005 * rng.Centred();
      auto* p = new TPuntVol(track.get());
      TPuntoCoord c;
      c.Set_x(lon);
      c.Set_y(lat);
      p->Set_Pos(c);
      p->SetTime(TTemps64_UTC(1'600'000'000.0 + i));
      p->flags |= TPuntVol::kXYValido | TPuntVol::kContinua;
      track->Anyade_Punto(p);
      vector2D v;
      utm.Coords_a_Proyeccion(c, v, -1);
      proy.push_back(v);
      minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
      miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
    }
    track->needs_recalc = true;
    track->Recalculate(true, false, true, nullptr);
    centro = vector2D((minx + maxx) / 2, (miny + maxy) / 2);
    escalaTotal = float((kLado - 16) / std::max(maxx - minx, maxy - miny));
  }
};

void Pinta(benchmark::State& state, float escala) {
  DatosTrack& d = DatosTrack::Get();
  TDibIGrasterizable dib;
  dib.Crea(kLado, -kLado);
  for (auto _ : state) {
    VistaTrack v;
    v.Set_Proyeccion(d.utm);
    v.Centra(d.centro, escala);
    v.BeginPaint(dib);
    v.clientWidth = v.clientHeight = kLado;
    v.Clear(TColorIG(0xFFFFFFu));
    TDatosPintarTrack datos;
    d.track->Pinta(v, datos);
    v.EndPaint();
  }
}

void Referencia(benchmark::State& state, float escala) {
  DatosTrack& d = DatosTrack::Get();
  QImage image(kLado, kLado, QImage::Format_RGB32);
  std::vector<QPointF> pts(d.proy.size());
  QPen pen(QColor(255, 0, 0));
  pen.setWidth(kAnchoTrack);
  for (auto _ : state) {
    image.fill(Qt::white);
    const double ox = kLado / 2 - escala * d.centro.x, oy = kLado / 2 + escala * d.centro.y;
    for (size_t i = 0; i < d.proy.size(); ++i) pts[i] = QPointF(ox + escala * d.proy[i].x, oy - escala * d.proy[i].y);
    QPainter painter(&image);
    painter.setPen(pen);
    painter.drawPolyline(pts.data(), int(pts.size()));
  }
}

void Track_Total(benchmark::State& state) { Pinta(state, DatosTrack::Get().escalaTotal); }
void QPainter_Total(benchmark::State& state) { Referencia(state, DatosTrack::Get().escalaTotal); }
void Track_5000(benchmark::State& state) { Pinta(state, kEscala5000); }
void QPainter_5000(benchmark::State& state) { Referencia(state, kEscala5000); }

BENCHMARK(Track_Total)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QPainter_Total)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Track_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QPainter_5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("Track painting / QPainter::drawPolyline, 1,000,000 points on 2048 x 2048:",
                         {{"Track_Total/real_time", "QPainter_Total/real_time"},
                          {"Track_5000/real_time", "QPainter_5000/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Config = nullptr;
  return 0;
}
