#include "foundation/drawing/idc.h"

#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/linestyles.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "platform/vcl/canvas.h"

namespace gdi = platform::gdi;

std::atomic<int> modo_idc_opengl{1};

std::atomic<int> IDC::numFonts{0};
std::atomic<int> IDC::numPens{0};
std::atomic<int> IDC::numBrushes{0};
int IDC::charset_idc = 1;

namespace {

// Measured once by the first caller on any thread; 0 until then.
std::atomic<float> g_defaultScreenScale{0.0f};

}  // namespace

IDC::IDC() { InitNULL(); }

IDC::~IDC() { Cerrar(); }

// ---- life cycle -------------------------------------------------------------

void IDC::InitNULL() {
  screenScale = 1.0f;
  frameCallback = nullptr;
  frameCallbackData = nullptr;
  clientWidth = clientHeight = -1;
  outputKind = 0;
  printScale = -1;
  labelCollisionCheck = false;
  penColour = TColorIG(TColorIG::kNull);
  avoidColour = TColorIG(TColorIG::kNull);
  penStyle = -1;
  penPattern = nullptr;
  penWidth = -1;
  paintMode = -1;
  openGLWindow = nullptr;
  labels.Vacia();
  pos16 = vector2D(-1, -1);
  penStyleEx = 0;
  clipStack.Vacia();
  currentPos = TPointIG(0, 0);
  brushColour = TColorIG(TColorIG::kNull);
  duplicateOf = nullptr;
  textColour = TColorIG(0u);
  backgroundColour = TColorIG(0xFFFFFFu);
  opaqueBackground = false;
  useFontCallbacks = false;
  fontHeight = 16;
  fontOrientation = 0;
  fontBold = false;
  textAlign = 0;
  fontName = DString();
  clipRect = TRectIG(0, 0, 0, 0);
  hdc = hdcRestore = nullptr;
  dcWindow = nullptr;
  screenDC = false;
  prevPen = sharedPen = ownPen = nullptr;
  prevBrush = sharedBrush = ownBrush = nullptr;
  prevFont = sharedFont = ownFont = nullptr;
  ownsFont = ownsBrush = ownsPen = true;
  canvas = nullptr;
  idc_opengl = nullptr;
  idc3D = nullptr;
  active3D = false;
  dbuffer = nullptr;
  bufferPoints = nullptr;
  bufferPointsMax = 0;
  bufferAux = nullptr;
  bufferAuxMax = 0;
  bufferW = nullptr;
  bufferWMax = 0;
  gdiPoints = nullptr;
  gdiPointsMax = 0;
  rasterizer = lastRasterizer = nullptr;
  // The stock-font copies and the rasterizer stack are not reset here: the
  // copies are freed by the fonts' own clean-up, and the stack belongs to
  // the paint cycles.
}

void IDC::FreeBuffers() {
  delete[] bufferPoints;
  delete[] bufferAux;
  delete[] bufferW;
  delete[] gdiPoints;
  bufferPoints = nullptr;
  bufferAux = nullptr;
  bufferW = nullptr;
  gdiPoints = nullptr;
  bufferPointsMax = bufferAuxMax = bufferWMax = gdiPointsMax = 0;
}

void IDC::Cerrar() {
  if (duplicateOf) {
    // The surface, back ends and images are the master's; the font copies
    // are this context's own.
    FreeFontCopies();
    FreeBuffers();
    InitNULL();
    return;
  }
  RestoreAll();
  FreeFontCopies();
  if (idc_opengl && static_cast<IDCbase3D*>(idc_opengl) != idc3D) delete idc_opengl;
  delete idc3D;
  idc_opengl = nullptr;
  idc3D = nullptr;
  delete dbuffer;
  dbuffer = nullptr;
  rasterizer = lastRasterizer = nullptr;
  if (hdc && (dcWindow || screenDC)) gdi::ReleaseDC(dcWindow, hdc);
  hdc = nullptr;
  dcWindow = nullptr;
  FreeBuffers();
  InitNULL();
}

int IDC::GetOpenGL_Mode() { return modo_idc_opengl.load(); }

// ---- device context ---------------------------------------------------------

HDC IDC::Obten_hdc() {
  if (canvas && !hdc) {
    try {
      hdc = canvas->Handle();
    } catch (...) {
      // A control without a window yet: nothing to draw on.
      hdc = nullptr;
    }
  }
  return hdc;
}

void IDC::SetCanvas(TCanvas* c, bool takeHandle) {
  canvas = c;
  if (takeHandle && c)
    Set_hDC(c->Handle());
  else
    hdc = nullptr;
}

void IDC::Set_hDC_WIN(HWND window, int mode) {
  if (mode > 0) paintMode = mode;
  dcWindow = window;
  hdc = gdi::GetDC(window);
  screenDC = window == nullptr;
  if (paintMode == 3) openGLWindow = window;
}

TRectIG IDC::GetClientRect() const {
  if (rasterizer && clientWidth < 1) return rasterizer->GetClientRect();
  return TRectIG(0, 0, int(clientWidth), int(clientHeight));
}

TPointIG IDC::GetOrigin() const {
  if (UsandoIDC3D()) return idc3D->GetOrigin();
  if (rasterizer) return rasterizer->GetOrigin();
  return TPointIG(0, 0);
}

void IDC::SetOrigin(int x, int y) {
  if (UsandoIDC3D())
    idc3D->SetOrigin(x, y);
  else if (rasterizer)
    rasterizer->SetOrigin(x, y);
}

// ---- clip -------------------------------------------------------------------

