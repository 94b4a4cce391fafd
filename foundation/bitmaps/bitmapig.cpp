#include "foundation/bitmaps/bitmapig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/maths/polygons.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"

namespace gdi = platform::gdi;

TBitmapIG::~TBitmapIG() { Deletea(); }

void TBitmapIG::Deletea() {
  // The context goes first: GDI refuses to delete a bitmap still selected.
  Delete_DC();
  if (hbitmap) gdi::DeleteObject(hbitmap);
  hbitmap = nullptr;
  bits = nullptr;
}

void TBitmapIG::Delete_DC() {
  if (hdc) gdi::DeleteDC(hdc);
  hdc = nullptr;
}

namespace {

// The header every section here starts from.
void FillHeader(gdi::BITMAPINFO& info, int w, int h, int bpp) {
  info = gdi::BITMAPINFO{};
  info.header.width = w;
  info.header.height = h;
  info.header.bit_count = uint16_t(bpp);
  info.header.compression = gdi::BI_RGB;
  const int64_t rows = h < 0 ? -int64_t(h) : int64_t(h);
  const int64_t size = ((int64_t(w) * bpp + 31) & ~int64_t(31)) / 8 * rows;
  info.header.size_image = size > 0 && size <= INT32_MAX ? uint32_t(size) : 0;
}

}  // namespace

bool TBitmapIG::CreaCompatible_ds(int w, int h, int abpp) {
  Deletea();
  width = w;
  height = h;
  bpp = abpp;
  HDC screen = gdi::GetScreenDC();
  hdc = gdi::CreateCompatibleDC(screen);
  if (!hdc) {
    gdi::ReleaseScreenDC(screen);
    return false;
  }
  if (bpp < 1) bpp = gdi::GetDeviceCaps(screen, gdi::BITSPIXEL);
  gdi::BITMAPINFO info;
  FillHeader(info, w, h, bpp);
  Set_Win32_RGB_Mask(&info, 656, 0);
  void* pixels = nullptr;
  hbitmap = gdi::CreateDIBSection(screen, &info, gdi::DIB_RGB_COLORS, &pixels);
  gdi::ReleaseScreenDC(screen);
  if (!hbitmap) return false;
  bits = pixels;
  gdi::SelectObject(hdc, hbitmap);
  return true;
}

bool TBitmapIG::CreaCompatibleSiCambia(int w, int h, int abpp) {
  if (hdc && hbitmap && w == width && h == height && abpp == bpp) return true;
  return CreaCompatible_ds(w, h, abpp);
}

bool TBitmapIG::CreaCompatible_a_HDC(HDC dc, int w, int h) {
  Deletea();
  width = w;
  height = h;
  hdc = gdi::CreateCompatibleDC(dc);
  hbitmap = gdi::CreateCompatibleBitmap(dc, w, h);
  if (!hdc || !hbitmap) return false;
  gdi::SelectObject(hdc, hbitmap);
  return true;
}

bool TBitmapIG::CreaBitmap(int w, int h, int abpp) {
  Deletea();
  width = w;
  height = h;
  // The depth is stored too: CreaCompatibleSiCambia compares it, and keeping
  // a section of another depth would let callers write past its pixels.
  bpp = abpp;
  HDC screen = gdi::GetScreenDC();
  hdc = gdi::CreateCompatibleDC(screen);
  gdi::BITMAPINFO info;
  FillHeader(info, w, h, abpp);
  void* pixels = nullptr;
  hbitmap = gdi::CreateDIBSection(screen, &info, gdi::DIB_RGB_COLORS, &pixels);
  gdi::ReleaseScreenDC(screen);
  bits = pixels;
  if (!hdc || !hbitmap) return false;
  gdi::SelectObject(hdc, hbitmap);
  return true;
}

void TBitmapIG::Set_Win32_RGB_Mask(gdi::BITMAPINFO* info, int, int) {
  if (info && Set_Win32_RGB_Mask2(info->colours, info->header.bit_count, 0, 0))
    info->header.compression = gdi::BI_BITFIELDS;
}

bool TBitmapIG::Set_Win32_RGB_Mask2(uint32_t* masks, int abpp, int, int) {
  if (abpp == 16) {
    masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
    return true;
  }
  if (abpp == 32) {
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    return true;
  }
  return false;
}

// ---- TRegionIG ----

namespace {

int32_t Limita(int32_t v) { return std::clamp(v, -TRegionIG::kLimite, TRegionIG::kLimite); }

std::vector<gdi::GdiPoint> Limita(TPointIG* pts, int64_t n) {
  std::vector<gdi::GdiPoint> out(size_t(std::max<int64_t>(n, 0)));
  for (int64_t i = 0; i < n; ++i) {
    pts[i].x = Limita(pts[i].x);
    pts[i].y = Limita(pts[i].y);
    out[i] = {pts[i].x, pts[i].y};
  }
  return out;
}

}  // namespace

