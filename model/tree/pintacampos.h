#pragma once
// Painting of field lists and property cells: the options of a list row,
// and the pictures the bitmap cache lends. The symbols subsystem keeps that
// cache and installs the hooks at start; without them the rows show
// abbreviations and no arrow, and icon cells no picture.
#include "foundation/bitmaps/colour.h"
#include "model/tree/elementogps.h"

class TDibIG;
class TFontIG;
class TStringNomFitx;

struct TElementoGPS::TParamsPintaDescr {
  TFontIG* font = nullptr;      // null keeps the current font
  TFontIG* sortFont = nullptr;  // the sort field's font; null keeps the current font
  TColorIG color{TColorIG::kNull};
  bool withAbbreviation = true;
};

struct TPintaCamposHooks {
  TDibIG* (*buttonsCampos16)() = nullptr;  // the strip of field icons
  TDibIG* (*arrowDirection)() = nullptr;   // "commonMiniArrowDirection", as a pure alpha mask
  TDibIG* (*dibNomFitx)(const TStringNomFitx& path) = nullptr;  // a picture of the cache by file name
  // The 2D picture of a 3D object of the 3D-object cache; null when the
  // object does not load.
  TDibIG* (*icon3D)(const char* name) = nullptr;
};
void Set_PintaCamposHooks(const TPintaCamposHooks& hooks);
