// Scanning a folder tree into folder-manager entries, against listing the
// same tree with std::filesystem::recursive_directory_iterator. The ratio of
// the two is what matters: the scan reads each folder once and stats no
// file whose kind the folder read already told.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ratio_reporter.h"
#include "model/document/managers/managerfiles.h"

namespace fs = std::filesystem;

namespace {

// 200 folders of 100 track files each, made once.
const std::string& Arbol() {
  static const std::string root = [] {
    char pat[] = "/tmp/vornalis_bench_mf_XXXXXX";
    std::string r = mkdtemp(pat) ? pat : "/tmp";
    for (int d = 0; d < 200; ++d) {
      const fs::path dir = fs::path(r) / ("folder" + std::to_string(d));
      fs::create_directories(dir);
      for (int f = 0; f < 100; ++f) std::ofstream(dir / ("2022-11-" + std::to_string(f) + ".trk")) << "x";
    }
    std::atexit([] { fs::remove_all(Arbol()); });
    return r;
  }();
  return root;
}

void BM_ScanManagerFiles(benchmark::State& state) {
  const std::string& root = Arbol();
  for (auto _ : state) {
    TManagerFilesMain m(nullptr, togTrack);
    m.SetKind(TManagerFiles::kCarpeta);
    m.ScanDataTree(root.c_str(), nullptr);
    benchmark::DoNotOptimize(m.NumItems());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ScanManagerFiles)->Unit(benchmark::kMillisecond);

void BM_RecursiveDirectoryIterator(benchmark::State& state) {
  const std::string& root = Arbol();
  for (auto _ : state) {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) n += e.is_regular_file();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("folder-manager scan / recursive_directory_iterator",
                         {{"BM_ScanManagerFiles", "BM_RecursiveDirectoryIterator"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
