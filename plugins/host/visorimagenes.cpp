#include "plugins/host/visorimagenes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/text/stringerr.h"
#include "platform/svg/svgrender.h"

using plugins::TCabecera;
using plugins::TZona;

namespace {

constexpr char kPrefijoMemoria[] = "rmap:";
// SVG files are pictures described in text: anything larger is not one of
// the symbols they serve for.
constexpr size_t kMaxSvg = 64u << 20;

// The value of "key" in the options, up to a blank, ";" or a line end.
bool Opcion(const char* options, const char* key, std::string& value) {
  if (!options) return false;
  const char* at = std::strstr(options, key);
  if (!at) return false;
  at += std::strlen(key);
  value.assign(at, std::strcspn(at, " \t;\r\n"));
  return true;
}

int OpcionEntera(const char* options, const char* key) {
  std::string v;
  return Opcion(options, key, v) ? std::atoi(v.c_str()) : 0;
}

bool ColorDeOpcion(const char* options, uint32_t& colour) {
  std::string v;
  if (!Opcion(options, "/color=", v) || v.size() != 7 || v[0] != '#') return false;
  char* end = nullptr;
  colour = uint32_t(std::strtoul(v.c_str() + 1, &end, 16));
  return end && *end == 0;
}

TVisorPlugInImagenes::Formato FormatoDeExtension(const char* ext) {
  using F = TVisorPlugInImagenes::Formato;
  if (!ext) return F::Ninguno;
  if (Dstrcmpi(ext, "jpg") == 0 || Dstrcmpi(ext, "jpeg") == 0) return F::Jpeg;
  if (Dstrcmpi(ext, "png") == 0) return F::Png;
  if (Dstrcmpi(ext, "svg") == 0) return F::Svg;
  return F::Ninguno;
}

// The format the first bytes announce; Ninguno when they announce none of
// the raster formats.
TVisorPlugInImagenes::Formato FormatoDeFirma(const uint8_t* p, size_t n) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return TVisorPlugInImagenes::Formato::Jpeg;
  if (n >= 8 && std::memcmp(p, kPng, 8) == 0) return TVisorPlugInImagenes::Formato::Png;
  return TVisorPlugInImagenes::Formato::Ninguno;
}

// At most max bytes of a file.
bool LeeFichero(const char* path, std::vector<uint8_t>& out, size_t max, std::string& error) {
  FILE* f = fopen_utf8(path, "rb");
  if (!f) {
    error = std::string("Error opening the file ") + path;
    return false;
  }
  out.clear();
  uint8_t block[1 << 16];
  size_t n;
  bool ok = true;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
    if (out.size() + n > max) {
      error = std::string("File too large: ") + path;
      ok = false;
      break;
    }
    out.insert(out.end(), block, block + n);
  }
  if (ok && std::ferror(f)) {
    error = std::string("Error reading the file ") + path;
    ok = false;
  }
  std::fclose(f);
  return ok;
}

// Picture row r of d (top row 0) as blue, green, red and, with 4 bytes, alpha.
void FilaBGR(const TDibIG& d, int r, int bytes, uint8_t* out) {
  const int w = d.Width(), bpp = d.Bits_Per_Pixel();
  const int stored = d.Height() < 0 ? r : d.AHeight() - 1 - r;
  const uint8_t* bits = d.GetBits();
  if (bits && (bpp == 24 || bpp == 32) && d.LineSizeBytes() == TDibIG::ScanBytes(w, bpp)) {
    const uint8_t* p = bits + int64_t(d.LineSizeBytes()) * stored;
    const int in = bpp / 8;
    for (int x = 0; x < w; ++x, p += in, out += bytes) {
      out[0] = d.bgr ? p[0] : p[2];
      out[1] = p[1];
      out[2] = d.bgr ? p[2] : p[0];
      if (bytes == 4) out[3] = bpp == 32 ? p[3] : 255;
    }
    return;
  }
  for (int x = 0; x < w; ++x, out += bytes) {
    const TColorIG c = d.GetPixel(x, stored);
    out[0] = uint8_t(c.Blue());
    out[1] = uint8_t(c.Green());
    out[2] = uint8_t(c.Red());
    if (bytes == 4) out[3] = 255;
  }
}

