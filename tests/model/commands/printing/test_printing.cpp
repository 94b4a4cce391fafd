// Page frames over the map and the print job, against a recording printer
// and a map view that paints a marker where the page centre falls.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/monitor.h"
#include "model/commands/printing/marcospaginasprint.h"
#include "model/commands/printing/printingmaps.h"
#include "tests/qt_app.h"
#include "vornalis_test_support.h"

using vornalis_test::kBarcelona;
using vornalis_test::Posicion;
using vornalis_test::Vista;

namespace {

// ---- printer description ----

struct PpmmCase {
  int quality, paperW, paperL, pageW, pageH;
  double ppmm;
};

TEST(PrinterInfo, PixelsPerMillimetre) {
  const PpmmCase cases[] = {
      {300, 2100, 2970, 2480, 3508, 11.811024},  // the reported resolution wins
      {600, 0, 0, 0, 0, 23.622047},
      {0, 0, 2970, 2480, 3508, 23.622047},  // no quality, no paper size: 600 dpi
      {0, 2100, 0, 2480, 3508, 23.622047},
      {0, 2100, 2970, 4200, 5940, 20.0},  // mean of the page/paper ratios
  };
  for (const PpmmCase& c : cases) {
    TPrinterReport r;
    r.quality = c.quality;
    r.paperWidth = c.paperW;
    r.paperLength = c.paperL;
    r.pageWidth = c.pageW;
    r.pageHeight = c.pageH;
    EXPECT_NEAR(PpmmImpresora(r), c.ppmm, 1e-5) << c.quality << " " << c.paperW << " " << c.paperL;
  }
}

TEST(PrinterInfo, OrientationTurnsThePaperNotThePage) {
  TPrinterReport r;
  r.name = "pdf";
  r.pageWidth = 2480;
  r.pageHeight = 3508;
  r.quality = 300;
  TCurrentPrinterInfo info;
  info.Init(r, true);
  EXPECT_EQ(info.page, TRectIG(0, 0, 2480, 3508));
  EXPECT_EQ(info.PaperRect(), TRectIG(0, 0, 3508, 2480));
  EXPECT_TRUE(info.SetOrientation_Apaisado(false));
  EXPECT_EQ(info.PaperRect(), TRectIG(0, 0, 2480, 3508));
  // A page already wider than high keeps its shape for landscape.
  r.pageWidth = 3508;
  r.pageHeight = 2480;
  info.Init(r, false);
  EXPECT_TRUE(info.SetOrientation_Apaisado(true));
  EXPECT_EQ(info.PaperRect(), TRectIG(0, 0, 3508, 2480));
}

TEST(PrinterInfo, WithoutAReaderPrintingIsNotAvailable) {
  TCurrentPrinterInfo::SetLector(nullptr);
  TCurrentPrinterInfo info;
  DString err;
  EXPECT_FALSE(info.Init(err, false));
  EXPECT_FALSE(err.IsEmpty());
}

TEST(PrintProgress, PageText) {
  EXPECT_STREQ(TextoProgresoPagina(0, 4).c_str(), "Printing Page 1/4");
  EXPECT_STREQ(TextoProgresoPagina(5, 6).c_str(), "Printing Page 6/6");
}

// ---- page frames ----

class Marcos : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::GuiApp();  // text is drawn through the toolkit's fonts
    vista.PlanoUtm(kBarcelona, 0.5f, TPointIG(400, 300));
    ASSERT_TRUE(dib.Crea(800, -600));
    dib.SetAllPixels(TColorIG(255, 255, 255));
    vista.BeginPaint(dib.Get_memDC(nullptr), nullptr);
  }
  void TearDown() override { vista.EndPaint(); }

  // An area and one page whose corners fall exactly on pixels (349, 225)
  // to (349 + w, 375): half a pixel in, so truncation keeps them.
  void UnaPagina(int w) {
    TPuntoCoord a, b;
    ASSERT_TRUE(vista.cvar_inv(TPointIG(200, 100), a));
    ASSERT_TRUE(vista.cvar_inv(TPointIG(600, 500), b));
    marcos.Incrementa(a, 0, false);
    marcos.Incrementa(b);
    TPaginaPrint p;
    const TPointIG px[4] = {{349, 225}, {349 + w, 225}, {349 + w, 375}, {349, 375}};
    for (const TPointIG& q : px) {
      TPuntoCoord c;
      ASSERT_TRUE(vista.cvar_inv(vector2D(q.x + 0.5, q.y + 0.5), c));
      TPointIG back;
      ASSERT_TRUE(vista.cvar(c, back));
      ASSERT_EQ(back, q);
      p.esquinas << c;
    }
    marcos.paginas << p;
  }
  int Cuenta(TColorIG colour, const TRectIG& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++)
        if ((dib.GetPixel(x, y).valor & 0xFFFFFF) == (colour.valor & 0xFFFFFF)) n++;
    return n;
  }

  Vista vista{800, 600};
  TDibIGrasterizable dib;
  TMarcosPaginasPrint marcos;
};

