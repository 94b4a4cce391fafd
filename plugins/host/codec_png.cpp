// PNG through libpng. As with JPEG, libpng's errors jump back to the setjmp
// of the function that drives it; the state lives in a context object.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/runtime/monitor.h"
#include "plugins/host/codecs.h"

namespace plugins {

namespace {

// Text chunks and colour profiles are read into memory whole: bounded.
constexpr png_alloc_size_t kPngMaxChunk = 8u << 20;

struct TPngMensaje {
  char texto[200] = "";
};

void PngTexto(TPngMensaje& m, const char* text) { std::snprintf(m.texto, sizeof m.texto, "%s", text); }

void PngError(png_structp png, png_const_charp text) {
  PngTexto(*static_cast<TPngMensaje*>(png_get_error_ptr(png)), text ? text : "PNG error");
  png_longjmp(png, 1);
}

void PngAviso(png_structp, png_const_charp) {}

struct TPngMemoria {
  const uint8_t* p;
  size_t n, pos;
};

void PngLeeMemoria(png_structp png, png_bytep out, size_t len) {
  auto* m = static_cast<TPngMemoria*>(png_get_io_ptr(png));
  if (len > m->n - m->pos) png_error(png, "PNG data ends too soon");
  std::memcpy(out, m->p + m->pos, len);
  m->pos += len;
}

struct TPngLectura {
  png_structp png = nullptr;
  png_infop info = nullptr;
  TPngMensaje mensaje;
  TPngMemoria memoria{};
  FILE* f = nullptr;
  std::vector<uint8_t> pixeles;  // the whole image of an interlaced file
  std::vector<int> columnas;

  ~TPngLectura() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (f) std::fclose(f);
  }
};

struct TPngPeticion {
  const TOrigen* origen;
  const TZona* zona;  // null: header only
  TDibIG* dst;
  TMonitorProc* monitor;
  TCabecera* cabecera;
};

// The one function that drives libpng for a read. Nothing in it may need
// destroying when libpng jumps back: messages go to L.mensaje.
bool LeePng(TPngLectura& L, const TPngPeticion& p) {
  L.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &L.mensaje, PngError, PngAviso);
  if (L.png) L.info = png_create_info_struct(L.png);
  if (!L.png || !L.info) {
    PngTexto(L.mensaje, "Out of memory reading a PNG image");
    return false;
  }
  if (setjmp(png_jmpbuf(L.png))) return false;
  png_structp png = L.png;
  png_infop info = L.info;
  png_set_chunk_malloc_max(png, kPngMaxChunk);
  if (p.origen->data) {
    L.memoria = {p.origen->data, p.origen->size, 0};
    png_set_read_fn(png, &L.memoria, PngLeeMemoria);
  } else {
    L.f = fopen_utf8(p.origen->fichero.c_str(), "rb");
    if (!L.f) {
      std::snprintf(L.mensaje.texto, sizeof L.mensaje.texto, "Error opening the file %s", p.origen->fichero.c_str());
      return false;
    }
    png_init_io(png, L.f);
  }
  png_read_info(png, info);
  const png_uint_32 ancho = png_get_image_width(png, info), alto = png_get_image_height(png, info);
  const int tipo = png_get_color_type(png, info);
  const bool alfa = (tipo & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const int bpp = alfa ? 32 : 24;
  if (p.cabecera) *p.cabecera = {int(ancho), int(alto), bpp};
  if (!p.zona) return true;

  // Every kind becomes 8-bit blue, green, red (and alpha).
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  const int pasadas = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t bytes = size_t(bpp / 8);
  const size_t filaBytes = png_get_rowbytes(png, info);
  if (filaBytes != size_t(ancho) * bytes) {
    PngTexto(L.mensaje, "Unexpected PNG row layout");
    return false;
  }

  const TZona& z = *p.zona;
  const bool seguidas = Columnas(z, 1, 1, z.x0, z.x1, 0, int(bytes), L.columnas);
  // Whole rows in order go straight into the bitmap.
  const bool directo = seguidas && L.columnas[0] == 0 && z.outW == int64_t(ancho);
  const int64_t ultima = z.y1 - 1;
  // An interlaced image only comes together after its last pass, and each
  // pass runs over every row: it is read whole.
  const bool entera = pasadas > 1;
  const size_t filasGuardadas = entera ? size_t(alto) : 1;
  if (filasGuardadas > LimiteMemoria() / filaBytes) {
    PngTexto(L.mensaje, "PNG image too large to read");
    return false;
  }
  L.pixeles.assign(filasGuardadas * filaBytes, 0);
  for (int pasada = 0; entera && pasada < pasadas; ++pasada)
    for (png_uint_32 r = 0; r < alto; ++r) png_read_row(png, L.pixeles.data() + size_t(r) * filaBytes, nullptr);

  uint8_t* destino = p.dst->GetBits();
  const int64_t linea = p.dst->LineSizeBytes();
  int64_t leida = -1;  // the last row read, row by row
  for (int j = 0; j < z.outH; ++j) {
    if (p.monitor && (j & 63) == 0 && p.monitor->HayStop()) {
      PngTexto(L.mensaje, "STOP");
      return false;
    }
    const int64_t r = std::min<int64_t>(Muestra(z.y0, z.y1 - z.y0, z.outH, j, 1, 1), ultima);
    uint8_t* out = destino + linea * j;
    if (!entera && directo && r == leida + 1) {
      png_read_row(png, out, nullptr);
      ++leida;
      continue;
    }
    while (!entera && leida < r) {
      png_read_row(png, L.pixeles.data(), nullptr);
      ++leida;
    }
    CopiaFila(out, L.pixeles.data() + (entera ? size_t(r) * filaBytes : 0), L.columnas, int(bytes), seguidas);
  }
  return true;
}

// ---- Writing ----

void PngEscribe(png_structp png, png_bytep data, size_t len) {
  auto* out = static_cast<TFicheroQOR*>(png_get_io_ptr(png));
  // Rows are far below 2 GiB; libpng hands them in one call each at most.
  if (len > size_t(INT32_MAX) || !out->GuardaBytes(data, int32_t(len))) png_error(png, "Error writing the PNG file");
}

void PngVacia(png_structp) {}

class TEscritorPng : public TEscritorImagen {
 public:
  ~TEscritorPng() override {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
  }

