#pragma once
// Layered windows over the Qt window system: a window made translucent as a
// whole, or a top-level window shown from a 32-bit picture with per-pixel
// alpha. A window is named by its surface (TWinControl::Handle()). These are
// the functions TWinExFunc binds; main thread only.

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace platform::vcl {

constexpr unsigned LWA_COLORKEY = 0x1;
constexpr unsigned LWA_ALPHA = 0x2;
constexpr unsigned ULW_COLORKEY = 0x1;
constexpr unsigned ULW_ALPHA = 0x2;
constexpr unsigned ULW_OPAQUE = 0x4;

// LWA_ALPHA: the opacity of the window's top-level window becomes
// alpha / 255. False for an unknown window, and for LWA_COLORKEY, which the
// window system here has no counterpart for (nothing is changed then).
bool SetLayeredWindowAttributes(HWND window, COLORREF key, uint8_t alpha, unsigned flags);

// Shows size->cx × size->cy pixels of the bitmap of `source`, from
// sourceOrigin (null: 0, 0), as the whole of the window's top-level window,
// which becomes translucent, takes that size and moves to `position` when
// given. ULW_ALPHA with AC_SRC_ALPHA: the bitmap is 32 bits of premultiplied
// alpha; the blend's constant alpha scales it. ULW_OPAQUE (or no alpha):
// opaque. ULW_COLORKEY: pixels of the key colour are transparent. A null
// source only moves the window; a null size keeps its size. `screen` is not
// used. False for an unknown window, a size below 1 or a source that cannot
// be read.
bool UpdateLayeredWindow(HWND window, HDC screen, const gdi::GdiPoint* position, const gdi::GdiSize* size, HDC source,
                         const gdi::GdiPoint* sourceOrigin, COLORREF key, const gdi::BLENDFUNCTION* blend,
                         unsigned flags);

// Takes the layered style off the window's top-level window: it paints
// itself again, opaque and without the picture. False for an unknown window;
// harmless on a window that is not layered.
bool RemoveLayeredStyle(HWND window);

using SetLayeredWindowAttributesProc = decltype(&SetLayeredWindowAttributes);
using UpdateLayeredWindowProc = decltype(&UpdateLayeredWindow);

// The window system's layered-window functions: true, with both set, when
// an application of widgets runs; false, both left alone, otherwise.
bool LoadLayeredWindowFunctions(SetLayeredWindowAttributesProc& set, UpdateLayeredWindowProc& update);

}  // namespace platform::vcl
