#pragma once
// Off-screen surfaces: TImagenIG, a memory device context with a DIB section
// (the double buffer of a window, saved screen areas) and a rasterizer over
// its pixels; TDibIGrasterizable, a bitmap the rasterizer draws into.

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/rasterizer.h"
#include "foundation/maths/rect_ig.h"

class TImagenIG {
 public:
  TPointIG position{0, 0};
  TRectIG area{0, 0, 0, 0};  // the rectangle of the window the image stands for
  TBitmapIG bitmap;
  TRasterizerQOR16s* rasterizer = nullptr;  // owned

  TImagenIG() = default;
  ~TImagenIG();
  TImagenIG(const TImagenIG&) = delete;
  TImagenIG& operator=(const TImagenIG&) = delete;

  bool Existe() const { return bitmap.hdc != nullptr; }
  HDC RetornaHDC() const { return bitmap.RetornaHDC(); }
  void* GetBits() const { return bitmap.GetBits(); }
  int Width() const { return bitmap.Width(); }
  int Height() const { return bitmap.Height(); }
  // The bitmap remade as the TBitmapIG call of the same name; the image then
  // holds no rasterizer.
  bool CreaCompatible(int w, int h, int bpp);
  bool CreaCompatible_a_HDC(HDC dc, int w, int h);
  bool CreaBitmap(int w, int h, int bpp);
  // Keeps the bitmap when size and depth are unchanged; binds a rasterizer
  // when the depth is the rasterizer's.
  bool CreaCompatibleSiCambia(int w, int h, int bpp);
  void DeleteRasterizer();
};

class TDibIGrasterizable : public TDibIG {
 public:
  TRasterizerQOR16s* rasterizer = nullptr;  // owned

  using TDibIG::Crea;
  TDibIGrasterizable() = default;
  ~TDibIGrasterizable() override;

  // A top-down native 32-bit section of w × |h| bound to the rasterizer.
  bool Crea(int w, int h);
  bool Crea(const TRectIG& r) { return Crea(r.right - r.left, -(r.bottom - r.top)); }
};
