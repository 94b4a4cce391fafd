// Large images: whether an opened image stays paged or is read whole, zones
// of a paged image, an in-memory image cut into cells, vector images
// rendered at their painted size, and huge images written stripe by stripe.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/dibformat_internal.h"
#include "foundation/text/stringerr.h"

namespace dibformat_impl {
namespace {

constexpr char kExcepcionZona[] = "Exception in pVisorGrandesBitmaps->Lee_Zona_Ex";
// Vector images are never rendered larger than this on either side.
constexpr int kMaxVectorial = 300;

// The writer of a striped image (or the reader) leaves the image.
void Suelta(TDibIGformat& dib) {
  if (dib.visorPropio) delete dib.visor;
  dib.visor = nullptr;
  dib.visorPropio = true;
}

}  // namespace
}  // namespace dibformat_impl

bool TDibIGformat::Lee_GranBitmap(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, int mode,
                                  const char* options) {
  if (!visor) {
    err = "Error, no image reader to open";
    return false;
  }
  // A reader opened already (a plug-in one, say) is not opened twice.
  if (!visor->Abierto() && !visor->Abre(name, err, true, options, monitor)) {
    dibformat_impl::Suelta(*this);
    return false;
  }
  if (mode == 2 || (mode == 0 && visor->RecomendableLeerloTodo())) return Carga_GranBitmapEntero(name, err, monitor);
  visor->paginado = true;
  return true;
}

bool TDibIGformat::Carga_GranBitmapEntero(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  TVisorGrandesBitmaps* reader = visor;
  std::unique_ptr<TVisorGrandesBitmaps> owned(visorPropio ? reader : nullptr);
  visor = nullptr;
  visorPropio = true;
  if (!reader) {
    err = "Error, no image reader to open";
    return false;
  }
  if (!reader->Abierto() && !reader->Abre(name, err, true, nullptr, nullptr)) return false;
  TParamsSubTDib params;
  params.dibDestino = this;
  params.monitor = monitor;
  params.completo = false;
  params.leerPorCopia = false;
  // The whole image, 1:1 (zones are half-open).
  const TRectIG whole(0, 0, reader->Width(), reader->AHeight());
  if (dibformat_impl::LeeZona(*reader, whole, whole, params, dibformat_impl::kExcepcionZona)) return true;
  err = params.err.IsEmpty() ? params.err2.c_str() : params.err.c_str();
  if (err.IsEmpty()) err = "Error reading the whole image";
  return false;
}

bool TDibIGformat::Genera_SubTdib2(TRectIG& destination, TRectIG& zone, TParamsSubTDib& params) {
  if (!visor || !visor->paginado) {
    params.err = "Genera_SubTdib2-err1";
    return false;
  }
  if (zone.Width() < 1 || zone.Height() < 1) {
    params.err = "Genera_SubTdib2-err2";
    return false;
  }
  // Readers never enlarge a zone: the caller stretches.
  const int width = std::min(destination.Width(), zone.Width());
  const int height = std::min(destination.Height(), zone.Height());
  if (!dibformat_impl::LeeZona(*visor, zone, destination, params, dibformat_impl::kExcepcionZona)) {
    if (params.err.IsEmpty()) params.err = params.err2;
    if (params.err.IsEmpty()) params.err = "Genera_SubTdib2-err3";
    return false;
  }
  if (visor->filtro && params.dibDestino) {
    TDibIG filtered;
    if (visor->filtro->Aplica_Filtro(*params.dibDestino, filtered, nullptr, 1.0, params.monitor, params.argumentoFiltro,
                                     nullptr)) {
      filtered.file_name = params.dibDestino->file_name;
      params.dibDestino->Swap(filtered);
    }
  }
  zone = TRectIG(0, 0, width, height);
  return true;
}

bool TDibIGformat::FragmentaEnCeldas() {
  if (visor || Es_Vacio(1)) return false;
  auto* fragments = new TDibIGFragmenterGrandesBitmaps;
  fragments->imagen.file_name = file_name;
  const bool keptBgr = bgr;
  fragments->imagen.Swap(*this);
  // The channel order and the picture's EXIF data stay with the image.
  bgr = keptBgr;
  std::swap(exif, fragments->imagen.exif);
  std::swap(owns_exif, fragments->imagen.owns_exif);
  fragments->ancho = fragments->imagen.Width();
  fragments->alto = fragments->imagen.Height();
  TVisorGrandesBitmaps* reader = fragments;
  const TServiciosImagenes& s = ServiciosImagenes();
  // Without a cell cache the fragments serve the zones themselves.
  if (s.CreaCache) {
    if (TVisorGrandesBitmaps* cache = s.CreaCache(fragments, 256, 256, true, 0.75f, false, false, true, 0, 0, true))
      reader = cache;
  }
  visor = reader;
  visorPropio = true;
  TStringErr_i silent;
  reader->Abre(TStringNomFitx(""), silent, true, nullptr, nullptr);
  reader->paginado = true;
  return true;
}

int TDibIGformat::GetNumLevels() const { return visor ? visor->GetNumLevels() : -1; }

