#pragma once
// The objects behind the GDI handles. Only platform/gdi includes this: it
// holds Qt types, which the rest of the system reaches through gdi.h alone.

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform::gdi {

struct Window;

struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;  // DIB sections: negative when the rows run from the top
  int32_t bpp = 0;
  uint32_t compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue at 16 and 32 bits
  std::vector<uint32_t> palette;  // blue, green, red, 0
  uint8_t* pixels = nullptr;      // calloc'ed, owned
  int32_t stride = 0;             // bytes per row, a multiple of 4
  bool section = false;           // a DIB section: its pixels are handed out
  bool stock = false;             // a context's default bitmap or a window's buffer, owned by it
  DeviceContext* selected_in = nullptr;

  ~Bitmap();
  int32_t Rows() const { return height < 0 ? -height : height; }
  bool TopDown() const { return height < 0 || !section; }
  // Memory row of the image row `y` counted from the top.
  uint8_t* Row(int32_t y) const { return pixels + int64_t(TopDown() ? y : Rows() - 1 - y) * stride; }
};

// Pens, brushes and fonts count the contexts they are selected into, which
// may belong to several threads: deleting one that is selected fails.
struct DrawingObject {
  bool stock = false;  // shared, never deleted
  std::atomic<int> selections{0};
};

struct Pen : DrawingObject {
  int style = PS_SOLID;  // PS_NULL, or a dash style only at width <= 1
  int width = 1;         // 0 is drawn as 1
  COLORREF colour = 0;
};

struct Brush : DrawingObject {
  enum Kind { kSolid, kHatch, kNull } kind = kSolid;
  int hatch = 0;
  COLORREF colour = 0;
};

struct Font : DrawingObject {
  ::tagLOGFONTW lf{};
  // Character (em) height in pixels, resolved from lfHeight when made.
  int pixel_size = 16;
  // A positive lfHeight made without a GUI application is a cell height
  // still to be turned into a character height.
  bool cell_height_pending = false;
};

struct Metafile;

// The state GDI keeps per device context; a new context holds GDI's defaults.
struct DeviceContext {
  bool screen = false;
  Bitmap* selected = nullptr;  // memory contexts: never null while alive
  Bitmap* stock = nullptr;     // the 1 × 1 default bitmap, owned

  Pen* pen = nullptr;  // never null: the stock objects until others are selected
  Brush* brush = nullptr;
  Font* font = nullptr;
  int bk_mode = OPAQUE;
  COLORREF bk_colour = 0xFFFFFF;
  COLORREF text_colour = 0;
  unsigned text_align = TA_LEFT | TA_TOP;
  int stretch_mode = BLACKONWHITE;
  int fill_mode = ALTERNATE;
  int map_mode = MM_TEXT;
  bool clipped = false;  // a clip region is selected
  QRegion clip;          // device pixels
  QPoint position;       // MoveToEx/LineTo
  int dash_phase = 0;    // where a styled thin pen's pattern goes on at the next LineTo

  bool window_dc = false;                 // a context of GetDC over a window's buffer
  Window* window = nullptr;               // null once the window is gone
  std::unique_ptr<Metafile> recording;    // a recording context of CreateMetaFileW

  DeviceContext();
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
};

struct Region {
  QRegion area;
};

// A window's surface: a 32-bit top-down buffer (marked stock, so that no
// memory context selects it and DeleteObject leaves it) and the contexts
// GetDC handed out, which lose their bitmap when the window goes.
struct Window {
  Bitmap* buffer = nullptr;  // owned
  int width = 0, height = 0;
  std::mutex lock;  // guards contexts
  std::vector<DeviceContext*> contexts;
  ~Window() { delete buffer; }
};

// A memory metafile: the calls recorded, and copies of the objects that were
// selected while recording, which the calls select when played.
struct Metafile {
  std::vector<std::function<void(HDC)>> calls;
  std::vector<std::unique_ptr<Pen>> pens;
  std::vector<std::unique_ptr<Brush>> brushes;
  std::vector<std::unique_ptr<Font>> fonts;
};

// True (and the call appended to the recording) when `dc` records.
template <class Call>
bool Record(HDC dc, Call&& call) {
  if (!dc || !dc->recording) return false;
  dc->recording->calls.emplace_back(std::forward<Call>(call));
  return true;
}

// A QImage over the pixels of a bitmap whose rows run from the top, for the
// depths QImage can address in place; a null image otherwise (bottom-up rows,
// 4 bits, unusual masks).
QImage ImageView(Bitmap& bitmap);

// Pixel (x, y) of the bitmap, counted from the top, as 0x00RRGGBB; any depth.
uint32_t ReadPixel(const Bitmap& bitmap, int x, int y);
// Writes 0x00RRGGBB at (x, y): palette bitmaps take the nearest entry, 32-bit
// pixels of the default layout an alpha byte of 255 (as QPainter writes them).
void WritePixel(Bitmap& bitmap, int x, int y, uint32_t rgb);
// The 32-bit value of a pixel of a 32-bit bitmap with the default channel
// layout, alpha included; the blits copy and blend it whole.
bool IsPlain32(const Bitmap& bitmap);

// The pixels GDI takes for polygons, as CreatePolyPolygonRgn makes them.
QRegion PolygonArea(const GdiPoint* points, const int* counts, int polygons, int mode);

// The default font of a new context; made once, thread-safely.
Font* DefaultFont();

// 0x00BBGGRR to 0x00RRGGBB and back.
inline uint32_t RgbOf(COLORREF c) { return (c & 0xFFu) << 16 | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
inline COLORREF ColorRefOf(uint32_t rgb) { return RgbOf(rgb); }

// Sets this thread's last error.
void SetLastError(uint32_t code);

}  // namespace platform::gdi
