// Reading a large XML file into the element tree, against libxml2's
// xmlReadFile on the same file. The file (GPX-like, about 100 MB; set
// VORNALIS_BENCH_XML_MB for another size) is written to a temporary folder
// on first use and removed at exit. BM_XmlRatio reports our time divided by
// libxml2's as the counter "ratio".
//
// Links foundation_text_markup and libxml2 (LibXml2::LibXml2).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

namespace {

class BigFile {
 public:
  static const std::string& Path() {
    static BigFile f;
    return f.path_;
  }
  ~BigFile() {
    if (!path_.empty()) std::remove(path_.c_str());
    if (!dir_.empty()) ::rmdir(dir_.c_str());
  }

 private:
  BigFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornalis_bench_xml_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
    path_ = dir_ + "/big.gpx";
    const char* mbEnv = std::getenv("VORNALIS_BENCH_XML_MB");
    const long mb = mbEnv ? std::atol(mbEnv) : 100;
    const long target = (mb > 0 ? mb : 100) * 1024L * 1024L;
    FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) std::abort();
    long written = std::fprintf(f,
                                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<gpx version=\"1.1\" creator=\"bench\">\r\n  <trk>\r\n    <name>Big &amp; long</name>\r\n"
                                "    <trkseg>\r\n");
    for (long i = 0; written < target; ++i) {
      written += std::fprintf(f,
                              "      <trkpt lat=\"%.6f\" lon=\"%.6f\">\r\n        <ele>%.1f</ele>\r\n"
                              "        <time>2024-03-05T%02ld:%02ld:%02ldZ</time>\r\n      </trkpt>\r\n",
                              41.0 + (i % 100000) * 1e-6, 2.0 + (i % 70000) * 1e-6, 100.0 + (i % 1000) * 0.1,
                              (i / 3600) % 24, (i / 60) % 60, i % 60);
    }
    written += std::fprintf(f, "    </trkseg>\r\n  </trk>\r\n</gpx>\r\n");
    std::fclose(f);
  }
  std::string dir_, path_;
};

double ReadOurs(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  {
    TGestorXML g;
    TStringErr_i err;
    TItemXML root;
    if (!g.Lee(TStringNomFitx(path.c_str()), root, err, nullptr)) std::abort();
    benchmark::DoNotOptimize(root.items);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double ReadLibxml2(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  if (!doc) std::abort();
  benchmark::DoNotOptimize(doc);
  xmlFreeDoc(doc);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TGestorXML_Lee(benchmark::State& state) {
  const std::string& path = BigFile::Path();
  for (auto _ : state) state.SetIterationTime(ReadOurs(path));
}
BENCHMARK(BM_TGestorXML_Lee)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_libxml2_xmlReadFile(benchmark::State& state) {
  const std::string& path = BigFile::Path();
  for (auto _ : state) state.SetIterationTime(ReadLibxml2(path));
}
BENCHMARK(BM_libxml2_xmlReadFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_XmlRatio(benchmark::State& state) {
  const std::string& path = BigFile::Path();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const double a = ReadOurs(path);
    const double b = ReadLibxml2(path);
    ours += a;
    theirs += b;
    state.SetIterationTime(a + b);
  }
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
}
BENCHMARK(BM_XmlRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
