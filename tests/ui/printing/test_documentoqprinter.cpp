// A 3 x 2 page map printout to PDF at 300 dpi, read back with poppler's
// pdftoppm: the page count, and on every page the marker of one map point
// where that page's frame puts it.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "tests/qt_app.h"
#include "ui/printing/documentoqprinter.h"

namespace {

bool Tiene(const char* programa) {
  const std::string cmd = std::string("command -v ") + programa + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// A binary greyscale PNM (P5) image.
struct Pgm {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool Lee(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxv = 0;
    f >> magic >> w >> h >> maxv;
    f.get();
    if (magic != "P5" || w <= 0 || h <= 0) return false;
    px.resize(size_t(w) * h);
    f.read(reinterpret_cast<char*>(px.data()), std::streamsize(px.size()));
    return bool(f);
  }
  // Centre of the dark pixels; false when there are none.
  bool Centro(double& x, double& y) const {
    double sx = 0, sy = 0;
    long n = 0;
    for (int j = 0; j < h; j++)
      for (int i = 0; i < w; i++)
        if (px[size_t(j) * w + i] < 100) {
          sx += i;
          sy += j;
          n++;
        }
    if (!n) return false;
    x = sx / n;
    y = sy / n;
    return true;
  }
};

// Frames on a grid around the map point P: on page (row, column) P falls at
// (3 - column) / 4 of the width and (3 + 2 row) / 8 of the height.
class VistaRejilla : public IVistaImpresion {
 public:
  explicit VistaRejilla(const TRectIG& page) : page_(page) {
    EXPECT_TRUE(proy.Set_Proyeccion(DString("UTM 31N")));
    TPuntoGrados g(2.17, 41.38);
    p = g;
  }
  const TProyeccion* Proyeccion() const override { return &proy; }
  bool Calcula_Paginas_Print(IDC_Vornalis&, TMarcosPaginasPrint& frames, bool, double, bool, int& columns, int& rows,
                             double& printScale, const TRectIG&, float) override {
    columns = 3;
    rows = 2;
    printScale = 1.0;  // one printer pixel per metre
    vector3D m;
    if (!proy.Coords_a_Proyeccion(p, m, -1)) return false;
    const double W = page_.Width() / 4.0, H = page_.Height() / 4.0;
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < columns; c++) {
        TPaginaPrint pg;
        if (!proy.Proyeccion_a_Coords(vector2D(m.x + (c - 1) * W, m.y + (r - 0.5) * H), pg.centro, -1)) return false;
        frames.paginas << pg;
      }
    return true;
  }
  void Pinta_Pagina(TMonitorProc*, IDC_Vornalis& ctx, bool) override {
    TPointIG px;
    if (!ctx.cvar(p, px)) return;
    ctx.SetBrush(TColorIG(0, 0, 0), 0);
    ctx.SetPen(TColorIG(0, 0, 0), 1, 0);
    ctx.Rectangle(TRectIG(px.x - 40, px.y - 40, px.x + 40, px.y + 40));
  }
  TProyeccion proy;
  TPuntoCoord p;

 private:
  TRectIG page_;
};

TEST(PrintToPdf, ThreeByTwoPagesPutEachFrameOnItsSheet) {
  if (!Tiene("pdftoppm") || !Tiene("pdfinfo")) GTEST_SKIP() << "pdftoppm/pdfinfo missing: install poppler-utils (scripts/install-deps)";
  vornalis_test::GuiApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = dir.filePath("map.pdf").toStdString();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);

  InstalaImpresoraQt(&printer);
  TCurrentPrinterInfo info;
  DString err;
  ASSERT_TRUE(info.Init(err, false)) << err.c_str();
  EXPECT_NEAR(info.Get_ppmm(), 11.811024, 1e-4);
  EXPECT_EQ(info.page, TRectIG(0, 0, 2479, 3508));  // A4 is 595 x 842 points

  TDocumentoQPrinter doc(printer);
  VistaRejilla vista(info.page);
  TDatosPrintingMaps job;
  job.area.Incrementa(vista.p, 0, false);
  job.area.Incrementa(vista.p, 1000);
  job.vista = &vista;
  job.printer = &info;
  job.documento = &doc;
  job.multiplesPaginas = true;
  job.scale = 10000;
  ASSERT_TRUE(job.Print(nullptr, err)) << err.c_str();
  InstalaImpresoraQt(nullptr);

  const std::string info_cmd = "pdfinfo '" + pdf + "' | grep -q '^Pages: *6$'";
  EXPECT_EQ(std::system(info_cmd.c_str()), 0);
  const std::string base = dir.filePath("p").toStdString();
  const std::string cmd = "pdftoppm -r 30 -gray '" + pdf + "' '" + base + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (int k = 0; k < 6; k++) {
    Pgm img;
    ASSERT_TRUE(img.Lee(base + "-" + std::to_string(k + 1) + ".pgm")) << k;
    EXPECT_EQ(img.w, 248);
    EXPECT_EQ(img.h, 351);
    double x, y;
    ASSERT_TRUE(img.Centro(x, y)) << "page " << k;
    const int r = k / 3, c = k % 3;
    EXPECT_NEAR(x, img.w * (3 - c) / 4.0, 2) << "page " << k;
    EXPECT_NEAR(y, img.h * (3 + 2 * r) / 8.0, 2) << "page " << k;
  }
}

}  // namespace
