// The keyboard arrow cursor over a map view, saved screen areas put back
// exactly, and the program's cursors falling back to the executable's
// resources when their pictures are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/drawing/cursors.h"
#include "foundation/drawing/grabador.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/callbackwarnings.h"
#include "idc_test_support.h"
#include "tests/temp_folder.h"
#include "vista_test_support.h"

using namespace idc_test;

namespace {

constexpr uint32_t kGrey = 0x777777u, kWhitePx = 0xFFFFFFu;

// A map view of 200 × 100 pixels over Barcelona, 0.5 pixels a metre,
// drawing on a white rasterizer.
struct VistaFlechas : LienzoMapa {
  VistaFlechas() : LienzoMapa(200, 100) {
    std::fill(px.begin(), px.end(), kWhitePx);
    dc.Set_Proyeccion(Utm31N());
    vector3D centro;
    EXPECT_TRUE(dc.Coord_a_Proy(Grados(41.38, 2.17), centro));
    dc.PlanoCentrado(vector2D(centro.x, centro.y), 0.5f, vector2D(100, 50));
  }
  // The pixel the position is drawn on, to a tenth of a pixel.
  void ExpectUnder(const TPuntoCoord& p, const TPointIG& at) {
    vector2D d;
    ASSERT_TRUE(dc.cvar(p, d));
    EXPECT_NEAR(d.x, at.x, 0.1);
    EXPECT_NEAR(d.y, at.y, 0.1);
  }
};

// A distinct value per pixel, so a copy from the wrong place shows.
uint32_t Motivo(int x, int y) { return 0x00500000u + uint32_t(y) * 256u + uint32_t(x); }

uint32_t Pixel32(const void* bits, int width, int x, int y) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(bits) + (int64_t(y) * width + x) * 4, 4);
  return v & 0xFFFFFFu;
}

// A 20 × 10 surface with a device context, drawn through its rasterizer or
// by GDI.
struct Superficie {
  TImagenIG image;
  IDC dc;
  explicit Superficie(bool rasterizer) {
    EXPECT_TRUE(image.CreaCompatibleSiCambia(20, -10, 32));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const uint32_t v = Motivo(x, y);
        std::memcpy(static_cast<uint8_t*>(image.GetBits()) + (y * 20 + x) * 4, &v, 4);
      }
    dc.Set_hDC(image.RetornaHDC());
    if (rasterizer) dc.BeginPaintRasterizer(image.rasterizer);
  }
  ~Superficie() {
    dc.RestorePen();
    dc.RestoreBrush();
    dc.BeginPaintRasterizer(nullptr);
    dc.Set_hDC(nullptr);
  }
  uint32_t at(int x, int y) const { return Pixel32(image.GetBits(), 20, x, y); }
  void Tapa() {
    dc.SetPen(kRed, 1, 0);
    dc.SetBrush(kRed);
    dc.Rectangle(TRectIG(0, 0, 20, 10));
  }
};

// Reports of the program's cursors, counted by the display stage.
int g_reportes = 0;
std::string g_texto;

class ProgramCursors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programa_.ok());
    exe_ = TStringNomFitx::Ret_Path_Exe();
    TStringNomFitx::Set_this_Path_Exe((programa_ / "Vornalis").c_str());
    g_reportes = 0;
    g_texto.clear();
    GetCallbackWarningsVornalis().SetDisplay(
        [](void*, void*, int code, const char* text, int flags) {
          if (code != 47001) return;
          ++g_reportes;
          g_texto = text;
          EXPECT_EQ(flags & eWarnDebug, eWarnDebug);
        },
        nullptr, nullptr);
  }
  void TearDown() override {
    GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);
    Descarga_Cursores();
    TStringNomFitx::Set_this_Path_Exe((exe_ + "/Vornalis").c_str());
  }
  TempFolder programa_;
  std::string exe_;
};

}  // namespace

// ---- the keyboard arrow cursor ----

TEST(CursorFlechas, StartsAtTheCentreAndTheKeysMoveItWithThePosition) {
  VistaFlechas v;
  TCursorFlechas c;
  EXPECT_FALSE(c.active);
  ASSERT_TRUE(c.Start(v.dc));
  EXPECT_TRUE(c.active);
  EXPECT_EQ(c.point, TPointIG(100, 50));
  EXPECT_NEAR(c.position.Get_y(), 41.38, 3 / 111000.0);
  EXPECT_NEAR(c.position.Get_x(), 2.17, 3 / 83000.0);

  for (int key : {39, 39, 39, 38}) EXPECT_TRUE(c.KeyUp(v.dc, key));
  EXPECT_EQ(c.point, TPointIG(115, 45));
  v.ExpectUnder(c.position, c.point);

  // Down and left bring it back; then past the left edge it is not held.
  EXPECT_TRUE(c.KeyUp(v.dc, 40));
  for (int i = 0; i < 3 + 20 + 2; ++i) EXPECT_TRUE(c.KeyUp(v.dc, 37));
  EXPECT_EQ(c.point, TPointIG(-10, 50));
  v.ExpectUnder(c.position, c.point);
  for (int i = 0; i < 11; ++i) c.KeyUp(v.dc, 38);
  EXPECT_EQ(c.point, TPointIG(-10, -5));
  v.ExpectUnder(c.position, c.point);
}

