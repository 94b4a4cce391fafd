#pragma once
// The program's own tree view: a plain object that keeps a tree of nodes,
// lays them out and paints them through IDC onto a paint box, and answers
// the pointer and the keys that its owner forwards. Its interface has the
// shape of the class library's tree view, so an owner written for that one
// drives this one too; the hidden library tree (platform/vcl/treeviewevents.h)
// only carries the events the owner bound.
//
// Nodes never hold elements: an owner keeps an element link id in Data and
// resolves it when it needs the element, so a node may outlive its element.
// Main thread only.

#include <algorithm>
#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/fontig.h"
#include "foundation/drawing/penig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/treeviewevents.h"

class TEdit;

class IDC;
class TDibIG;
class TScrollBarAdv;
class TTreeViewAdv;
class TTreeNodeAdv;

// Hit zones of a row; 100 + n is the row's tool button n.
enum EZonaTreeVAdv : int32_t {
  eZonaTreeRow = 0,
  eZonaTreeExpander = 2,
  eZonaTreeCheck = 3,
  eZonaTreeText = 4,
  eZonaTreeMore = 5,
  eZonaTreeIcon = 6,
  eZonaTreeTool0 = 100,
};

// Paint flags of a row.
enum TFlagPaintItem : int32_t {
  eFlagPaintGhost = 1,  // a row of a move animation: no selection look, no owner drawing
  eFlagPaintPlain = 2,  // no tree lines and no tools
};

// Compare function of CustomSort: two nodes and the caller's word.
using TTVCompare = int (*)(TTreeNodeAdv* a, TTreeNodeAdv* b, intptr_t data);

class TTreeNodeAdv : public TTreeNode {
 public:
  TTreeNodeAdv(TTreeViewAdv* view, TTreeNodeAdv* parent);
  ~TTreeNodeAdv() override;
  TTreeNodeAdv(const TTreeNodeAdv&) = delete;
  TTreeNodeAdv& operator=(const TTreeNodeAdv&) = delete;

  TTreeNode* platformNode = nullptr;  // not used by the tree itself
  TTreeNodeAdv* parent = nullptr;     // null for the root and its children's parent link
  DString text;
  intptr_t Data = 0;  // the owner's word; never read by the tree
  VectorP<TTreeNodeAdv> children{0, 1000, true};
  int8_t expanded = 0;  // 0 collapsed, 1 the view's default mode, 2 partially, 3 fully
  bool moreItems = false;  // the pseudo-node of a more-items row
  int8_t visibleCache = -1;  // -1 unknown, 0 hidden, 1 visible
  int32_t aboveSelection = 0;
  TRectIG rect{0, -12345, -12345, -12345};
  int32_t heightCache = -1;
  int32_t iconHeight = -1, iconWidth = -1;
  float subItemsH = 0;
  int32_t preorder = 0;
  int32_t selectedDistance = 0;
  int32_t partialCount = 10;
  int32_t toolsX = -1;
  TTreeViewAdv* view = nullptr;
  VectorS<int>* tools = nullptr;  // owned
  int32_t ImageIndex = -1;
  int32_t sideIconIndex = -1;
  int32_t SelectedIndex = -1;
  int32_t StateIndex = -1;

  // ---- properties ----
  const DString& Text() const { return text; }
  void SetText(const DString& t);
  int Count() const { return children.Numero(); }
  int GetCount() const { return Count(); }
  TTreeNodeAdv* Child(int i) const { return const_cast<TTreeNodeAdv*>(&children.fastgetc(i)); }
  // None for a top-level node.
  TTreeNodeAdv* iGetParent() const;
  TTreeNodeAdv* Parent() const { return iGetParent(); }
  bool Selected() const;
  void SetSelected(bool select);
  // The state as read: 1 through the view's default mode, 2 as 3 when every
  // child fits in the partial count.
  int iGetExpanded() const;
  bool Expanded() const { return iGetExpanded() != 0; }
  bool HasChildren() const { return Count() > 0; }

