#pragma once
// Map printing: the description of the current printer and the print job
// that lays the pages out through the map view and paints each one, on the
// printer directly or through an off-screen raster copied onto the page in
// bands (an A4 page at 300 dpi never needs one 2480 x 3508 raster).
//
// The printer is reached through IDocumentoImpresora, which the printing
// windows implement over the toolkit's printer; the map view through
// IVistaImpresion. The job runs in the slow-process runner's worker.

#include "foundation/coords/rectcoord.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "model/commands/printing/marcospaginasprint.h"

class IDC_Vornalis;
class TDibIG;
class TMonitorProc;
class TProyeccion;

// What a printer reports about itself.
struct TPrinterReport {
  DString name;
  int pageWidth = 0, pageHeight = 0;    // printable page, printer pixels
  int quality = 0;                      // horizontal dots per inch; < 1 unknown
  int paperWidth = 0, paperLength = 0;  // tenths of a millimetre; < 1 unknown
};

// Printer pixels per millimetre: the reported resolution, else 600 dpi when
// the paper size is unknown, else the mean of the two page/paper ratios.
float PpmmImpresora(const TPrinterReport& r);

class TCurrentPrinterInfo {
 public:
  DString name;
  float ppmm = 0;
  TRectIG paper;  // as used for layout, oriented as requested
  TRectIG page;   // (0, 0, width, height) as the printer reports it
  bool landscape = false;

  // Installed by the printing windows: reads the current printer; false
  // with the error text. Without a reader Init answers "not available".
  using TLectorImpresora = bool (*)(TPrinterReport& out, DString& error);
  static void SetLector(TLectorImpresora lector);

  // Reads the current printer through the installed reader.
  bool Init(DString& error, bool landscape);
  // The same from a report already read.
  void Init(const TPrinterReport& r, bool landscape);
  // paper = page, turned when its shape does not match the orientation.
  bool SetOrientation_Apaisado(bool landscape);
  float Get_ppmm() const { return ppmm; }
  const TRectIG& PaperRect() const { return paper; }
};

// A print document open on a printer.
class IDocumentoImpresora {
 public:
  virtual ~IDocumentoImpresora() = default;
  virtual bool Begin(const char* title, bool landscape, DString& error) = 0;
  virtual bool NewPage(DString& error) = 0;
  virtual void End() = 0;
  // The page in printer pixels, (0, 0, width, height).
  virtual TRectIG PageRect() const = 0;
  // The screen scale of the printer's context, which sizes symbols and texts.
  virtual float ScreenScale() const { return 1.0f; }
  // Copies a 32-bit raster onto the page at dst (printer pixels); false when
  // the printer refused it.
  virtual bool DrawRaster(const TDibIG& raster, const TRectIG& dst) = 0;
  // Binds a map context to the printer for direct painting; false when the
  // printer offers no such context.
  virtual bool BindDirect(IDC_Vornalis&) { return false; }
};

// What a print job asks of the map view.
class IVistaImpresion {
 public:
  virtual ~IVistaImpresion() = default;
  // Null when the view has none.
  virtual const TProyeccion* Proyeccion() const = 0;
  // Fills the frames and returns the page grid and the view scale (pixels
  // per metre) of the printout; false when the area or scale is unusable.
  virtual bool Calcula_Paginas_Print(IDC_Vornalis& ctx, TMarcosPaginasPrint& frames, bool landscape, double scale,
                                     bool multiple, int& columns, int& rows, double& printScale, const TRectIG& paper,
                                     float ppmm) = 0;
  // The fixed elements of the view, then the moving objects.
  virtual void Pinta_Pagina(TMonitorProc* mon, IDC_Vornalis& ctx, bool bottomLeftPage) = 0;
};

// The error text where no printer or map view can be reached.
extern const char kImpresionNoDisponible[];

// "Printing Page " k + 1 "/" count.
DString TextoProgresoPagina(int k, int count);

class TDatosPrintingMaps {
 public:
  // Rows of printer pixels painted at a time on the raster path.
  static constexpr int kFilasBanda = 512;

  bool landscape = false;
  IVistaImpresion* vista = nullptr;
  double scale = -1;  // negative fits the area to the paper
  bool multiplesPaginas = false;
  TRectCoord area;
  TCurrentPrinterInfo* printer = nullptr;
  IDocumentoImpresora* documento = nullptr;
  // The setting "Print_Using__Raster" (section "Windows"), read by the view.
  bool usarRaster = true;
  TPuntoCoord centro;
  TMonitorProc* monitor = nullptr;
  int numPaginas = 0;
  int columnas = 0, filas = 0;
  TMarcosPaginasPrint marcos;
  double escalaPrint = 0;

  TDatosPrintingMaps() = default;
  ~TDatosPrintingMaps() = default;
  TDatosPrintingMaps(const TDatosPrintingMaps&) = delete;
  TDatosPrintingMaps& operator=(const TDatosPrintingMaps&) = delete;

  // Lays out and prints every page; true when all were printed. An empty
  // area or a failed layout: false with no text.
  bool Print(TMonitorProc* mon, DString& error);
  // One page onto the printer, through a banded raster unless usarRaster
  // is off.
  bool PrintPage(int k, IDC_Vornalis& printerContext, DString& error);
  // Paints page k on a context whose surface starts `top` printer rows into
  // the page.
  bool PrintPage2(int k, IDC_Vornalis& ctx, DString& error, int top = 0);
};
