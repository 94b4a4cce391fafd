// The tree view's pointer and keys: selections by Ctrl- and Shift-click,
// clicks on the parts of a row, keys, renaming after a long press, and the
// automatic expanding and scrolling while something is dragged over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tickcount.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/treeviewevents.h"
#include "tests/qt_app.h"
#include "ui/controls/treeviewadv.h"

namespace {

struct InputTicks : TTickSource {
  double t = 100000;
  double NowMs() const override { return t; }
};

// a; b with children b1 and b2, collapsed; c.
class TreeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(&ticks);
    tree.owner = this;
    tree.OnChange = {[](void* ctx, void*, TTreeNodeAdv*) { static_cast<TreeInput*>(ctx)->changes++; }, this};
    a = Add(nullptr, "a");
    b = Add(nullptr, "b");
    b1 = Add(b, "b1");
    b2 = Add(b, "b2");
    c = Add(nullptr, "c");
    tree.CalculaRectsItems();
  }
  void TearDown() override { SetTickSource(nullptr); }

  TTreeNodeAdv* Add(TTreeNodeAdv* parent, const char* text) {
    return tree.Items->AddChild(parent, DString(text), -1, false);
  }
  void DragOver(int x, int y, TDragState state) {
    bool accept = false;
    tree.OnDragOver(nullptr, nullptr, x, y, state, accept);
  }
  TPointIG TextPoint(TTreeNodeAdv* n) const {
    const TRectIG r = n->DisplayRect(3);
    return {r.left + 2, (r.top + r.bottom) / 2};
  }
  void Press(TPointIG p, TShiftState s = TShiftState()) { tree.OnMouseDown(nullptr, mbLeft, s << ssLeft, p.x, p.y); }
  void Release(TPointIG p, TShiftState s = TShiftState()) { tree.OnMouseUp(nullptr, mbLeft, s, p.x, p.y); }
  void Click(TTreeNodeAdv* n, TShiftState s = TShiftState()) {
    Press(TextPoint(n), s);
    Release(TextPoint(n), s);
    tree.CalculaRectsItems();
  }
  std::vector<const TTreeNodeAdv*> Selections() const {
    std::vector<const TTreeNodeAdv*> out;
    for (int i = 0; i < tree.selections.Numero(); i++) out.push_back(&tree.selections[i]);
    return out;
  }

  InputTicks ticks;
  TTreeViewAdv tree;
  TTreeNodeAdv *a, *b, *b1, *b2, *c;
  int changes = 0;
};

const TShiftState kInputCtrl = TShiftState() << ssCtrl;
const TShiftState kInputShift = TShiftState() << ssShift;

TEST_F(TreeInput, CtrlClickAddsASecondNodeAndASecondCtrlClickTakesItOut) {
  Click(a);
  EXPECT_EQ(tree.Selected(), a);
  EXPECT_TRUE(Selections().empty());

  Click(c, kInputCtrl);
  EXPECT_EQ(tree.Selected(), c);
  EXPECT_EQ(Selections(), (std::vector<const TTreeNodeAdv*>{a, c}));
  EXPECT_EQ(tree.SelectionCount(), 2);

  Click(c, kInputCtrl);
  EXPECT_EQ(tree.Selected(), a);
  EXPECT_TRUE(Selections().empty());
  EXPECT_EQ(tree.SelectionCount(), 1);

  Click(a, kInputCtrl);
  Click(a, kInputCtrl);  // the last one out: nothing is selected
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(changes, 5);
}

TEST_F(TreeInput, ShiftClickRangeTakesHiddenChildrenOfACollapsedNode) {
  Click(a);
  changes = 0;
  Click(c, kInputShift);
  EXPECT_EQ(tree.Selected(), a);
  EXPECT_EQ(Selections(), (std::vector<const TTreeNodeAdv*>{a, b, b1, b2, c}));
  EXPECT_EQ(changes, 1);
  Click(c, kInputShift);  // nothing new: no change event
  EXPECT_EQ(changes, 1);
}

