#include "platform/vcl/cursors.h"

#include <QImage>
#include <QPixmap>

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/vcl/cursors_qt.h"

namespace gdi = platform::gdi;

namespace platform::vcl {

struct Cursor {
  int shape = -1;  // a Qt::CursorShape, or -1 for a picture
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint32_t> argb;  // top-down rows, 0xAARRGGBB
  bool shared = false;
};

namespace {

// The class library's built-in numbers, 0 down to -22, as Qt's shapes
// (-5 is the older name of the four-way size cursor).
const Qt::CursorShape kBuiltIn[] = {
    Qt::ArrowCursor,        Qt::BlankCursor,    Qt::ArrowCursor,    Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::SizeAllCursor,      Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
    Qt::UpArrowCursor,      Qt::WaitCursor,     Qt::DragMoveCursor, Qt::ForbiddenCursor, Qt::SplitHCursor,
    Qt::SplitVCursor,       Qt::DragCopyCursor, Qt::WaitCursor,     Qt::ForbiddenCursor, Qt::BusyCursor,
    Qt::WhatsThisCursor,    Qt::PointingHandCursor, Qt::SizeAllCursor,
};
constexpr int kBuiltInCount = int(sizeof kBuiltIn / sizeof kBuiltIn[0]);

bool IsBuiltIn(TCursor n) { return n <= 0 && -n < kBuiltInCount; }

// The program's cursor resources that a shape of the desktop stands for;
// the others (the zoom lens, among them) have none.
const std::pair<const char*, Qt::CursorShape> kResources[] = {
    {"CursorMano", Qt::OpenHandCursor},         {"CursorManoCerrada", Qt::ClosedHandCursor},
    {"CursorEditLinea", Qt::CrossCursor},       {"CursorSeleccion", Qt::ArrowCursor},
    {"CursorDragPlus", Qt::DragCopyCursor},     {"CursorUp", Qt::UpArrowCursor},
    {"CursorDown", Qt::SizeVerCursor},          {"CursorLeft", Qt::SizeHorCursor},
    {"CursorRight", Qt::SizeHorCursor},         {"CursorPincelCirc", Qt::CrossCursor},
    {"CursorUpLeft", Qt::SizeFDiagCursor},      {"CursorUpRight", Qt::SizeBDiagCursor},
    {"CursorDownLeft", Qt::SizeBDiagCursor},    {"CursorDownRight", Qt::SizeFDiagCursor},
    {"CursorArrowMinus", Qt::ArrowCursor},      {"CursorMoveTrackPoint", Qt::SizeAllCursor},
    {"CursorAddTrackPoint", Qt::DragCopyCursor}, {"CursorDrawTrack", Qt::CrossCursor},
};

// Shared shapes live as long as the process.
Cursor* SharedShape(Qt::CursorShape shape) {
  static std::mutex lock;
  static std::map<int, Cursor> shapes;
  std::lock_guard<std::mutex> hold(lock);
  Cursor& c = shapes[int(shape)];
  c.shape = int(shape);
  c.shared = true;
  return &c;
}

// The bitmap's pixels as 32-bit top-down rows; false when it cannot be read.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& out) {
  gdi::BITMAPINFO info;
  info.header.width = width;
  info.header.height = -height;
  info.header.bit_count = 32;
  out.assign(size_t(width) * size_t(height), 0);
  HDC dc = gdi::CreateCompatibleDC(nullptr);
  const bool read =
      dc && gdi::GetDIBits(dc, bitmap, 0, unsigned(height), out.data(), &info, gdi::DIB_RGB_COLORS) == height;
  gdi::DeleteDC(dc);
  return read;
}

std::mutex g_tableLock;
std::map<TCursor, HCURSOR> g_table;

}  // namespace

