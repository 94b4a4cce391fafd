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

// The Windows logical-font record, field by field as Windows lays it out
// (92 bytes), since settings and files carry it.
struct tagLOGFONTW {
  int32_t lfHeight;  // negative: character height; positive: cell height; 0: default
  int32_t lfWidth;
  int32_t lfEscapement;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation;
  int32_t lfWeight;  // 0 default (400), 700 bold
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char16_t lfFaceName[32];
};
using LOGFONTW = tagLOGFONTW;
static_assert(sizeof(LOGFONTW) == 92, "the logical-font record is 92 bytes");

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
// Called with every device context as it goes (DeleteDC, ReleaseDC), so that
// layers keeping state per context forget it before the address is reused.
void SetDeviceContextGoneHook(void (*hook)(HDC dc));
// Deletes a memory device context; its selected bitmap stays alive and is no
// longer selected, its pen, brush and font are let go. False for null, for
// the screen's context and for a window's (ReleaseDC gives those back).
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

// ---- drawing objects --------------------------------------------------
//
// Pens, brushes and fonts are immutable once made, so one object may be
// selected into contexts of several threads at once. Deleting an object that
// is still selected fails (GDI's rule) and leaves it alive.

struct Pen;
struct Brush;
struct Font;
using HPEN = Pen*;
using HBRUSH = Brush*;
using HFONT = Font*;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Styles 1 to 4 dash only pens of width 1 or less; wider ones draw solid, as
// does any style number GDI does not know (PS_INSIDEFRAME too). Width 0 is
// one pixel. Dashes in pixels, on then off: PS_DASH 18 6, PS_DOT 3 3,
// PS_DASHDOT 9 6 3 6, PS_DASHDOTDOT 9 3 3 3 3 3; the gaps take the
// background colour in opaque mode and are left alone in transparent mode.
// Wider pens have round caps and joins (GDI's geometric default).
HPEN CreatePen(int style, int width, COLORREF colour);

constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;
HBRUSH CreateSolidBrush(COLORREF colour);
// An 8 × 8 hatch anchored at the device origin; the gaps take the background
// colour in opaque mode and are left alone in transparent mode. The lines go
// through pixel (0, 0) of each cell: row 0 (horizontal), column 0
// (vertical), x == y (HS_FDIAGONAL, "\"), x == 7 - y (HS_BDIAGONAL, "/") and
// both of a kind (the crosses). An unknown hatch code gives null.
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
// Stock objects: shared, never deleted (DeleteObject answers true and keeps them).
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
HBRUSH GetStockBrush(int index);
HPEN GetStockPen(int index);

// A font from a logical-font description, drawn by Qt: a negative lfHeight
// is the character height in pixels, a positive one the cell height (ascent
// plus descent), 0 the default 16 pixels; lfWeight 0 is 400; italic,
// underline and strike-out as given; lfEscapement turns the text; lfQuality
// 3 (non-antialiased) draws without antialiasing, any other value with it.
// An empty face is "DejaVu Sans"; face names the machine lacks fall back by
// fontconfig. A null description gives null. Fonts are made without a GUI
// application too, but measure and draw only with one: without it the text
// calls below fail (false, 0, a zero size).
HFONT CreateFontIndirectW(const ::tagLOGFONTW* lf);
// The family the font really draws with, UTF-8 (tests pin faces with it).
bool GetFontFamily(HFONT font, char* out, int size);

// Each gives the object it displaced (a new context holds stock objects: a
// black 1-pixel pen, a white brush and the default font, "DejaVu Sans" of 16
// pixels), null on failure.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HFONT font);

// ---- context state ----------------------------------------------------

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Previous mode; 0 on failure.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
// Previous colour; CLR_INVALID on failure.
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);

constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
constexpr unsigned GDI_ERROR = 0xFFFFFFFFu;
// Previous alignment; GDI_ERROR on failure.
unsigned SetTextAlign(HDC dc, unsigned align);

constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
// Previous mode (a new context: BLACKONWHITE); 0 on failure. HALFTONE
// stretches smoothly, the others pick the nearest pixel.
int SetStretchBltMode(HDC dc, int mode);

// Selects a copy of the region as the clip (null: no clip, which answers
// SIMPLEREGION); the region is in device pixels. The kind of the clip,
// RGN_ERROR for a null context.
int SelectClipRgn(HDC dc, HRGN region);

constexpr int MM_TEXT = 1;
// Only MM_TEXT (device pixels) is known: the previous mode, 0 for others.
int SetMapMode(HDC dc, int mode);

// More capability indices. TECHNOLOGY: DT_METAFILE for a recording context,
// DT_RASDISPLAY for every other; LOGPIXELSX/Y: ScreenDpi(); HORZRES/VERTRES:
// the primary screen's size in device pixels (every context is of the
// display), 0 without a GUI application.
constexpr int TECHNOLOGY = 2;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

// ---- lines and shapes ---------------------------------------------------
//
// GDI's edge rules: a line leaves out its end pixel; filled shapes cover
// their bounding rectangle without its right and bottom edges. Nothing is
// antialiased. Everything is clipped to the selected clip region and the
// bitmap. All answer false for a null context, the screen's and a context
// without a bitmap; a recording context (metafiles) records and answers true.
//
// Pixels, exactly:
// - A line of a pen of width 0 or 1 from a to b: one pixel per step along
//   the longer axis, from a up to b left out; on the other axis the pixel
//   nearest the true line, a tie going the way of a's coordinate (round
//   half down of |d minor| × step / |d major|, counted from a). Lines far
//   outside the bitmap cost only their visible pixels.
// - Polylines and outlines: those lines point to point, each leaving out
//   its end (so a closed outline covers every vertex once).
// - Polygon fill: the pixels of CreatePolygonRgn by the fill mode, filled
//   with the brush, then the pen's closed outline.
// - Rectangle(l, t, r, b): the pen's frame on columns l and r − 1 and rows
//   t and b − 1, the brush inside; a PS_NULL pen leaves the brush alone on
//   [l, r − 1) × [t, b − 1), one pixel smaller as GDI does. Coordinates given
//   backwards are swapped.
// - Ellipse, RoundRect and Arc: QPainter's aliased shape inscribed in the
//   same pixel box [l, r) × [t, b); wide pens of lines are QPainter's too,
//   centred on the pixels.
// - Bitmaps of every layout are drawn: bottom-up sections and palette or
//   4-bit bitmaps through a top-down 32-bit copy whose changed pixels are
//   written back (a palette takes the nearest entry).

bool MoveToEx(HDC dc, int x, int y, GdiPoint* previous);
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const GdiPoint* points, int n);
// Filled with the brush by the context's fill mode (ALTERNATE unless set),
// outlined with the pen.
bool Polygon(HDC dc, const GdiPoint* points, int n);
bool PolyPolygon(HDC dc, const GdiPoint* points, const int* counts, int polygons);
int SetPolyFillMode(HDC dc, int mode);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
// The outline of the ellipse in the rectangle, counter-clockwise from the
// ray through `start` to the ray through `end` (equal rays: the whole ellipse).
bool Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// The colour the pixel took (the nearest the bitmap holds), as GDI answers;
// CLR_INVALID outside the surface or clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
// Fills the rectangle (right and bottom excluded) with the brush; no outline.
bool FillRect(HDC dc, const GdiRect& r, HBRUSH brush);

// ---- text ---------------------------------------------------------------

struct GdiSize {
  int32_t cx = 0, cy = 0;
};
constexpr unsigned ETO_OPAQUE = 2;
constexpr unsigned ETO_CLIPPED = 4;
// The text at (x, y) placed by the text alignment (TA_LEFT, TA_CENTER or
// TA_RIGHT of its advance; TA_TOP, TA_BASELINE or TA_BOTTOM of its cell), in
// the selected font and text colour, its cell (advance × ascent + descent)
// over the background colour in opaque mode. ETO_OPAQUE fills `rect` with the
// background colour first, ETO_CLIPPED clips to it; `dx` gives each
// character's advance. The font's escapement turns the text about (x, y).
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const GdiRect* rect, const char16_t* text, int length,
                 const int* dx);
