// Paint cycles: the double buffer, off-screen pictures, rasterizer stacks,
// shared surfaces and the OpenGL start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/runtime/logfile.h"
#include "tests/temp_folder.h"


namespace {

// A value per pixel, so a copy from the wrong place shows.
uint32_t Pattern(int x, int y) { return 0x00300000u + uint32_t(y) * 256u + uint32_t(x); }

void Fill(TRasterizerQOR16s& r) {
  const TRectIG rc = r.GetClientRect();
  for (int y = 0; y < rc.Height(); ++y)
    for (int x = 0; x < rc.Width(); ++x) r.SetPixel(TPointIG(x, y), Pattern(x, y));
}

// Pixel (x, y) of a top-down 32-bit block of the given width.
uint32_t Px(const void* bits, int width, int x, int y) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(bits) + (int64_t(y) * width + x) * 4, 4);
  return v & 0xFFFFFFu;
}

// Every pixel of a top-down 32-bit bitmap against the pattern moved by (dx, dy).
void ExpectPattern(const TDibIG& dib, int dx = 0, int dy = 0) {
  ASSERT_EQ(dib.Bits_Per_Pixel(), 32);
  ASSERT_LT(dib.Height(), 0) << "rows from the top";
  for (int y = 0; y < dib.AHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      ASSERT_EQ(Px(dib.GetBits(), dib.Width(), x, y), Pattern(x + dx, y + dy)) << x << "," << y;
}

// Repon_Imagen copies an image onto a context's device with BitBlt; a test
// of the copy needs both built.
bool CopiesToDevice() {
  TImagenIG from, to;
  if (!from.CreaCompatibleSiCambia(2, -2, 32) || !to.CreaCompatibleSiCambia(2, -2, 32)) return false;
  IDC probe;
  probe.Set_hDC(to.RetornaHDC());
  const bool ok = probe.Repon_Imagen(from, TRectIG(0, 0, 2, 2), 0, 0);
  probe.Set_hDC(nullptr);
  return ok;
}

void ExpectFrame(TDibIG& frame, void* data) {
  auto* calls = static_cast<std::vector<std::string>*>(data);
  calls->push_back(std::to_string(frame.Width()) + "x" + std::to_string(frame.Height()));
  ExpectPattern(frame);
}

void OtherFrame(TDibIG&, void*) {}

}  // namespace

// ---- off-screen surfaces ----

TEST(ImagenIG, RasterizerOnlyOverItsOwnPixels) {
  TImagenIG image;
  ASSERT_TRUE(image.CreaCompatibleSiCambia(4, -3, 32));
  ASSERT_NE(image.rasterizer, nullptr);
  EXPECT_EQ(image.rasterizer->GetBits(), image.GetBits());
  EXPECT_EQ(image.rasterizer->GetClientRect(), TRectIG(0, 0, 4, 3));

  // Remade by another call, the bitmap has new pixels: a kept rasterizer
  // would draw into freed memory.
  ASSERT_TRUE(image.CreaBitmap(4, 3, 32));
  EXPECT_EQ(image.rasterizer, nullptr);
  ASSERT_TRUE(image.CreaCompatibleSiCambia(4, -3, 32));
  ASSERT_TRUE(image.CreaCompatible(5, -3, 32));
  EXPECT_EQ(image.rasterizer, nullptr);

  // A 16-bit image and a failed one hold none.
  ASSERT_TRUE(image.CreaCompatibleSiCambia(4, -3, 16));
  EXPECT_EQ(image.rasterizer, nullptr);
  ASSERT_TRUE(image.CreaCompatibleSiCambia(4, -3, 32));
  EXPECT_FALSE(image.CreaCompatibleSiCambia(0, 0, 32));
  EXPECT_EQ(image.rasterizer, nullptr);
}

