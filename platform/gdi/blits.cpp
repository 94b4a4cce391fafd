// Copying pixels between contexts, blending and gradients.

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/bytes.h"
#include "platform/gdi/paint.h"

namespace platform::gdi {

namespace {

uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

uint8_t RopCode(uint32_t rop) { return uint8_t(rop >> 16); }
// Whether the ternary operation reads the source or the pattern at all.
bool UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
bool UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

// The ternary raster operation on every bit: bit (p s d) of `code` is the
// result for those three input bits.
uint32_t Ternary(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int c = 0; c < 8; ++c)
    if (code & (1 << c)) out |= ((c & 4) ? p : ~p) & ((c & 2) ? s : ~s) & ((c & 1) ? d : ~d);
  return out;
}

// The brush's pixel at device (x, y), as the pattern of a raster operation.
uint32_t PatternAt(const DeviceContext& dc, int x, int y) {
  const Brush& b = *dc.brush;
  if (b.kind == Brush::kNull) return 0;
  if (b.kind == Brush::kHatch && !((HatchRows(b.hatch)[y & 7] >> (7 - (x & 7))) & 1)) return RgbOf(dc.bk_colour);
  return RgbOf(b.colour);
}

// A pixel of a blit's source: 0xAARRGGBB, alpha kept from plain 32-bit
// pixels and 255 for every other layout.
uint32_t SourcePixel(const Bitmap& b, bool plain, int x, int y) {
  if (plain) return LoadLE32(b.Row(y) + 4 * x);
  return 0xFF000000u | ReadPixel(b, x, y);
}

// A top-down 32-bit section with a copy of [x, x + w) × [y, y + h) of the
// bitmap (what lies outside it stays 0): what a recording keeps of a source.
std::shared_ptr<Bitmap> Snapshot(const Bitmap& b, int x, int y, int w, int h) {
  BITMAPINFO info;
  info.header.width = std::max(w, 1);
  info.header.height = -std::max(h, 1);
  info.header.bit_count = 32;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr);
  if (!copy) return nullptr;
  const bool plain = IsPlain32(b);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (x + i >= 0 && x + i < b.width && y + j >= 0 && y + j < b.Rows())
        StoreLE32(copy->Row(j) + 4 * i, SourcePixel(b, plain, x + i, y + j));
  return std::shared_ptr<Bitmap>(copy, [](Bitmap* p) { DeleteObject(p); });
}

// Runs `call` with a memory context holding the snapshot.
template <class Call>
void WithSnapshot(const std::shared_ptr<Bitmap>& snapshot, Call&& call) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP old = SelectObject(dc, snapshot.get());
  if (old) call(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
}

// One axis of a stretch: destination [d0, d0 + dn) from source [s0, s0 + sn),
// mirrored when the signs of the sizes differ, as GDI does.
struct Axis {
  int64_t d0 = 0, dn = 0, s0 = 0, sn = 0;
  bool mirror = false;
  Axis(int64_t d, int64_t dsize, int64_t s, int64_t ssize) {
    mirror = (dsize < 0) != (ssize < 0);
    d0 = dsize < 0 ? d + dsize : d;
    dn = dsize < 0 ? -dsize : dsize;
    s0 = ssize < 0 ? s + ssize : s;
    sn = ssize < 0 ? -ssize : ssize;
  }
  // The source coordinate of destination pixel d: the one under its centre.
  int64_t Source(int64_t d) const {
    int64_t u = d - d0;
    if (mirror) u = dn - 1 - u;
    return s0 + (2 * u + 1) * sn / (2 * dn);
  }
};

