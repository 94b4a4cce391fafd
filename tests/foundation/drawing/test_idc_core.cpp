// The drawing context's state, back ends and life cycle, and its pens,
// brushes and colours.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "idc_test_support.h"
#include "platform/vcl/canvas.h"

using namespace idc_test;
namespace gdi = platform::gdi;

namespace {

class FakeCanvas : public TCanvas {
 public:
  HDC dc = nullptr;
  bool fails = false;
  HDC Handle() override {
    if (fails) throw std::runtime_error("the control has no window yet");
    return dc;
  }
};

}  // namespace

// ---- state and life cycle -----------------------------------------------------

TEST(IDCState, FreshContextHasNoBackEnd) {
  IDC dc;
  EXPECT_FALSE(dc.UsandoIDC3D());
  EXPECT_FALSE(dc.UsandoOpenGL());
  EXPECT_FALSE(dc.AdvRenderizer_Enabled());
  EXPECT_EQ(dc.GetClientRect(), TRectIG(0, 0, -1, -1));
  EXPECT_EQ(dc.GetOrigin(), TPointIG(0, 0));
  EXPECT_EQ(dc.Obten_hdc(), nullptr);
  EXPECT_EQ(dc.GetTriangsPainted(), -1);
  EXPECT_EQ(dc.GetBkMode(), 1);
  EXPECT_EQ(dc.GetStencilMode(), 0);
  EXPECT_FALSE(dc.SetStencilMode(1));
  EXPECT_FALSE(dc.IsPrinter());
  dc.outputKind = 1;
  EXPECT_TRUE(dc.IsPrinter());
  EXPECT_EQ(IDC::GetOpenGL_Mode(), 1);
  EXPECT_TRUE(IDC::AlphaBlend_Enabled());

  IDCdir local;
  EXPECT_EQ(local.GetClientRect(), TRectIG(0, 0, 100, 100));
}

TEST(IDCState, ClientRectFallsBackToTheRasterizer) {
  IDCCanvas c(30, 20);
  EXPECT_TRUE(c.dc.AdvRenderizer_Enabled());
  EXPECT_EQ(c.dc.GetClientRect(), TRectIG(0, 0, 30, 20));
  c.dc.clientWidth = 12.7f;
  c.dc.clientHeight = 8.2f;
  EXPECT_EQ(c.dc.GetClientRect(), TRectIG(0, 0, 12, 8));
}

TEST(IDCState, CanvasGivesTheDeviceContext) {
  HDC mem = gdi::CreateCompatibleDC(nullptr);
  ASSERT_NE(mem, nullptr);
  FakeCanvas canvas;
  canvas.dc = mem;
  {
    IDCdir dir(&canvas);
    EXPECT_EQ(dir.hdc, mem);
    EXPECT_EQ(dir.GetClientRect(), TRectIG(0, 0, -1, 100));

    IDC lazy;
    lazy.SetCanvas(&canvas, false);
    EXPECT_EQ(lazy.hdc, nullptr);
    EXPECT_EQ(lazy.Obten_hdc(), mem);
  }
  FakeCanvas broken;
  broken.fails = true;
  IDC dc;
  dc.SetCanvas(&broken, false);
  EXPECT_EQ(dc.Obten_hdc(), nullptr);
  gdi::DeleteDC(mem);
}

TEST(IDCState, WindowDeviceContextIsGivenBackOnClose) {
  HWND window = gdi::CreateWindowSurface(8, 8);
  if (!window) GTEST_SKIP() << "GDI window surfaces not built yet";
  {
    IDC dc;
    dc.Set_hDC_WIN(window, -1);
    EXPECT_EQ(dc.paintMode, -1);
    EXPECT_EQ(dc.openGLWindow, nullptr);
    dc.Cerrar();
    dc.Set_hDC_WIN(window, 3);
    EXPECT_EQ(dc.paintMode, 3);
    EXPECT_EQ(dc.openGLWindow, window);
    EXPECT_EQ(dc.dcWindow, window);
    EXPECT_NE(dc.hdc, nullptr);
    dc.Cerrar();
    EXPECT_EQ(dc.hdc, nullptr);
    EXPECT_EQ(dc.dcWindow, nullptr);
    EXPECT_EQ(dc.paintMode, -1);
    // The screen's context has no window but is fetched and given back all
    // the same (the leak checker sees it otherwise).
    dc.Set_hDC_WIN(nullptr, -1);
  }
  gdi::DestroyWindowSurface(window);
}

