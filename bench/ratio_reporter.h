#pragma once
// A console reporter that ends with our time / the reference's time for
// named pairs of benchmarks.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  RatioReporter(std::string title, Pairs pairs) : title_(std::move(title)), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%s\n", title_.c_str());
    for (const auto& [ours, theirs] : pairs_) {
      auto a = times_.find(ours), b = times_.find(theirs);
      if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
      const double r = a->second / b->second;
      // Tiny ratios would all print as 0.00.
      if (r < 0.01)
        std::printf("  %-28s / %-34s %.2e\n", ours.c_str(), theirs.c_str(), r);
      else
        std::printf("  %-28s / %-34s %5.2f\n", ours.c_str(), theirs.c_str(), r);
    }
  }

 private:
  std::string title_;
  Pairs pairs_;
  std::map<std::string, double> times_;
};
