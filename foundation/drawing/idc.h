#pragma once
// IDC: the one drawing interface of the program. Every painter draws through
// a context, which hands each call, at the moment of the call, to the 3D
// back end, to the software rasterizer over a bitmap's pixels, or to GDI on
// its device context.
//
// A context belongs to the thread that paints with it. State that other
// systems keep process-wide (the rasterizer stack, the built-in stock fonts)
// is the context's own here, and what must stay shared (the OpenGL mode, the
// counters, the default screen scale, the registered stock fonts, the font
// callbacks) is guarded, since whole-map pictures are painted on worker
// threads through their own contexts.

#include <atomic>
#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/rasterizer.h"
#include "foundation/drawing/fontig.h"
#include "foundation/drawing/idcbase3d.h"
#include "foundation/drawing/penig.h"
#include "foundation/maths/matrices.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/text/dustring.h"
#include "foundation/text/vectors.h"
#include "platform/gdi/gdi.h"

class IDC;
class IDCOpenGL;
class TDibIG;
class TDibIGyMask;
class TIconIG;
class TImagenIG;
class TDibIGrasterizable;
class TRegionIG;
class TCanvas;

// ---- options of an advanced bitmap stretch --------------------------------

struct TAdvStetchDIBitsData {
  int flags = 0;  // 1 transparent; 2 alpha (exactly 2: map src onto dst); 0x40 mask in colour; 0x80/0x200 turn
  TColorIG transparent = TColorIG(0u);
  TColorIG colour = TColorIG(0u);
  int alpha = 255;
  TMatriz3* matrix = nullptr;              // source pixels to destination pixels; not owned
  TMatriz3int* matrix3D = nullptr;         // read by the 3D back end only; not owned
  TMatriz3int* matrixRaster = nullptr;     // destination to source, for the rasterizer; not owned
  int orientation = 0;                     // quarter turns for flag 0x200
};

// The matrix that turns a bitmap by its picture orientation (orientation < 1)
// or by quarter turns, mapping src onto dst; m is multiplied in place.
void CalculaMatrixOrientation(TMatriz3& m, const TRectIG& dst, const TRectIG& src, const TDibIG& dib,
                              int orientation);

// ---- a recorded drawing ---------------------------------------------------

class TMetafileIG {
 public:
  TMetafileIG() = default;
  explicit TMetafileIG(IDC& dc) { Init(dc); }
  ~TMetafileIG() { Vacia(); }
  TMetafileIG(const TMetafileIG&) = delete;
  TMetafileIG& operator=(const TMetafileIG&) = delete;

  void Init(IDC& dc);
  HDC Handle() const { return recording_; }
  HMETAFILE Handle_Metaf() const { return metafile_; }
  void Fin_Grabacion();
  void Vacia();
  bool EsVacio() const { return !recording_ && !metafile_; }
  bool Es_Enhanced() const { return false; }
  bool Copiate_Clipboard(DString&) { return true; }

 private:
  HDC recording_ = nullptr;
  HMETAFILE metafile_ = nullptr;
};

// ---- a brush prepared once ------------------------------------------------

class TBrushIG {
 public:
  TColorIG color = TColorIG(0u);
  int32_t style = 0;
  bool loaded = false;
  HBRUSH handle = nullptr;  // owned unless it is the stock null brush

  TBrushIG() = default;
  ~TBrushIG() { Delete(); }
  TBrushIG(const TBrushIG&) = delete;
  TBrushIG& operator=(const TBrushIG&) = delete;

  void Create(const TColorIG& colour, int style);
  void LoadGDI();
  void Delete();
};

// A registered stock font: its identity besides the description.
class TFontIGStock : public TFontIG {
 public:
  DString stockName;
  int32_t stockHeight = 0;
  bool stockBold = false;
};

// The font callbacks a font renderer registers for every context that opts in.
using TFontCallbackDraw = bool (*)(void* data, IDC& dc, const TColorIG& text, const TColorIG* background,
                                   DString& utf8, TRectIG& rect, int format, int height, int orientation, int length,
                                   const DString& face, bool bold);
