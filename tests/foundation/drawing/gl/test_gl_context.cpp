// The OpenGL context of the back end: the platform's contexts and frame
// copies, set-up on bitmaps and windows, list sharing, the texture-loading
// context and the pixel projections.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/luznormals.h"
#include "foundation/drawing/openglshared.h"
#include "platform/gdi/gdiobjects.h"
#include "tests/foundation/drawing/gl/gl_fixture.h"

namespace gdi = platform::gdi;
using gltest::GlSurface;
using gltest::GlTest;

namespace {

// One pixel's worth of drawing at (x, y) in the current projection.
void Point(float x, float y) {
  glBegin(GL_POINTS);
  glVertex2f(x, y);
  glEnd();
}

// A 1 × 1 texture of one colour (0x00RRGGBB), made in the current context.
GLuint SolidTexture(uint32_t rgb) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint32_t pixel = rgb | 0xFF000000u;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

// Covers the drawing area with the texture; the frame's pixels then tell
// whether the context knows it.
void FillWithTexture(GlSurface& s, GLuint name) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(0, 0);
  glTexCoord2f(1, 0), glVertex2f(float(s.Width()), 0);
  glTexCoord2f(1, 1), glVertex2f(float(s.Width()), float(s.Height()));
  glTexCoord2f(0, 1), glVertex2f(0, float(s.Height()));
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

// A texture made on a worker thread through the texture-loading context; 0
// when the worker could not load.
GLuint LoadOnWorker(uint32_t rgb) {
  GLuint texture = 0;
  std::thread worker([&] {
    TOpenGL_Shared::TCargaTexturas carga(OpenGL_Shared);
    if (!carga.Activa()) return;
    EXPECT_EQ(wglGetCurrentContext(), OpenGL_Shared.Get_hRC_Carga());
    texture = SolidTexture(rgb);
  });
  worker.join();
  return texture;
}

}  // namespace

// ---- the platform's contexts ----------------------------------------------

// The allocator may hand a gone device context's address to the next one:
// nothing of the old may stick to it.
TEST(Wgl, AGoneDeviceContextTakesItsFormatAndContextsAlong) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  HDC gone = nullptr;
  HGLRC rc = nullptr;
  {
    gltest::DibSurface surface(8, 8);
    ASSERT_TRUE(SetPixelFormat(surface.dc, ChoosePixelFormat(surface.dc, &pfd), &pfd));
    rc = wglCreateContext(surface.dc);
    ASSERT_NE(rc, nullptr);
    gone = surface.dc;
  }
  // Only compared, never followed.
  EXPECT_EQ(wglCreateContext(gone), nullptr);
  EXPECT_EQ(GlGetLastError(), 2000u);
  EXPECT_FALSE(SwapBuffers(gone));
  EXPECT_TRUE(wglDeleteContext(rc));
}

TEST(Wgl, RefusalsCarryTheirCodes) {
  gltest::DibSurface surface(8, 8);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP;  // no OpenGL
  EXPECT_EQ(ChoosePixelFormat(surface.dc, &pfd), 0);
  EXPECT_EQ(GlGetLastError(), 2000u);
  EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
  EXPECT_EQ(GlGetLastError(), 6u);
  pfd.nSize = 12;
  EXPECT_EQ(ChoosePixelFormat(surface.dc, &pfd), 0);
  EXPECT_EQ(GlGetLastError(), 87u);

  // A context needs the device context's pixel format first.
  EXPECT_EQ(wglCreateContext(surface.dc), nullptr);
  EXPECT_EQ(GlGetLastError(), 2000u);
  EXPECT_FALSE(SetPixelFormat(surface.dc, 7, nullptr));
  EXPECT_EQ(GlGetLastError(), 2000u);

  pfd.nSize = sizeof pfd;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  const int format = ChoosePixelFormat(surface.dc, &pfd);
  ASSERT_NE(format, 0);
  ASSERT_TRUE(SetPixelFormat(surface.dc, format, &pfd));
  HGLRC rc = wglCreateContext(surface.dc);
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(wglDeleteContext(rc));
  EXPECT_FALSE(wglMakeCurrent(surface.dc, rc));
  EXPECT_EQ(GlGetLastError(), 6u);
  EXPECT_FALSE(SwapBuffers(surface.dc));  // no context draws for it now
}

