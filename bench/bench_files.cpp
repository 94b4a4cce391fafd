// Sequential reading and writing of a 200 MB file through the stream class,
// against the C library on the same file. After the runs the program prints
// each pair as a ratio (stream time / library time; the goal is 1.3 or less).
//
// The file is made in a private temporary folder and removed at exit.

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "ratio_reporter.h"

namespace {

constexpr int64_t kFileBytes = 200LL * 1024 * 1024;
constexpr size_t kBlock = 65536;

// The temporary folder, the 200 MB text file in it and a path to write.
class Data {
 public:
  static Data& Get() {
    static Data d;
    return d;
  }
  const std::string& lines() const { return lines_; }
  const std::string& out() const { return out_; }
  int64_t lineCount() const { return lineCount_; }

  ~Data() {
    if (dir_.empty()) return;
    nftw(dir_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 8,
         FTW_DEPTH | FTW_PHYS);
  }

 private:
  Data() {
    char tmpl[] = "/tmp/vornalis_bench_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    lines_ = dir_ + "/lines.txt";
    out_ = dir_ + "/out.bin";
    FILE* f = std::fopen(lines_.c_str(), "wb");
    if (!f) return;
    // Track-log-like lines of varying length.
    int64_t written = 0;
    char line[128];
    for (int64_t i = 0; written < kFileBytes; ++i) {
      int n = std::snprintf(line, sizeof line, "%lld,%.6f,%.6f,%d,point %lld\n", static_cast<long long>(i),
                            41.0 + (i % 100000) * 1e-6, 2.0 - (i % 77777) * 1e-6, static_cast<int>(i % 3000),
                            static_cast<long long>(i % 997));
      std::fwrite(line, 1, static_cast<size_t>(n), f);
      written += n;
      ++lineCount_;
    }
    std::fclose(f);
  }
  std::string dir_, lines_, out_;
  int64_t lineCount_ = 0;
};

void SetBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * kFileBytes); }

// ---- Writing ----

void BM_Write_fwrite(benchmark::State& state) {
  std::vector<char> block(kBlock, 'w');
  for (auto _ : state) {
    FILE* f = std::fopen(Data::Get().out().c_str(), "wb");
    for (int64_t done = 0; done < kFileBytes; done += kBlock) std::fwrite(block.data(), 1, kBlock, f);
    std::fclose(f);
  }
  SetBytes(state);
}

void BM_Write_TFicheroQOR(benchmark::State& state) {
  std::vector<char> block(kBlock, 'w');
  const TStringNomFitx path(Data::Get().out().c_str());
  for (auto _ : state) {
    TFicheroQOR f;
    f.Abre(path, static_cast<int>(state.range(0)) | FQ_NO_CLOSE_EVENT);
    for (int64_t done = 0; done < kFileBytes; done += kBlock) f.PonTokenBin(block.data(), kBlock);
    f.Cierra();
  }
  SetBytes(state);
}

// ---- Reading blocks ----

void BM_Read_fread(benchmark::State& state) {
  std::vector<char> block(kBlock);
  for (auto _ : state) {
    FILE* f = std::fopen(Data::Get().lines().c_str(), "rb");
    while (std::fread(block.data(), 1, kBlock, f) == kBlock) {
    }
    std::fclose(f);
  }
  SetBytes(state);
}

void BM_Read_TFicheroQOR(benchmark::State& state) {
  std::vector<char> block(kBlock);
  const TStringNomFitx path(Data::Get().lines().c_str());
  for (auto _ : state) {
    TFicheroQOR f;
    f.Abre(path, static_cast<int>(state.range(0)));
    while (f.LeeBytes(block.data(), kBlock)) {
    }
    f.Cierra();
  }
  SetBytes(state);
}

// ---- Reading lines ----

void BM_Lines_getline(benchmark::State& state) {
  int64_t n = 0;
  for (auto _ : state) {
    std::ifstream in(Data::Get().lines());
    std::string line;
    while (std::getline(in, line)) ++n;
  }
  benchmark::DoNotOptimize(n);
  SetBytes(state);
}

void BM_Lines_TFicheroQOR(benchmark::State& state) {
  const TStringNomFitx path(Data::Get().lines().c_str());
  int64_t n = 0;
  for (auto _ : state) {
    TFicheroQOR f;
    f.Abre(path, static_cast<int>(state.range(0)));
    DString line;
    while (f.get_linea_CR(line)) ++n;
    f.Cierra();
  }
  benchmark::DoNotOptimize(n);
  SetBytes(state);
}

// Mode arguments: 0x12 write binary (stream library), 0x412 on a handle;
// 0x1 read, 0x401 on a handle, 0x1001 through the cache; 0x9 read text,
// 0x1009 read text through the cache.
BENCHMARK(BM_Write_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_TFicheroQOR)->Arg(0x12)->Arg(0x412)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_TFicheroQOR)->Arg(0x1)->Arg(0x401)->Arg(0x1001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_getline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_TFicheroQOR)->Arg(0x9)->Arg(0x1009)->Unit(benchmark::kMillisecond);

// Prints every stream run against its library baseline.
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Data::Get();
  RatioReporter reporter("stream time / library time (goal: 1.3 or less)",
                         {{"BM_Write_TFicheroQOR/18", "BM_Write_fwrite"},
                          {"BM_Write_TFicheroQOR/1042", "BM_Write_fwrite"},
                          {"BM_Read_TFicheroQOR/1", "BM_Read_fread"},
                          {"BM_Read_TFicheroQOR/1025", "BM_Read_fread"},
                          {"BM_Read_TFicheroQOR/4097", "BM_Read_fread"},
                          {"BM_Lines_TFicheroQOR/9", "BM_Lines_getline"},
                          {"BM_Lines_TFicheroQOR/4105", "BM_Lines_getline"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
