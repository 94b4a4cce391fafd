// A map's worth of drawing through the drawing context into a 2048 × 2048
// picture: 100,000 polyline segments and 10,000 labels, on the GDI path
// (Qt under our device context), on the software path (the rasterizer, with
// labels through GDI on the same pixels) and with plain QPainter.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "lcg.h"
#include "ratio_reporter.h"

namespace {

constexpr int kSize = 2048;
constexpr int kLines = 1000;   // polylines
constexpr int kPoints = 101;   // 100 segments each
constexpr int kLabels = 10000;

struct Datos {
  std::vector<TPointIG> points;  // kLines × kPoints
  std::vector<TColorIG> colours;
  std::vector<TPointIG> labelAt;
  std::vector<char> labelText;  // "P0000" … , 8 bytes each

  static const Datos& Get() {
    static Datos d;
    return d;
  }

 private:
  Datos() {
    TLcg rng(12345);
    auto next = [&] { return rng.Next(); };
    for (int i = 0; i < kLines; ++i) {
      int x = int(next() % kSize), y = int(next() % kSize);
      for (int k = 0; k < kPoints; ++k) {
        points.push_back({x, y});
        x += int(next() % 41) - 20;
        y += int(next() % 41) - 20;
      }
      colours.push_back(TColorIG(next() & 0xFFFFFFu));
    }
    for (int i = 0; i < kLabels; ++i) {
      labelAt.push_back({int(next() % kSize), int(next() % kSize)});
      char t[8];
      std::snprintf(t, sizeof t, "P%04d", i % 10000);
      labelText.insert(labelText.end(), t, t + 8);
    }
  }
};

void PintaIDC(IDC& dc) {
  const Datos& d = Datos::Get();
  dc.Clear(TColorIG(0xFFFFFFu));
  for (int i = 0; i < kLines; ++i) {
    dc.SetPen(d.colours[size_t(i)], 1, 0);
    dc.Polyline(&d.points[size_t(i) * kPoints], kPoints);
  }
  dc.SetFont("DejaVu Sans", 10, eFontNoScale);
  dc.SetTextColor(TColorIG(0u));
  dc.SetBkMode(1);
  for (int i = 0; i < kLabels; ++i) dc.TextOutA(d.labelAt[size_t(i)], &d.labelText[size_t(i) * 8]);
}

void Software(benchmark::State& state) {
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  for (auto _ : state) {
    IDC dc;
    dc.BeginPaint(dib);
    PintaIDC(dc);
    dc.EndPaint();
  }
}

void Gdi(benchmark::State& state) {
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  for (auto _ : state) {
    IDC dc;
    dc.BeginPaint(dib.Get_memDC(nullptr), nullptr);  // no rasterizer: every call goes to GDI
    dc.clientWidth = dc.clientHeight = kSize;
    PintaIDC(dc);
    dc.EndPaint();
  }
}

void PlainQPainter(benchmark::State& state) {
  const Datos& d = Datos::Get();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  std::vector<QPolygon> lines;
  for (int i = 0; i < kLines; ++i) {
    QPolygon p;
    for (int k = 0; k < kPoints; ++k) {
      const TPointIG& q = d.points[size_t(i) * kPoints + size_t(k)];
      p << QPoint(q.x, q.y);
    }
    lines.push_back(p);
  }
  QFont font("DejaVu Sans");
  font.setPixelSize(10);
  for (auto _ : state) {
    QPainter painter(&image);
    image.fill(Qt::white);
    for (int i = 0; i < kLines; ++i) {
      const uint32_t c = d.colours[size_t(i)].valor;
      painter.setPen(QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
      painter.drawPolyline(lines[size_t(i)]);
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < kLabels; ++i) {
      const TPointIG& at = d.labelAt[size_t(i)];
      painter.drawText(at.x, at.y + 10, QString::fromLatin1(&d.labelText[size_t(i) * 8]));
    }
  }
}

BENCHMARK(Software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Gdi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need it
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Drawing context / plain QPainter, 100,000 segments and 10,000 labels on 2048 x 2048:",
                         {{"Gdi/real_time", "PlainQPainter/real_time"},
                          {"Software/real_time", "PlainQPainter/real_time"},
                          {"Software/real_time", "Gdi/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