TEST(IDCState, CloseOfADuplicateLeavesTheMastersBackEnd) {
  bool destroyed = false;
  IDC master;
  Fake3D& fake = Install3D(master);
  fake.destroyed = &destroyed;

  IDC copy;
  copy.duplicateOf = &master;
  copy.idc3D = master.idc3D;
  copy.active3D = true;
  copy.SetBufferPoints(5);
  copy.Cerrar();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(copy.idc3D, nullptr);
  EXPECT_EQ(copy.bufferPoints, nullptr);
  EXPECT_EQ(copy.duplicateOf, nullptr);

  master.Cerrar();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(master.idc3D, nullptr);
  EXPECT_FALSE(master.UsandoIDC3D());
}

TEST(IDCState, ResourcesTextCountsTheLiveObjects) {
  DString text("GDI ");
  IDC::GetIDCResourcesS(text);
  DString expected;
  expected << "GDI (" << IDC::numFonts.load() << "+0+" << IDC::numPens.load() << "+" << IDC::numBrushes.load();
  EXPECT_STREQ(text.c_str(), expected.c_str());
}

TEST(IDCState, ScreenScaleAndDpi) {
  EXPECT_EQ(IDC::GetDPIForMonitor(nullptr), 96);

  IDC dc;
  IDC::SetDefaultScreenScale(1.5f);
  EXPECT_FLOAT_EQ(dc.Get_PPMM(), 144 / 25.4f);
  EXPECT_FLOAT_EQ(IDC::GetDefaultScreenScale(), 1.5f);

  IDC::SetDefaultScreenScale(0);
  HDC screen = gdi::GetDC(nullptr);
  const bool measured = gdi::GetDeviceCaps(screen, gdi::LOGPIXELSX) > 0;
  gdi::ReleaseDC(nullptr, screen);
  if (!measured) GTEST_SKIP() << "GDI screen resolution not built yet";
  const int dpi = gdi::ScreenDpi();
  EXPECT_FLOAT_EQ(IDC::GetDefaultScreenScale(), float(dpi / 96));
  IDC::SetProcessDpiAwareness(true);
  EXPECT_FLOAT_EQ(IDC::GetDefaultScreenScale(), dpi / 96.0f);
  IDC::SetDefaultScreenScale(0);
}

// ---- clip and origin on the rasterizer --------------------------------------------

TEST(IDCClip, StackNestsAndEmptiesOnTheRasterizer) {
  IDCCanvas c(20, 20);
  IDC& dc = c.dc;
  const TRectIG all(0, 0, 20, 20);

  // Without a clip the first rectangle is taken as it is, nothing pushed.
  EXPECT_TRUE(dc.PushClipRect(TRectIG(2, 2, 10, 10)));
  EXPECT_EQ(dc.clipStack.Numero(), 0);
  dc.SetBrush(kRed);
  dc.Rectangle(all);
  EXPECT_EQ(c.Count(kRedPx), 64);

  EXPECT_TRUE(dc.PushClipRect(TRectIG(5, 0, 20, 20)));
  TRectIG r;
  ASSERT_TRUE(dc.GetClipRect(r));
  EXPECT_EQ(r, TRectIG(5, 2, 10, 10));

  // Disjoint: empty, and everything inside an empty clip stays clipped.
  EXPECT_FALSE(dc.PushClipRect(TRectIG(12, 12, 18, 18)));
  EXPECT_FALSE(dc.GetClipRect(r));
  EXPECT_FALSE(dc.PushClipRect(all));
  dc.SetBrush(kGreen);
  dc.Rectangle(all);
  EXPECT_EQ(c.Count(kGreenPx), 0);

  dc.PopClipRect();
  dc.PopClipRect();
  dc.PopClipRect();
  ASSERT_TRUE(dc.GetClipRect(r));
  EXPECT_EQ(r, TRectIG(2, 2, 10, 10));
  dc.Rectangle(all);
  EXPECT_EQ(c.Count(kGreenPx), 64);

  // The last pop on an empty stack clears the clip.
  dc.PopClipRect();
  EXPECT_FALSE(dc.GetClipRect(r));
  dc.SetBrush(kBlue);
  dc.Rectangle(all);
  EXPECT_EQ(c.Count(kBluePx), 400);
}

