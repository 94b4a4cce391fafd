// The text format readers and writers side by side with the reference
// libraries, in one run:
//   XML read into the tree        against pugixml (load_file)
//   XML written to a file         against pugixml (save_file)
//   XML written to memory         against pugixml (save to a string), at two
//                                 sizes ten times apart, to show the growth
//   JSON read into the tree       against RapidJSON (Document::Parse) and
//                                 simdjson (dom::parser::parse)
//   gunzip of a file to a file    against a plain zlib gzread loop
// Every read also records the peak of heap bytes allocated during it
// ("peak_MB"), counted by this program's own malloc in one extra untimed run
// (counting costs time, more to whoever allocates more).
//
// Sizes follow the measurements of the issue (100 MB GPX, 50 MB JSON,
// 200 MB gzip, 10 and 100 MB written to memory); VORNALIS_BENCH_TEXT_SCALE
// (a factor, e.g. 0.1) shrinks them all. Files go to a temporary folder
// removed at exit.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>
#include <simdjson.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/files/tar_archive.h"
#include "foundation/text/markup/json.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

// ---------------------------------------------------------------- heap count

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<long long> gHeapNow{0};
std::atomic<long long> gHeapPeak{0};
std::atomic<bool> gContando{false};

inline void Counted(void* p) {
  if (!p || !gContando.load(std::memory_order_relaxed)) return;
  const long long now = gHeapNow.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = gHeapPeak.load(std::memory_order_relaxed);
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
}
inline void Uncounted(void* p) {
  if (p && gContando.load(std::memory_order_relaxed)) gHeapNow.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Counted(p);
  return p;
}
void* calloc(size_t a, size_t b) {
  void* p = __libc_calloc(a, b);
  Counted(p);
  return p;
}
void* realloc(void* old, size_t n) {
  Uncounted(old);
  void* p = __libc_realloc(old, n);
  if (p) Counted(p);
  else if (old && n) Counted(old);  // a failed realloc leaves the block
  return p;
}
void free(void* p) {
  Uncounted(p);
  __libc_free(p);
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  Counted(p);
  return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
  void* p = memalign(a, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}

namespace {

// Peak heap growth while f runs, in MB.
template <class F>
double PeakMB(F f) {
  const long long base = gHeapNow.load();
  gHeapPeak.store(base);
  gContando.store(true);
  f();
  gContando.store(false);
  return static_cast<double>(gHeapPeak.load() - base) / (1024.0 * 1024.0);
}

double Scale() {
  const char* s = std::getenv("VORNALIS_BENCH_TEXT_SCALE");
  const double v = s ? std::atof(s) : 1.0;
  return v > 0 ? v : 1.0;
}
long Bytes(double mb) { return static_cast<long>(mb * Scale() * 1024 * 1024); }

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---------------------------------------------------------------- inputs

std::string GpxText(long target) {
  std::string s =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<gpx version=\"1.1\" creator=\"bench\">\r\n  <trk>\r\n    <name>Big &amp; long</name>\r\n"
      "    <trkseg>\r\n";
  s.reserve(static_cast<size_t>(target) + 4096);
  char b[256];
  for (long i = 0; static_cast<long>(s.size()) < target; ++i) {
    std::snprintf(b, sizeof b,
                  "      <trkpt lat=\"%.6f\" lon=\"%.6f\">\r\n        <ele>%.1f</ele>\r\n"
                  "        <time>2024-03-05T%02ld:%02ld:%02ldZ</time>\r\n      </trkpt>\r\n",
                  41.0 + (i % 100000) * 1e-6, 2.0 + (i % 70000) * 1e-6, 100.0 + (i % 1000) * 0.1, (i / 3600) % 24,
                  (i / 60) % 60, i % 60);
    s += b;
  }
  s += "    </trkseg>\r\n  </trk>\r\n</gpx>\r\n";
  return s;
}

// GeoJSON-like: features with properties (names with escapes) and
// coordinate arrays.
std::string JsonText(long target) {
  std::string s = "{\"type\": \"FeatureCollection\", \"features\": [\n";
  s.reserve(static_cast<size_t>(target) + 4096);
  char b[512];
  for (long i = 0; static_cast<long>(s.size()) < target; ++i) {
    if (i) s += ",\n";
    std::snprintf(b, sizeof b,
                  "{\"type\": \"Feature\", \"id\": %ld, \"properties\": {\"name\": \"Point \\\"%ld\\\" \\u00e9\", "
                  "\"ele\": %.1f, \"visible\": true, \"note\": null}, \"geometry\": {\"type\": \"LineString\", "
                  "\"coordinates\": [[%.6f, %.6f], [%.6f, %.6f], [%.6f, %.6f]]}}",
                  i, i, 100.0 + (i % 1000) * 0.1, 2.0 + (i % 70000) * 1e-6, 41.0 + (i % 100000) * 1e-6,
                  2.1 + (i % 7000) * 1e-6, 41.1 + (i % 10000) * 1e-6, -3.25 + (i % 900) * 1e-5, 40.5);
    s += b;
  }
  s += "\n]}\n";
  return s;
}

class TempDir {
 public:
  static TempDir& Get() {
    static TempDir d;
    return d;
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  ~TempDir() {
    for (const auto& f : files_) std::remove(f.c_str());
    ::rmdir(dir_.c_str());
  }
  void Keep(const std::string& f) { files_.push_back(f); }

 private:
  TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornalis_bench_text_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
  }
  std::string dir_;
  std::vector<std::string> files_;
};

void WriteFile(const std::string& path, const std::string& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size()) std::abort();
  std::fclose(f);
  TempDir::Get().Keep(path);
}

const std::string& GpxFile() {
  static const std::string p = [] {
    std::string path = TempDir::Get().Path("big.gpx");
    WriteFile(path, GpxText(Bytes(100)));
    return path;
  }();
  return p;
}

const DString& JsonData() {
  static const DString d = [] {
    const std::string s = JsonText(Bytes(50));
    DString r;
    r.memcpy(s.data(), static_cast<int>(s.size()));
    return r;
  }();
  return d;
}

const std::string& GzFile() {
  static const std::string p = [] {
    std::string path = TempDir::Get().Path("big.gz");
    // Text compresses like the files met in practice; a few hundred MB of
    // it inflate in a second or two.
    const std::string text = GpxText(Bytes(200));
    gzFile g = gzopen(path.c_str(), "wb6");
    if (!g) std::abort();
    for (size_t at = 0; at < text.size(); at += 1 << 20) {
      const unsigned n = static_cast<unsigned>(std::min<size_t>(1 << 20, text.size() - at));
      if (gzwrite(g, text.data() + at, n) != static_cast<int>(n)) std::abort();
    }
    gzclose(g);
    TempDir::Get().Keep(path);
    return path;
  }();
  return p;
}

// ---------------------------------------------------------------- XML read

void BM_Xml_Read_Ours(benchmark::State& state) {
  const std::string& path = GpxFile();
  auto run = [&] {
    {
      TGestorXML g;
      TStringErr_i err;
      TItemXML root;
      if (!g.Lee(TStringNomFitx(path.c_str()), root, err, nullptr)) std::abort();
      benchmark::DoNotOptimize(root.items);
    }
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_Read_Ours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xml_Read_Pugixml(benchmark::State& state) {
  const std::string& path = GpxFile();
  auto run = [&] {
    {
      pugi::xml_document doc;
      if (!doc.load_file(path.c_str())) std::abort();
      benchmark::DoNotOptimize(doc.first_child());
    }
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_Read_Pugixml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- XML write

void BM_Xml_WriteFile_Ours(benchmark::State& state) {
  TGestorXML g;
  TStringErr_i err;
  TItemXML root;
  if (!g.Lee(TStringNomFitx(GpxFile().c_str()), root, err, nullptr)) std::abort();
  const std::string out = TempDir::Get().Path("out_ours.gpx");
  TempDir::Get().Keep(out);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!g.Guarda(TStringNomFitx(out.c_str()), root, err, nullptr)) std::abort();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_WriteFile_Ours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xml_WriteFile_Pugixml(benchmark::State& state) {
  pugi::xml_document doc;
  if (!doc.load_file(GpxFile().c_str())) std::abort();
  const std::string out = TempDir::Get().Path("out_pugi.gpx");
  TempDir::Get().Keep(out);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!doc.save_file(out.c_str(), "  ")) std::abort();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_WriteFile_Pugixml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- XML to memory

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void BM_Xml_WriteMem_Ours(benchmark::State& state) {
  const std::string text = GpxText(Bytes(static_cast<double>(state.range(0))));
  DString src;
  src.memcpy(text.data(), static_cast<int>(text.size()));
  TGestorXML g;
  TStringErr_i err;
  TItemXML root;
  if (!g.Lee_Str(src, root, err, nullptr)) std::abort();
  auto run = [&] {
    DString out;
    if (!g.Guarda_aStr(out, root, err)) std::abort();
    benchmark::DoNotOptimize(out.c_str());
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_WriteMem_Ours)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xml_WriteMem_Pugixml(benchmark::State& state) {
  const std::string text = GpxText(Bytes(static_cast<double>(state.range(0))));
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) std::abort();
  auto run = [&] {
    StringWriter w;
    doc.save(w, "  ");
    benchmark::DoNotOptimize(w.out.data());
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Xml_WriteMem_Pugixml)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- JSON read

void BM_Json_Read_Ours(benchmark::State& state) {
  const DString& text = JsonData();
  auto run = [&] {
    {
      CJSON root;
      if (!root.Parse(text)) std::abort();
      benchmark::DoNotOptimize(root.child);
    }
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Json_Read_Ours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Json_Read_RapidJSON(benchmark::State& state) {
  const DString& text = JsonData();
  auto run = [&] {
    {
      rapidjson::Document d;
      d.Parse(text.c_str(), static_cast<size_t>(text.strlen()));
      if (d.HasParseError()) std::abort();
      benchmark::DoNotOptimize(d.IsObject());
    }
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Json_Read_RapidJSON)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Json_Read_Simdjson(benchmark::State& state) {
  // The padded copy is simdjson's input form, made before the clock starts.
  const DString& text = JsonData();
  const simdjson::padded_string padded(text.c_str(), static_cast<size_t>(text.strlen()));
  auto run = [&] {
    {
      simdjson::dom::parser p;
      simdjson::dom::element e;
      if (p.parse(padded).get(e)) std::abort();
      benchmark::DoNotOptimize(e);
    }
  };
  state.counters["peak_MB"] = PeakMB(run);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Json_Read_Simdjson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- gunzip

void BM_Gunzip_Ours(benchmark::State& state) {
  const std::string& in = GzFile();
  const std::string out = TempDir::Get().Path("gz_ours.out");
  TempDir::Get().Keep(out);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!Desen_GZ(TStringNomFitx(in.c_str()), TStringNomFitx(out.c_str()))) std::abort();
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Gunzip_Ours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Gunzip_Zlib(benchmark::State& state) {
  const std::string& in = GzFile();
  const std::string out = TempDir::Get().Path("gz_zlib.out");
  TempDir::Get().Keep(out);
  std::vector<char> buf(128 * 1024);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gzFile g = gzopen(in.c_str(), "rb");
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!g || !f) std::abort();
    gzbuffer(g, 128 * 1024);
    for (;;) {
      const int n = gzread(g, buf.data(), static_cast<unsigned>(buf.size()));
      if (n <= 0) break;
      std::fwrite(buf.data(), 1, static_cast<size_t>(n), f);
    }
    std::fclose(f);
    gzclose(g);
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_Gunzip_Zlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- report

class TextFormatsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
      // "BM_x/10/iterations:3/manual_time" is "BM_x/10" here.
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find("/iterations:"));
      times_[name] = r.GetAdjustedRealTime();
      cpu_[name] = r.GetAdjustedCPUTime();
      auto c = r.counters.find("peak_MB");
      if (c != r.counters.end()) mem_[name] = c->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // CPU time is given too: on a busy machine it is the steadier figure.
    std::printf("\nOurs / reference: wall time, CPU time, peak heap (where measured); the goal\n");
    Line("BM_Xml_Read_Ours", "BM_Xml_Read_Pugixml", "time <= 1.3");
    Line("BM_Xml_WriteFile_Ours", "BM_Xml_WriteFile_Pugixml", "time <= 1.5");
    Line("BM_Xml_WriteMem_Ours/10", "BM_Xml_WriteMem_Pugixml/10", "");
    Line("BM_Xml_WriteMem_Ours/100", "BM_Xml_WriteMem_Pugixml/100", "");
    Line("BM_Json_Read_Ours", "BM_Json_Read_RapidJSON", "time <= 1.5, memory <= 2");
    Line("BM_Json_Read_Ours", "BM_Json_Read_Simdjson", "");
    Line("BM_Gunzip_Ours", "BM_Gunzip_Zlib", "time <= 1.05");
    std::printf("\nMemory writer growth, ten times the document\n");
    Line("BM_Xml_WriteMem_Ours/100", "BM_Xml_WriteMem_Ours/10", "time <= 12 (linear: 10)");
  }

 private:
  void Line(const std::string& a, const std::string& b, const char* goal) {
    auto ta = times_.find(a), tb = times_.find(b);
    if (ta == times_.end() || tb == times_.end() || tb->second <= 0) return;
    std::printf("  %-24s / %-27s time %6.2f  cpu %6.2f", a.c_str(), b.c_str(), ta->second / tb->second,
                cpu_[b] > 0 ? cpu_[a] / cpu_[b] : 0.0);
    auto ma = mem_.find(a), mb = mem_.find(b);
    if (ma != mem_.end() && mb != mem_.end() && mb->second > 0)
      std::printf("  memory %6.2f", ma->second / mb->second);
    else
      std::printf("  %13s", "");
    std::printf("   %s\n", goal);
  }
  std::map<std::string, double> times_, cpu_, mem_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TextFormatsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
