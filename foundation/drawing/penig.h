#pragma once
// TPenIG: a pen that is prepared once and selected into drawing contexts
// many times. Its GDI pen is made on first GDI selection and belongs to the
// pen, which must outlive its selection. The fill colour, when set, is
// selected as brush together with the pen on the rasterizer and 3D back
// ends; the extended-style flag is passed to the context's pen selection.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "platform/gdi/gdi.h"

class TDibIG;

class TPenIG {
 public:
  TColorIG color = TColorIG(0);
  TColorIG colorBrush = TColorIG(TColorIG::kNull);  // fill colour; all bits set: none
  int32_t width = 0;
  int32_t style = 0;  // a pen style number (0 solid)
  TDibIG* pattern = nullptr;  // pattern bitmap; not owned
  bool created = false;       // the GDI pen was made (or tried)
  bool extStyle = false;      // the composite styles 6 and 7 are allowed with OpenGL
  HPEN handle = nullptr;      // owned

  TPenIG() = default;
  TPenIG(const TColorIG& colour, int width, int style = 0, TDibIG* pattern = nullptr);
  // A copy takes colour, width, style and pattern only: no fill colour, no
  // extended style, no GDI pen.
  TPenIG(const TPenIG& other);
  // Frees the GDI pen and takes colour, width, style and pattern; the fill
  // colour and the extended-style flag stay this pen's.
  TPenIG& operator=(const TPenIG& other);
  virtual ~TPenIG();

  // Frees the GDI pen and replaces the four attributes.
  void Create(const TColorIG& colour, int width, int style, TDibIG* pattern);
  // Makes the GDI pen unless it exists (the context's pen counter rises).
  void LoadGDI();
  // Frees the GDI pen (the counter falls), so the next LoadGDI makes it anew.
  void Delete();
};
