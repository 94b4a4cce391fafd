#include "ui/printing/documentoqprinter.h"

#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "foundation/bitmaps/dib.h"

namespace {
QPrinter* impresora_instalada = nullptr;

bool LeeInstalada(TPrinterReport& out, DString& error) {
  if (!impresora_instalada) {
    error = kImpresionNoDisponible;
    return false;
  }
  out = LeeImpresoraQt(*impresora_instalada);
  return true;
}
}  // namespace

TDocumentoQPrinter::~TDocumentoQPrinter() {
  if (painter_.isActive()) painter_.end();
}

bool TDocumentoQPrinter::Begin(const char* title, bool landscape, DString& error) {
  printer_.setDocName(QString::fromUtf8(title));
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The map fills the paper; the printer's margins are the user's affair in
  // the dialog, not the job's.
  printer_.setFullPage(true);
  if (!painter_.begin(&printer_)) {
    error = "The printer could not start the document.";
    return false;
  }
  return true;
}

bool TDocumentoQPrinter::NewPage(DString& error) {
  if (!printer_.newPage()) {
    error = "The printer could not start a new page.";
    return false;
  }
  return true;
}

void TDocumentoQPrinter::End() {
  if (painter_.isActive()) painter_.end();
}

TRectIG TDocumentoQPrinter::PageRect() const {
  const QRect r = printer_.pageLayout().fullRectPixels(printer_.resolution());
  return TRectIG(0, 0, r.width(), r.height());
}

bool TDocumentoQPrinter::DrawRaster(const TDibIG& raster, const TRectIG& dst) {
  if (!painter_.isActive() || raster.Bits_Per_Pixel() != 32 || !raster.GetBits()) return false;
  // A view of the raster's own rows: no copy of the band is made here.
  const QImage::Format f = raster.bgr ? QImage::Format_RGB32 : QImage::Format_RGBX8888;
  const QImage img(raster.GetBits(), raster.Width(), std::abs(raster.Height()), raster.LineSizeBytes(), f);
  const QRect destino(dst.left, dst.top, dst.Width(), dst.Height());
  painter_.drawImage(destino, img, QRect(0, 0, dst.Width(), dst.Height()));
  return true;
}

TPrinterReport LeeImpresoraQt(const QPrinter& printer) {
  TPrinterReport r;
  r.name = printer.printerName().isEmpty() ? "PDF" : printer.printerName().toUtf8().constData();
  const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
  r.pageWidth = page.width();
  r.pageHeight = page.height();
  r.quality = printer.resolution();
  const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
  r.paperWidth = int(mm.width() * 10);
  r.paperLength = int(mm.height() * 10);
  return r;
}

void InstalaImpresoraQt(QPrinter* printer) {
  impresora_instalada = printer;
  TCurrentPrinterInfo::SetLector(printer ? &LeeInstalada : nullptr);
}

bool Ejecuta_Print_Dialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dlg(&printer, parent);
  return dlg.exec() == QDialog::Accepted;
}
