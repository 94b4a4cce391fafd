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

  // Set-up on a bitmap's device context or on a window; false with the
  // reason in error.
  bool SetDC(HDC dc, int colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture, DString& error,
             int pixelMode, int openGLMode, const char* library);
  bool SetWindow(HWND window, int colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture,
                 DString& error, const char* library);
  void Detach();
  void Cambia_Tamanyo(int w, int h, int x, int y);
  bool Exporta_Dib(TDibIG& dib);
  bool Exporta_hBitmap(TImagenIG& image);
  int GetTriangsPainted() const { return trianglesPainted; }
  void SetPixel(int x, int y, const TColorIG& colour);
  void SetPixelA(int x, int y, const TColorIG& colour, int alpha);
  void Line(const vector3D& a, const vector3D& b) override;
  TSizeIG GetTextExtent(const char* utf8, int length);
  int SetTextAlign(int align);
  void Pinta_Texto_3D(const vector3D& at, const char* utf8);
  void SetViewport(int x, int y, int w, int h);

  // The generic operations.
  void IniPaint() override;
  int EndPaint() override;
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour,
                     int alpha) override;
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* data,
                         const TColorIG* colour) override;
  void Rectangle(const TRectIG& r, const TColorIG* colour) override;
  void Rectangle_Arrodonit(const TRectIG& r, int radius) override;
  void SetBrush(const TColorIG& colour, const uint8_t* pattern8x8, int patternIndex, TDibIG* dib) override;
  void SetColor(const TColorIG& colour) override;
  void SetClearColor(const TColorIG& colour) override;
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

  // The camera's matrices. The map view pushes the back end's matrices,
  // loads its own and pops them again; until the OpenGL calls are bound
  // these keep only what was set, so the view's side can be followed.
  void Push2Matrix() { profundidad_pila++; }
  void Pop2Matrix() override {
    if (profundidad_pila > 0) profundidad_pila--;
  }
  void Push2MatrixMult(const TMatriz4& m);
  void SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool, bool);
  void SetFog(bool on, const TFogOpenGL& fog) {
    niebla_activa = on;
    niebla = fog;
  }
  void Pinta_Placa_Base_Fog(const vector3D& ojo, double lejano, double inicio, float rumbo);
  // Releases the 3D view's resources when the view leaves it.
  void Cierra_OpenGL() { cerrado = true; }

  bool perspectiva = false;
  float fov = 65;
  double plano_cercano = 1, plano_lejano = 1000;
  int profundidad_pila = 0;
  bool niebla_activa = false;
  TFogOpenGL niebla;
  bool cerrado = false;

  HDC dc = nullptr;        // the bitmap context drawn on (OpenGL modes 2 and 3)
  HWND window = nullptr;   // the window drawn on (OpenGL mode 1)
  TRectIG rect{0, 0, 0, 0};
  TPointIG origin{0, 0};
  int trianglesPainted = 0;
};