TEST(IDCClip, OriginMovesTheRasterizerDrawing) {
  IDCCanvas c(10, 10);
  c.dc.SetOrigin(4, 3);
  EXPECT_EQ(c.dc.GetOrigin(), TPointIG(4, 3));
  c.dc.SetPixel(1, 1, kRed);
  EXPECT_EQ(c.at(5, 4), kRedPx);
  EXPECT_EQ(c.Count(kRedPx), 1);
}

// ---- routing to the 3D back end ---------------------------------------------------

TEST(IDC3D, GenericOperationsReachTheBackEnd) {
  IDC dc;
  Fake3D& f = Install3D(dc);
  EXPECT_TRUE(dc.UsandoIDC3D());
  EXPECT_FALSE(dc.UsandoOpenGL());
  EXPECT_TRUE(dc.AdvRenderizer_Enabled());

  dc.PushClipRect(TRectIG(1, 2, 30, 40));
  dc.ClearClipRect();
  dc.SetOrigin(3, 4);
  EXPECT_EQ(dc.GetOrigin(), TPointIG(3, 4));
  dc.Line(TPointIG(1, 2), TPointIG(5, 6));
  dc.LineTo(TPointIG(7, 8));
  EXPECT_EQ(dc.currentPos, TPointIG(7, 8));
  const TPointIG tri[3] = {{0, 0}, {9, 0}, {0, 9}};
  EXPECT_TRUE(dc.Polygon(tri, 3, true));
  dc.Rectangle(TRectIG(0, 0, 5, 5));
  dc.Rectangle_Arrodonit(TRectIG(0, 0, 5, 5), 2);
  dc.CircleSolid(TPointIG(50, 50), 20);
  dc.CircleSolid(TPointIG(50, 50), 1.0f);  // degenerate: nothing

  const std::vector<std::string> expected = {
      "SetClipRectXY l1 t2 r30 b40",
      "CancelClipRectXY",
      "SetOrigin 3,4",
      "Line 1,2,0 5,6,0",
      "Polyline_Adv 2 (5,6)(7,8)",
      "Polygon 3 mode2 aa first(0,0)",
      "Rectangle 0,0,5,5",
      "Rectangle_Arrodonit 0,0,5,5 r2",
      "Polygon 33 mode2 first(70,50)",
  };
  EXPECT_EQ(f.calls, expected);
}

TEST(IDC3D, PensAndBrushesReachTheBackEndUncached) {
  IDC dc;
  Fake3D& f = Install3D(dc);
  dc.SetBrush(kRed);
  TBrushIG hatch;
  hatch.Create(kGreen, 3);
  dc.SetBrush(hatch);
  EXPECT_EQ(f.lastPattern, IDC::GetBrushPatternRas16(3));
  dc.SetPen(kBlue, 2, 0);
  dc.SetPen(kBlue, 2, 0);
  dc.SetTextColor(kRed);
  EXPECT_EQ(f.textColour, kRed);
  dc.SetBrushOrg(TPointIG(1, 1));  // nothing on 3D

  const std::vector<std::string> expected = {
      "SetBrush 000000ff solid 0",
      "SetBrush 0000ff00 pattern 3",
      "SetPen 00ff0000 w2 s0 bg0000ff00",
      "SetPen 00ff0000 w2 s0 bg0000ff00",
  };
  EXPECT_EQ(f.calls, expected);
}

TEST(IDC3D, ClearFillsTheClipOrClearsTheFrame) {
  IDC dc;
  Fake3D& f = Install3D(dc);
  dc.Clear(kRed);
  f.stereoEye = 2;  // the right eye keeps the left one's clear
  dc.Clear(kRed);
  EXPECT_EQ(f.calls, std::vector<std::string>{"SetClearColor 000000ff"});

  f.stereoEye = 0;
  dc.PushClipRect(TRectIG(1, 1, 4, 4));
  f.calls.clear();
  dc.Clear(kGreen);
  const std::vector<std::string> expected = {
      "SetBrush 0000ff00 solid 0",
      "SetPen 0000ff00 w1 s0 bg0000ff00",
      "Rectangle 1,1,4,4",
  };
  EXPECT_EQ(f.calls, expected);
}

