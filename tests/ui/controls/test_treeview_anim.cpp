// The tree view's animation, stepped by hand with an injected clock: how
// long an expansion, a collapse and a deletion last, the easing, and what
// the rows measure on the way.
#include <gtest/gtest.h>

#include "foundation/runtime/tickcount.h"
#include "ui/controls/treeviewadv.h"

namespace {

struct AnimTicks : TTickSource {
  double t = 50000;
  double NowMs() const override { return t; }
};

// One top-level row whose single child is as tall as the test says.
class TreeAnim : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(&ticks);
    tree.OnGetItemHeight = {[](void* ctx, void*, TTreeNodeAdv* n) {
                              auto* self = static_cast<TreeAnim*>(ctx);
                              return n == self->child ? self->childHeight : -1;
                            },
                            this};
    tree.OnEndAnimation = {[](void* ctx, void*) { static_cast<TreeAnim*>(ctx)->ends++; }, this};
    node = tree.Items->AddChild(nullptr, DString("node"), -1, false);
    child = tree.Items->AddChild(node, DString("child"), -1, false);
    tree.Items->AddChild(nullptr, DString("after"), -1, false);
    tree.CalculaRectsItems();
  }
  void TearDown() override { SetTickSource(nullptr); }

  // What a paint does for the animation: lay out, then step.
  void StepAt(double ms) {
    ticks.t = start + ms;
    tree.CalculaRectsItems();
    tree.DoAnimateTimer();
  }
  // As the expand/collapse step and the animated deletion start it.
  void Toggle() { tree.anim.StartExpandCollapse(node, node->expanded ? 0 : 1, 1); }
  void DeleteAnimated(TTreeNodeAdv* n) {
    tree.anim.SetSource(n, true);
    tree.anim.Start();
  }
  float ChildrenHeight() {
    tree.Calculate_subItemsH(node, 1);
    return node->subItemsH;
  }

  AnimTicks ticks;
  double start = ticks.t;
  TTreeViewAdv tree;
  TTreeNodeAdv* node = nullptr;
  TTreeNodeAdv* child = nullptr;
  int childHeight = 487;
  int ends = 0;
};

TEST_F(TreeAnim, ExpandingCoversRowAndChildrenInTheirTimeAndGrowsTheChildren) {
  struct Case {
    int childHeight;
    float ms;  // (max(18, 33) + children) / 0.52 px per ms
  } cases[] = {{487, 1000}, {19, 100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.childHeight);
    childHeight = k.childHeight;
    node->iSetExpanded(0, 0);
    tree.CalculaRectsItems();
    start = ticks.t;
    ends = 0;
    Toggle();
    ASSERT_TRUE(tree.isAnimating());
    EXPECT_NE(node->iGetExpanded(), 0);  // at once; the children grow
    StepAt(0);
    EXPECT_FLOAT_EQ(tree.anim.duration, k.ms);
    EXPECT_FLOAT_EQ(ChildrenHeight(), 0);
    StepAt(k.ms / 2);
    EXPECT_FLOAT_EQ(tree.anim.progress, 0.5f);
    EXPECT_NEAR(ChildrenHeight(), k.childHeight / 2.0, 1);
    StepAt(k.ms);
    EXPECT_TRUE(tree.isAnimating());
    StepAt(k.ms + 1);
    EXPECT_FALSE(tree.isAnimating());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(ChildrenHeight(), float(k.childHeight));
  }
}

TEST_F(TreeAnim, ProgressEasesInAndOut) {
  Toggle();
  StepAt(0);
  const float d = tree.anim.duration;
  const struct {
    float at, progress;
  } cases[] = {{0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}};
  for (const auto& k : cases) {
    StepAt(d * k.at);
    EXPECT_NEAR(tree.anim.progress, k.progress, 1e-3) << k.at;
  }
}

TEST_F(TreeAnim, CollapseKeepsTheNodeOpenUntilTheEnd) {
  node->iSetExpanded(1, 0);
  tree.CalculaRectsItems();
  Toggle();
  StepAt(0);
  EXPECT_FLOAT_EQ(tree.anim.duration, 1000);
  StepAt(500);
  EXPECT_NE(node->iGetExpanded(), 0);
  EXPECT_NEAR(ChildrenHeight(), 487 / 2.0, 1);
  StepAt(1001);
  EXPECT_EQ(node->iGetExpanded(), 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(TreeAnim, AnimatedDeletionShrinksTheRowAndDeletesItAtTheEnd) {
  TTreeNodeAdv* after = node->GetNext();
  tree.OnGetItemHeight = {};
  DeleteAnimated(after);
  ASSERT_TRUE(tree.isAnimating());
  StepAt(0);
  EXPECT_NEAR(tree.anim.duration, 33 / 0.13f, 0.01);  // a short row still takes a moment
  StepAt(127);
  EXPECT_NEAR(tree.anim.sourceFactor, 0.5f, 0.01);
  EXPECT_EQ(tree.root.Count(), 2);
  StepAt(300);
  EXPECT_EQ(tree.root.Count(), 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TreeAnim, CancelEndsAtOnceAndDeletesTheMarkedSource) {
  TTreeNodeAdv* after = node->GetNext();
  DeleteAnimated(after);
  StepAt(0);
  tree.CancelAnimate();
  EXPECT_FALSE(tree.isAnimating());
  EXPECT_EQ(tree.root.Count(), 1);
  EXPECT_EQ(ends, 1);
  tree.CancelAnimate();  // not running: nothing more
  EXPECT_EQ(ends, 1);
}

TEST_F(TreeAnim, LongMoveDownIsCappedAndScrollsTowardsTheDestination) {
  childHeight = 1000;
  node->iSetExpanded(1, 0);
  TTreeNodeAdv* moving = tree.Items->AddChild(nullptr, DString("moving"), 0, false);
  TTreeNodeAdv* dest = node->GetNext();
  tree.treeArea = TRectIG(0, 0, 200, 400);
  tree.CalculaRectsItems();
  tree.anim.SetSource(moving, true);
  tree.anim.SetDest(dest);
  StepAt(0);
  EXPECT_FLOAT_EQ(tree.anim.duration, 3001);
  ASSERT_LT(tree.anim.scrollAmount, 0);  // the destination lies below the view
  EXPECT_EQ(tree.root.partialCount, 10);
  StepAt(1500.5);
  EXPECT_NEAR(tree.scrollOffset, -tree.anim.scrollAmount / 2.0, 1);
  EXPECT_GT(tree.anim.floating.y, tree.anim.sourcePoint.y);
  EXPECT_LT(tree.anim.floating.y, tree.anim.destPoint.y);
  StepAt(3002);
  EXPECT_FALSE(tree.isAnimating());
  EXPECT_EQ(tree.root.IndexOf(moving), -1);
  EXPECT_EQ(tree.anim.dest, nullptr);  // the next expansion is no move
}

}  // namespace
