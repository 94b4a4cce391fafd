// The element tree at the size of a large document: 1,000,000 leaves under
// 1,000 containers. Building and destroying it, a modification notice
// climbing from every leaf, the full path of every leaf, and a depth-first
// search for the last leaf.
//
// Field values: a tree whose leaves each hold a length is built, one field
// of every leaf is formatted as the lists show it (user units, unit name),
// and the tree is deleted; the reference does the same with a plain
// std::vector of structs holding the same name and number, formatted by
// snprintf with the same decimals. Ratios of time, and of peak memory per
// leaf: the growth of the resident size over the whole cycle, measured once
// in a forked child for each side before the timed runs.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lcg.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/valcampo.h"
#include "ratio_reporter.h"

namespace {

constexpr int kContenedores = 1000;
constexpr int kHojasPorContenedor = 1000;

class THoja : public TElementoGPS {
 public:
  explicit THoja(TElementoGPS* parent) : TElementoGPS(togPuntVol, parent) {}
};

// A file element, so that every leaf has a full path.
class TFichero : public TElementoGPSvec {
 public:
  explicit TFichero(TElementoGPS* parent) : TElementoGPSvec(togBalizas, parent, true) {}
  bool IsFile() const override { return true; }
};

// A root with kContenedores files of kHojasPorContenedor leaves, each made
// by hoja(parent).
template <class Hoja>
std::unique_ptr<TElementoGPSvec> ConstruyeCon(Hoja hoja) {
  auto root = std::make_unique<TElementoGPSvec>(togVisor, nullptr, true);
  for (int c = 0; c < kContenedores; ++c) {
    auto* file = new TFichero(root.get());
    file->nom = "/data/tracks/file.wpt";
    root->hijos.Anyade(file, -1);
    for (int h = 0; h < kHojasPorContenedor; ++h) {
      TElementoGPS* leaf = hoja(file);
      leaf->nom = "W1";
      file->hijos.Anyade(leaf, -1);
    }
  }
  return root;
}

std::unique_ptr<TElementoGPSvec> Construye() {
  return ConstruyeCon([](TElementoGPS* file) { return new THoja(file); });
}

void BM_BuildAndDestroy(benchmark::State& state) {
  for (auto _ : state) {
    auto root = Construye();
    benchmark::DoNotOptimize(root.get());
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
  state.counters["bytes_per_leaf"] = sizeof(THoja);
}
BENCHMARK(BM_BuildAndDestroy)->Unit(benchmark::kMillisecond);

struct Arbol {
  std::unique_ptr<TElementoGPSvec> root = Construye();
  static Arbol& Get() {
    static Arbol a;
    return a;
  }
};

void BM_ModificationNoticeFromEveryLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  for (auto _ : state) {
    for (int c = 0; c < kContenedores; ++c) {
      TElementoGPS* file = root.ElemN(c);
      for (int h = 0; h < kHojasPorContenedor; ++h) file->ElemN(h)->TeModifique(nullptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_ModificationNoticeFromEveryLeaf)->Unit(benchmark::kMillisecond);

void BM_FullPathOfEveryLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  for (auto _ : state) {
    for (int c = 0; c < kContenedores; ++c) {
      TElementoGPS* file = root.ElemN(c);
      for (int h = 0; h < kHojasPorContenedor; ++h) benchmark::DoNotOptimize(file->ElemN(h)->GetFullPath());
    }
  }
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_FullPathOfEveryLeaf)->Unit(benchmark::kMillisecond);

void BM_SearchTheLastLeaf(benchmark::State& state) {
  TElementoGPSvec& root = *Arbol::Get().root;
  const TElementoGPS& last = *root.ElemN(kContenedores - 1)->ElemN(kHojasPorContenedor - 1);
  for (auto _ : state) benchmark::DoNotOptimize(root.Busca_Elemento_GPS(last));
  state.SetItemsProcessed(state.iterations() * kContenedores * kHojasPorContenedor);
}
BENCHMARK(BM_SearchTheLastLeaf)->Unit(benchmark::kMillisecond);

// ---- Field values of every leaf ----

constexpr int kHojas = kContenedores * kHojasPorContenedor;
constexpr TEnumCampo kCampoLargo = 25;  // a length, shown in metres by default

// A leaf that answers one number field, as element classes do.
class THojaValor : public TElementoGPS {
 public:
  double largo;
  THojaValor(TElementoGPS* parent, double l) : TElementoGPS(togPuntVol, parent), largo(l) {}
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != kCampoLargo) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
    v.number = largo;
    Prepara_String_Campo(f, v, p);
    return true;
  }
};

// Lengths from 0.5 m to 50 km, the same in every run.
double Largo(TLcg& g) { return 0.5 * std::pow(10.0, 5.0 * (g.Centred() + 0.5)); }

std::unique_ptr<TElementoGPSvec> ConstruyeValores() {
  TLcg g(25);
  return ConstruyeCon([&g](TElementoGPS* file) { return new THojaValor(file, Largo(g)); });
}

// Formats the field of every leaf into one value, as a list painter does;
// returns the characters written, so that nothing is left out.
size_t FormateaArbol(TElementoGPSvec& root) {
  TValCampo v;
  size_t chars = 0;
  for (int c = 0; c < kContenedores; ++c) {
    TElementoGPS* file = root.ElemN(c);
    for (int h = 0; h < kHojasPorContenedor; ++h) {
      file->ElemN(h)->Retorna_Val_Campo_Global1(kCampoLargo, v, false, true);
      chars += v.text.strlen();
    }
  }
  return chars;
}

struct TPuntoPlano {
  std::string nom;
  double largo;
};

std::vector<TPuntoPlano> ConstruyePlano() {
  TLcg g(25);
  std::vector<TPuntoPlano> v;
  v.reserve(kHojas);
  for (int i = 0; i < kHojas; ++i) v.push_back({"W1", Largo(g)});
  return v;
}

// Four significant digits, one decimal at most in metres: the tree's rule
// for lengths in metres.
size_t FormateaPlano(const std::vector<TPuntoPlano>& v) {
  char buf[64];
  size_t chars = 0;
  for (const TPuntoPlano& p : v) {
    int dec = 1;
    if (p.largo > 1) dec = std::min(1, std::max(0, 3 - int(std::log10(std::trunc(p.largo)))));
    chars += size_t(std::snprintf(buf, sizeof buf, "%.*f m", dec, p.largo));
  }
  return chars;
}

void BM_Values_Tree_BuildFormatDelete(benchmark::State& state) {
  for (auto _ : state) {
    auto root = ConstruyeValores();
    benchmark::DoNotOptimize(FormateaArbol(*root));
  }
  state.SetItemsProcessed(state.iterations() * kHojas);
}
BENCHMARK(BM_Values_Tree_BuildFormatDelete)->Unit(benchmark::kMillisecond);

void BM_Values_Vector_BuildFormatDelete(benchmark::State& state) {
  for (auto _ : state) {
    auto v = ConstruyePlano();
    benchmark::DoNotOptimize(FormateaPlano(v));
  }
  state.SetItemsProcessed(state.iterations() * kHojas);
}
BENCHMARK(BM_Values_Vector_BuildFormatDelete)->Unit(benchmark::kMillisecond);

void BM_Values_Tree_Format(benchmark::State& state) {
  auto root = ConstruyeValores();
  for (auto _ : state) benchmark::DoNotOptimize(FormateaArbol(*root));
  state.SetItemsProcessed(state.iterations() * kHojas);
}
BENCHMARK(BM_Values_Tree_Format)->Unit(benchmark::kMillisecond);

void BM_Values_Vector_Format(benchmark::State& state) {
  auto v = ConstruyePlano();
  for (auto _ : state) benchmark::DoNotOptimize(FormateaPlano(v));
  state.SetItemsProcessed(state.iterations() * kHojas);
}
BENCHMARK(BM_Values_Vector_Format)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in kB; -1 when absent.
long StatusKB(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(f, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::stol(line.substr(n + 1));
  return -1;
}

// The growth of the resident size over one cycle, in bytes, measured in a
// child so that nothing the timed runs allocated is reused; -1 when it
// cannot be measured.
template <class F>
double CrecimientoPico(F cycle) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Starts the peak afresh from the resident size now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKB("VmRSS");
    cycle();
    const long peak = StatusKB("VmHWM");
    const double grown = before < 0 || peak < 0 ? -1.0 : double(peak - before) * 1024.0;
    const bool ok = write(fds[1], &grown, sizeof grown) == sizeof grown;
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  double grown = -1;
  if (pid < 0 || read(fds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return grown;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const double arbol = CrecimientoPico([] {
    auto root = ConstruyeValores();
    benchmark::DoNotOptimize(FormateaArbol(*root));
  });
  const double plano = CrecimientoPico([] {
    auto v = ConstruyePlano();
    benchmark::DoNotOptimize(FormateaPlano(v));
  });
  RatioReporter reporter("Element tree / std::vector of structs, 1,000,000 leaves (time):",
                         {{"BM_Values_Tree_BuildFormatDelete", "BM_Values_Vector_BuildFormatDelete"},
                          {"BM_Values_Tree_Format", "BM_Values_Vector_Format"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nPeak memory per leaf over build, format and delete:\n");
  std::printf("  element tree %8.1f bytes\n  std::vector  %8.1f bytes\n", arbol / kHojas, plano / kHojas);
  if (arbol > 0 && plano > 0) std::printf("  ratio        %8.2f\n", arbol / plano);
  return 0;
}
