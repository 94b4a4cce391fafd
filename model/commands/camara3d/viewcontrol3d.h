#pragma once
// The on-screen control of the 3D view: arrows to pan, turn, tilt, raise
// or lower the camera and zoom, painted in the view's top-left corner. One
// picture "ViewControl3D.png" holds four frames side by side: normal,
// pressed, hover and a colour map whose colours name the view commands.
// The region under the mouse is found by its colour in the map; pressed
// and hover regions are shown by laying an alpha-masked copy of their
// frame over the normal one. The four frames are cut once and shared by
// every control for the life of the program. Main thread only.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"

class IDC;
class TDibIG;

// Command ids of the regions; -1 is none.
using TComandaVista3D = int;

class TViewControl3D {
 public:
  TViewControl3D() = default;

  void Pinta(IDC& dc);
  // The command whose colour lies under p; false outside the painted
  // rectangle, without a colour map, or on a colour that names none (then
  // colour is 0xFEA9FEA9).
  bool GetCommandAt(const TPointIG& p, TComandaVista3D& cmd, TColorIG& colour, bool = false) const;
  // True when a region was hit; the caller repaints and starts its beat.
  bool MouseDown(const TPointIG& p);
  // True when the region under the mouse changed (repaint); cursor -2 over
  // a region.
  bool MouseMove(const TPointIG& p, int& cursor);
  // True when a press ended (repaint).
  bool MouseUp(const TPointIG& p);
  TComandaVista3D GetCommandRep() const { return comanda_pulsada; }
  // Milliseconds since the last repetition; restarts the count.
  int Get_milisegs_rep();

  // The picture's alpha: opaque where the colour map holds colour, clear
  // elsewhere; the picture becomes 32-bit and its texture is dropped.
  static void PonAlphasPorColor(TDibIG& picture, const TColorIG& colour);
  // Cuts the four shared frames from a strip, once; false when they exist
  // already or the strip is empty.
  static bool CreaImagenes(const TDibIG& strip);
  static TDibIG* Imagen(int frame);  // 0 normal, 1 pressed, 2 hover, 3 map

  const TRectIG& Rect() const { return rect; }

  TPointIG posicion{20, 20};

 private:
  TRectIG rect{0, 0, 0, 0};
  double tick_rep = 0;
  TComandaVista3D comanda_encima = -1, comanda_pulsada = -1, comanda_enmascarada = -1;
  TColorIG color_pulsado{0u};
};

// The command of a colour-map colour given as 0xRRGGBB; -1 when none.
TComandaVista3D ComandaDeColorVista3D(uint32_t rrggbb);
// The step of a repeated turn or tilt: the command's degrees scaled by the
// milliseconds held over 300 (as they are when the amount passes 1).
double PasoRepeticionVista3D(double degrees, double amount);
// The camera move of commands 1357 and 1358: 30 when the amount is under 1.
double DesplazamientoCamaraVista3D(double amount);
