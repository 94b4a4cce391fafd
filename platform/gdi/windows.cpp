// Window surfaces, their contexts, monitors and the screen's resolution.

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

int GetDeviceCaps(HDC dc, int index) {
  if (!dc) return 0;
  switch (index) {
    case BITSPIXEL: return kScreenBitsPerPixel;
    case PLANES: return 1;
    default: return 0;
  }
}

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
