// The whole program's start (until its main window is shown) and close
// (until its run returns), against a bare QMainWindow with the same menus,
// toolbar, docks and status bar. The program runs once per process, so each
// measured run is a process of its own: this program started again with
// "--una-vez", in a home of its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/programa/programa.h"
#include "bench/ratio_reporter.h"
#include "foundation/files/nom_fitx.h"
#include "platform/vcl/application.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/splash/splash.h"

namespace {

using Reloj = std::chrono::steady_clock;
const char* const kMenus[] = {"File", "Edit", "View", "Maps", "Waypoints", "Tracks", "Routes", "GPS", "Tools", "Help"};

double Segundos(Reloj::time_point a, Reloj::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One run of the program: prints the seconds to the shown window and from
// the close to the end of the run.
int UnaVez(int argc, char** argv) {
  TStringNomFitx::Set_this_Path_Exe(VORNALIS_PROGRAM);
  const auto inicio = Reloj::now();
  TApplication app(argc, argv);
  Reloj::time_point mostrada{}, cierre{};
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    TAForm_VeduzIZU* f = AForm_VeduzIZU;
    if (!f || !f->isVisible() || (Form_Splash && Form_Splash->isVisible())) return;
    reloj.stop();
    mostrada = Reloj::now();
    cierre = Reloj::now();
    f->close();
  });
  reloj.start(1);
  Vornalis_Ejecuta(app);
  const auto fin = Reloj::now();
  std::printf("%f %f\n", Segundos(inicio, mostrada), Segundos(cierre, fin));
  return 0;
}

// Runs this program with "--una-vez" in a fresh home; false on failure.
bool Programa(double& arranque, double& cierre) {
  char plantilla[] = "/tmp/vornalis_bench_XXXXXX";
  if (!mkdtemp(plantilla)) return false;
  const std::string home = plantilla, datos = home + "/.local/share/Vornalis", salida = home + "/t.txt";
  std::filesystem::create_directories(datos);
  std::filesystem::create_directories(home + "/run");
  std::ofstream(datos + "/gps.ini")
      << "[General]\nStart_Offline=1\n[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n";
  const std::string cmd = "HOME='" + home + "' XDG_RUNTIME_DIR='" + home + "/run' QT_QPA_PLATFORM=offscreen '" +
                          std::filesystem::read_symlink("/proc/self/exe").string() + "' --una-vez > '" + salida +
                          "' 2>/dev/null";
  const bool ok = std::system(cmd.c_str()) == 0;
  std::ifstream f(salida);
  const bool leido = ok && bool(f >> arranque >> cierre);
  std::filesystem::remove_all(home);
  return leido;
}

void Vornalis_Arranque_y_Cierre(benchmark::State& state) {
  for (auto _ : state) {
    double a = 0, c = 0;
    if (!Programa(a, c)) {
      state.SkipWithError("the program did not run");
      return;
    }
    state.SetIterationTime(a + c);
  }
}
BENCHMARK(Vornalis_Arranque_y_Cierre)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void QMainWindow_Arranque_y_Cierre(benchmark::State& state) {
  for (auto _ : state) {
    const auto inicio = Reloj::now();
    auto* w = new QMainWindow;
    for (const char* m : kMenus) w->menuBar()->addMenu(m)->addAction("Item");
    w->addToolBar("Tools")->addAction("Button");
    w->addDockWidget(Qt::BottomDockWidgetArea, new QDockWidget("Data"));
    w->setCentralWidget(new QLabel("map"));
    for (int i = 0; i < 3; ++i) w->statusBar()->addWidget(new QLabel("panel"));
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    w->close();
    delete w;
    QApplication::processEvents();
    state.SetIterationTime(Segundos(inicio, Reloj::now()));
  }
}
BENCHMARK(QMainWindow_Arranque_y_Cierre)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--una-vez") return UnaVez(argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Whole program start and close / bare QMainWindow",
                         {{"Vornalis_Arranque_y_Cierre/iterations:3/manual_time",
                           "QMainWindow_Arranque_y_Cierre/manual_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
