// Fuzz target of the built-in raster plug-in's JPEG and PNG readers: the
// input is handed over as a memory name, as containers and raster cells
// hand pictures to it, then the header is read and zones are decoded.
//
// Byte 0 chooses the extension (bit 0: png, else jpg; the bytes' own
// signature still decides), bytes 1 to 4 the zone and its output size; the
// picture follows.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/text/stringerr.h"
#include "fuzz/fuzz_scratch.h"
#include "plugins/host/visorimagenes.h"

namespace {

bool ReadZone(TVisorPlugInImagenes& v, const TRectIG& zone, int dw, int dh, bool copy) {
  TDibIG dst;
  TParamsSubTDib p;
  p.dibDestino = &dst;
  p.leerPorCopia = copy;
  if (!v.Lee_Zona_Ex(zone, TRectIG(0, 0, dw, dh), p)) return false;
  // The zone must come back at most at the asked size, with every row there.
  if (dst.Width() < 1 || dst.Width() > dw || dst.AHeight() < 1 || dst.AHeight() > dh) __builtin_trap();
  volatile uint8_t sum = 0;
  const int64_t bytes = int64_t(dst.LineSizeBytes()) * dst.AHeight();
  for (int64_t i = 0; i < bytes; i += 97) sum = uint8_t(sum + dst.GetBits()[i]);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool init = [] {
    fuzz::Quiet();
    // Far below the program's limit: the fuzzer runs within 2 GiB.
    plugins::LimiteMemoria() = size_t(256) << 20;
    return true;
  }();
  (void)init;
  if (size < 5 || size > (1 << 20)) return 0;
  const DString name = TNombresMemoria::Registra(data + 5, size - 5, (data[0] & 1) ? "png" : "jpg");
  TVisorPlugInImagenes v;
  TStringErr_i err;
  const bool open = v.Abre(TStringNomFitx(name.c_str()), err, true, nullptr, nullptr);
  TNombresMemoria::Quita(name.c_str());
  if (!open) return 0;
  const int64_t W = v.Width(), H = v.AHeight();
  if (W < 1 || H < 1) __builtin_trap();
  // Work grows with the rows decoded: keep each input's bounded.
  if (W * H > (int64_t(64) << 20)) return 0;

  const int x0 = int(data[1] * W / 256), y0 = int(data[2] * H / 256);
  const int x1 = x0 + 1 + int(data[3] * (W - x0 - 1) / 255), y1 = y0 + 1 + int(data[4] * (H - y0 - 1) / 255);
  const int dw = 1 + (data[3] & 0x3F), dh = 1 + (data[4] & 0x3F);
  ReadZone(v, TRectIG(x0, y0, x1, y1), dw, dh, (data[0] & 2) != 0);
  // The whole picture, scaled down to fit 128 × 128.
  const int64_t big = W > H ? W : H;
  const int sw = int(W * 128 / big > 0 ? W * 128 / big : 1), sh = int(H * 128 / big > 0 ? H * 128 / big : 1);
  ReadZone(v, TRectIG(0, 0, int(W), int(H)), big <= 128 ? int(W) : sw, big <= 128 ? int(H) : sh, true);
  return 0;
}