TEST(CursorFlechas, OtherKeysAndKeyDownChangeNothing) {
  VistaFlechas v;
  TCursorFlechas c;
  ASSERT_TRUE(c.Start(v.dc));
  const TPuntoCoord antes = c.position;
  for (int key : {13, 36, 41, 0}) {
    EXPECT_FALSE(c.KeyUp(v.dc, key)) << key;
    EXPECT_FALSE(c.KeyDown(v.dc, key)) << key;
  }
  EXPECT_FALSE(c.KeyDown(v.dc, 39));
  EXPECT_EQ(c.point, TPointIG(100, 50));
  EXPECT_EQ(c.position.Get_x(), antes.Get_x());
  EXPECT_EQ(c.position.Get_y(), antes.Get_y());
}

TEST(CursorFlechas, PaintsTheCrossAndTheCentreSquare) {
  VistaFlechas v;
  TCursorFlechas c;
  ASSERT_TRUE(c.Start(v.dc));
  c.KeyUp(v.dc, 39);  // (105, 50)
  c.Pinta(v.dc);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool square = x >= 104 && x <= 106 && y >= 49 && y <= 51;
      const uint32_t expected = square ? kBlack : (x == 105 || y == 50) ? kGrey : kWhitePx;
      ASSERT_EQ(v.at(x, y), expected) << x << "," << y;
    }
}

TEST(CursorFlechas, NoPositionAtTheCentreLeavesItInactiveAndUnpainted) {
  LienzoMapa v(60, 40);  // no projection: no pixel has a map position
  std::fill(v.px.begin(), v.px.end(), kWhitePx);
  TCursorFlechas c;
  EXPECT_FALSE(c.Start(v.dc));
  EXPECT_FALSE(c.active);
  EXPECT_EQ(c.point, TPointIG(30, 20));
  c.Pinta(v.dc);
  EXPECT_EQ(v.Count(kWhitePx), 60 * 40);
}

// ---- saved screen areas ----

TEST(Grabador, PutsBackExactlyThePixelsItTook) {
  for (bool rasterizer : {true, false}) {
    SCOPED_TRACE(rasterizer ? "rasterizer" : "GDI");
    Superficie s(rasterizer);
    TGrabador g;
    ASSERT_TRUE(g.Graba(TRectIG(15, 8, 3, 2), s.dc));  // given the wrong way round
    EXPECT_EQ(g.area, TRectIG(3, 2, 15, 8));
    s.Tapa();
    ASSERT_EQ(s.at(3, 2), kRedPx);
    g.Restore(s.dc);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool saved = x >= 3 && x < 15 && y >= 2 && y < 8;
        ASSERT_EQ(s.at(x, y), saved ? Motivo(x, y) : kRedPx) << x << "," << y;
      }
    // A second restore after drawing again puts the same pixels back.
    s.Tapa();
    g.Restore(s.dc);
    EXPECT_EQ(s.at(14, 7), Motivo(14, 7));
    EXPECT_EQ(s.at(15, 7), kRedPx);
  }
}

TEST(Grabador, RestoreWithoutSavedPixelsDrawsNothing) {
  Superficie s(false);
  TGrabador never;
  never.Restore(s.dc);
  TGrabador emptied;
  ASSERT_TRUE(emptied.Graba(TRectIG(0, 0, 5, 5), s.dc));
  s.Tapa();
  emptied.Vacia();
  emptied.Restore(s.dc);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(s.at(x, y), kRedPx) << x << "," << y;
  // Saving again after Vacia works as the first time.
  ASSERT_TRUE(emptied.Graba(TRectIG(0, 0, 2, 1), s.dc));
  emptied.Restore(s.dc);
  EXPECT_EQ(s.at(0, 0), kRedPx);
}

// ---- the program's cursors ----

TEST_F(ProgramCursors, WithoutPicturesTheResourcesStandInAndAMissingOneIsReported) {
  // No "symbols/skins" in this program folder.
  HCURSOR hand = Carga_Cursor("CursorMano", 16, 16, 8, 8);
  ASSERT_NE(hand, nullptr);
  EXPECT_GE(platform::vcl::CursorShape(hand), 0) << "the executable's resource";
  EXPECT_EQ(g_reportes, 0);

  EXPECT_EQ(Carga_Cursor("CursorZoom", 0, 0, 0, 0), nullptr);
  EXPECT_EQ(g_reportes, 1);
  EXPECT_EQ(g_texto.rfind("Cursor not found: CursorZoom ", 0), 0u) << g_texto;
  EXPECT_GT(g_texto.size(), std::strlen("Cursor not found: CursorZoom ")) << "the reader's reason follows";
}

TEST_F(ProgramCursors, EveryNumberButTheMissingOneGetsItsCursor) {
  Carga_Cursores(platform::gdi::GetModuleHandle());
  EXPECT_EQ(g_reportes, 1);
  EXPECT_EQ(Screen->Cursors[crCursorZoom], nullptr);
  for (TCursor n : {5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24})
    EXPECT_NE(Screen->Cursors[n], nullptr) << n;
  EXPECT_EQ(Screen->Cursors[20], nullptr);
  Descarga_Cursores();
  EXPECT_EQ(Screen->Cursors[crCursorMano], nullptr);
}
