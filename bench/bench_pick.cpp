// Picking on the map: the document's pickers, as the controller's pick
// routine calls them under the mouse, on a document of 100,000 waypoints
// (100 files) and a 1,000,000-point track, against a plain scan that
// computes the screen distance of every waypoint and every track point. The
// ratio is the pick's time over the scan's; a last ratio compares the pick
// that searches every file with a scan of the waypoints alone, the pick's
// own candidates. The pick never projects more than one waypoint a file.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/balizas.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "model/document/datosvornalis_pc.h"

namespace {

constexpr int kArchivos = 100;
constexpr int kPorArchivo = 1000;
constexpr int kPuntosTrack = 1'000'000;
constexpr int kClics = 1024;
constexpr double kLado = 100'000.0;  // metres of the square the data fill

// A plan view in UTM 31N, 100 m per pixel, the square's south-west corner
// (450000, 4550000) on pixel (0, 1000); screen y grows southwards.
class Vista : public IDCcoord {
 public:
  Vista() {
    TProyeccion p;
    p.Set_Proyeccion(DString("UTM 31N"));
    Set_Proyeccion(p);
    modo_3D = 0;
    double* m = matriz2D.m;
    m[0] = 0.01, m[1] = 0, m[2] = -4500.0;
    m[3] = 0, m[4] = -0.01, m[5] = 1000 + 45500.0;
    m[6] = 0, m[7] = 0, m[8] = 1;
    matriz2D.Inversa(matriz2D_inv);
  }
  float Escala() const override { return 0.01f; }
  TPuntoCoord En(double x, double y) {
    TPuntoCoord c;
    cvar_inv(vector2D(x, y), c);
    return c;
  }
};

struct Escenario {
  Vista vista;
  std::unique_ptr<TDatos_Vornalis_PC> doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
  std::vector<TBalizas*> archivos;
  TTrack* track = nullptr;
  std::vector<TPointIG> pixeles;
  std::vector<TPuntoCoord> posiciones;

  Escenario() {
    std::mt19937 rnd(7);
    std::uniform_real_distribution<double> px(0.0, kLado / 100.0);
    DString msg;
    for (int f = 0; f < kArchivos; ++f) {
      auto* b = new TBalizas(nullptr, tbNormal);
      for (int i = 0; i < kPorArchivo; ++i) {
        auto* w = new TBaliza(nullptr);
        w->coord = vista.En(px(rnd), px(rnd));
        b->Anyade(*w, -1, false);
      }
      doc->balizas.Anyade(*b, msg, -1, true);
      archivos.push_back(b);
    }
    // A winding track across the square.
    track = new TTrack(nullptr);
    for (int i = 0; i < kPuntosTrack; ++i) {
      auto* p = new TPuntVol(nullptr);
      const double t = double(i) / kPuntosTrack;
      p->coord = vista.En(1000.0 * t, 500.0 + 400.0 * std::sin(t * 40.0));
      track->Anyade_Punto(p);
    }
    doc->tracks.Anyade_Trk(*track, -1, true);
    for (int i = 0; i < kClics; ++i) {
      const TPointIG p(int(px(rnd)), int(px(rnd)));
      pixeles.push_back(p);
      posiciones.push_back(vista.En(p.x + 0.5, p.y + 0.5));
    }
  }
};

Escenario& Datos() {
  static Escenario e;
  return e;
}

// The nearest of the points by screen distance, projecting every one.
inline void Escanea(IDCcoord& dc, const TPuntoCoord& c, const TPointIG& pixel, int& mejor) {
  TPointIG p;
  if (!dc.cvar(c, p)) return;
  const int d = std::abs(p.x - pixel.x) + std::abs(p.y - pixel.y);
  if (d < mejor) mejor = d;
}

// Clicks among the data: the first file with a waypoint within the
// tolerance ends the waypoint pick. Clicks beside the data (state.range(0)
// set): no file has one, so every file is searched.
void BM_Pick(benchmark::State& state) {
  Escenario& e = Datos();
  const bool fuera = state.range(0) != 0;
  int k = 0;
  for (auto _ : state) {
    const TPointIG pixel = fuera ? TPointIG(1100 + e.pixeles[k].x / 10, e.pixeles[k].y) : e.pixeles[k];
    const TPuntoCoord pos = fuera ? e.vista.En(pixel.x + 0.5, pixel.y + 0.5) : e.posiciones[k];
    k = (k + 1) % kClics;
    float dist = 0;
    int wpt = 0, leg = 0, index = 0;
    benchmark::DoNotOptimize(e.doc->Localiza_Baliza(pixel, pos, dist, e.vista));
    benchmark::DoNotOptimize(e.doc->Localiza_Ruta(pos, dist, wpt, pixel, leg, e.vista));
    e.doc->Localiza_Extremo_Chart_Proximo(pixel, dist, index, e.vista);
    e.doc->Localiza_Relieve_Proximo(pos, index, false);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_Pick)->ArgName("beside")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every screen distance computed: the waypoints, and the track too unless
// the argument leaves it out.
void BM_PlainScan(benchmark::State& state) {
  Escenario& e = Datos();
  const bool conTrack = state.range(0) != 0;
  int k = 0;
  for (auto _ : state) {
    const TPointIG& pixel = e.pixeles[k];
    k = (k + 1) % kClics;
    int mejor = INT_MAX;
    for (TBalizas* f : e.archivos)
      for (int i = f->Base(), n = f->Base() + f->Numero(); i < n; ++i) Escanea(e.vista, (*f)[i].coord, pixel, mejor);
    if (conTrack)
      for (int i = 0; i < kPuntosTrack; ++i) Escanea(e.vista, e.track->Punto(i).coord, pixel, mejor);
    benchmark::DoNotOptimize(mejor);
  }
}
BENCHMARK(BM_PlainScan)->ArgName("track")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("pick time / plain scan time",
                         {{"BM_Pick/beside:0", "BM_PlainScan/track:1"},
                          {"BM_Pick/beside:1", "BM_PlainScan/track:1"},
                          {"BM_Pick/beside:1", "BM_PlainScan/track:0"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
