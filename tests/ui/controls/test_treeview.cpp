// The painted tree's node model: expansion, visibility, selection, deletion
// and the events of the hidden library tree.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/treeviewadv.h"

namespace {

class TreeModel : public ::testing::Test {
 protected:
  // Before the view: its end still reports deletions to them.
  TTreeView events;
  std::vector<std::string> deleted;
  TTreeViewAdv view;

  void SetUp() override {
    view.vclTree = &events;  // no hosts: the model needs none
    events.OnDeletion = [this](void*, TTreeNode* n) { deleted.push_back(static_cast<TTreeNodeAdv*>(n)->Text().c_str()); };
  }
  TTreeNodeAdv* Add(TTreeNodeAdv* parent, const char* text) { return view.Items->AddChild(parent, text); }
  // A node with n children named c0, c1...
  TTreeNodeAdv* Family(const char* text, int n) {
    TTreeNodeAdv* p = Add(nullptr, text);
    for (int i = 0; i < n; ++i) Add(p, ("c" + std::to_string(i)).c_str());
    return p;
  }
  int Shown(TTreeNodeAdv* p) {
    int n = 0;
    for (int i = 0; i < p->Count(); ++i) n += view.isItemVisible(p->Child(i), i, true);
    return n;
  }
};

TEST_F(TreeModel, PartialExpansionShowsTheFirstChildrenAndAMoreRow) {
  TTreeNodeAdv* big = Family("big", 25);
  big->Expand(false, false, 0);
  EXPECT_EQ(big->expanded, 1);
  EXPECT_EQ(big->iGetExpanded(), 2);
  EXPECT_TRUE(big->MostrarItemVirtExpander());
  EXPECT_EQ(Shown(big), 10);
  EXPECT_TRUE(view.isItemVisible(big->Child(9), 9, true));
  EXPECT_FALSE(view.isItemVisible(big->Child(10), 10, true));

  // Laid out: ten child rows, then the more-items row below them.
  view.CalculaRectsItems();
  EXPECT_FALSE(big->Child(9)->RectUnset());
  EXPECT_TRUE(big->Child(10)->RectUnset());
  EXPECT_EQ(view.moreNode.parent, big);
  EXPECT_EQ(view.moreNode.rect.top, big->Child(9)->rect.bottom);
  EXPECT_EQ(view.moreNode.rect.top, 11 * view.rowHeight);

  // Ten or fewer children read as fully expanded.
  TTreeNodeAdv* small = Family("small", 10);
  small->Expand(false, false, 0);
  EXPECT_EQ(small->iGetExpanded(), 3);
  EXPECT_FALSE(small->MostrarItemVirtExpander());
  EXPECT_EQ(Shown(small), 10);
}

TEST_F(TreeModel, DefaultModeDecidesEveryNodeInStateOne) {
  TTreeNodeAdv* a = Family("a", 25);
  TTreeNodeAdv* b = Family("b", 12);
  a->Expand(false, false, 0);
  b->Expand(false, false, 0);
  view.defaultExpandMode = 3;
  EXPECT_EQ(Shown(a), 25);
  EXPECT_EQ(Shown(b), 12);
  // A node expanded fully stays so whatever the mode.
  view.defaultExpandMode = 2;
  b->Expand(false, true, 0);
  EXPECT_EQ(Shown(b), 12);
  EXPECT_EQ(Shown(a), 10);
}

TEST_F(TreeModel, ExpandingAndCollapsingAskTheOwnerAndTellIt) {
  TTreeNodeAdv* n = Family("n", 2);
  std::vector<std::string> log;
  bool allow = true;
  events.OnExpanding = [&](void*, TTreeNode*, bool& ok) { log.push_back("expanding"), ok = allow; };
  events.OnExpanded = [&](void*, TTreeNode*) { log.push_back("expanded"); };
  events.OnCollapsing = [&](void*, TTreeNode*, bool& ok) { log.push_back("collapsing"), ok = allow; };
  events.OnCollapsed = [&](void*, TTreeNode*) { log.push_back("collapsed"); };

  allow = false;
  n->Expand(false, false, 0);
  EXPECT_EQ(n->expanded, 0);
  allow = true;
  n->Expand(false, false, 0);
  EXPECT_EQ(n->expanded, 1);
  allow = false;
  EXPECT_FALSE(n->Collapse(false));
  EXPECT_EQ(n->expanded, 1);
  allow = true;
  EXPECT_TRUE(n->Collapse(false));
  EXPECT_EQ(n->expanded, 0);
  EXPECT_TRUE(n->Collapse(false));  // already collapsed: nobody asked
  EXPECT_EQ(log, (std::vector<std::string>{"expanding", "expanding", "expanded", "collapsing", "collapsing",
                                           "collapsed"}));
}

TEST_F(TreeModel, FullCollapseStopsAtARefusingDescendant) {
  TTreeNodeAdv* top = Add(nullptr, "top");
  TTreeNodeAdv* mid = Add(top, "mid");
  TTreeNodeAdv* leaf = Add(mid, "leaf");
  Add(leaf, "x");
  top->expanded = mid->expanded = leaf->expanded = 1;
  events.OnCollapsing = [&](void*, TTreeNode* n, bool& ok) { ok = n != leaf; };
  EXPECT_FALSE(top->Collapse(true));
  EXPECT_EQ(leaf->expanded, 1);
  EXPECT_EQ(mid->expanded, 1);
  EXPECT_EQ(top->expanded, 1);
  events.OnCollapsing = nullptr;
  view.FullCollapse();
  EXPECT_EQ(top->expanded + mid->expanded + leaf->expanded, 0);
  EXPECT_EQ(view.root.expanded, 1);
}

enum class Ref { kSelected, kHover, kSelections, kMouseDown, kScrollTo, kPendingTop };

class TreeDeletion : public TreeModel, public ::testing::WithParamInterface<Ref> {};

TEST_P(TreeDeletion, LeavesNoViewPointerToTheNode) {
  TTreeNodeAdv* parent = Add(nullptr, "p");
  TTreeNodeAdv* victim = Add(parent, "v");
  TTreeNodeAdv* other = Add(nullptr, "o");
  switch (GetParam()) {
    case Ref::kSelected: view.selectedNode = victim; break;
    case Ref::kHover: view.hoverNode = victim; break;
    case Ref::kSelections:
      view.selections.Anyade(other, -1);
      view.selections.Anyade(victim, -1);
      break;
    case Ref::kMouseDown: view.mouseDownNode = victim; break;
    case Ref::kScrollTo: view.scrollToNode = victim; break;
    case Ref::kPendingTop: view.pendingTop = victim; break;
  }
  // Deleting the parent destroys the child through its list.
  parent->Delete();
  EXPECT_EQ(deleted, (std::vector<std::string>{"p", "v"}));
  EXPECT_EQ(view.selectedNode, nullptr);
  EXPECT_EQ(view.hoverNode, nullptr);
  EXPECT_EQ(view.mouseDownNode, nullptr);
  EXPECT_EQ(view.scrollToNode, nullptr);
  EXPECT_EQ(view.pendingTop, nullptr);
  EXPECT_FALSE(view.InSelections(victim));
  EXPECT_EQ(view.root.Count(), 1);
  EXPECT_EQ(view.root.Child(0), other);
}

INSTANTIATE_TEST_SUITE_P(Refs, TreeDeletion,
                         ::testing::Values(Ref::kSelected, Ref::kHover, Ref::kSelections, Ref::kMouseDown,
                                           Ref::kScrollTo, Ref::kPendingTop));

TEST_F(TreeModel, EveryDestroyedNodeIsReportedOnceIncludingAtTheViewsEnd) {
  TTreeView ev;
  int count = 0;
  ev.OnDeletion = [&](void*, TTreeNode*) { ++count; };
  auto local = std::make_unique<TTreeViewAdv>();
  local->vclTree = &ev;
  TTreeNodeAdv* a = local->Items->AddChild(nullptr, "a");
  local->Items->AddChild(a, "b");
  local->Items->AddChild(nullptr, "c");
  local->Items->Delete(a);
  EXPECT_EQ(count, 2);
  local->Items->AddChild(nullptr, "d");
  local.reset();
  EXPECT_EQ(count, 4);
}

TEST_F(TreeModel, SelectionCountCountsTheSingleSelectedNode) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  TTreeNodeAdv* b = Add(nullptr, "b");
  EXPECT_EQ(view.SelectionCount(), 0);
  view.SetSelected(a);
  EXPECT_EQ(view.SelectionCount(), 1);
  EXPECT_EQ(view.Selections(0), a);
  EXPECT_TRUE(a->Selected());
  TTreeNodeAdv* both[] = {b, a};
  view.Select(both, 2);
  EXPECT_EQ(view.SelectionCount(), 2);
  EXPECT_EQ(view.Selected(), b);
  EXPECT_EQ(view.Selections(1), a);
  view.ClearSelectionCount();
  EXPECT_EQ(view.SelectionCount(), 0);
  EXPECT_EQ(view.Selected(), nullptr);
  // Deselecting is not selecting.
  view.SetSelected(a);
  a->SetSelected(false);
  EXPECT_EQ(view.Selected(), nullptr);
}

