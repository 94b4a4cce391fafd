// The painted property table against Qt's table view over a standard item
// model, with the rows of a selection of 500 tracks: each track a group of
// three fields, 2,000 rows, shown in a 400 x 800 window. Steps: fill, lay
// out and paint once; paint again; scroll one page and paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <string>

#include "bench/qt_bench.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "ui/properties/propertytable.h"

namespace {

constexpr int kTracks = 500;
constexpr int kFields = 3;
constexpr int kWidth = 400;
constexpr int kHeight = 800;

std::string Caption(int i, int j) {
  return j == 0 ? "Track " + std::to_string(i) : "Field " + std::to_string(j);
}
std::string Value(int i, int j) { return std::to_string(i * 10 + j) + ".5 km"; }

struct Painted {
  TPropertyTableQOR table;
  TDibIGrasterizable dib;
  IDC dc;

  Painted() {
    dib.Crea(TRectIG(0, 0, kWidth, kHeight));
    dc.BeginPaint(dib);
    table.Resize(TRectIG(0, 0, kWidth, kHeight));
  }
  ~Painted() { dc.EndPaint(); }
  void Fill() {
    table.Clear();
    for (int i = 0; i < kTracks; ++i) {
      TPropertyItemQOR* group = table.AddItem(1);
      group->caption = Caption(i, 0).c_str();
      group->expanded = true;
      for (int j = 1; j <= kFields; ++j) {
        TPropertyItemQOR* it = table.AddItem(2);
        it->caption = Caption(i, j).c_str();
        it->valor = Value(i, j).c_str();
        it->editable = j == 1;
      }
    }
    table.Done();
  }
  void Paint() { table.Paint(dc); }
};

struct Reference {
  QStandardItemModel model;
  QTableView view;

  Reference() {
    view.resize(kWidth, kHeight);
    view.horizontalHeader()->setStretchLastSection(true);
    view.setModel(&model);
  }
  void Fill() {
    model.clear();
    model.setColumnCount(2);
    for (int i = 0; i < kTracks; ++i)
      for (int j = 0; j <= kFields; ++j)
        model.appendRow({new QStandardItem(QString::fromStdString(Caption(i, j))),
                         new QStandardItem(j ? QString::fromStdString(Value(i, j)) : QString())});
  }
  void Paint() { (void)view.grab(); }
};

void TableFillPaint(benchmark::State& state) {
  Painted t;
  for (auto _ : state) {
    t.Fill();
    t.Paint();
  }
}

void QtFillPaint(benchmark::State& state) {
  Reference r;
  for (auto _ : state) {
    r.Fill();
    r.Paint();
  }
}

void TablePaint(benchmark::State& state) {
  Painted t;
  t.Fill();
  t.Paint();
  for (auto _ : state) t.Paint();
}

void QtPaint(benchmark::State& state) {
  Reference r;
  r.Fill();
  r.Paint();
  for (auto _ : state) {
    r.view.viewport()->update();
    r.Paint();
  }
}

void TableScrollPage(benchmark::State& state) {
  Painted t;
  t.Fill();
  t.Paint();
  for (auto _ : state) {
    t.table.KeyArrow(kHeight / 22);  // with no selection, 22 pixels a step: a page
    if (t.table.scrollOffset >= t.table.maxOffset) t.table.scrollOffset = 0;
    t.Paint();
  }
}

void QtScrollPage(benchmark::State& state) {
  Reference r;
  r.Fill();
  r.Paint();
  QScrollBar* bar = r.view.verticalScrollBar();
  for (auto _ : state) {
    QtNextPage(bar);
    r.Paint();
  }
}

BENCHMARK(TableFillPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtFillPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TablePaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TableScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, "Property table / QTableView over QStandardItemModel, 500 tracks (2,000 rows) in 400 x 800:",
                         {{"TableFillPaint/real_time", "QtFillPaint/real_time"},
                          {"TablePaint/real_time", "QtPaint/real_time"},
                          {"TableScrollPage/real_time", "QtScrollPage/real_time"}});
}
