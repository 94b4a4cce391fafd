// The task-bar button driven against the platform's recording stand-in, and
// the badge painter read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/iconig.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/text/stringerr.h"
#include "platform/taskbar.h"
#include "tests/qt_app.h"
#include "ui/controls/appicon.h"

namespace {

constexpr uint32_t kAmarillo = 0x00FFFFu;  // 0xBBGGRR
constexpr uint32_t kBlanco = 0xFFFFFFu;

// A fresh button on a recorder of its own.
class AppIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::GuiApp();
    platform::SetTaskbar(&rec);
    ASSERT_FALSE(icon.Init(ventana, "Vornalis"));
  }
  void TearDown() override { platform::SetTaskbar(nullptr); }

  platform::TaskbarRecorder rec;
  TAppIcon icon;
  HWND ventana = reinterpret_cast<HWND>(uintptr_t(0x1000));
};

// Pixels of a 32 × 32 picture as 0xBBGGRR, whatever the row order.
struct Lienzo {
  static constexpr int kLado = 32;
  TDibIGrasterizable dib;
  IDC dc;
  Lienzo() {
    vornalis_test::GuiApp();
    EXPECT_TRUE(dib.Crea(kLado, kLado));
    dc.BeginPaint(dib);
    dc.Clear(TColorIG(kAmarillo));
  }
  ~Lienzo() { dc.EndPaint(); }
  uint32_t At(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, dib.GetBits() + (size_t(y) * kLado + x) * 4, 4);
    // Memory holds B, G, R.
    return ((v & 0xFFu) << 16 | (v & 0xFF00u) | (v >> 16 & 0xFFu));
  }
  int Cuenta(uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < kLado; ++y)
      for (int x = 0; x < kLado; ++x) n += At(x, y) == colour;
    return n;
  }
};

}  // namespace

TEST_F(AppIconTest, InitSaysTheServiceIsMissingAndKeepsTheStandIn) {
  TStringErr_i err;
  EXPECT_FALSE(icon.Init(nullptr, nullptr, &err));
  EXPECT_NE(std::strstr(err.c_str(), "not available on this system"), nullptr) << err.c_str();
  EXPECT_TRUE(icon.Inicializado());

  // Before Init there is no list at all: nothing reaches it.
  TAppIcon fresh;
  fresh.SetBadgeNumber(5, nullptr);
  fresh.SetProgress(0.5f);
  EXPECT_EQ(rec.overlayCalls, 0);
  EXPECT_EQ(rec.progressTotal, 0u);
}

TEST_F(AppIconTest, BadgeNumberTextAndColour) {
  icon.SetBadgeNumber(3, nullptr);
  EXPECT_EQ(rec.overlayCalls, 1);
  ASSERT_NE(rec.overlay, nullptr);
  EXPECT_EQ(rec.overlay, icon.OverlayIcon());
  EXPECT_EQ(rec.window, ventana);
  EXPECT_EQ(icon.BadgeColor(), TColorIG(255, 0, 0));

  // The same number without a colour does not reach the task bar again.
  icon.SetBadgeNumber(3, nullptr);
  EXPECT_EQ(rec.overlayCalls, 1);

  const TColorIG azul(0, 0, 255);
  icon.SetBadgeNumber(3, &azul);
  EXPECT_EQ(rec.overlayCalls, 2);
  EXPECT_EQ(icon.BadgeColor(), azul);

  // The icon: the badge's colour inside, the yellow ground transparent.
  TIconIG leido(rec.overlay);
  ASSERT_TRUE(leido.CargaDibs());
  ASSERT_NE(leido.icon_mask, nullptr);
  EXPECT_NE(leido.icon_mask->GetPixel(0, 0).valor & 0xFFFFFFu, 0u);
  int azules = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) azules += (leido.icon_bitmap->GetPixel(x, y).valor & 0xFFFFFFu) == 0xFF0000u;
  EXPECT_GT(azules, 20);

  icon.SetBadgeString("99+", nullptr);
  EXPECT_EQ(rec.overlayCalls, 3);
  EXPECT_NE(rec.overlay, nullptr);
  EXPECT_STREQ(icon.BadgeText().c_str(), "99+");
  EXPECT_EQ(icon.BadgeNumber(), 0);

  // Number 0 without a text removes the overlay.
  icon.SetBadgeNumber(3, nullptr);
  icon.SetBadgeNumber(0, nullptr);
  EXPECT_EQ(rec.overlay, nullptr);
  EXPECT_EQ(icon.OverlayIcon(), nullptr);
  EXPECT_TRUE(rec.overlayDescription.empty());
}

