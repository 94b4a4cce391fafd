// One A4 map page at 300 dpi printed to PDF by the print job (the page
// painted in bands through the drawing context, each band drawn onto the
// printer) against QPainter drawing the same pattern into one full-page
// raster that is then drawn into the same QPrinter. Peak memory of one
// printout is measured in a child process; peak_MiB is how far its
// resident size rose during the printout.

#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "bench/qt_bench.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "ui/printing/documentoqprinter.h"

namespace {

// The fixture: a 100 m grid and a filled square every 500 m, one printer
// pixel per metre, centred on the page.
constexpr int kPaso = 100, kCuadro = 500;

class VistaPatron : public IVistaImpresion {
 public:
  VistaPatron() {
    proy.Set_Proyeccion(DString("UTM 31N"));
    TPuntoGrados g(2.17, 41.38);
    centro = g;
    proy.Coords_a_Proyeccion(centro, m, -1);
  }
  const TProyeccion* Proyeccion() const override { return &proy; }
  bool Calcula_Paginas_Print(IDC_Vornalis&, TMarcosPaginasPrint& frames, bool, double, bool, int& columns, int& rows,
                             double& printScale, const TRectIG&, float) override {
    columns = rows = 1;
    printScale = 1.0;
    TPaginaPrint p;
    p.centro = centro;
    frames.paginas << p;
    return true;
  }
  void Pinta_Pagina(TMonitorProc*, IDC_Vornalis& ctx, bool) override {
    // The page's pixel under the centre; the grid is laid from there.
    TPointIG c;
    ctx.cvar(centro, c);
    const TRectIG r = ctx.GetClientRect();
    ctx.SetPen(TColorIG(0, 0, 0), 1, 0);
    for (int x = c.x % kPaso; x < r.right; x += kPaso) {
      const TPointIG l[2] = {{x, r.top}, {x, r.bottom}};
      ctx.Polyline(l, 2);
    }
    for (int y = ((c.y % kPaso) + kPaso) % kPaso; y < r.bottom; y += kPaso) {
      const TPointIG l[2] = {{r.left, y}, {r.right, y}};
      ctx.Polyline(l, 2);
    }
    ctx.SetBrush(TColorIG(0, 128, 255), 0);
    for (int y = ((c.y % kCuadro) + kCuadro) % kCuadro; y < r.bottom; y += kCuadro)
      for (int x = c.x % kCuadro; x < r.right; x += kCuadro) ctx.Rectangle(TRectIG(x, y, x + 60, y + 60));
  }
  TProyeccion proy;
  TPuntoCoord centro;
  vector3D m;
};

void PreparaImpresora(QPrinter& p, const QString& file) {
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(file);
  p.setResolution(300);
  p.setPageSize(QPageSize(QPageSize::A4));
  p.setFullPage(true);
}

bool ImprimeNuestro(const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  PreparaImpresora(printer, file);
  TCurrentPrinterInfo info;
  info.Init(LeeImpresoraQt(printer), false);
  TDocumentoQPrinter doc(printer);
  VistaPatron vista;
  TDatosPrintingMaps job;
  job.area.Incrementa(vista.centro, 0, false);
  job.area.Incrementa(vista.centro, 1000);
  job.vista = &vista;
  job.printer = &info;
  job.documento = &doc;
  DString err;
  return job.Print(nullptr, err);
}

bool ImprimeQPainter(const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  PreparaImpresora(printer, file);
  const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
  QImage img(page.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter q(&img);
    const int cx = page.width() / 2, cy = page.height() / 2;
    q.setPen(QPen(Qt::black, 1));
    for (int x = cx % kPaso; x < page.width(); x += kPaso) q.drawLine(x, 0, x, page.height());
    for (int y = cy % kPaso; y < page.height(); y += kPaso) q.drawLine(0, y, page.width(), y);
    q.setBrush(QColor(0, 128, 255));
    for (int y = cy % kCuadro; y < page.height(); y += kCuadro)
      for (int x = cx % kCuadro; x < page.width(); x += kCuadro) q.drawRect(x, y, 60, 60);
  }
  QPainter p;
  if (!p.begin(&printer)) return false;
  p.drawImage(page, img);
  return p.end();
}

long StatusKiB(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string k;
  long v = 0;
  while (f >> k)
    if (k == key) {
      f >> v;
      return v;
    }
  return 0;
}

// One printout in a child whose peak is reset first (clear_refs 5): how far
// its resident size rose above where it started, sent back through a pipe.
double PicoMiB(bool (*imprime)(const QString&), const QString& file) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long base = StatusKiB("VmRSS:");
    const bool ok = imprime(file);
    const long subida = StatusKiB("VmHWM:") - base;
    if (write(fds[1], &subida, sizeof subida) != sizeof subida) _exit(2);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  long subida = -1024;
  if (read(fds[0], &subida, sizeof subida) != sizeof subida) subida = -1024;
  close(fds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(subida) / 1024.0;
}

void Ejecuta(benchmark::State& state, bool (*imprime)(const QString&)) {
  QTemporaryDir dir;
  const QString file = dir.filePath("page.pdf");
  for (auto _ : state)
    if (!imprime(file)) state.SkipWithError("printing failed");
  state.counters["peak_MiB"] = PicoMiB(imprime, file);
}

void BM_Print_A4_300dpi_Vornalis(benchmark::State& state) { Ejecuta(state, &ImprimeNuestro); }
void BM_Print_A4_300dpi_QPainter(benchmark::State& state) { Ejecuta(state, &ImprimeQPainter); }
BENCHMARK(BM_Print_A4_300dpi_Vornalis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print_A4_300dpi_QPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, "A4 page at 300 dpi to PDF, print job / QPainter full-page raster",
                         {{"BM_Print_A4_300dpi_Vornalis", "BM_Print_A4_300dpi_QPainter"}});
}