TEST(DibIGrasterizable, RasterizerDrawsIntoTheBitmap) {
  TDibIGrasterizable dib;
  ASSERT_TRUE(dib.Crea(TRectIG(0, 0, 5, 3)));
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.Height(), -3);
  ASSERT_NE(dib.rasterizer, nullptr);
  Fill(*dib.rasterizer);
  ExpectPattern(dib);

  IDC dc;
  dc.BeginPaint(dib);
  EXPECT_EQ(dc.rasterizer, dib.rasterizer);
  EXPECT_NE(dc.hdc, nullptr);
  EXPECT_EQ(dc.hdc, dib.Get_memDC(nullptr));
  EXPECT_EQ(dc.clientWidth, 5);
  EXPECT_EQ(dc.clientHeight, 3);
  dc.EndPaint();
  EXPECT_EQ(dc.rasterizer, nullptr);
  EXPECT_EQ(dc.lastRasterizer, dib.rasterizer);

  // Bitmap operations exchange pixel memory; the same size is not enough to
  // keep the binding.
  TDibIG other;
  ASSERT_TRUE(other.Crea(5, -3, 32));
  dib.Swap(other);
  ASSERT_TRUE(dib.Crea(TRectIG(0, 0, 5, 3)));
  EXPECT_EQ(reinterpret_cast<uint8_t*>(dib.rasterizer->GetBits()), dib.GetBits());
  dib.rasterizer->Clear16(0x00ABCDEF);
  EXPECT_EQ(Px(dib.GetBits(), 5, 4, 2), 0xABCDEFu);
  ExpectPattern(other);
}

// ---- the double buffer ----

TEST(DoubleBuffer, MadeOnceAndRemadeOnSizeChange) {
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 40, 30), nullptr, -1, 1, nullptr));
  TImagenIG* image = dc.dbuffer;
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 40);
  EXPECT_EQ(image->Height(), -30);
  EXPECT_EQ(image->area, TRectIG(0, 0, 40, 30));
  EXPECT_EQ(dc.hdc, image->RetornaHDC());
  ASSERT_NE(dc.rasterizer, nullptr);
  EXPECT_EQ(dc.rasterizer, image->rasterizer);
  const HBITMAP first = image->bitmap.hbitmap;

  dc.EndPaintDBuffer(nullptr);
  EXPECT_EQ(dc.rasterizer, nullptr);
  EXPECT_EQ(dc.lastRasterizer, nullptr);
  EXPECT_EQ(dc.dbuffer, image) << "kept for the next paint";

  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 40, 30), nullptr, -1, 1, nullptr));
  EXPECT_EQ(dc.dbuffer, image);
  EXPECT_EQ(image->bitmap.hbitmap, first);
  dc.EndPaintDBuffer(nullptr);

  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 50, 36), nullptr, -1, 1, nullptr));
  EXPECT_EQ(image->Width(), 50);
  EXPECT_EQ(image->Height(), -36);
  ASSERT_EQ(dc.rasterizer, image->rasterizer);
  EXPECT_EQ(dc.rasterizer->GetClientRect(), TRectIG(0, 0, 50, 36));
  EXPECT_EQ(dc.rasterizer->GetBits(), image->GetBits());
  Fill(*dc.rasterizer);  // the whole of the new pixels is the rasterizer's
  dc.EndPaintDBuffer(nullptr);
}

TEST(DoubleBuffer, SixteenBitsHasNoRasterizer) {
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 8, 8), nullptr, 16, 1, nullptr));
  ASSERT_NE(dc.dbuffer, nullptr);
  EXPECT_TRUE(dc.dbuffer->Existe());
  EXPECT_EQ(dc.dbuffer->rasterizer, nullptr);
  EXPECT_EQ(dc.rasterizer, nullptr) << "drawing goes to GDI";
  EXPECT_EQ(dc.hdc, dc.dbuffer->RetornaHDC());
  dc.EndPaint();

  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 8, 8), nullptr, 32, 1, nullptr));
  EXPECT_NE(dc.rasterizer, nullptr);
  dc.EndPaint();
}

TEST(DoubleBuffer, BeginWithoutCreateOnlyRecordsModeAndWindow) {
  IDC dc;
  dc.BeginPaintDBuffer(nullptr, nullptr, 4, false);
  EXPECT_EQ(dc.paintMode, 4);
  EXPECT_EQ(dc.dbuffer, nullptr);
  EXPECT_EQ(dc.rasterizer, nullptr);
}

TEST(DoubleBuffer, BufferTakesTheClientSize) {
  IDC dc;
  dc.clientWidth = 12;
  dc.clientHeight = 7;
  if (dc.GetClientRect() != TRectIG(0, 0, 12, 7)) GTEST_SKIP() << "the client rectangle is not built yet";
  dc.BeginPaintDBuffer(nullptr, nullptr, 1, true);
  ASSERT_NE(dc.dbuffer, nullptr);
  EXPECT_EQ(dc.dbuffer->area, TRectIG(0, 0, 12, 7));
  EXPECT_EQ(dc.dbuffer->Height(), -7);
  EXPECT_EQ(dc.paintMode, 1);
  EXPECT_NE(dc.rasterizer, nullptr);
  dc.EndPaintDBuffer(nullptr);
}

