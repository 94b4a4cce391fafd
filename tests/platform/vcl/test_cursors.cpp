// The screen's cursor table: built-in shapes, the program's resource
// cursors, cursors made from icons with their hot spot and transparency,
// ownership by the table, and a control showing the cursor of its number.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/cursors_qt.h"

#include <QPixmap>
#include <QWidget>

#include "tests/qt_app.h"

namespace gdi = platform::gdi;
using namespace platform::vcl;

namespace {

// A 4 × 3 icon: colour pixels 0xAARRGGBB as given, mask 1 at (0, 0).
HICON MakeIcon(const uint32_t (&argb)[12], int hotX, int hotY, int depth = 32) {
  gdi::BITMAPINFO ci;
  ci.header.width = 4;
  ci.header.height = -3;
  ci.header.bit_count = uint16_t(depth);
  void* bits = nullptr;
  HBITMAP colour = gdi::CreateDIBSection(nullptr, &ci, gdi::DIB_RGB_COLORS, &bits);
  if (!colour) return nullptr;
  // Rows of 4-byte aligned length, top-down; 24 bits drop the alpha.
  const int bytes = depth / 8, stride = (4 * bytes + 3) & ~3;
  for (int i = 0; i < 12; ++i)
    std::memcpy(static_cast<uint8_t*>(bits) + (i / 4) * stride + (i % 4) * bytes, &argb[i], size_t(bytes));
  gdi::BITMAPINFO mi;
  mi.header.width = 4;
  mi.header.height = -3;
  mi.header.bit_count = 1;
  mi.colours[1] = 0xFFFFFFu;
  void* maskBits = nullptr;
  HBITMAP mask = gdi::CreateDIBSection(nullptr, &mi, gdi::DIB_RGB_COLORS, &maskBits);
  static_cast<uint8_t*>(maskBits)[0] = 0x80;
  gdi::ICONINFO info;
  info.fIcon = false;
  info.xHotspot = uint32_t(hotX);
  info.yHotspot = uint32_t(hotY);
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = gdi::CreateIconIndirect(&info);
  gdi::DeleteObject(colour);
  gdi::DeleteObject(mask);
  return icon;
}

class CursorTable : public ::testing::Test {
 protected:
  void TearDown() override { Screen->Cursors.Clear(); }
};

}  // namespace

TEST_F(CursorTable, BuiltInNumbersAnswerTheirShapesAndStay) {
  const struct {
    TCursor number;
    Qt::CursorShape shape;
  } cases[] = {{crDefault, Qt::ArrowCursor},    {crNone, Qt::BlankCursor},         {crCross, Qt::CrossCursor},
               {crSizeNS, Qt::SizeVerCursor},   {crHourGlass, Qt::WaitCursor},     {crHandPoint, Qt::PointingHandCursor},
               {crSizeAll, Qt::SizeAllCursor},  {crNoDrop, Qt::ForbiddenCursor}};
  for (const auto& c : cases) {
    HCURSOR h = Screen->Cursors[c.number];
    ASSERT_NE(h, nullptr) << c.number;
    EXPECT_EQ(CursorShape(h), int(c.shape)) << c.number;
    EXPECT_FALSE(DestroyCursor(h)) << "a shared shape stays";
  }
  // A built-in number cannot be taken over; the cursor offered is freed.
  EXPECT_FALSE(Screen->Cursors.Set(crCross, LoadCursor(gdi::GetModuleHandle(), "CursorMano")));
  EXPECT_EQ(CursorShape(Screen->Cursors[crCross]), int(Qt::CrossCursor));
  // Numbers below the built-in range and unregistered numbers have none.
  EXPECT_EQ(Screen->Cursors[-23], nullptr);
  EXPECT_EQ(Screen->Cursors[7], nullptr);
}

TEST_F(CursorTable, ResourceCursorsAreSharedShapesOrNone) {
  HCURSOR hand = LoadCursor(gdi::GetModuleHandle(), "CursorMano");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(CursorShape(hand), int(Qt::OpenHandCursor));
  EXPECT_EQ(LoadCursor(gdi::GetModuleHandle(), "CursorMano"), hand);
  EXPECT_FALSE(DestroyCursor(hand));
  EXPECT_EQ(LoadCursor(gdi::GetModuleHandle(), "CursorZoom"), nullptr);  // no desktop shape is a lens
  EXPECT_EQ(LoadCursor(gdi::GetModuleHandle(), "NoSuchCursor"), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "CursorMano"), nullptr);
  EXPECT_EQ(LoadCursor(gdi::GetModuleHandle(), nullptr), nullptr);

  // Registered, a shared shape outlives the table's clearing.
  ASSERT_TRUE(Screen->Cursors.Set(5, hand));
  Screen->Cursors.Clear();
  EXPECT_EQ(Screen->Cursors[5], nullptr);
  EXPECT_EQ(CursorShape(LoadCursor(gdi::GetModuleHandle(), "CursorMano")), int(Qt::OpenHandCursor));
}