TEST(Wgl, AContextIsCurrentOnOneThreadAtATime) {
  GlSurface s(8, 8);
  ASSERT_TRUE(s.ok) << s.error.c_str();
  HGLRC rc = s.gl->GetOpenGL_hRC();
  ASSERT_EQ(wglGetCurrentContext(), rc);
  std::thread other([&] {
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(wglMakeCurrent(s.surface.dc, rc));
    EXPECT_EQ(GlGetLastError(), 170u);
    EXPECT_FALSE(wglDeleteContext(rc));
  });
  other.join();
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  std::thread taker([&] {
    EXPECT_TRUE(wglMakeCurrent(s.surface.dc, rc));
    EXPECT_EQ(wglGetCurrentContext(), rc);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  });
  taker.join();
}

// The frame reaches bitmaps of every depth the layer makes, in either row
// order: a green lower half under a blue top row band, read back through the
// layer's own pixel reader.
TEST(Wgl, SwapBuffersConvertsToTheBitmapsFormat) {
  struct Case {
    int bits;
    bool topDown;
    uint32_t compression;
    uint32_t masks[3];
    int tol;
  } cases[] = {
      {32, true, gdi::BI_RGB, {}, 1},
      {32, false, gdi::BI_RGB, {}, 1},
      {24, false, gdi::BI_RGB, {}, 1},
      {24, true, gdi::BI_RGB, {}, 1},
      {16, false, gdi::BI_RGB, {}, 8},  // 5-5-5
      {16, true, gdi::BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << (c.topDown ? " top-down" : " bottom-up") << " " << c.masks[0]);
    HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::BITMAPINFO info;
    info.header.width = 10;
    info.header.height = c.topDown ? -6 : 6;
    info.header.bit_count = uint16_t(c.bits);
    info.header.compression = c.compression;
    std::copy(c.masks, c.masks + 3, info.colours);
    void* bits = nullptr;
    HBITMAP bitmap = gdi::CreateDIBSection(dc, &info, gdi::DIB_RGB_COLORS, &bits);
    ASSERT_NE(bitmap, nullptr);
    HBITMAP old = gdi::SelectObject(dc, bitmap);
    {
      IDCOpenGL gl;
      int colourBits = c.bits;
      DString error;
      ASSERT_TRUE(gl.SetDC(dc, colourBits, TColorIG(0, 200, 0), TRectIG(0, 0, 10, 6), 1024, error, 2, 2, nullptr))
          << error.c_str();
      gl.SetMatrix_IdentityPant(false);
      glColor3ub(0, 0, 200);
      glRecti(0, 0, 10, 2);
      ASSERT_EQ(gl.EndPaint(), 1);
    }
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(gltest::Near(gdi::ReadPixel(*bitmap, x, y), y < 2 ? 0x0000C8u : 0x00C800u, c.tol))
            << x << "," << y << " " << std::hex << gdi::ReadPixel(*bitmap, x, y);
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
  }
}

TEST(Wgl, TheBufferFollowsTheBitmapsSize) {
  gltest::DibSurface small(6, 4), large(30, 20);
  IDCOpenGL gl;
  int bits = 32;
  DString error;
  ASSERT_TRUE(gl.SetDC(small.dc, bits, TColorIG(0u), TRectIG(0, 0, 6, 4), 1024, error, 2, 2, nullptr));
  // The same context drawing for a larger bitmap: made current again, it
  // renders at the new size.
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  ASSERT_TRUE(SetPixelFormat(large.dc, ChoosePixelFormat(large.dc, &pfd), &pfd));
  ASSERT_TRUE(wglMakeCurrent(large.dc, gl.GetOpenGL_hRC()));
  GLint viewport[4];
  glViewport(0, 0, 30, 20);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glGetIntegerv(GL_VIEWPORT, viewport);
  ASSERT_TRUE(SwapBuffers(large.dc));
  EXPECT_EQ(large.Pixel(29, 19), 0xFFFFFFu);
  EXPECT_EQ(large.Pixel(0, 0), 0xFFFFFFu);
  wglMakeCurrent(small.dc, gl.GetOpenGL_hRC());
}

// ---- the back end's set-up -------------------------------------------------

