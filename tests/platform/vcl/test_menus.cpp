// The class-library menus over Qt: the item tree mirrored in actions and
// widgets, tags in the actions' data, clicks, stored shortcuts, and owner
// measuring and painting through a canvas.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "tests/qt_app.h"

namespace gdi = platform::gdi;
namespace vcl = platform::vcl;

namespace {

std::u16string Text(const UnicodeString& s) { return s.c_str(); }

TMenuItem* NewItem(const char16_t* caption, int64_t tag = 0) {
  auto* item = new TMenuItem;
  item->SetCaption(caption);
  item->SetTag(tag);
  return item;
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override { vornalis_test::WidgetApp(); }
};

struct ShortCutCase {
  TShortCut stored;
  const char16_t* text;
};

TEST_F(Menus, StoredShortcutsReadAsKeys) {
  const ShortCutCase cases[] = {
      {0x4053, u"Ctrl+S"},           {0x2074, u"Shift+F5"},   {0xC02E, u"Ctrl+Alt+Del"},
      {0x0070, u"F1"},               {0x0031, u"1"},          {0x4000 | 0xBB, u"Ctrl+="},
      {0x0021, u"PgUp"},             {0x0000, u""},           {0x0007, u""},  // no key of that code
      {0x1041, u""},                 // a bit that is no modifier
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Text(ShortCutToText(c.stored)), std::u16string(c.text));
    if (*c.text) {
      EXPECT_EQ(vcl::ShortCutOfKeySequence(vcl::KeySequenceOfShortCut(c.stored)), c.stored);
    }
  }
  // The number pad keeps its own codes both ways.
  EXPECT_EQ(vcl::ShortCutOfKeySequence(vcl::KeySequenceOfShortCut(0x6B)), 0x6B);
  EXPECT_EQ(vcl::ShortCutOfKeySequence(vcl::KeySequenceOfShortCut(0x62)), 0x62);
  EXPECT_EQ(vcl::ShortCutOfKeySequence(vcl::KeySequenceOfShortCut(0xBD)), 0xBD);
}

TEST_F(Menus, TreeIsMirroredInTheBarAndItsSubmenus) {
  TMainMenu menu;
  TMenuItem* file = NewItem(u"&File");
  TMenuItem* view = NewItem(u"&View");
  menu.Items()->Add(file);
  menu.Items()->Add(view);
  menu.Items()->Insert(1, NewItem(u"&Edit"));
  file->Add(NewItem(u"Open", 77));
  file->Add(NewItem(u"-"));
  file->Add(NewItem(u"Close", 78));

  QMenuBar* bar = vcl::MenuBar(menu);
  ASSERT_EQ(bar->actions().size(), 3);
  EXPECT_EQ(bar->actions()[1]->text(), QString("&Edit"));
  EXPECT_EQ(vcl::ItemOfAction(bar->actions()[0]), file);
  EXPECT_EQ(file->Menu(), &menu);

  QMenu* sub = vcl::SubmenuWidget(*file);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->actions().size(), 3);
  EXPECT_TRUE(sub->actions()[1]->isSeparator());
  EXPECT_TRUE(file->Items(1)->IsLine());
  EXPECT_EQ(sub->actions()[2]->data().toLongLong(), 78);
  EXPECT_EQ(file->Items(2)->Tag(), 78);
  EXPECT_EQ(vcl::SubmenuWidget(*view), nullptr);

  file->Delete(0);
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(sub->actions().size(), 2);
  // Moving an item takes it out of its old parent.
  view->Add(file->Items(1));
  EXPECT_EQ(file->Count(), 1);
  EXPECT_EQ(view->Count(), 1);
  EXPECT_EQ(vcl::SubmenuWidget(*view)->actions().size(), 1);
  menu.Items()->Clear();
  EXPECT_TRUE(bar->actions().isEmpty());
}