// The general blit: the source rectangle onto the destination one, stretched
// by the context's mode (HALFTONE smooth, the others the nearest pixel), with
// the raster operation. Source pixels outside the source bitmap leave the
// destination alone. `src` may be null when the operation reads no source.
bool Transfer(DeviceContext& dst, Bitmap& target, const Axis& ax, const Axis& ay, const Bitmap* src, uint32_t rop) {
  const uint8_t code = RopCode(rop);
  const bool needSource = UsesSource(code), needPattern = UsesPattern(code);
  if (needSource && !src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (ax.dn == 0 || ay.dn == 0 || (needSource && (ax.sn == 0 || ay.sn == 0))) return true;
  const QRegion area =
      DrawableArea(dst, target).intersected(QRect(int(ax.d0), int(ay.d0), int(std::min<int64_t>(ax.dn, INT32_MAX)),
                                                  int(std::min<int64_t>(ay.dn, INT32_MAX))));
  if (area.isEmpty()) return true;

  // Reading and writing one bitmap: read from a copy of the source rectangle.
  std::shared_ptr<Bitmap> copy;
  int64_t ox = 0, oy = 0;  // source coordinates of the copy's origin
  if (needSource && src == &target) {
    copy = Snapshot(*src, int(ax.s0), int(ay.s0), int(ax.sn), int(ay.sn));
    if (!copy) return false;
    ox = ax.s0, oy = ay.s0;
  }
  // HALFTONE: the source rectangle scaled smoothly once, then read 1:1.
  QImage smooth;
  const bool halftone =
      needSource && dst.stretch_mode == HALFTONE && (ax.sn != ax.dn || ay.sn != ay.dn) && ax.dn < 65536 && ay.dn < 65536;
  if (halftone) {
    QImage part(int(ax.sn), int(ay.sn), QImage::Format_ARGB32);
    part.fill(0);
    const bool plain = IsPlain32(*src);
    for (int j = 0; j < part.height(); ++j)
      for (int i = 0; i < part.width(); ++i) {
        const int64_t x = ax.s0 + i, y = ay.s0 + j;
        if (x >= 0 && x < src->width && y >= 0 && y < src->Rows())
          part.setPixel(i, j, SourcePixel(*src, plain, int(x), int(y)) | 0xFF000000u);
      }
    smooth = part.scaled(int(ax.dn), int(ay.dn), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .mirrored(ax.mirror, ay.mirror);
  }
  const Bitmap* from = copy ? copy.get() : src;
  const bool fromPlain = from && IsPlain32(*from);
  const bool toPlain = IsPlain32(target);
  // A plain copy one to one between 32-bit bitmaps is a copy of row spans:
  // what every repaint of a view from its back buffer does.
  if (code == 0xCC && !halftone && fromPlain && toPlain && ax.sn == ax.dn && ay.sn == ay.dn && !ax.mirror &&
      !ay.mirror) {
    for (const QRect& r : area) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const int64_t sy = ay.s0 + (y - ay.d0) - oy;
        if (sy < 0 || sy >= from->Rows()) continue;
        // Destination columns whose source lies inside the source bitmap.
        const int64_t dx = ax.s0 - ax.d0 - ox;  // source x = destination x + dx
        const int64_t x0 = std::max<int64_t>(r.left(), -dx);
        const int64_t x1 = std::min<int64_t>(r.right() + 1, from->width - dx);
        if (x0 >= x1) continue;
        std::memmove(target.Row(y) + 4 * x0, from->Row(int(sy)) + 4 * (x0 + dx), size_t(4 * (x1 - x0)));
      }
    }
    return true;
  }
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const int64_t sy = halftone ? y - ay.d0 : ay.Source(y) - oy;
      for (int x = r.left(); x <= r.right(); ++x) {
        uint32_t s = 0;
        if (halftone) {
          s = smooth.pixel(int(x - ax.d0), int(sy)) & 0xFFFFFFu;
        } else if (needSource) {
          const int64_t sx = ax.Source(x) - ox;
          if (sx < 0 || sy < 0 || sx >= from->width || sy >= from->Rows()) continue;
          s = SourcePixel(*from, fromPlain, int(sx), int(sy));
        }
        const uint32_t p = needPattern ? 0xFF000000u | PatternAt(dst, x, y) : 0;
        if (toPlain) {
          uint8_t* at = target.Row(y) + 4 * x;
          uint32_t v = Ternary(code, p, s, LoadLE32(at));
          if (!fromPlain) v |= 0xFF000000u;  // sources without alpha are opaque
          StoreLE32(at, v);
        } else {
          WritePixel(target, x, y, Ternary(code, p, s, ReadPixel(target, x, y)) & 0xFFFFFFu);
        }
      }
    }
  }
  return true;
}