TEST_F(GlTest, ClearColourReadsBackInTheBitmap) {
  s->gl->SetClearColor(TColorIG(200, 100, 50));
  s->Frame();
  // Channels are divided by 256, so 200 comes back as 199 or 200.
  EXPECT_EQ(s->CountNear(0xC86432, 1), s->Width() * s->Height());
}

TEST_F(GlTest, SetUpLeavesTheContextReadyAndRegistered) {
  IDCOpenGL& gl = *s->gl;
  EXPECT_TRUE(gl.Iniciado());
  EXPECT_EQ(gl.Get_DC(), s->surface.dc);
  EXPECT_EQ(gl.Get_hWnd(), nullptr);
  EXPECT_EQ(wglGetCurrentContext(), gl.GetOpenGL_hRC());
  EXPECT_EQ(s->colourBits, 16);
  EXPECT_EQ(gl.colour_bits, 16);
  EXPECT_EQ(gl.modo_opengl, 2);
  EXPECT_EQ(gl.maxima_textura, 1024);
  EXPECT_EQ(gl.unidades_por_pixel, 1.0);
  EXPECT_GT(gl.idgl, 0);
  EXPECT_FALSE(gl.IsGenericDriver());  // llvmpipe
  EXPECT_EQ(IDCOpenGL::maxima_textura_ok, 2048);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], s->Width());
  EXPECT_EQ(viewport[3], s->Height());
  EXPECT_GT(OpenGL_Shared.Numero(), 0);
  EXPECT_NE(OpenGL_Shared.Get_hRC_Carga(), nullptr);

  // Each set-up takes a new id.
  GlSurface second(8, 8);
  ASSERT_TRUE(second.ok);
  EXPECT_GT(second.gl->idgl, gl.idgl);
}

TEST(GlContext, FieldDefaultsBeforeSetUp) {
  IDCOpenGL gl;
  EXPECT_FALSE(gl.Iniciado());
  EXPECT_EQ(gl.kind, 1);
  EXPECT_TRUE(gl.halftone);
  EXPECT_EQ(gl.fov, 60);
  EXPECT_EQ(gl.plano_cercano, 0.01);
  EXPECT_EQ(gl.plano_lejano, 1000);
  EXPECT_EQ(gl.unidades_por_pixel, 100);
  EXPECT_EQ(gl.modo_opengl, 1);
  // No context: the helpers keep count and call nothing.
  gl.Push2Matrix();
  gl.Pop2Matrix();
  gl.Pop2Matrix();
  EXPECT_EQ(gl.profundidad_pila, 0);
  EXPECT_EQ(gl.EndPaint(), 0);
}

TEST(GlContext, ColourBitsZeroTakeTheDevicesDepth) {
  gltest::DibSurface surface(8, 8);
  IDCOpenGL gl;
  int bits = 0;
  DString error;
  ASSERT_TRUE(gl.SetDC(surface.dc, bits, TColorIG(0u), TRectIG(0, 0, 8, 8), 1024, error, 2, 2, nullptr));
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(gl.colour_bits, 32);
}

