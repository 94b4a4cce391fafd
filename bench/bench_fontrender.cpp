// 10,000 labels drawn by the TrueType renderer through a drawing context
// into a 2048 × 2048 picture (on the rasterizer, and on GDI over the same
// pixels), against QPainter::drawText with DejaVu Sans into a picture of
// the same size.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "lcg.h"
#include "ratio_reporter.h"
#include "ui/fonts/render/fontrender.h"

namespace {

constexpr int kSize = 2048;
constexpr int kLabels = 10000;
constexpr int kHeight = 12;  // the renderer's line height; Qt's pixel size is set to match its glyphs below

struct Labels {
  std::vector<TPointIG> at;
  std::vector<char> text;  // "P0000" … , 8 bytes each

  static const Labels& Get() {
    static Labels l;
    return l;
  }

 private:
  Labels() {
    TLcg rng(12345);
    auto next = [&] { return rng.Next(); };
    for (int i = 0; i < kLabels; ++i) {
      at.push_back({int(next() % kSize), int(next() % kSize)});
      char t[8];
      std::snprintf(t, sizeof t, "P%04d", i);
      text.insert(text.end(), t, t + 8);
    }
  }
};

void PaintLabels(IDC& dc) {
  const Labels& l = Labels::Get();
  dc.Clear(TColorIG(0xFFFFFFu));
  dc.UseFontCallbacks(true);
  dc.SetFont("DejaVu Sans", kHeight, eFontNoScale);
  dc.SetTextColor(TColorIG(0u));
  dc.SetBkMode(1);
  for (int i = 0; i < kLabels; ++i) dc.TextOutA(l.at[size_t(i)], &l.text[size_t(i) * 8]);
}

void RendererOnRasterizer(benchmark::State& state) {
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  for (auto _ : state) {
    IDC dc;
    dc.BeginPaint(dib);
    PaintLabels(dc);
    dc.EndPaint();
  }
}

void RendererOnGdi(benchmark::State& state) {
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  for (auto _ : state) {
    IDC dc;
    dc.BeginPaint(dib.Get_memDC(nullptr), nullptr);  // no rasterizer: glyphs go through AlphaBlend
    dc.clientWidth = dc.clientHeight = kSize;
    PaintLabels(dc);
    dc.EndPaint();
  }
}

void QPainterDrawText(benchmark::State& state) {
  const Labels& l = Labels::Get();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QFont font("DejaVu Sans");
  // The renderer's line height 12 is DejaVu Sans at pixel size 10.
  font.setPixelSize(10);
  for (auto _ : state) {
    QPainter painter(&image);
    image.fill(Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < kLabels; ++i) {
      const TPointIG& p = l.at[size_t(i)];
      painter.drawText(p.x, p.y + 10, QString::fromLatin1(&l.text[size_t(i) * 8]));
    }
  }
}

BENCHMARK(RendererOnRasterizer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RendererOnGdi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QPainterDrawText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // Qt's fonts need it
  IDC::SetDefaultFontName("DejaVu Sans");
  TStringErr_i err;
  if (!fontRender.Init(err)) {
    std::fprintf(stderr, "bench_fontrender: no font: %s\n", err.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("TrueType renderer / QPainter::drawText, 10,000 labels on 2048 x 2048:",
                         {{"RendererOnRasterizer/real_time", "QPainterDrawText/real_time"},
                          {"RendererOnGdi/real_time", "QPainterDrawText/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fontRender.Delete();
  return 0;
}