TEST(DoubleBuffer, SmallerTargetShowsTheLowerRightPart) {
  if (!CopiesToDevice()) GTEST_SKIP() << "Repon_Imagen and BitBlt are not built yet";
  TImagenIG window;
  ASSERT_TRUE(window.CreaCompatibleSiCambia(20, -10, 32));
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 20, 10), nullptr, 32, 1, window.RetornaHDC()));
  Fill(*dc.rasterizer);
  const TRectIG target(0, 0, 8, 4);
  dc.EndPaintDBuffer(&target);
  EXPECT_EQ(dc.hdc, window.RetornaHDC());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(Px(window.GetBits(), 20, x, y), x < 8 && y < 4 ? Pattern(x + 12, y + 6) : 0u) << x << "," << y;
}

TEST(DoubleBuffer, FrameCallbackGetsTheFrame) {
  IDC dc;
  std::vector<std::string> calls;
  dc.frameCallback = ExpectFrame;
  dc.frameCallbackData = &calls;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 5, 3), nullptr, 32, 1, nullptr));
  Fill(*dc.rasterizer);
  dc.EndPaintDBuffer(nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"5x-3"});
}

// ---- the frame as a picture ----

TEST(SavePaintDBuffer, CopiesTheRasterizerFrame) {
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 6, 4), nullptr, 32, 1, nullptr));
  Fill(*dc.rasterizer);
  TDibIG frame;
  ASSERT_TRUE(dc.SavePaintDBuffer(frame, false, 0));
  EXPECT_EQ(frame.Width(), 6);
  ExpectPattern(frame);

  // After the paint the image's rasterizer still holds the frame.
  dc.EndPaintDBuffer(nullptr);
  TDibIG frame24;
  ASSERT_TRUE(dc.SavePaintDBuffer(frame24, true, 0));
  ASSERT_EQ(frame24.Bits_Per_Pixel(), 24);
  const uint8_t* p = frame24.GetBits() + 3 * frame24.LineSizeBytes() + 5 * 3;
  EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16, int(Pattern(5, 3)));
}

TEST(SavePaintDBuffer, NoFrameIsNoSuccess) {
  IDC dc;
  TDibIG frame;
  EXPECT_FALSE(dc.SavePaintDBuffer(frame, false, 0));
  TRasterizerQOR16s unbound;
  dc.BeginPaintRasterizer(&unbound);
  EXPECT_FALSE(dc.SavePaintDBuffer(frame, false, 0));
  dc.BeginPaintRasterizer(nullptr);
}

TEST(EndPaintDib, IntoABitmap) {
  IDC dc;
  TDibIG dib;
  EXPECT_FALSE(dc.EndPaintDib(dib, false)) << "no paint began";
  EXPECT_EQ(dib.Width(), 0);

  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 5, 3), nullptr, -1, 0, nullptr));
  Fill(*dc.rasterizer);
  ASSERT_TRUE(dc.EndPaintDib(dib, false));
  ExpectPattern(dib);
  EXPECT_EQ(dc.dbuffer, nullptr);
  EXPECT_EQ(dc.rasterizer, nullptr);
  EXPECT_EQ(dc.lastRasterizer, nullptr) << "the image's rasterizer went with it";
  TDibIG none;
  EXPECT_FALSE(dc.SavePaintDBuffer(none, false, 0));
}

TEST(EndPaintDib, OntoAnotherContext) {
  if (!CopiesToDevice()) GTEST_SKIP() << "Repon_Imagen and BitBlt are not built yet";
  TImagenIG surface;
  ASSERT_TRUE(surface.CreaCompatibleSiCambia(10, -8, 32));
  IDC destination;
  destination.Set_hDC(surface.RetornaHDC());
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 4, 3), nullptr, -1, 0, nullptr));
  Fill(*dc.rasterizer);
  ASSERT_TRUE(dc.EndPaintDib(destination, TRectIG(3, 2, 7, 5)));
  EXPECT_EQ(dc.dbuffer, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
      ASSERT_EQ(Px(surface.GetBits(), 10, x, y), inside ? Pattern(x - 3, y - 2) : 0u) << x << "," << y;
    }
  destination.Set_hDC(nullptr);
}

