// DString against the standard library on the same inputs: appending,
// number formatting and number parsing. Each operation runs as a pair
// "<op>/DString" and "<op>/baseline"; after the runs, a table gives the time
// of DString as a multiple of the baseline (below 1 is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "foundation/text/dstring.h"
#include "ratio_reporter.h"

namespace {

constexpr int kItems = 1000;

const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w;
    const char* base[] = {"way", "node", "track", "waypoint", "N", "elevation", "ok", "map"};
    for (int i = 0; i < kItems; ++i) w.push_back(base[i % 8]);
    return w;
  }();
  return words;
}

const std::vector<double>& Doubles() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    std::srand(7);
    for (int i = 0; i < kItems; ++i) v.push_back((std::rand() % 2000000 - 1000000) / 997.0);
    return v;
  }();
  return values;
}

const std::vector<int>& Ints() {
  static const std::vector<int> values = [] {
    std::vector<int> v;
    std::srand(11);
    for (int i = 0; i < kItems; ++i) v.push_back(std::rand() - RAND_MAX / 2);
    return v;
  }();
  return values;
}

// The same numbers as texts, written with "." as separator.
const std::vector<std::string>& NumberTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    char buf[64];
    for (double d : Doubles()) {
      std::snprintf(buf, sizeof buf, "%.6f", d);
      t.push_back(buf);
    }
    return t;
  }();
  return texts;
}

// ------------------------------------------------------------- append

void AppendDString(benchmark::State& state) {
  for (auto _ : state) {
    DString s;
    for (const std::string& w : Words()) {
      s += w.c_str();
      s += ' ';
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}

void AppendStdString(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (const std::string& w : Words()) {
      s += w.c_str();
      s += ' ';
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}

// A typical line: ten words. The long run above pays for the length that
// DString counts on every append (it stores none); short texts barely do.
void AppendLineDString(benchmark::State& state) {
  const std::vector<std::string>& w = Words();
  for (auto _ : state) {
    DString s;
    for (int i = 0; i < 10; ++i) {
      s += w[i].c_str();
      s += ' ';
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}

void AppendLineStdString(benchmark::State& state) {
  const std::vector<std::string>& w = Words();
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < 10; ++i) {
      s += w[i].c_str();
      s += ' ';
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}

// ------------------------------------------------------ format double

void FormatDoubleDString(benchmark::State& state) {
  DString s;
  s.SetPrecision_Floats(6);
  for (auto _ : state) {
    for (double d : Doubles()) {
      s.Vacia();
      s << d;
      benchmark::DoNotOptimize(s.c_str());
    }
  }
}

void FormatDoubleSnprintf(benchmark::State& state) {
  char buf[64];
  for (auto _ : state) {
    for (double d : Doubles()) {
      std::snprintf(buf, sizeof buf, "%.6f", d);
      benchmark::DoNotOptimize(buf);
    }
  }
}

// --------------------------------------------------------- format int

void FormatIntDString(benchmark::State& state) {
  DString s;
  for (auto _ : state) {
    for (int i : Ints()) {
      s.Vacia();
      s << i;
      benchmark::DoNotOptimize(s.c_str());
    }
  }
}

void FormatIntSnprintf(benchmark::State& state) {
  char buf[32];
  for (auto _ : state) {
    for (int i : Ints()) {
      std::snprintf(buf, sizeof buf, "%d", i);
      benchmark::DoNotOptimize(buf);
    }
  }
}

// ------------------------------------------------------ parse double

void ParseDoubleDatof(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : NumberTexts()) benchmark::DoNotOptimize(Datof(t.c_str()));
  }
}

void ParseDoubleStrtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : NumberTexts()) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
  }
}

// Prints as usual and keeps each run's time for the ratio table.
}  // namespace

int main(int argc, char** argv) {
  struct Pair {
    const char* op;
    void (*mine)(benchmark::State&);
    void (*base)(benchmark::State&);
  };
  const Pair pairs[] = {
      {"Append", AppendDString, AppendStdString},
      {"AppendLine", AppendLineDString, AppendLineStdString},
      {"FormatDouble", FormatDoubleDString, FormatDoubleSnprintf},
      {"FormatInt", FormatIntDString, FormatIntSnprintf},
      {"ParseDouble", ParseDoubleDatof, ParseDoubleStrtod},
  };
  RatioReporter::Pairs ratios;
  for (const Pair& p : pairs) {
    const std::string mine = std::string(p.op) + "/DString", base = std::string(p.op) + "/baseline";
    ratios.emplace_back(mine, base);
    benchmark::RegisterBenchmark(mine.c_str(), p.mine);
    benchmark::RegisterBenchmark(base.c_str(), p.base);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("DString time / baseline time", ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
