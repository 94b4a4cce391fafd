// The painted tree view against Qt's own tree view over a standard item
// model, on 100,000 rows: 1,000 top-level nodes with 99 children each,
// shown in a 400 x 800 window. Steps: build and expand everything, lay out
// and paint the window once, scroll one page and paint again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <string>

#include "bench/qt_bench.h"
#include "foundation/drawing/idc.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/treeviewevents.h"
#include "ui/controls/treeviewadv.h"

namespace {

constexpr int kTop = 1000;
constexpr int kChildren = 99;
constexpr int kWidth = 400;
constexpr int kHeight = 800;

std::string Caption(int i, int j) { return "Track " + std::to_string(i) + "." + std::to_string(j); }

struct Painted {
  TWinControl form;
  TPaintBox box{&form};
  TScrollBar bar{&form, sbVertical};
  TTreeView events;
  TTreeViewAdv view;

  Painted() {
    form.SetBounds(0, 0, kWidth, kHeight);
    box.SetBounds(0, 0, kWidth, kHeight);
    view.Init(&box, &bar, &events);
    view.SetDoAnimations(0);
    for (int i = 0; i < kTop; ++i) {
      TTreeNodeAdv* top = view.Items->AddChild(nullptr, Caption(i, 0).c_str());
      for (int j = 1; j <= kChildren; ++j) view.Items->AddChild(top, Caption(i, j).c_str());
    }
  }
  void ExpandAll() {
    for (int i = 0; i < view.root.Count(); ++i) view.root.Child(i)->Expand(false, false, 0);
  }
  void Paint() { (void)platform::vcl::Widget(box)->grab(); }
};

struct Reference {
  QStandardItemModel model;
  QTreeView view;

  Reference() {
    view.resize(kWidth, kHeight);
    view.setUniformRowHeights(true);  // as the painted tree's rows are
    view.setModel(&model);
    for (int i = 0; i < kTop; ++i) {
      auto* top = new QStandardItem(QString::fromStdString(Caption(i, 0)));
      for (int j = 1; j <= kChildren; ++j) top->appendRow(new QStandardItem(QString::fromStdString(Caption(i, j))));
      model.appendRow(top);
    }
  }
  void Paint() { (void)view.grab(); }
};

void TreeExpandAll(benchmark::State& state) {
  for (auto _ : state) {
    Painted t;
    t.ExpandAll();
    t.Paint();  // the layout comes with the first paint
  }
}

void QtExpandAll(benchmark::State& state) {
  for (auto _ : state) {
    Reference r;
    r.view.expandAll();
    r.Paint();
  }
}

void TreePaint(benchmark::State& state) {
  Painted t;
  t.ExpandAll();
  t.Paint();
  for (auto _ : state) {
    t.view.Invalidate();
    t.Paint();
  }
}

void QtPaint(benchmark::State& state) {
  Reference r;
  r.view.expandAll();
  r.Paint();
  for (auto _ : state) {
    r.view.viewport()->update();
    r.Paint();
  }
}

void TreeScrollPage(benchmark::State& state) {
  Painted t;
  t.ExpandAll();
  t.Paint();
  for (auto _ : state) {
    // Down a page, wrapping before the end.
    const int next = t.bar.Position() + t.bar.LargeChange();
    t.bar.SetPosition(next + t.bar.PageSize() >= t.bar.Max() ? 0 : next);
    t.Paint();
  }
}

void QtScrollPage(benchmark::State& state) {
  Reference r;
  r.view.expandAll();
  r.Paint();
  QScrollBar* bar = r.view.verticalScrollBar();
  for (auto _ : state) {
    QtNextPage(bar);
    r.Paint();
  }
}

BENCHMARK(TreeExpandAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtExpandAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TreePaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TreeScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, "Painted tree view / QTreeView over QStandardItemModel, 100,000 rows in 400 x 800:",
                         {{"TreeExpandAll/real_time", "QtExpandAll/real_time"},
                          {"TreePaint/real_time", "QtPaint/real_time"},
                          {"TreeScrollPage/real_time", "QtScrollPage/real_time"}});
}