// The advance of the text and the font's cell height; (0, 0) on failure.
bool GetTextExtentPointW(HDC dc, const char16_t* text, int length, GdiSize* size);

struct TEXTMETRICW {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
};
bool GetTextMetricsW(HDC dc, TEXTMETRICW* tm);

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
// Formatted text in the rectangle (length -1: up to a null character).
// Lines break at CR, LF and CR LF unless DT_SINGLELINE; DT_WORDBREAK wraps
// them at spaces to the rectangle's width (a longer word keeps a line of its
// own); DT_END_ELLIPSIS cuts a line that does not fit and ends it with
// "..."; DT_EXPANDTABS stops tabs every eight average character widths.
// Lines are aligned left, DT_CENTER or DT_RIGHT; DT_VCENTER and DT_BOTTOM
// place a single line. '&' marks the next letter as a prefix (underlined,
// "&&" is one '&') unless DT_NOPREFIX. The text is clipped to the rectangle
// unless DT_NOCLIP, over the background colour in opaque mode. With
// DT_CALCRECT nothing is drawn and the rectangle's right and bottom are set
// to the text's extent. The text's height, 0 on failure.
int DrawTextW(HDC dc, const char16_t* text, int length, GdiRect* rect, unsigned format);

// ---- blits ----------------------------------------------------------------

constexpr uint32_t SRCCOPY = 0x00CC0020u;
constexpr uint32_t SRCPAINT = 0x00EE0086u;
constexpr uint32_t SRCAND = 0x008800C6u;
constexpr uint32_t SRCINVERT = 0x00660046u;
constexpr uint32_t PATCOPY = 0x00F00021u;
constexpr uint32_t BLACKNESS = 0x00000042u;
constexpr uint32_t WHITENESS = 0x00FF0062u;
// Copies from the bitmap of `src` (rectangles clipped to both surfaces and
// the clip region) by any ternary raster operation: bit (pattern, source,
// destination) of the code's third byte is the result; the pattern is the
// destination's brush. An operation that reads no source takes a null
// `src`. Copies between 32-bit bitmaps keep the fourth byte (the alpha);
// other sources write it as 255. The source may be the destination itself.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
// Negative sizes mirror, as GDI does. Each destination pixel takes the
// source pixel under its centre, except in HALFTONE mode (Qt's smooth
// scaling of the source rectangle).
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop);
// Pixels laid out by info (any depth CreateDIBSection takes). The source
// rectangle counts rows from the bottom of the picture for bottom-up
// pixels, from the top for top-down ones, as GDI does. The height of the
// source rectangle, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, int usage, uint32_t rop);

constexpr uint8_t AC_SRC_OVER = 0;
constexpr uint8_t AC_SRC_ALPHA = 1;
struct BLENDFUNCTION {
  uint8_t BlendOp = AC_SRC_OVER;
  uint8_t BlendFlags = 0;
  uint8_t SourceConstantAlpha = 255;
  uint8_t AlphaFormat = 0;  // AC_SRC_ALPHA: the source is 32 bits, premultiplied
};
// dst = src × a + dst × (1 − a): with AC_SRC_ALPHA, a per pixel from the
// premultiplied 32-bit source scaled by the constant alpha (every channel,
// the destination's alpha byte too). Stretches by the nearest pixel. False
// for a negative size, a source rectangle that leaves the source's surface
// or per-pixel alpha from a source of another depth; the destination is
// clipped as for BitBlt.
bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend);