TEST_F(AppIconTest, ProgressStatesAndValue) {
  struct Caso {
    float fraction;
    platform::TaskbarProgress state;
    uint64_t done;
  };
  const Caso casos[] = {{-0.1f, platform::TaskbarProgress::kNone, 0},
                        {0.5f, platform::TaskbarProgress::kNormal, 500},
                        {1.0f, platform::TaskbarProgress::kNormal, 1000},
                        {1.2f, platform::TaskbarProgress::kError, 1000}};
  for (const Caso& c : casos) {
    icon.SetProgress(c.fraction);
    EXPECT_EQ(rec.progressState, c.state) << c.fraction;
    EXPECT_EQ(rec.progressDone, c.done) << c.fraction;
    EXPECT_EQ(rec.progressTotal, 1000u) << c.fraction;
  }
}

TEST_F(AppIconTest, ThumbnailClipAndButton) {
  TRectIG r(10, 20, 110, 220);
  icon.SetThumbnailClip(r);
  EXPECT_TRUE(rec.clipped);
  EXPECT_EQ(rec.clip.right, 110);
  EXPECT_EQ(rec.clip.bottom, 220);
  icon.SetThumbnailButton(nullptr, 7);
  ASSERT_EQ(rec.buttons.size(), 1u);
  EXPECT_EQ(rec.buttons[0].id, 7);
  EXPECT_EQ(rec.buttons[0].icon, nullptr);
}

TEST(BadgePainter, CircleOfTheColourAroundWhiteText) {
  const uint32_t azul = 0xFF0000u;
  int fondo[2];
  const char* labels[] = {"7", "42"};
  for (int i = 0; i < 2; ++i) {
    Lienzo l;
    TRectIG r(0, 0, 32, 32);
    TAppIcon::Pinta_IconoBadgeNumber(l.dc, r, labels[i], TColorIG(azul), false);
    // r is now the label's box, centred.
    EXPECT_NEAR(r.Centro().x, 16, 1) << labels[i];
    EXPECT_NEAR(r.Centro().y, 16, 1) << labels[i];
    EXPECT_GT(r.Width(), 0);
    EXPECT_EQ(l.At(0, 0), kAmarillo) << labels[i];
    const int blancos = l.Cuenta(kBlanco);
    EXPECT_GT(blancos, 3) << labels[i] << ": no text";
    fondo[i] = l.Cuenta(azul) + blancos;
    // The circle reaches 0.9 of the half diagonal of the text's box.
    const int radio = int(std::hypot(r.Width() / 2.0, r.Height() / 2.0) * 0.9);
    const TPointIG c = r.Centro();
    EXPECT_EQ(l.At(c.x - radio + 2, c.y), azul) << labels[i];
    if (c.x + radio + 2 < 32) {
      EXPECT_EQ(l.At(c.x + radio + 2, c.y), kAmarillo) << labels[i];
    }
    // The text lies inside its box.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (l.At(x, y) == kBlanco) {
          EXPECT_TRUE(x >= r.left - 1 && x <= r.right && y >= r.top - 1 && y <= r.bottom) << x << "," << y;
        }
  }
  EXPECT_GT(fondo[1], fondo[0]) << "two digits get a larger circle";
}
