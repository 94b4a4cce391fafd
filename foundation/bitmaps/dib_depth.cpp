// Rotated copies of TDibIG: by any angle and by quarter turns.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/exif.h"
#include "foundation/maths/angles.h"
#include "foundation/runtime/monitor.h"

namespace {

// Extent of the image (w, h) turned by (c, s): the four corners
// (0, 0), (-h·s, h·c), (w·c - h·s, h·c + w·s), (w·c, w·s).
struct Extent {
  double xmin, xmax, ymin, ymax;
};

Extent Corners(double w, double h, double c, double s) {
  const double xs[4] = {0, -h * s, w * c - h * s, w * c};
  const double ys[4] = {0, h * c, h * c + w * s, w * s};
  return {*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4), *std::min_element(ys, ys + 4),
          *std::max_element(ys, ys + 4)};
}

// The ceiling as an int; false when it cannot be one (NaN or beyond int).
bool CeilToInt(double v, int& out) {
  const double c = std::ceil(v);
  if (!(c >= 0 && c <= INT_MAX)) return false;
  out = int(c);
  return true;
}

// Stop requested: the monitor's stop flag after its position moved to row.
bool Stopped(TMonitorProc* monitor, int row) {
  if (!monitor) return false;
  monitor->position = row;
  return monitor->HayStop();
}

}  // namespace

int TDibIG::Tamanyo_Girado(double angle) const {
  if (Es_Vacio(15)) return -1;
  const double c = std::cos(angle), s = std::sin(angle);
  const Extent e = Corners(Width(), Height(), c, s);
  int w = 0, h = 0;
  if (!CeilToInt(e.xmax - e.xmin, w) || !CeilToInt(e.ymax - e.ymin, h)) return INT_MAX;
  const int64_t bytes = int64_t(w) * h * (Bits_Per_Pixel() / 8);
  return bytes > INT_MAX ? INT_MAX : int(bytes);
}

namespace {

// Sets up a rotated copy: palette and channel order of the source (without
// them the copied indices and bytes would show other colours), the
// background, the fill index, and an alpha plane for 16-bit pixels.
int PrepareCopy(TDibIG& out, const TDibIG& src, TColorIG fill, bool fill_outside, TColorIG background) {
  out.bgr = src.bgr;
  out.line_bytes = -1;  // an override kept from before would not fit the new rows
  const int depth = out.Bits_Per_Pixel();
  int fillIndex = 0;
  if (depth <= 8 && fill_outside) fillIndex = out.IndexColorPal(fill, false);
  out.SetAllPixels(background);
  if (src.alpha_plane && depth == 16) out.CreaAlphaBuffer();
  return fillIndex;
}

// Moves source pixel (u, v) to output pixel (j, i): through the indices
// below 8 bits, as bytes from 8 bits up (with the alpha byte at 16 bits).
void MovePixel(TDibIG& out, const TDibIG& src, int j, int i, int u, int v) {
  const int depth = src.Bits_Per_Pixel();
  if (depth < 8) {
    out.SetPixel(j, i, src.GetPixelIndex(u, v));
    return;
  }
  const int bpp = depth / 8;
  const int64_t so = int64_t(v) * src.LineSizeBytes() + int64_t(u) * bpp;
  const int64_t oo = int64_t(i) * out.LineSizeBytes() + int64_t(j) * bpp;
  std::memcpy(out.GetBits() + oo, src.GetBits() + so, size_t(bpp));
  if (bpp == 2 && src.alpha_plane && out.alpha_plane && so / 2 < src.AlphaBytes() && oo / 2 < out.AlphaBytes())
    out.alpha_plane[oo / 2] = src.alpha_plane[so / 2];
}

void FillOutside(TDibIG& out, int j, int i, TColorIG fill, int fillIndex) {
  if (out.Bits_Per_Pixel() < 16) out.SetPixel(j, i, fillIndex);
  else out.SetPixel(j, i, fill, 255);
}

}  // namespace

bool TDibIG::RowsInBlock() const {
  const int line = LineSizeBytes(), scan = ScanBytes(Width(), Bits_Per_Pixel());
  return GetBits() && line >= scan && int64_t(AHeight() - 1) * line + scan <= BlockBytes();
}