  // ---- navigation ----
  TTreeNodeAdv* getFirstChild() const;
  TTreeNodeAdv* GetLastChild() const;
  TTreeNodeAdv* GetNext() const;  // next sibling
  TTreeNodeAdv* GetPrev() const;  // previous sibling
  TTreeNodeAdv* GetNextChild(TTreeNodeAdv* child) const;
  int IndexOf(const TTreeNodeAdv* child) const;
  int GetLevel() const;
  bool EsDescendienteDe(const TTreeNodeAdv* ancestor) const;
  TTreeNodeAdv* GetNextVisible() const;
  TTreeNodeAdv* GetPrevVisible() const;
  bool IsVisible(bool checkParent = true) const;
  // Shows first partial-count children and then a more-items row.
  bool MostrarItemVirtExpander() const;
  bool IsLastChild() const;

  // ---- expansion ----
  void Expand(bool recurse = false, bool all = false, int animate = -1);
  bool Collapse(bool all);
  void ExpandCollapse();
  void iSetExpanded(int state, int animate);
  bool FullCollapse();

  // ---- changes ----
  void MakeVisible();
  void Delete();
  void DeleteChildren();
  void DeleteChild(TTreeNodeAdv* child);
  void AddTool(int id);
  int ToolCount() const { return tools ? tools->Numero() : 0; }
  bool CustomSort(TTVCompare compare, intptr_t data, bool recurse = false);
  void CancelData();

  // ---- layout ----
  TRectIG DisplayRect(int kind) const;
  bool RectUnset() const { return rect.top == -12345 && rect.right == -12345 && rect.bottom == -12345; }
  void UnsetRect() { rect = TRectIG(0, -12345, -12345, -12345); }
  // The node and zone at a point in view pixels; null when no row is hit.
  TTreeNodeAdv* GetNodeAtAdv(const TPointIG& p, int& zone);
};

// Drag-and-drop state of the pointer code.
struct TTreeViewAdvDrag {
  double nextTime = 0;
  int32_t action = 0;
  int32_t interval = 200;
  bool running = false;
  TTreeNodeAdv* target = nullptr;
};

// The one animation of a view: rows moving, shrinking, growing. Defined in
// treeviewadv_anim.cpp.
class TTreeViewAdvAnim {
 public:
  explicit TTreeViewAdvAnim(TTreeViewAdv* v) : view(v) {}

  TTreeViewAdv* view;
  bool running = false;
  bool measuring = false;
  TTreeNodeAdv* source = nullptr;
  TTreeNodeAdv* dest = nullptr;
  TTreeNodeAdv* bumpedParent = nullptr;
  TTreeNodeAdv* sourceParentMore = nullptr;
  TTreeNodeAdv* destParentMore = nullptr;
  TPointIG floating{-1000, -1000};
  uint32_t startTime = 0;
  float duration = 3000;
  int32_t startScroll = 0;
  TPointIG sourcePoint{0, 0}, destPoint{0, 0};
  float sourceFactor = 1;
  float progress = 0;
  bool deleteAtEnd = false;
  bool collapsing = false;
  int8_t expandStyle = 0;
  int8_t parentStyle = 0;
  int32_t scrollAmount = 0;
  static constexpr int32_t kDurationSentinel = 3000;

  void SetDest(TTreeNodeAdv* node);
  void Start();
  void DoAnimateTimer();
  void Paint(IDC& idc, TTreeViewAdv& v);

  // Height factor of a node's own row (ownRow) or of its children.
  float GetItemHeightProp(const TTreeNodeAdv* node, bool ownRow) const {
    if (!running) return 1;
    if (node == source) return (ownRow && (expandStyle || collapsing)) ? 1 : sourceFactor;
    // The more-items rows make room for a row leaving or arriving.
    if (ownRow && node && node->moreItems && node->parent) {
      if (node->parent == sourceParentMore) return 1 + progress;
      if (node->parent == destParentMore) return 2 - progress;
    }
    if (ownRow && node == dest) return progress;
    if (!ownRow && dest && parentStyle && node == dest->parent) return progress;
    return 1;
  }
  bool isNode(const TTreeNodeAdv* node) const { return running && node && (node == source || node == dest); }
  void SetSource(TTreeNodeAdv* node, bool del) {
    source = node, deleteAtEnd = del, collapsing = false, expandStyle = 0, parentStyle = 0;
  }
  bool isNodeHided(const TTreeNodeAdv* node) const {
    return isNode(node) && !collapsing && !expandStyle && dest != nullptr;
  }
  // A node is going away: the animation keeps no pointer to it.
  void Forget(const TTreeNodeAdv* node) {
    if (source == node) source = nullptr;
    if (dest == node) dest = nullptr;
    if (bumpedParent == node) bumpedParent = nullptr;
    if (sourceParentMore == node) sourceParentMore = nullptr;
    if (destParentMore == node) destParentMore = nullptr;
  }

