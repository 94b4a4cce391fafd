#pragma once
// Device contexts, bitmaps and regions, shaped as the drawing code uses GDI.
//
// Handles point at objects of this layer; null is the failed or missing
// handle and every call accepts it (and fails). Objects are independent: no
// table or value is shared between them, so threads may each work on their
// own. A device context is a surface plus drawing state; a memory device
// context draws into the bitmap selected into it. Coordinates follow the GDI
// rule: right and bottom edges are excluded.

#include <cstdint>

namespace platform::gdi {

struct DeviceContext;
struct Bitmap;
struct Region;

using HDC = DeviceContext*;
using HBITMAP = Bitmap*;
using HRGN = Region*;

// The desktop's depth: colours are always shown with 32 bits.
constexpr int kScreenBitsPerPixel = 32;

struct GdiPoint {
  int32_t x = 0, y = 0;
};

struct GdiRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ---- device contexts --------------------------------------------------

// The screen's device context (the desktop window's); give it back with
// ReleaseScreenDC. It has no pixels of its own here.
HDC GetScreenDC();
void ReleaseScreenDC(HDC dc);

// A memory device context like `reference` (null: like the screen). It starts
// with no bitmap selected; null when `reference` is not a device context.
HDC CreateCompatibleDC(HDC reference);
// Deletes a memory device context; its selected bitmap stays alive and is no
// longer selected. False for null or for the screen's context.
bool DeleteDC(HDC dc);

// Capability indices of GetDeviceCaps.
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
// The device's value for `index`; 0 for a null context or an unknown index.
int GetDeviceCaps(HDC dc, int index);

// ---- bitmaps ----------------------------------------------------------

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr int DIB_RGB_COLORS = 0;

// The 40-byte header of a device-independent bitmap, field by field.
struct BITMAPINFOHEADER {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored from the top
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t compression = BI_RGB;
  uint32_t size_image = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};

// Header followed by the three channel masks (BI_BITFIELDS: red, green, blue
// in colours[0..2]) or the palette (blue, green, red, 0 per 32-bit entry). A
// palette of colours_used entries, or 2^bit_count when that is 0.
struct BITMAPINFO {
  BITMAPINFOHEADER header;
  uint32_t colours[256] = {};
};

// A bitmap over pixel memory owned by the section, of 1, 4, 8, 16, 24 or 32
// bits per pixel, compression BI_RGB or (16 and 32 bits) BI_BITFIELDS. The
// pixel memory is zeroed and its address goes to *bits (null on failure).
// `dc` gives only the palette's meaning; usage must be DIB_RGB_COLORS. Null
// for a missing header, a size of zero, an unknown depth or compression, or
// when the memory cannot be had.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, int usage, void** bits);
// A bitmap with the format of the device (32 bits), w × h, pixels zeroed.
// Null when w or h is below 1 or the memory cannot be had.
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);

// What GetObject tells of a bitmap.
struct BitmapDescription {
  int32_t width = 0;
  int32_t height = 0;  // always positive
  int32_t width_bytes = 0;
  uint16_t planes = 0;
  uint16_t bits_pixel = 0;
  void* bits = nullptr;  // DIB sections only
};
bool GetObject(HBITMAP bitmap, BitmapDescription& out);

// Copies rows of `bitmap` into `bits`, laid out by info's header (its width
// must be the bitmap's; depth 1, 4, 8, 16, 24 or 32, BI_RGB or BI_BITFIELDS;
// the height's sign gives the row order). Rows count from the bottom of the
// picture in both: rows start .. start + lines - 1, as many as both hold.
// True-colour targets take any depth; palette depths only their own, and
// then info's palette is filled too. Gives the rows copied, 0 on failure.
// With bits null only the header is filled (size, depth, compression and
// masks, image size of the bitmap).
int GetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, void* bits, BITMAPINFO* info,
              int usage);

// Selects `bitmap` into the memory context `dc` and gives the bitmap it
// displaced; a new memory context holds a 1 × 1 one-bit stock bitmap, so a
// success is never null. A bitmap is selected into one context at a time.
// Null on failure, with nothing changed.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
// False for null, for a context's stock bitmap and for a bitmap still
// selected into a context (GDI's rule: it would leave the context dangling).
bool DeleteObject(HBITMAP bitmap);

// ---- regions ----------------------------------------------------------

// Region kinds, as GetRgnBox and CombineRgn give them.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Combine modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Coordinates are limited to ±2^27, the range GDI regions hold.
constexpr int32_t kRegionLimit = 1 << 27;

// The rectangle, normalised; empty when it has no width or height.
HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// A polygon of n points (closed implicitly). Pixel (x, y) is in the region
// when the point (x, y) is inside by the fill mode, an edge crossing the row
// counting for x at or right of it: left and top edges included, right and
// bottom excluded. Fewer than 3 points or an unknown mode give an empty region.
HRGN CreatePolygonRgn(const GdiPoint* points, int n, int mode);
// Several polygons, counts[i] points each, filled together (the winding
// numbers of all of them add up). Null when a count is negative.
HRGN CreatePolyPolygonRgn(const GdiPoint* points, const int* counts, int polygons, int mode);
bool DeleteObject(HRGN region);

// dest = a combined with b by the mode (b unused with RGN_COPY); dest may be
// a or b. The kind of the result, or RGN_ERROR for a null handle or an
// unknown mode (dest unchanged).
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
// True when any pixel of the (normalised) rectangle is in the region.
bool RectInRegion(HRGN region, const GdiRect& r);
bool PtInRegion(HRGN region, int32_t x, int32_t y);
// The bounding box (all zeros for an empty region) and the region's kind.
int GetRgnBox(HRGN region, GdiRect& box);

}  // namespace platform::gdi

// The handle names the system's drawing code is written with.
using HDC = platform::gdi::HDC;
using HBITMAP = platform::gdi::HBITMAP;
using HRGN = platform::gdi::HRGN;
