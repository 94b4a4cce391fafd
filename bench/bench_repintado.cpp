// The main window's continuous-repaint loop with the main map view at
// 1920 x 1080 and a second map view 1080 tall docked below it (as wide as
// the window: its size is reported), against two plain widgets showing
// images of the same sizes, updated with QWidget::update and painted by the
// event loop. Both sides draw ten frames per iteration; frames per second
// are reported.
#include <benchmark/benchmark.h>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "bench/qt_bench.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_ventana.h"

namespace {

constexpr int kAncho = 1920, kAlto = 1080, kFrames = 10;

// Moving content for exactly kFrames turns of the loop.
class Reloj : public TFrameFlotante {
 public:
  Reloj() : w_(new QWidget) {}
  ~Reloj() override { delete w_.data(); }
  void GetTitle(DString& t) override { t = "reloj"; }
  EPosFrames GetDefaultPos() override { return epfIzquierda; }
  QWidget* GetFrame() override { return w_.data(); }
  bool GetFrameName(DString&) override { return false; }
  bool EvTimer() override { return ++turnos < kFrames; }
  int turnos = 0;

 private:
  QPointer<QWidget> w_;
};

struct Escena {
  TempFolder dir;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  Reloj* reloj = nullptr;
  int ancho2 = 0, alto2 = 0;

  Escena() {
    config = AjustesVentana(dir);
    Config->PonValorStr("General", "Start_Offline", "1", false);
    TServiciosVisor sv;
    sv.idiomaCargado = true;
    Instala_Servicios_Visor(sv);
    form = std::make_unique<TAForm_VeduzIZU>();
    form->FormCreate();
    form->StatusBarGPS->hide();
    form->show();
    form->Click_Command_Vistas_Abrir_Segunda_Vista(false);
    // The second view below the main one, as tall as it.
    for (TFrame_2D* f : form->Frames2D())
      if (f->Get_nFrame() == 2) {
        TDatosFrame d;
        form->Gestor()->Cierra_Frame(f, &d);
        TGestorFormsPpal::TParamsAnyade p;
        p.posicion = epfInferior;
        p.height = kAlto + 40;
        form->Gestor()->Anyade(f, false, p);
        form->Gestor()->Actu_Paneles_FramesMainForm(false);
      }
    reloj = new Reloj;
    TGestorFormsPpal::TParamsAnyade p;
    p.width = 8;
    form->Set_Frame_Inferior_new(reloj, p);
    form->resize(kAncho + 200, 2 * kAlto + 300);
    QApplication::processEvents();
    // The bottom panel keeps the height it is given, as a splitter drag
    // would leave it; one correction makes the view inside it 1080 tall.
    QWidget* abajo = form->PanelFramesInferiores;
    for (int ronda = 0; ronda < 2; ++ronda) {
      for (TFrame_2D* f : form->Frames2D())
        if (f->Get_nFrame() == 2) abajo->setFixedHeight(std::max(1, abajo->height() + kAlto - f->PaintBoxGPS().Height()));
      QApplication::processEvents();
    }
    form->SetViewportMapSize(kAncho, kAlto);
    QApplication::processEvents();
    for (TFrame_2D* f : form->Frames2D())
      if (f->Get_nFrame() == 2) {
        ancho2 = f->PaintBoxGPS().Width();
        alto2 = f->PaintBoxGPS().Height();

      }
  }
  ~Escena() {
    form.reset();
    Instala_Servicios_Visor({});
    Config = nullptr;
  }
};

std::unique_ptr<Escena> g_escena;
Escena& LaEscena() {
  if (!g_escena) g_escena = std::make_unique<Escena>();
  return *g_escena;
}

void BucleRepintado(benchmark::State& state) {
  Escena& e = LaEscena();
  for (auto _ : state) {
    e.reloj->turnos = 0;
    e.form->EnterLoopCPU100();
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["fps"] = benchmark::Counter(double(state.iterations() * kFrames), benchmark::Counter::kIsRate);
  state.counters["main_w"] = e.form->Frame2D()->PaintBoxGPS().Width();
  state.counters["main_h"] = e.form->Frame2D()->PaintBoxGPS().Height();
  state.counters["second_w"] = e.ancho2;
  state.counters["second_h"] = e.alto2;
}

class Imagen : public QWidget {
 public:
  Imagen(QWidget* parent, int w, int h) : QWidget(parent), image(w, h, QImage::Format_RGB32) {
    image.fill(QColor(240, 240, 236));
  }
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image);
  }
};

void QtUpdate(benchmark::State& state) {
  // The second image as wide as the second view came out in the window.
  Escena& e = LaEscena();
  const int ancho2 = std::max(1, e.ancho2), alto2 = std::max(1, e.alto2);
  QWidget parent;
  parent.resize(std::max(kAncho, ancho2), kAlto + alto2);
  auto* a = new Imagen(&parent, kAncho, kAlto);
  auto* b = new Imagen(&parent, ancho2, alto2);
  a->setGeometry(0, 0, kAncho, kAlto);
  b->setGeometry(0, kAlto, ancho2, alto2);
  parent.show();
  QApplication::processEvents();
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      a->update();
      b->update();
      QApplication::processEvents();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["fps"] = benchmark::Counter(double(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}

BENCHMARK(BucleRepintado)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The scene goes before the application it lives in.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  IDC::SetDefaultScreenScale(1.0f);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Repaint loop, main 1920x1080 and a second map view, ten frames: ours / Qt",
                         {{"BucleRepintado/real_time", "QtUpdate/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_escena.reset();
  return 0;
}
