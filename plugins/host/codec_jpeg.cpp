// JPEG through libjpeg-turbo. libjpeg reports errors by calling back; the
// callback jumps back to the setjmp of the one function that drives the
// library, whose state lives in a context object so nothing is lost or
// leaked by the jump.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/runtime/monitor.h"
#include "plugins/host/codecs.h"

namespace plugins {

namespace {

// Untrusted progressive files can hold any number of scans, each a pass
// over the whole image; real encoders write about a dozen.
constexpr int kJpegMaxScans = 1000;

struct TJpegError {
  jpeg_error_mgr pub;
  jmp_buf salto;
  char texto[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr c) {
  auto* e = reinterpret_cast<TJpegError*>(c->err);
  (*c->err->format_message)(c, e->texto);
  std::longjmp(e->salto, 1);
}

// Warnings (a truncated file, a bad marker) are not reported: libjpeg
// fills what it cannot decode, as the reference decoder does.
void JpegMensaje(j_common_ptr) {}

void JpegProgreso(j_common_ptr c) {
  if (!c->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > kJpegMaxScans) {
    auto* e = reinterpret_cast<TJpegError*>(c->err);
    std::snprintf(e->texto, sizeof e->texto, "JPEG file with more than %d scans", kJpegMaxScans);
    std::longjmp(e->salto, 1);
  }
}

struct TJpegLectura {
  jpeg_decompress_struct c{};
  TJpegError err{};
  jpeg_progress_mgr progreso{};
  FILE* f = nullptr;
  bool creado = false;
  std::vector<uint8_t> fila;
  std::vector<int> columnas;

