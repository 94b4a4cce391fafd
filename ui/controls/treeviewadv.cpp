// Tree view: the node model, the hosts, expansion, visibility and deletion.

#include "ui/controls/treeviewadv.h"
#include "ui/controls/scrollbaradv.h"

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/report.h"

// ======== nodes ========

TTreeNodeAdv::TTreeNodeAdv(TTreeViewAdv* v, TTreeNodeAdv* p) : parent(p), view(v) {}

TTreeNodeAdv::~TTreeNodeAdv() {
  if (view && this != &view->root && this != &view->moreNode) {
    view->ForgetNode(this);
    if (view->vclTree && view->vclTree->OnDeletion) view->vclTree->OnDeletion(view->vclTree, this);
  }
  delete tools;
}

void TTreeNodeAdv::SetText(const DString& t) {
  if (text == t) return;
  text = t;
  if (view) view->Invalidate();
}

TTreeNodeAdv* TTreeNodeAdv::iGetParent() const { return parent; }

bool TTreeNodeAdv::Selected() const {
  if (!view) return false;
  return view->InSelections(this) || view->selectedNode == this;
}

void TTreeNodeAdv::SetSelected(bool select) {
  if (view) view->iSetSelected(this, select, false);
}

int TTreeNodeAdv::iGetExpanded() const {
  // The root always shows every top-level row.
  if (view && this == &view->root) return 3;
  int s = expanded;
  if (s == 1 && view) s = view->defaultExpandMode;
  if (s == 2 && Count() <= partialCount) s = 3;
  return s;
}

TTreeNodeAdv* TTreeNodeAdv::getFirstChild() const { return Count() ? Child(0) : nullptr; }
TTreeNodeAdv* TTreeNodeAdv::GetLastChild() const { return Count() ? Child(Count() - 1) : nullptr; }

TTreeNodeAdv* TTreeNodeAdv::GetNext() const {
  if (!view || this == &view->root) return nullptr;
  auto& list = view->Holder(this);
  const int i = list.Busca_Numero(this);
  return i >= 0 && i + 1 < list.Numero() ? &list[i + 1] : nullptr;
}

TTreeNodeAdv* TTreeNodeAdv::GetPrev() const {
  if (!view || this == &view->root) return nullptr;
  auto& list = view->Holder(this);
  const int i = list.Busca_Numero(this);
  return i > 0 ? &list[i - 1] : nullptr;
}

TTreeNodeAdv* TTreeNodeAdv::GetNextChild(TTreeNodeAdv* child) const {
  const int i = IndexOf(child);
  return i >= 0 && i + 1 < Count() ? Child(i + 1) : nullptr;
}

int TTreeNodeAdv::IndexOf(const TTreeNodeAdv* child) const { return child ? children.Busca_Numero(child) : -1; }

int TTreeNodeAdv::GetLevel() const {
  int level = 0;
  for (const TTreeNodeAdv* p = parent; p; p = p->parent) ++level;
  return level;
}

