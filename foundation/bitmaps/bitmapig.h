#pragma once
// TBitmapIG: a memory device context with one bitmap selected into it, the
// off-screen surface the drawing context paints on. TRegionIG: one GDI
// region, for clipping and polygon fills.

#include <cstdint>

#include "platform/gdi/gdi.h"

struct TPointIG;
struct TRectIG;
class TRect4d;

class TBitmapIG {
 public:
  HDC hdc = nullptr;          // memory device context, owned
  HBITMAP hbitmap = nullptr;  // selected into hdc, owned
  void* bits = nullptr;       // the DIB section's pixels; null for a compatible bitmap
  int32_t width = 0, height = 0, bpp = 0;  // as last requested

  TBitmapIG() = default;
  TBitmapIG(const TBitmapIG&) = delete;
  TBitmapIG& operator=(const TBitmapIG&) = delete;
  ~TBitmapIG();

  // Frees context and bitmap; the requested size and depth stay.
  void Deletea();
  void Vacia() { Deletea(); }
  void Delete_DC();

  // A DIB section of w × h (negative h: rows from the top) at bpp bits (below
  // 1: the screen's), 16 and 32 bits with channel masks. True when context
  // and section exist.
  bool CreaCompatible_ds(int w, int h, int bpp);
  // Keeps the present bitmap when w, h and bpp are the stored ones.
  bool CreaCompatibleSiCambia(int w, int h, int bpp);
  // A device bitmap compatible with dc; it has no pixel pointer.
  bool CreaCompatible_a_HDC(HDC dc, int w, int h);
  // A DIB section with compression BI_RGB (16 bits: 5-5-5); true when
  // context and section exist.
  bool CreaBitmap(int w, int h, int bpp);

  // Masks after a 16 or 32-bit header, compression BI_BITFIELDS; other
  // depths unchanged. The int arguments are not used.
  static void Set_Win32_RGB_Mask(platform::gdi::BITMAPINFO* info, int, int);
  // Red, green, blue masks: 5-6-5 at 16 bits, 8-8-8 at 32. False (nothing
  // written) for other depths.
  static bool Set_Win32_RGB_Mask2(uint32_t* masks, int bpp, int, int);

  HDC RetornaHDC() const { return hdc; }
  void* GetBits() const { return bits; }
  int Width() const { return width; }
  int Height() const { return height; }
};

// Points of polygon regions are limited to ±8000 before GDI sees them.
class TRegionIG {
 public:
  static constexpr int32_t kLimite = 8000;

  TRegionIG();  // empty
  explicit TRegionIG(const TRectIG& r);
  // The points are limited in place; winding fill.
  TRegionIG(TPointIG* pts, int n);
  TRegionIG(TPointIG* pts, const int* counts, int polygons);
  // Points the caller cannot have changed are limited in a copy.
  TRegionIG(const TPointIG* pts, int n);
  TRegionIG(const TPointIG* pts, const int* counts, int polygons);
  // A quadrilateral; the part inside ±8000 when it reaches beyond.
  TRegionIG(const TRect4d& quad, int);
  TRegionIG(const TRegionIG&) = delete;
  TRegionIG& operator=(const TRegionIG&) = delete;
  ~TRegionIG();

  // Takes other's region; other gets a new empty one.
  TRegionIG& operator<<(TRegionIG& other);
  // This = a combined with b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY);
  // the GDI result kind.
  int Combinate_Con(const TRegionIG& a, const TRegionIG& b, int mode);
  // This = this ∪ o; nonzero when the old region was deleted.
  int Anyade(const TRegionIG& o);
  bool Toca_Rectangulo(const TRectIG& r) const;
  // False when the region is empty (box all zeros) or missing.
  bool GetRgnBox(TRectIG& box) const;

  HRGN Handle() const { return rgn_; }

 private:
  HRGN rgn_ = nullptr;
};