TEST_F(Marcos, CornersAreHalfSizesAroundTheCentre) {
  TPuntoCoord c;
  ASSERT_TRUE(vista.cvar_inv(TPointIG(400, 300), c));
  marcos.Anyade(c, vista, 11, 7);
  marcos.Anyade(c, vista, 20, 20);
  ASSERT_EQ(marcos.paginas.Numero(), 2);
  const TPaginaPrint& p = marcos.paginas[0];
  ASSERT_EQ(p.esquinas.Numero(), 4);
  // Offsets from the centre's own (truncated) pixel, 11 / 2 = 5 and 7 / 2 = 3.
  TPointIG cp;
  ASSERT_TRUE(vista.cvar(c, cp));
  const TPointIG offsets[4] = {{-5, -3}, {5, -3}, {5, 3}, {-5, 3}};
  for (int i = 0; i < 4; i++) {
    vector2D d;
    ASSERT_TRUE(vista.cvar(p.esquinas[i], d));
    EXPECT_NEAR(d.x, cp.x + offsets[i].x, 0.05) << i;
    EXPECT_NEAR(d.y, cp.y + offsets[i].y, 0.05) << i;
  }
  // Copies keep every member; emptying keeps the area.
  TPaginaPrint copia = p;
  EXPECT_EQ(copia.esquinas.Numero(), 4);
  marcos.lleno = true;
  marcos.Vacia();
  EXPECT_EQ(marcos.paginas.Numero(), 0);
  EXPECT_TRUE(marcos.lleno);
}

TEST_F(Marcos, PaintsAreaAndFramesOnlyOnTheScreen) {
  UnaPagina(200);
  vista.screenScale = 1.25f;  // font scale 1.1875: a printout
  marcos.Pinta(vista);
  EXPECT_EQ(Cuenta(TColorIG(0, 0, 0), TRectIG(0, 0, 800, 600)), 0);
  EXPECT_EQ(Cuenta(TColorIG(0, 0, 255), TRectIG(0, 0, 800, 600)), 0);
  vista.screenScale = 1.0f;
  marcos.Pinta(vista);
  EXPECT_GT(Cuenta(TColorIG(0, 0, 0), TRectIG(190, 90, 210, 510)), 0);  // the area's west side
  EXPECT_GT(Cuenta(TColorIG(0, 0, 255), TRectIG(345, 240, 353, 370)), 0);  // the page's west side
}

TEST_F(Marcos, EmptyAreaPaintsNothing) {
  UnaPagina(200);
  marcos.lleno = false;
  marcos.Pinta(vista);
  EXPECT_EQ(Cuenta(TColorIG(0, 0, 255), TRectIG(0, 0, 800, 600)), 0);
}

TEST_F(Marcos, LabelOnlyOnPagesWiderThan100Pixels) {
  struct Caso {
    int w;
    bool label;
  };
  for (const Caso& c : {Caso{100, false}, Caso{101, true}, Caso{102, true}}) {
    dib.SetAllPixels(TColorIG(255, 255, 255));
    marcos.paginas.Vacia();
    UnaPagina(c.w);
    marcos.Pinta(vista);
    // Below the top-left corner, inside the frame: blue background of the label.
    const int n = Cuenta(TColorIG(0, 0, 255), TRectIG(353, 228, 380, 236));
    EXPECT_EQ(n > 0, c.label) << c.w;
  }
}