  // ---- animation internals (treeviewadv_anim.cpp) ----
  // Ends the run: the bumped parent's count goes back, the source is deleted
  // when marked, OnEndAnimation is called. endOfCollapse: the run reached its
  // end, so a collapse takes effect.
  void Stop(bool endOfCollapse);
  // The height the animation covers besides the distance moved, measured at
  // full size.
  float FullHeightToCover();
  // The animated half of the expand/collapse step: an expansion (target not
  // 0, style 1, or 2 for a node with a more-items row) opens the node at once
  // and grows its children; a collapse shrinks them and closes the node at
  // the end.
  void StartExpandCollapse(TTreeNodeAdv* node, int target, int8_t style);
};

// A plain function with its context word; the second argument of every call
// is the view's owner word.
template <class F>
struct TTreeCallback {
  F func = nullptr;
  void* ctx = nullptr;
  explicit operator bool() const { return func != nullptr; }
};

class TTreeViewAdv {
 public:
  TTreeViewAdv();
  virtual ~TTreeViewAdv();
  TTreeViewAdv(const TTreeViewAdv&) = delete;
  TTreeViewAdv& operator=(const TTreeViewAdv&) = delete;

  virtual TControl* Creat(TControl*) { return nullptr; }
  virtual void RepaintForceNow();

  // ---- Items ----
  class TTreeItemsAd {
   public:
    explicit TTreeItemsAd(TTreeViewAdv* v) : view(v) {}
    TTreeNodeAdv* AddChild(TTreeNodeAdv* parent, const DString& text, int index = -1, bool animate = false) {
      return view->iAddChild(parent, text, index, animate);
    }
    TTreeNode* AddChildVCL(TTreeNode* parent, const DString& text) {
      return view->iAddChild(view->BuscaNodeVCL(parent), text, -1, false);
    }
    void Clear() { view->iClear(); }
    TTreeNodeAdv* GetFirstNode() const { return view->root.getFirstChild(); }
    void Delete(TTreeNodeAdv* node, int mode = 0) { view->iDelete(node, mode); }

   private:
    TTreeViewAdv* view;
  };
  TTreeItemsAd* Items;  // owned

  // ---- colours and looks ----
  TColorIG colorBk{0xFFFFFFu};
  TColorIG colorBkInactive{TColorIG::kNull};
  TColorIG colorBorder{TColorIG::kNull};
  TColorIG colorSelBk{0xFF0000u};
  TColorIG colorSelText{0xFFFFFFu};
  TColorIG colorText{0x000000u};
  int8_t hideScrollBar = 1;
  int8_t neverShowScrollBar = 1;
  int32_t wheelLines = 3;
  TPenIG penLine;
  TPenIG penLineHi;
  int* animSetting;  // what doAnimations reads; the view's own by default
  TTreeNodeAdv* scrollToNode = nullptr;

  // ---- callbacks ----
  TTreeCallback<void (*)(void* ctx, void* owner, TTreeNodeAdv* node)> OnChange;
  TTreeCallback<void (*)(void* ctx, void* owner, TTreeNodeAdv* node, bool selected, bool hover, TColorIG& bk,
                         TColorIG& second, IDC& idc)>
      OnItemColors;
  TTreeCallback<int (*)(void* ctx, void* owner, TTreeNodeAdv* node)> OnGetDrawItemMode;
  TTreeCallback<bool (*)(void* ctx, void* owner, IDC& idc, TTreeNodeAdv* node, int flags, TRectIG& row,
                         const TRectIG& text, TColorIG bk)>
      OnDrawItemAdv;
  TTreeCallback<bool (*)(void* ctx, void* owner, IDC& idc, TTreeNodeAdv* node, bool selected, bool hover,
                         const TRectIG& area)>
      OnDrawItemBackground;
  TTreeCallback<void (*)(void* ctx, void* owner, IDC& idc, const TRectIG& area)> OnPostDraw;
  TTreeCallback<int (*)(void* ctx, void* owner, TTreeNodeAdv* node)> OnGetItemHeight;
  TTreeCallback<bool (*)(void* ctx, void* owner, TTreeNodeAdv* node)> OnGetItemVisible;
  TTreeCallback<void (*)(void* ctx, void* owner, TTreeNodeAdv* node, bool ctrl)> OnChecked;
  TTreeCallback<void (*)(void* ctx, void* owner, TTreeNodeAdv* node, int tool, TPointIG p)> OnToolClick;
  TTreeCallback<void (*)(void* ctx, void* owner)> OnEndAnimation;
  TTreeCallback<TDibIG* (*)(void* ctx, void* owner, TTreeNodeAdv* node, int& image, int& side, int& extra,
                            TRectIG& src)>
      OnGetNodeIcon;
  TTreeCallback<void (*)(void* ctx, void* owner)> OnInvalidate;
  TTreeCallback<void (*)(void* ctx, void* owner, TTreeNodeAdv* node, TColorIG& colour)> OnGetMoreColor;
  void* owner = nullptr;

