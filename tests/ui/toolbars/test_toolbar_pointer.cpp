// Hit tests, the looks of hot, pressed, checked and disabled buttons, and
// the set's pointer state: what a press and a release yield, and pointer
// events sent to the paint box's widget reaching the set.
#include "tests/ui/toolbars/toolbar_fixture.h"

#include <QMouseEvent>

namespace {

using toolbar_test::Rgb;
using toolbar_test::ToolBarFixture;

const TColorIG kGrey(200, 200, 200);
const TColorIG kRed(255, 0, 0);

// One bar: A (grey icon) [2,50), B disabled (red icon) [50,98), a separator
// [98,106) and C checked [106,154); 48 pixels high.
class Pointer : public ToolBarFixture {
 protected:
  void SetUp() override {
    ToolBarFixture::SetUp();
    bar = set.Get(0, true);
    toolbar_test::Solid(grey, 24, kGrey);
    toolbar_test::Solid(red, 24, kRed);
    bar->AddControl("A", &grey, "a", false, TColorIG(TColorIG::kNull), false);
    TToolButtonQOR* b = bar->AddControl("B hint", &red, "b", false, TColorIG(TColorIG::kNull), false);
    b->enabled = false;
    bar->AddSeparator();
    Icon(*bar, "c")->checked = true;
  }

  bool Move(int x, int y) {
    bool repaint = false;
    set.MouseMove(TPointIG(x, y), repaint);
    return repaint;
  }

  TToolButtonQOR* Down(int x, int y, DString& key, bool& onArrow) {
    bool repaint = false;
    TToolButtonQOR* b = set.MouseDown(TPointIG(x, y), repaint, key, onArrow);
    EXPECT_TRUE(repaint);
    return b;
  }

  DString Click(TPointIG down, TPointIG up) {
    DString key;
    bool onArrow, repaint = false;
    set.MouseDown(down, repaint, key, onArrow);
    key = "";
    set.MouseUp(up, repaint, key);
    EXPECT_TRUE(repaint);
    return key;
  }

