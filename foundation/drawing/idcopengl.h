#pragma once
// The OpenGL back end of the drawing context: the operations the context
// reaches besides the generic 3D interface.

#include <atomic>

#include "foundation/drawing/idcbase3d.h"
#include "foundation/drawing/luznormals.h"
#include "foundation/drawing/texturaig.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "platform/gdi/gdi.h"

class TDibIG;
class TImagenIG;
class TMatriz4;

// The platform's rendering context (platform/gl/wgl.h).
struct GlContext;
using HGLRC = GlContext*;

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
  // reason in error. Colour bits 0 become the device's depth, written back.
  bool SetDC(HDC dc, int& colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture, DString& error,
             int pixelMode, int openGLMode, const char* library);
  bool SetWindow(HWND window, int& colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture,
                 DString& error, const char* library);
  // Chooses and sets the pixel format of pixel mode 1 (window) or another
  // (bitmap); `step` tells how far it got.
  bool bSetupPixelFormat(HDC dc, int& colourBits, DString& error, int pixelMode, int& step);
  // Releases the context; a device context of a window is given back.
  void Cerrar();
  bool Iniciado() const { return hRC != nullptr; }
  HDC Get_DC() const { return dc; }
  HWND Get_hWnd() const { return window; }
  HGLRC GetOpenGL_hRC() const { return hRC; }
  // Forgets a window that is gone, so Cerrar gives nothing back to it.
  void Cancel_hWnd() { window = nullptr; }
  void MakeCurrent();
  void WinResize(int, int) {}
  void Detach() {}
  void Cambia_Tamanyo(int w, int h, int x, int y);
  void SetViewport(int x, int y, int w, int h);
  void SetViewport(const TRectIG& r) { SetViewport(r.left, r.top, r.Width(), r.Height()); }
  int GetTriangsPainted() const { return trianglesPainted; }
  void IniPaint() override;
  void IniPaintClear();
  int EndPaint() override;
  void Flush() override;
  void SetClearColor(const TColorIG& colour) override;
  void Push2Matrix();
  void Push2Matrix_Identity1();
  void Push2MatrixMult(const TMatriz4& m);
  void Push2Matrix_IdentityPant(bool yUp);
  void Pop2Matrix() override;
  void SetMatrix_IdentityPant(bool yUp) override;
  void SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool multiplicar, bool perspectiva3D);
  void GetMatrizOpenGL(TMatriz4& modelo, TMatriz4& proyeccion) const;
  void SetDepthTest(bool on) override;
  void SetDepthFuncEqual(bool on);
  void ResetZBuffer();
  void SetClipDoble(int);
  bool IsGenericDriver() const override { return driver_generico; }
  void DebugTestOpenGL();
  // The generic (software) driver of the platform, told by its strings.
  static bool EsDriverGenerico(const char* version, const char* renderer);
  static int Incrementa_idgl();
  // Deletes the condemned textures now; the map view calls it when it
  // leaves 3D.
  static void Cierra_OpenGL();
  // At program end: the condemned-texture list goes, and nothing uses it after.
  static void CreateGlobals();
  static void DeleteGlobals();
  static std::atomic<int> maxima_textura_ok;
  static std::atomic<int> cierres_opengl;  // calls of Cierra_OpenGL, for the view's checks
  // Pushes projection and model-view, ending in model-view.
  void PushPair(bool identity);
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
  // Draws a filled polygon of any simple shape; true when it was found
  // concave. The interface's form only reads the flags byte (bits 0-1 the
  // convexity found before, bits 2-3 the vertex order, 8 backwards); this
  // one, for the map layers' own bytes, also keeps the convexity found.
  bool Polygon_Adv(const TPointIG* points, int n, const void* textureCoords, int textureCoordType, uint8_t* flags,
                   bool flag);
  bool Polygon_Adv(const TPointIG* points, int n, const void* textureCoords, int textureCoordType, decltype(nullptr),
                   bool flag) {
    return Polygon_Adv(points, n, textureCoords, textureCoordType, static_cast<const uint8_t*>(nullptr), flag);
  }
  // Stores the origin and sets the pixel projection, so that the caller's
  // (0, 0) is drawn at (x, y) of the drawing area.
  void SetOrigin(int x, int y) override;
  TPointIG GetOrigin() const override { return origin; }

  // Colour and state. SetColor divides by 256 so that GetColor gives back
  // exactly what was set.
  void SetColor3(float r, float g, float b);
  void GetColor(TColorIG& colour) const;
  void ColorMask(bool r, bool g, bool b, bool a);
  void LineWidth(float width) override;
  void SetAntiAliasLines(bool on);
  void SetAntiAliasPolygons(bool on);
  // 0 no culling; positive culls front faces, negative back faces.
  void CullFace(int mode);
  // Linear or nearest filtering of the bound 2D texture.
  void glSetHalftone(bool on);

  // Immediate geometry: none of these counts triangles.
  void Polyline(const vector3D* points, int n);
  void PolylineStart();
  void AddVertex(const vector3D& p);
  void PolylineEnd();
  // One vertex between glBegin and glEnd.
  void glVertex3d(const vector3D& p);
  void glVertex3f(const vector3Df& p);
  void Rectangle(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d);
  void Quadf(const vector3Df& a, const vector3Df& b, const vector3Df& c, const vector3Df& d);
  void Quad_sh(const short* v12);
  // An outline of at least 16 segments in the plane z = 0; `unused` is not
  // read.
  void Circle(const vector3D& centre, const vector3D& unused, double radius, int segments);

  // Vertex-array batches; `type` is an OpenGL type constant. Each adds its
  // vertex count to the triangles painted. They leave the arrays they set
  // enabled unless said otherwise: the next batch sets what it needs.
  void DrawElements_sh(const short* v, int n, int mode, int comps);
  // Leaves the vertex array off.
  void DrawElements_f(const float* v, int n, int mode);
  // GL_TRIANGLES or GL_TRIANGLE_FAN (fans of 3); other modes draw nothing.
  // `ints`: the vertices are ints, not shorts.
  void DrawTriangles_sh(const void* v, int n, int mode, int comps, int ints);
  // The texture coordinate array is off afterwards.
  void DrawTriangles_sh_tsh(const void* v, int n, int mode, int comps, const short* st, int ints);
  void DrawElementsV_t(const void* v, int vType, const void* st, int stType, int n, int mode, int unused);
  // The colour array is off afterwards when it was used.
  void DrawElementsV_c(const void* v, int vType, const TColorIG* colours, int n, int mode);
  void DrawElementsV_t_c(const void* v, int vType, const void* st, int stType, const TColorIG* colours, int n,
                         int mode);
  void InitDrawElementsV_ptr(const void* v, int vType, const void* st, int stType, const TColorIG* colours);
  void DrawElementsDir(int n, int mode);

  // The depth at pixel (x, y) of the read buffer; 33 when none was read.
  float ReadDepthComponent(int x, int y);
  // Screen point (z a depth 0..1) to world; with viewport false x and y are
  // normalised device coordinates. False when it cannot be unprojected.
  bool cvar_inv(const vector3D& screen, vector3D& world, bool viewport);

  // Triangulates and draws one simple polygon of `comps` shorts a vertex;
  // true when it was found concave.
  bool DrawElements_sh_concavos(const short* v, int n, const void* st, int stType, int comps);
  // A polyline of the width `width` as one triangle strip; true always.
  bool Polyline_Adv_Gorda(const TPointIG* points, int n, const TColorIG* colours, bool antialias, TDibIG* pattern,
                          int alpha, int width);
  // ---- end of primitives, concave polygons and wide polylines ----

  // ---- Textures, textured drawing, blits and read-back ----
  // The frame, as large as the viewport, into a 24-bit top-down bitmap;
  // false when the bitmap cannot be made.
  bool Exporta_Dib(TDibIG& dib);
  // The frame into an off-screen image of 24 or 32 bits, in its row order;
  // false for an image of another depth or without pixels.
  bool Exporta_hBitmap(TImagenIG& image);
  // Bitmap blits through the bitmap's own texture; the source rectangle
  // counts rows in the bitmap's memory order, as GDI does. StretchDIBits
  // draws in `colour` (opaque) or white at `alpha` (negative: opaque);
  // StretchDIBits_Adv through the record's matrix. False for an empty
  // bitmap or one that gets no texture: nothing is drawn.
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour,
                     int alpha) override;
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* data,
                         const TColorIG* colour) override;
  // Makes the bitmap's own texture on first use and binds it. With blend, a
  // texture with alpha is drawn blended. False when the bitmap gets no
  // texture (too large, no pixels, failed upload): draw it without one.
  bool BindTexture(TDibIG& dib, bool freePixels, bool blend);
  // Texturing and blending off, the colour back to opaque white.
  void UnBindTexture();
  // Texture coordinates of what is drawn next are source pixels of a w × h
  // bitmap.
  void SetMatrixTextureInts(int w, int h);
  // Drops the brush pattern texture of polygons, if one is bound.
  void CancelPolygonTexture() override;
  // Makes tex from rect of the bitmap (null: all of it). Sides that are
  // powers of two from 16 to the largest texture are uploaded as they are;
  // other rectangles are fitted, scaled down when needed, into the
  // lower-left of a power-of-two square of `bits` bits per pixel (negative:
  // the context's colour bits). False with the reason in error.
  bool CreaTextura(TDibIG& dib, const TRectIG* rect, TTexturaIG& tex, int bits, DString& error);
  // The largest texture side to use.
  int Maximo_Tamanyo_Textura() const;
  // Makes the bitmap's own texture on this context: Convert_Texture_GL_S,
  // then the bitmap records the context.
  bool Convert_Texture_GL(TDibIG& dib, bool freePixels, bool keepAlpha);
  // Makes the bitmap's own texture on the current context (a name it
  // already has is reused). With freePixels the pixels go once it is made;
  // without keepAlpha a 16-bit bitmap's alpha plane is laid over white.
  // False, the bitmap left without texture, when nothing could be made.
  static bool Convert_Texture_GL_S(TDibIG& dib, bool freePixels, bool keepAlpha);
  // The same from a worker thread, on the texture-loading context, which
  // one thread holds at a time; nothing while no context is registered.
  // True when the bitmap got its texture.
  static bool Convert_Texture_GL_thread(TDibIG& dib);
  void Enable_Textura(const TTexturaIG& tex);
  void Disable_Textura(const TTexturaIG& tex);
  // Texture coordinates in units of sx × sy; nothing for a unit below 0.01.
  void SetMatrixTextureIntsD(float sx, float sy);
  // Coordinates 0..divisor address cell (cx, cy) of a 2^levels square grid
  // of the texture. False for levels 0 or above 20.
  bool SetMatrixTextureCyCx(int levels, int divisor, int cy, int cx);
  void PushMatrixTexture();
  void PopMatrixTexture();

  // Textured geometry. Positions in source pixels go through the texture's
  // cvar; the _Fst forms take ready texture coordinates and leave enabling
  // the texture to the caller. Below 16 colour bits, or for a texture never
  // loaded, the geometry is drawn untextured. Render mode 0 fills with the
  // texture, 3 draws the outline, anything else fills without texture.
  // Untextured in the current colour when a position falls outside a
  // clamped texture.
  void Polygon_Textura(const vector3D* points, const vector2D* positions, int n, TTexturaIG& tex, bool convert);
  // A quadrilateral (a polygon for n = 3); `normals` is not read.
  void Quad_Textura(int n, vector3D* points, vector3D* normals, vector2D* positions, TTexturaIG& tex, int mode,
                    TColorIG* colours, bool perVertex, TCalidadQuadText* quality);
  void Quad_Textura_Fst(vector3D* points[4], vector2D* coords[4], TTexturaIG& tex, int mode,
                        struct TColorF* colours[4]);
  // Mode 3 draws the strip's outline.
  void Quad_Strip_Textura_Fst(int n, const vector3D* points, const vector2D* coords, TTexturaIG* tex, int mode,
                              const struct TColorF* colours);
  // The picture of the texture on a quadrilateral: a its top left, then
  // round by its top right and bottom right to d.
  void Rectangle_Textura(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d,
                         TTexturaIG& tex);
  // Textured, shaded by the grey 255 × shade; else filled in `colour`.
  void Triangulo_Textura(const vector3D* points[3], const vector2D* positions[3], TTexturaIG& tex,
                         const TColorIG& colour, double shade);
  // The texture over the whole drawing area, behind everything; the
  // matrices are left as identities.
  void SetBitmapFondo(TTexturaIG& tex);
  // A point to the window (y down from the top) or, without window, to
  // normalised device coordinates; visible when it is in front of what was
  // drawn there, inside the window and, in perspective, before the far
  // plane.
  void cvar_a2D(const vector3D& point, vector3D& out, bool& visible, bool window);
  void cvar_a2D(const vector3D& point, vector2D& out, bool& visible, bool window);
  void Exporta_hBitmap(int) {}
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
  // Shades a colour by the context's light for a unit normal.
  void Modifica_Color_Luz(TColorIG& colour, const vector3D& normal, bool twoSided) const;
  // A flat ring in the plane z = 0 from radius r0 in `inner` to r1 in
  // `outer`, in at least 16 segments.
  void SemiDisco(const vector3D& centre, const vector3D& unused, double r0, double r1, TColorIG inner,
                 TColorIG outer, int n);
  // An icon at a 3D point, 12 units square (the icon's own size with flags
  // bit 2) for `size` pixels per unit, turned by `heading` (radians) about
  // z. Upright on a 10-unit pole when `tilt` is 0.8 or more, unless bit 0
  // says never; otherwise tilted by `tilt` from lying flat, centred on the
  // point. Bit 1: blended and without the pole. Only the pole when the
  // icon gets no texture; nothing for a size below 0.00001.
  void PintaSenyal3D(const vector3D& p, float size, float heading, float tilt, float zScale, TDibIG& icon,
                     int flags);
  // Coordinate axes from o, `L` long, with red, green and blue arrowheads
  // and their names.
  void PintaEjes(const vector3D& o, double L);
  // The side of a cylinder, or of a cone, from p0 (radius r0) to p1 (radius
  // r1) in 16 faces, shaded by the context's light as a cylinder; textured
  // round its side when `tex` is given. No end caps.
  void Cilindro(const vector3D& p0, const vector3D& p1, double r0, double r1, const TColorIG& colour,
                EModoRenderObjs mode, class TTexturaIG* tex);
  // A sphere of 2n bands of 4n faces (n bands a quarter circle), shaded.
  void Esfera(const vector3D& centre, double radius, const TColorIG& colour, EModoRenderObjs mode, int n);
  // An ellipsoid of semi-axes rx, ry, rz, or with `range` the patch of its
  // longitudes (x extent) and latitudes (y extent), radians; shaded when
  // `shade`; the texture spread over the patch when `tex` is given. The
  // vector arguments other than the centre are not read.
  void Esfera3(const vector3D& centre, const vector3D& unused1, double rx, const vector3D& unused2, double ry,
               double rz, const TColorIG& colour, EModoRenderObjs mode, class TTexturaIG* tex, bool shade, int n,
               const TRectIGd* range);
  // A textured face of a solid with shaded corners; the caller has enabled
  // the texture.
  void CaraTexturada(const vector3D q[4], const vector2D t[4], const TColorIG c[4], class TTexturaIG& tex);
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
  // Textured text lying in 3D: a is the lower-left corner of the first
  // character, b its upper-left one, and the text runs from b towards c;
  // each character is a quad cut from the context's glyph atlas (its
  // texture), which is made on first use. The last point is not read.
  void Pinta_Texto_3D_Textura(const char* utf8, const vector3D& a, const vector3D& b, const vector3D& c,
                              const vector3D&);
  // The rendered glyphs of one face in one code page (idcopengl_text.cpp).
  struct TGlyphSetGL;
  // ---- end of 3D text ----

  // ---- Fields: context, paint frame and matrices ----
  TRectIG rect{0, 0, 0, 0};  // the viewport rectangle
  bool driver_generico = false;
  TLuzNormals luz;
  bool perspectiva = false;  // set by the map view's camera when it starts 3D
  int colour_bits = 0;       // the depth asked of the pixel format
  int modo_opengl = 1;       // 1 window; 2 and 3 a bitmap's device context
  int trianglesPainted = 0;
  double fov = 60, plano_cercano = 0.01, plano_lejano = 1000;
  double unidades_por_pixel = 100;
  HDC dc = nullptr;
  HGLRC hRC = nullptr;
  HWND window = nullptr;
  int idgl = 0;  // the context counter when this context was made
  TMatriz4 matriz_modelo;
  int maxima_textura = 0;
  int profundidad_pila = 0;  // pairs pushed by the Push2 helpers
  // ---- end of fields: context, paint frame and matrices ----

  // ---- Fields: primitives, concave polygons and wide polylines ----
  TPointIG origin{0, 0};
  // The eight brush patterns, each made from the first 8 x 8 pattern its
  // index is given: callers keep one pattern an index.
  struct TPatronesBrush {
    TPatronesBrush();
    ~TPatronesBrush();
    TPatronesBrush(const TPatronesBrush&) = delete;
    TPatronesBrush& operator=(const TPatronesBrush&) = delete;
    TDibIG* dib[8];
  } patrones_brush;
  // ---- end of fields: primitives, concave polygons and wide polylines ----

  // ---- Fields: textures, textured drawing, blits and read-back ----
  int textura_bound = -1;        // the texture name bound last; -1 after EndPaint
  bool polygonTexture = false;   // a brush pattern texture is bound for polygons
  TTexturaIG textura;            // the context's own texture object
  // ---- end of fields: textures, textured drawing, blits and read-back ----

  // ---- Fields: solids, lights, fog, display lists and sky ----
  bool niebla_activa = false;  // the fog last set
  TFogOpenGL niebla;
  // ---- end of fields: solids, lights, fog, display lists and sky ----

  // ---- Fields: 3D text ----
  int fontListBase = -1;  // first of the 256 font lists; -1: none yet
  int textAlign = 0;      // TA_LEFT | TA_TOP, as a new GDI context
  bool textOff = false;   // while set, bitmap text draws nothing
  // The glyphs this context's lists were made from; process-wide, never freed
  // while the program runs.
  const TGlyphSetGL* fontGlyphs = nullptr;
  const TGlyphSetGL* atlasGlyphs = nullptr;  // those of the glyph atlas
  // ---- end of fields: 3D text ----
};
