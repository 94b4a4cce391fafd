#pragma once
// The picture codecs of the built-in raster plug-in: JPEG through
// libjpeg-turbo and PNG through libpng, read from memory or from a file,
// written through a stream of the file layer. Pixels travel as rows of
// blue, green, red (and alpha, 255 opaque): the order of the program's
// bitmaps.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class TDibIG;
class TFicheroQOR;
class TMonitorProc;

namespace plugins {

// Where a picture's bytes are: a block in memory, or a local file.
struct TOrigen {
  const uint8_t* data = nullptr;
  size_t size = 0;
  std::string fichero;  // used when data is null
};

// Width, height and the bits per pixel (24, or 32 with alpha) a reader
// delivers.
struct TCabecera {
  int width = 0, height = 0, bpp = 24;
};

// A zone of the picture (pixels, right and bottom excluded, inside the
// picture) to be read at outW × outH, never larger than the zone.
struct TZona {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int outW = 0, outH = 0;
};

// The source sample for output index i when the zone [z0, z0 + zlen) of the
// full picture is read at `out` samples from a decoding scaled by num/den:
// the sample under the centre of the output pixel.
inline int64_t Muestra(int64_t z0, int64_t zlen, int64_t out, int64_t i, int64_t num, int64_t den) {
  return ((2 * z0 * out + (2 * i + 1) * zlen) * num) / (2 * out * den);
}

// Byte offsets, in a decoded row starting at sample `first`, of the
// samples under the zone's output columns when the picture is decoded at
// num/den, kept within [lo, hi). True when they follow each other, so that
// a row is copied in one piece.
inline bool Columnas(const TZona& z, int64_t num, int64_t den, int64_t lo, int64_t hi, int64_t first, int bytes,
                     std::vector<int>& out) {
  out.resize(size_t(z.outW));
  bool seguidas = true;
  for (int k = 0; k < z.outW; ++k) {
    int64_t s = Muestra(z.x0, z.x1 - z.x0, z.outW, k, num, den);
    s = s < lo ? lo : s >= hi ? hi - 1 : s;
    out[size_t(k)] = int((s - first) * bytes);
    if (out[size_t(k)] != out[0] + k * bytes) seguidas = false;
  }
  return seguidas;
}

inline void CopiaFila(uint8_t* out, const uint8_t* fila, const std::vector<int>& columnas, int bytes, bool seguidas) {
  if (seguidas) {
    std::memcpy(out, fila + columnas[0], columnas.size() * size_t(bytes));
    return;
  }
  for (size_t k = 0; k < columnas.size(); ++k) std::memcpy(out + k * size_t(bytes), fila + columnas[k], size_t(bytes));
}

// Memory a decoder may take for its own tables and buffers; a picture that
// needs more is refused. Process-wide.
size_t& LimiteMemoria();

// Header only. False, with the reason in error, for bytes that are not a
// picture of the kind or a kind the codec does not read.
bool JpegCabecera(const TOrigen& origen, TCabecera& cabecera, std::string& error);
bool PngCabecera(const TOrigen& origen, TCabecera& cabecera, std::string& error);

// Reads the zone into dst's rows (dst made top-down by the caller, at
// outW × outH and the header's depth, blue first). JPEG zones are decoded
// at the smallest libjpeg scale that still covers the output and only the
// zone's scanlines are decoded; PNG rows are read one at a time up to the
// zone's last. A stop of the monitor gives false with "STOP".
bool JpegZona(const TOrigen& origen, const TZona& zona, TDibIG& dst, TMonitorProc* monitor, std::string& error);
bool PngZona(const TOrigen& origen, const TZona& zona, TDibIG& dst, TMonitorProc* monitor, std::string& error);

// A picture written row by row, top row first, into an open stream.
class TEscritorImagen {
 public:
  virtual ~TEscritorImagen() = default;
  // bpp is 24 or 32 (PNG keeps the alpha; JPEG has none).
  virtual bool Crea(TFicheroQOR& out, int width, int height, int bpp, std::string& error) = 0;
  // n rows of width × bpp / 8 bytes each, `stride` bytes apart.
  virtual bool Filas(const uint8_t* rows, int n, size_t stride, std::string& error) = 0;
  virtual bool Cierra(std::string& error) = 0;
};
// quality: 1 to 100.
std::unique_ptr<TEscritorImagen> NuevoEscritorJpeg(int quality);
std::unique_ptr<TEscritorImagen> NuevoEscritorPng();

}  // namespace plugins
