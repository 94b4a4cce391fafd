#pragma once
// The screen's cursor table: cursors registered under numbers, which views
// put into a control's cursor property. Negative numbers and 0 are the class
// library's built-in shapes; the program registers its own from 1 up.
//
// A cursor handle holds either a built-in shape or a picture with a hot
// spot; nothing here needs a display until a control shows the cursor, so
// cursors may be loaded before the GUI application exists. Main thread only.

#include "platform/gdi/icon.h"

namespace platform::vcl {
struct Cursor;
}
using HCURSOR = platform::vcl::Cursor*;
using TCursor = int;

// The class library's built-in cursor numbers.
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

namespace platform::vcl {

// A cursor of the icon's colour picture and hot spot. A 32-bit picture with
// any alpha keeps its alpha, as the desktop shows such cursors; any other is
// opaque but where the mask is set. Null for a null icon or one without a
// colour picture (monochrome icons are not taken). The icon stays the caller's.
HCURSOR CreateCursorFromIcon(HICON icon);
// A cursor resource of the program by name: the built-in shape that stands
// for it, shared and never destroyed. Null for a null module or for a name
// no shape stands for.
HCURSOR LoadCursor(platform::gdi::HMODULE module, const char* name);
// False for null and for a shared cursor, which stays.
bool DestroyCursor(HCURSOR cursor);

// What a handle holds: the Qt shape number of a built-in cursor (-1 for a
// picture, or for null), the picture's size and hot spot (0 for a shape).
int CursorShape(HCURSOR cursor);
bool CursorPicture(HCURSOR cursor, int& width, int& height, int& hotX, int& hotY);
// The picture's pixel (x, y) as 0xAARRGGBB; 0 outside or for a shape.
uint32_t CursorPixel(HCURSOR cursor, int x, int y);

// The numbered cursors. A built-in number always answers its shared shape;
// another number answers what was registered under it, or null.
class TCursorTable {
 public:
  HCURSOR operator[](TCursor number) const;
  // The table owns the cursor from now on; the one it replaces is
  // destroyed. Null leaves the number without a cursor. Built-in numbers
  // cannot be replaced: the cursor given is destroyed and false returned.
  bool Set(TCursor number, HCURSOR cursor);
  // Destroys every registered cursor (the built-in shapes stay).
  void Clear();
};

struct TScreen {
  TCursorTable Cursors;
};

}  // namespace platform::vcl

// The one screen object of the program.
extern platform::vcl::TScreen* const Screen;
