// A 100-pixel pan drag on the map view at 1920 x 1080, from the mouse events
// to the frame copied out of its back buffer (a grab of the widget), against a widget whose paint only blits a
// ready image of the same size with QPainter.
#include <benchmark/benchmark.h>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "bench/qt_bench.h"

namespace {

constexpr int kAncho = 1920, kAlto = 1080;

class VisorBench : public TVisor_Vornaliswin {
 public:
  void OnEventoGPS(long long, long long) override {}
};

void Envia(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Frame2DPanDrag(benchmark::State& state) {
  VisorBench visor;
  QWidget parent;
  auto* cframe = new TCFrame_2D(&parent);
  TFrame_2D* frame = cframe->Frame();
  frame->Init(&visor);
  frame->Actu_Ocultar_Botones(true);
  frame->resize(kAncho, kAlto);
  parent.resize(kAncho, kAlto);
  parent.show();
  frame->SetModoScroll(TFrame_2D::kModoPanning);
  QWidget* box = platform::vcl::Widget(frame->PaintBoxGPS());
  (void)box->grab();
  for (auto _ : state) {
    Envia(box, QEvent::MouseButtonPress, QPoint(900, 500), Qt::LeftButton);
    Envia(box, QEvent::MouseMove, QPoint(1000, 500), Qt::LeftButton);
    Envia(box, QEvent::MouseButtonRelease, QPoint(1000, 500), Qt::NoButton);
    (void)box->grab();
  }
  delete cframe;
}

class Blit : public QWidget {
 public:
  QImage image{kAncho, kAlto, QImage::Format_RGB32};
  Blit() { image.fill(QColor(240, 240, 236)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image);
  }
};

void QtBlit(benchmark::State& state) {
  Blit w;
  w.resize(kAncho, kAlto);
  w.show();
  (void)w.grab();
  for (auto _ : state) (void)w.grab();
}

BENCHMARK(Frame2DPanDrag)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtBlit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, "Map view pan drag of 100 pixels / QPainter blit, 1920 x 1080:",
                         {{"Frame2DPanDrag/real_time", "QtBlit/real_time"}});
}