  // ---- hosts ----
  TPaintBox* paintBox = nullptr;
  TFontIG fontPlain, fontBold, fontUnderline;
  int32_t rowFillAlpha = 128;
  int8_t defaultExpandMode = 2;
  int8_t visibilityMode = 1;  // 2: filter mode
  DString moreFormat;
  TScrollBar* vScroll = nullptr;
  TScrollBarAdv* overlayScroll = nullptr;  // owned
  TTreeView* vclTree = nullptr;
  TWinControl* hostPanel = nullptr;
  bool ownHosts = false;  // hostPanel, paintBox and vScroll were made by Init

  TTreeNodeAdv root;
  TTreeNodeAdv* hoverNode = nullptr;
  int32_t hoverZone = 0;
  TTreeNodeAdv* selectedNode = nullptr;
  TTreeNodeAdv* pendingTop = nullptr;
  TTreeNodeAdv* editPending = nullptr;
  TTreeNodeAdv* editedNode = nullptr;
  TTreeNodeAdv moreNode;
  TTreeViewAdvAnim anim;
  TPointIG mouseDownPoint{-1000, -1000}, lastPoint{-1000, -1000}, secondPoint{-1000, -1000};
  int8_t mouseDown = 0, focused = 0, unfocusedColour = 1;
  VectorP<TTreeNodeAdv> selections{10, 1000, false};
  TTreeNodeAdv* mouseDownNode = nullptr;
  int32_t mouseDownZone = 0;
  int8_t scrollUpdating = 1, repaintNeeded = 0;
  int32_t continuousRedraw = 0;
  TDibIG *checkImage = nullptr, *checkImageHover = nullptr;
  TDibIG *toolsImage = nullptr, *toolsImageHover = nullptr, *toolsImagePressed = nullptr;
  TDibIG* iconImage = nullptr;
  bool iconImageOwned = false;
  TDibIG *expandImage = nullptr, *expandImageHover = nullptr;
  int32_t iconSize = 16;
  int32_t rowHeight = 18, indentStart = 8, indentStep = 16, expanderWidth = 16;
  float scale = 0;
  int32_t indentFactor = 0;
  int8_t editingAllowed = 0;
  int16_t cursorLock = 0;
  int ownAnimSetting = 1;
  TRectIG treeArea{0, 0, 0, 0};
  int32_t scrollOffset = 0, scrollMax = 0;
  DString fontName;
  uint32_t lastDblClick = 0;
  int32_t editToken = 0;
  TTreeViewAdvDrag drag;

  // ---- set-up ----
  void Init(TPaintBox* box, TScrollBar* bar, TTreeView* tree);
  void ActivaAdv(bool on);
  bool useOldTree() const { return vclTree && vclTree->Visible; }
  TControl* GetVControl() const { return paintBox; }
  void SetFont(const char* name);
  void SetScale(float s, float factor);
  int GetScale() const { return int(scale); }
  void SetCheckImage(TDibIG* normal, TDibIG* hover, int = 0) { checkImage = normal, checkImageHover = hover; }
  void SetToolsImage(TDibIG* normal, TDibIG* hover, TDibIG* pressed) {
    toolsImage = normal, toolsImageHover = hover, toolsImagePressed = pressed;
  }
  void SetExpandImage(TDibIG* normal, TDibIG* hover) { expandImage = normal, expandImageHover = hover; }
  void SetIconImages(TDibIG* strip, bool owned);

