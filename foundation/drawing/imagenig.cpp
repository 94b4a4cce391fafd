#include "foundation/drawing/imagenig.h"

#include <cstdlib>

TImagenIG::~TImagenIG() { delete rasterizer; }

void TImagenIG::DeleteRasterizer() {
  delete rasterizer;
  rasterizer = nullptr;
}

// A remade bitmap has new pixel memory: a rasterizer kept over the old one
// would draw into freed memory.
bool TImagenIG::CreaCompatible(int w, int h, int bpp) {
  DeleteRasterizer();
  return bitmap.CreaCompatible_ds(w, h, bpp);
}

bool TImagenIG::CreaCompatible_a_HDC(HDC dc, int w, int h) {
  DeleteRasterizer();
  return bitmap.CreaCompatible_a_HDC(dc, w, h);
}

bool TImagenIG::CreaBitmap(int w, int h, int bpp) {
  DeleteRasterizer();
  return bitmap.CreaBitmap(w, h, bpp);
}

bool TImagenIG::CreaCompatibleSiCambia(int w, int h, int bpp) {
  const bool ok = bitmap.CreaCompatibleSiCambia(w, h, bpp);
  if (ok && bitmap.GetBits()) {
    const int depth = bpp > 0 ? bpp : platform::gdi::GetDeviceCaps(bitmap.RetornaHDC(), platform::gdi::BITSPIXEL);
    if (depth == TRasterizerQOR16::GET_BPP()) {
      if (!rasterizer) rasterizer = new TRasterizerQOR16s;
      rasterizer->Init16(w, std::abs(h), 565, bitmap.GetBits());
      return ok;
    }
  }
  DeleteRasterizer();
  return ok;
}

TDibIGrasterizable::~TDibIGrasterizable() { delete rasterizer; }

bool TDibIGrasterizable::Crea(int w, int h) {
  if (!rasterizer) rasterizer = new TRasterizerQOR16s;
  // Bitmap operations exchange pixel memory (Swap): the size alone does not
  // say that the rasterizer still draws into this bitmap.
  if (Width() == w && Height() == h && rasterizer->GetBits() == reinterpret_cast<uint32_t*>(GetBits())) return true;
  native = true;  // a DIB section, so GDI can draw into the same pixels
  if (!TDibIG::Crea(w, -std::abs(h), TRasterizerQOR16::GET_BPP(), 321, nullptr, true)) return false;
  rasterizer->Init16(w, std::abs(h), 321, GetBits());
  return true;
}
