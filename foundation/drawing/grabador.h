#pragma once
// A saved screen area: a tool that draws over the view (the measuring line,
// the position bar of the graphs) saves the pixels under its drawing first
// and puts them back before it draws again.

#include "foundation/drawing/imagenig.h"

class IDC;

class TGrabador : public TImagenIG {
 public:
  // Saves the rectangle r of the context (normalised); false when the
  // pixels could not be copied.
  bool Graba(const TRectIG& r, IDC& dc);
  // Puts the saved pixels back where they came from; nothing without any.
  void Restore(IDC& dc);
  // Frees the saved pixels, so that a later Restore does nothing.
  void Vacia();
};
