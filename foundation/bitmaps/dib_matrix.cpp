// 16-bit copies through a projective matrix, drawn by the rasterizer.
#include <cstdint>
#include <new>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/rasterizer.h"
#include "foundation/maths/matrices.h"

namespace {

uint32_t Pixel_De_565(uint16_t v) {
  return uint32_t(v >> 11) << 19 | uint32_t(v >> 5 & 0x3F) << 10 | uint32_t(v & 0x1F) << 3;
}

uint16_t Pixel_A_565(uint32_t p) {
  return uint16_t((p >> 19 & 0x1F) << 11 | (p >> 10 & 0x3F) << 5 | (p >> 3 & 0x1F));
}

}  // namespace

bool TDibIG::StretchDIBitsMatrix16(const TRectIG& dstRect, const TRectIG& srcRect, const TDibIG& src,
                                   const TMatriz3& m) {
  if (Bits_Per_Pixel() != 16 || src.Bits_Per_Pixel() != 16 || !GetBits() || !src.GetBits()) return false;
  // The rasterizer paints 32-bit pixels: the destination goes through a
  // 32-bit canvas and back, which keeps every 5-6-5 value it does not touch.
  const int w = Width(), h = AHeight(), fila = ScanBytes(w, 16);
  std::vector<uint32_t> lienzo;
  try {
    lienzo.resize(size_t(w) * size_t(h));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int y = 0; y < h; ++y) {
    const auto* f = reinterpret_cast<const uint16_t*>(GetBits() + size_t(y) * fila);
    for (int x = 0; x < w; ++x) lienzo[size_t(y) * w + x] = Pixel_De_565(f[x]);
  }
  TRasterizerQOR16 destino;
  destino.Init16(w, h, 565, lienzo.data());
  TRasterizerQOR origen;
  // Bound with the source's own width, so srcRect may start anywhere.
  if (!origen.InitEx(src.Width(), src.AHeight(), 565, const_cast<uint8_t*>(src.GetBits()), 16, nullptr, 0))
    return false;
  if (!destino.BltMatrix(dstRect, srcRect, origen, m, nullptr, 255)) return false;
  for (int y = 0; y < h; ++y) {
    auto* f = reinterpret_cast<uint16_t*>(GetBits() + size_t(y) * fila);
    for (int x = 0; x < w; ++x) f[x] = Pixel_A_565(lienzo[size_t(y) * w + x]);
  }
  Modificado();
  return true;
}
