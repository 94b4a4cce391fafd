// Paint cycles: binding a context to a surface, the double buffer of a
// window, off-screen pictures, shared surfaces and the OpenGL start.

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/slowop.h"

namespace gdi = platform::gdi;

void IDC::RestoreAll() {
  RestorePen();
  RestoreBrush();
  RestoreFont();
  ClearLabels();
}

void IDC::BeginPaint(HDC dc, HDC dcWindow) {
  RestoreAll();
  hdc = dc;
  if (dcWindow && dcWindow != dc) hdcRestore = dcWindow;
}

void IDC::BeginPaint(TImagenIG& image, HDC dcWindow) {
  BeginPaint(image.RetornaHDC(), dcWindow);
  rasterizer = image.rasterizer;
}

void IDC::BeginPaint(TDibIGrasterizable& dib) {
  rasterizer = dib.rasterizer;
  BeginPaint(dib.Get_memDC(nullptr), nullptr);
  clientWidth = float(dib.Width());
  clientHeight = float(dib.AHeight());
}

void IDC::EndPaint() {
  lastRasterizer = rasterizer;
  rasterizer = nullptr;
  RestoreAll();
  if (hdcRestore) {
    hdc = hdcRestore;
    hdcRestore = nullptr;
  }
}

void IDC::BeginPaintDBuffer() { BeginPaintDBuffer(Obten_hdc(), nullptr, 1, true); }

void IDC::BeginPaintDBuffer(HDC dcWindow, HWND window, int mode, bool create) {
  if (create) {
    BeginPaint(dcWindow, nullptr);
    const TRectIG area = GetClientRect();
    BeginPaintDib(area, window, mode == 1 ? 32 : -1, mode, dcWindow);
  }
  paintMode = mode;
  openGLWindow = window;
}

bool IDC::BeginPaintDib(const TRectIG& area, HWND, int bpp, int, HDC dcWindow) {
  if (!dbuffer) dbuffer = new TImagenIG;
  if (bpp < 0) bpp = TRasterizerQOR16::GET_BPP();
  // Top-down, so the rasterizer's rows are the bitmap's.
  const bool ok = dbuffer->CreaCompatibleSiCambia(area.Width(), -std::abs(area.Height()), bpp);
  dbuffer->area = area;
  BeginPaint(*dbuffer, dcWindow);
  return ok;
}

void IDC::EndPaintDBuffer(const TRectIG* target) {
  if (UsandoIDC3D() && GetOpenGL_Mode() == 1) {
    // The back end shows its frame on the window itself.
    idc3D->EndPaint();
    active3D = false;
    if (frameCallback && idc_opengl) {
      TDibIG frame;
      if (idc_opengl->Exporta_Dib(frame)) frameCallback(frame, frameCallbackData);
    }
    EndPaint();
    return;
  }
  if (idc_opengl && !active3D && GetOpenGL_Mode() == 1) idc_opengl->Detach();
  EndPaint();
  Fin_SelectClipRgn();
  if (dbuffer) {
    if (target) {
      // A smaller target shows the lower right part of the frame.
      Repon_Imagen(*dbuffer, *target, dbuffer->area.Width() - target->Width(),
                   dbuffer->area.Height() - target->Height());
    } else {
      Repon_Imagen(*dbuffer, dbuffer->area, 0, 0);
    }
  }
  EndPaint();
  if (frameCallback && dbuffer) {
    TDibIG frame;
    if (frame.Crea_de_Bitmap(dbuffer->bitmap, false, false)) frameCallback(frame, frameCallbackData);
  }
  rasterizer = nullptr;
}

bool IDC::SavePaintDBuffer(TDibIG& dib, bool to24, int mode) {
  if (idc_opengl && (UsandoOpenGL() || mode > 1)) return idc_opengl->Exporta_Dib(dib);
  TRasterizerQOR16s* source = rasterizer;
  if (!source && dbuffer) source = dbuffer->rasterizer;
  if (!source) source = lastRasterizer;
  if (source) {
    const TRectIG rc = source->GetClientRect();
    // A rasterizer bound to no pixels gives no frame, not an empty success.
    if (!source->GetBits() || !dib.Crea(rc.Width(), -rc.Height(), TRasterizerQOR16::GET_BPP()) || !dib.GetBits())
      return false;
    std::memcpy(dib.GetBits(), source->GetBits(), size_t(dib.BitsSize()));
    if (to24) dib.ConvertDIB_Bits(24, -1);
    return true;
  }
  if (dbuffer) return dib.Crea_de_Bitmap(dbuffer->bitmap, to24, false);
  return false;
}

