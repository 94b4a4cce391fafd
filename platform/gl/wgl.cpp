#include "platform/gl/wgl.h"

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 0; }
bool SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return false; }
HGLRC wglCreateContext(HDC) { return nullptr; }
bool wglDeleteContext(HGLRC) { return false; }
bool wglMakeCurrent(HDC, HGLRC) { return false; }
HGLRC wglGetCurrentContext() { return nullptr; }
bool wglShareLists(HGLRC, HGLRC) { return false; }
bool SwapBuffers(HDC) { return false; }
uint32_t GlGetLastError() { return 0; }