TEST_F(CursorTable, PictureKeepsHotSpotAlphaOrMask) {
  const uint32_t withAlpha[12] = {0xFF112233u, 0x80445566u, 0x00000000u, 0xFFFFFFFFu,
                                  0xFF010203u, 0xFF010203u, 0xFF010203u, 0xFF010203u,
                                  0x00FFFFFFu, 0xFF0A0B0Cu, 0xFF0A0B0Cu, 0xFF0A0B0Cu};
  HICON icon = MakeIcon(withAlpha, 3, 2);
  ASSERT_NE(icon, nullptr);
  HCURSOR c = CreateCursorFromIcon(icon);
  gdi::DestroyIcon(icon);
  ASSERT_NE(c, nullptr);
  int w, h, x, y;
  ASSERT_TRUE(CursorPicture(c, w, h, x, y));
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(CursorShape(c), -1);
  // With alpha the picture's own transparency counts, the mask not.
  EXPECT_EQ(CursorPixel(c, 0, 0), 0xFF112233u);
  EXPECT_EQ(CursorPixel(c, 1, 0), 0x80445566u);
  EXPECT_EQ(CursorPixel(c, 2, 0) >> 24, 0u);
  EXPECT_EQ(CursorPixel(c, 0, 2) >> 24, 0u);
  EXPECT_EQ(CursorPixel(c, 3, 2), 0xFF0A0B0Cu);
  EXPECT_EQ(CursorPixel(c, 4, 0), 0u);
  EXPECT_TRUE(DestroyCursor(c));

  // Without any alpha the picture is opaque but where the mask is set.
  const uint32_t opaque[12] = {0x00112233u, 0x00445566u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x000A0B0Cu};
  for (int depth : {32, 24}) {
    HICON flat = MakeIcon(opaque, 0, 0, depth);
    HCURSOR d = CreateCursorFromIcon(flat);
    gdi::DestroyIcon(flat);
    ASSERT_NE(d, nullptr) << depth;
    EXPECT_EQ(CursorPixel(d, 0, 0) >> 24, 0u) << depth;
    EXPECT_EQ(CursorPixel(d, 1, 0), 0xFF445566u) << depth;
    EXPECT_EQ(CursorPixel(d, 3, 2), 0xFF0A0B0Cu) << depth;
    DestroyCursor(d);
  }
  EXPECT_EQ(CreateCursorFromIcon(nullptr), nullptr);
}

TEST_F(CursorTable, TableOwnsWhatItHoldsAndFreesTheReplaced) {
  const uint32_t px[12] = {0xFF000000u};
  HICON icon = MakeIcon(px, 1, 1);
  HCURSOR a = CreateCursorFromIcon(icon);
  HCURSOR b = CreateCursorFromIcon(icon);
  gdi::DestroyIcon(icon);
  ASSERT_TRUE(Screen->Cursors.Set(9, a));
  EXPECT_EQ(Screen->Cursors[9], a);
  ASSERT_TRUE(Screen->Cursors.Set(9, a));  // the same again: kept, not freed
  EXPECT_EQ(CursorShape(Screen->Cursors[9]), -1);
  ASSERT_TRUE(Screen->Cursors.Set(9, b));  // a freed: the sanitiser sees a leak otherwise
  EXPECT_EQ(Screen->Cursors[9], b);
  ASSERT_TRUE(Screen->Cursors.Set(9, nullptr));
  EXPECT_EQ(Screen->Cursors[9], nullptr);
}

TEST_F(CursorTable, ControlShowsTheCursorOfItsNumber) {
  vornalis_test::WidgetApp();
  TWinControl form;
  TPaintBox box(&form);
  QWidget* w = Widget(box);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(box.Cursor(), crDefault);
  EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor));

  box.SetCursor(crCross);
  EXPECT_EQ(box.Cursor(), crCross);
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);

  const uint32_t px[12] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u,
                           0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  HICON icon = MakeIcon(px, 2, 1);
  ASSERT_TRUE(Screen->Cursors.Set(24, CreateCursorFromIcon(icon)));
  gdi::DestroyIcon(icon);
  box.SetCursor(24);
  const QCursor shown = w->cursor();
  EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
  EXPECT_EQ(shown.hotSpot(), QPoint(2, 1));
  const QImage image = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(3, 2), 0xFF0000FFu);

  // A number without a cursor shows the arrow; crDefault the parent's.
  box.SetCursor(30);
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
  box.SetCursor(crDefault);
  EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor));
}
