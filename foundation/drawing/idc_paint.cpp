#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"

void IDC::BeginPaint(HDC dc, HDC dcWindow) {}
void IDC::BeginPaint(TImagenIG& image, HDC dcWindow) {}
void IDC::BeginPaint(TDibIGrasterizable& dib) {}
void IDC::EndPaint() {}
void IDC::BeginPaintDBuffer() {}
void IDC::BeginPaintDBuffer(HDC dcWindow, HWND window, int mode, bool create) {}
bool IDC::BeginPaintDib(const TRectIG& area, HWND window, int bpp, int mode, HDC dcWindow) { return false; }
void IDC::EndPaintDBuffer(const TRectIG* target) {}
bool IDC::SavePaintDBuffer(TDibIG& dib, bool to24, int mode) { return false; }
bool IDC::EndPaintDib(TDibIG& dib, bool native) { return false; }
bool IDC::EndPaintDib(IDC& destination, const TRectIG& area) { return false; }
void IDC::SwapOpenGL_To_Rasterizer() {}
void IDC::BeginPaint_iPhone(TRasterizerQOR16s* r, void* view) {}
void IDC::PushRasterizer(TRasterizerQOR16s* r, void* view) {}
void IDC::PopRasterizer() {}
bool IDC::BeginOpenGL(const char* library, DString& error) { return false; }
bool IDC::Crea_OpenGl_Driver(int mode, HWND window, const char* library, DString& error) { return false; }
void IDC::SetDuplicate(IDC& master) {}
void IDC::ReleaseDuplicate(IDC& master) {}
void IDC::Swap(IDC& other, bool takeSize, bool swapBackEnds) {}
bool IDC::Grava_Imangen(TImagenIG& image, const TRectIG& area) { return false; }
void IDC::RestoreAll() {}
bool IDC::IsStereo3DDouble() const { return false; }
void IDC::Stereo3DPrepareLeft() {}
void IDC::Stereo3DPrepareRight() {}

std::atomic<bool> IDC::stereoSideBySide{false};