  TToolBarQOR* bar = nullptr;
  TDibIG grey, red;
};

TEST_F(Pointer, HitTestSkipsDisabledButtonsAndSeparatorsUnlessAsked) {
  Paint();
  const struct {
    int x;
    int strict, accepting;
  } cases[] = {{2, 0, 0}, {49, 0, 0}, {50, -1, 1}, {100, -1, 2}, {106, 3, 3}, {153, 3, 3}, {154, -1, -1}, {299, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(bar->BuscaToolXY(TPointIG(c.x, 20), false), c.strict);
    EXPECT_EQ(bar->BuscaToolXY(TPointIG(c.x, 20), true), c.accepting);
  }
  EXPECT_EQ(bar->BuscaToolXY(TPointIG(20, 48), true), -1);  // below the bar
}

// The pixels of one look: fill just inside the left edge, the edge itself,
// and the middle of the icon.
struct Look {
  const char* name;
  int move, press;  // x of the pointer's move and press; -1 none
  int button;       // left of the button looked at
  TColorIG fill, border, icon;
};

TEST_F(Pointer, LooksComeFromTheSkinAtTheRightPixels) {
  const TSkinVornalis& k = SkinVornalis;
  const TColorIG bg = kBackground;
  const Look looks[] = {
      {"plain", -1, -1, 2, bg, bg, kGrey},
      {"hot", 20, -1, 2, k.colorToolBar_OverBk, k.colorToolBar_OverBorder, kGrey},
      // Pressed wins over hot; a grey icon on a dark fill is negated.
      {"pressed", 20, 20, 2, k.colorToolBar_DownBk, k.colorToolBar_DownBorder, TColorIG(55, 55, 55)},
      {"checked", -1, -1, 106, k.colorToolBar_ActvBk, k.colorToolBar_ActvBorder, kIcon},
      {"checkedHot", 120, -1, 106, k.colorToolBar_ActvOverBk, k.colorToolBar_ActvOverBorder, kIcon},
      // A disabled button is never hot, and shows its grey icon.
      {"disabledHot", 60, -1, 50, bg, bg, TColorIG(0, 0, 0)},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.name);
    set.hot = set.pressed = TPointIG(-1, -1);
    if (l.move >= 0) {
      EXPECT_TRUE(Move(l.move, 20));
    }
    DString key;
    bool onArrow;
    if (l.press >= 0) Down(l.press, 20, key, onArrow);
    Paint();
    EXPECT_EQ(Pixel(l.button + 3, 24), Rgb(l.fill));
    EXPECT_EQ(Pixel(l.button, 24), Rgb(l.border));
    const uint32_t icon = Pixel(l.button + 24, 24);
    if (l.button == 50) {
      // Grey: its three channels equal, no longer red.
      EXPECT_NE(icon, Rgb(kRed));
      EXPECT_EQ(icon >> 16, icon & 0xFFu);
      EXPECT_EQ(icon >> 8 & 0xFFu, icon & 0xFFu);
    } else {
      EXPECT_EQ(icon, Rgb(l.icon));
    }
  }
  // The separator: a line across the bar, 5 pixels short of each edge.
  EXPECT_EQ(Pixel(102, 24), 0xCECDCEu);
  EXPECT_EQ(Pixel(102, 5), 0xCECDCEu);
  EXPECT_EQ(Pixel(102, 3), Rgb(bg));
}

TEST_F(Pointer, PressAndReleaseYieldAKeyOnlyOnTheSameEnabledButton) {
  Paint();
  EXPECT_STREQ(Click({20, 20}, {30, 30}).c_str(), "a");
  // Disabled, separator, between bars: nothing is pressed, no key follows.
  for (TPointIG p : {TPointIG(60, 20), TPointIG(100, 20), TPointIG(200, 20)}) {
    DString key = "kept";
    bool onArrow;
    EXPECT_EQ(Down(p.x, p.y, key, onArrow), nullptr);
    EXPECT_STREQ(key.c_str(), "kept");
    EXPECT_EQ(set.pressed, TPointIG(-1, -1));
    EXPECT_EQ(set.GetCoordsBotMenu(), TPointIG(0, 0));
    EXPECT_STREQ(Click(p, p).c_str(), "");
  }
  // Another button of the same bar: no key, the moved event instead.
  TPointIG movedFrom(-9, -9);
  int movedTo = -9;
  bar->onButtonMoved.closure.code = [](void*, TParamsFuncEvent& p) {
    auto* m = static_cast<TToolButtonMovedQOR*>(p.arg);
    auto* out = static_cast<std::pair<TPointIG*, int*>*>(p.event->user2);
    *out->first = m->pressed;
    *out->second = m->released;
  };
  std::pair<TPointIG*, int*> out(&movedFrom, &movedTo);
  bar->onButtonMoved.user2 = &out;
  EXPECT_STREQ(Click({20, 20}, {120, 20}).c_str(), "");
  EXPECT_EQ(movedFrom, TPointIG(0, 0));
  EXPECT_EQ(movedTo, 3);
  EXPECT_EQ(set.pressed, TPointIG(-1, -1));
  // The menu opens one pixel below the pressed button.
  DString key;
  bool onArrow;
  Down(120, 20, key, onArrow);
  EXPECT_EQ(set.GetCoordsBotMenu(), TPointIG(106, 49));
}

TEST_F(Pointer, HotFollowsThePointerAndAsksForRepaintOnlyOnChange) {
  Paint();
  EXPECT_TRUE(Move(20, 20));
  EXPECT_FALSE(Move(30, 30));
  EXPECT_TRUE(Move(60, 20));  // disabled buttons may be hot
  EXPECT_EQ(set.hot, TPointIG(1, 0));
  DString hint = "none";
  set.GetHint(hint);
  EXPECT_STREQ(hint.c_str(), "B hint");
  bar->GetTool(1)->onHint = [](TParamsToolButtonQOR& p) { p.text = DString("from ") + p.key; };
  set.GetHint(hint);
  EXPECT_STREQ(hint.c_str(), "from b");
  bool repaint = false;
  set.MouseLeave(repaint);
  EXPECT_TRUE(repaint);
  set.MouseLeave(repaint);
  EXPECT_FALSE(repaint);
  hint = "left alone";
  set.GetHint(hint);
  EXPECT_STREQ(hint.c_str(), "left alone");
}

TEST_F(Pointer, ArrowZoneMenusAndTheLineBetweenBars) {
  TToolBarQOR& second = *set.Get(1, true);
  TToolButtonQOR* arrow = second.AddControl("", &grey, "x", true, TColorIG(TColorIG::kNull), false);
  TToolButtonQOR* menu = Icon(second, "m");
  menu->menu = reinterpret_cast<TVectorComandas*>(&second);  // only tested for null
  Paint();
  ASSERT_EQ(arrow->rectPainted, TRectIG(2, 48, 58, 96));
  TPointIG at;
  bool onArrow = true;
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(49, 60), at, onArrow, false, false), arrow);
  EXPECT_FALSE(onArrow);
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(50, 60), at, onArrow, false, false), arrow);
  EXPECT_TRUE(onArrow);
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(60, 60), at, onArrow, false, false), menu);
  EXPECT_TRUE(onArrow);
  EXPECT_EQ(at, TPointIG(1, 1));
  // y = 48 is on both bands: the earlier bar's, where it hits no button.
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(20, 48), at, onArrow, true, false), nullptr);
  EXPECT_EQ(at, TPointIG(-1, 0));
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(20, 48), at, onArrow, false, false), nullptr);
  EXPECT_EQ(at, TPointIG(-1, -1));
  EXPECT_EQ(set.BuscaToolBarXY(TPointIG(20, 49), at, onArrow, false, false), arrow);
}

