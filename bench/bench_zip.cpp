// Zip packing and unpacking of a folder of mixed files (compressible text,
// incompressible bytes, many small files and a few large ones), against the
// zip and unzip commands on the same folder. After the runs the program
// prints each pair as a ratio (our time / command time).
//
// 500 MB by default; VORNALIS_BENCH_ZIP_MB sets another size. The data is
// made once in a private temporary folder and removed at exit.

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/zip_archive.h"
#include "platform/process.h"
#include "ratio_reporter.h"

namespace {

void RemoveTree(const std::string& path) {
  nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
       FTW_DEPTH | FTW_PHYS);
}

// Runs a command from its argument vector in folder; false unless it exits 0.
bool Run(const std::vector<std::string>& argv, const std::string& folder) {
  platform::ChildProcess child;
  int err = 0, code = -1;
  if (!platform::SpawnProcess(argv, folder, false, child, err)) return false;
  return platform::WaitProcess(child, -1, code) && code == 0;
}

class Data {
 public:
  static Data& Get() {
    static Data d;
    return d;
  }
  bool ok() const { return ok_; }
  int64_t bytes() const { return bytes_; }
  int files() const { return files_; }
  const std::string& dir() const { return dir_; }
  std::string src() const { return dir_ + "/src"; }
  std::string ours() const { return dir_ + "/ours.zip"; }
  std::string theirs() const { return dir_ + "/theirs.zip"; }
  std::string out() const { return dir_ + "/out"; }

  ~Data() {
    if (!dir_.empty()) RemoveTree(dir_);
  }

 private:
  std::string dir_;
  int64_t bytes_ = 0;
  int files_ = 0;
  bool ok_ = false;
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;

  uint64_t Next() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return rng_;
  }

  // Track-log-like lines (about 3:1 under deflate) or random bytes.
  bool Write(const std::string& path, int64_t size, bool text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::vector<char> buf(1 << 20);
    int64_t left = size;
    while (left > 0) {
      size_t n = 0;
      if (text) {
        while (n + 96 < buf.size()) {
          const uint64_t r = Next();
          n += static_cast<size_t>(std::snprintf(buf.data() + n, 96, "<trkpt lat=\"41.%06u\" lon=\"2.%06u\"><ele>%u</ele></trkpt>\n",
                                                 unsigned(r % 1000000), unsigned((r >> 20) % 1000000),
                                                 unsigned((r >> 40) % 3000)));
        }
      } else {
        for (; n + 8 <= buf.size(); n += 8) {
          const uint64_t r = Next();
          std::memcpy(buf.data() + n, &r, 8);
        }
      }
      const size_t w = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(n)));
      if (std::fwrite(buf.data(), 1, w, f) != w) {
        std::fclose(f);
        return false;
      }
      left -= static_cast<int64_t>(w);
    }
    bytes_ += size;
    ++files_;
    return std::fclose(f) == 0;
  }

  Data() {
    int64_t mb = 500;
    if (const char* e = std::getenv("VORNALIS_BENCH_ZIP_MB")) mb = std::max(1LL, std::atoll(e));
    const int64_t total = mb * 1024 * 1024;
    char tmpl[] = "/tmp/vornalis_bench_zip_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    const std::string src = this->src();
    if (::mkdir(src.c_str(), 0700) != 0) return;
    // A fifth in small files (1-64 KB, half text) spread over 20 folders,
    // the rest in four large files, two of text and two of random bytes.
    const int64_t small = total / 5;
    for (int d = 0; d < 20; ++d)
      if (::mkdir((src + "/d" + std::to_string(d)).c_str(), 0700) != 0) return;
    for (int i = 0; bytes_ < small; ++i) {
      const int64_t size = std::min<int64_t>(small - bytes_, 1024 + static_cast<int64_t>(Next() % (63 * 1024)));
      const std::string p = src + "/d" + std::to_string(i % 20) + "/f" + std::to_string(i) + (i % 2 ? ".gpx" : ".bin");
      if (!Write(p, size, i % 2 != 0)) return;
    }
    const int64_t large = (total - bytes_) / 4;
    for (int i = 0; i < 4; ++i)
      if (!Write(src + "/large" + std::to_string(i) + (i % 2 ? ".bin" : ".txt"), large, i % 2 == 0)) return;
    // The archive both unpackers read: the command's, so ours reads a zip
    // it did not write.
    ok_ = Run({"zip", "-r", "-q", theirs(), "src"}, dir_);
  }
};

