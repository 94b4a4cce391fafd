// A track of 1,000,000 points: its CSV export (time, position, altitude)
// against writing the same rows with fprintf; saving and opening it for the
// user (TElemsIO) against writing its rows with fprintf and reading them
// back with fgets and strtod. Time ratios.
//
// The track's own file formats come later: the save and the open go through
// the least reader and writer of the tests' track kind (one text line per
// point), so they measure the element tree's side, the stream class and the
// building of a million point elements, not a real track format.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/fields/campos.h"
#include "model/tree/elemsio.h"
#include "ratio_reporter.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"

namespace {

constexpr int kPuntos = 1000000;
constexpr double kInicio = 1700000000;

struct Row {
  double segs, x, y, alt;
};

struct Data {
  std::string dir;
  std::vector<Row> rows;
  TTrackPrueba track;

  Data() {
    char t[] = "/tmp/vornalis_bench_csv_XXXXXX";
    dir = mkdtemp(t) ? t : "/tmp";
    idioma_gps_test::Load(dir + "/idioma.def");
    rows.reserve(kPuntos);
    // A walk with whole-metre altitudes: the export and fprintf then write
    // the same altitude text.
    for (int i = 0; i < kPuntos; ++i) {
      Row r{kInicio + i, 2.0 + i * 1e-6, 41.0 + (i % 1000) * 1e-5, double(100 + i % 500)};
      track.AnyadePunto(r.segs, r.x, r.y, float(r.alt));
      // The rows hold the positions as the track stores them.
      r.x = track.Punto(i).coord.Get_x();
      r.y = track.Punto(i).coord.Get_y();
      rows.push_back(r);
    }
  }
  ~Data() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Path(const char* name) const { return dir + "/" + name; }

  static Data& Get() {
    static Data d;
    return d;
  }
};

TCampos CamposCSV() {
  TCampos c;
  c << 2 << 24 << 6;  // time (UTC), position, altitude
  return c;
}

void BM_Csv_Export(benchmark::State& state) {
  Data& d = Data::Get();
  const TStringNomFitx path(d.Path("export.csv").c_str());
  TCampos campos = CamposCSV();
  for (auto _ : state)
    if (!ElemsIO.Guarda_Elemento_CSV(path, d.track, campos)) state.SkipWithError("export failed");
}
BENCHMARK(BM_Csv_Export)->Unit(benchmark::kMillisecond);

// The export's row of r: time of day (UTC), x, y, altitude.
void FilaCSV(FILE* f, const Row& r) {
  const long s = long(r.segs) % 86400;
  std::fprintf(f, "%02ld:%02ld:%02ld,%.7f,%.7f,%.0f\r\n", s / 3600, s / 60 % 60, s % 60, r.x, r.y, r.alt);
}

// The rows as the test kind's writer lays them out.
void EscribeFilas(const std::string& path, const std::vector<Row>& rows) {
  FILE* f = std::fopen(path.c_str(), "wb");
  for (const Row& r : rows) std::fprintf(f, "%.3f,%.7f,%.7f,%.1f\n", r.segs, r.x, r.y, r.alt);
  std::fclose(f);
}

void BM_Csv_fprintf(benchmark::State& state) {
  Data& d = Data::Get();
  const std::string path = d.Path("fprintf.csv");
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("\xEF\xBB\xBF", f);
    for (const Row& r : d.rows) FilaCSV(f, r);
    std::fclose(f);
  }
}
BENCHMARK(BM_Csv_fprintf)->Unit(benchmark::kMillisecond);

void BM_Save_Track(benchmark::State& state) {
  Data& d = Data::Get();
  const TStringNomFitx path(d.Path("track.txt").c_str());
  for (auto _ : state)
    if (!ElemsIO.Guarda_Elemento_Directo(path, d.track, nullptr)) state.SkipWithError("save failed");
}
BENCHMARK(BM_Save_Track)->Unit(benchmark::kMillisecond);

void BM_Save_fprintf(benchmark::State& state) {
  Data& d = Data::Get();
  const std::string path = d.Path("rows.txt");
  for (auto _ : state) EscribeFilas(path, d.rows);
}
BENCHMARK(BM_Save_fprintf)->Unit(benchmark::kMillisecond);

void BM_Open_Track(benchmark::State& state) {
  Data& d = Data::Get();
  const TStringNomFitx path(d.Path("track.txt").c_str());
  TStringErr_i err;
  if (!d.track.GravateComo(path, err, nullptr, nullptr)) state.SkipWithError("save failed");
  for (auto _ : state) {
    TTrackPrueba opened;
    if (!ElemsIO.Abre_Elemento_Msg(opened, path, -1, false, nullptr) || opened.NumPuntos() != kPuntos)
      state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_Open_Track)->Unit(benchmark::kMillisecond);

void BM_Open_strtod(benchmark::State& state) {
  Data& d = Data::Get();
  const std::string path = d.Path("rows.txt");
  EscribeFilas(path, d.rows);
  for (auto _ : state) {
    std::vector<Row> rows;
    FILE* f = std::fopen(path.c_str(), "rb");
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      Row r;
      char* p = line;
      r.segs = std::strtod(p, &p);
      r.x = std::strtod(p + 1, &p);
      r.y = std::strtod(p + 1, &p);
      r.alt = std::strtod(p + 1, &p);
      rows.push_back(r);
    }
    std::fclose(f);
    if (rows.size() != size_t(kPuntos)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_Open_strtod)->Unit(benchmark::kMillisecond);

// The two CSV files must hold the same rows for the ratio to mean anything.
bool MismasFilas() {
  Data& d = Data::Get();
  const TStringNomFitx path(d.Path("check.csv").c_str());
  TCampos campos = CamposCSV();
  if (!ElemsIO.Guarda_Elemento_CSV(path, d.track, campos)) return false;
  const std::string ref = d.Path("check_ref.csv");
  FILE* w = std::fopen(ref.c_str(), "wb");
  std::fputs("\xEF\xBB\xBF", w);
  for (int i = 0; i < 3; ++i) FilaCSV(w, d.rows[i]);
  std::fclose(w);
  char a[256] = "", b[256] = "";
  FILE* f = std::fopen(path.c_str(), "rb");
  FILE* g = std::fopen(ref.c_str(), "rb");
  bool same = true;
  for (int i = 0; i < 3 && same; ++i) {
    same = std::fgets(a, sizeof a, f) && std::fgets(b, sizeof b, g) && std::strcmp(a, b) == 0;
    if (!same) std::fprintf(stderr, "rows differ:\n  %s  %s", a, b);
  }
  std::fclose(f);
  std::fclose(g);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!MismasFilas()) return 1;
  RatioReporter reporter("Track of 1,000,000 points, element tree / C library (time):",
                         {{"BM_Csv_Export", "BM_Csv_fprintf"},
                          {"BM_Save_Track", "BM_Save_fprintf"},
                          {"BM_Open_Track", "BM_Open_strtod"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