TEST(GlContext, GenericDriverIsToldByItsStrings) {
  struct Case {
    const char* version;
    const char* renderer;
    bool generic;
  } cases[] = {
      {"1.1.0", "llvmpipe", true},
      {"4.5 (Compatibility Profile) Mesa 22.3.6", "GDI Generic", true},
      {"1.1.0 ", "GDI Generic ", false},  // exact comparisons
      {"1.1", "gdi generic", false},
      {"4.5", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IDCOpenGL::EsDriverGenerico(c.version, c.renderer), c.generic) << c.version << " / " << c.renderer;
}

TEST(GlContext, SetUpFailuresNameTheirCause) {
  IDCOpenGL gl;
  int bits = 16;
  DString error;
  EXPECT_FALSE(gl.SetDC(nullptr, bits, TColorIG(0u), TRectIG(0, 0, 8, 8), 1024, error, 2, 2, nullptr));
  EXPECT_STREQ(error.c_str(), "ChoosePixelFormat failed error=6");
  EXPECT_FALSE(gl.Iniciado());
  EXPECT_FALSE(gl.SetWindow(nullptr, bits, TColorIG(0u), TRectIG(0, 0, 8, 8), 1024, error, nullptr));
  EXPECT_STREQ(error.c_str(), "Error in wglCreateContext, hWnd=NULL");

  int step = 0;
  EXPECT_FALSE(gl.bSetupPixelFormat(nullptr, bits, error, 2, step));
  EXPECT_EQ(step, 34);
  gltest::DibSurface surface(4, 4);
  EXPECT_TRUE(gl.bSetupPixelFormat(surface.dc, bits, error, 2, step));
  EXPECT_EQ(step, 36);
}

TEST(GlContext, WindowFrameLandsInTheWindowsBuffer) {
  HWND window = gdi::CreateWindowSurface(40, 30);
  ASSERT_NE(window, nullptr);
  {
    IDCOpenGL gl;
    int bits = 0;
    DString error;
    ASSERT_TRUE(gl.SetWindow(window, bits, TColorIG(0u), TRectIG(0, 0, 40, 30), 1024, error, nullptr))
        << error.c_str();
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(gl.Get_hWnd(), window);
    EXPECT_EQ(gl.modo_opengl, 1);
    gl.SetMatrix_IdentityPant(false);
    gl.clearAtPaintStart = true;
    gl.IniPaint();
    glColor3ub(250, 0, 0);
    glRecti(0, 0, 20, 30);  // the left half
    ASSERT_EQ(gl.EndPaint(), 1);
    HBITMAP buffer = gdi::WindowBackBuffer(window);
    EXPECT_EQ(gdi::ReadPixel(*buffer, 5, 5), 0xFA0000u);
    EXPECT_EQ(gdi::ReadPixel(*buffer, 30, 25), 0x000000u);

    // A window that grows gets a larger buffer at the next paint.
    ASSERT_TRUE(gdi::ResizeWindowSurface(window, 60, 30));
    gl.Cambia_Tamanyo(60, 30, 0, 0);
    gl.IniPaint();
    gl.SetClearColor(TColorIG(0, 0, 255));
    ASSERT_EQ(gl.EndPaint(), 1);
    EXPECT_TRUE(gltest::Near(gdi::ReadPixel(*buffer, 59, 29), 0x0000FF, 1));  // 255 / 256
    gl.Cerrar();
    EXPECT_EQ(gl.Get_hWnd(), nullptr);
    EXPECT_EQ(gl.Get_DC(), nullptr);
    EXPECT_FALSE(gl.Iniciado());
  }
  gdi::DestroyWindowSurface(window);
}

TEST(GlContext, MinimizedWindowFailsButKeepsItsContextUntilClosed) {
  HWND window = gdi::CreateWindowSurface(40, 0);
  ASSERT_NE(window, nullptr);
  const int before = OpenGL_Shared.Numero();
  IDCOpenGL gl;
  int bits = 0;
  DString error;
  EXPECT_FALSE(gl.SetWindow(window, bits, TColorIG(0u), TRectIG(0, 0, 40, 0), 1024, error, nullptr));
  EXPECT_STREQ(error.c_str(), "Error in IDCOpenGL::SetWindow, minimized window!");
  EXPECT_TRUE(gl.Iniciado());
  EXPECT_EQ(OpenGL_Shared.Numero(), before + 1);
  gl.Cerrar();
  EXPECT_FALSE(gl.Iniciado());
  EXPECT_EQ(OpenGL_Shared.Numero(), before);
  gdi::DestroyWindowSurface(window);
}

TEST(GlContext, DrawingContextMakesARealBackEndOnItsBitmap) {
  gltest::DibSurface surface(32, 24);
  IDC dc;
  dc.BeginPaint(surface.dc, nullptr);
  dc.clientWidth = 32, dc.clientHeight = 24;
  dc.paintMode = 2;
  DString error;
  ASSERT_TRUE(dc.BeginOpenGL(nullptr, error)) << error.c_str();
  IDCOpenGL* gl = dc.idc_opengl;
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->unidades_por_pixel, 1.0);
  EXPECT_EQ(gl->colour_bits, 16);
  gl->SetClearColor(TColorIG(0, 255, 0));
  glColor3ub(255, 255, 255);
  Point(3.5f, 2.5f);  // pixels from the top-left
  ASSERT_EQ(gl->EndPaint(), 1);
  EXPECT_EQ(surface.Pixel(3, 2), 0xFFFFFFu);
  EXPECT_TRUE(gltest::Near(surface.Pixel(31, 23), 0x00FF00, 1));
}

