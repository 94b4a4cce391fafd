// Drawing on device contexts.

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

HPEN CreatePen(int style, int width, COLORREF colour) { return nullptr; }
HBRUSH CreateSolidBrush(COLORREF colour) { return nullptr; }
HBRUSH CreateHatchBrush(int hatch, COLORREF colour) { return nullptr; }
HBRUSH GetStockBrush(int index) { return nullptr; }
HPEN GetStockPen(int index) { return nullptr; }
HFONT CreateFontIndirectW(const ::tagLOGFONTW* lf) { return nullptr; }
bool GetFontFamily(HFONT font, char* out, int size) { return false; }
HPEN SelectObject(HDC dc, HPEN pen) { return nullptr; }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return nullptr; }
HFONT SelectObject(HDC dc, HFONT font) { return nullptr; }
bool DeleteObject(HPEN pen) { return false; }
bool DeleteObject(HBRUSH brush) { return false; }
bool DeleteObject(HFONT font) { return false; }
int SetBkMode(HDC dc, int mode) { return 0; }
int GetBkMode(HDC dc) { return 0; }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return CLR_INVALID; }
COLORREF SetTextColor(HDC dc, COLORREF colour) { return CLR_INVALID; }
COLORREF GetTextColor(HDC dc) { return CLR_INVALID; }
unsigned SetTextAlign(HDC dc, unsigned align) { return GDI_ERROR; }
int SetStretchBltMode(HDC dc, int mode) { return 0; }
int SelectClipRgn(HDC dc, HRGN region) { return 0; }
int SetMapMode(HDC dc, int mode) { return 0; }
bool MoveToEx(HDC dc, int x, int y, GdiPoint* previous) { return false; }
bool LineTo(HDC dc, int x, int y) { return false; }
bool Polyline(HDC dc, const GdiPoint* points, int n) { return false; }
bool Polygon(HDC dc, const GdiPoint* points, int n) { return false; }
bool PolyPolygon(HDC dc, const GdiPoint* points, const int* counts, int polygons) { return false; }
int SetPolyFillMode(HDC dc, int mode) { return 0; }
bool Rectangle(HDC dc, int left, int top, int right, int bottom) { return false; }
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) { return false; }
bool Ellipse(HDC dc, int left, int top, int right, int bottom) { return false; }
bool Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) { return false; }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) { return CLR_INVALID; }
COLORREF GetPixel(HDC dc, int x, int y) { return CLR_INVALID; }
bool FillRect(HDC dc, const GdiRect& r, HBRUSH brush) { return false; }
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const GdiRect* rect, const char16_t* text, int length, const int* dx) { return false; }
bool GetTextExtentPointW(HDC dc, const char16_t* text, int length, GdiSize* size) { return false; }
bool GetTextMetricsW(HDC dc, TEXTMETRICW* tm) { return false; }
int DrawTextW(HDC dc, const char16_t* text, int length, GdiRect* rect, unsigned format) { return 0; }
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) { return false; }
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop) { return false; }
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits, const BITMAPINFO* info, int usage, uint32_t rop) { return 0; }
bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) { return false; }
bool GradientFill(HDC dc, const TRIVERTEX* vertices, unsigned nVertices, const void* mesh, unsigned nMesh, uint32_t mode) { return false; }
uint32_t GetLastError() { return 0; }
HDC CreateMetaFileW(const char16_t* file) { return nullptr; }
HMETAFILE CloseMetaFile(HDC recording) { return nullptr; }
bool PlayMetaFile(HDC dc, HMETAFILE metafile) { return false; }
bool DeleteMetaFile(HMETAFILE metafile) { return false; }
HWND CreateWindowSurface(int width, int height) { return nullptr; }
bool ResizeWindowSurface(HWND window, int width, int height) { return false; }
void DestroyWindowSurface(HWND window) {}
HBITMAP WindowBackBuffer(HWND window) { return nullptr; }
bool GetClientRect(HWND window, GdiRect* rect) { return false; }
HDC GetDC(HWND window) { return nullptr; }
int ReleaseDC(HWND window, HDC dc) { return 0; }
HMONITOR MonitorFromWindow(HWND window) { return nullptr; }
int GetDpiForMonitor(HMONITOR monitor, int kind, unsigned* dpiX, unsigned* dpiY) { return -1; }
int ScreenDpi() { return 96; }

}  // namespace platform::gdi
