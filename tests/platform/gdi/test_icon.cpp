#include <gtest/gtest.h>

#include <cstring>

#include "gdi_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/icon.h"

using namespace platform::gdi;

namespace icon_test {

using gdi_test::NewSection;

TEST(GdiIcons, KeepCopiesOfTheirBitmaps) {
  HBITMAP colour = NewSection(2, -2, 32);
  HBITMAP mask = NewSection(2, -2, 1);
  ASSERT_TRUE(colour && mask);
  std::memset(colour->pixels, 0x11, 16);
  mask->pixels[0] = 0x80;  // top-left transparent
  ICONINFO in;
  in.fIcon = false;
  in.xHotspot = 1;
  in.yHotspot = 0;
  in.hbmColor = colour;
  in.hbmMask = mask;
  HICON icon = CreateIconIndirect(&in);
  ASSERT_NE(icon, nullptr);
  // The caller's bitmaps are its own: changing or deleting them leaves the icon.
  std::memset(colour->pixels, 0x22, 16);
  EXPECT_TRUE(DeleteObject(colour));
  EXPECT_TRUE(DeleteObject(mask));

  ICONINFO out;
  ASSERT_TRUE(GetIconInfo(icon, &out));
  EXPECT_FALSE(out.fIcon);
  EXPECT_EQ(out.xHotspot, 1u);
  EXPECT_EQ(out.yHotspot, 0u);
  // A copy: the caller's bitmap was freed (its address may be reused) and
  // its pixels changed before that.
  ASSERT_TRUE(out.hbmColor && out.hbmMask);
  BitmapDescription d;
  ASSERT_TRUE(GetObject(out.hbmColor, d));
  EXPECT_EQ(d.width, 2);
  EXPECT_EQ(d.bits_pixel, 32);
  EXPECT_EQ(out.hbmColor->Row(1)[7], 0x11);
  EXPECT_EQ(out.hbmMask->Row(0)[0], 0x80);
  // Each answer is a new pair of copies the caller deletes.
  ICONINFO again;
  ASSERT_TRUE(GetIconInfo(icon, &again));
  EXPECT_NE(again.hbmColor, out.hbmColor);
  for (HBITMAP b : {out.hbmColor, out.hbmMask, again.hbmColor, again.hbmMask}) EXPECT_TRUE(DeleteObject(b));
  EXPECT_TRUE(DestroyIcon(icon));
}

TEST(GdiIcons, Refusals) {
  HBITMAP mask = NewSection(2, 2, 1);
  HBITMAP wide = NewSection(3, 2, 32);
  ICONINFO noMask;
  noMask.hbmColor = wide;
  ICONINFO mismatch;
  mismatch.hbmColor = wide;
  mismatch.hbmMask = mask;
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
  EXPECT_EQ(CreateIconIndirect(&mismatch), nullptr);
  ICONINFO out;
  EXPECT_FALSE(GetIconInfo(nullptr, &out));
  EXPECT_FALSE(DestroyIcon(nullptr));
  // A mask alone is a valid icon, one without colour.
  ICONINFO maskOnly;
  maskOnly.hbmMask = mask;
  HICON mono = CreateIconIndirect(&maskOnly);
  ASSERT_NE(mono, nullptr);
  ASSERT_TRUE(GetIconInfo(mono, &out));
  EXPECT_EQ(out.hbmColor, nullptr);
  DeleteObject(out.hbmMask);
  DestroyIcon(mono);
  DeleteObject(mask);
  DeleteObject(wide);
  // No GUI application in this program: the theme is out of reach.
  EXPECT_EQ(ExtractAssociatedIcon("/etc/hostname"), nullptr);
}

int g_made = 0;

HICON MakeResourceIcon(const char* name, int number) {
  if ((name && std::strcmp(name, "MAINICON") != 0) || (!name && number != 7)) return nullptr;
  ++g_made;
  HBITMAP mask = NewSection(1, 1, 1);
  ICONINFO info;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  return icon;
}

TEST(GdiIcons, ResourceIconsAreSharedAndOutliveDestroy) {
  EXPECT_NE(GetModuleHandle(), nullptr);
  EXPECT_EQ(LoadIcon(GetModuleHandle(), "MAINICON"), nullptr);  // no provider: not available
  SetIconResourceProvider(MakeResourceIcon);
  HICON a = LoadIcon(GetModuleHandle(), "MAINICON");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(LoadIcon(GetModuleHandle(), "MAINICON"), a);
  EXPECT_EQ(g_made, 1);
  EXPECT_FALSE(DestroyIcon(a));  // shared: it stays usable
  ICONINFO out;
  ASSERT_TRUE(GetIconInfo(a, &out));
  DeleteObject(out.hbmMask);
  HICON byNumber = LoadIcon(GetModuleHandle(), 7);
  EXPECT_NE(byNumber, nullptr);
  EXPECT_NE(byNumber, a);
  EXPECT_EQ(LoadIcon(GetModuleHandle(), "OTHER"), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "MAINICON"), nullptr);
  SetIconResourceProvider(nullptr);
}

}  // namespace icon_test
