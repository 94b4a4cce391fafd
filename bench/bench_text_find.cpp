// Boyer-Moore look-up (DString::search with a prepared BMString) against
// std::string::find on the same texts and patterns. Each case also runs both
// side by side and reports "ratio" = search time / find time (below 1: the
// Boyer-Moore look-up is faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

#include "foundation/text/dstring.h"

namespace {

struct Input {
  std::string text;
  std::string pattern;
};

// Word-like text over a 27-letter alphabet; the pattern is drawn from the
// same letters (so its first byte occurs often) and placed near the end.
Input Prose(size_t size, size_t patternLength, bool present) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> letter(0, 26);
  auto next = [&] {
    const int c = letter(rng);
    return c == 26 ? ' ' : static_cast<char>('a' + c);
  };
  Input in;
  in.text.reserve(size);
  while (in.text.size() < size) in.text += next();
  while (in.pattern.size() < patternLength) in.pattern += next();
  if (present) in.text.replace(size - patternLength - 1, patternLength, in.pattern);
  return in;
}

// A four-letter alphabet: many partial matches and repeated suffixes.
Input SmallAlphabet(size_t size, size_t patternLength) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> letter(0, 3);
  Input in;
  while (in.text.size() < size) in.text += "ACGT"[letter(rng)];
  for (size_t i = 0; i < patternLength; ++i) in.pattern += "ACGT"[letter(rng)];
  in.text.replace(size - patternLength - 1, patternLength, in.pattern);
  return in;
}

Input MakeInput(int which) {
  switch (which) {
    case 0: return Prose(64 * 1024, 4, true);
    case 1: return Prose(64 * 1024, 16, true);
    case 2: return Prose(64 * 1024, 64, false);
    default: return SmallAlphabet(64 * 1024, 16);
  }
}

const char* CaseName(int which) {
  static const char* const names[] = {"prose_pat4", "prose_pat16", "prose_pat64_absent", "acgt_pat16"};
  return names[which];
}

void BM_DStringSearch(benchmark::State& state) {
  const Input in = MakeInput(static_cast<int>(state.range(0)));
  const DString text(in.text.c_str());
  const BMString pattern(in.pattern.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(text.search(pattern));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.text.size()));
  state.SetLabel(CaseName(static_cast<int>(state.range(0))));
}

void BM_StdFind(benchmark::State& state) {
  const Input in = MakeInput(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(in.text.find(in.pattern));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.text.size()));
  state.SetLabel(CaseName(static_cast<int>(state.range(0))));
}

// Both look-ups in one loop, timed apart, so the ratio comes from the same
// machine state. Also checks that they agree.
void BM_SearchOverFindRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Input in = MakeInput(static_cast<int>(state.range(0)));
  const DString text(in.text.c_str());
  const BMString pattern(in.pattern.c_str());
  Clock::duration bm{}, sf{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const int a = text.search(pattern);
    const auto t1 = Clock::now();
    const size_t b = in.text.find(in.pattern);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    if ((b == std::string::npos ? -1 : static_cast<int>(b)) != a) state.SkipWithError("results differ");
    bm += t1 - t0;
    sf += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["search_ns"] = std::chrono::duration<double, std::nano>(bm).count() / n;
  state.counters["find_ns"] = std::chrono::duration<double, std::nano>(sf).count() / n;
  state.counters["ratio"] = sf.count() ? static_cast<double>(bm.count()) / static_cast<double>(sf.count()) : 0.0;
  state.SetLabel(CaseName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_DStringSearch)->DenseRange(0, 3);
BENCHMARK(BM_StdFind)->DenseRange(0, 3);
BENCHMARK(BM_SearchOverFindRatio)->DenseRange(0, 3);

}  // namespace