TEST(IDC3D, OpenGLBackEndTakesCallsOnlyWhileActive) {
  IDC dc;
  auto* gl = new IDCOpenGL;
  dc.idc_opengl = gl;
  dc.idc3D = gl;
  EXPECT_FALSE(dc.UsandoOpenGL());
  EXPECT_FALSE(dc.UsandoIDC3D());
  EXPECT_TRUE(dc.es_estiloEx(9, false));  // drawn by the context off OpenGL
  dc.SetPen(kRed, 3, 7);
  EXPECT_EQ(dc.penStyleEx, 7);
  EXPECT_EQ(gl->penStyle, 0);  // not told

  dc.active3D = true;
  EXPECT_TRUE(dc.UsandoOpenGL());
  EXPECT_TRUE(dc.UsandoIDC3D());
  dc.SetPen(kRed, 3, 7);
  EXPECT_EQ(dc.penStyleEx, 0);
  EXPECT_EQ(gl->penStyle, 7);
  dc.SetPen(kRed, 3, 7, nullptr, true);
  EXPECT_EQ(dc.penStyleEx, 7);
  EXPECT_EQ(gl->penStyle, 0);

  const TPointIG pts[3] = {{0, 0}, {5, 0}, {0, 5}};
  const int counts[1] = {3};
  EXPECT_EQ(dc.PolyPolygon(pts, counts, 1), 0);
  EXPECT_FALSE(dc.SetStencilMode(1));
  EXPECT_EQ(dc.GetTriangsPainted(), 0);
  // Closing deletes the one object installed twice once.
}

// ---- pens, brushes and colours -----------------------------------------------------

TEST(IDCPens, ExtendedStylesPerBackEnd) {
  IDC gdiOnly;
  IDCCanvas raster(4, 4);
  IDC openGL;
  auto* gl = new IDCOpenGL;
  openGL.idc_opengl = gl;
  openGL.idc3D = gl;
  openGL.active3D = true;

  struct Case {
    int style;
    bool gdi, rasterizer, gl, glAllowed;
  };
  const Case cases[] = {
      {5, false, false, false, false}, {6, true, true, false, true},   {7, true, true, false, true},
      {8, true, false, false, false},  {9, true, true, false, false},  {10, true, true, false, false},
      {11, true, true, false, false},  {12, false, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    EXPECT_EQ(gdiOnly.es_estiloEx(k.style, false), k.gdi);
    EXPECT_EQ(raster.dc.es_estiloEx(k.style, false), k.rasterizer);
    EXPECT_EQ(openGL.es_estiloEx(k.style, false), k.gl);
    EXPECT_EQ(openGL.es_estiloEx(k.style, true), k.glAllowed);
  }
}

TEST(IDCPens, RasterizerGetsStyleWidthAndColour) {
  IDCCanvas c(4, 4);
  c.dc.SetPen(kRed, 0, 8);  // a railway is the rasterizer's own
  EXPECT_EQ(c.dc.penStyleEx, 0);
  EXPECT_EQ(c.r.line_style, 8);
  EXPECT_EQ(c.r.line_width, 1);  // raised to the style's minimum
  EXPECT_EQ(c.r.pen_colour, kRedPx);

  c.dc.SetPen(kGreen, 5, 7);
  EXPECT_EQ(c.dc.penStyleEx, 7);
  EXPECT_EQ(c.r.line_style, 0);
  EXPECT_EQ(c.r.line_width, 5);
  EXPECT_EQ(c.r.pen_colour, kGreenPx);

  c.dc.RestorePen();
  EXPECT_EQ(c.dc.penWidth, -1);
  EXPECT_TRUE(c.dc.penColour.EsNULL());
}

TEST(IDCPens, ValidColourAvoidsTheReservedColour) {
  struct Case {
    const char* what;
    uint32_t avoid, colour;
    bool apply;
    uint32_t expected;
  };
  const Case cases[] = {
      {"dark: lighter by 50", TColorIG(10, 20, 30), TColorIG(10, 20, 30), true, TColorIG(60, 70, 80)},
      {"light: 20 percent darker", TColorIG(200, 200, 200), TColorIG(200, 200, 200), true, TColorIG(160, 160, 160)},
      {"alpha bytes do not count", TColorIG(10, 20, 30, 0x80), TColorIG(10, 20, 30, 0x40), true,
       TColorIG(60, 70, 80, 0x40)},
      {"another colour", TColorIG(10, 20, 30), TColorIG(10, 20, 31), true, TColorIG(10, 20, 31)},
      {"not applied", TColorIG(10, 20, 30), TColorIG(10, 20, 30), false, TColorIG(10, 20, 30)},
      {"nothing avoided", TColorIG::kNull, TColorIG(10, 20, 30), true, TColorIG(10, 20, 30)},
  };
  IDC dc;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    dc.avoidColour = TColorIG(k.avoid);
    EXPECT_EQ(dc.GetValidColor(TColorIG(k.colour), k.apply).valor, k.expected);
  }

  // Solid pens and every brush avoid it; patterned pens keep the colour.
  IDCCanvas c(4, 4);
  c.dc.avoidColour = kRed;
  c.dc.SetPen(kRed, 1, 0);
  EXPECT_EQ(c.dc.penColour, TColorIG(255, 50, 50));
  c.dc.SetPen(kRed, 1, 1);
  EXPECT_EQ(c.dc.penColour, kRed);
  c.dc.SetBrush(kRed);
  EXPECT_EQ(c.dc.GetBrushColor(), TColorIG(255, 50, 50));
}