// ---- lists shared between contexts ------------------------------------------

TEST(GlContext, TwoContextsShareListsAndTextures) {
  GlSurface first(16, 16);
  ASSERT_TRUE(first.ok);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3ub(0, 0, 255);
  glEndList();
  const GLuint texture = SolidTexture(0xFF8000);

  GlSurface second(16, 16);
  ASSERT_TRUE(second.ok);
  ASSERT_EQ(wglGetCurrentContext(), second.gl->GetOpenGL_hRC());
  EXPECT_TRUE(glIsList(list));
  EXPECT_TRUE(glIsTexture(texture));
  FillWithTexture(second, texture);
  second.Frame();
  EXPECT_EQ(second.CountNear(0xFF8000, 0), 16 * 16);
  glDeleteLists(list, 1);
  glDeleteTextures(1, &texture);
}

TEST(GlContext, ClosingEveryContextLeavesNoneButTheLoadingContext) {
  // Other tests' contexts are closed by now.
  ASSERT_EQ(OpenGL_Shared.Numero(), 0);
  {
    GlSurface a(8, 8), b(8, 8);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(OpenGL_Shared.Numero(), 2);
  }
  EXPECT_EQ(OpenGL_Shared.Numero(), 0);
  EXPECT_NE(OpenGL_Shared.Get_hRC_Carga(), nullptr);
  // Workers have no context to load on.
  std::thread worker([] {
    TOpenGL_Shared::TCargaTexturas carga(OpenGL_Shared);
    EXPECT_FALSE(carga.Activa());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
  });
  worker.join();
}

TEST(GlContext, TextureMadeOnAWorkerIsDrawnByTheDrawingContext) {
  GlSurface s(16, 16);
  ASSERT_TRUE(s.ok);
  GLuint texture = LoadOnWorker(0x20C040);
  ASSERT_NE(texture, 0u);
  s.gl->MakeCurrent();
  FillWithTexture(s, texture);
  s.Frame();
  EXPECT_EQ(s.CountNear(0x20C040, 0), 16 * 16);
  glDeleteTextures(1, &texture);
}

TEST(GlContext, LoadingOnTheDrawingThreadGivesItsContextBack) {
  GlSurface s(8, 8);
  ASSERT_TRUE(s.ok);
  GLuint texture = 0;
  {
    TOpenGL_Shared::TCargaTexturas carga(OpenGL_Shared);
    ASSERT_TRUE(carga.Activa());
    texture = SolidTexture(0x0000FF);
  }
  EXPECT_EQ(wglGetCurrentContext(), s.gl->GetOpenGL_hRC());
  EXPECT_TRUE(glIsTexture(texture));
  glDeleteTextures(1, &texture);
}

TEST(GlContext, NewFirstContextSeesTexturesLoadedAfterAllClosed) {
  { GlSurface gone(8, 8); }
  GlSurface fresh(8, 8);
  ASSERT_TRUE(fresh.ok);
  GLuint texture = LoadOnWorker(0xA0A0A0);
  ASSERT_NE(texture, 0u);
  fresh.gl->MakeCurrent();
  EXPECT_TRUE(glIsTexture(texture));
  glDeleteTextures(1, &texture);
}

TEST(GlContext, TwoWorkersLoadingAtOnceTakeTurns) {
  GlSurface s(8, 8);
  ASSERT_TRUE(s.ok);
  constexpr int kEach = 50;
  std::vector<GLuint> made[2];
  std::atomic<int> refused{0};
  auto load = [&](int w) {
    for (int i = 0; i < kEach; ++i) {
      TOpenGL_Shared::TCargaTexturas carga(OpenGL_Shared);
      if (!carga.Activa()) {
        ++refused;
        continue;
      }
      made[w].push_back(SolidTexture(0x010101u * uint32_t(w + 1)));
    }
  };
  std::thread a(load, 0), b(load, 1);
  a.join();
  b.join();
  EXPECT_EQ(refused, 0);
  s.gl->MakeCurrent();
  for (auto& names : made) {
    ASSERT_EQ(names.size(), size_t(kEach));
    for (GLuint name : names) EXPECT_TRUE(glIsTexture(name)) << name;
    glDeleteTextures(GLsizei(names.size()), names.data());
  }
}