// A zone of a picture held whole in memory (bytes per pixel, top-down).
void ZonaDeMemoria(const uint8_t* pixels, int width, int bytes, const TZona& z, TDibIG& dst) {
  uint8_t* destino = dst.GetBits();
  const int64_t linea = dst.LineSizeBytes();
  for (int j = 0; j < z.outH; ++j) {
    const int64_t r = std::min<int64_t>(plugins::Muestra(z.y0, z.y1 - z.y0, z.outH, j, 1, 1), z.y1 - 1);
    const uint8_t* fila = pixels + r * int64_t(width) * bytes;
    uint8_t* out = destino + linea * j;
    for (int k = 0; k < z.outW; ++k) {
      const int64_t c = std::min<int64_t>(plugins::Muestra(z.x0, z.x1 - z.x0, z.outW, k, 1, 1), z.x1 - 1);
      std::memcpy(out + int64_t(k) * bytes, fila + c * bytes, size_t(bytes));
    }
  }
}

}  // namespace

size_t& plugins::LimiteMemoria() {
  static size_t limite = size_t(2) << 30;
  return limite;
}

TVisorPlugInImagenes::TVisorPlugInImagenes() = default;

TVisorPlugInImagenes::~TVisorPlugInImagenes() {
  Deletea();
  TerminaEscritura();
}

int& TVisorPlugInImagenes::CalidadJpeg() {
  static int calidad = 90;
  return calidad;
}

TVisorPlugInImagenes::Formato TVisorPlugInImagenes::FormatoDe(const TStringNomFitx& name, const char* options) {
  std::string ftype;
  if (Opcion(options, "/ftype=", ftype)) return FormatoDeExtension(ftype.c_str());
  return FormatoDeExtension(name.extension());
}

bool TVisorPlugInImagenes::Falla(TStringErr& err, const std::string& text) {
  err = text.c_str();
  return false;
}

bool TVisorPlugInImagenes::Abre(const TStringNomFitx& name, TStringErr& err, bool, const char* options,
                                TMonitorProc*) {
  if (abierto) return true;
  Deletea();
  formato_ = FormatoDe(name, options);
  std::string error;
  if (std::strncmp(name.c_str(), kPrefijoMemoria, sizeof kPrefijoMemoria - 1) == 0) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!TNombresMemoria::Busca(name.c_str(), data, size))
      return Falla(err, "Memory image name not registered in this process");
    copia_.assign(data, data + size);
    origen_.data = copia_.data();
    origen_.size = copia_.size();
  } else {
    DString found;
    if (!BuscaNombreSinCaso(name.c_str(), found) || !LocalExiste(found.c_str())) {
      TFicheroQOR::ComposeStringError(&err, false, name, nullptr);
      return false;
    }
    origen_.fichero = found.c_str();
  }

  uint8_t firma[8] = {};
  size_t n = 0;
  if (origen_.data) {
    n = std::min(origen_.size, sizeof firma);
    std::memcpy(firma, origen_.data, n);
  } else if (FILE* f = fopen_utf8(origen_.fichero.c_str(), "rb")) {
    n = std::fread(firma, 1, sizeof firma, f);
    std::fclose(f);
  }
  if (const Formato real = FormatoDeFirma(firma, n); real != Formato::Ninguno) formato_ = real;

  TCabecera cabecera;
  bool ok = false;
  switch (formato_) {
    case Formato::Jpeg:
      ok = plugins::JpegCabecera(origen_, cabecera, error);
      break;
    case Formato::Png:
      ok = plugins::PngCabecera(origen_, cabecera, error);
      break;
    case Formato::Svg:
      if (!AbreSvg(options, error)) break;
      cabecera = {ancho, alto, 32};
      ok = true;
      break;
    case Formato::Ninguno:
      error = std::string("There is No plugIn for this extension: ") + name.nom_fitx_ext();
      break;
  }
  if (!ok || cabecera.width < 1 || cabecera.height < 1) {
    if (ok) error = "Empty image";
    Deletea();
    return Falla(err, error);
  }
  ancho = cabecera.width;
  alto = -cabecera.height;  // rows come top-down
  bpp_ = cabecera.bpp;
  abierto = true;
  return true;
}