  // ---- nodes ----
  TTreeNodeAdv* iAddChild(TTreeNodeAdv* parent, const DString& text, int index, bool animate);
  void iClear();
  void iDelete(TTreeNodeAdv* node, int mode);
  // The new node arrives where a row marked to move left (a move).
  void AnimateInsertion(TTreeNodeAdv* node);
  TTreeNodeAdv* BuscaNodeVCL(TTreeNode* node) const { return static_cast<TTreeNodeAdv*>(node); }
  TTreeNode* Get_Virt_VCLnode(TTreeNodeAdv* node) const { return node; }
  TTreeNodeAdv* BuscaNodoData(intptr_t data);
  // The list that holds the node: its parent's children, or the root's.
  VectorP<TTreeNodeAdv>& Holder(const TTreeNodeAdv* node) { return node->parent ? node->parent->children : root.children; }
  int VisibleChildren(const TTreeNodeAdv* node);
  void FullCollapse();
  void RecalcItemsVisibles();
  // The node's every pointer held by the view is cleared.
  void ForgetNode(TTreeNodeAdv* node);

  // ---- selection ----
  TTreeNodeAdv* Selected() const { return selectedNode; }
  void SetSelected(TTreeNodeAdv* node) { iSetSelected(node, true, false); }
  void iSetSelected(TTreeNodeAdv* node, bool select, bool flag);
  int SelectionCount() const;
  void ClearSelectionCount();
  TTreeNodeAdv* Selections(int i) const;
  bool InSelections(const TTreeNodeAdv* node) const { return node && selections.Busca_Numero(node) >= 0; }
  void Select(TTreeNodeAdv* const* nodes, int n);
  TTreeNodeAdv* TopItem() { return GetNodeAt(1, 1); }
  void iSetTopItemA(TTreeNodeAdv* node);
  int topPixels() const { return scrollOffset; }
  void SetTopPixels(int px) { scrollOffset = px; }
  void SetDragCursor(int c) { if (vclTree) vclTree->DragCursor = c; }
  void iSetVisible(bool v) { if (useOldTree()) vclTree->Visible = v; }

  // ---- animation setting ----
  int doAnimations() const { return animSetting ? *animSetting : 0; }
  void SetDoAnimations(int v) { if (animSetting) *animSetting = v; }

  // ---- expansion ----
  // target -1 toggles; animate 0 none, -1 or 1 when allowed.
  void DoClickExpandCollapse(TTreeNodeAdv* node, int target, int animate);
  bool isItemVisible(const TTreeNodeAdv* node, int index, bool checkParent);
  void iMakeVisible(TTreeNodeAdv* node);
  void iMakeVisibleExp(TTreeNodeAdv* node);

  // ---- bounds ----
  int Left() const { return GetVControl() ? GetVControl()->Left() : 0; }
  int Top() const { return GetVControl() ? GetVControl()->Top() : 0; }
  int Width() const { return GetVControl() ? GetVControl()->Width() : 0; }
  int Height() const { return GetVControl() ? GetVControl()->Height() : 0; }

  // ---- painting ----
  void Invalidate();
  void ReInvalidate(int interval);
  void SetContinuousRedraw(bool on, int interval);
  void OnPaint(TPaintBox* sender);
  void OnPaint2(IDC& idc, const TRectIG& rect);
  void CalculaRectsItems();
  TColorIG GetBkColorTot(IDC& idc) const;
  TColorIG GetBkColorOver(IDC& idc) const;
  TPenIG& GetPenLin(bool highlighted) { return highlighted ? penLineHi : penLine; }
  int GetItemHeight(TTreeNodeAdv* node);
  void Calculate_subItemsH(TTreeNodeAdv* node, float factor);
  void CalculaSubRects(TTreeNodeAdv* node, TRectIG* expander, TRectIG* icon, TRectIG* check, TRectIG* text,
                       TRectIG* tools, TRectIG* toolsArea, bool highlight, float factor, float scale);

