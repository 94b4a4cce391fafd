#pragma once
// Rendering contexts on device contexts, as the OpenGL back end expects them
// from the platform: pixel formats, contexts made current per thread, list
// sharing and buffer swaps.
//
// Every context is an OSMesa context drawing into a buffer of its own; the
// frame reaches the device context's bitmap (a window's buffer or a memory
// context's DIB section) at SwapBuffers. A single OpenGL library in the
// process keeps the gl* calls of the back end, GLU and Qt from binding to two
// implementations. All contexts share one list space, so display lists and
// textures made in any context are valid in every other.
//
// The OpenGL and GLU headers come with this file.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

#include "platform/gdi/gdi.h"

struct GlContext;
using HGLRC = GlContext*;

struct PIXELFORMATDESCRIPTOR {
  uint16_t nSize;
  uint16_t nVersion;
  uint32_t dwFlags;
  uint8_t iPixelType;
  uint8_t cColorBits;
  uint8_t cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift;
  uint8_t cAlphaBits, cAlphaShift;
  uint8_t cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  uint8_t cDepthBits;
  uint8_t cStencilBits;
  uint8_t cAuxBuffers;
  uint8_t iLayerType;
  uint8_t bReserved;
  uint32_t dwLayerMask;
  uint32_t dwVisibleMask;
  uint32_t dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

constexpr uint32_t PFD_DOUBLEBUFFER = 0x1;
constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x4;
constexpr uint32_t PFD_DRAW_TO_BITMAP = 0x8;
constexpr uint32_t PFD_SUPPORT_GDI = 0x10;
constexpr uint32_t PFD_SUPPORT_OPENGL = 0x20;
constexpr uint8_t PFD_TYPE_RGBA = 0;
constexpr uint8_t PFD_MAIN_PLANE = 0;

// 0 when no format suits; GlGetLastError says why.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);

HGLRC wglCreateContext(HDC dc);
bool wglDeleteContext(HGLRC rc);
// Binds `rc` to the calling thread drawing for `dc`; (nullptr, nullptr)
// releases the thread's context.
bool wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext();
// The device context the calling thread's context draws for; null without one.
HDC wglGetCurrentDC();
// Lists are shared by every context already; true when both are live.
bool wglShareLists(HGLRC from, HGLRC to);
// Copies the frame drawn for `dc` into its bitmap.
bool SwapBuffers(HDC dc);

// The error code of the calling thread's last failed call above (Windows
// numbering where one fits: 6 bad handle, 8 out of memory, 87 bad parameter,
// 170 the context is current on another thread, 1114 library start-up
// failed, 2000 bad pixel format).
uint32_t GlGetLastError();