TEST_F(Pointer, VerticalSetPlacesBarsSideBySide) {
  set.vertical = true;
  Resize(120, 300);
  Icon(*set.Get(1, true), "v");
  Paint();
  EXPECT_EQ(bar->GetTool(0)->rectPainted, TRectIG(0, 2, 48, 50));
  EXPECT_EQ(bar->GetTool(3)->rectPainted, TRectIG(0, 106, 48, 154));
  TPointIG at;
  bool onArrow;
  EXPECT_STREQ(set.BuscaToolBarXY(TPointIG(60, 20), at, onArrow, false, false)->key.c_str(), "v");
  EXPECT_EQ(at, TPointIG(0, 1));
}

TEST_F(Pointer, EventsSentToTheWidgetReachTheSetAndItsAnswerRepaints) {
  box.OnMouseMove = [this](TControl* c, TShiftState, int x, int y) {
    bool repaint = false;
    set.MouseMove(TPointIG(x, y), repaint);
    if (repaint) c->Invalidate();
  };
  box.OnMouseLeave = [this](TControl* c) {
    bool repaint = false;
    set.MouseLeave(repaint);
    if (repaint) c->Invalidate();
  };
  form.SetVisible(true);
  QWidget* w = platform::vcl::Widget(box);
  QApplication::processEvents();
  const int before = paints;
  ASSERT_GE(before, 1);
  EXPECT_EQ(Pixel(5, 24), Rgb(kBackground));

  QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(w->mapToGlobal(QPoint(20, 20))), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QApplication::processEvents();
  EXPECT_EQ(set.hot, TPointIG(0, 0));
  EXPECT_GT(paints, before);
  EXPECT_EQ(Pixel(5, 24), Rgb(SkinVornalis.colorToolBar_OverBk));

  const int hot = paints;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  QApplication::processEvents();
  EXPECT_EQ(set.hot, TPointIG(-1, -1));
  EXPECT_GT(paints, hot);
  EXPECT_EQ(Pixel(5, 24), Rgb(kBackground));
}

}  // namespace

