// The real program's start under an X server of its own: the main window
// shows the menus of the command lists, the toolbars, the element tree, an
// empty 2-D map and the status bar, both as widgets and on the screen.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/programa/programa.h"
#include "foundation/files/nom_fitx.h"
#include "platform/vcl/application.h"
#include "tests/temp_folder.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/splash/splash.h"
#include "ui/toolbars/toolbarqor.h"
#include "ui/toolbars/marco/marco.h"
#include "ui/toolbars/toolbarsvorna.h"

namespace {

// An Xvfb of this test's own on a display it picks itself; local only.
class ServidorX {
 public:
  ServidorX() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addclose(&acciones, fds[0]);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&acciones);
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string numero;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') numero += c;
    close(fds[0]);
    if (!numero.empty()) display_ = ":" + numero;
  }
  ~ServidorX() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// What the running window showed, gathered on the message loop.
struct TVisto {
  bool mostrada = false;
  std::vector<std::string> menus;
  int barras = 0;
  bool mapa = false;
  int paneles = 0;
  // How much of each part the screen shows as the part draws itself.
  double enPantallaBarras = 0, enPantallaMapa = 0, enPantallaEstado = 0;
  bool mapaVacio = false;
};

QRect EnPantalla(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The share of the widget's own picture that the screen shows where it is.
double Coincide(const QImage& pantalla, QWidget* w) {
  const QImage propia = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect r = EnPantalla(w);
  if (propia.isNull() || r.isEmpty() || !pantalla.rect().contains(r)) return 0;
  const QImage zona = pantalla.copy(r).convertToFormat(QImage::Format_RGB32);
  const int ancho = std::min(propia.width(), zona.width()), alto = std::min(propia.height(), zona.height());
  long iguales = 0;
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) iguales += propia.pixel(x, y) == zona.pixel(x, y);
  return double(iguales) / (double(r.width()) * r.height());
}

// Whether the middle of the region is one colour: nothing drawn on it.
bool Liso(const QImage& img, QRect r) {
  r = QRect(r.center() - QPoint(r.width() / 4, r.height() / 4), r.size() / 2);
  const QRgb primero = img.pixel(r.topLeft());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixel(x, y) != primero) return false;
  return true;
}

void Observa(TAForm_VeduzIZU& f, TVisto& v) {
  v.mostrada = true;
  // The menus live on the first toolbar in this skin, one button each.
  TToolBarsVorna& barras = f.Frame_Tools_1->ToolBars();
  v.barras = barras.Count();
  if (TToolBarQOR* menu = barras.Get(0, false))
    for (int i = 0; i < menu->Count(); ++i) v.menus.push_back(menu->GetTool(i)->caption.c_str());
  TFrame_2D* mapa = f.Frame2D();
  v.mapa = mapa && mapa->isVisible() && mapa->width() > 100 && mapa->height() > 100;
  for (QLabel* p : f.StatusPanels) v.paneles += p && p->isVisible() && p->width() > 0;
  const QImage pantalla = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  pantalla.save(QString::fromStdString(::testing::TempDir() + "vornalis_ventana.png"));
  v.enPantallaBarras = Coincide(pantalla, f.Frame_Tools_1);
  v.enPantallaEstado = Coincide(pantalla, f.StatusBarGPS);
  if (mapa) {
    v.enPantallaMapa = Coincide(pantalla, mapa);
    v.mapaVacio = Liso(pantalla, EnPantalla(mapa));
  }
}

// One X server and one home for the program's starts: the process keeps
// the data folder it found first. Each test begins with settings of its own.
class Ventana : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    x_ = new ServidorX;
    home_ = new TempFolder;
    // A start run for another test uses that test's home.
    const char* otro = std::getenv("VENTANA_HOME");
    homePath_ = otro ? otro : home_->path();
  }
  static void TearDownTestSuite() {
    delete x_;
    delete home_;
    x_ = nullptr;
    home_ = nullptr;
  }
  void SetUp() override {
    if (x_->Display().empty()) GTEST_SKIP() << "no X server could start";
    ASSERT_TRUE(home_->ok());
    const std::string run = homePath_ + "/run";
    std::filesystem::create_directories(run);
    chmod(run.c_str(), 0700);
    datos_ = homePath_ + "/.local/share/Vornalis";
    std::filesystem::create_directories(datos_);
    if (!std::getenv("VENTANA_HOME"))
      std::ofstream(Ini())
        << "[General]\nStart_Offline=1\n[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n"
           // No window manager maximises here: the window takes a place of its own.
           "WindowsMaximizeMode=1\nWindowsForcedPosX=0\nWindowsForcedPosY=0\nWindowsForcedWidth=1000\n"
           "WindowsForcedHeight=700\n";
    setenv("HOME", homePath_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
    setenv("DISPLAY", x_->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TStringNomFitx::Set_this_Path_Exe(VORNALIS_PROGRAM);
  }
  std::string Ini() const { return datos_ + "/gps.ini"; }

  // Runs the whole program; once its window is up, `mira` sees it and the
  // window closes. False when the window never came up.
  bool Arranca(const std::function<void(TAForm_VeduzIZU&)>& mira) {
    int argc = 1;
    char nombre[] = "Vornalis";
    char* argv[] = {nombre, nullptr};
    TApplication app(argc, argv);
    bool visto = false;
    QTimer reloj;
    int esperas = 0, visible = 0;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      ++esperas;
      TAForm_VeduzIZU* f = AForm_VeduzIZU;
      // No window manager runs here to activate windows, and the splash's
      // activation starts the program's steps: the test asks as one would.
      if (Form_Splash && Form_Splash->isVisible() && !Form_Splash->isActiveWindow()) Form_Splash->activateWindow();
      const bool arriba = f && f->isVisible() && !(Form_Splash && Form_Splash->isVisible()) &&
                          !QApplication::activeModalWidget();
      if (arriba && !f->isActiveWindow()) f->activateWindow();
      // Some time shown, for the first paints to reach the screen.
      if (arriba) ++visible;
      const bool lista = visible > 20;
      if (!lista && esperas < 600) return;
      reloj.stop();
      if (lista) {
        visto = true;
        mira(*f);
      }
      if (f) f->close();
    });
    reloj.start(100);
    EXPECT_EQ(Vornalis_Ejecuta(app), 0);
    return visto;
  }

  static ServidorX* x_;
  static TempFolder* home_;
  static std::string homePath_;
  std::string datos_;
};
ServidorX* Ventana::x_ = nullptr;
TempFolder* Ventana::home_ = nullptr;
std::string Ventana::homePath_;