// Bytes of the regular files below path.
int64_t TreeBytes(const std::string& path) {
  static int64_t total;
  total = 0;
  nftw(path.c_str(),
       [](const char*, const struct stat* st, int, struct FTW*) {
         if (S_ISREG(st->st_mode)) total += st->st_size;
         return 0;
       },
       16, FTW_PHYS);
  return total;
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * Data::Get().bytes());
  state.counters["files"] = Data::Get().files();
}

void BM_Pack_Ours(benchmark::State& state) {
  Data& d = Data::Get();
  TStringNomFitx zip(d.ours().c_str()), folder(d.src().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(d.ours().c_str());
    state.ResumeTiming();
    if (!EnzipaDir(zip, folder)) state.SkipWithError("EnzipaDir failed");
  }
  Report(state);
  struct stat st;
  if (::stat(d.ours().c_str(), &st) == 0) state.counters["zip_MB"] = double(st.st_size) / (1024 * 1024);
}

void BM_Pack_ZipCommand(benchmark::State& state) {
  Data& d = Data::Get();
  const std::string zip = d.dir() + "/cmd.zip";
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(zip.c_str());  // zip -r would update an existing archive
    state.ResumeTiming();
    if (!Run({"zip", "-r", "-q", zip, "src"}, d.dir())) state.SkipWithError("zip failed");
  }
  Report(state);
  struct stat st;
  if (::stat(zip.c_str(), &st) == 0) state.counters["zip_MB"] = double(st.st_size) / (1024 * 1024);
  ::unlink(zip.c_str());
}

void BM_Unpack_Ours(benchmark::State& state) {
  Data& d = Data::Get();
  TStringNomFitx zip(d.theirs().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    RemoveTree(d.out());
    state.ResumeTiming();
    TStringNomFitx dest(d.out().c_str());
    DString err;
    if (!Desen_ZIP_Monitor(zip, dest, err, nullptr, nullptr)) state.SkipWithError(err.c_str());
  }
  Report(state);
  // Checks the run unpacked everything.
  state.counters["out_MB"] = double(TreeBytes(d.out())) / (1024 * 1024);
  RemoveTree(d.out());
}

void BM_Unpack_UnzipCommand(benchmark::State& state) {
  Data& d = Data::Get();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveTree(d.out());
    state.ResumeTiming();
    if (!Run({"unzip", "-q", "-o", d.theirs(), "-d", d.out()}, d.dir())) state.SkipWithError("unzip failed");
  }
  Report(state);
  // Checks the run unpacked everything.
  state.counters["out_MB"] = double(TreeBytes(d.out())) / (1024 * 1024);
  RemoveTree(d.out());
}

// The commands run in other processes: only wall time compares.
BENCHMARK(BM_Pack_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pack_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Unpack_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Unpack_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!Data::Get().ok()) {
    std::fprintf(stderr, "bench_zip: could not make the data or run zip\n");
    return 1;
  }
  char titulo[96];
  std::snprintf(titulo, sizeof titulo, "%.0f MB in %d files; our time / command time",
                double(Data::Get().bytes()) / (1024 * 1024), Data::Get().files());
  RatioReporter reporter(titulo, {{"BM_Pack_Ours/real_time", "BM_Pack_ZipCommand/real_time"},
                                  {"BM_Unpack_Ours/real_time", "BM_Unpack_UnzipCommand/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