using TFontCallbackExtents = TSizeIG (*)(void* data, const char* utf8, int length, int height, int orientation,
                                         bool bold);
using TFontCallbackSetFont = int (*)(void* data, int one, const DString& face, int height, bool bold,
                                     int orientation, bool underline);
using TFontCallbackCharBitmap = TDibIG* (*)(void* data, const DString& face, char16_t ch, int height, TRectIG* rect,
                                            int& a, int& b);

// Flags of font requests.
enum eFontFlags : int {
  eFontBold = 0x01,
  eFontUnderline = 0x02,
  eFontItalic = 0x04,
  eFontLarge = 0x08,
  eFontNoScale = 0x10,
  eFontVertical270 = 0x40,
  eFontVertical90 = 0x80,
};

using TFrameCallback = void (*)(TDibIG& frame, void* data);

// The OpenGL mode: 1 the back end draws on a window, 2 and 3 on a bitmap's
// device context. Set by the paint cycles; read by any painting thread.
extern std::atomic<int> modo_idc_opengl;

class IDC {
 public:
  IDC();
  virtual ~IDC();
  IDC(const IDC&) = delete;
  IDC& operator=(const IDC&) = delete;

  virtual TRectIG GetClientRectV() const { return GetClientRect(); }
  virtual bool IsOpenGLRequired() { return false; }
  virtual void forceNewRepaint(int) {}

  // ======== state, back ends and life cycle ========
  void InitNULL();
  void Cerrar();

  bool UsandoIDC3D() const { return idc3D && active3D; }
  bool UsandoOpenGL() const { return idc_opengl && active3D; }
  bool UsandoDiretc3D() const { return false; }
  bool AdvRenderizer_Enabled() const { return UsandoIDC3D() || rasterizer; }
  static int GetOpenGL_Mode();

  HDC Obten_hdc();
  void SetCanvas(TCanvas* canvas, bool takeHandle);
  void Set_hDC(HDC dc) { hdc = dc; }
  void Set_hDC_WIN(HWND window, int mode);
  TRectIG GetClientRect() const;
  TPointIG GetOrigin() const;
  void SetOrigin(int x, int y);

  bool PushClipRect(const TRectIG& r);
  void SetClipRect();
  void PopClipRect();
  void ClearClipRect();
  void Fin_SelectClipRgn() { ClearClipRect(); }
  void SelectClipRgn(const TRegionIG& region);
  bool GetClipRect(TRectIG& r) const;

  void Graba_en_Metafile(TMetafileIG& mf);
  void Fin_Grabacion_Metafile(TMetafileIG& mf);
  void Reproduce_Metafile(TMetafileIG& mf);

  bool IsPrinter();
  bool IsExportBMP() const { return (outputKind & 2) != 0; }
  bool IsScreenshot() const { return (outputKind & 4) != 0; }

  void Flush();
  bool SetStencilMode(int mode);
  int GetStencilMode();

  int Get_PPI();
  float Get_PPMM();
  static float GetDefaultScreenScale();
  static void SetDefaultScreenScale(float s);
  static void SetProcessDpiAwareness(bool);
  static int GetDPIForMonitor(HMONITOR monitor);
  static bool AlphaBlend_Enabled();
  static void GetIDCResourcesS(DString& text);
  static void DeleteGlobals();

  // Live GDI objects the drawing classes made (fonts, pens, brushes).
  static std::atomic<int> numFonts, numPens, numBrushes;
  static int charset_idc;
  static constexpr bool usar_poligonos_qor = true;
  // The device context is the screen's, fetched by Set_hDC_WIN(NULL): it
  // has no DC window, yet Cerrar must give it back too.
  bool screenDC = false;
  // Frees the scratch buffers of the primitives.
  void FreeBuffers();

