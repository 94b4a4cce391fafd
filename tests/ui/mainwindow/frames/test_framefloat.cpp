// The frame interface's defaults and helpers, and the stored position record.
#include "tests/ui/mainwindow/frames/frames_fixture.h"

namespace frames_test {
namespace {

// A controller that keeps every default of the interface.
class TCDefault : public TFrameFlotante {
 public:
  explicit TCDefault(QWidget* f) : frame_(f) {}
  void GetTitle(DString& t) override { t = "d"; }
  EPosFrames GetDefaultPos() override { return epfInferior; }
  QWidget* GetFrame() override { return frame_; }
  QWidget* frame_;
};

TEST_F(FramesTest, DefaultsWithoutManagerAreHarmless) {
  TCDefault c(nullptr);
  int w = 0, h = 0;
  c.GetRecomendedSizes(w, h);
  EXPECT_EQ(w, 150);
  EXPECT_EQ(h, 150);
  EXPECT_EQ(c.GetFrameMinWidth(), -1);
  EXPECT_EQ(c.Get_atipo(), -1);
  EXPECT_TRUE(c.QueryClose());
  EXPECT_TRUE(c.Close(true));  // no manager: the flag comes back, nothing closes
  EXPECT_FALSE(c.CloseFrame8(false));
  EXPECT_FALSE(c.CloseFrame8_delay());
  EXPECT_EQ(pump.PumpMessages(), 0);
  EXPECT_FALSE(c.Actu_Checks_Global_Frame(false));
  EXPECT_TRUE(c.Actu_Ocultar_Botones(true));
  EXPECT_FALSE(c.isVisible());
  EXPECT_FALSE(c.isFloatingForm());
  TRectIG r = c.GetClientRectIG();
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  DString name;
  EXPECT_FALSE(c.GetFrameName(name));
  EXPECT_EQ(c.GetConfigPos(), nullptr);
}

TEST_F(FramesTest, DefaultNameIsTheWidgetClassAndKeysThePosition) {
  FakeWidget w;
  w.resize(120, 80);
  TCDefault c(&w);
  DString name;
  EXPECT_TRUE(c.GetFrameName(name));
  EXPECT_STREQ(name.c_str(), "frames_test::FakeWidget");
  ASSERT_NE(c.GetConfigPos(), nullptr);
  EXPECT_EQ(c.GetConfigPos(), c.GetConfigPos());  // made once
  TRectIG r = c.GetClientRectIG();
  EXPECT_EQ(r.right, 120);
  EXPECT_EQ(r.bottom, 80);
}

TEST_F(FramesTest, SetFocusNeedsAVisibleFrameWithAParent) {
  TCFake alone("alone", nullptr);
  alone.W()->show();  // top-level: no parent
  alone.SetFocus();
  EXPECT_FALSE(alone.W()->hasFocus());

  TCFake* docked = Add("docked");
  docked->GetFrame()->hide();
  docked->SetFocus();
  EXPECT_FALSE(docked->GetFrame()->hasFocus());
  docked->GetFrame()->show();
  form->activateWindow();
  docked->SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), docked->GetFrame());
}

TEST_F(FramesTest, NewParentIsNotifiedToTheWidget) {
  TCFake* c = Add("f");
  QCoreApplication::processEvents();
  int before = c->W()->movidos;
  EXPECT_GE(before, 1);
  c->Movido_Hwnd();
  QCoreApplication::processEvents();
  EXPECT_EQ(c->W()->movidos, before + 1);
}

struct StoredCase {
  const char* key;
  const char* value;
  bool ok;
  int pos, left, top, width, height;
  bool transp;
};

TEST_F(FramesTest, StoredPositionIsRead) {
  const StoredCase cases[] = {
      {"A", "2,0,0,250,300", true, 2, 0, 0, 250, 300, false},
      {"B", "3,10,20,400,300,1", true, 3, 10, 20, 400, 300, true},
      {"C", "5,0,0,300,40", false, 5, 0, 0, 300, 40, false},  // the banner is never taken from storage
      {"TFrame_3D", "", true, 3, 100, 100, 500, 460, false},
      {"D", "", false, -1, 0, 0, 0, 0, false},
      {"E", "1,2,3", false, -1, 0, 0, 0, 0, false},
      {"F", "x,1,y,7,8,0", true, 0, 1, 0, 7, 8, false},
      // Hand-edited values that would lose the frame leave the record alone.
      {"G", "6,0,0,250,300", false, -1, 0, 0, 0, 0, false},
      {"H", "-1,0,0,250,300", false, -1, 0, 0, 0, 0, false},
      {"I", "2,0,0,0,300", false, -1, 0, 0, 0, 0, false},
      {"J", "3,10,20,400,-5,1", false, -1, 0, 0, 0, 0, false},
      {"K", "99999999999,0,0,250,300", false, -1, 0, 0, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.key);
    if (*k.value) Config->WritePrivateProfileString2("FramePos", k.key, k.value);
    TCFake c(k.key, nullptr);
    TDatosFrame d;
    EXPECT_EQ(d.Lee_Config(&c), k.ok);
    EXPECT_EQ(int(d.posicion), k.pos);
    EXPECT_EQ(d.left, k.left);
    EXPECT_EQ(d.top, k.top);
    EXPECT_EQ(d.width, k.width);
    EXPECT_EQ(d.height, k.height);
    EXPECT_EQ(d.transparente, k.transp);
  }
}

TEST_F(FramesTest, StoredPositionIsWrittenOnlyWhenKept) {
  TCFake c("W", nullptr);
  TDatosFrame(epfDerecha, 0, 0, 300, 300).Guarda_Config(&c);
  EXPECT_EQ(Stored("W"), "2,0,0,300,300,0");
  TDatosFrame(epfTopBanner, 0, 0, 300, 40).Guarda_Config(&c);
  EXPECT_EQ(Stored("W"), "2,0,0,300,300,0");
  c.keepPosition = false;
  TDatosFrame(epfFlotante, 1, 2, 3, 4, true).Guarda_Config(&c);
  EXPECT_EQ(Stored("W"), "2,0,0,300,300,0");

  TCFake anon("N", nullptr);
  anon.stored = false;  // a frame without a name is never stored
  TDatosFrame(epfInferior, 0, 0, 10, 10).Guarda_Config(&anon);
  TDatosFrame d;
  EXPECT_FALSE(d.Lee_Config(&anon));
  EXPECT_EQ(Stored("N"), "<none>");
}

}  // namespace
}  // namespace frames_test
