// Opening a TRK file of 1,000,000 points through the track's own reader
// and the recalculation that follows every open, against fgets and strtod
// reading the numbers of the same point lines into a vector. Also reports
// the file's bytes per point and the heap bytes per point each side keeps.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elements/tracks/track/track.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "ratio_reporter.h"

namespace {

constexpr int kPuntos = 1000000;

struct Fila {
  double lat, lon, alt, v[12];
};

std::string RutaTrk() {
  static const std::string path = (std::filesystem::temp_directory_path() / "bench_trk_1M.trk").string();
  return path;
}

// The file, written once by the track's own writer.
bool Prepara() {
  static bool hecho = false;
  if (hecho) return true;
  TTrack t(nullptr);
  for (int i = 0; i < kPuntos; ++i) {
    auto* p = new TPuntVol(&t);
    TPuntoCoord c;
    c = TPuntoGrados(2.0 + i * 1e-6, 41.0 + i * 1e-6);
    c.SetAltura(float(100 + (i % 1000) * 0.5));
    p->Set_Pos(c);
    p->SetTime(TTemps64_UTC(1'700'000'000.0 + i));
    p->flags |= TPuntVol::kXYValido | TPuntVol::kContinua;
    p->vel_suelo = float((i % 50) * 0.25);
    t.Anyade_Punto(p);
  }
  TFicheroQOR f;
  TStringErr err(eReported);
  if (!f.Abre(TStringNomFitx(RutaTrk().c_str()), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) return false;
  hecho = t.Guarda_TRK(f, nullptr, err);
  return hecho;
}

size_t HeapEnUso() { return mallinfo2().uordblks; }

// The reader alone.
void BM_Open_TRK(benchmark::State& state) {
  if (!Prepara()) state.SkipWithError("write failed");
  for (auto _ : state) {
    TTrack t(nullptr);
    TFicheroQOR f;
    TStringErr err(eReported);
    bool solo = false;
    if (!f.Abre(TStringNomFitx(RutaTrk().c_str()), FQ_READ | FQ_TEXT | FQ_CACHE, &err) ||
        !t.Lee_TRK(f, err, nullptr, solo) || t.NumPuntos() != kPuntos)
      state.SkipWithError("read failed");
  }
  state.counters["file_bytes_per_point"] = double(std::filesystem::file_size(RutaTrk())) / kPuntos;
}
BENCHMARK(BM_Open_TRK)->Unit(benchmark::kMillisecond);

// The way the program opens a track: by its name, then recalculated.
void BM_Lee_TRK_Recalculado(benchmark::State& state) {
  if (!Prepara()) state.SkipWithError("write failed");
  double memoria = 0;
  for (auto _ : state) {
    const size_t antes = HeapEnUso();
    TTrack t(nullptr);
    TStringErr err(eReported);
    if (!t.Lee(TStringNomFitx(RutaTrk().c_str()), err, nullptr) || t.NumPuntos() != kPuntos || t.needs_recalc)
      state.SkipWithError("read failed");
    memoria = double(HeapEnUso() - antes) / kPuntos;
  }
  state.counters["heap_bytes_per_point"] = memoria;
}
BENCHMARK(BM_Lee_TRK_Recalculado)->Unit(benchmark::kMillisecond);

void BM_Open_strtod(benchmark::State& state) {
  if (!Prepara()) state.SkipWithError("write failed");
  for (auto _ : state) {
    std::vector<Fila> filas;
    FILE* f = std::fopen(RutaTrk().c_str(), "rb");
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
      if (line[0] != 'T') continue;
      Fila r{};
      // "T  A <lat>ºN <lon>ºE <date> <time> s <numbers...>"
      char* p = line + 5;
      r.lat = std::strtod(p, &p);
      p = std::strchr(p, ' ');
      r.lon = std::strtod(p, &p);
      for (int k = 0; k < 4 && p; ++k) p = std::strchr(p + 1, ' ');
      if (!p) continue;
      r.alt = std::strtod(p, &p);
      for (double& v : r.v) v = std::strtod(p, &p);
      filas.push_back(r);
    }
    std::fclose(f);
    if (filas.size() != size_t(kPuntos)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(filas.data());
    state.counters["heap_bytes_per_point"] = double(filas.capacity() * sizeof(Fila)) / kPuntos;
  }
}
BENCHMARK(BM_Open_strtod)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("TRK of 1,000,000 points, track reader / C library (time):",
                         {{"BM_Open_TRK", "BM_Open_strtod"}, {"BM_Lee_TRK_Recalculado", "BM_Open_strtod"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove(RutaTrk());
  return 0;
}
