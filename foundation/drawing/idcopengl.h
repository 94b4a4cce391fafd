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

// Distance fog. Mode 0 exponential, 1 squared exponential, 2 linear from
// `inicio` to `fin` (distances from the eye).
struct TFogOpenGL {
  int modo = 2;
  TColorIG color = TColorIG(0x777777u);
  double densidad = 0.35;
  double inicio = 1.0;
  double fin = 5.0;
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
  // Lighting through OpenGL: a light set in order, a white light 1 at a
  // point, lighting off. Solids shade on the CPU and need none of it.
  void Situa_Luz(const class TLucesOpenGL& luces);
  void Situa_Luz_En(const vector3D& p);
  void Cancela_Luces();
  void glShadeModel_Smooth(bool smooth);
  void SetNormal(const vector3D& n);
  // Leaves no texture bound or enabled.
  void Init_Colors();
  // Off, or on with the fog given; a fog that does not start before its end
  // changes nothing. Its colour becomes the clear colour.
  void SetFog(bool on, const TFogOpenGL& fog);
  // Records into the list, taking a name first when it has none; with
  // `ejecutar` the calls are drawn as they are recorded.
  void StartRecLista(class TListaIG& lista, bool ejecutar);
  void EndRecLista(class TListaIG& lista);
  void PlayLista(class TListaIG& lista);
  // The fogged ground of the real 3D view: a plate under the eye at
  // `posicion`, turned by `rumbo` (radians) about z, in the current colour.
  void Pinta_Placa_Base_Fog(const vector3D& posicion, double a, double b, float rumbo);
  // ---- end of solids, lights, fog, display lists and sky ----

  // ---- 3D text ----
  TSizeIG GetTextExtent(const char* utf8, int length);
  int SetTextAlign(int align);
  void Pinta_Texto_3D(const vector3D& at, const char* utf8);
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
  bool niebla_activa = false;  // the fog last set
  TFogOpenGL niebla;
  // ---- end of fields: solids, lights, fog, display lists and sky ----

  // ---- Fields: 3D text ----
  // ---- end of fields: 3D text ----
};
