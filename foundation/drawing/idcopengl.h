#pragma once
// The OpenGL back end of the drawing context: the operations the context
// reaches besides the generic 3D interface.

#include "foundation/drawing/idcbase3d.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "platform/gdi/gdi.h"

class TDibIG;
class TImagenIG;
class TMatriz4;

// The fog of the tilted 3D view: linear from `inicio` to `fin` metres.
struct TFogOpenGL {
  TColorIG color = TColorIG(0u);
  float inicio = 0;
  float fin = 1;
};

class IDCOpenGL : public IDCbase3D {
 public:
  IDCOpenGL();
  ~IDCOpenGL() override;

  // ---- Context, paint frame and matrices ----
  // Set-up on a bitmap's device context or on a window; false with the
  // reason in error.
  bool SetDC(HDC dc, int colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture, DString& error,
             int pixelMode, int openGLMode, const char* library);
  bool SetWindow(HWND window, int colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture,
                 DString& error, const char* library);
  void Detach();
  void Cambia_Tamanyo(int w, int h, int x, int y);
  void SetViewport(int x, int y, int w, int h);
  int GetTriangsPainted() const { return trianglesPainted; }
  void IniPaint() override;
  int EndPaint() override;
  void SetClearColor(const TColorIG& colour) override;
  void Push2Matrix() { profundidad_pila++; }
  void Pop2Matrix() override {
    if (profundidad_pila > 0) profundidad_pila--;
  }
  void Push2MatrixMult(const TMatriz4& m);
  void SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool, bool);
  // Releases the 3D view's resources when the view leaves it.
  void Cierra_OpenGL() { cerrado = true; }
  // ---- end of context, paint frame and matrices ----

  // ---- Primitives, concave polygons and wide polylines ----
  void SetPixel(int x, int y, const TColorIG& colour);
  void SetPixelA(int x, int y, const TColorIG& colour, int alpha);
  void Line(const vector3D& a, const vector3D& b) override;
  void Rectangle(const TRectIG& r, const TColorIG* colour) override;
  void Rectangle_Arrodonit(const TRectIG& r, int radius) override;
  void SetBrush(const TColorIG& colour, const uint8_t* pattern8x8, int patternIndex, TDibIG* dib) override;
  void SetColor(const TColorIG& colour) override;
  void SetClipRectXY(const TRectIGd& r) override;
  void CancelClipRectXY() override;
  void SetBlend(bool on) override;
  void Polyline_Adv(const TPointIG* points, int n, const TColorIG* colours, bool antialias) override;
  void Polygon(const vector3D* points, int n, const TColorIG* colours, EModoRenderObjs mode, bool flag) override;
  void Polygon(const TPointIG* points, int n, const TColorIG* colours, EModoRenderObjs mode, bool flag) override;
  bool Polygon_Adv(const TPointIG* points, int n, const void* textureCoords, int textureCoordType,
                   const uint8_t* flags, bool flag) override;
  void SetOrigin(int x, int y) override { origin = TPointIG(x, y); }
  TPointIG GetOrigin() const override { return origin; }
  // ---- end of primitives, concave polygons and wide polylines ----

  // ---- Textures, textured drawing, blits and read-back ----
  bool Exporta_Dib(TDibIG& dib);
  bool Exporta_hBitmap(TImagenIG& image);
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour,
                     int alpha) override;
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* data,
                         const TColorIG* colour) override;
  // ---- end of textures, textured drawing, blits and read-back ----

  // ---- Solids, lights, fog, display lists and sky ----
  void SetFog(bool on, const TFogOpenGL& fog) {
    niebla_activa = on;
    niebla = fog;
  }
  void Pinta_Placa_Base_Fog(const vector3D& ojo, double lejano, double inicio, float rumbo);
  // ---- end of solids, lights, fog, display lists and sky ----

  // ---- 3D text ----
  // Bitmap text draws through 256 display lists, one per byte of the ANSI
  // code page, from glyphs of the default face rendered by the font
  // callbacks when they are registered, else by GDI. (Re)makes this
  // context's lists (a context must be current) and frees those they
  // replace; the first failure of a run is logged.
  void ImportFont_OpenGL();
  // Frees this context's font lists (a context must be current).
  void Cierra_Fuente();
  // The advance box of the first `length` bytes (negative: all) of UTF-8
  // text in the list font: the cell height, and the advances widened to the
  // last glyph's ink. (0, 0) when no glyphs could be made.
  TSizeIG GetTextExtent(const char* utf8, int length);
  // GDI's TA_ flags (left, centre, right; top, baseline, bottom) for the
  // bitmap text drawn next; answers the previous ones.
  int SetTextAlign(int align);
  // Bitmap text with its alignment point at a 3D point, in the current
  // colour. Characters outside the ANSI code page draw as "?". False with
  // the text off, an empty text or an error (reported, code 20001, three
  // times a run); true otherwise, also when the point is outside the view
  // volume and nothing is drawn.
  bool Pinta_Texto_3D(const vector3D& at, const char* utf8, bool = false);
  // The rendered glyphs of one face in one code page (idcopengl_text.cpp).
  struct TGlyphSetGL;
  // ---- end of 3D text ----

  // ---- Fields: context, paint frame and matrices ----
  bool perspectiva = false;
  float fov = 65;
  double plano_cercano = 1, plano_lejano = 1000;
  int profundidad_pila = 0;
  bool cerrado = false;
  HDC dc = nullptr;        // the bitmap context drawn on (OpenGL modes 2 and 3)
  HWND window = nullptr;   // the window drawn on (OpenGL mode 1)
  TRectIG rect{0, 0, 0, 0};  // the viewport rectangle
  int trianglesPainted = 0;
  // ---- end of fields: context, paint frame and matrices ----

  // ---- Fields: primitives, concave polygons and wide polylines ----
  TPointIG origin{0, 0};
  // ---- end of fields: primitives, concave polygons and wide polylines ----

  // ---- Fields: textures, textured drawing, blits and read-back ----
  // ---- end of fields: textures, textured drawing, blits and read-back ----

  // ---- Fields: solids, lights, fog, display lists and sky ----
  bool niebla_activa = false;
  TFogOpenGL niebla;
  // ---- end of fields: solids, lights, fog, display lists and sky ----

  // ---- Fields: 3D text ----
  int fontListBase = -1;  // first of the 256 font lists; -1: none yet
  int textAlign = 0;      // TA_LEFT | TA_TOP, as a new GDI context
  bool textOff = false;   // while set, bitmap text draws nothing
  // The glyphs this context's lists were made from; process-wide, never freed
  // while the program runs.
  const TGlyphSetGL* fontGlyphs = nullptr;
  // ---- end of fields: 3D text ----
};