TEST_F(TreeModel, SelectingAHiddenNodeOpensItsAncestors) {
  TTreeNodeAdv* big = Family("big", 25);
  TTreeNodeAdv* deep = Add(big->Child(20), "deep");
  view.SetSelected(deep);
  EXPECT_EQ(big->Child(20)->expanded, 1);
  // Beyond the partial count: the parent opens fully.
  EXPECT_EQ(big->iGetExpanded(), 3);
  EXPECT_TRUE(deep->IsVisible(true));
  EXPECT_EQ(view.scrollToNode, deep);
}

TEST_F(TreeModel, FilterModeShowsTheWayToAVisibleGrandchild) {
  TTreeNodeAdv* p = Add(nullptr, "p");
  TTreeNodeAdv* c1 = Add(p, "c1");
  TTreeNodeAdv* c2 = Add(p, "c2");
  TTreeNodeAdv* g = Add(c1, "g");
  Add(c2, "h");
  view.visibilityMode = 2;
  static TTreeNodeAdv* wanted;
  wanted = g;
  view.OnGetItemVisible.func = [](void*, void*, TTreeNodeAdv* n) { return n == wanted; };
  view.RecalcItemsVisibles();
  EXPECT_TRUE(view.isItemVisible(p, -1, true));
  EXPECT_EQ(p->expanded, 1);
  EXPECT_TRUE(view.isItemVisible(c1, -1, true));
  EXPECT_EQ(c1->expanded, 1);
  EXPECT_TRUE(view.isItemVisible(g, -1, true));
  EXPECT_FALSE(view.isItemVisible(c2, -1, true));
  EXPECT_EQ(c2->expanded, 0);
}