void IDC::ForgetDBuffer() {
  // The last rasterizer may be the image's own, which dies with it.
  if (lastRasterizer && lastRasterizer == dbuffer->rasterizer) lastRasterizer = nullptr;
  delete dbuffer;
  dbuffer = nullptr;
}

bool IDC::EndPaintDib(TDibIG& dib, bool native) {
  if (!dbuffer) return false;
  EndPaint();
  const bool ok = dib.Crea_de_Bitmap(dbuffer->bitmap, false, native);
  ForgetDBuffer();
  rasterizer = nullptr;
  return ok;
}

bool IDC::EndPaintDib(IDC& destination, const TRectIG& area) {
  if (!dbuffer) return false;
  EndPaint();
  const bool ok = destination.Repon_Imagen(*dbuffer, area, 0, 0);
  ForgetDBuffer();
  return ok;
}

void IDC::SwapOpenGL_To_Rasterizer() {
  if (GetOpenGL_Mode() == 3 && idc_opengl && dbuffer) idc_opengl->Exporta_hBitmap(*dbuffer);
}

void IDC::BeginPaint_iPhone(TRasterizerQOR16s* r, void* view) {
  rasterizer = r;
  openGLWindow = static_cast<HWND>(view);
  paintMode = 3;
}

void IDC::PushRasterizer(TRasterizerQOR16s* r, void*) {
  rasterizerStack.Anyade(rasterizer, -1);
  rasterizer = r;
  paintMode = 3;
  openGLWindow = nullptr;
}

void IDC::PopRasterizer() { rasterizer = rasterizerStack.Pop(); }

bool IDC::BeginOpenGL(const char* library, DString& error) {
  if (paintMode != 2 && paintMode != 3 && paintMode != 4) return false;
  if (idc3D && idc3D->kind != 1) {
    delete idc3D;
    idc3D = nullptr;
  }
  const bool ok = Crea_OpenGl_Driver(paintMode, openGLWindow, library, error);
  if (!ok) {
    // The window is told only as present or not: a handle is an address here.
    DString text;
    text.Dsprintf("IDC::BeginOpenGL Crea driver (%d) wnd (%d) err (%s)", paintMode, openGLWindow ? 1 : 0,
                  error.c_str());
    LogC(text.c_str(), eLogBoth);
  }
  return ok;
}

bool IDC::Crea_OpenGl_Driver(int mode, HWND window, const char* library, DString& error) {
  switch (mode) {
    case 2: modo_idc_opengl = 2; break;
    case 3: modo_idc_opengl = 1; break;
    case 4: modo_idc_opengl = 3; break;
    case 5: modo_idc_opengl = 1; break;
    default: break;
  }
  const int glMode = modo_idc_opengl;
  const TRectIG area = GetClientRect();
  HDC dc = Obten_hdc();

  IDCOpenGL* aside = nullptr;
  if (idc_opengl && ((glMode == 2 && idc_opengl->dc != dc) || (glMode == 1 && idc_opengl->window != window))) {
    aside = idc_opengl;
    if (idc3D == idc_opengl) idc3D = nullptr;
    idc_opengl = nullptr;
  }
  // A kept back end is as ready as its set-up left it: one that failed must
  // not be reported ready, or the caller would send drawing to it.
  bool ok = !idc_opengl || openGLReady;
  bool made = false;
  if (!idc_opengl) {
    LogC("IDC::Crea_OpenGl_Driver !idc_opengl, lo creamos");
    idc_opengl = new IDCOpenGL;
    idc3D = idc_opengl;
    made = true;
    TRelojTierra wait;
    const TColorIG black(0u);
    int bits = glMode == 2 ? 16 : glMode == 3 ? -1 : 0;
    if (glMode == 2 || glMode == 3) {
      ok = idc_opengl->SetDC(dc, bits, black, area, 1024, error, 2, glMode, library);
    } else if (glMode == 1) {
      ok = idc_opengl->SetWindow(window, bits, black, area, 1024, error, library);
    } else {
      ok = false;  // no surface was named: nothing was set up
    }
    if (ok) {
      idc_opengl->SetDepthTest(false);
      idc_opengl->SetMatrix_IdentityPant(false);
    }
    openGLReady = ok;
    active3D = false;
  }
  delete aside;
  if (ok) idc_opengl->IniPaint();
  if (made || area.Width() != idc_opengl->rect.Width() || area.Height() != idc_opengl->rect.Height()) {
    idc_opengl->Cambia_Tamanyo(area.Width(), area.Height(), 0, 0);
    idc_opengl->Pop2Matrix();
    idc_opengl->SetMatrix_IdentityPant(false);
  }
  return ok;
}

