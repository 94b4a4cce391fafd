#pragma once
// Icons and cursors as GDI holds them behind an icon handle: a colour bitmap,
// a mask bitmap (1 where the pixel is transparent) and a hot spot. An icon
// keeps copies of the bitmaps it was made from; GetIconInfo hands out new
// copies. Resource icons of the program are shared: they live until the
// process ends and DestroyIcon leaves them alone.

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace platform::gdi {

struct Icon;
using HICON = Icon*;

struct ICONINFO {
  bool fIcon = true;  // false: a cursor
  uint32_t xHotspot = 0, yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

// A new icon with copies of both bitmaps (the caller keeps and deletes its
// own). Null without a mask, when the colour bitmap's size is not the mask's,
// or when memory cannot be had. A null colour bitmap gives an icon without one.
HICON CreateIconIndirect(const ICONINFO* info);
// Flag, hot spot and new copies of the bitmaps, which the caller deletes with
// DeleteObject. False for a null icon or when memory cannot be had.
bool GetIconInfo(HICON icon, ICONINFO* info);
// False for null and for a shared (resource) icon, which stays.
bool DestroyIcon(HICON icon);

// Draws the icon at its own size with its top-left corner at (x, y): the
// colour bitmap's pixels where the mask is 0, the destination left alone
// where it is 1 (clipped as every drawing call). An icon without a colour
// bitmap has a mask of twice its height, AND then XOR, as GDI's monochrome
// icons. False for a null icon or a context without a bitmap; a recording
// context keeps a copy of the icon.
bool DrawIcon(HDC dc, int x, int y, HICON icon);

// The program's own module, the one place resource icons come from; never null.
struct Module;
using HMODULE = Module*;
HMODULE GetModuleHandle();

// The program's resources are ours, not the executable's: the program
// installs a provider that makes a new icon for a resource name (number -1)
// or number (name null), or null for one it does not know.
using IconResourceProvider = HICON (*)(const char* name, int number);
void SetIconResourceProvider(IconResourceProvider provider);
// The shared icon of a resource, made by the provider on first use. Null for
// a null module, without a provider (not available) or for an unknown name.
HICON LoadIcon(HMODULE module, const char* name);
HICON LoadIcon(HMODULE module, int number);

// The desktop theme's icon of the file's type, size × size (16 is the small
// icon of file lists). Null without a GUI application, off its thread, for a
// size below 1, or when the theme has none.
HICON ExtractAssociatedIcon(const char* utf8Path, int size = 32);

}  // namespace platform::gdi

using HICON = platform::gdi::HICON;