TEST_F(TreeModel, BuscaNodoDataWalksDepthFirstFromTheRoot) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  TTreeNodeAdv* a1 = Add(a, "a1");
  TTreeNodeAdv* b = Add(nullptr, "b");
  a1->Data = 7;
  b->Data = 7;
  EXPECT_EQ(view.BuscaNodoData(7), a1);
  EXPECT_EQ(view.BuscaNodoData(0), &view.root);
  a->Data = 1, b->Data = 1;
  a1->CancelData();
  view.root.Data = 5;
  EXPECT_EQ(view.BuscaNodoData(0), a1);
  EXPECT_EQ(view.BuscaNodoData(8), nullptr);
}

TEST_F(TreeModel, VisibleOrderWalksOpenBranchesOnly) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  TTreeNodeAdv* a1 = Add(a, "a1");
  TTreeNodeAdv* a1x = Add(a1, "a1x");
  TTreeNodeAdv* a2 = Add(a, "a2");
  TTreeNodeAdv* b = Add(nullptr, "b");
  Add(b, "hidden");
  a->expanded = a1->expanded = 1;
  std::vector<TTreeNodeAdv*> order;
  for (TTreeNodeAdv* n = a; n; n = n->GetNextVisible()) order.push_back(n);
  EXPECT_EQ(order, (std::vector<TTreeNodeAdv*>{a, a1, a1x, a2, b}));
  std::vector<TTreeNodeAdv*> back;
  for (TTreeNodeAdv* n = b; n; n = n->GetPrevVisible()) back.push_back(n);
  EXPECT_EQ(back, (std::vector<TTreeNodeAdv*>{b, a2, a1x, a1, a}));
  EXPECT_EQ(a1x->GetLevel(), 2);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(a1x->EsDescendienteDe(a));
  EXPECT_FALSE(a->EsDescendienteDe(a1x));
}