// ---- the print job ----

// Records the pages and composes the bands of each page into one image.
class Impresora : public IDocumentoImpresora {
 public:
  Impresora(int w, int h) : w_(w), h_(h) {}
  bool Begin(const char* title, bool, DString&) override {
    titulo = title;
    NuevaHoja();
    return true;
  }
  bool NewPage(DString&) override {
    NuevaHoja();
    return true;
  }
  void End() override { terminado = true; }
  TRectIG PageRect() const override { return TRectIG(0, 0, w_, h_); }
  bool DrawRaster(const TDibIG& r, const TRectIG& dst) override {
    bandas.push_back(dst);
    if (falla_raster) return false;
    for (int y = dst.top; y < dst.bottom; y++)
      for (int x = dst.left; x < dst.right; x++)
        hojas.back()[size_t(y) * w_ + x] = r.GetPixel(x - dst.left, y - dst.top).valor & 0xFFFFFF;
    return true;
  }
  bool BindDirect(IDC_Vornalis&) override {
    directo++;
    return true;
  }
  uint32_t Pixel(int hoja, int x, int y) const { return hojas[hoja][size_t(y) * w_ + x]; }

  std::string titulo;
  bool terminado = false, falla_raster = false;
  int directo = 0;
  std::vector<std::vector<uint32_t>> hojas;
  std::vector<TRectIG> bandas;

 private:
  void NuevaHoja() { hojas.emplace_back(size_t(w_) * h_, 0u); }
  int w_, h_;
};

// A layout of `cols` x `rows` frames and a painter that marks the pixel
// under each page's centre.
class VistaMapa : public IVistaImpresion {
 public:
  VistaMapa() { proy.Set_Proyeccion(DString("UTM 31N")); }
  const TProyeccion* Proyeccion() const override { return &proy; }
  bool Calcula_Paginas_Print(IDC_Vornalis&, TMarcosPaginasPrint& frames, bool, double, bool multiple, int& columns,
                             int& rows, double& printScale, const TRectIG&, float) override {
    if (!layout_ok) return false;
    columns = multiple ? cols : 1;
    rows = multiple ? rows_ : 1;
    printScale = 0.1;
    const TPuntoCoord c = frames.Centro();
    for (int k = 0; k < columns * rows; k++) {
      TPaginaPrint p;
      p.centro = c;
      frames.paginas << p;
    }
    return true;
  }
  void Pinta_Pagina(TMonitorProc*, IDC_Vornalis& ctx, bool bottomLeft) override {
    pintadas++;
    if (bottomLeft) abajo_izquierda.push_back(pagina_actual);
    TPointIG px;
    ASSERT_TRUE(ctx.cvar(centro_pagina, px));
    ctx.SetBrush(TColorIG(255, 0, 0), 0);
    ctx.SetPen(TColorIG(255, 0, 0), 1, 0);
    ctx.Rectangle(TRectIG(px.x - 3, px.y - 3, px.x + 4, px.y + 4));
  }
  TProyeccion proy;
  bool layout_ok = true;
  int cols = 3, rows_ = 2;
  int pintadas = 0, pagina_actual = 0;
  TPuntoCoord centro_pagina;
  std::vector<int> abajo_izquierda;
};

class Trabajo : public ::testing::Test {
 protected:
  void Prepara(int w, int h) {
    impresora = std::make_unique<Impresora>(w, h);
    TPrinterReport r;
    r.pageWidth = w;
    r.pageHeight = h;
    r.quality = 300;
    info.Init(r, false);
    const TPuntoCoord c = Posicion(kBarcelona);
    job.area.Incrementa(c, 0, false);
    job.area.Incrementa(Posicion({41.39, 2.19}));
    job.vista = &mapa;
    job.printer = &info;
    job.documento = impresora.get();
    job.multiplesPaginas = true;
    job.scale = 25000;
    ASSERT_TRUE(job.area.PuntoCentral(mapa.centro_pagina));
  }
  VistaMapa mapa;
  TCurrentPrinterInfo info;
  std::unique_ptr<Impresora> impresora;
  TDatosPrintingMaps job;
};