bool TDibIGformat::PrepareToPaint(int width, int height, TRectIG* rect) {
  if (width < 0 || height < 0 || !rect || !es_Vect()) return true;
  width = std::min(width, dibformat_impl::kMaxVectorial);
  height = std::min(height, dibformat_impl::kMaxVectorial);
  bool ok = true;
  if ((width != Width() && height != AHeight()) || foreground_changed) {
    char options[96];
    int n = std::snprintf(options, sizeof options, " /x=%d /y=%d", width, height);
    // A foreground that was never set is no colour to paint the picture in.
    if (!foreground.EsNULL())
      std::snprintf(options + n, sizeof options - size_t(n), " /color=#%02x%02x%02x", unsigned(foreground.Red()),
                    unsigned(foreground.Green()), unsigned(foreground.Blue()));
    const TStringNomFitx name = file_name;
    TStringErr_i err;
    ok = Lee2(name, err, nullptr, options);
    foreground_changed = false;
    // A picture of one colour is painted as a mask in the foreground colour.
    if (ok && EsMonocromo(foreground)) {
      ConvertDIB_pureAlpha(nullptr, true);
      Negative();
    }
  }
  *rect = TRectIG(0, 0, width, height);
  return ok;
}

bool TDibIGformat::CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int coloursOrOrder,
                             unsigned* palette, double quality, DString& extraText, bool& stripes, int& stripeHeight,
                             int& stripeWidth, int& scaleLevels, TStringErr& err, TMonitorProc* monitor) {
  file_name = name;
  if (visor) {
    err = "Error, bitmap should be void!";
    return false;
  }
  const TServiciosImagenes& s = ServiciosImagenes();
  TVisorGrandesBitmaps* writer = nullptr;
  if (name.es_extension("rmap")) {
    writer = s.CreaVisorVornalisFormat ? s.CreaVisorVornalisFormat() : nullptr;
    if (!writer) return dibformat_impl::NoDisponible(err, "Writing RMAP maps");
  } else if (name.es_extensiones("ecw;jp2")) {
    return false;
  } else if (s.EsFicheroRaster && s.EsFicheroRaster(name, true)) {
    writer = s.CreaVisorPlugIn ? s.CreaVisorPlugIn() : nullptr;
    if (!writer) return dibformat_impl::NoDisponible(err, "Raster plug-ins");
  } else if (name.es_extensiones("jpg;jpeg;png;bmp")) {
    // Held whole: the caller sends one stripe, the whole image.
    if (!Crea(width, height, bitsPerPixel, coloursOrOrder, palette, false)) {
      err = "Out of Memory";
      return false;
    }
    stripes = false;
    stripeHeight = stripeWidth = -1;
    return true;
  } else {
    err = "Unknown extension: ";
    err << name.nom_fitx_ext();
    return false;
  }
  visor = writer;
  visorPropio = true;
  if (writer->CreateBig(name, width, height, bitsPerPixel, coloursOrOrder, palette, quality, extraText, stripes,
                        stripeHeight, stripeWidth, scaleLevels, err, monitor))
    return true;
  // A writer that did not start leaves the image empty, ready for another.
  dibformat_impl::Suelta(*this);
  return false;
}

bool TDibIGformat::SaveNextLines(TDibIG& lines, TStringErr& err, TMonitorProc* monitor) {
  if (visor) return visor->SaveNextLines(lines, err, monitor);
  const int bits = Bits_Per_Pixel();
  if (GetBits() && lines.GetBits() && lines.Bits_Per_Pixel() != bits) lines.ConvertDIB_Bits(bits, -1);
  // One stripe holds the whole image, laid out as this one.
  const bool same = GetBits() && lines.GetBits() && lines.Width() == Width() && lines.Height() == Height() &&
                    lines.Bits_Per_Pixel() == bits && lines.BitsSize() == BitsSize() &&
                    LineSizeBytes() == ScanBytes(Width(), bits) && lines.LineSizeBytes() == LineSizeBytes();
  if (!same) {
    err = "Error in stripe size";
    return false;
  }
  std::memcpy(GetBits(), lines.GetBits(), size_t(BitsSize()));
  return true;
}

bool TDibIGformat::CloseNextScale(bool flag, TStringErr& err, TMonitorProc* monitor) {
  return visor && visor->CloseNextScale(flag, err, monitor);
}

bool TDibIGformat::CloseSaving(bool stop, TStringErr& err, TMonitorProc* monitor) {
  if (!visor) {
    if (!stop) return Guarda(file_name, err, monitor);
    err = "STOP";
    return false;
  }
  const bool ok = visor->CloseSaving(stop, err, monitor);
  dibformat_impl::Suelta(*this);
  return ok;
}

bool TDibIGFragmenterGrandesBitmaps::Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination,
                                                 TParamsSubTDib& params) {
  if (!params.dibDestino) return false;
  TRectIG z = zone, d = destination;
  const int width = imagen.Width(), height = imagen.AHeight();
  if (z.right > width && z.Width() > 0) {
    const double kept = double(width - z.left) / z.Width();
    z.right = width;
    d.right = d.left + int(d.Width() * kept);
  }
  if (z.bottom > height && z.Height() > 0) {
    const double kept = double(height - z.top) / z.Height();
    z.bottom = height;
    d.bottom = d.top + int(d.Height() * kept);
  }
  return imagen.Genera_SubTdib_dir(d, z, *params.dibDestino, false, nullptr);
}
