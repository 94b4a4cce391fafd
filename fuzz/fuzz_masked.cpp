// Fuzz target of masked images read from a BMP stream: the picture gets
// alpha from its last stored pixel, then goes through the alpha, mask and
// icon operations the first byte chooses. Whatever the picture's depth,
// size and row order, they must keep within its pixels and its plane.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmaps/dibymask.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "fuzz_scratch.h"
#include "platform/bytes.h"
#include "platform/gdi/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1 << 20)) return 0;
  fuzz::Quiet();
  const unsigned ops = data[0];
  const uint8_t* bmp = data + 1;
  const int32_t n = static_cast<int32_t>(size - 1);
  // Run-length rows may decode far beyond the input; plain rows cannot.
  if (n >= 34) {
    const uint32_t compression = platform::LoadLE32(bmp + 30);
    if (compression == 1 || compression == 2) return 0;
  }
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, bmp, n);
  TDibIGyMask d;
  if (!d.LeeBMP_Fqor(f)) return 0;
  TDibIGyMask copy(d);

  if (ops & 1) {
    const bool withAlpha = d.Bits_Per_Pixel() == 32 || (d.Bits_Per_Pixel() == 16 && d.alpha_plane);
    d.ConvertDIB_16xAlpha(ops & 2);
    // Alpha ends up as 16 bits and a plane of one byte a word, or not at all.
    if (withAlpha && d.GetBits() && (d.Bits_Per_Pixel() != 16 || d.AlphaBytes() != d.BitsSize() / 2))
      __builtin_trap();
  }
  if (ops & 4) {
    d.Set_PreMultiplied(ops & 8);
    d.Cancel_PreMultiplied();
  }
  int lo = 0, hi = 0;
  if (d.GetIntervalAlphas(lo, hi) && (lo > hi || hi > 255)) __builtin_trap();
  d.Tranform_Alphas(int(ops) - 128, 1.5f);
  (void)d.EsMonocromo(d.GetPixel(0, 0));
  (void)d.EsSoloGrises(int(ops & 0x0F) - 1);
  if (ops & 0x10) d.CreaAlphaCanalRojo(ops & 0x20 ? 10 : 0, nullptr);
  if (ops & 0x20) {
    TDibIG mask;
    mask.Crea_Mascara(copy, copy.GetPixel(0, 0));
    copy.Crea_Alphas_desde_Mask(mask);
  }
  if (HICON icon = copy.Exporta_a_Icon(ops & 0x40 ? -1 : 1, 1, ops & 0x80)) {
    TDibIGyMask back;
    back.LeeHICON(icon);
    platform::gdi::DestroyIcon(icon);
  }
  copy.BitBltAlpha(d);
  d.SetBkColorAlpha(TColorIG(int(ops), 0, 255 - int(ops)));
  d.Negative();
  d.AlphaNegative();
  d.SustituyeColoresBN(TColorIG(255, 255, 255), TColorIG(int(ops), 0, 0));
  if (ops & 0x40) d.ConvertDIB_pureAlpha(nullptr, ops & 0x80);
  d.ArreglaAlphaSiTodoZeros();
  return 0;
}
