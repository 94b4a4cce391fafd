#include "foundation/drawing/cursors.h"

#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kCodigoCursor = 47001;

struct TCursorPrograma {
  TCursor number;
  const char* name;
  int hotX, hotY;
};

// In load order: 5 to 19, then 23, 21, 24, 22.
constexpr TCursorPrograma kCursores[] = {
    {crCursorMano, "CursorMano", 16, 16},
    {crCursorManoCerrada, "CursorManoCerrada", 16, 16},
    {crCursorZoom, "CursorZoom", 0, 0},
    {crCursorEditLinea, "CursorEditLinea", 16, 16},
    {crCursorSeleccion, "CursorSeleccion", 0, 0},
    {crCursorDragPlus, "CursorDragPlus", 16, 16},
    {crCursorUp, "CursorUp", 16, 5},
    {crCursorDown, "CursorDown", 16, 27},
    {crCursorLeft, "CursorLeft", 5, 16},
    {crCursorRight, "CursorRight", 27, 16},
    {crCursorPincelCirc, "CursorPincelCirc", 16, 16},
    {crCursorUpLeft, "CursorUpLeft", 4, 4},
    {crCursorUpRight, "CursorUpRight", 27, 4},
    {crCursorDownLeft, "CursorDownLeft", 4, 27},
    {crCursorDownRight, "CursorDownRight", 27, 27},
    {crCursorAddTrackPoint, "CursorAddTrackPoint", 8, 0},
    {crCursorArrowMinus, "CursorArrowMinus", 8, 0},
    {crCursorDrawTrack, "CursorDrawTrack", 4, 28},
    {crCursorMoveTrackPoint, "CursorMoveTrackPoint", 6, 0},
};

constexpr int kPasoFlechas = 5;  // pixels per arrow key

}  // namespace

HCURSOR Carga_Cursor(const char* name, int hotX, int hotY, int, int) {
  TStringNomFitx file(name);
  file.Set_Path_Exe();
  file.cd("symbols", true);
  file.cd("skins", true);
  file.Cambia_Ext("png");
  TStringErr err;
  TDibIGformat picture;
  if (picture.Lee(file, err, nullptr)) {
    platform::gdi::HICON icon = picture.Exporta_a_Icon(hotX, hotY);
    HCURSOR cursor = platform::vcl::CreateCursorFromIcon(icon);
    platform::gdi::DestroyIcon(icon);
    if (cursor) return cursor;
  }
  HCURSOR resource = platform::vcl::LoadCursor(platform::gdi::GetModuleHandle(), name);
  if (!resource) {
    DString text("Cursor not found: ");
    text << name << " " << err;
    Warning_Vornalis(kCodigoCursor, text.c_str(), eWarnDebug);
    err.Reported();
  }
  return resource;
}

void Carga_Cursores(platform::gdi::HMODULE) {
  for (const TCursorPrograma& c : kCursores)
    Screen->Cursors.Set(c.number, Carga_Cursor(c.name, c.hotX, c.hotY, c.hotX / 2, c.hotY / 2));
}

void Descarga_Cursores() {
  for (const TCursorPrograma& c : kCursores) Screen->Cursors.Set(c.number, nullptr);
}

bool TCursorFlechas::Start(IDCcoord& view) {
  point = view.GetClientRect().Centro();
  active = view.cvar_inv(point, position);
  return active;
}

void TCursorFlechas::Pinta(IDCcoord& view) {
  if (!active) return;
  const TRectIG r = view.GetClientRect();
  view.SetPen(TColorIG(119, 119, 119), 1, 0);
  view.Line(TPointIG(r.left, point.y), TPointIG(r.right, point.y));
  view.Line(TPointIG(point.x, r.top), TPointIG(point.x, r.bottom));
  view.SetPen(TColorIG(0, 0, 0), 1, 0);
  view.SetBrush(TColorIG(0, 0, 0));
  view.Rectangle(TRectIG(point.x - 1, point.y - 1, point.x + 2, point.y + 2));
}

bool TCursorFlechas::KeyDown(IDCcoord&, int) { return false; }

bool TCursorFlechas::KeyUp(IDCcoord& view, int key) {
  switch (key) {
    case 37: point.x -= kPasoFlechas; break;
    case 38: point.y -= kPasoFlechas; break;
    case 39: point.x += kPasoFlechas; break;
    case 40: point.y += kPasoFlechas; break;
    default: return false;
  }
  view.cvar_inv(point, position);
  return true;
}