struct TRIVERTEX {
  int32_t x = 0, y = 0;
  uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;  // 16-bit channels
};
struct GRADIENT_RECT {
  uint32_t UpperLeft = 0, LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
  uint32_t Vertex1 = 0, Vertex2 = 0, Vertex3 = 0;
};
constexpr uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr uint32_t GRADIENT_FILL_RECT_V = 1;
constexpr uint32_t GRADIENT_FILL_TRIANGLE = 2;
// mesh: GRADIENT_RECT or GRADIENT_TRIANGLE entries by the mode. Rectangles
// cover [left, right) × [top, bottom) of their two vertices, the colour
// linear from the upper-left vertex's to the other's; triangles the pixels of
// their polygon region, coloured by the barycentric weights of each pixel's
// point. 32-bit destinations take the alpha channel too. False for a vertex
// index past nVertices.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, unsigned nVertices, const void* mesh, unsigned nMesh,
                  uint32_t mode);

// The last error of this thread's GDI calls (0 when none): what the blits
// and GradientFill set when they fail, never cleared by a success.
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
uint32_t GetLastError();

// ---- metafiles ------------------------------------------------------------
//
// A recording context remembers every drawing call and state change made
// on it; playing repeats them, in order, on another context. It keeps
// copies of what it needs: the pens, brushes and fonts selected (the caller
// may delete its own once they are deselected), blit sources as they were
// when recorded, DIB bits and texts. It has no pixels: GetPixel fails and no
// bitmap can be selected. Playing leaves the target with the state changes
// recorded but gives it back its own pen, brush and font.

struct Metafile;
using HMETAFILE = Metafile*;
HDC CreateMetaFileW(const char16_t* file);  // only memory metafiles: file must be null
HMETAFILE CloseMetaFile(HDC recording);
bool PlayMetaFile(HDC dc, HMETAFILE metafile);
bool DeleteMetaFile(HMETAFILE metafile);

// ---- windows and monitors -------------------------------------------------
//
// A window is a surface with a back buffer: its device context draws into
// the buffer, and the widget behind it copies the buffer to the screen when
// it paints. The widget layer makes, sizes and destroys window surfaces.

struct Window;
using HWND = Window*;
// A new buffer is white; sizes may be 0 (the buffer then keeps one pixel).
// Null for a negative size.
HWND CreateWindowSurface(int width, int height);
// The buffer keeps what fits of its pixels; new ones are white. Contexts of
// GetDC stay valid.
bool ResizeWindowSurface(HWND window, int width, int height);
// Contexts still out draw nothing from now on; ReleaseDC still frees them.
void DestroyWindowSurface(HWND window);
// The buffer, 32 bits, rows from the top; null for a null window. It is the
// window's: no memory context selects it and DeleteObject refuses it.
HBITMAP WindowBackBuffer(HWND window);
bool GetClientRect(HWND window, GdiRect* rect);
// A new context over the window's buffer, each call its own (null window:
// the screen's context).
HDC GetDC(HWND window);
// Frees a context of GetDC: 1, or 0 when dc is not one of that window's.
int ReleaseDC(HWND window, HDC dc);

struct Monitor;
using HMONITOR = Monitor*;
// The monitor showing most of the window; surfaces have no place on the
// desktop here, so that is the primary one. One handle per screen, valid for
// the life of the process. Null without a GUI application.
HMONITOR MonitorFromWindow(HWND window);
constexpr int MDT_EFFECTIVE_DPI = 0;
// 0 on success (S_OK): the screen's logical DPI. A null or unknown monitor,
// a screen that is gone, another kind or no GUI application fail (E_INVALIDARG).
int GetDpiForMonitor(HMONITOR monitor, int kind, unsigned* dpiX, unsigned* dpiY);
// Logical pixels per inch of the primary screen; 96 without one.
int ScreenDpi();

}  // namespace platform::gdi

// The handle names the system's drawing code is written with.
using HDC = platform::gdi::HDC;
using HBITMAP = platform::gdi::HBITMAP;
using HRGN = platform::gdi::HRGN;
using HPEN = platform::gdi::HPEN;
using HBRUSH = platform::gdi::HBRUSH;
using HFONT = platform::gdi::HFONT;
using HWND = platform::gdi::HWND;
using HMONITOR = platform::gdi::HMONITOR;
using HMETAFILE = platform::gdi::HMETAFILE;
using COLORREF = platform::gdi::COLORREF;
