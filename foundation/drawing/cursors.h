#pragma once
// The program's mouse cursors and the keyboard arrow cursor of the map view.
//
// The cursors are PNG pictures named after each cursor in the program
// folder's "symbols/skins", loaded once at start and registered with the
// screen's cursor table under fixed numbers, which the views put into a
// control's cursor property.

#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "platform/vcl/cursors.h"

class IDCcoord;

// The numbers of the program's cursors in the screen's table (20 is not one
// of them).
enum : TCursor {
  crCursorMano = 5,
  crCursorManoCerrada = 6,
  crCursorZoom = 7,
  crCursorEditLinea = 8,
  crCursorSeleccion = 9,
  crCursorDragPlus = 10,
  crCursorUp = 11,
  crCursorDown = 12,
  crCursorLeft = 13,
  crCursorRight = 14,
  crCursorPincelCirc = 15,
  crCursorUpLeft = 16,
  crCursorUpRight = 17,
  crCursorDownLeft = 18,
  crCursorDownRight = 19,
  crCursorArrowMinus = 21,
  crCursorMoveTrackPoint = 22,
  crCursorAddTrackPoint = 23,
  crCursorDrawTrack = 24,
};

// The cursor of "symbols/skins/<name>.png" with the hot spot (hotX, hotY);
// without a readable picture, the executable's cursor resource of that name.
// Null, reported with code 47001 as debug text, when neither exists. The
// last two arguments are not used. The caller owns the cursor.
HCURSOR Carga_Cursor(const char* name, int hotX, int hotY, int, int);
// Loads every program cursor and registers it under its number; a cursor
// that cannot be had leaves its number without one.
void Carga_Cursores(platform::gdi::HMODULE instance);
// Frees the program's cursors and leaves their numbers without one.
void Descarga_Cursores();

// A cross-hair that the arrow keys move over the map view, keeping the map
// position under its centre. The caller repaints after a move.
class TCursorFlechas {
 public:
  bool active = false;
  TPuntoCoord position;
  TPointIG point{0, 0};

  // Puts the cross at the centre of the view's client area; active (and
  // true) when that pixel has a map position.
  bool Start(IDCcoord& view);
  // The cross over the whole client area and a 3 × 3 square at its centre;
  // nothing when not active.
  void Pinta(IDCcoord& view);
  bool KeyDown(IDCcoord& view, int key);
  // The arrow keys (37 to 40) move the cross by 5 pixels, even outside the
  // view, and the position follows; false for any other key.
  bool KeyUp(IDCcoord& view, int key);
};