TEST_F(TreeInput, ClicksOutsideTextAndIconKeepTheSelection) {
  Click(a);
  const TRectIG row = b->DisplayRect(3);
  const int mid = (row.top + row.bottom) / 2;
  const TRectIG exp = b->DisplayRect(2);
  struct Case {
    const char* what;
    TPointIG at;
    bool expands;
  } cases[] = {
      {"empty part right of the text", {row.right + 50, mid}, false},
      {"expander", {exp.left, mid}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int before = b->iGetExpanded();
    Press(k.at);
    Release(k.at);
    EXPECT_EQ(tree.Selected(), a);
    EXPECT_EQ(b->iGetExpanded() != before, k.expands);
    if (k.expands) tree.CancelAnimate();
    tree.CalculaRectsItems();
  }
}

TEST_F(TreeInput, ReleaseOnAnotherRowIsNoClick) {
  std::vector<int> tools;
  tree.OnToolClick = {[](void* ctx, void*, TTreeNodeAdv*, int id, TPointIG) {
                        static_cast<std::vector<int>*>(ctx)->push_back(id);
                      },
                      &tools};
  Press(TextPoint(a));
  Release(TextPoint(c));
  EXPECT_TRUE(tools.empty());
  Press(TextPoint(c));
  Release(TextPoint(c));
  EXPECT_EQ(tools, std::vector<int>{-2});  // a click on the text
}

TEST_F(TreeInput, KeysMoveTheSelectionInDisplayOrder) {
  b->iSetExpanded(1, 0);
  struct Case {
    const char* what;
    TTreeNodeAdv* from;
    int key;
    TTreeNodeAdv* to;
  } cases[] = {
      {"down into the children", b, 40, b1},
      {"down past the last child", b2, 40, c},
      {"up to the last child of the previous row", c, 38, b2},
      {"up to the parent", b1, 38, b},
      {"up at the top", a, 38, a},
      {"down at the bottom", c, 40, c},
      {"backspace to the parent", b2, 8, b},
      {"left", b1, 37, b1},
      {"right", b, 39, b},
      {"home", c, 36, c},
      {"end", a, 35, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    tree.iSetSelected(k.from, true, false);
    changes = 0;
    tree.DoKeyUp(k.key);
    EXPECT_EQ(tree.Selected(), k.to);
    EXPECT_EQ(changes, k.to != k.from ? 1 : 0);
  }
}

TEST_F(TreeInput, MoreItemsRowExpandsFully) {
  for (int i = 0; i < 15; i++) Add(a, "x");
  a->iSetExpanded(2, 0);
  tree.CalculaRectsItems();
  ASSERT_TRUE(a->MostrarItemVirtExpander());
  const TRectIG r = a->rect;
  const TPointIG more(r.left + 40, r.bottom - 2);
  int zone = -1;
  EXPECT_EQ(tree.GetNodeAtAdv(more, zone), a);
  EXPECT_EQ(zone, eZonaTreeMore);
  Press(more);
  Release(more);
  EXPECT_EQ(a->iGetExpanded(), 3);
  EXPECT_FALSE(a->MostrarItemVirtExpander());
}

TEST_F(TreeInput, WheelOverATreeThatFitsIsHandledWithoutScrolling) {
  tree.treeArea = TRectIG(0, 0, 200, 400);
  bool handled = false;
  tree.OnMouseWheel(nullptr, TShiftState(), -120, 10, 10, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(tree.scrollOffset, 0);
  handled = false;
  tree.OnMouseWheel(nullptr, TShiftState(), -120, 300, 10, handled);  // outside
  EXPECT_FALSE(handled);
  tree.scrollMax = 100;
  tree.OnMouseWheel(nullptr, TShiftState(), -120, 10, 10, handled);
  EXPECT_EQ(tree.scrollOffset, 54);  // three rows
  tree.OnMouseWheel(nullptr, TShiftState(), -120, 10, 10, handled);
  EXPECT_EQ(tree.scrollOffset, 100);
}

TEST_F(TreeInput, DragRestingOnACollapsedNodeExpandsItAfterTwoSeconds) {
  TPostExecutePump pump;
  tree.treeArea = TRectIG(0, 0, 200, 400);
  const TPointIG at = TextPoint(b);
  DragOver(at.x, at.y, dsDragMove);
  EXPECT_TRUE(tree.drag.running);
  for (int ms = 0; ms < 1900; ms += 100) {
    ticks.t += 100;
    pump.Pump();
  }
  EXPECT_EQ(b->iGetExpanded(), 0);
  ticks.t += 200;
  pump.Pump();
  EXPECT_NE(b->iGetExpanded(), 0);
  tree.OnDragDrop(nullptr, nullptr, at.x, at.y);
  EXPECT_FALSE(tree.drag.running);
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(TreeInput, DragAtTheTopStartsScrollingAfterASecondFasterEveryTick) {
  TPostExecutePump pump;
  tree.treeArea = TRectIG(0, 0, 200, 400);
  DragOver(50, 5, dsDragMove);
  ASSERT_EQ(tree.drag.action, 1);
  ticks.t += 900;
  pump.Pump();
  EXPECT_EQ(tree.drag.interval, 200);
  for (int i = 0; i < 30; i++) {
    ticks.t += tree.drag.interval;
    pump.Pump();
  }
  EXPECT_EQ(tree.drag.interval, 30);
  DragOver(50, 5, dsDragLeave);
  EXPECT_FALSE(tree.drag.running);
}

// Renaming needs widgets: a form with the paint box and the line edit.
class TreeRename : public TreeInput {
 protected:
  void SetUp() override {
    TreeInput::SetUp();
    form.SetBounds(0, 0, 300, 200);
    box.SetBounds(0, 0, 300, 200);
    tree.paintBox = &box;
    tree.vclTree = &events;
    tree.editingAllowed = 1;
    events.OnEditing = [](void*, TTreeNode*, bool& allow) { allow = true; };
    events.OnEdited = [this](void*, TTreeNode* node, std::string& text) {
      edited.push_back(static_cast<TTreeNodeAdv*>(node)->text.c_str() + std::string("->") + text);
    };
  }
  void LongPress(TTreeNodeAdv* n) {
    Press(TextPoint(n));
    ticks.t += 800;
    pump.Pump();
  }
  void Key(int qtKey) {
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(platform::vcl::Widget(*tree.input.editor), &e);
  }

  QApplication& app = vornalis_test::WidgetApp();
  TPostExecutePump pump;
  TWinControl form;
  TPaintBox box{&form};
  TTreeView events;
  std::vector<std::string> edited;
};

TEST_F(TreeRename, ShortPressOrMovedPressOpensNoEditor) {
  Press(TextPoint(a));
  Release(TextPoint(a));
  ticks.t += 800;
  pump.Pump();
  EXPECT_EQ(tree.editedNode, nullptr);

  const TPointIG p = TextPoint(a);
  Press(p);
  tree.OnMouseMove(nullptr, TShiftState() << ssLeft, p.x + 2, p.y + 1);
  ticks.t += 800;
  pump.Pump();
  EXPECT_EQ(tree.editedNode, nullptr);
  EXPECT_EQ(tree.input.editor, nullptr);
}

TEST_F(TreeRename, EnterWritesThroughTheOwnerAndEscapeCancels) {
  LongPress(a);
  ASSERT_EQ(tree.editedNode, a);
  TEdit* edit = tree.input.editor;
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(edit->Text(), "a");
  EXPECT_EQ(edit->Top(), a->DisplayRect(3).top);
  edit->SetText("alpha");
  Key(Qt::Key_Return);
  EXPECT_EQ(edited, std::vector<std::string>{"a->alpha"});
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(tree.editedNode, nullptr);
  Release(TextPoint(a));

  LongPress(a);
  ASSERT_EQ(tree.editedNode, a);
  edit->SetText("beta");
  Key(Qt::Key_Escape);
  EXPECT_EQ(edited.size(), 1u);
  EXPECT_FALSE(edit->Visible());

  Release(TextPoint(a));
  LongPress(a);
  Key(Qt::Key_Return);  // unchanged text: the owner is not asked
  EXPECT_EQ(edited.size(), 1u);
}

}  // namespace