  // ======== pens, brushes and colours ========
  void SetPen(const TColorIG& colour, int width = 1, int style = 0, TDibIG* pattern = nullptr, bool allowEx = false);
  void SetPen(TPenIG& pen, int = 0);
  void RestorePen();
  void SetBrush(const TColorIG& colour, int = 0);
  void SetBrush(TBrushIG& brush, int = 0);
  void SetHatchBrush(const TColorIG& colour, int style, TDibIG* bitmap = nullptr);
  void RestoreBrush();
  void SetBrushOrg(const TPointIG& p);
  TColorIG GetBrushColor() const { return brushColour; }
  int SetBkMode(int mode);
  int GetBkMode() const { return opaqueBackground ? 2 : 1; }
  void SetBkColor(const TColorIG& colour);
  void SetBkColor_from_Brush();
  void SetTextColor(const TColorIG& colour);
  TColorIG GetTextColor() const { return textColour; }
  TColorIG GetValidColor(const TColorIG& colour, bool apply) const;
  bool es_estiloEx(int style, bool allowed) const;
  static uint32_t TransformColor16(const TColorIG& c) { return TRasterizerQOR16::TransformColor16(c); }

  // Brush fill styles to GDI hatch codes and to rasterizer patterns.
  static int TransformaHatchCodeWin32(int style);
  static int TransformaHatchCodeRas16_(int style);  // index into the pattern table; 1 (B) for solid
  static const uint8_t* GetBrushPatternRas16(int style);
  // A colour as GDI takes it (0x00BBGGRR): the alpha byte is not GDI's.
  static COLORREF ToColorRef(const TColorIG& c) { return c.valor & 0xFFFFFFu; }

  // ======== lines, polylines and shapes ========
  void SetPixel(const TPointIG& p, const TColorIG& colour);
  void SetPixel(int x, int y, const TColorIG& colour) { SetPixel(TPointIG(x, y), colour); }
  void SetPixel(int x, int y, const TColorIG& colour, int alpha);
  TColorIG GetPixel(const TPointIG& p);
  void Line(const TPointIG& a, const TPointIG& b, int cap = 0);
  void Line(const vector2D& a, const vector2D& b);
  void Line(int x1, int y1, int x2, int y2) { Line(TPointIG(x1, y1), TPointIG(x2, y2), 0); }
  void MoveTo(const TPointIG& p);
  void MoveTo(int x, int y) { MoveTo(TPointIG(x, y)); }
  void MoveTo(const vector2D& p);
  void LineTo(const TPointIG& p);
  void LineTo(int x, int y) { LineTo(TPointIG(x, y)); }
  void LineTo(const vector2D& p);
  void Cruz(const TPointIG& p, int s);
  void PolylineDIR(const TPointIG* pts, int n, const TColorIG* colours, bool aa);
  void Polyline(const TPointIG* pts, int n, const TColorIG* colours = nullptr, int width = 1, bool aa = false);
  void Polyline16(const TPointIG* pts, int n, bool aa = false) { Polyline(pts, n, nullptr, 1, aa); }
  void PolyPolyline(const TPointIG* pts, const int* counts, int k);
  bool Polygon(const TPointIG* pts, int n, bool aa = false);
  int PolyPolygon(const TPointIG* pts, const int* counts, int k);
  void Triangle(TPointIG a, TPointIG b, TPointIG c);
  void Circle(const TPointIG& centre, float r);
  void Circle(int x, int y, float r) { Circle(TPointIG(x, y), r); }
  void CircleSolid(const TPointIG& centre, float r, bool aa = false);
  void Elipse(const TRectIG& r, bool filled);
  void Rectangle(const TRectIG& r);
  void Rectangle(const TPointIG& p1, const TPointIG& p2) { Rectangle(TRectIG(p1, p2)); }
  void Rectangle_Vacio(const TRectIG& r);
  void Rectangle_Arrodonit(const TRectIG& r, int radius);
  void Rectangle_Arrodonit_Vacio(const TRectIG& r, int radius);
  void PintaX(const TRectIG& r);
  void Arc(const TRectIG& r, const TPointIG& start, const TPointIG& end);
  void Arco_Centro_2p(const TPointIG& centre, const TPointIG& p1, const TPointIG& p2);
  void Arco_Centro_radio_2p(const TPointIG& centre, float r, const TPointIG& p1, const TPointIG& p2);
  void MoveTo16(const TPointIG& p) { pos16 = vector2D(p.x, p.y); }
  void MoveTo16(const vector2D& p) { pos16 = p; }
  void MoveTo16(int x, int y) { pos16 = vector2D(x, y); }
  void LineTo16(const vector2D& p);
  void LineTo16(const TPointIG& p) { LineTo16(vector2D(p.x, p.y)); }
  void LineTo16(int x, int y) { LineTo16(vector2D(x, y)); }
  bool FastCliping() const { return UsandoOpenGL() || rasterizer; }
  TPointIG* SetBufferPoints(int n);
  vector3D* SetBufferPointsW(int n);
  char* SetBufferAuxW(int n);
  int GetBufferPointsMax() const { return bufferPointsMax; }
  int SetBufferPointsCircle(const TPointIG& centre, int rx, int ry);
  bool Punto_Visible(TPointIG& p, float r) const;
  void Clear(const TColorIG& colour);
  void Borra_Fondo(const TColorIG& colour);
  int GetTriangsPainted() const;
  // The points copied into GDI's point type, in a buffer of the context's
  // own that grows like the others and is freed with them.
  const platform::gdi::GdiPoint* GdiPoints(const TPointIG* pts, int n);
  platform::gdi::GdiPoint* gdiPoints = nullptr;
  int gdiPointsMax = 0;