HCURSOR CreateCursorFromIcon(HICON icon) {
  gdi::ICONINFO info;
  if (!icon || !gdi::GetIconInfo(icon, &info)) return nullptr;
  HCURSOR made = nullptr;
  gdi::BitmapDescription d;
  if (info.hbmColor && gdi::GetObject(info.hbmColor, d) && d.width > 0 && d.height > 0) {
    std::vector<uint32_t> colour, mask;
    if (ReadPixels(info.hbmColor, d.width, d.height, colour) && ReadPixels(info.hbmMask, d.width, d.height, mask)) {
      bool alpha = false;
      if (d.bits_pixel == 32)
        for (uint32_t p : colour) alpha |= (p >> 24) != 0;
      for (size_t i = 0; i < colour.size(); ++i) {
        if (!alpha) colour[i] = (mask[i] & 0xFFFFFFu) ? 0u : (colour[i] | 0xFF000000u);
      }
      made = new (std::nothrow) Cursor;
      if (made) {
        made->width = d.width;
        made->height = d.height;
        made->hotX = int(info.xHotspot);
        made->hotY = int(info.yHotspot);
        made->argb = std::move(colour);
      }
    }
  }
  gdi::DeleteObject(info.hbmColor);
  gdi::DeleteObject(info.hbmMask);
  return made;
}

HCURSOR LoadCursor(gdi::HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  for (const auto& [resource, shape] : kResources)
    if (std::string_view(resource) == name) return SharedShape(shape);
  return nullptr;
}

bool DestroyCursor(HCURSOR cursor) {
  if (!cursor || cursor->shared) return false;
  delete cursor;
  return true;
}

int CursorShape(HCURSOR cursor) { return cursor ? cursor->shape : -1; }

bool CursorPicture(HCURSOR cursor, int& width, int& height, int& hotX, int& hotY) {
  width = height = hotX = hotY = 0;
  if (!cursor || cursor->shape >= 0) return false;
  width = cursor->width;
  height = cursor->height;
  hotX = cursor->hotX;
  hotY = cursor->hotY;
  return true;
}

uint32_t CursorPixel(HCURSOR cursor, int x, int y) {
  if (!cursor || cursor->shape >= 0 || x < 0 || y < 0 || x >= cursor->width || y >= cursor->height) return 0;
  return cursor->argb[size_t(y) * size_t(cursor->width) + size_t(x)];
}

HCURSOR TCursorTable::operator[](TCursor number) const {
  if (IsBuiltIn(number)) return SharedShape(kBuiltIn[-number]);
  std::lock_guard<std::mutex> hold(g_tableLock);
  auto it = g_table.find(number);
  return it == g_table.end() ? nullptr : it->second;
}

bool TCursorTable::Set(TCursor number, HCURSOR cursor) {
  if (IsBuiltIn(number)) {
    DestroyCursor(cursor);
    return false;
  }
  HCURSOR old = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_tableLock);
    HCURSOR& slot = g_table[number];
    old = slot;
    slot = cursor;
    if (!cursor) g_table.erase(number);
  }
  if (old != cursor) DestroyCursor(old);
  return true;
}

void TCursorTable::Clear() {
  std::map<TCursor, HCURSOR> gone;
  {
    std::lock_guard<std::mutex> hold(g_tableLock);
    gone.swap(g_table);
  }
  for (auto& entry : gone) DestroyCursor(entry.second);
}

QCursor QtCursor(HCURSOR cursor) {
  if (!cursor) return QCursor(Qt::ArrowCursor);
  if (cursor->shape >= 0) return QCursor(Qt::CursorShape(cursor->shape));
  const QImage image(reinterpret_cast<const uchar*>(cursor->argb.data()), cursor->width, cursor->height,
                     cursor->width * 4, QImage::Format_ARGB32);
  return QCursor(QPixmap::fromImage(image.copy()), cursor->hotX, cursor->hotY);
}

QCursor QtCursor(TCursor number) { return QtCursor(Screen->Cursors[number]); }

}  // namespace platform::vcl

namespace {
platform::vcl::TScreen g_screen;
}
platform::vcl::TScreen* const Screen = &g_screen;