bool TDibIG::Copia_Girando(TDibIG& source, double angle, TColorIG fill, bool fill_outside, TColorIG background,
                           TMonitorProc* monitor) {
  if (&source == this) return false;
  Deletea();
  if (source.Es_Vacio(15) || !source.RowsInBlock()) return false;
  source.Descomprime();
  // A top-down source turns the other way in memory order.
  if (source.Height() < 0) angle = -angle;
  const double c = std::cos(angle), s = std::sin(angle);
  const int W = source.Width(), H = source.AHeight();
  const Extent e = Corners(W, H, c, s);
  int w = 0, h = 0;
  if (!CeilToInt(e.xmax - e.xmin, w) || !CeilToInt(e.ymax - e.ymin, h)) return false;
  if (monitor) monitor->total = h;
  const int depth = source.Bits_Per_Pixel();
  if (!Crea(w, source.Height() < 0 ? -h : h, depth, depth <= 8 ? source.GetNumColorsPallete() : 0,
            depth <= 8 ? source.GetPallete() : nullptr, false))
    return false;
  const int fillIndex = PrepareCopy(*this, source, fill, fill_outside, background);
  for (int i = 0; i < h; ++i) {
    if (Stopped(monitor, i)) return false;
    const double Y = i + e.ymin;
    for (int j = 0; j < w; ++j) {
      const double X = j + e.xmin;
      const double fu = X * c + Y * s, fv = Y * c - X * s;
      // Tested as doubles first: a far point must not overflow the int.
      const bool inside = fu > -1 && fu < W && fv > -1 && fv < H;
      if (!inside) {
        if (fill_outside) FillOutside(*this, j, i, fill, fillIndex);
        continue;
      }
      MovePixel(*this, source, j, i, int(fu), int(fv));
    }
  }
  return true;
}

bool TDibIG::Copia_Girando_NSEW(TDibIG& source, char direction, TColorIG fill, bool fill_outside,
                                TColorIG background, TMonitorProc* monitor) {
  if (&source == this) return false;
  Deletea();
  if (source.Es_Vacio(15) || !source.RowsInBlock()) return false;
  source.Descomprime();
  const int W = source.Width(), H = source.AHeight();
  if (W != H) return false;
  const int depth = source.Bits_Per_Pixel();
  if (!Crea(W, source.Height(), depth, depth <= 8 ? source.GetNumColorsPallete() : 0,
            depth <= 8 ? source.GetPallete() : nullptr, false))
    return false;
  if (monitor) monitor->total = H;
  const int fillIndex = PrepareCopy(*this, source, fill, fill_outside, background);
  (void)fillIndex;  // every output pixel has a source pixel
  for (int i = 0; i < H; ++i) {
    if (Stopped(monitor, i)) return false;
    for (int k = 0; k < W; ++k) {
      int sx = k, sy = i;
      switch (direction) {
        case 'E': sx = i; sy = W - 1 - k; break;
        case 'S': sx = W - 1 - k; sy = H - 1 - i; break;
        case 'W': sx = H - 1 - i; sy = k; break;
        default: break;
      }
      MovePixel(*this, source, k, i, sx, sy);
    }
  }
  return true;
}

void TDibIG::Girate(double degrees) {
  const float radians = float(degrees * kPi / 180.0);
  TDibIG r;
  if (!r.Copia_Girando(*this, radians, TColoresIG::Black, false, TColoresIG::Black, nullptr)) return;
  r.file_name = file_name;
  MoveExifTo(r);
  Replace(r);
}

char TDibIG::GetOrientation() const { return exif ? exif->GetOrientation() : char(255); }

void TDibIG::SetOrientation(char o) {
  if (!exif && o > 0) UseThisExif(new TJpegExif, true);
  if (exif) exif->SetOrientation(o);
}

void TDibIG::DesOrienta() {
  switch (GetOrientation()) {
    case 3: Girate(180); break;
    case 6: Girate(-90); break;
    case 8: Girate(90); break;
    default: return;
  }
  SetOrientation(0);
}

TRectIG TDibIG::RectRot() const {
  const char o = GetOrientation();
  return o == 6 || o == 8 ? TRectIG(0, 0, AHeight(), Width()) : Rect();
}
