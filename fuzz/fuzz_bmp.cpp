// Fuzz target of the BMP reader: the input is read from an in-memory
// stream, with or without the file header (the first byte chooses), and
// whatever was read is written back and read again.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 20)) return 0;
  const bool withHeader = (data[0] & 1) == 0;
  const uint8_t* bmp = data + 1;
  const int32_t n = static_cast<int32_t>(size - 1);
  // Run-length images may be far larger than their file: keep the decoded
  // size within what a fuzzer can hold, as the reader cannot know the caller's.
  int width = 0, height = 0, bpp = 0;
  const int at = withHeader ? 14 : 0;
  if (n >= at + 16) {
    platform::ByteReader h(bmp + at, size_t(n - at));
    const uint32_t hs = h.U32();
    if (hs == 40) {
      width = h.I32();
      height = h.I32();
      h.Skip(2);  // planes
      bpp = h.U16();
    } else if (hs == 12) {
      width = h.U16();
      height = h.U16();
      h.Skip(2);
      bpp = h.U16();
    }
    const int64_t rows = height < 0 ? -int64_t(height) : height;
    if (int64_t(TDibIG::ScanBytes(width < 0 ? 0 : width, bpp < 0 ? 0 : bpp)) * rows > (16 << 20)) return 0;
  }
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, bmp, n);
  TStringErr_i err;
  TDibIG d;
  if (!d.Read_BMP_FicheroQOR(f, withHeader, err, nullptr, nullptr)) return 0;
  for (int y = 0; y < d.AHeight(); y += 7)
    for (int x = 0; x < d.Width(); x += 7) (void)d.GetPixel(x, y);
  // Grown in one step: the writer writes row by row.
  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, d.BitsSize() * 2 + 2000);
  if (!d.Save_BMP_FicheroQOR(out, withHeader, nullptr)) __builtin_trap();
  int32_t len = 0;
  uint8_t* p = out.Vacia_Retornando_Ptr(len);
  TFicheroQORdatos again(FQ_READ | FQ_BINARY, p, len);
  TDibIG e;
  // What the writer made must read back.
  if (!e.Read_BMP_FicheroQOR(again, withHeader, err, nullptr, nullptr)) __builtin_trap();
  return 0;
}
