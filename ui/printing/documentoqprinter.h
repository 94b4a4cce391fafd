#pragma once
// The print job's printer over QPrinter: the page is the printer's full
// paper in device pixels, and each raster band is drawn where it belongs on
// the page. PDF output (QPrinter::PdfFormat) serves tests and benchmarks.

#include <QPainter>

#include "model/commands/printing/printingmaps.h"

class QPrinter;
class QWidget;

class TDocumentoQPrinter : public IDocumentoImpresora {
 public:
  explicit TDocumentoQPrinter(QPrinter& printer) : printer_(printer) {}
  ~TDocumentoQPrinter() override;

  bool Begin(const char* title, bool landscape, DString& error) override;
  bool NewPage(DString& error) override;
  void End() override;
  TRectIG PageRect() const override;
  bool DrawRaster(const TDibIG& raster, const TRectIG& dst) override;

 private:
  QPrinter& printer_;
  QPainter painter_;
};

// What the printer says about itself, for TCurrentPrinterInfo.
TPrinterReport LeeImpresoraQt(const QPrinter& printer);
// Makes TCurrentPrinterInfo::Init read `printer` (null uninstalls); the
// printer must outlive the installation.
void InstalaImpresoraQt(QPrinter* printer);
// The print dialog on `printer`; true when the user confirmed.
bool Ejecuta_Print_Dialog(QPrinter& printer, QWidget* parent);