void IDC::SetDuplicate(IDC& master) {
  duplicateOf = &master;
  master.RestoreAll();
  idc_opengl = master.idc_opengl;
  idc3D = master.idc3D;
  openGLReady = master.openGLReady;
  active3D = master.active3D;
  paintMode = master.paintMode;
  openGLWindow = master.openGLWindow;
  clientWidth = master.clientWidth;
  clientHeight = master.clientHeight;
  clipRect = master.clipRect;
  fontHeight = master.fontHeight;
  fontBold = master.fontBold;
  fontName = master.fontName;
  hdc = master.hdc;
  dbuffer = master.dbuffer;
  rasterizer = master.rasterizer;
  screenScale = master.screenScale;
  if (master.frameCallback) {
    frameCallback = master.frameCallback;
    frameCallbackData = master.frameCallbackData;
  }
}

void IDC::ReleaseDuplicate(IDC& master) {
  // The duplicate may have made or replaced the back ends.
  master.active3D = active3D;
  master.idc_opengl = idc_opengl;
  master.idc3D = idc3D;
  master.openGLReady = openGLReady;
  idc_opengl = nullptr;
  idc3D = nullptr;
  hdc = nullptr;
  dbuffer = nullptr;
  rasterizer = nullptr;
  frameCallback = nullptr;
  frameCallbackData = nullptr;
  duplicateOf = nullptr;
}

void IDC::Swap(IDC& other, bool takeSize, bool swapBackEnds) {
  RestoreAll();
  other.RestoreAll();
  if (swapBackEnds) {
    std::swap(idc_opengl, other.idc_opengl);
    std::swap(idc3D, other.idc3D);
    std::swap(openGLReady, other.openGLReady);
  }
  std::swap(active3D, other.active3D);
  std::swap(paintMode, other.paintMode);
  std::swap(openGLWindow, other.openGLWindow);
  if (takeSize) {
    clientWidth = other.clientWidth;
    clientHeight = other.clientHeight;
  }
  std::swap(hdc, other.hdc);
  std::swap(dbuffer, other.dbuffer);
  std::swap(rasterizer, other.rasterizer);
  std::swap(screenScale, other.screenScale);
  std::swap(useFontCallbacks, other.useFontCallbacks);
  if (other.frameCallback) {
    frameCallback = other.frameCallback;
    frameCallbackData = other.frameCallbackData;
  } else if (frameCallback) {
    other.frameCallback = frameCallback;
    other.frameCallbackData = frameCallbackData;
  }
}

bool IDC::Grava_Imangen(TImagenIG& image, const TRectIG& area) {
  TRectIG a = area;
  a.Normalize();
  image.area = a;
  HDC dc = Obten_hdc();
  image.CreaCompatible_a_HDC(dc, a.Width(), a.Height());
  return gdi::BitBlt(image.RetornaHDC(), 0, 0, a.Width(), a.Height(), dc, a.left, a.top, gdi::SRCCOPY);
}

bool IDC::IsStereo3DDouble() const { return UsandoOpenGL() && stereoSideBySide; }

void IDC::Stereo3DPrepareLeft() {
  if (!UsandoOpenGL()) return;
  const int w = int(clientWidth), h = int(clientHeight);
  idc_opengl->stereoEye = 1;
  idc_opengl->SetViewport(0, 0, w / 2, h);
}

void IDC::Stereo3DPrepareRight() {
  if (!UsandoOpenGL()) return;
  const int w = int(clientWidth), h = int(clientHeight);
  idc_opengl->stereoEye = 2;
  // The viewport is origin and size: the right half starts at w / 2.
  idc_opengl->SetViewport(w / 2, 0, w / 2, h);
}

std::atomic<bool> IDC::stereoSideBySide{false};
