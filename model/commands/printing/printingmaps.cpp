#include "model/commands/printing/printingmaps.h"

#include <algorithm>
#include <exception>

#include "foundation/drawing/imagenig.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/monitor.h"

const char kImpresionNoDisponible[] = "Printing is not available on this system.";

namespace {
TCurrentPrinterInfo::TLectorImpresora lector_impresora = nullptr;
}

float PpmmImpresora(const TPrinterReport& r) {
  if (r.quality >= 1) return float(r.quality / 25.4);
  if (r.paperWidth < 1 || r.paperLength < 1) return 23.622047f;
  return float(10.0 * (double(r.pageWidth) / r.paperWidth + double(r.pageHeight) / r.paperLength) / 2);
}

void TCurrentPrinterInfo::SetLector(TLectorImpresora lector) { lector_impresora = lector; }

bool TCurrentPrinterInfo::Init(DString& error, bool apaisado) {
  if (!lector_impresora) {
    error = kImpresionNoDisponible;
    return false;
  }
  TPrinterReport r;
  try {
    if (!lector_impresora(r, error)) return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  } catch (...) {
    error = "Excepcion in TCurrentPrinterInfo::Init";
    return false;
  }
  Init(r, apaisado);
  return true;
}

void TCurrentPrinterInfo::Init(const TPrinterReport& r, bool apaisado) {
  name = r.name;
  ppmm = PpmmImpresora(r);
  landscape = apaisado;
  page = TRectIG(0, 0, r.pageWidth, r.pageHeight);
  paper = page;
  // Landscape swaps whatever shape the printer has now.
  if (apaisado) std::swap(paper.right, paper.bottom);
}

bool TCurrentPrinterInfo::SetOrientation_Apaisado(bool apaisado) {
  landscape = apaisado;
  paper = page;
  if (paper.es_Landscape() != apaisado) std::swap(paper.right, paper.bottom);
  return true;
}

DString TextoProgresoPagina(int k, int count) {
  DString s;
  s.Dsprintf("Printing Page %d/%d", k + 1, count);
  return s;
}

bool TDatosPrintingMaps::Print(TMonitorProc* mon, DString& error) {
  monitor = mon;
  if (!area.PuntoCentral(centro)) return false;
  if (!vista || !printer || !documento) {
    error = kImpresionNoDisponible;
    return false;
  }
  try {
    const float ppmm = printer->Get_ppmm();
    const TRectIG paper = printer->PaperRect();
    IDC_Vornalis ctx;
    if (const TProyeccion* p = vista->Proyeccion()) ctx.Set_Proyeccion(*p);
    ctx.clientWidth = float(paper.Width());
    ctx.clientHeight = float(paper.Height());
    static_cast<TRectCoord&>(marcos) = area;
    marcos.Vacia();
    if (!vista->Calcula_Paginas_Print(ctx, marcos, landscape, scale, multiplesPaginas, columnas, filas, escalaPrint,
                                      paper, ppmm))
      return false;
    numPaginas = columnas * filas;
    if (!documento->Begin("Vornalis Map Printing", landscape, error)) return false;
    if (monitor) monitor->Start(numPaginas);
    for (int k = 0; k < numPaginas; k++) {
      if (k > 0 && !documento->NewPage(error)) {
        documento->End();
        return false;
      }
      if (!PrintPage(k, ctx, error)) {
        documento->End();
        return false;
      }
    }
    documento->End();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "exception: TDatosPrintingMaps::Print";
  }
  return false;
}

bool TDatosPrintingMaps::PrintPage(int k, IDC_Vornalis& printerContext, DString& error) {
  if (monitor && multiplesPaginas) monitor->text = TextoProgresoPagina(k, numPaginas).c_str();
  const TRectIG pagina = documento->PageRect();
  if (!usarRaster) {
    if (!documento->BindDirect(printerContext)) {
      error = kImpresionNoDisponible;
      return false;
    }
    printerContext.clientWidth = float(pagina.Width());
    printerContext.clientHeight = float(pagina.Height());
    return PrintPage2(k, printerContext, error);
  }
  const int w = pagina.Width(), h = pagina.Height();
  const int banda = std::min(h, kFilasBanda);
  TDibIGrasterizable raster;
  if (w < 1 || h < 1 || !raster.Crea(w, -banda)) {
    error.Dsprintf(IdiomaDefGPS.secMenu[608].c_str(), w, h);
    return false;
  }
  IDC_Vornalis rctx;
  if (const TProyeccion* p = vista->Proyeccion()) rctx.Set_Proyeccion(*p);
  rctx.screenScale = documento->ScreenScale();
  for (int top = 0; top < h; top += banda) {
    const int filas_banda = std::min(banda, h - top);
    raster.SetAllPixels(TColorIG(255, 255, 255));
    rctx.BeginPaint(raster);
    rctx.clientWidth = float(w);
    rctx.clientHeight = float(banda);
    const bool ok = PrintPage2(k, rctx, error, top);
    rctx.EndPaint();
    if (!ok) return false;
    TRectIG destino(0, top, w, top + filas_banda);
    if (!documento->DrawRaster(raster, destino)) {
      error = "Error drawing raster image buffer to printer.";
      return false;
    }
  }
  return true;
}

bool TDatosPrintingMaps::PrintPage2(int k, IDC_Vornalis& ctx, DString& error, int top) {
  (void)error;
  const int cols = std::max(columnas, 1);
  const int fila = k / cols, columna = k % cols;
  TPuntoCoord c = centro;
  if (multiplesPaginas && k < marcos.paginas.Numero()) c = marcos.paginas[k].centro;
  // The page centre is the printed page's, shifted up by the rows that
  // earlier bands already covered.
  const TRectIG pagina = documento ? documento->PageRect() : ctx.GetClientRect();
  ctx.Posiciona(c, TPointIG(pagina.Width() / 2, pagina.Height() / 2 - top), float(escalaPrint), nullptr);
  ctx.Calcula_Matrices();
  const bool abajo_izquierda = columna == 0 && fila == filas - 1;
  TMonitorProcHijo hijo(monitor, top == 0 ? 1 : 0);
  ctx.CalculaZonaRect0();
  ctx.outputKind |= 1;
  ctx.printScale = scale;
  vista->Pinta_Pagina(monitor ? &hijo : nullptr, ctx, abajo_izquierda);
  return true;
}
