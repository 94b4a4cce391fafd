// Pens, brushes and fonts, their selection into contexts and their deletion.

#include <new>

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

namespace {

Pen* MakeStockPen(int style, COLORREF colour) {
  auto* p = new Pen;
  p->stock = true;
  p->style = style;
  p->colour = colour;
  return p;
}

Brush* MakeStockBrush(Brush::Kind kind, COLORREF colour) {
  auto* b = new Brush;
  b->stock = true;
  b->kind = kind;
  b->colour = colour;
  return b;
}

// Selects `object` into `slot` and gives what it displaced, counting both.
template <class Object>
Object* Exchange(Object*& slot, Object* object) {
  Object* old = slot;
  if (old == object) return old;
  object->selections.fetch_add(1, std::memory_order_relaxed);
  slot = object;
  if (old) old->selections.fetch_sub(1, std::memory_order_acq_rel);
  return old;
}

template <class Object>
bool DeleteDrawingObject(Object* object) {
  if (!object) return false;
  if (object->stock) return true;
  if (object->selections.load(std::memory_order_acquire) > 0) return false;
  delete object;
  return true;
}

void CopyFields(Pen& to, const Pen& from) {
  to.style = from.style;
  to.width = from.width;
  to.colour = from.colour;
}
void CopyFields(Brush& to, const Brush& from) {
  to.kind = from.kind;
  to.hatch = from.hatch;
  to.colour = from.colour;
}
void CopyFields(Font& to, const Font& from) {
  to.lf = from.lf;
  to.pixel_size = from.pixel_size;
  to.cell_height_pending = from.cell_height_pending;
}

// A recording context selects a copy kept by the metafile, so the caller may
// delete its object once the recording is done.
template <class Object>
Object* RecordedCopy(std::vector<std::unique_ptr<Object>>& kept, const Object& object) {
  if (object.stock) return const_cast<Object*>(&object);
  auto copy = std::make_unique<Object>();
  CopyFields(*copy, object);
  kept.push_back(std::move(copy));
  return kept.back().get();
}

template <class Object>
Object* SelectInto(HDC dc, Object* DeviceContext::*slot, Object* object,
                   std::vector<std::unique_ptr<Object>> Metafile::*kept) {
  if (!dc || !object) return nullptr;
  if (dc->recording) {
    Object* copy = RecordedCopy((*dc->recording).*kept, *object);
    Record(dc, [copy](HDC target) { SelectObject(target, copy); });
  }
  return Exchange(dc->*slot, object);
}

}  // namespace

HPEN GetStockPen(int index) {
  static Pen* const black = MakeStockPen(PS_SOLID, 0);
  static Pen* const none = MakeStockPen(PS_NULL, 0);
  switch (index) {
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    default: return nullptr;
  }
}

HBRUSH GetStockBrush(int index) {
  static Brush* const white = MakeStockBrush(Brush::kSolid, 0xFFFFFF);
  static Brush* const black = MakeStockBrush(Brush::kSolid, 0);
  static Brush* const none = MakeStockBrush(Brush::kNull, 0);
  switch (index) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return none;
    default: return nullptr;
  }
}

DeviceContext::DeviceContext() {
  Exchange(pen, GetStockPen(BLACK_PEN));
  Exchange(brush, GetStockBrush(WHITE_BRUSH));
  Exchange(font, DefaultFont());
}

namespace {
std::atomic<void (*)(HDC)> g_dcGone{nullptr};
}  // namespace

void SetDeviceContextGoneHook(void (*hook)(HDC dc)) { g_dcGone.store(hook); }

DeviceContext::~DeviceContext() {
  if (auto* hook = g_dcGone.load()) hook(this);
  pen->selections.fetch_sub(1, std::memory_order_acq_rel);
  brush->selections.fetch_sub(1, std::memory_order_acq_rel);
  font->selections.fetch_sub(1, std::memory_order_acq_rel);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  auto* p = new (std::nothrow) Pen;
  if (!p) return nullptr;
  if (width < 0) width = 0;
  const bool dashed = style >= PS_DASH && style <= PS_DASHDOTDOT;
  if (style == PS_NULL) p->style = PS_NULL;
  else if (dashed && width <= 1) p->style = style;
  else p->style = PS_SOLID;  // unknown styles and wide dashes draw solid, as GDI does
  p->width = width;
  p->colour = colour & 0xFFFFFFu;
  return p;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* b = new (std::nothrow) Brush;
  if (!b) return nullptr;
  b->colour = colour & 0xFFFFFFu;
  return b;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* b = new (std::nothrow) Brush;
  if (!b) return nullptr;
  b->kind = Brush::kHatch;
  b->hatch = hatch;
  b->colour = colour & 0xFFFFFFu;
  return b;
}

HPEN SelectObject(HDC dc, HPEN pen) { return SelectInto(dc, &DeviceContext::pen, pen, &Metafile::pens); }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return SelectInto(dc, &DeviceContext::brush, brush, &Metafile::brushes); }
HFONT SelectObject(HDC dc, HFONT font) { return SelectInto(dc, &DeviceContext::font, font, &Metafile::fonts); }

bool DeleteObject(HPEN pen) { return DeleteDrawingObject(pen); }
bool DeleteObject(HBRUSH brush) { return DeleteDrawingObject(brush); }
bool DeleteObject(HFONT font) { return DeleteDrawingObject(font); }

}  // namespace platform::gdi
