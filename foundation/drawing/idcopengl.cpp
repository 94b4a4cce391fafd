// The OpenGL back end's context: set-up on a window or a device context, the
// paint frame, the viewport and the matrix helpers.

#include "foundation/drawing/idcopengl.h"

#include <cfenv>
#include <cstring>

#include "foundation/drawing/openglshared.h"
#include "foundation/runtime/logfile.h"
#include "platform/gl/wgl.h"

namespace gdi = platform::gdi;

std::atomic<int> IDCOpenGL::maxima_textura_ok{-1};
std::atomic<int> IDCOpenGL::cierres_opengl{0};

namespace {

std::atomic<int> g_idgl{0};

const char* GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

IDCOpenGL::IDCOpenGL() {
  kind = 1;
  halftone = true;
  maxima_textura_ok = 2048;
}

IDCOpenGL::~IDCOpenGL() {
  Cerrar();
  delete recolouredPattern;
  recolouredPattern = nullptr;
}

bool IDCOpenGL::EsDriverGenerico(const char* version, const char* renderer) {
  return (version && std::strcmp(version, "1.1.0") == 0) || (renderer && std::strcmp(renderer, "GDI Generic") == 0);
}

int IDCOpenGL::Incrementa_idgl() { return ++g_idgl; }

void IDCOpenGL::Cierra_OpenGL() {
  ++cierres_opengl;
  TexturasCondenadas_Borra();
}

void IDCOpenGL::CreateGlobals() { TexturasCondenadas_Create(); }

void IDCOpenGL::DeleteGlobals() {
  TexturasCondenadas_Delete();
}

bool IDCOpenGL::SetWindow(HWND hwnd, int& colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture,
                          DString& error, const char* library) {
  if (!LinkOpenGL(library, error)) return false;
  Cerrar();
  window = hwnd;
  if (!window) {
    error = "Error in wglCreateContext, hWnd=NULL";
    return false;
  }
  HDC windowDC = gdi::GetDC(window);
  if (!windowDC) {
    error = "Error in wglCreateContext, ghDC=NULL";
    return false;
  }
  dc = windowDC;
  return SetDC(windowDC, colourBits, clear, area, maxTexture, error, 1, 1, library);
}

bool IDCOpenGL::SetDC(HDC device, int& colourBits, const TColorIG& clear, const TRectIG& area, int maxTexture,
                      DString& error, int pixelMode, int openGLMode, const char* library) {
  if (!LinkOpenGL(library, error)) return false;
  int step = 30;
  dc = device;
  if (!bSetupPixelFormat(dc, colourBits, error, pixelMode, step)) return false;

  step = 40;
  hRC = wglCreateContext(dc);
  if (!hRC) {
    const uint32_t code = GlGetLastError();
    if (code == 1114) {
      error = "Error in wglCreateContext: ERROR_DLL_INIT_FAILED ";
      error += "Probably the drivers of the graphic card are not correctly installed.";
      if (colourBits == 32) error += "You can also try changing the color bits, from 32 to 16. ";
    } else {
      error.Dsprintf("Error in wglCreateContext, err= %u", unsigned(code));
    }
    DString bits;
    bits.Dsprintf(" bits= %d", colourBits);
    error += bits;
    return false;
  }

  step = 50;
  if (!wglMakeCurrent(dc, hRC)) {
    wglDeleteContext(hRC);
    hRC = nullptr;
    error.Dsprintf("Error: Exception in IDCOpenGL::SetDC  wglMakeCurrent tr=%d", step);
    return false;
  }
  const char* vendor = GlText(GL_VENDOR);
  const char* version = GlText(GL_VERSION);
  const char* renderer = GlText(GL_RENDERER);
  DString record;
  record.Dsprintf("OpenGL-vendor  = \"%s\"\r\nOpenGL-version = \"%s\"\r\nOpenGL-renderer= \"%s\"\r\n", vendor, version,
                  renderer);
  RegistraComun(record.c_str());
  driver_generico = EsDriverGenerico(version, renderer);
  // That vendor's drivers raise floating-point exceptions the program never
  // asked for: keep them all masked.
  if (std::strncmp(vendor, "ATI Technologies", 16) == 0) fedisableexcept(FE_ALL_EXCEPT);

  step = 60;
  SetClearColor(clear);
  glClearDepth(5.0);
  modo_opengl = openGLMode;
  OpenGL_Shared.Anyade(*this);
  idgl = Incrementa_idgl();

  step = 70;
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  maxima_textura = maxTexture;
  rect = area;

  step = 80;
  glViewport(0, 0, rect.right, rect.bottom);
  if (rect.bottom < 1) {
    error = "Error in IDCOpenGL::SetWindow, minimized window!";
    return false;
  }

  step = 90;
  const float aspect = float(rect.right) / float(rect.bottom);
  if (perspectiva) {
    gluPerspective(fov, aspect, plano_cercano, plano_lejano);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  } else {
    glMatrixMode(GL_MODELVIEW);
  }
  glDepthFunc(GL_LEQUAL);

  step = 100;
  textura_bound = -1;
  ImportFont_OpenGL();
  return true;
}

bool IDCOpenGL::bSetupPixelFormat(HDC device, int& colourBits, DString& error, int pixelMode, int& step) {
  step = 31;
  PIXELFORMATDESCRIPTOR pfd;
  std::memset(&pfd, 0, sizeof pfd);
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cDepthBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  if (pixelMode == 1) {
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  } else {
    pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
    pfd.cRedBits = 5;
    pfd.cGreenBits = 6;
    pfd.cGreenShift = 5;
    pfd.cBlueBits = 5;
    pfd.cBlueShift = 11;
  }
  if (colourBits == 0) {
    step = 32;
    colourBits = gdi::GetDeviceCaps(device, gdi::BITSPIXEL) * gdi::GetDeviceCaps(device, gdi::PLANES);
  }
  colour_bits = colourBits;
  pfd.cColorBits = uint8_t(colourBits & 0xFF);

  step = 33;
  const int format = ChoosePixelFormat(device, &pfd);
  if (format == 0) {
    step = 34;
    error.Dsprintf("ChoosePixelFormat failed error=%u", unsigned(GlGetLastError()));
    return false;
  }
  step = 35;
  if (!SetPixelFormat(device, format, &pfd)) {
    error.Dsprintf("SetPixelFormat failed error=%u", unsigned(GlGetLastError()));
    return false;
  }
  step = 36;
  return true;
}

void IDCOpenGL::Cerrar() {
  if (hRC) {
    // Every context shares one list space here, so the font lists and the
    // condemned names can go now instead of staying behind for good.
    const HGLRC previous = wglGetCurrentContext();
    const HDC previousDC = wglGetCurrentDC();
    MakeCurrent();
    Cierra_Fuente();
    TexturasCondenadas_Borra();
    wglDeleteContext(hRC);
    // Another context painting on this thread stays current.
    if (previous && previous != hRC) wglMakeCurrent(previousDC, previous);
  }
  if (window && dc) gdi::ReleaseDC(window, dc);
  OpenGL_Shared.Cierra(*this);
  window = nullptr;
  dc = nullptr;
  hRC = nullptr;
}

void IDCOpenGL::MakeCurrent() {
  if (hRC && wglGetCurrentContext() != hRC) wglMakeCurrent(dc, hRC);
}

void IDCOpenGL::Cambia_Tamanyo(int w, int h, int x, int y) {
  MakeCurrent();
  rect.right = w;
  rect.bottom = h;
  if (hRC) glViewport(x, y, w, h);
}

void IDCOpenGL::SetViewport(int x, int y, int w, int h) {
  if (hRC) glViewport(x, y, w, h);
}

void IDCOpenGL::SetClearColor(const TColorIG& colour) {
  if (!hRC) return;
  // Divided by 256 as the colours of the back end are, so GetColor gives
  // back what was set.
  glClearColor(float(colour.Red() / 256.0), float(colour.Green() / 256.0), float(colour.Blue() / 256.0), 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void IDCOpenGL::IniPaint() {
  if (!hRC) return;
  wglMakeCurrent(dc, hRC);
  if (clearAtPaintStart) IniPaintClear();
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  TexturasCondenadas_Borra();
  trianglesPainted = 0;
}

void IDCOpenGL::IniPaintClear() {
  if (!hRC) return;
  glClear(modo_opengl == 1 ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

int IDCOpenGL::EndPaint() {
  textura_bound = -1;
  return hRC && SwapBuffers(dc) ? 1 : 0;
}

void IDCOpenGL::Flush() {
  if (!hRC) return;
  glFlush();
  glFinish();
}

void IDCOpenGL::PushPair(bool identity) {
  ++profundidad_pila;
  if (!hRC) return;
  for (GLenum matrix : {GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(matrix);
    glPushMatrix();
    if (identity) glLoadIdentity();
  }
}

void IDCOpenGL::Push2Matrix() { PushPair(false); }

void IDCOpenGL::Push2Matrix_Identity1() { PushPair(true); }

void IDCOpenGL::Push2MatrixMult(const TMatriz4& m) {
  Push2Matrix();
  if (!hRC) return;
  double v[16];
  m.llena16(v);
  glMultMatrixd(v);
}

void IDCOpenGL::Push2Matrix_IdentityPant(bool yUp) {
  Push2Matrix_Identity1();
  SetMatrix_IdentityPant(yUp);
}

void IDCOpenGL::Pop2Matrix() {
  // The drawing context pops once after its set-up with nothing pushed: an
  // underflow would leave an error for the next check to report.
  if (profundidad_pila == 0) return;
  --profundidad_pila;
  if (!hRC) return;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::SetMatrix_IdentityPant(bool yUp) {
  unidades_por_pixel = 1.0;
  if (!hRC) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float left = float(-origin.x), top = float(-origin.y);
  const float right = left + float(rect.Width()), bottom = top + float(rect.Height());
  if (yUp) gluOrtho2D(left, right, top, bottom);
  else glOrtho(left, right, bottom, top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void IDCOpenGL::SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool multiplicar,
                                bool perspectiva3D) {
  matriz_modelo = modelo;
  if (!hRC) return;
  if (!perspectiva) {
    glMatrixMode(GL_MODELVIEW);
    if (!multiplicar) glLoadIdentity();
    matriz_modelo = proyeccion * modelo;
    double v[16];
    matriz_modelo.llena16(v);
    if (multiplicar) glMultMatrixd(v);
    else glLoadMatrixd(v);
    glMatrixMode(GL_PROJECTION);
    if (!multiplicar) glLoadIdentity();
    return;
  }
  float v[16];
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  proyeccion.llena16f(v);
  glLoadMatrixf(v);
  if (perspectiva3D) gluPerspective(fov, float(rect.right) / float(rect.bottom), plano_cercano, plano_lejano);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  matriz_modelo.llena16f(v);
  glLoadMatrixf(v);
}

void IDCOpenGL::GetMatrizOpenGL(TMatriz4& modelo, TMatriz4& proyeccion) const {
  if (!hRC) return;
  double v[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, v);
  modelo.Lee16(v);
  glGetDoublev(GL_PROJECTION_MATRIX, v);
  proyeccion.Lee16(v);
}

void IDCOpenGL::SetDepthTest(bool on) {
  if (!hRC) return;
  if (on) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
}

void IDCOpenGL::SetDepthFuncEqual(bool on) {
  if (hRC) glDepthFunc(on ? GL_LEQUAL : GL_LESS);
}

void IDCOpenGL::ResetZBuffer() {
  if (hRC) glClear(GL_DEPTH_BUFFER_BIT);
}

void IDCOpenGL::SetClipDoble(int) {
  if (!hRC) return;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Keeps x at or above 0.
  const double plane[4] = {1, 0, 0, 0};
  glClipPlane(GL_CLIP_PLANE1, plane);
  glEnable(GL_CLIP_PLANE1);
}

void IDCOpenGL::DebugTestOpenGL() {
  static std::atomic<int> calls{0};
  static const TColorIG cycle[] = {TColorIG(255, 255, 0), TColorIG(0, 0, 0),       TColorIG(0, 0, 255),
                                   TColorIG(0, 255, 255), TColorIG(119, 119, 119), TColorIG(0, 255, 0)};
  const int n = calls++;
  SetClearColor(cycle[n % 6]);
  Line(vector3D(0, 0, 0), vector3D(1, 1, 0));
  Line(vector3D(0, 0, 0), vector3D(1, -1, 0));
}