bool IDC::PushClipRect(const TRectIG& r) {
  if (!clipRect.EsVacio() || clipStack.Numero() > 0) {
    clipStack.Empila(clipRect);
    TRectIG cut;
    // Inside an empty clip everything stays clipped.
    if (!Interseccion_Rect(clipRect, r, cut)) cut.Vacia();
    clipRect = cut;
  } else {
    clipRect = r;
  }
  SetClipRect();
  return !clipRect.EsVacio();
}

void IDC::SetClipRect() {
  if (UsandoIDC3D()) {
    idc3D->SetClipRectXY(TRectIGd(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom));
    return;
  }
  if (rasterizer) rasterizer->SelectClipRect(clipRect);
  // GDI also when the rasterizer draws, so that GDI text in the same bitmap
  // is clipped alike; GDI counts from the bitmap's corner, not the origin.
  HDC dc = Obten_hdc();
  if (!dc) return;
  const TPointIG o = GetOrigin();
  HRGN region = gdi::CreateRectRgn(clipRect.left + o.x, clipRect.top + o.y, clipRect.right + o.x,
                                   clipRect.bottom + o.y);
  gdi::SelectClipRgn(dc, region);  // selects a copy
  gdi::DeleteObject(region);
}

void IDC::PopClipRect() {
  if (clipStack.Numero() == 0) {
    ClearClipRect();
    return;
  }
  clipRect = clipStack.Desempila();
  SetClipRect();
}

void IDC::ClearClipRect() {
  clipRect.Vacia();
  clipStack.Vacia();
  if (UsandoIDC3D()) {
    idc3D->CancelClipRectXY();
    return;
  }
  if (rasterizer) rasterizer->Fin_SelectClipRect();
  if (HDC dc = Obten_hdc()) gdi::SelectClipRgn(dc, nullptr);
}

void IDC::SelectClipRgn(const TRegionIG& region) { gdi::SelectClipRgn(Obten_hdc(), region.Handle()); }

bool IDC::GetClipRect(TRectIG& r) const {
  r = clipRect;
  return !clipRect.EsVacio();
}

// ---- metafiles ----------------------------------------------------------------

void IDC::Graba_en_Metafile(TMetafileIG& mf) { BeginPaint(mf.Handle(), nullptr); }

void IDC::Fin_Grabacion_Metafile(TMetafileIG& mf) {
  EndPaint();
  mf.Fin_Grabacion();
}

void IDC::Reproduce_Metafile(TMetafileIG& mf) { gdi::PlayMetaFile(Obten_hdc(), mf.Handle_Metaf()); }

void TMetafileIG::Init(IDC&) {
  Vacia();
  recording_ = gdi::CreateMetaFileW(nullptr);
  gdi::SetMapMode(recording_, gdi::MM_TEXT);
}

void TMetafileIG::Fin_Grabacion() {
  if (!recording_) return;
  metafile_ = gdi::CloseMetaFile(recording_);
  recording_ = nullptr;
}

void TMetafileIG::Vacia() {
  Fin_Grabacion();
  if (metafile_) gdi::DeleteMetaFile(metafile_);
  metafile_ = nullptr;
}

// ---- output kind, stencil, flush -------------------------------------------------

bool IDC::IsPrinter() {
  return (outputKind & 1) != 0 || gdi::GetDeviceCaps(Obten_hdc(), gdi::TECHNOLOGY) == gdi::DT_RASPRINTER;
}

void IDC::Flush() {
  if (UsandoOpenGL()) idc_opengl->Flush();
}

bool IDC::SetStencilMode(int mode) {
  if (UsandoOpenGL()) return false;
  if (rasterizer) return rasterizer->SetStencilMode(mode);
  return false;
}

int IDC::GetStencilMode() { return rasterizer ? rasterizer->GetStencilMode() : 0; }

// ---- DPI and screen scale -----------------------------------------------------

int IDC::Get_PPI() {
  HDC dc = Obten_hdc();
  return (gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX) + gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY)) / 2;
}

float IDC::Get_PPMM() {
  const float s = g_defaultScreenScale.load();
  const int ppi = s > 0.1f ? int(96 * s) : Get_PPI();
  return float(ppi) / 25.4f;
}

namespace {

int ScreenPPI() {
  IDC screen;
  screen.Set_hDC_WIN(nullptr, -1);
  return screen.Get_PPI();
}

}  // namespace

float IDC::GetDefaultScreenScale() {
  float s = g_defaultScreenScale.load();
  if (s < 0.001f) {
    // Whole steps only: 144 dpi counts as 1.
    s = float(ScreenPPI() / 96);
    g_defaultScreenScale.store(s);
  }
  return s;
}

void IDC::SetDefaultScreenScale(float s) { g_defaultScreenScale.store(s); }

// The process is always DPI-aware here; what remains is the exact scale.
void IDC::SetProcessDpiAwareness(bool) { g_defaultScreenScale.store(float(ScreenPPI()) / 96.0f); }

int IDC::GetDPIForMonitor(HMONITOR monitor) {
  unsigned x = 0, y = 0;
  if (gdi::GetDpiForMonitor(monitor, gdi::MDT_EFFECTIVE_DPI, &x, &y) != 0) return 96;
  return int((x + y) / 2);
}

bool IDC::AlphaBlend_Enabled() { return true; }

// ---- counters and globals -------------------------------------------------------

void IDC::GetIDCResourcesS(DString& text) {
  text << "(" << numFonts.load() << "+" << 0 << "+" << numPens.load() << "+" << numBrushes.load();
}

void IDC::DeleteGlobals() {
  DeleteStockFonts();
  DeleteStandardIDCStyles();
}

// ---- IDCdir -----------------------------------------------------------------------

IDCdir::IDCdir() { clientWidth = clientHeight = 100; }

IDCdir::IDCdir(TCanvas* c) {
  SetCanvas(c, true);
  clientHeight = 100;
}

IDCdir::~IDCdir() = default;