  // ======== composite primitives ========
  // A line whose width goes from wa at a to wb at b: a true trapezoid on the
  // rasterizer, elsewhere three lines of the current pen fanning out from a.
  void LineTrapezoid(const TPointIG& a, int wa, const TPointIG& b, int wb, bool aa);
  // The same along a polyline, one width a point; scale (65536 the unit)
  // reaches only the rasterizer.
  void PolylineTrapz(const TPointIG* pts, const int* widths, int n, bool aa, int scale);

  // ======== paint cycles, double buffering and off-screen images ========
  void BeginPaint(HDC dc, HDC dcWindow);
  void BeginPaint(TImagenIG& image, HDC dcWindow);
  void BeginPaint(TDibIGrasterizable& dib);
  void EndPaint();
  void BeginPaintDBuffer();
  void BeginPaintDBuffer(HDC dcWindow, HWND window, int mode, bool create);
  bool BeginPaintDib(const TRectIG& area, HWND window, int bpp, int mode, HDC dcWindow);
  void EndPaintDBuffer(const TRectIG* target);
  bool SavePaintDBuffer(TDibIG& dib, bool to24, int mode);
  bool EndPaintDib(TDibIG& dib, bool native);
  bool EndPaintDib(IDC& destination, const TRectIG& area);
  void SwapOpenGL_To_Rasterizer();
  void BeginPaintRasterizer(TRasterizerQOR16s* r) { rasterizer = r; }
  void BeginPaint_iPhone(TRasterizerQOR16s* r, void* view);
  void PushRasterizer(TRasterizerQOR16s* r, void* view);
  void PopRasterizer();
  bool BeginOpenGL(const char* library, DString& error);
  bool Crea_OpenGl_Driver(int mode, HWND window, const char* library, DString& error);
  void SetDuplicate(IDC& master);
  void ReleaseDuplicate(IDC& master);
  void Swap(IDC& other, bool takeSize, bool swapBackEnds);
  bool Grava_Imangen(TImagenIG& image, const TRectIG& area);
  void RestoreAll();
  void DeleteRasterizerBackup() { lastRasterizer = nullptr; }
  bool PushDBufferAlpha() { return false; }
  void PopDBufferAlpha(int) {}
  bool IsStereo3DDouble() const;
  void Stereo3DPrepareLeft();
  void Stereo3DPrepareRight();
  static std::atomic<bool> stereoSideBySide;
  // Deletes the double-buffer image, and forgets the last rasterizer when it
  // was the image's own.
  void ForgetDBuffer();
  // The OpenGL back end in idc_opengl finished its set-up; travels with it.
  bool openGLReady = false;

