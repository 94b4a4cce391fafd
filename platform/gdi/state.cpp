// Drawing state of a context: modes, colours, alignment, clip; the last error.

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

namespace {

thread_local uint32_t t_lastError = 0;

// Sets field to value, recording the call, and gives the old value.
template <class Value, class Call>
Value Exchange(HDC dc, Value DeviceContext::*field, Value value, Call&& replay) {
  Record(dc, std::forward<Call>(replay));
  Value old = dc->*field;
  dc->*field = value;
  return old;
}

}  // namespace

void SetLastError(uint32_t code) { t_lastError = code; }
uint32_t GetLastError() { return t_lastError; }

int SetBkMode(HDC dc, int mode) {
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Exchange(dc, &DeviceContext::bk_mode, mode, [mode](HDC t) { SetBkMode(t, mode); });
}

int GetBkMode(HDC dc) { return dc ? dc->bk_mode : 0; }

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  if (!dc) return CLR_INVALID;
  colour &= 0xFFFFFFu;
  return Exchange(dc, &DeviceContext::bk_colour, colour, [colour](HDC t) { SetBkColor(t, colour); });
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  if (!dc) return CLR_INVALID;
  colour &= 0xFFFFFFu;
  return Exchange(dc, &DeviceContext::text_colour, colour, [colour](HDC t) { SetTextColor(t, colour); });
}

COLORREF GetTextColor(HDC dc) { return dc ? dc->text_colour : CLR_INVALID; }

unsigned SetTextAlign(HDC dc, unsigned align) {
  if (!dc) return GDI_ERROR;
  return Exchange(dc, &DeviceContext::text_align, align, [align](HDC t) { SetTextAlign(t, align); });
}

int SetStretchBltMode(HDC dc, int mode) {
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Exchange(dc, &DeviceContext::stretch_mode, mode, [mode](HDC t) { SetStretchBltMode(t, mode); });
}

int SetPolyFillMode(HDC dc, int mode) {
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  return Exchange(dc, &DeviceContext::fill_mode, mode, [mode](HDC t) { SetPolyFillMode(t, mode); });
}

int SetMapMode(HDC dc, int mode) {
  // Device pixels are the only units here.
  if (!dc || mode != MM_TEXT) return 0;
  return Exchange(dc, &DeviceContext::map_mode, mode, [mode](HDC t) { SetMapMode(t, mode); });
}

int SelectClipRgn(HDC dc, HRGN region) {
  if (!dc) return RGN_ERROR;
  if (dc->recording) {
    const QRegion area = region ? region->area : QRegion();
    const bool some = region != nullptr;
    Record(dc, [area, some](HDC t) {
      Region copy{area};
      SelectClipRgn(t, some ? &copy : nullptr);
    });
  }
  dc->clipped = region != nullptr;
  dc->clip = region ? region->area : QRegion();
  if (!region) return SIMPLEREGION;
  const int n = dc->clip.rectCount();
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace platform::gdi