bool TVisorPlugInImagenes::AbreSvg(const char* options, std::string& error) {
  if (!origen_.data) {
    if (!LeeFichero(origen_.fichero.c_str(), copia_, kMaxSvg, error)) return false;
    origen_.data = copia_.data();
    origen_.size = copia_.size();
  }
  int w = OpcionEntera(options, "/x="), h = OpcionEntera(options, "/y=");
  if (w < 1 || h < 1) {
    int sw = 0, sh = 0;
    if (!platform::SvgSize(origen_.data, origen_.size, sw, sh, error)) return false;
    if (w < 1 && h < 1) {
      w = sw;
      h = sh;
    } else if (w < 1) {
      w = std::max(1, int(int64_t(h) * sw / sh));
    } else {
      h = std::max(1, int(int64_t(w) * sh / sw));
    }
  }
  uint32_t colour = 0;
  const bool recolour = ColorDeOpcion(options, colour);
  if (!platform::RenderSvg(origen_.data, origen_.size, w, h, recolour ? &colour : nullptr, svg_, error)) return false;
  ancho = w;
  alto = h;
  return true;
}

void TVisorPlugInImagenes::Deletea() {
  std::lock_guard<std::mutex> hold(lock_);
  abierto = false;
  ancho = alto = 0;
  formato_ = Formato::Ninguno;
  origen_ = plugins::TOrigen();
  std::vector<uint8_t>().swap(copia_);
  std::vector<uint8_t>().swap(svg_);
}

bool TVisorPlugInImagenes::RecomendableLeerloTodo() const {
  // A rendered SVG is in memory already.
  return formato_ == Formato::Svg || TVisorGrandesBitmaps::RecomendableLeerloTodo();
}

int64_t TVisorPlugInImagenes::MemoriaUsada() const {
  return int64_t(sizeof *this) + int64_t(copia_.capacity() + svg_.capacity() + fila_.capacity());
}

bool TVisorPlugInImagenes::Usar_Cache_Params(bool&, double&, int&, int&, bool&, bool&, int&, bool&, bool&) {
  return false;
}

bool TVisorPlugInImagenes::Lee_Zona_Ex(const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params) {
  if (!params.dibDestino) {
    params.err = "params.dib==NULL !";
    return false;
  }
  const int64_t dw = int64_t(destination.right) - destination.left, dh = int64_t(destination.bottom) - destination.top;
  const int64_t zw = int64_t(zone.right) - zone.left, zh = int64_t(zone.bottom) - zone.top;
  if (dw < 1 || dh < 1 || zw < 1 || zh < 1) return false;
  if (!abierto) {
    params.err = "The image is not open";
    return false;
  }
  // Clipped to the picture; the destination shrinks in proportion.
  const int64_t W = ancho, H = AHeight();
  TZona z;
  z.x0 = int(std::max<int64_t>(zone.left, 0));
  z.y0 = int(std::max<int64_t>(zone.top, 0));
  z.x1 = int(std::min<int64_t>(zone.right, W));
  z.y1 = int(std::min<int64_t>(zone.bottom, H));
  if (z.x1 <= z.x0 || z.y1 <= z.y0) {
    params.err = "Zone outside the image";
    return false;
  }
  z.outW = int(std::min<int64_t>(std::max<int64_t>(1, dw * (z.x1 - z.x0) / zw), z.x1 - z.x0));
  z.outH = int(std::min<int64_t>(std::max<int64_t>(1, dh * (z.y1 - z.y0) / zh), z.y1 - z.y0));

  std::lock_guard<std::mutex> hold(lock_);
  TDibIG aparte;
  TDibIG& dst = params.leerPorCopia ? aparte : *params.dibDestino;
  if (!dst.Crea(z.outW, -z.outH, bpp_, 321)) {
    params.err = "Out of memory reading an image zone";
    return false;
  }
  dst.bgr = true;
  std::string error;
  bool ok = false;
  switch (formato_) {
    case Formato::Jpeg:
      ok = plugins::JpegZona(origen_, z, dst, params.monitor, error);
      break;
    case Formato::Png:
      ok = plugins::PngZona(origen_, z, dst, params.monitor, error);
      break;
    case Formato::Svg:
      ZonaDeMemoria(svg_.data(), ancho, 4, z, dst);
      ok = true;
      break;
    case Formato::Ninguno:
      break;
  }
  if (!ok) {
    params.err = error.c_str();
    return false;
  }
  if (params.leerPorCopia) {
    TDibIG& target = *params.dibDestino;
    const TStringNomFitx nombre = target.file_name;
    target.Swap(aparte);
    target.file_name = nombre;
  }
  params.leidoPlugIn = 1;
  params.plugInOut = true;
  params.resolucion = -1.0;
  return true;
}