// Validated DIB bits as a bitmap that does not own them.
struct DibView {
  Bitmap bitmap;
  bool ok = false;
  DibView(const void* bits, const BITMAPINFO* info) {
    if (!bits || !info) return;
    const BITMAPINFOHEADER& h = info->header;
    const int bpp = h.bit_count;
    const bool depth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    if (h.size < 40 || !depth || h.width < 1 || h.height == 0 || h.height == INT32_MIN) return;
    if (h.compression != BI_RGB && !(h.compression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return;
    const int64_t stride = ((int64_t(h.width) * bpp + 31) & ~int64_t(31)) / 8;
    const int64_t rows = h.height < 0 ? -int64_t(h.height) : h.height;
    if (stride * rows > INT32_MAX) return;
    bitmap.width = h.width;
    bitmap.height = h.height;
    bitmap.bpp = bpp;
    bitmap.compression = h.compression;
    bitmap.stride = int32_t(stride);
    bitmap.section = true;  // the height's sign gives the row order
    if (h.compression == BI_BITFIELDS) std::memcpy(bitmap.masks, info->colours, sizeof bitmap.masks);
    if (bpp <= 8) {
      const uint32_t full = 1u << bpp;
      const uint32_t n = h.colours_used && h.colours_used < full ? h.colours_used : full;
      bitmap.palette.assign(info->colours, info->colours + n);
    }
    bitmap.pixels = static_cast<uint8_t*>(const_cast<void*>(bits));
    ok = true;
  }
  ~DibView() { bitmap.pixels = nullptr; }  // the caller's memory
  int64_t Bytes() const { return int64_t(bitmap.stride) * bitmap.Rows(); }
};

}  // namespace

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop) {
  if (!dst) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const bool needSource = UsesSource(RopCode(rop));
  const Bitmap* source = needSource ? DrawingTarget(src) : nullptr;
  if (needSource && !source) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (dst->recording) {
    if (!needSource) return Record(dst, [=](HDC t) { StretchBlt(t, x, y, w, h, nullptr, 0, 0, sw, sh, rop); });
    const Axis ax(x, w, sx, sw), ay(y, h, sy, sh);
    auto snap = Snapshot(*source, int(ax.s0), int(ay.s0), int(ax.sn), int(ay.sn));
    if (!snap) return false;
    return Record(dst, [=](HDC t) {
      WithSnapshot(snap, [&](HDC s) { StretchBlt(t, x, y, w, h, s, sw < 0 ? -sw : 0, sh < 0 ? -sh : 0, sw, sh, rop); });
    });
  }
  Bitmap* target = DrawingTarget(dst);
  if (!target) return false;
  return Transfer(*dst, *target, Axis(x, w, sx, sw), Axis(y, h, sy, sh), source, rop);
}

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) {
  if (w < 0 || h < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // One to one: the stretch mode never applies.
  if (dst && !dst->recording && dst->stretch_mode == HALFTONE) {
    const int mode = dst->stretch_mode;
    dst->stretch_mode = COLORONCOLOR;
    const bool done = StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
    dst->stretch_mode = mode;
    return done;
  }
  return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, int usage, uint32_t rop) {
  if (!dc || usage != DIB_RGB_COLORS) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  const bool needSource = UsesSource(RopCode(rop));
  DibView view(bits, info);
  if (needSource && !view.ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int lines = sh < 0 ? -sh : sh;
  if (dc->recording) {
    if (!needSource) {
      Record(dc, [=](HDC t) { StretchDIBits(t, x, y, w, h, sx, sy, sw, sh, nullptr, nullptr, DIB_RGB_COLORS, rop); });
      return lines;
    }
    auto kept = std::make_shared<std::pair<BITMAPINFO, std::vector<uint8_t>>>();
    kept->first = *info;
    const auto* from = static_cast<const uint8_t*>(bits);
    kept->second.assign(from, from + view.Bytes());
    Record(dc, [=](HDC t) {
      StretchDIBits(t, x, y, w, h, sx, sy, sw, sh, kept->second.data(), &kept->first, DIB_RGB_COLORS, rop);
    });
    return lines;
  }
  Bitmap* target = DrawingTarget(dc);
  if (!target) return 0;
  // Bottom-up pixels count the source rectangle's rows from the picture's
  // bottom: its top row is rows − sy − sh counted from the top.
  int64_t top = sy;
  if (view.ok && !view.bitmap.TopDown()) top = int64_t(view.bitmap.Rows()) - sy - sh;
  if (!Transfer(*dc, *target, Axis(x, w, sx, sw), Axis(y, h, top, sh), view.ok ? &view.bitmap : nullptr, rop))
    return 0;
  return lines;
}

bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) {
  const Bitmap* source = DrawingTarget(src);
  if (!dst || !source) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
  if (w < 0 || h < 0 || sw < 0 || sh < 0 || sx < 0 || sy < 0 || int64_t(sx) + sw > source->width ||
      int64_t(sy) + sh > source->Rows() || blend.BlendOp != AC_SRC_OVER || (perPixel && source->bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (dst->recording) {
    auto snap = Snapshot(*source, sx, sy, sw, sh);
    if (!snap) return false;
    return Record(dst, [=](HDC t) {
      WithSnapshot(snap, [&](HDC s) { AlphaBlend(t, x, y, w, h, s, 0, 0, sw, sh, blend); });
    });
  }
  Bitmap* target = DrawingTarget(dst);
  if (!target) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
  const Axis ax(x, w, sx, sw), ay(y, h, sy, sh);
  const QRegion area = DrawableArea(*dst, *target).intersected(QRect(x, y, w, h));
  std::shared_ptr<Bitmap> copy;
  const Bitmap* from = source;
  int ox = 0, oy = 0;
  if (source == target) {
    copy = Snapshot(*source, sx, sy, sw, sh);
    if (!copy) return false;
    from = copy.get(), ox = sx, oy = sy;
  }
  const bool fromPlain = IsPlain32(*from), toPlain = IsPlain32(*target);
  const uint32_t constant = blend.SourceConstantAlpha;
  for (const QRect& r : area) {
    for (int py = r.top(); py <= r.bottom(); ++py) {
      const int srcY = int(ay.Source(py)) - oy;
      for (int px = r.left(); px <= r.right(); ++px) {
        const uint32_t s = SourcePixel(*from, fromPlain, int(ax.Source(px)) - ox, srcY);
        const uint32_t d = toPlain ? LoadLE32(target->Row(py) + 4 * px) : 0xFF000000u | ReadPixel(*target, px, py);
        // Premultiplied: the source scaled by the constant, over what is there.
        const uint32_t a = perPixel ? Div255(((s >> 24) & 0xFF) * constant) : 0;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
          uint32_t v;
          if (perPixel) {
            v = Div255(sc * constant) + Div255(dc * (255 - a));
          } else {
            v = Div255(sc * constant + dc * (255 - constant));
          }
          out |= std::min<uint32_t>(v, 255) << shift;
        }
        if (toPlain) StoreLE32(target->Row(py) + 4 * px, out);
        else WritePixel(*target, px, py, out & 0xFFFFFFu);
      }
    }
  }
  return true;
}

bool GradientFill(HDC dc, const TRIVERTEX* vertices, unsigned nVertices, const void* mesh, unsigned nMesh,
                  uint32_t mode) {
  if (!dc || !vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return false;
  }
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
  for (unsigned i = 0; i < nMesh; ++i) {
    const bool ok = mode == GRADIENT_FILL_TRIANGLE
                        ? triangles[i].Vertex1 < nVertices && triangles[i].Vertex2 < nVertices &&
                              triangles[i].Vertex3 < nVertices
                        : rects[i].UpperLeft < nVertices && rects[i].LowerRight < nVertices;
    if (!ok) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
  }
  if (dc->recording) {
    std::vector<TRIVERTEX> v(vertices, vertices + nVertices);
    std::vector<uint8_t> m(static_cast<const uint8_t*>(mesh),
                           static_cast<const uint8_t*>(mesh) +
                               size_t(nMesh) * (mode == GRADIENT_FILL_TRIANGLE ? sizeof(GRADIENT_TRIANGLE)
                                                                               : sizeof(GRADIENT_RECT)));
    return Record(dc, [v, m, nVertices, nMesh, mode](HDC t) { GradientFill(t, v.data(), nVertices, m.data(), nMesh, mode); });
  }
  Bitmap* target = DrawingTarget(dc);
  if (!target) return false;
  const QRegion drawable = DrawableArea(*dc, *target);
  const bool plain = IsPlain32(*target);
  // 16-bit channels, red, green, blue, alpha.
  auto channels = [](const TRIVERTEX& v) { return std::array<double, 4>{double(v.Red), double(v.Green), double(v.Blue), double(v.Alpha)}; };
  auto put = [&](int x, int y, const std::array<double, 4>& c) {
    uint32_t v8[4];
    for (int k = 0; k < 4; ++k) v8[k] = uint32_t(std::clamp(c[k], 0.0, 65535.0)) >> 8;
    const uint32_t rgb = v8[0] << 16 | v8[1] << 8 | v8[2];
    if (plain) StoreLE32(target->Row(y) + 4 * x, v8[3] << 24 | rgb);
    else WritePixel(*target, x, y, rgb);
  };
  for (unsigned i = 0; i < nMesh; ++i) {
    if (mode == GRADIENT_FILL_TRIANGLE) {
      const TRIVERTEX& a = vertices[triangles[i].Vertex1];
      const TRIVERTEX& b = vertices[triangles[i].Vertex2];
      const TRIVERTEX& c = vertices[triangles[i].Vertex3];
      const GdiPoint corners[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
      int three = 3;
      const QRegion area = PolygonArea(corners, &three, 1, WINDING).intersected(drawable);
      const double det = double(b.y - c.y) * (a.x - c.x) + double(c.x - b.x) * (a.y - c.y);
      if (det == 0) continue;
      const auto ca = channels(a), cb = channels(b), cc = channels(c);
      for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) {
            // Barycentric weights of the pixel's point.
            const double wa = (double(b.y - c.y) * (x - c.x) + double(c.x - b.x) * (y - c.y)) / det;
            const double wb = (double(c.y - a.y) * (x - c.x) + double(a.x - c.x) * (y - c.y)) / det;
            const double wc = 1 - wa - wb;
            std::array<double, 4> col;
            for (int k = 0; k < 4; ++k) col[k] = wa * ca[k] + wb * cb[k] + wc * cc[k];
            put(x, y, col);
          }
      continue;
    }
    const TRIVERTEX& u = vertices[rects[i].UpperLeft];
    const TRIVERTEX& v = vertices[rects[i].LowerRight];
    const int left = std::min(u.x, v.x), right = std::max(u.x, v.x);
    const int top = std::min(u.y, v.y), bottom = std::max(u.y, v.y);
    if (right <= left || bottom <= top) continue;
    const QRegion area = drawable.intersected(QRect(left, top, right - left, bottom - top));
    const auto cu = channels(u), cv = channels(v);
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    const double from = horizontal ? u.x : u.y, span = horizontal ? double(v.x) - u.x : double(v.y) - u.y;
    for (const QRect& r : area)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          const double t = ((horizontal ? x : y) - from) / span;
          std::array<double, 4> col;
          for (int k = 0; k < 4; ++k) col[k] = cu[k] + (cv[k] - cu[k]) * t;
          put(x, y, col);
        }
  }
  return true;
}

}  // namespace platform::gdi