  ~TJpegLectura() {
    if (creado) jpeg_destroy_decompress(&c);
    if (f) std::fclose(f);
  }
};

// What LeeJpeg does besides the header.
struct TJpegPeticion {
  const TOrigen* origen;
  const TZona* zona;  // null: header only
  TDibIG* dst;
  TMonitorProc* monitor;
  TCabecera* cabecera;
};

// The smallest scale M/8 at which the zone still gives at least one decoded
// sample for every output pixel.
int EscalaJpeg(const TZona& z) {
  const int64_t zw = z.x1 - z.x0, zh = z.y1 - z.y0;
  for (int m = 1; m < 8; ++m)
    if (zw * m >= int64_t(z.outW) * 8 && zh * m >= int64_t(z.outH) * 8) return m;
  return 8;
}

void JpegTexto(TJpegLectura& L, const char* text) { std::snprintf(L.err.texto, sizeof L.err.texto, "%s", text); }

// The one function that drives libjpeg for a read. Nothing in it may need
// destroying when libjpeg jumps back: messages go to L.err.texto.
bool LeeJpeg(TJpegLectura& L, const TJpegPeticion& p) {
  if (setjmp(L.err.salto)) return false;
  jpeg_decompress_struct& c = L.c;
  c.err = jpeg_std_error(&L.err.pub);
  L.err.pub.error_exit = JpegErrorExit;
  L.err.pub.output_message = JpegMensaje;
  jpeg_create_decompress(&c);
  L.creado = true;
  c.mem->max_memory_to_use = static_cast<long>(LimiteMemoria());
  L.progreso.progress_monitor = JpegProgreso;
  c.progress = &L.progreso;
  if (p.origen->data) {
    jpeg_mem_src(&c, p.origen->data, static_cast<unsigned long>(p.origen->size));
  } else {
    L.f = fopen_utf8(p.origen->fichero.c_str(), "rb");
    if (!L.f) {
      std::snprintf(L.err.texto, sizeof L.err.texto, "Error opening the file %s", p.origen->fichero.c_str());
      return false;
    }
    jpeg_stdio_src(&c, L.f);
  }
  jpeg_read_header(&c, TRUE);
  if (c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK) {
    JpegTexto(L, "CMYK JPEG images are not supported");
    return false;
  }
  if (p.cabecera) *p.cabecera = {int(c.image_width), int(c.image_height), 24};
  if (!p.zona) return true;

  const TZona& z = *p.zona;
  const int m = EscalaJpeg(z);
  c.out_color_space = JCS_EXT_BGR;
  c.scale_num = static_cast<unsigned>(m);
  c.scale_denom = 8;
  jpeg_start_decompress(&c);
  const int64_t ancho = c.output_width, alto = c.output_height;
  // The zone in the scaled picture, never empty.
  int64_t sx0 = int64_t(z.x0) * m / 8, sx1 = (int64_t(z.x1) * m + 7) / 8;
  int64_t sy0 = int64_t(z.y0) * m / 8, sy1 = (int64_t(z.y1) * m + 7) / 8;
  sx1 = std::min(std::max(sx1, sx0 + 1), ancho);
  sy1 = std::min(std::max(sy1, sy0 + 1), alto);
  if (sx0 >= sx1 || sy0 >= sy1) {
    JpegTexto(L, "JPEG zone outside the image");
    return false;
  }
  // Upsampling treats the edges of a cropped region as picture edges: the
  // crop reaches one iMCU beyond the zone on both sides, so the zone's own
  // columns decode as in the whole picture. libjpeg then moves its start
  // left to an iMCU column.
  const int64_t imcu = int64_t(c.max_h_samp_factor) * c.min_DCT_scaled_size;
  const int64_t cx0 = std::max<int64_t>(sx0 - imcu, 0), cx1 = std::min(sx1 + imcu, ancho);
  JDIMENSION xoff = JDIMENSION(cx0), cw = JDIMENSION(cx1 - cx0);
  if (cx0 > 0 || cx1 < ancho) jpeg_crop_scanline(&c, &xoff, &cw);
  L.fila.resize(size_t(c.output_width) * 3);
  const bool seguidas = Columnas(z, m, 8, sx0, sx1, int64_t(xoff), 3, L.columnas);
  if (sy0 > 0) jpeg_skip_scanlines(&c, JDIMENSION(sy0));

  uint8_t* destino = p.dst->GetBits();
  const int64_t linea = p.dst->LineSizeBytes();
  // A zone read at a scale of libjpeg over the whole decoded width goes
  // straight into the bitmap's rows.
  bool directo = seguidas && L.columnas[0] == 0 && int64_t(c.output_width) == z.outW && sy1 - sy0 == z.outH;
  for (int j = 0; directo && j < z.outH; ++j)
    directo = Muestra(z.y0, z.y1 - z.y0, z.outH, j, m, 8) == sy0 + j;
  if (directo) {
    JSAMPROW filas[16];
    while (int64_t(c.output_scanline) < sy1) {
      if (p.monitor && p.monitor->HayStop()) {
        JpegTexto(L, "STOP");
        return false;
      }
      const int64_t j = int64_t(c.output_scanline) - sy0;
      const int n = int(std::min<int64_t>(16, z.outH - j));
      for (int i = 0; i < n; ++i) filas[i] = destino + linea * (j + i);
      if (jpeg_read_scanlines(&c, filas, JDIMENSION(n)) == 0) {
        JpegTexto(L, "Error reading the JPEG scanlines");
        return false;
      }
    }
    jpeg_abort_decompress(&c);
    return true;
  }

  JSAMPROW fila = L.fila.data();
  for (int j = 0; j < z.outH; ++j) {
    if (p.monitor && (j & 63) == 0 && p.monitor->HayStop()) {
      JpegTexto(L, "STOP");
      return false;
    }
    int64_t r = Muestra(z.y0, z.y1 - z.y0, z.outH, j, m, 8);
    r = std::min(std::max(r, sy0), sy1 - 1);
    while (int64_t(c.output_scanline) <= r) {
      if (jpeg_read_scanlines(&c, &fila, 1) != 1) {
        JpegTexto(L, "Error reading the JPEG scanlines");
        return false;
      }
    }
    CopiaFila(destino + linea * j, fila, L.columnas, 3, seguidas);
  }
  // The rows below the zone are not wanted.
  jpeg_abort_decompress(&c);
  return true;
}

// ---- Writing ----

constexpr size_t kJpegBloque = 1 << 16;

struct TJpegDestino {
  jpeg_destination_mgr pub;
  TFicheroQOR* out;
  std::vector<uint8_t> bloque;
};

void JpegIniciaDestino(j_compress_ptr c) {
  auto* d = reinterpret_cast<TJpegDestino*>(c->dest);
  d->pub.next_output_byte = d->bloque.data();
  d->pub.free_in_buffer = d->bloque.size();
}

boolean JpegVaciaDestino(j_compress_ptr c) {
  auto* d = reinterpret_cast<TJpegDestino*>(c->dest);
  if (!d->out->GuardaBytes(d->bloque.data(), int32_t(d->bloque.size()))) ERREXIT(c, JERR_FILE_WRITE);
  JpegIniciaDestino(c);
  return TRUE;
}

void JpegTerminaDestino(j_compress_ptr c) {
  auto* d = reinterpret_cast<TJpegDestino*>(c->dest);
  const size_t n = d->bloque.size() - d->pub.free_in_buffer;
  if (n && !d->out->GuardaBytes(d->bloque.data(), int32_t(n))) ERREXIT(c, JERR_FILE_WRITE);
}

class TEscritorJpeg : public TEscritorImagen {
 public:
  explicit TEscritorJpeg(int quality) : quality_(std::min(std::max(quality, 1), 100)) {}
  ~TEscritorJpeg() override {
    if (creado_) jpeg_destroy_compress(&c_);
  }

