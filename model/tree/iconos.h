#pragma once
// Drawing the icon an element answers with (GetIconEx) through a drawing
// context, one way for the data tree, the device-synchronisation pop-up
// and the calendar. Main thread only.

#include "model/tree/elementogps.h"

class IDC;
struct TPointIG;

// The picture of icon n of the element icon strip "elements20.png" of the
// skin symbols (through the bitmap cache), with the columns of icon n in
// rect; null, rect untouched, when the strip does not load.
TDibIG* Tira_Iconos_Elementos(int n, TRectIG& rect);

// Draws p's image, cut by p.imageRect, stretched into dst and turned by the
// picture's orientation; then, when p.overlayIndex is 0 or more, that icon
// of the element icon strip over it. False, nothing drawn, when p holds no
// image or the context cannot draw it (an empty dst among others).
bool Pinta_Icono(IDC& dc, const TElementoGPS::TParamsGetIcon& p, const TRectIG& dst);

// Asks e for its icon and draws it centred on centre at scale (CalcDest):
// e's own image, else its icon number cut from the element icon strip,
// else its icon file from the bitmap cache. False, nothing drawn, when e
// names no icon or its picture does not load (also without a cache).
bool Pinta_Icono_Elemento(IDC& dc, TElementoGPS& e, const TPointIG& centre, float scale);
