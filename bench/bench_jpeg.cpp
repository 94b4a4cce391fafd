// JPEG reading of the built-in raster plug-in against libjpeg-turbo's djpeg
// on one 20000 × 20000 picture made at start in a temporary folder: the
// whole picture at 1/8 and at 1:1, and the zones the paged reader hands to
// the map (a 1024-pixel zone at 1:1, a 4096-pixel zone read at 1/4).
//
// Times are wall-clock (djpeg runs as a child process, started from an
// argument vector and writing to /dev/null). peak_MiB is the largest
// resident size of the process that did the work: ours is measured in a
// forked child that runs the same read once, djpeg's through wait4. A
// forked child starts charged with this process's resident size at the
// fork (a few MiB, both sides alike).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/visorimagenes.h"
#include "ratio_reporter.h"

namespace {

constexpr int kLado = 20000;

struct Fichero {
  std::string carpeta, jpeg;
  bool ok = false;

  static Fichero& Get() {
    static Fichero f;
    return f;
  }
  ~Fichero() {
    std::error_code ec;
    if (!carpeta.empty()) std::filesystem::remove_all(carpeta, ec);
  }

 private:
  // Written stripe by stripe with our own writer: smooth areas, edges and
  // noise, like a scanned map.
  Fichero() {
    char t[] = "/tmp/vornalis_bench_jpeg_XXXXXX";
    if (!mkdtemp(t)) return;
    carpeta = t;
    jpeg = carpeta + "/big.jpg";
    TVisorPlugInImagenes w;
    TStringErr_i err;
    int bpp = 24, sh = 1, sw = 1, levels = 0;
    bool stripes = false;
    DString extra;
    TVisorPlugInImagenes::CalidadJpeg() = 85;
    if (!w.CreateBig(TStringNomFitx(jpeg.c_str()), kLado, -kLado, bpp, 0, nullptr, 0.0, extra, stripes, sh, sw,
                     levels, err, nullptr))
      return;
    TDibIG stripe;
    constexpr int kFilas = 256;
    uint32_t seed = 1;
    for (int y0 = 0; y0 < kLado; y0 += kFilas) {
      const int n = std::min(kFilas, kLado - y0);
      if (!stripe.Crea(kLado, -n, 24, 321)) return;
      for (int y = 0; y < n; ++y) {
        uint8_t* p = stripe.GetBits() + int64_t(stripe.LineSizeBytes()) * y;
        for (int x = 0; x < kLado; ++x, p += 3) {
          seed = seed * 1103515245u + 12345u;
          const int gy = y0 + y, noise = int(seed >> 27);
          const bool edge = ((x / 97) + (gy / 131)) % 5 == 0;
          p[0] = uint8_t((x / 40 + noise) & 0xFF);
          p[1] = uint8_t((gy / 40 + (edge ? 128 : 0)) & 0xFF);
          p[2] = uint8_t(((x + gy) / 80 + noise) & 0xFF);
        }
      }
      if (!w.SaveNextLines(stripe, err, nullptr)) return;
    }
    ok = w.CloseSaving(false, err, nullptr);
  }
};

// What one read asks of both sides: ours as a zone, djpeg's arguments.
struct Lectura {
  int x0, y0, w, h, outW, outH;
  std::vector<std::string> djpeg;
};

const Lectura kEntera8{0, 0, kLado, kLado, kLado / 8, kLado / 8, {"-scale", "1/8"}};
const Lectura kEntera{0, 0, kLado, kLado, kLado, kLado, {}};
const Lectura kZona{9472, 9472, 1024, 1024, 1024, 1024, {"-crop", "1024x1024+9472+9472"}};
const Lectura kZona4{9472, 9472, 4096, 4096, 1024, 1024, {"-scale", "1/4", "-crop", "1024x1024+2368+2368"}};

bool LeeNuestra(const Lectura& l) {
  TVisorPlugInImagenes v;
  TStringErr_i err;
  if (!v.Abre(TStringNomFitx(Fichero::Get().jpeg.c_str()), err, true, nullptr, nullptr)) return false;
  TDibIG dst;
  TParamsSubTDib p;
  p.dibDestino = &dst;
  p.leerPorCopia = false;
  return v.Lee_Zona_Ex(TRectIG(l.x0, l.y0, l.x0 + l.w, l.y0 + l.h), TRectIG(0, 0, l.outW, l.outH), p) &&
         dst.Width() == l.outW && dst.AHeight() == l.outH;
}

double MiB(const rusage& u) { return double(u.ru_maxrss) / 1024.0; }

// Our read once in a child process: its own peak, not the benchmark's.
double PicoNuestro(const Lectura& l) {
  const pid_t pid = fork();
  if (pid == 0) _exit(LeeNuestra(l) ? 0 : 1);
  int status = 0;
  rusage u{};
  if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return MiB(u);
}

// djpeg on the file, output discarded; its peak through wait4. Started by
// fork and exec, not posix_spawn: a child that shares our memory until its
// exec would be charged our own peak.
bool Djpeg(const Lectura& l, double& pico) {
  std::vector<std::string> args = {"djpeg"};
  args.insert(args.end(), l.djpeg.begin(), l.djpeg.end());
  args.insert(args.end(), {"-outfile", "/dev/null", Fichero::Get().jpeg});
  std::vector<char*> av;
  for (auto& a : args) av.push_back(a.data());
  av.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(av[0], av.data());
    _exit(127);
  }
  int status = 0;
  rusage u{};
  if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  pico = MiB(u);
  return true;
}

void Nuestra(benchmark::State& state, const Lectura& l) {
  if (!Fichero::Get().ok) return state.SkipWithError("the test picture could not be made");
  for (auto _ : state)
    if (!LeeNuestra(l)) return state.SkipWithError("read failed");
  state.counters["peak_MiB"] = PicoNuestro(l);
}

void Referencia(benchmark::State& state, const Lectura& l) {
  if (!Fichero::Get().ok) return state.SkipWithError("the test picture could not be made");
  double pico = 0;
  for (auto _ : state)
    if (!Djpeg(l, pico)) return state.SkipWithError("djpeg (libjpeg-turbo-progs) did not run");
  state.counters["peak_MiB"] = pico;
}

BENCHMARK_CAPTURE(Nuestra, whole_1_8, kEntera8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Referencia, whole_1_8, kEntera8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Nuestra, zone_1024, kZona)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Referencia, zone_1024, kZona)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Nuestra, zone_4096_at_1_4, kZona4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Referencia, zone_4096_at_1_4, kZona4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Nuestra, whole_1_1, kEntera)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(Referencia, whole_1_1, kEntera)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Raster plug-in / djpeg, same 20000 x 20000 JPEG (wall time):",
                         {{"Nuestra/whole_1_8/real_time", "Referencia/whole_1_8/real_time"},
                          {"Nuestra/zone_1024/real_time", "Referencia/zone_1024/real_time"},
                          {"Nuestra/zone_4096_at_1_4/real_time", "Referencia/zone_4096_at_1_4/real_time"},
                          {"Nuestra/whole_1_1/iterations:2/real_time", "Referencia/whole_1_1/iterations:2/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