TEST_F(TreeModel, InsertAtIndexAndSortKeepOrder) {
  TTreeNodeAdv* p = Add(nullptr, "p");
  view.Items->AddChild(p, "c");
  view.Items->AddChild(p, "a", 0);
  view.Items->AddChild(p, "b", 1);
  EXPECT_EQ(std::string(p->Child(0)->Text().c_str()) + p->Child(1)->Text().c_str() + p->Child(2)->Text().c_str(),
            "abc");
  p->CustomSort([](TTreeNodeAdv* x, TTreeNodeAdv* y, intptr_t dir) {
    return int(dir) * strcmp(x->Text().c_str(), y->Text().c_str()); }, -1);
  EXPECT_EQ(std::string(p->Child(0)->Text().c_str()) + p->Child(2)->Text().c_str(), "ca");
  EXPECT_EQ(p->IndexOf(p->Child(1)), 1);
}

TEST_F(TreeModel, AMoveWithoutAnimationDropsTheOldRowAtTheInsertion) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  Add(nullptr, "b");
  view.Items->Delete(a, 1);
  EXPECT_EQ(view.root.Count(), 2);  // waits for the arrival
  view.Items->AddChild(nullptr, "a", 1);
  EXPECT_EQ(view.root.Count(), 2);
  EXPECT_EQ(deleted, std::vector<std::string>{"a"});
  EXPECT_EQ(view.anim.source, nullptr);
}

TEST_F(TreeModel, AnAnimatedMoveCarriesTheOldRowToTheNewOne) {
  view.SetDoAnimations(1);
  TTreeNodeAdv* a = Add(nullptr, "a");
  Add(nullptr, "b");
  view.Items->Delete(a, 1);
  TTreeNodeAdv* arrived = view.Items->AddChild(nullptr, "a", 2, true);
  EXPECT_TRUE(view.isAnimating());
  EXPECT_EQ(view.anim.source, a);
  EXPECT_EQ(view.anim.dest, arrived);
  EXPECT_EQ(view.Selected(), arrived);
  EXPECT_EQ(arrived->heightCache, -1);  // measured one pixel high, then back
  view.CancelAnimate();
  EXPECT_EQ(deleted, std::vector<std::string>{"a"});
  EXPECT_EQ(view.root.Count(), 2);
}

TEST_F(TreeModel, AnAnimatedDeletionHidesOwnerDataUntilTheRowIsGone) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  TTreeNodeAdv* a1 = Add(a, "a1");
  a->Data = 3, a1->Data = 4;
  events.OnDeletion = nullptr;
  view.Items->Delete(a, 2);
  EXPECT_TRUE(view.isAnimating());
  EXPECT_EQ(view.root.Count(), 1);
  EXPECT_EQ(a->Data + a1->Data, 0);
  view.CancelAnimate();
  EXPECT_EQ(view.root.Count(), 0);

  // With animations off the row goes at once.
  view.SetDoAnimations(0);
  Add(nullptr, "b");
  view.Items->Delete(view.root.Child(0), 2);
  EXPECT_FALSE(view.isAnimating());
  EXPECT_EQ(view.root.Count(), 0);
}

TEST_F(TreeModel, ToolsAreKeptOncePerId) {
  TTreeNodeAdv* a = Add(nullptr, "a");
  a->AddTool(4);
  a->AddTool(2);
  a->AddTool(4);
  EXPECT_EQ(a->ToolCount(), 2);
}

}  // namespace
