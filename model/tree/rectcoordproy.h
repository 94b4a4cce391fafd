#pragma once
// A coordinate rectangle together with its extent in one projection.
// Elements grow it by their points (Incre_Extremos2).

#include "foundation/coords/rectcoord.h"
#include "foundation/maths/rect_ig.h"

class TProyeccion;

struct TRectCoordProy {
  TRectCoord rc;
  TRectCoord rc2;
  TRectIGd rectProy;               // the projected extent
  TProyeccion* proyeccion = nullptr;  // not owned

  explicit TRectCoordProy(TProyeccion& p);
};