TEST_F(Ventana, TheMainWindowShowsMenusToolbarsMapAndStatusBar) {
  TVisto visto;
  ASSERT_TRUE(Arranca([&](TAForm_VeduzIZU& f) { Observa(f, visto); }));
  // The captions of the main command list, in its order.
  const std::vector<std::string> menus = {"File", "Edit", "View", "Maps", "Waypoints", "Tracks", "Routes", "GPS",
                                          "Tools", "Help"};
  EXPECT_EQ(visto.menus, menus);
  EXPECT_EQ(visto.barras, 4);
  EXPECT_TRUE(visto.mapa);
  EXPECT_EQ(visto.paneles, 3);
  EXPECT_GT(visto.enPantallaBarras, 0.95);
  EXPECT_GT(visto.enPantallaMapa, 0.95);
  EXPECT_GT(visto.enPantallaEstado, 0.95);
  EXPECT_TRUE(visto.mapaVacio);
}

std::string Lee(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The places of the window's parts, relative to the window.
std::vector<QRect> Disposicion(TAForm_VeduzIZU& f) {
  std::vector<QRect> r;
  for (QWidget* w : {(QWidget*)f.Frame_Tools_1, f.PanelBotonesPlotter, f.Panel_Map, (QWidget*)f.Frame2D(),
                     (QWidget*)f.StatusBarGPS})
    r.push_back(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
  return r;
}

std::string Texto(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + "\n";
}

// One start of the program, for the test below: the program keeps state of
// a run in the process, so every start is a process of its own. It writes
// the window's rectangle and its parts' places to VENTANA_INFORME, after
// moving the window when VENTANA_MOVER is set.
TEST_F(Ventana, OneStartForAnotherTest) {
  const char* informe = std::getenv("VENTANA_INFORME");
  if (!informe) GTEST_SKIP() << "run by the test of a second start";
  std::string texto;
  ASSERT_TRUE(Arranca([&](TAForm_VeduzIZU& f) {
    if (std::getenv("VENTANA_MOVER")) {
      f.setGeometry(QRect(40, 30, 900, 600));
      QApplication::processEvents();
    }
    texto = Texto(f.geometry());
    for (const QRect& r : Disposicion(f)) texto += Texto(r);
  }));
  std::ofstream(informe) << texto;
}

// Runs OneStartForAnotherTest in a process of its own; its exit status.
int OtroArranque(const std::string& home, const std::string& informe, bool mover) {
  setenv("VENTANA_HOME", home.c_str(), 1);
  setenv("VENTANA_INFORME", informe.c_str(), 1);
  if (mover) setenv("VENTANA_MOVER", "1", 1);
  else unsetenv("VENTANA_MOVER");
  std::string filtro = "--gtest_filter=Ventana.OneStartForAnotherTest";
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), filtro.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ);
  for (const char* v : {"VENTANA_HOME", "VENTANA_INFORME", "VENTANA_MOVER"}) unsetenv(v);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Ventana, ASecondStartRestoresTheWindowAndItsPartsEvenAfterASaveCutShort) {
  if (std::getenv("VENTANA_INFORME")) GTEST_SKIP();
  const std::string primero = homePath_ + "/primero.txt", segundo = homePath_ + "/segundo.txt";
  ASSERT_EQ(OtroArranque(homePath_, primero, true), 0);
  const std::string guardado = Lee(Ini());
  EXPECT_NE(guardado.find("WindowsForcedWidth=900"), std::string::npos) << guardado;
  EXPECT_NE(guardado.find("WindowsForcedPosX=40"), std::string::npos) << guardado;
  EXPECT_FALSE(std::filesystem::exists(Ini() + ".$$$"));

  // A save that died after writing part of its temporary file.
  std::ofstream(Ini() + ".$$$") << "[Windows]\nWindowsForcedWidth=1";
  ASSERT_EQ(OtroArranque(homePath_, segundo, false), 0);
  const std::string antes = Lee(primero), despues = Lee(segundo);
  EXPECT_EQ(despues.substr(0, despues.find('\n')), "40,30 900x600");
  EXPECT_EQ(despues, antes);
}

}  // namespace