  // ======== fonts ========
  void SetFont(const char* face, int size, int flags);
  void SetFontDpr(const char* face, int height, int, int, int, int weight, bool italic, bool underline,
                  float orientation);
  void SetFont(const LOGFONTW& lf);
  void SetFont(TFontIG& font, int flags);
  void SetFontStock(int number);
  void RestoreFont();
  void SetFontOrientation(float degrees) { fontOrientation = int(degrees); }
  float GetFontScreenScale() const { return GetFontScreenScale(screenScale); }
  static float GetFontScreenScale(float screenScale) { return 1.0f + 0.75f * (screenScale - 1.0f); }
  static float GetDefaultFontScreenScale();
  static DString GetDefaultFontName();
  static void SetDefaultFontName(const DString& name);
  static int CreateStockFont(const DString& face, int height, int scale, bool bold, float scaleWeight);
  // The registered font's description, without a GDI font: SetFontStock
  // selects a copy of the context's own, made for the context's scale.
  static const TFontIGStock* GetStockFont(int number);
  static int DebugNumberStockFonts();
  static void SetFontFunctionCallbacks(TFontCallbackDraw draw, TFontCallbackExtents extents,
                                       TFontCallbackSetFont setFont, TFontCallbackCharBitmap charBitmap, void* data);
  void UseFontCallbacks(bool on) { useFontCallbacks = on; }
  // Frees the registered stock fonts (shut-down, after the last paint).
  static void DeleteStockFonts();
  // The registered callbacks, copied under their lock: painting threads
  // read them while start-up code may still be setting them.
  struct TFontCallbacks {
    TFontCallbackDraw draw = nullptr;
    TFontCallbackExtents extents = nullptr;
    TFontCallbackSetFont setFont = nullptr;
    TFontCallbackCharBitmap charBitmap = nullptr;
    void* data = nullptr;
  };
  static TFontCallbacks GetFontFunctionCallbacks();
  // Gives back a stock font still selected and frees this context's built-in
  // stock fonts and copies of registered ones (part of closing the context).
  void FreeFontCopies();

  // ======== text and labels ========
  void TextOutA(int x, int y, const char* utf8);
  void TextOutA(const TPointIG& p, const char* utf8) { TextOutA(p.x, p.y, utf8); }
  void TextOutW(const TPointIG& p, const DUString& text);
  void TextOutW(TRectIG& r, const DUString& text, int format);
  bool DrawTextA(const char* utf8, int length, TRectIG& r, int format);
  bool DrawTextA(const char* utf8, TRectIG& r, int format) { return DrawTextA(utf8, -1, r, format); }
  bool DrawTextA(const DString& text, TRectIG& r, int format);
  bool DrawTextW(const char16_t* text, int length, TRectIG& r, int format);
  bool DrawTextW_win32(const char16_t* text, int length, TRectIG& r, int format);
  TSizeIG GetTextExtent(const char* utf8, int length = -1);
  TSizeIG GetTextExtentW(const char16_t* text, int length = -1);
  TSizeIG GetTextExtentFast(const char* utf8, int size, int wrapWidth, int scale);
  int SetTextAlign(int align);
  TRectIG GetWin32RectDrawText(const TRectIG& r) const;
  TRectIG GetWin32RectDrawTextInv(const platform::gdi::GdiRect& r) const;
  TDibIG* GetFontCharBitmap(char16_t ch, TRectIG& r, int& a, int& b);
  bool InsertLabel(const TRectIG& r);
  void ClearLabels() { labels.Vacia(); }
  // GetTextExtentFast's estimate from two tables of single-byte extents
  // (every byte value) measured at heights 14 × scale and 28 × scale.
  static TSizeIG GetTextExtentFastFrom(const TSizeIG* table14, const TSizeIG* table28, const char* utf8, int size,
                                       int wrapWidth, int scale);