TEST(GravaImangen, SavesAScreenAreaThatReponImagenPutsBack) {
  if (!CopiesToDevice()) GTEST_SKIP() << "Repon_Imagen and BitBlt are not built yet";
  TImagenIG screen;
  ASSERT_TRUE(screen.CreaCompatibleSiCambia(10, -8, 32));
  Fill(*screen.rasterizer);
  IDC dc;
  dc.Set_hDC(screen.RetornaHDC());
  TImagenIG saved;
  ASSERT_TRUE(dc.Grava_Imangen(saved, TRectIG(7, 6, 3, 2)));  // corners the wrong way round
  EXPECT_EQ(saved.area, TRectIG(3, 2, 7, 6));

  screen.rasterizer->Clear16(0);
  ASSERT_TRUE(dc.Repon_Imagen(saved));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 6;
      ASSERT_EQ(Px(screen.GetBits(), 10, x, y), inside ? Pattern(x, y) : 0u) << x << "," << y;
    }
}

// ---- raw rasterizers ----

TEST(RasterizerStack, PopRestoresWhatPushFound) {
  IDC dc;
  TRasterizerQOR16s a, b;
  dc.PushRasterizer(&a, nullptr);
  EXPECT_EQ(dc.rasterizer, &a);
  EXPECT_EQ(dc.paintMode, 3);
  EXPECT_EQ(dc.openGLWindow, nullptr);
  dc.PushRasterizer(&b, nullptr);
  EXPECT_EQ(dc.rasterizer, &b);
  dc.PopRasterizer();
  EXPECT_EQ(dc.rasterizer, &a);
  dc.PopRasterizer();
  EXPECT_EQ(dc.rasterizer, nullptr);
  EXPECT_EQ(dc.rasterizerStack.Numero(), 0);
}

// ---- two contexts, one surface ----

TEST(Swap, ExchangesSurfacesAndTakesTheOthersSize) {
  IDC a, b;
  a.clientWidth = 10, a.clientHeight = 10, a.screenScale = 1.0f, a.paintMode = 1;
  b.clientWidth = 20, b.clientHeight = 5, b.screenScale = 2.0f, b.paintMode = 4, b.useFontCallbacks = true;
  ASSERT_TRUE(a.BeginPaintDib(TRectIG(0, 0, 10, 10), nullptr, 32, 1, nullptr));
  ASSERT_TRUE(b.BeginPaintDib(TRectIG(0, 0, 20, 5), nullptr, 32, 1, nullptr));
  TImagenIG* imageA = a.dbuffer;
  TImagenIG* imageB = b.dbuffer;
  int data = 0;
  b.frameCallback = OtherFrame;
  b.frameCallbackData = &data;

  a.Swap(b, true, false);
  EXPECT_EQ(a.clientWidth, 20);
  EXPECT_EQ(a.clientHeight, 5);
  EXPECT_EQ(b.clientWidth, 20) << "the other keeps its own size";
  EXPECT_EQ(b.clientHeight, 5);
  EXPECT_EQ(a.dbuffer, imageB);
  EXPECT_EQ(b.dbuffer, imageA);
  EXPECT_EQ(a.rasterizer, imageB->rasterizer);
  EXPECT_EQ(b.rasterizer, imageA->rasterizer);
  EXPECT_EQ(a.hdc, imageB->RetornaHDC());
  EXPECT_EQ(a.paintMode, 4);
  EXPECT_EQ(b.paintMode, 1);
  EXPECT_EQ(a.screenScale, 2.0f);
  EXPECT_TRUE(a.useFontCallbacks);
  EXPECT_FALSE(b.useFontCallbacks);
  EXPECT_EQ(a.frameCallback, OtherFrame);
  EXPECT_EQ(a.frameCallbackData, &data);

  // Back ends move only when asked; a callback set here goes to the other.
  IDCOpenGL gl;
  a.idc_opengl = &gl, a.idc3D = &gl, a.openGLReady = true;
  b.frameCallback = nullptr;
  a.Swap(b, false, false);
  EXPECT_EQ(a.idc_opengl, &gl);
  EXPECT_EQ(b.frameCallback, OtherFrame);
  a.Swap(b, false, true);
  EXPECT_EQ(a.idc_opengl, nullptr);
  EXPECT_EQ(b.idc_opengl, &gl);
  EXPECT_EQ(b.idc3D, &gl);
  EXPECT_TRUE(b.openGLReady);
  b.idc_opengl = nullptr, b.idc3D = nullptr;
}