  // ---- pointer, keys, drag (treeviewadv_input.cpp) ----
  TTreeNodeAdv* GetNodeAt(int x, int y);
  TTreeNodeAdv* GetNodeAtAdv(const TPointIG& p, int& zone);
  void OnMouseDown(TControl* sender, TMouseButton button, TShiftState shift, int x, int y);
  void OnMouseMove(TControl* sender, TShiftState shift, int x, int y);
  void OnMouseUp(TControl* sender, TMouseButton button, TShiftState shift, int x, int y);
  void OnMouseLeave(TControl* sender);
  void OnDblClick(TControl* sender);
  void OnMouseWheel(TControl* sender, TShiftState shift, int wheel, int x, int y, bool& handled);
  void OnContextPopupT(void* sender, int x, int y, bool& handled);
  void vScroll_OnChange(TScrollBar* sender);
  void OnEnterFocus();
  void OnExitFocus();
  void DoKeyUp(int key);
  void SetFocus();
  void BeginDrag(bool immediate, int threshold);
  void SetOverNode(TTreeNodeAdv* node);
  void End_TextEditor(bool accept);

  // ---- animation (treeviewadv_anim.cpp) ----
  void SetAnimSource(TTreeNodeAdv* node, bool del);
  void CancelAnimate();
  bool isAnimating() const { return anim.running || anim.measuring; }
  void DoAnimateTimer();

  // ---- kept for owners written for the library tree ----
  void iBeginUpdate() {}
  void iEndUpdate() {}
  void iSetTopItemV(TTreeNode*) {}
  void iSetStateImages(void*) {}
  void DoKeyDown(int) {}
  void Debug_Anim_Start() {}
  int iGetCount() const { return 0; }
  TTreeNode* iGetItemsItem(int) const { return nullptr; }

  // ---- layout and paint internals (treeviewadv_pinta.cpp) ----
  float CalcRectItem(TRectIG& out, const TRectIG& area, float y, int level, float factor, TTreeNodeAdv* node);
  void Pinta_SubItems(TTreeNodeAdv* node, IDC& idc, const TRectIG& area, float& y, int level, TColorIG parentColour,
                      int bottom, int& widest, int flags, float factor, bool focused);
  void Pinta_Item(TTreeNodeAdv* node, IDC& idc, const TRectIG& area, float& y, int level, TColorIG parentColour,
                  int bottom, int& widest, int flags, float factor, bool focused, int& shown);
  void Pinta_Lineas_Arbol_Item(IDC& idc, TTreeNodeAdv* node, const TRectIG& expander, const TRectIG& text,
                               const TRectIG& row, bool hover, bool pressed);
  void Pinta_Expander(IDC& idc, TTreeNodeAdv* node, int x0, int ym, const TRectIG& row, bool hover);
  void Pinta_Icono(IDC& idc, TTreeNodeAdv* node, TDibIG* bitmap, const TRectIG& src, TRectIG& icon, TRectIG& text,
                   int image, int side, int extra);
  void Pinta_Check(IDC& idc, TTreeNodeAdv* node, const TRectIG& check);
  void Pinta_Tools(IDC& idc, TTreeNodeAdv* node, const TRectIG& tools, const TRectIG& area, TColorIG bk, int hover,
                   bool pressed);
  void PrepareMoreNode(TTreeNodeAdv* parent);
  void LayoutChildren(TTreeNodeAdv* node, const TRectIG& area, float& y, int level);
  static void DelayedRepaint(void* view, void* sender);
  void CancelRepaints();
  void MarkSelectedAncestry();
  bool secondPass = false;
  int paintPasses = 0;  // passes of the last paint, for owners that measure

  // ---- pointer internals (treeviewadv_input.cpp) ----
  // The in-place editor (made on first use) and the posted calls of the
  // pointer code; its end deletes the one and withdraws the others.
  struct TInputHolder {
    explicit TInputHolder(TTreeViewAdv* v) : view(v) {}
    ~TInputHolder();
    TInputHolder(const TInputHolder&) = delete;
    TInputHolder& operator=(const TInputHolder&) = delete;
    TTreeViewAdv* view;
    TEdit* editor = nullptr;
  };
  TInputHolder input{this};
  // Posted 800 ms after a press on a row's text; the sender is the edit
  // token of that press, so a start from a cancelled press does nothing.
  void OnStartEditor3(void* token);
  void CancelPendingEdit();
  // Drag over the tree: state 0 enters, 1 leaves, 2 moves.
  void OnDragOver(TControl* sender, TControl* source, int x, int y, TDragState state, bool& accept);
  void OnDragDrop(TControl* sender, TControl* source, int x, int y);
  void DragOverAutoScrollExpand(int x, int y);
  void StopDragTimer();
  void OnTimerDropOver(void* sender);
  // Depth-first positions of every node, for a shift-click range.
  void RenumberPreorder();
  void FireChange();
};
