#include <gtest/gtest.h>

#include <cstdlib>

#include "gdi_canvas.h"
#include "tests/qt_app.h"

using namespace gdi_test;

namespace windows_test {

TEST(GdiWindows, ContextsDrawIntoTheBackBuffer) {
  HWND window = CreateWindowSurface(6, 4);
  ASSERT_NE(window, nullptr);
  GdiRect client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 6);
  EXPECT_EQ(client.bottom, 4);
  HBITMAP buffer = WindowBackBuffer(window);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(ReadPixel(*buffer, 0, 0), 0xFFFFFFu) << "a new buffer is white";

  HDC a = GetDC(window), b = GetDC(window);
  ASSERT_TRUE(a && b && a != b);
  FillRect(a, GdiRect{0, 0, 2, 2}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(GetPixel(b, 1, 1), kBlack) << "both contexts share the buffer";
  // The buffer is the window's: no memory context takes it, nobody deletes it.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(memory, buffer), nullptr);
  EXPECT_FALSE(DeleteObject(buffer));
  EXPECT_FALSE(DeleteDC(a)) << "a window's context goes back with ReleaseDC";
  HBITMAP other = CreateCompatibleBitmap(memory, 1, 1);
  EXPECT_EQ(SelectObject(a, other), nullptr);
  DeleteObject(other);

  // Resizing keeps what fits, the new pixels white, and the contexts valid.
  ASSERT_TRUE(ResizeWindowSurface(window, 8, 5));
  EXPECT_EQ(GetPixel(a, 1, 1), kBlack);
  EXPECT_EQ(GetPixel(a, 7, 4), kWhite);
  FillRect(b, GdiRect{7, 4, 8, 5}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(ReadPixel(*buffer, 7, 4), 0u);

  EXPECT_EQ(ReleaseDC(nullptr, a), 0) << "another window's context";
  EXPECT_EQ(ReleaseDC(window, a), 1);
  // A context outliving its window draws nothing and can still be given back.
  DestroyWindowSurface(window);
  EXPECT_FALSE(Rectangle(b, 0, 0, 2, 2));
  EXPECT_EQ(ReleaseDC(window, b), 1);
  DeleteDC(memory);

  EXPECT_EQ(CreateWindowSurface(-1, 3), nullptr);
  EXPECT_EQ(WindowBackBuffer(nullptr), nullptr);
}

TEST(GdiWindows, NullWindowGivesTheScreensContext) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_FALSE(LineTo(screen, 3, 3)) << "the screen has no pixels here";
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  HDC recording = CreateMetaFileW(nullptr);
  if (recording) {
    EXPECT_EQ(GetDeviceCaps(recording, TECHNOLOGY), DT_METAFILE);
    DeleteMetaFile(CloseMetaFile(recording));
  }
}

TEST(GdiWindows, ResolutionAndMonitorsFromTheScreen) {
  vornalis_test::GuiApp();
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96) << "the offscreen platform's";
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
  EXPECT_GT(GetDeviceCaps(dc, VERTRES), 0);
  EXPECT_EQ(ScreenDpi(), 96);
  DeleteDC(dc);
  HMONITOR monitor = MonitorFromWindow(nullptr);
  ASSERT_NE(monitor, nullptr);
  HWND window = CreateWindowSurface(2, 2);
  EXPECT_EQ(MonitorFromWindow(window), monitor) << "one handle per screen";
  DestroyWindowSurface(window);
  unsigned x = 0, y = 0;
  EXPECT_EQ(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y), 0);
  EXPECT_EQ(x, 96u);
  EXPECT_EQ(y, 96u);
  int unknown = 0;
  EXPECT_NE(GetDpiForMonitor(reinterpret_cast<HMONITOR>(&unknown), MDT_EFFECTIVE_DPI, &x, &y), 0);
  EXPECT_NE(GetDpiForMonitor(nullptr, MDT_EFFECTIVE_DPI, &x, &y), 0);
}

void ExitWithoutApplicationChecks() {
  HDC dc = CreateCompatibleDC(nullptr);
  unsigned x = 0, y = 0;
  const bool ok = GetDeviceCaps(dc, LOGPIXELSX) == 96 && ScreenDpi() == 96 && MonitorFromWindow(nullptr) == nullptr &&
                  GetDpiForMonitor(nullptr, MDT_EFFECTIVE_DPI, &x, &y) != 0 && GetDeviceCaps(dc, HORZRES) == 0;
  std::exit(ok ? 0 : 1);
}

// Run in a fresh process: the program may already have made its application.
TEST(GdiWindows, WithoutAnApplication) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithoutApplicationChecks(), ::testing::ExitedWithCode(0), "");
}

}  // namespace windows_test