TEST(IDCPens, BackgroundAndTextColours) {
  IDCCanvas c(4, 4);
  IDC& dc = c.dc;
  dc.SetBkColor(kRed);
  EXPECT_EQ(dc.backgroundColour, kRed);
  dc.SetBkMode(2);
  EXPECT_EQ(dc.GetBkMode(), 2);
  EXPECT_FALSE(c.r.bk_transparent);
  // The null colour means transparent and keeps the colour.
  dc.SetBkColor(TColorIG(TColorIG::kNull));
  EXPECT_EQ(dc.GetBkMode(), 1);
  EXPECT_TRUE(c.r.bk_transparent);
  EXPECT_EQ(dc.backgroundColour, kRed);

  dc.SetBrush(kGreen);
  dc.SetBkColor_from_Brush();
  EXPECT_EQ(dc.GetBkMode(), 2);
  EXPECT_EQ(dc.backgroundColour, kGreen);
  EXPECT_EQ(c.r.bk_colour, kGreenPx);

  dc.SetTextColor(kBlue);
  EXPECT_EQ(dc.GetTextColor(), kBlue);
}

TEST(IDCPens, PreparedPenCopiesAndFillColour) {
  TPenIG a(kRed, 3, 2);
  a.colorBrush = kGreen;
  a.extStyle = true;
  TPenIG copy(a);
  EXPECT_EQ(copy.color, kRed);
  EXPECT_EQ(copy.width, 3);
  EXPECT_EQ(copy.style, 2);
  EXPECT_TRUE(copy.colorBrush.EsNULL());
  EXPECT_FALSE(copy.extStyle);

  TPenIG assigned;
  assigned.colorBrush = kBlue;
  assigned.extStyle = true;
  assigned = a;
  EXPECT_EQ(assigned.color, kRed);
  EXPECT_EQ(assigned.width, 3);
  EXPECT_EQ(assigned.colorBrush, kBlue);
  EXPECT_TRUE(assigned.extStyle);

  // On the rasterizer only a pen with a fill colour changes the brush.
  IDCCanvas c(4, 4);
  c.dc.SetBrush(kBlue);
  c.dc.SetPen(copy);
  EXPECT_EQ(c.dc.GetBrushColor(), kBlue);
  EXPECT_EQ(c.r.line_width, 3);
  c.dc.SetPen(a);
  EXPECT_EQ(c.dc.GetBrushColor(), kGreen);
}

