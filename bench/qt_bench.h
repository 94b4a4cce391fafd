#pragma once
// Shared by the benchmarks of painted controls against Qt's item views: the
// main that runs them offscreen and ends with the ratios, and Qt's page step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <cstdlib>
#include <utility>

#include "bench/ratio_reporter.h"
#include "foundation/drawing/idc.h"

// Down a page, back to the top at the end.
inline void QtNextPage(QScrollBar* bar) {
  const int next = bar->value() + bar->pageStep();
  bar->setValue(next >= bar->maximum() ? 0 : next);
}

inline int RunQtBenchmarks(int argc, char** argv, const char* title, RatioReporter::Pairs pairs) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  IDC::SetDefaultScreenScale(1.0f);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(title, std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
