#pragma once
// The rectangle selector of the map view: a rectangle held in the x, y of a
// projection chosen by whoever starts it, reshaped by dragging its corners
// and edges inside fixed limits, with a label giving its area in km² and a
// value proportional to it. The selection stays straight in that projection
// whatever the view shows.
//
// This is the selector's model and behaviour. The view reaches it through
// TVistaRectSelector (its transform, text metrics and repaint request), and
// Pinta describes what to draw instead of drawing it, so the window that
// paints it lives with the user interface.
//
// Rectangles follow the TRectIGd convention with y up: the visual top is
// the larger y (the `bottom` field), the visual bottom the smaller one.

#include <cstdint>

#include "foundation/coords/proyeccion.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"

class TPuntoCoord;

// What the selector needs of the map view.
class TVistaRectSelector {
 public:
  virtual ~TVistaRectSelector() = default;
  // A stored position to a screen pixel, integer and double.
  virtual void cvar(const TPuntoCoord& p, TPointIG& pixel) = 0;
  virtual void cvar(const TPuntoCoord& p, vector2D& pixel) = 0;
  // A screen pixel to a stored position; false when it cannot be converted.
  virtual bool cvar_inv(const TPointIG& pixel, TPuntoCoord& p) = 0;
  // Asks for a repaint of the whole view.
  virtual void Invalidate() = 0;
  // Size in pixels of a text in the interface font at size 14.
  virtual TSizeIG GetTextExtent(const char* texto) = 0;
};

// One painting of the selector, in screen pixels.
struct TDibujoRectSelector {
  // Raw colour 0x00BBGGRR: the light red of the fill, border and text.
  static constexpr uint32_t kColor = 0x000000FF;
  static constexpr uint32_t kBlanco = 0x00FFFFFF;
  static constexpr int kAlfaRelleno = 0x33;
  static constexpr int kAnchoBorde = 3;

  // The four corners (top-left, top-right, bottom-right, bottom-left) and
  // the first again: filled at kAlfaRelleno, then outlined.
  TPointIG contorno[5];
  TPointIG centro;
  DString linea1, linea2;
  // The text goes in `texto` (left-aligned, from the top, opaque white
  // background); `caja`, 4 pixels wider each side and 2 taller, is drawn
  // first as a white rectangle.
  TRectIG texto{0, 0, 0, 0};
  TRectIG caja{0, 0, 0, 0};
};

class TRectSelector {
 public:
  // Handles as the hit test gives them: corners 1 to 4 (top-left,
  // top-right, bottom-right, bottom-left), edges 5 to 8 (top, right,
  // bottom, left); -1 none.
  static constexpr int kNinguno = -1;

  TRectSelector() = default;

  // Copies limits, rectangle and projection; the value per km² and its unit
  // text label the area. `n` and `d` are accepted and not used. Idle after.
  void Init(const TRectIGd& limites, const TRectIGd& rect, const TProyeccion& proyeccion, int n, double valorKm2,
            const char* texto, double d);
  // The outline and label of the current rectangle.
  void Pinta(TVistaRectSelector& vista, TDibujoRectSelector& dibujo);
  // True (the event is taken) when the press is on a handle, which becomes
  // active.
  bool LButtonDown(TVistaRectSelector& vista, const TPointIG& p);
  // Without the button: hover feedback (cursor set on a handle), false.
  // With it and a handle active: the handle follows the pointer inside the
  // limits, never turning the rectangle inside out; true.
  bool MouseMove(TVistaRectSelector& vista, const TPointIG& p, bool pulsado, int& cursor);
  // True when a handle was active; it is released.
  bool LButtonUp(TVistaRectSelector& vista, const TPointIG& p);
  // 1 to 8, or -1. Corners win over edges.
  int PuntoEnBorde(TVistaRectSelector& vista, const TPointIG& p);
  void GetRect(TRectIGd& r) const { r = rect; }
  int Activo() const { return activo; }
  // The sizing cursor of a handle (-8, -6, -7, -9); 0 for none.
  static int Cursor(int handle);

 private:
  TProyeccion proyeccion;
  TRectIGd limites;
  TRectIGd rect;
  double valorKm2 = 0;
  int activo = kNinguno;
  DString texto;

  // The corners in screen pixels, in handle order.
  void Esquinas(TVistaRectSelector& vista, vector2D* d);
  void Esquinas(TVistaRectSelector& vista, TPointIG* p);
};