// ---- viewport and matrices ----------------------------------------------------

TEST_F(GlTest, PixelProjectionPutsTheOriginWhereAsked) {
  struct Case {
    bool yUp;
    int row;  // where (0, 0) lands, from the top
  } cases[] = {{false, 20}, {true, 48 - 1 - 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yUp);
    s->gl->SetOrigin(10, 20);
    s->gl->SetMatrix_IdentityPant(c.yUp);
    s->gl->SetClearColor(TColorIG(0u));
    glColor3ub(255, 255, 255);
    Point(0.5f, 0.5f);
    s->Frame();
    EXPECT_EQ(s->Pixel(10, c.row), 0xFFFFFFu);
    EXPECT_EQ(s->CountNear(0xFFFFFF, 0), 1);
  }
}

TEST_F(GlTest, PushedPairsComeBackOnPop) {
  IDCOpenGL& gl = *s->gl;
  double before[16], after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, before);
  gl.Push2Matrix_IdentityPant(true);
  gl.Push2MatrixMult(TMatriz4Desp(vector3D(5, 6, 0)));
  double model[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  EXPECT_EQ(model[12], 5);  // column-major: the translation is the last column
  EXPECT_EQ(model[13], 6);
  EXPECT_EQ(gl.profundidad_pila, 2);
  gl.Pop2Matrix();
  gl.Pop2Matrix();
  gl.Pop2Matrix();  // nothing pushed: no stack underflow
  EXPECT_EQ(gl.profundidad_pila, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(GlTest, MapViewMatricesLandInModelView) {
  // The camera's call: projection times model on the model-view matrix, the
  // projection itself the identity.
  IDCOpenGL& gl = *s->gl;
  TMatriz4 model = TMatriz4Desp(vector3D(0.5, 0, 0));
  TMatriz4 projection;
  projection(0, 0) = 0.5;
  gl.SetMatrizOpenGL(model, projection, false, false);
  TMatriz4 m, p;
  gl.GetMatrizOpenGL(m, p);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.m[i], TMatriz4().m[i]) << i;
  gl.SetClearColor(TColorIG(0u));
  glColor3ub(255, 255, 255);
  Point(0.5f, 0.0f);  // x: 0.5 * 0.5 + 0.5 = 0.75 of the way across
  s->Frame();
  EXPECT_EQ(s->CountNear(0xFFFFFF, 47, 0, 49, 48, 0), 1);
}

TEST_F(GlTest, ClipDoubleKeepsThePositiveHalf) {
  s->gl->SetClearColor(TColorIG(0u));
  s->gl->SetClipDoble(0);
  glColor3ub(255, 255, 255);
  glRectf(-1, -1, 1, 1);
  s->Frame();
  EXPECT_EQ(s->CountNear(0xFFFFFF, 0, 0, 32, 48, 0), 0);
  EXPECT_EQ(s->CountNear(0xFFFFFF, 32, 0, 64, 48, 0), 32 * 48);
  glDisable(GL_CLIP_PLANE1);
}

// ---- the light ----------------------------------------------------------------

TEST(LuzNormals, ShadesByTheAngleToTheLight) {
  TLuzNormals luz;
  EXPECT_NEAR(luz.direccion.norma(), 1.0, 1e-12);
  struct Case {
    double sign;  // the normal along the light, or against it
    bool twoSided;
    int red;
  } cases[] = {
      {1, false, 116},  // 100 × (0.2 + 0.8 × 1.2)
      {-1, false, 0},   // facing away: never below black
      {-1, true, 116},
  };
  for (const Case& c : cases) {
    TColorIG colour(100, 250, 0, 77);
    luz.Modifica_Color_Luz(colour, luz.direccion * c.sign, c.twoSided);
    EXPECT_NEAR(colour.Red(), c.red, 1) << c.sign << c.twoSided;
    EXPECT_EQ(colour.Green(), c.red ? 255 : 0);  // clamped
    EXPECT_EQ(colour.Alpha(), 77);
  }
}