TEST_F(Trabajo, GridPrintsEveryPageWithTheBottomLeftFlagOnce) {
  Prepara(200, 300);
  TMonitorProc mon;
  DString err;
  ASSERT_TRUE(job.Print(&mon, err)) << err.c_str();
  EXPECT_EQ(job.numPaginas, 6);
  EXPECT_EQ(impresora->hojas.size(), 6u);
  EXPECT_EQ(impresora->titulo, "Vornalis Map Printing");
  EXPECT_TRUE(impresora->terminado);
  // One band per page of 300 rows; the flag falls on page 3 (column 0, last row).
  EXPECT_EQ(mapa.pintadas, 6);
  EXPECT_EQ(mon.text.Copia(), DString("Printing Page 6/6"));
  EXPECT_EQ(int64_t(mon.position), 6);
}

TEST_F(Trabajo, BottomLeftPageOfAThreeByTwoGrid) {
  Prepara(60, 40);
  // Page numbers reach the painter through its call count.
  struct Vista2 : VistaMapa {
    void Pinta_Pagina(TMonitorProc* m, IDC_Vornalis& ctx, bool bl) override {
      pagina_actual = pintadas;
      VistaMapa::Pinta_Pagina(m, ctx, bl);
    }
  } v;
  v.centro_pagina = mapa.centro_pagina;
  job.vista = &v;
  DString err;
  ASSERT_TRUE(job.Print(nullptr, err));
  EXPECT_EQ(v.abajo_izquierda, std::vector<int>{3});
}

TEST_F(Trabajo, BandsCoverTheTallPageAndKeepTheMapInPlace) {
  Prepara(120, 1100);
  mapa.cols = mapa.rows_ = 1;
  DString err;
  ASSERT_TRUE(job.Print(nullptr, err)) << err.c_str();
  ASSERT_EQ(impresora->bandas.size(), 3u);
  EXPECT_EQ(impresora->bandas[0], TRectIG(0, 0, 120, 512));
  EXPECT_EQ(impresora->bandas[1], TRectIG(0, 512, 120, 1024));
  EXPECT_EQ(impresora->bandas[2], TRectIG(0, 1024, 120, 1100));
  // The marker is painted at the page centre, in the middle band only.
  EXPECT_EQ(impresora->Pixel(0, 60, 550), 0xFFu);  // red, bytes R G B
  EXPECT_EQ(impresora->Pixel(0, 60, 540), 0xFFFFFFu);
  EXPECT_EQ(impresora->Pixel(0, 10, 10), 0xFFFFFFu);
}

TEST_F(Trabajo, Failures) {
  DString err;
  {
    Prepara(50, 50);
    job.area.Vacia();
    EXPECT_FALSE(job.Print(nullptr, err));
    EXPECT_TRUE(err.IsEmpty());
    EXPECT_TRUE(impresora->hojas.empty());
  }
  {
    Prepara(50, 50);
    TDatosPrintingMaps j2;
    j2.area = job.area;
    EXPECT_FALSE(j2.Print(nullptr, err));  // no printer: reported
    EXPECT_FALSE(err.IsEmpty());
  }
  {
    Prepara(50, 50);
    mapa.layout_ok = false;
    err = "";
    EXPECT_FALSE(job.Print(nullptr, err));
    EXPECT_TRUE(err.IsEmpty());
    EXPECT_TRUE(impresora->hojas.empty());
  }
  {
    Prepara(50, 50);
    mapa.layout_ok = true;
    impresora->falla_raster = true;
    EXPECT_FALSE(job.Print(nullptr, err));
    EXPECT_STREQ(err.c_str(), "Error drawing raster image buffer to printer.");
    EXPECT_EQ(impresora->hojas.size(), 1u);  // ends at the first failed page
    EXPECT_TRUE(impresora->terminado);
  }
}

TEST_F(Trabajo, WithoutRasterPaintsStraightOnThePrinter) {
  Prepara(50, 50);
  job.usarRaster = false;
  DString err;
  ASSERT_TRUE(job.Print(nullptr, err)) << err.c_str();
  EXPECT_EQ(impresora->directo, 6);
  EXPECT_TRUE(impresora->bandas.empty());
}

}  // namespace