  bool Crea(TFicheroQOR& out, int width, int height, int bpp, std::string& error) override {
    if (setjmp(err_.salto)) return Falla(error);
    c_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = JpegErrorExit;
    err_.pub.output_message = JpegMensaje;
    jpeg_create_compress(&c_);
    creado_ = true;
    destino_.out = &out;
    destino_.bloque.resize(kJpegBloque);
    destino_.pub.init_destination = JpegIniciaDestino;
    destino_.pub.empty_output_buffer = JpegVaciaDestino;
    destino_.pub.term_destination = JpegTerminaDestino;
    c_.dest = &destino_.pub;
    c_.image_width = JDIMENSION(width);
    c_.image_height = JDIMENSION(height);
    c_.input_components = bpp == 32 ? 4 : 3;
    c_.in_color_space = bpp == 32 ? JCS_EXT_BGRA : JCS_EXT_BGR;
    jpeg_set_defaults(&c_);
    jpeg_set_quality(&c_, quality_, TRUE);
    jpeg_start_compress(&c_, TRUE);
    return true;
  }

  bool Filas(const uint8_t* rows, int n, size_t stride, std::string& error) override {
    if (setjmp(err_.salto)) return Falla(error);
    for (int i = 0; i < n; ++i) {
      JSAMPROW r = const_cast<JSAMPROW>(rows + stride * size_t(i));
      jpeg_write_scanlines(&c_, &r, 1);
    }
    return true;
  }

  bool Cierra(std::string& error) override {
    if (setjmp(err_.salto)) return Falla(error);
    jpeg_finish_compress(&c_);
    return true;
  }

 private:
  [[gnu::noinline]] bool Falla(std::string& error) {
    error = err_.texto;
    return false;
  }
  jpeg_compress_struct c_{};
  TJpegError err_{};
  TJpegDestino destino_{};
  int quality_;
  bool creado_ = false;
};

}  // namespace

bool JpegCabecera(const TOrigen& origen, TCabecera& cabecera, std::string& error) {
  TJpegLectura L;
  if (LeeJpeg(L, {&origen, nullptr, nullptr, nullptr, &cabecera})) return true;
  error = L.err.texto;
  return false;
}

bool JpegZona(const TOrigen& origen, const TZona& zona, TDibIG& dst, TMonitorProc* monitor, std::string& error) {
  TJpegLectura L;
  if (LeeJpeg(L, {&origen, &zona, &dst, monitor, nullptr})) return true;
  error = L.err.texto;
  return false;
}

std::unique_ptr<TEscritorImagen> NuevoEscritorJpeg(int quality) {
  return std::make_unique<TEscritorJpeg>(quality);
}

}  // namespace plugins