TEST(IDCPens, GdiObjectsAreCachedAndCounted) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI pens not built yet";
  GdiSurface surface(16, 16);
  const int pens = IDC::numPens, brushes = IDC::numBrushes;
  {
    IDC dc;
    dc.Set_hDC(surface.dc);
    dc.SetPen(kRed, 1, 0);
    dc.SetPen(kRed, 1, 0);
    EXPECT_EQ(IDC::numPens, pens + 1);
    dc.SetPen(kRed, 2, 7);  // a double line on GDI: a solid pen, style kept aside
    EXPECT_EQ(IDC::numPens, pens + 1);
    EXPECT_EQ(dc.penStyleEx, 7);
    EXPECT_EQ(dc.penStyle, 0);
    dc.RestorePen();
    EXPECT_EQ(IDC::numPens, pens);

    dc.SetBrush(kRed);
    dc.SetBrush(kRed);
    EXPECT_EQ(IDC::numBrushes, brushes + 1);
    dc.SetHatchBrush(kRed, 1);  // the stock null brush is not counted
    EXPECT_EQ(IDC::numBrushes, brushes);
    dc.SetHatchBrush(kRed, 3);
    EXPECT_EQ(IDC::numBrushes, brushes + 1);
    dc.RestoreBrush();
    EXPECT_EQ(IDC::numBrushes, brushes);

    TBrushIG clear;
    clear.Create(kRed, 1);
    dc.SetBkMode(2);
    dc.SetBrush(clear);
    EXPECT_EQ(IDC::numBrushes, brushes);
    EXPECT_EQ(dc.GetBkMode(), 1);  // a patterned brush draws on a transparent background
    TPenIG pen(kGreen, 1);
    dc.SetPen(pen);
    dc.SetPen(pen);
    EXPECT_EQ(IDC::numPens, pens + 1);
    EXPECT_EQ(dc.sharedPen, pen.handle);
    dc.RestorePen();
    dc.RestoreBrush();
    clear.Delete();
    EXPECT_EQ(IDC::numBrushes, brushes);
  }
  EXPECT_EQ(IDC::numPens, pens);
}

TEST(IDCPens, SolidBrushReplacesAPreparedHatchOfTheSameColour) {
  if (!GdiObjectsBuilt()) GTEST_SKIP() << "GDI brushes not built yet";
  GdiSurface surface(16, 16);
  TBrushIG hatch;
  hatch.Create(kRed, 6);
  IDC dc;
  dc.Set_hDC(surface.dc);
  dc.SetBrush(hatch);
  ASSERT_EQ(dc.sharedBrush, hatch.handle);
  ASSERT_EQ(dc.GetBrushColor(), kRed);
  // The colour matches, the brush does not: a solid brush must be made.
  dc.SetBrush(kRed);
  EXPECT_EQ(dc.sharedBrush, nullptr);
  EXPECT_NE(dc.ownBrush, nullptr);
  dc.RestoreBrush();
}

TEST(IDCPens, BrushStylesToGdiHatchCodes) {
  const int expected[] = {0, 0, gdi::HS_HORIZONTAL, gdi::HS_VERTICAL, gdi::HS_FDIAGONAL,
                          gdi::HS_BDIAGONAL, gdi::HS_CROSS, gdi::HS_DIAGCROSS, 0};
  for (int style = 0; style < 9; style++) EXPECT_EQ(IDC::TransformaHatchCodeWin32(style), expected[style]) << style;
  EXPECT_EQ(IDC::GetBrushPatternRas16(0), nullptr);
  EXPECT_EQ(IDC::GetBrushPatternRas16(8), nullptr);
  EXPECT_EQ(IDC::GetBrushPatternRas16(-1), nullptr);
}

TEST(IDCMetafile, RecordingLifeCycle) {
  TMetafileIG mf;
  EXPECT_TRUE(mf.EsVacio());
  IDC dc;
  mf.Init(dc);
  if (!mf.Handle()) GTEST_SKIP() << "GDI metafiles not built yet";
  EXPECT_FALSE(mf.EsVacio());
  mf.Fin_Grabacion();
  EXPECT_EQ(mf.Handle(), nullptr);
  EXPECT_NE(mf.Handle_Metaf(), nullptr);
  mf.Vacia();
  EXPECT_TRUE(mf.EsVacio());
}