bool TTreeNodeAdv::EsDescendienteDe(const TTreeNodeAdv* ancestor) const {
  if (!ancestor) return false;
  if (view && ancestor == &view->root) return this != ancestor;
  for (const TTreeNodeAdv* p = parent; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

bool TTreeNodeAdv::IsLastChild() const { return view && this != &view->root && !GetNext(); }

bool TTreeNodeAdv::IsVisible(bool checkParent) const {
  if (!view) return false;
  for (const TTreeNodeAdv* n = this; n; n = n->parent)
    if (!view->isItemVisible(n, -1, checkParent)) return false;
  return true;
}

bool TTreeNodeAdv::MostrarItemVirtExpander() const {
  return view && iGetExpanded() == 2 && view->VisibleChildren(this) > partialCount;
}

// Display order: a node, then its shown children, then what follows its
// nearest ancestor with a next sibling.
static TTreeNodeAdv* NextInOrder(const TTreeNodeAdv* n) {
  if (n->iGetExpanded() && n->Count()) return n->getFirstChild();
  for (; n; n = n->parent)
    if (TTreeNodeAdv* next = n->GetNext()) return next;
  return nullptr;
}

static TTreeNodeAdv* PrevInOrder(const TTreeNodeAdv* n) {
  TTreeNodeAdv* prev = n->GetPrev();
  if (!prev) return n->parent;
  while (prev->iGetExpanded() && prev->Count()) prev = prev->GetLastChild();
  return prev;
}

TTreeNodeAdv* TTreeNodeAdv::GetNextVisible() const {
  for (TTreeNodeAdv* n = NextInOrder(this); n; n = NextInOrder(n))
    if (n->IsVisible(true)) return n;
  return nullptr;
}

TTreeNodeAdv* TTreeNodeAdv::GetPrevVisible() const {
  for (TTreeNodeAdv* n = PrevInOrder(this); n; n = PrevInOrder(n))
    if (n->IsVisible(true)) return n;
  return nullptr;
}

void TTreeNodeAdv::Expand(bool, bool all, int animate) {
  if (!view) return;
  const int target = all ? 3 : 1;
  if (animate == -1) animate = (view->doAnimations() & 2) ? 1 : 0;
  if (expanded == target) return;
  iSetExpanded(target, animate);
}

bool TTreeNodeAdv::Collapse(bool all) {
  if (expanded == 0) return true;
  if (all) return FullCollapse();
  if (view) view->DoClickExpandCollapse(this, 0, 0);
  return expanded == 0;
}

void TTreeNodeAdv::ExpandCollapse() {
  if (view) view->DoClickExpandCollapse(this, -1, -1);
}

void TTreeNodeAdv::iSetExpanded(int state, int animate) {
  if (expanded == state || !view) return;
  view->DoClickExpandCollapse(this, state, animate);
}

bool TTreeNodeAdv::FullCollapse() {
  bool all = true;
  for (int i = 0; i < Count(); ++i)
    if (!Child(i)->FullCollapse()) all = false;
  if (!all) return false;
  if (expanded == 0 || !view || this == &view->root) return true;
  TTreeView* tree = view->vclTree;
  bool allow = true;
  if (tree && tree->OnCollapsing) tree->OnCollapsing(tree, this, allow);
  if (!allow) return false;
  expanded = 0;
  if (tree && tree->OnCollapsed) tree->OnCollapsed(tree, this);
  return true;
}

void TTreeNodeAdv::MakeVisible() {
  if (view) view->iMakeVisible(this);
}

void TTreeNodeAdv::Delete() {
  if (view) view->iDelete(this, 0);
}

void TTreeNodeAdv::DeleteChildren() {
  if (view)
    for (int i = 0; i < Count(); ++i) view->ForgetNode(Child(i));
  if (view) view->ForgetNode(this);
  children.Vacia(true);
}

void TTreeNodeAdv::DeleteChild(TTreeNodeAdv* child) {
  const int i = IndexOf(child);
  if (i < 0) return;
  if (view) view->ForgetNode(child);
  children.Elimina(i);
}

void TTreeNodeAdv::AddTool(int id) {
  if (!tools) tools = new VectorS<int>(3, 3);
  if (tools->Busca_Numero(id) < 0) tools->Anyade(id, -1);
}

namespace {
struct SortCtx {
  TTVCompare compare;
  intptr_t data;
};
int SortAdapter(const TTreeNodeAdv* a, const TTreeNodeAdv* b, void* user) {
  auto* c = static_cast<SortCtx*>(user);
  return c->compare(const_cast<TTreeNodeAdv*>(a), const_cast<TTreeNodeAdv*>(b), c->data);
}
}  // namespace

bool TTreeNodeAdv::CustomSort(TTVCompare compare, intptr_t data, bool) {
  if (!compare) return false;
  if (children.HayAgujeros()) children.Compacta(true);
  SortCtx ctx{compare, data};
  children.Reordena(&SortAdapter, &ctx);
  if (view) view->Invalidate();
  return true;
}

void TTreeNodeAdv::CancelData() {
  Data = 0;
  for (int i = 0; i < Count(); ++i) Child(i)->CancelData();
}

// ======== the view ========

TTreeViewAdv::TTreeViewAdv()
    : Items(new TTreeItemsAd(this)),
      penLine(TColorIG(128, 128, 128), 1, 12),
      penLineHi(TColorIG(90, 90, 90), 1, 0),
      animSetting(&ownAnimSetting),
      moreFormat("%d items more... Click here"),
      root(this, nullptr),
      moreNode(this, nullptr),
      anim(this) {
  root.expanded = 1;
  SetFont("Tahoma");
  SetScale(1, 1);
}

TTreeViewAdv::~TTreeViewAdv() {
  CancelRepaints();
  anim.running = false;
  anim.source = anim.dest = nullptr;
  root.DeleteChildren();
  delete Items;
  if (iconImageOwned) delete iconImage;
  // A host that outlives the view must not call back into it.
  if (paintBox && !ownHosts) {
    paintBox->OnPaint = nullptr;
    paintBox->OnMouseDown = paintBox->OnMouseUp = nullptr;
    paintBox->OnMouseMove = nullptr;
    paintBox->OnMouseLeave = nullptr;
    paintBox->OnMouseWheel = nullptr;
    paintBox->OnContextPopup = nullptr;
    paintBox->OnDragOver = nullptr;
    paintBox->OnDragDrop = nullptr;
  }
  if (hostPanel && !ownHosts) hostPanel->OnEnter = hostPanel->OnExit = nullptr;
  if (vScroll && !ownHosts) vScroll->OnChange = nullptr;
  delete overlayScroll;
  if (ownHosts) {
    delete vScroll;
    delete paintBox;
    delete hostPanel;
  }
}

void TTreeViewAdv::Init(TPaintBox* box, TScrollBar* bar, TTreeView* tree) {
  vclTree = tree;
  if (!box && !bar && tree) {
    ownHosts = true;
    hostPanel = new TWinControl(tree->Parent);
    if (tree->Parent) hostPanel->SetBounds(0, 0, tree->Parent->Width(), tree->Parent->Height());
    hostPanel->SetVisible(false);
    hostPanel->SetControlStyle(hostPanel->ControlStyle() << csOpaque);
    box = new TPaintBox(hostPanel);
    bar = new TScrollBar(hostPanel, sbVertical);
    box->SetBounds(0, 0, hostPanel->Width(), hostPanel->Height());
    if (neverShowScrollBar) bar->SetVisible(false);
    box->SetControlStyle(box->ControlStyle() << csOpaque);
  } else if (box) {
    hostPanel = box->Parent();
  }
  paintBox = box;
  vScroll = bar;
  if (paintBox) {
    paintBox->OnPaint = [this](TPaintBox* sender) { OnPaint(sender); };
    paintBox->OnMouseDown = [this](TControl* c, TMouseButton b, TShiftState s, int x, int y) {
      OnMouseDown(c, b, s, x, y);
    };
    paintBox->OnMouseUp = [this](TControl* c, TMouseButton b, TShiftState s, int x, int y) {
      OnMouseUp(c, b, s, x, y);
    };
    paintBox->OnMouseMove = [this](TControl* c, TShiftState s, int x, int y) { OnMouseMove(c, s, x, y); };
    paintBox->OnMouseLeave = [this](TControl* c) { OnMouseLeave(c); };
    paintBox->OnMouseWheel = [this](TControl* c, TShiftState s, int delta, int x, int y, bool& handled) {
      OnMouseWheel(c, s, delta, x, y, handled);
    };
    paintBox->OnDragOver = [this](TControl* c, TControl* src, int x, int y, TDragState st, bool& accept) {
      OnDragOver(c, src, x, y, st, accept);
    };
    paintBox->OnDragDrop = [this](TControl* c, TControl* src, int x, int y) { OnDragDrop(c, src, x, y); };
    if (tree && tree->OnContextPopup)
      paintBox->OnContextPopup = [this](void* c, int x, int y, bool& handled) { OnContextPopupT(c, x, y, handled); };
  }
  if (hostPanel) {
    hostPanel->OnEnter = [this](TControl*) { OnEnterFocus(); };
    hostPanel->OnExit = [this](TControl*) { OnExitFocus(); };
  }
  if (vScroll) vScroll->OnChange = [this](TScrollBar* sender) { vScroll_OnChange(sender); };
  editingAllowed = tree && tree->OnEditing && !tree->ReadOnly;
  delete overlayScroll;
  overlayScroll = new TScrollBarAdv();
  overlayScroll->Init(vScroll, true, true);
}

void TTreeViewAdv::ActivaAdv(bool on) {
  TControl* host = hostPanel ? static_cast<TControl*>(hostPanel) : paintBox;
  if (host) host->SetVisible(on);
  if (vclTree) vclTree->Visible = !on;
}

void TTreeViewAdv::SetFont(const char* name) {
  if (name) fontName = name;
  fontPlain.CreateS(fontName.c_str(), 15, 0);
  fontBold.CreateS(fontName.c_str(), 15, eFontBold);
  fontUnderline.CreateS(fontName.c_str(), 15, eFontUnderline);
}

void TTreeViewAdv::SetIconImages(TDibIG* strip, bool owned) {
  if (iconImageOwned && iconImage != strip) delete iconImage;
  iconImage = strip;
  iconImageOwned = strip && owned;
  if (!strip) {
    iconSize = 0;
    return;
  }
  iconSize = std::min(strip->Width(), strip->AHeight());
  if (rowHeight < iconSize + 2) rowHeight = iconSize + 2;
}

void TTreeViewAdv::RepaintForceNow() {
  if (hostPanel) hostPanel->Invalidate();
  Invalidate();
}

void TTreeViewAdv::Invalidate() {
  if (paintBox) paintBox->Invalidate();
  if (OnInvalidate) OnInvalidate.func(OnInvalidate.ctx, owner);
}

// ---- node bookkeeping ----

void TTreeViewAdv::ForgetNode(TTreeNodeAdv* node) {
  if (!node) return;
  if (hoverNode == node) hoverNode = nullptr;
  if (selectedNode == node) selectedNode = nullptr;
  if (mouseDownNode == node) mouseDownNode = nullptr;
  if (scrollToNode == node) scrollToNode = nullptr;
  if (pendingTop == node) pendingTop = nullptr;
  if (editPending == node) editPending = nullptr;
  if (editedNode == node) editedNode = nullptr;
  if (drag.target == node) drag.target = nullptr;
  for (int i; (i = selections.Busca_Numero(node)) >= 0;) selections.Elimina(i);
  anim.Forget(node);
}

TTreeNodeAdv* TTreeViewAdv::iAddChild(TTreeNodeAdv* parent, const DString& text, int index, bool animate) {
  if (parent == &root) parent = nullptr;
  if (anim.running) {
    Warning_Vornalis(68001, "TTreeViewAdv::iAddChild llamado a  mitad de animacion.", 2);
    CancelAnimate();
  } else if (anim.source && anim.deleteAtEnd && !(animate && doAnimations())) {
    // A move whose arrival is not animated: the old row goes at once.
    TTreeNodeAdv* old = anim.source;
    anim.source = nullptr;
    iDelete(old, 0);
  }
  auto* node = new TTreeNodeAdv(this, parent);
  node->text = text;
  auto& list = parent ? parent->children : root.children;
  if (index < 0 || index > list.Numero()) index = -1;
  list.Anyade(node, index);
  if (animate && doAnimations()) AnimateInsertion(node);
  Invalidate();
  return node;
}

void TTreeViewAdv::AnimateInsertion(TTreeNodeAdv* node) {
  selectedNode = node;
  // Laid out one pixel high, the row has a place to grow from.
  node->heightCache = 1;
  if (node->parent) ++node->parent->partialCount;
  anim.measuring = true;
  CalculaRectsItems();
  anim.measuring = false;
  if (node->RectUnset()) node->rect = TRectIG(0, 0, 1000, 20);
  node->heightCache = -1;
  if (node->parent) --node->parent->partialCount;
  anim.SetDest(node);
  if (!anim.running && anim.source && anim.deleteAtEnd) {
    TTreeNodeAdv* old = anim.source;
    anim.source = nullptr;
    iDelete(old, 0);
  }
}

void TTreeViewAdv::iClear() {
  selections.Vacia(false);
  selectedNode = nullptr;
  root.DeleteChildren();
  Invalidate();
}

void TTreeViewAdv::iDelete(TTreeNodeAdv* node, int mode) {
  if (!node || node == &root || node == &moreNode) return;
  auto& list = Holder(node);
  const int i = list.Busca_Numero(node);
  if (mode == 0) {
    ForgetNode(node);
    if (i >= 0) list.Elimina(i);
  } else if (i >= 0) {
    // The node stays until the animation that carries it away ends.
    ForgetNode(node);
    anim.SetSource(node, true);
    if (mode == 2) {
      if (!doAnimations()) {
        anim.source = nullptr;
        list.Elimina(i);
      } else {
        // Owner data is not to be read while the row shrinks away.
        if (!vclTree || !vclTree->OnDeletion) node->CancelData();
        if (anim.running) CancelAnimate();
        anim.SetSource(node, true);
        anim.dest = nullptr;
        anim.Start();
      }
    }
  }
  Invalidate();
}

TTreeNodeAdv* TTreeViewAdv::BuscaNodoData(intptr_t data) {
  struct Walk {
    static TTreeNodeAdv* Find(TTreeNodeAdv* n, intptr_t d) {
      if (n->Data == d) return n;
      for (int i = 0; i < n->Count(); ++i)
        if (TTreeNodeAdv* hit = Find(n->Child(i), d)) return hit;
      return nullptr;
    }
  };
  return Walk::Find(&root, data);
}

void TTreeViewAdv::FullCollapse() {
  root.FullCollapse();
  root.expanded = 1;
  Invalidate();
}

namespace {
bool RecalcVisible(TTreeViewAdv& v, TTreeNodeAdv* n) {
  bool visible = false;
  for (int i = 0; i < n->Count(); ++i)
    if (RecalcVisible(v, n->Child(i))) visible = true;
  if (!visible) visible = !v.OnGetItemVisible || v.OnGetItemVisible.func(v.OnGetItemVisible.ctx, v.owner, n);
  n->visibleCache = visible ? 1 : 0;
  if (visible && v.visibilityMode == 2 && n->Count() && !n->expanded) n->expanded = 1;
  return visible;
}
}  // namespace

void TTreeViewAdv::RecalcItemsVisibles() {
  for (int i = 0; i < root.Count(); ++i) RecalcVisible(*this, root.Child(i));
}

int TTreeViewAdv::VisibleChildren(const TTreeNodeAdv* node) {
  int n = 0;
  for (int i = 0; i < node->Count(); ++i)
    if (isItemVisible(node->Child(i), i, false)) ++n;
  return n;
}

bool TTreeViewAdv::isItemVisible(const TTreeNodeAdv* node, int index, bool checkParent) {
  if (!node) return false;
  if (checkParent && node->parent) {
    const TTreeNodeAdv* p = node->parent;
    const int state = p->iGetExpanded();
    if (state == 2) {
      if (index < 0) index = p->IndexOf(node);
      if (index >= p->partialCount) return false;
    } else if (state == 0) {
      return false;
    }
  }
  if (node->visibleCache >= 0) return node->visibleCache == 1;
  if (!OnGetItemVisible) return true;
  if (visibilityMode == 2) return RecalcVisible(*this, const_cast<TTreeNodeAdv*>(node));
  return OnGetItemVisible.func(OnGetItemVisible.ctx, owner, const_cast<TTreeNodeAdv*>(node));
}

// ---- expansion ----

void TTreeViewAdv::DoClickExpandCollapse(TTreeNodeAdv* node, int target, int animate) {
  if (!node) return;
  if (anim.running && animate != 0 && anim.source && anim.expandStyle) {
    anim.running = false;
    return;
  }
  if (target < 0) target = node->expanded == 0 ? 1 : 0;
  const bool wasExpanded = node->expanded != 0;
  bool allow = true;
  if (!wasExpanded && target && vclTree && vclTree->OnExpanding) vclTree->OnExpanding(vclTree, node, allow);
  if (wasExpanded && !target && vclTree && vclTree->OnCollapsing) vclTree->OnCollapsing(vclTree, node, allow);
  if (!allow) return;
  const int8_t style = node->MostrarItemVirtExpander() && target ? 2 : 1;
  const bool animated = animate != 0 && doAnimations() != 0 && !anim.running;
  if (anim.running && anim.dest && anim.dest->parent == node && target) anim.parentStyle = style;
  if (animated)
    anim.StartExpandCollapse(node, target, style);
  else
    node->expanded = int8_t(target);
  if (target && vclTree && vclTree->OnExpanded) vclTree->OnExpanded(vclTree, node);
  if (wasExpanded && !target && vclTree && vclTree->OnCollapsed) vclTree->OnCollapsed(vclTree, node);
  Invalidate();
}

void TTreeViewAdv::iMakeVisibleExp(TTreeNodeAdv* node) {
  if (!node) return;
  for (TTreeNodeAdv* p = node->parent; p; p = p->parent)
    if (p->expanded == 0) p->expanded = 1;
  for (TTreeNodeAdv* n = node; n->parent; n = n->parent)
    if (!isItemVisible(n, -1, true)) n->parent->expanded = 3;
}

void TTreeViewAdv::iMakeVisible(TTreeNodeAdv* node) {
  if (!node) return;
  iMakeVisibleExp(node);
  scrollToNode = node;
  Invalidate();
}

// ---- selection ----

void TTreeViewAdv::iSetSelected(TTreeNodeAdv* node, bool select, bool) {
  selections.Vacia(false);
  if (!select) {
    if (node == selectedNode) selectedNode = nullptr;
    Invalidate();
    return;
  }
  if (node == selectedNode) return;
  selectedNode = node;
  if (node)
    iMakeVisible(node);
  else
    Invalidate();
}

int TTreeViewAdv::SelectionCount() const {
  if (selections.Numero()) return selections.Numero();
  return selectedNode ? 1 : 0;
}

void TTreeViewAdv::ClearSelectionCount() {
  selections.Vacia(false);
  selectedNode = nullptr;
}

TTreeNodeAdv* TTreeViewAdv::Selections(int i) const {
  if (selections.Numero()) return i >= 0 && i < selections.Numero() ? &const_cast<VectorP<TTreeNodeAdv>&>(selections)[i] : nullptr;
  return i == 0 ? selectedNode : nullptr;
}

void TTreeViewAdv::Select(TTreeNodeAdv* const* nodes, int n) {
  if (useOldTree()) return;
  selections.Vacia(false);
  for (int i = 0; i < n; ++i)
    if (nodes[i]) selections.Anyade(nodes[i], -1);
  if (selections.Numero()) {
    selectedNode = &selections[0];
    iMakeVisible(selectedNode);
  }
  Invalidate();
}

void TTreeViewAdv::iSetTopItemA(TTreeNodeAdv* node) {
  if (!node) return;
  if (node->RectUnset()) CalculaRectsItems();
  if (node->RectUnset()) {
    scrollOffset = 0;
    pendingTop = node;
  } else {
    scrollOffset = std::min(scrollOffset + node->rect.top, scrollMax);
  }
  Invalidate();
}

// ---- animation bookkeeping the model needs ----

void TTreeViewAdv::SetAnimSource(TTreeNodeAdv* node, bool del) { anim.SetSource(node, del); }

void TTreeViewAdv::CancelAnimate() {
  if (anim.running) anim.Stop(false);
}
