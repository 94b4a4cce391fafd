// Fuzz target of the VBMP reader: the input is read from an in-memory
// stream with its text, and whatever was read is written back and must read
// again to the same size, depth, pixels, alpha plane and text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

bool SameBytes(const uint8_t* a, const uint8_t* b, int n) { return n == 0 || std::memcmp(a, b, size_t(n)) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  // The header sizes the bitmap before a byte is inflated: keep it within
  // what a fuzzer can hold, as the reader cannot know the caller's limit.
  if (size >= 34) {
    platform::ByteReader h(data + 22, 12);
    const int32_t width = h.I32(), height = h.I32(), bpp = h.I32();
    const int64_t rows = height < 0 ? -int64_t(height) : height;
    if (int64_t(TDibIG::ScanBytes(width < 0 ? 0 : width, bpp < 0 ? 0 : bpp)) * rows > (16 << 20)) return 0;
  }
  TFicheroQORdatos in(FQ_READ | FQ_BINARY, data, int32_t(size));
  TStringErr_i err;
  TDibIG d;
  DString text;
  if (!d.Lee_VBMP(in, err, &text)) return 0;
  // Past the stream's end means the reader read bytes that are not there.
  if (in.PosActual64() > int64_t(size)) __builtin_trap();
  for (int y = 0; y < d.AHeight(); y += 7)
    for (int x = 0; x < d.Width(); x += 7) (void)d.GetPixel(x, y);

  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, d.BitsSize() + 4096);
  if (!d.Guarda_VBMP(out, err, &text)) __builtin_trap();
  int32_t len = 0;
  uint8_t* p = out.Vacia_Retornando_Ptr(len);
  TFicheroQORdatos again(FQ_READ | FQ_BINARY, p, len);
  TDibIG e;
  DString back;
  if (!e.Lee_VBMP(again, err, &back)) __builtin_trap();
  if (e.Width() != d.Width() || e.Height() != d.Height() || e.Bits_Per_Pixel() != d.Bits_Per_Pixel() ||
      !SameBytes(e.GetBits(), d.GetBits(), d.BitsSize()) || e.AlphaBytes() != d.AlphaBytes() ||
      !SameBytes(e.alpha_plane, d.alpha_plane, d.AlphaBytes()) || std::strcmp(back.c_str(), text.c_str()) != 0)
    __builtin_trap();
  return 0;
}