TEST_F(Menus, StatesReachTheActionAndAClickLeavesTheTickAlone) {
  TPopupMenu menu;
  TMenuItem* item = NewItem(u"Grid");
  menu.Items()->Add(item);
  item->SetChecked(true);
  item->SetEnabled(false);
  item->SetVisible(false);
  item->SetShortCut(0x4047);
  item->SetDefault(true);
  item->SetGroupIndex(300);
  QAction* a = vcl::Action(*item);
  EXPECT_TRUE(a->isChecked());
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+G"));
  EXPECT_TRUE(a->font().bold());
  EXPECT_EQ(item->GroupIndex(), 300 % 256);

  int clicks = 0;
  item->OnClick = [&](TMenuItem* sender) {
    EXPECT_EQ(sender, item);
    ++clicks;
  };
  item->SetEnabled(true);
  item->SetVisible(true);
  a->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(item->Checked());
  EXPECT_TRUE(a->isChecked());
  item->SetAutoCheck(true);
  a->trigger();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(item->Checked());
}

TEST_F(Menus, OpeningASubmenuClicksItsItemAndAPopupRaisesItsEvent) {
  TPopupMenu menu;
  TMenuItem* parent = NewItem(u"More");
  menu.Items()->Add(parent);
  parent->Add(NewItem(u"One"));
  int parentClicks = 0, popups = 0;
  parent->OnClick = [&](TMenuItem*) { ++parentClicks; };
  menu.OnPopup = [&](TPopupMenu* sender) {
    EXPECT_EQ(sender, &menu);
    ++popups;
  };
  emit vcl::SubmenuWidget(*parent)->aboutToShow();
  emit vcl::PopupWidget(menu)->aboutToShow();
  EXPECT_EQ(parentClicks, 1);
  EXPECT_EQ(popups, 1);
}

// The owner's size and picture are what the menu shows; without owner
// drawing the handlers are never asked.
TEST_F(Menus, OwnerMeasuresAndPaintsItems) {
  int measured = 0, painted = 0;
  TMenuItem* sender = nullptr;
  gdi::GdiRect given;
  auto measure = [&](TMenuItem* s, TCanvas* canvas, int& w, int& h) {
    sender = s;
    EXPECT_NE(canvas->Handle(), nullptr);
    EXPECT_GT(w, 0);
    ++measured;
    w = 150;
    h = 37;
  };
  auto paint = [&](TMenuItem*, TCanvas* canvas, const gdi::GdiRect& r, TOwnerDrawState) {
    ++painted;
    given = r;
    HBRUSH red = gdi::CreateSolidBrush(0x0000FF);
    gdi::FillRect(canvas->Handle(), r, red);
    gdi::DeleteObject(red);
  };
  auto build = [&](TPopupMenu& menu) {
    menu.Items()->Add(NewItem(u"Plain"));
    TMenuItem* item = NewItem(u"Painted");
    item->OnMeasureItem = measure;
    item->OnAdvancedDrawItem = paint;
    menu.Items()->Add(item);
    vcl::PopupWidget(menu)->adjustSize();
    return item;
  };

  TPopupMenu plain;
  TMenuItem* p = build(plain);
  EXPECT_NE(vcl::PopupWidget(plain)->actionGeometry(vcl::Action(*p)).height(), 37);
  vcl::PopupWidget(plain)->grab();
  EXPECT_EQ(measured + painted, 0);

  TPopupMenu drawn;
  drawn.SetOwnerDraw(true);
  TMenuItem* item = build(drawn);
  QMenu* widget = vcl::PopupWidget(drawn);
  const QRect geo = widget->actionGeometry(vcl::Action(*item));
  EXPECT_GT(measured, 0);
  EXPECT_EQ(sender, item);
  EXPECT_EQ(geo.height(), 37);
  EXPECT_GE(geo.width(), 150);
  const QImage shot = widget->grab().toImage();
  EXPECT_GT(painted, 0);
  EXPECT_EQ(given.right - given.left, geo.width());
  EXPECT_EQ(given.bottom - given.top, 37);
  EXPECT_EQ(shot.pixelColor(geo.center()).rgb() & 0xFFFFFFu, 0xFF0000u);
  const QRect other = widget->actionGeometry(vcl::Action(*drawn.Items()->Items(0)));
  EXPECT_NE(shot.pixelColor(other.center()).rgb() & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