  bool Crea(TFicheroQOR& out, int width, int height, int bpp, std::string& error) override {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &mensaje_, PngError, PngAviso);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      PngTexto(mensaje_, "Out of memory writing a PNG image");
      return Falla(error);
    }
    if (setjmp(png_jmpbuf(png_))) return Falla(error);
    png_set_write_fn(png_, &out, PngEscribe, PngVacia);
    png_set_IHDR(png_, info_, png_uint_32(width), png_uint_32(height), 8,
                 bpp == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    png_set_bgr(png_);
    return true;
  }

  bool Filas(const uint8_t* rows, int n, size_t stride, std::string& error) override {
    if (setjmp(png_jmpbuf(png_))) return Falla(error);
    for (int i = 0; i < n; ++i) png_write_row(png_, rows + stride * size_t(i));
    return true;
  }

  bool Cierra(std::string& error) override {
    if (setjmp(png_jmpbuf(png_))) return Falla(error);
    png_write_end(png_, nullptr);
    return true;
  }

 private:
  [[gnu::noinline]] bool Falla(std::string& error) {
    error = mensaje_.texto;
    return false;
  }
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  TPngMensaje mensaje_;
};

}  // namespace

bool PngCabecera(const TOrigen& origen, TCabecera& cabecera, std::string& error) {
  TPngLectura L;
  if (LeePng(L, {&origen, nullptr, nullptr, nullptr, &cabecera})) return true;
  error = L.mensaje.texto;
  return false;
}

bool PngZona(const TOrigen& origen, const TZona& zona, TDibIG& dst, TMonitorProc* monitor, std::string& error) {
  TPngLectura L;
  if (LeePng(L, {&origen, &zona, &dst, monitor, nullptr})) return true;
  error = L.mensaje.texto;
  return false;
}

std::unique_ptr<TEscritorImagen> NuevoEscritorPng() { return std::make_unique<TEscritorPng>(); }

}  // namespace plugins