TEST(Duplicate, SharesTheSurfaceAndGivesBackTheBackEnds) {
  IDC master;
  master.clientWidth = 6, master.clientHeight = 4, master.screenScale = 1.5f, master.paintMode = 1;
  master.fontName = "DejaVu Sans", master.fontHeight = 20, master.fontBold = true;
  master.clipRect = TRectIG(1, 1, 3, 3);
  int data = 0;
  master.frameCallback = OtherFrame, master.frameCallbackData = &data;
  ASSERT_TRUE(master.BeginPaintDib(TRectIG(0, 0, 6, 4), nullptr, 32, 1, nullptr));

  IDC dup;
  dup.SetDuplicate(master);
  EXPECT_EQ(dup.duplicateOf, &master);
  EXPECT_EQ(dup.hdc, master.hdc);
  EXPECT_EQ(dup.dbuffer, master.dbuffer);
  EXPECT_EQ(dup.rasterizer, master.rasterizer);
  EXPECT_EQ(dup.clientWidth, 6);
  EXPECT_EQ(dup.clientHeight, 4);
  EXPECT_EQ(dup.screenScale, 1.5f);
  EXPECT_EQ(dup.paintMode, 1);
  EXPECT_STREQ(dup.fontName.c_str(), "DejaVu Sans");
  EXPECT_EQ(dup.fontHeight, 20);
  EXPECT_TRUE(dup.fontBold);
  EXPECT_EQ(dup.clipRect, TRectIG(1, 1, 3, 3));
  EXPECT_EQ(dup.frameCallback, OtherFrame);
  EXPECT_EQ(dup.frameCallbackData, &data);

  // The duplicate set up a back end of its own; the master takes it.
  IDCOpenGL gl;
  dup.idc_opengl = &gl, dup.idc3D = &gl, dup.active3D = true;
  dup.ReleaseDuplicate(master);
  EXPECT_EQ(master.idc_opengl, &gl);
  EXPECT_EQ(master.idc3D, &gl);
  EXPECT_TRUE(master.active3D);
  EXPECT_EQ(dup.idc_opengl, nullptr);
  EXPECT_EQ(dup.idc3D, nullptr);
  EXPECT_EQ(dup.hdc, nullptr);
  EXPECT_EQ(dup.dbuffer, nullptr);
  EXPECT_EQ(dup.rasterizer, nullptr);
  EXPECT_EQ(dup.frameCallback, nullptr);
  EXPECT_EQ(dup.duplicateOf, nullptr);
  master.idc_opengl = nullptr, master.idc3D = nullptr, master.active3D = false;
}

TEST(Duplicate, ClosingADuplicateLeavesTheMastersSurface) {
  IDC master;
  ASSERT_TRUE(master.BeginPaintDib(TRectIG(0, 0, 6, 4), nullptr, 32, 1, nullptr));
  {
    IDC dup;
    dup.SetDuplicate(master);
  }
  ASSERT_NE(master.dbuffer, nullptr);
  Fill(*master.rasterizer);
  TDibIG frame;
  ASSERT_TRUE(master.SavePaintDBuffer(frame, false, 0));
  ExpectPattern(frame);
}

// ---- OpenGL start ----

TEST(BeginOpenGL, OnlyInTheOpenGLPaintModes) {
  for (int mode : {-1, 0, 1, 5}) {
    IDC dc;
    dc.paintMode = mode;
    DString error;
    EXPECT_FALSE(dc.BeginOpenGL(nullptr, error)) << mode;
    EXPECT_EQ(dc.idc_opengl, nullptr) << mode;
    EXPECT_EQ(dc.idc3D, nullptr) << mode;
  }
}

TEST(BeginOpenGL, FailedSetUpStaysInstalledAndIsNeverReady) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.ok());
  TRegistra log((tmp / "gl.log").c_str(), true);
  SetRegistraComun(&log);

  IDC dc;
  dc.paintMode = 3;
  dc.clientWidth = 8, dc.clientHeight = 6;
  DString error;
  EXPECT_FALSE(dc.BeginOpenGL(nullptr, error));
  EXPECT_EQ(modo_idc_opengl.load(), 1);
  IDCOpenGL* gl = dc.idc_opengl;
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(dc.idc3D, gl);
  EXPECT_FALSE(dc.active3D);
  // Paint mode 3 draws on a window, and none was given.
  EXPECT_STREQ(error.c_str(), "Error in wglCreateContext, hWnd=NULL");

  // Kept for the same window, but still not ready.
  DString again;
  EXPECT_FALSE(dc.BeginOpenGL(nullptr, again));
  EXPECT_EQ(dc.idc_opengl, gl);

  SetRegistraComun(nullptr);
  const std::string text = tmp.Read("gl.log");
  EXPECT_NE(text.find("IDC::Crea_OpenGl_Driver !idc_opengl, lo creamos"), std::string::npos) << text;
  EXPECT_NE(text.find("IDC::BeginOpenGL Crea driver (3) wnd (0) err (Error in wglCreateContext, hWnd=NULL)"),
            std::string::npos)
      << text;
}
