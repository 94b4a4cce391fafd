// The two-dimensional table against Qt's table view over a sort proxy and a
// standard item model, on 100,000 rows of three columns shown in a 400 x 800
// window. Steps: sort by a column (the other way each time) and paint; paint
// again; scroll one page and paint. The table's owner sorts an index of its
// rows, as the list panels do.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "bench/qt_bench.h"
#include "foundation/drawing/idcpaintbox.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/properties/propertytable2d.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 3;
constexpr int kWidth = 400;
constexpr int kHeight = 800;
constexpr int kSortColumn = 1;

// Rows out of order in every column: a multiplicative hash of the index.
std::string Cell(int i, int j) {
  const unsigned h = unsigned(i) * 2654435761u;
  switch (j) {
    case 0: return "Waypoint " + std::to_string(h % 1000003u);
    case 1: return std::to_string(1000 + h % 3000u) + " m";
    default: return std::to_string(h % 97u) + ".5 km";
  }
}

struct Painted {
  TWinControl form;
  TPaintBox box{&form};
  TPropertyTable2D_QOR table;
  std::vector<std::array<std::string, kColumns>> data;
  std::vector<int> order;

  Painted() : data(kRows), order(kRows) {
    form.SetBounds(0, 0, kWidth, kHeight);
    box.SetBounds(0, 0, kWidth, kHeight);
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) data[size_t(i)][size_t(j)] = Cell(i, j);
    std::iota(order.begin(), order.end(), 0);
    table.columns = {{"Name", 140}, {"Altitude", 60}, {"Distance", 60}};
    table.rows = kRows;
    table.sortable = true;
    table.owner = this;
    table.drawCallback = [](void*, int, int, IDC&, const TRectIG&) { return false; };
    table.textCallback = [](void* owner, int row, int column, DString& text, int&, int&, char&) {
      auto* self = static_cast<Painted*>(owner);
      text = self->data[size_t(self->order[size_t(row)])][size_t(column)].c_str();
      return true;
    };
    box.OnPaint = [this](TPaintBox* sender) {
      IDCPaintBox dc(sender, 1);
      table.Paint(dc);
    };
  }
  void Sort(int column, int direction) {
    table.sortColumn = column;
    table.sortDirection = direction;
    const auto& d = data;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const std::string& x = d[size_t(a)][size_t(column)];
      const std::string& y = d[size_t(b)][size_t(column)];
      return direction > 0 ? x < y : y < x;
    });
  }
  void Paint() { (void)platform::vcl::Widget(box)->grab(); }
};

struct Reference {
  QStandardItemModel model;
  QSortFilterProxyModel proxy;
  QTableView view;

  Reference() : model(kRows, kColumns) {
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) model.setItem(i, j, new QStandardItem(QString::fromStdString(Cell(i, j))));
    model.setHorizontalHeaderLabels({"Name", "Altitude", "Distance"});
    proxy.setSourceModel(&model);
    view.resize(kWidth, kHeight);
    view.verticalHeader()->setDefaultSectionSize(20);  // as the table's rows
    view.verticalHeader()->hide();
    view.setModel(&proxy);
  }
  void Sort(int column, int direction) {
    proxy.sort(column, direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  void Paint() { (void)view.grab(); }
};

// Each pass sorts the other way, so every pass really reorders the rows.
template <class View>
void SortPaint(benchmark::State& state) {
  View v;
  int direction = 1;
  for (auto _ : state) {
    v.Sort(kSortColumn, direction);
    v.Paint();
    direction = -direction;
  }
}
void TableSortPaint(benchmark::State& state) { SortPaint<Painted>(state); }
void QtSortPaint(benchmark::State& state) { SortPaint<Reference>(state); }

void TablePaint(benchmark::State& state) {
  Painted t;
  t.Sort(kSortColumn, 1);
  t.Paint();
  for (auto _ : state) t.Paint();
}

void QtPaint(benchmark::State& state) {
  Reference r;
  r.Sort(kSortColumn, 1);
  r.Paint();
  for (auto _ : state) {
    r.view.viewport()->update();
    r.Paint();
  }
}

void TableScrollPage(benchmark::State& state) {
  Painted t;
  t.Sort(kSortColumn, 1);
  t.Paint();
  for (auto _ : state) {
    // Down a page of rows, back to the top at the end.
    const int page = (t.table.visibleHeight - t.table.headerHeight) / t.table.rowHeight * t.table.rowHeight;
    const int next = t.table.verticalOffset + page;
    t.table.verticalOffset = next + page >= t.table.contentHeight ? 0 : next;
    t.Paint();
  }
}

void QtScrollPage(benchmark::State& state) {
  Reference r;
  r.Sort(kSortColumn, 1);
  r.Paint();
  for (auto _ : state) {
    QtNextPage(r.view.verticalScrollBar());
    r.Paint();
  }
}

BENCHMARK(TableSortPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtSortPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TablePaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TableScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, "2D table / QTableView over a sorting proxy, 100,000 rows in 400 x 800:",
                         {{"TableSortPaint/real_time", "QtSortPaint/real_time"},
                          {"TablePaint/real_time", "QtPaint/real_time"},
                          {"TableScrollPage/real_time", "QtScrollPage/real_time"}});
}