// ---- Writing ----

void TVisorPlugInImagenes::TerminaEscritura() {
  escritor_.reset();
  if (salida_) salida_->CierraEx(false, nullptr);
  salida_.reset();
  filasEsperadas_ = filasEscritas_ = 0;
  std::vector<uint8_t>().swap(fila_);
}

bool TVisorPlugInImagenes::CreateBig(const TStringNomFitx& name, int width, int height, int& bitsPerPixel, int,
                                     const unsigned*, double, DString&, bool& stripes, int& stripeHeight,
                                     int& stripeWidth, int& scaleLevels, TStringErr& err, TMonitorProc*) {
  TerminaEscritura();
  const Formato f = FormatoDeExtension(name.extension());
  if (f == Formato::Svg) return Falla(err, "This PlugIn cannot save images.");
  if (f == Formato::Ninguno) return Falla(err, "There is No plugIn for this extension.");
  const int64_t rows = height < 0 ? -int64_t(height) : height;
  // JPEG sides are 16-bit numbers; PNG takes more than memory could hold.
  const int64_t max = f == Formato::Jpeg ? 65500 : 1000000;
  if (width < 1 || rows < 1 || width > max || rows > max) return Falla(err, "Wrong image size");
  const int bpp = f == Formato::Png && bitsPerPixel == 32 ? 32 : 24;

  salida_ = std::make_unique<TFicheroQOR>();
  if (!salida_->Abre(name, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &err)) {
    salida_.reset();
    return false;
  }
  escritor_ = f == Formato::Jpeg ? plugins::NuevoEscritorJpeg(CalidadJpeg()) : plugins::NuevoEscritorPng();
  std::string error;
  if (!escritor_->Crea(*salida_, width, int(rows), bpp, error)) {
    TerminaEscritura();
    return Falla(err, error);
  }
  anchoSalida_ = width;
  bppSalida_ = bpp;
  filasEsperadas_ = rows;
  filasEscritas_ = 0;
  fila_.resize(size_t(width) * size_t(bpp / 8));
  bitsPerPixel = bpp;
  stripes = true;
  stripeHeight = std::max(stripeHeight, 1);
  stripeWidth = std::max(stripeWidth, 1);
  scaleLevels = 0;
  return true;
}

bool TVisorPlugInImagenes::SaveNextLines(TDibIG& lines, TStringErr& err, TMonitorProc* monitor) {
  if (!escritor_) return Falla(err, "No image is being saved");
  if (lines.Width() != anchoSalida_ || lines.Es_Vacio(1)) return Falla(err, "Error in stripe size");
  const int n = lines.AHeight();
  if (filasEscritas_ + n > filasEsperadas_) return Falla(err, "More lines than the image has");
  std::string error;
  for (int r = 0; r < n; ++r) {
    if (monitor && (r & 63) == 0 && monitor->HayStop()) return Falla(err, "STOP");
    FilaBGR(lines, r, bppSalida_ / 8, fila_.data());
    if (!escritor_->Filas(fila_.data(), 1, fila_.size(), error)) return Falla(err, error);
  }
  filasEscritas_ += n;
  return true;
}

bool TVisorPlugInImagenes::CloseSaving(bool stop, TStringErr& err, TMonitorProc*) {
  if (!escritor_) return Falla(err, "No image is being saved");
  std::string error;
  bool ok = false;
  if (stop) {
    error = "STOP";
  } else if (filasEscritas_ != filasEsperadas_) {
    error = "The image is missing " + std::to_string(filasEsperadas_ - filasEscritas_) + " lines";
  } else {
    ok = escritor_->Cierra(error);
  }
  escritor_.reset();
  TStringErr_i closeErr;
  if (ok) {
    if (!salida_->CierraEx(true, &closeErr)) {
      ok = false;
      error = closeErr.c_str();
    }
    salida_.reset();
  }
  TerminaEscritura();
  if (!ok) err = error.c_str();
  return ok;
}
