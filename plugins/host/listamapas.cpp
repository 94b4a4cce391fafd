#include "plugins/host/listamapas.h"

#include "foundation/bitmaps/dibformat.h"
#include "foundation/system/temporales.h"
#include "foundation/text/stringerr.h"
#include "online/network/internetqor.h"
#include "plugins/host/visorimagenes.h"

bool TListaMapasPlugIn::EsFicheroRaster(const TStringNomFitx& name, bool forWriting) {
  switch (TVisorPlugInImagenes::FormatoDe(name, nullptr)) {
    case TVisorPlugInImagenes::Formato::Jpeg:
    case TVisorPlugInImagenes::Formato::Png:
      return true;
    case TVisorPlugInImagenes::Formato::Svg:
      return !forWriting;
    case TVisorPlugInImagenes::Formato::Ninguno:
      break;
  }
  return false;
}

bool TListaMapasPlugIn::Guarda_Raster(TDibIGformat* image, const TStringNomFitx& name, TStringErr& err,
                                      TMonitorProc* monitor) {
  if (!image || image->Es_Vacio(1)) {
    err = "The image has no pixels";
    return false;
  }
  TVisorPlugInImagenes writer;
  int bpp = image->Bits_Per_Pixel(), stripeHeight = 1, stripeWidth = 1, levels = 0;
  bool stripes = false;
  DString extra;
  if (!writer.CreateBig(name, image->Width(), image->Height(), bpp, 0, nullptr, 0.0, extra, stripes, stripeHeight,
                        stripeWidth, levels, err, monitor))
    return false;
  const bool lines = writer.SaveNextLines(*image, err, monitor);
  TStringErr_i closeErr;
  const bool closed = writer.CloseSaving(!lines, closeErr, monitor);
  if (lines && !closed) err = closeErr;
  return lines && closed;
}

bool TListaMapasPlugIn::WaitUntillAllLoaded(TMonitorProc*) { return false; }

bool TListaMapasPlugIn::EsFicheroTrack(const TStringNomFitx&) { return false; }

bool TListaMapasPlugIn::Lee_Track(const TStringNomFitx&, DString&, TStringErr& err, TDataLoaderPlugIn*) {
  err = "Track plug-ins are not available on this system";
  return false;
}

bool TListaMapasPlugIn::Guarda_Track(TElementoGPS*, const TStringNomFitx&, TStringErr& err, TMonitorProc*) {
  err = "Track plug-ins are not available on this system";
  return false;
}

TVisorPlugInRasters* TListaMapasPlugIn::CreaVisorRaster() { return new TVisorPlugInImagenes; }

void InstalaServiciosPlugIns(TServiciosImagenes& s) {
  s.EsFicheroRaster = &TListaMapasPlugIn::EsFicheroRaster;
  s.Guarda_Raster = &TListaMapasPlugIn::Guarda_Raster;
  s.WaitUntillAllLoaded = &TListaMapasPlugIn::WaitUntillAllLoaded;
  s.CreaVisorPlugIn = &TListaMapasPlugIn::CreaVisorRaster;
  s.NuevoTemporal = [](const char* extension) { return TGestorArchivosTemporales::Global().Nuevo(extension); };
  s.FinTemporal = [](const TStringNomFitx& name) { TGestorArchivosTemporales::Global().Fin(name); };
  s.DescargaHTTP = [](const char* url, const TStringNomFitx& local, TStringErr& err, TMonitorProc* monitor) {
    TInternetQOR client("", "", nullptr);
    return client.DescargaHTTP_QOR_File(url, local, err, monitor);
  };
}

void QuitaServiciosPlugIns(TServiciosImagenes& s) {
  s.EsFicheroRaster = nullptr;
  s.Guarda_Raster = nullptr;
  s.WaitUntillAllLoaded = nullptr;
  s.CreaVisorPlugIn = nullptr;
  s.NuevoTemporal = nullptr;
  s.FinTemporal = nullptr;
  s.DescargaHTTP = nullptr;
}