  // ======== bitmap blitting ========
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop);
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* params);
  bool StretchDIBits_simple(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop);
  bool StretchDIBits_Transparent_PRIV(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour);
  bool StretchDIBits_Bandas(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop);
  bool StretchDIBits_dcwin32(const TRectIG& dst, const TRectIG& src, TDibIG& dib, uint32_t rop);
  bool StretchDIBits_Mask(const TRectIG& dst, const TRectIG& src, TDibIGyMask& dib);
  bool AlphaBlend_i(const TRectIG& dst, IDC& source, const TRectIG& src, int alpha);
  bool BitBlt(const TRectIG& dst, const TImagenIG& image, const TPointIG& from, int = 0);
  bool StretchBlt(const TRectIG& dst, const TRectIG& src, TImagenIG& image, uint32_t rop);
  bool Repon_Imagen(const TImagenIG& image);
  bool Repon_Imagen(const TImagenIG& image, const TRectIG& r, int x, int y);
  void DrawIconIG(const TPointIG& p, const TIconIG& icon);
  int SetHalftoneMode(bool on);
  int SetHalftoneMode_win32(bool on);
  static std::atomic<int> blitFailures;  // of Repon_Imagen, for its bounded log

  // ======== fields ========
  float screenScale = 1.0f;
  TFrameCallback frameCallback = nullptr;
  void* frameCallbackData = nullptr;
  float clientWidth = -1, clientHeight = -1;
  int outputKind = 0;  // bit 0 printer, 1 image export, 2 screenshot
  double printScale = -1;
  bool labelCollisionCheck = false;
  TColorIG penColour = TColorIG(TColorIG::kNull);
  TColorIG avoidColour = TColorIG(TColorIG::kNull);
  int penStyle = -1;
  TDibIG* penPattern = nullptr;
  int penWidth = -1;
  int paintMode = -1;
  HWND openGLWindow = nullptr;
  VectorS<TRectIG> labels{100, 1000};
  vector2D pos16{-1, -1};
  int penStyleEx = 0;
  TPila<TRectIG> clipStack{10, 10};
  TPointIG currentPos{0, 0};
  TColorIG brushColour = TColorIG(TColorIG::kNull);
  IDC* duplicateOf = nullptr;
  TColorIG textColour = TColorIG(0u);
  TColorIG backgroundColour = TColorIG(0xFFFFFFu);
  bool opaqueBackground = false;
  bool useFontCallbacks = false;
  int fontHeight = 16, fontOrientation = 0;
  bool fontBold = false;
  int textAlign = 0;
  DString fontName;
  TRectIG clipRect{0, 0, 0, 0};
  HDC hdc = nullptr;
  HDC hdcRestore = nullptr;
  HWND dcWindow = nullptr;
  HPEN prevPen = nullptr;
  HBRUSH prevBrush = nullptr;
  HFONT prevFont = nullptr;
  HPEN sharedPen = nullptr;
  HBRUSH sharedBrush = nullptr;
  HFONT sharedFont = nullptr;
  HPEN ownPen = nullptr;
  HBRUSH ownBrush = nullptr;
  HFONT ownFont = nullptr;
  bool ownsFont = true, ownsBrush = true, ownsPen = true;
  TCanvas* canvas = nullptr;
  IDCOpenGL* idc_opengl = nullptr;  // owned; the same object as idc3D when set
  IDCbase3D* idc3D = nullptr;       // owned
  bool active3D = false;
  TImagenIG* dbuffer = nullptr;     // owned
  TPointIG* bufferPoints = nullptr;
  int bufferPointsMax = 0;
  char* bufferAux = nullptr;
  int bufferAuxMax = 0;
  vector3D* bufferW = nullptr;
  int bufferWMax = 0;
  TRasterizerQOR16s* rasterizer = nullptr;      // not owned
  TRasterizerQOR16s* lastRasterizer = nullptr;  // not owned
  // The rasterizers PushRasterizer put aside.
  VectorS<TRasterizerQOR16s*> rasterizerStack{2, 2};
  // The built-in stock fonts 1 to 3 and this context's copies of registered
  // stock fonts, made on first use; owned.
  TFontIG* stockFonts[3] = {nullptr, nullptr, nullptr};
  VectorS<TFontIG*> registeredCopies{0, 10};

  // ======== Arrows, dimension lines, gradients and translucent shapes ========
  // Opacities run from 0 to 255. On the rasterizer 0 and 255 draw opaque and
  // 1 to 254 blend; the 3D back end blends the brush colour with the opacity
  // in its top byte; GDI blends through AlphaBlend.

  // An arrow from `from` towards `to`, its head `size` pixels long with sides
  // opening `angle` radians each side of the shaft. Mode 0 draws the shaft to
  // the tip, half a head short when filled; mode 1 only the head, centred on
  // the segment; other modes only the head, half a head beyond `to`. A tail
  // above 0 adds a line behind a head of modes other than 0. Lines take the
  // current pen, a filled head the brush; `width` has no effect. Coincident
  // points draw nothing. While OpenGL draws, the size is in its drawing units.
  void Flecha(const TPointIG& from, const TPointIG& to, int size, int width, bool filled, int mode = 0,
              int tail = -1, float angle = 0.25f);
  // Arrows from a to b and from b to a; both draw the shaft.
  void DobleFlecha(const TPointIG& a, const TPointIG& b, int size, int width, bool filled);
  // The dimension of a-b drawn `offset` pixels aside (with `side`, left of
  // a→b on the y-down screen), with extension lines from a and b and `text`
  // centred on it (the text alignment stays TA_BOTTOM | TA_CENTER). Nothing
  // when a and b are 0.1 pixel apart or less.
  void CotaLineal(const TPointIG& a, const TPointIG& b, int size, int width, bool filled, const char* text,
                  int offset, bool side);
  // A GDI arc of a circular dimension from angle a1 to a2 (radians,
  // counter-clockwise with y up); the text is not drawn.
  void CotaCircular(const TPointIG& centre, float radius, float a1, float a2, const char* text);
  // The rasterizer's translucent horizontal run from x1 to x2 on row y1;
  // nothing on the other back ends.
  void LineAlpha(int x1, int y1, int x2, int y2, int alpha);
  // A rectangle of the brush colour at that opacity; nothing on GDI.
  void RectangleA(const TRectIG& r, int alpha);
  // On the rasterizer only; `radius` is what its rounded rectangles take.
  void Rectangle_Arrodonit_Alpha(const TRectIG& r, int radius, int alpha);
  // A polygon of the brush colour at that opacity. On the rasterizer the
  // opacity is rounded down to a multiple of 8 (below 8: opaque); on GDI the
  // blend stays inside the clip rectangle in force. False when nothing of the
  // polygon lies in the client area (GDI) or the rasterizer drew nothing.
  // `pattern` and `flag` reach only the 3D back end.
  bool AlphaBlend_Polygon_i(const TPointIG* pts, int n, int alpha, unsigned char* pattern = nullptr,
                            bool flag = false);
  // Several polygons filled together; nothing while the 3D back end draws.
  void AlphaBlend_PolyPolygon_i(const TPointIG* pts, const int* counts, int k, int alpha);
  // Triangles the caller tessellated, n vertices of three shorts (three
  // ints with `flag`), with texture coordinates when `second` is given;
  // drawn by OpenGL only.
  void AlphaBlend_Polygon_Teselado(short* vertices, short* second, int n, int alpha, bool flag);
  // GradientFill of the platform: available here always.
  static bool Gradient_Fill_Enabled();
  // GradientFill on the device context; false when it fails or is missing.
  bool Gradient_Fill(platform::gdi::TRIVERTEX* vertices, unsigned long nVertices, void* mesh, unsigned long nMesh,
                     unsigned long mode);
  // Shaded from c1 on the top row towards c2 at the bottom edge (on GDI and
  // the rasterizer the last row is one row's step short of c2); `flag` has
  // no effect.
  void RectangleGradient(const TRectIG& r, bool flag, const TColorIG& c1, const TColorIG& c2);
  // A horizontal line from pts[0] to pts[1] at the height of pts[0], tiled
  // with a line pattern painted in the pen colour and scaled to the pen
  // width. Styles from 7 without a pattern take the standard one; a pattern
  // with a lower style is used only by OpenGL. No pattern: the plain line.
  void LineHorizBmp(TPointIG* pts, int style, TDibIG* pattern);
};

// A plain context for short-lived local drawing.
class IDCdir : public IDC {
 public:
  IDCdir();
  explicit IDCdir(TCanvas* canvas);
  ~IDCdir() override;
};