namespace {

TEST_F(ToolBarFixture, HostedControlFollowsTheBarAndIsNeverHighlighted) {
  TPaintBox hosted{&form};
  hosted.SetBounds(0, 0, 30, 10);
  hosted.SetVisible(true);
  TToolBarQOR& bar = *set.Get(0, true);
  TToolButtonQOR* b = bar.AddWinControl(&hosted, "131,");
  EXPECT_EQ(hosted.Height(), 23);  // the icon size less one, in a set of rows
  Paint();
  EXPECT_EQ(b->rectPainted, TRectIG(2, 0, 56, 48));
  EXPECT_EQ(hosted.Left(), 3);
  EXPECT_EQ(hosted.Top(), 1);
  bool repaint;
  set.MouseMove(TPointIG(10, 40), repaint);
  EXPECT_EQ(set.hot, TPointIG(0, 0));
  Paint();
  EXPECT_EQ(Pixel(4, 40), toolbar_test::Rgb(kBackground));
  bool changed;
  set.SetBarVisible(0, false, changed);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(hosted.Visible());
}

TEST_F(ToolBarFixture, TextButtonBoxInsetTwoAlongAndEightAcross) {
  TToolBarQOR& bar = *set.Get(0, true);
  TToolButtonQOR* b = bar.AddTextButton("hint", "Go", "1335,");
  b->boxColor = TColorIG(21, 133, 255);
  b->boxBorderColor = TColorIG(72, 159, 250);
  Paint();
  const TRectIG r = b->rectPainted;
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(Pixel(r.left + 1, 24), toolbar_test::Rgb(kBackground));
  EXPECT_EQ(Pixel(r.left + 2, 24), 0x489FFAu);
  EXPECT_EQ(Pixel(r.left + 4, 24), 0x1585FFu);
  EXPECT_EQ(Pixel(r.left + 4, 8), 0x489FFAu);
  EXPECT_EQ(Pixel(r.left + 4, 7), toolbar_test::Rgb(kBackground));
  EXPECT_EQ(Pixel(r.right - 3, 24), 0x489FFAu);
}

}  // namespace

namespace {

// The more-arrow sheet: frame 0 red, 1 green, 2 blue, 10 pixels each.
TEST_F(Pointer, DropDownArrowFrameFollowsEnabledAndDarkFill) {
  TSkinVornalis& k = SkinVornalis;
  k.estadoPropiedades = 1;  // the images count as loaded: ours stands in
  ASSERT_TRUE(k.dibButtonsMore.Crea(30, 10, 32));
  k.dibButtonsMore.bgr = true;  // bytes B, G, R as GDI reads them
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x)
      k.dibButtonsMore.SetPixel(x, y, x < 10 ? kRed : x < 20 ? TColorIG(0, 255, 0) : TColorIG(0, 0, 255), 255);
  TToolBarQOR& second = *set.Get(1, true);
  TToolButtonQOR* b = second.AddControl("", &grey, "x", true, TColorIG(TColorIG::kNull), false);
  const struct {
    const char* name;
    bool enabled, pressed;
    uint32_t arrow;
  } cases[] = {{"enabled", true, false, 0xFF0000u}, {"disabled", false, false, 0x00FF00u}, {"onDarkFill", true, true, 0x0000FFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b->enabled = c.enabled;
    set.pressed = c.pressed ? TPointIG(0, 1) : TPointIG(-1, -1);
    Paint();
    // Centred in the 8 pixels past the icon cell [2, 50) of the second bar.
    EXPECT_EQ(Pixel(54, 48 + 24), c.arrow);
    EXPECT_EQ(Pixel(49, 48 + 19), c.arrow);
    EXPECT_EQ(Pixel(58, 48 + 28), c.arrow);
    EXPECT_NE(Pixel(59, 48 + 24), c.arrow);
  }
}

}  // namespace