TRegionIG::TRegionIG() : rgn_(gdi::CreateRectRgn(0, 0, 0, 0)) {}

TRegionIG::TRegionIG(const TRectIG& r) : rgn_(gdi::CreateRectRgn(r.left, r.top, r.right, r.bottom)) {}

TRegionIG::TRegionIG(TPointIG* pts, int n) {
  const std::vector<gdi::GdiPoint> p = Limita(pts, n);
  rgn_ = gdi::CreatePolygonRgn(p.data(), n, gdi::WINDING);
}

TRegionIG::TRegionIG(const TPointIG* pts, int n) {
  std::vector<TPointIG> copia(pts, pts + std::max(n, 0));
  const std::vector<gdi::GdiPoint> p = Limita(copia.data(), n);
  rgn_ = gdi::CreatePolygonRgn(p.data(), n, gdi::WINDING);
}

TRegionIG::TRegionIG(const TPointIG* pts, const int* counts, int polygons) {
  int64_t total = 0;
  for (int i = 0; i < polygons; ++i) total += std::max(counts[i], 0);
  std::vector<TPointIG> copia(pts, pts + total);
  const std::vector<gdi::GdiPoint> p = Limita(copia.data(), total);
  rgn_ = gdi::CreatePolyPolygonRgn(p.data(), counts, polygons, gdi::WINDING);
}

TRegionIG::TRegionIG(TPointIG* pts, const int* counts, int polygons) {
  int64_t total = 0;
  for (int i = 0; i < polygons; ++i) total += std::max(counts[i], 0);
  const std::vector<gdi::GdiPoint> p = Limita(pts, total);
  rgn_ = gdi::CreatePolyPolygonRgn(p.data(), counts, polygons, gdi::WINDING);
}

TRegionIG::TRegionIG(const TRect4d& quad, int) {
  gdi::GdiPoint p[4];
  bool inside = true;
  for (int i = 0; i < 4 && inside; ++i) {
    // Far corners (deep zoom) are not rounded: they would not fit an int.
    const double x = quad.p[i].x, y = quad.p[i].y;
    inside = std::fabs(x) < kLimite + 1 && std::fabs(y) < kLimite + 1;
    if (inside) p[i] = {RoundInt(x), RoundInt(y)};
    inside = inside && p[i].x >= -kLimite && p[i].x <= kLimite && p[i].y >= -kLimite && p[i].y <= kLimite;
  }
  if (inside) {
    rgn_ = gdi::CreatePolygonRgn(p, 4, gdi::WINDING);
    return;
  }
  const TPoligono2D poly(quad);
  VectorP<TPoligono2D> pieces(4, 4, true);
  if (!poly.Inteseccion_Rect(TRectIGd(-kLimite, -kLimite, kLimite, kLimite), pieces) || pieces.Numero() == 0) {
    rgn_ = gdi::CreateRectRgn(0, 0, 0, 0);
    return;
  }
  const TPoligono2D& first = pieces[pieces.Base()];
  std::vector<gdi::GdiPoint> q;
  for (int i = first.Base(); i < first.Base() + first.Numero(); ++i)
    if (first.Existe(i)) q.push_back({int32_t(first[i].x), int32_t(first[i].y)});
  rgn_ = gdi::CreatePolygonRgn(q.data(), int(q.size()), gdi::WINDING);
}

TRegionIG::~TRegionIG() {
  if (rgn_) gdi::DeleteObject(rgn_);
}

TRegionIG& TRegionIG::operator<<(TRegionIG& other) {
  if (&other == this) return *this;
  if (rgn_) gdi::DeleteObject(rgn_);
  rgn_ = other.rgn_;
  other.rgn_ = gdi::CreateRectRgn(0, 0, 0, 0);
  return *this;
}

int TRegionIG::Combinate_Con(const TRegionIG& a, const TRegionIG& b, int mode) {
  return gdi::CombineRgn(rgn_, a.rgn_, b.rgn_, mode);
}

int TRegionIG::Anyade(const TRegionIG& o) {
  HRGN sum = gdi::CreateRectRgn(0, 0, 0, 0);
  gdi::CombineRgn(sum, rgn_, o.rgn_, gdi::RGN_OR);
  const bool deleted = gdi::DeleteObject(rgn_);
  rgn_ = sum;
  return deleted ? 1 : 0;
}

bool TRegionIG::Toca_Rectangulo(const TRectIG& r) const {
  return gdi::RectInRegion(rgn_, gdi::GdiRect{r.left, r.top, r.right, r.bottom});
}

bool TRegionIG::GetRgnBox(TRectIG& box) const {
  gdi::GdiRect b;
  const int kind = gdi::GetRgnBox(rgn_, b);
  box = TRectIG(b.left, b.top, b.right, b.bottom);
  // A missing region is no area either; GDI's "error" would read as a box.
  return kind != gdi::NULLREGION && kind != gdi::RGN_ERROR;
}
