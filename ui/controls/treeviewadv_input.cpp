// The tree view's answers to the pointer, the wheel and the keys: hit zones,
// single and multiple selection, clicks on the parts of a row, renaming a
// row after a long press, scrolling by dragging and by the wheel, and the
// automatic scrolling and expanding while something is dragged over it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/tickcount.h"
#include "platform/vcl/edit.h"
#include "ui/controls/treeviewadv.h"
#include "ui/controls/scrollbaradv.h"

namespace {

bool TvInside(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A long press opens the editor; a press this soon after a double click
// belongs to it.
constexpr int kTvLongPressMs = 800;
constexpr uint32_t kTvDblClickCancelsAnimMs = 700;
constexpr uint32_t kTvDblClickKeepsFocusMs = 3000;
constexpr uint32_t kTvDblClickSecondPressMs = 200;
// Movement that still counts as holding still, summed over x and y.
constexpr int kTvEditSlop = 2;

// Drag actions.
enum { eTvDragNone, eTvDragScrollUp, eTvDragScrollDown, eTvDragExpand, eTvDragExpandAll, eTvDragWait };
constexpr int kTvDragEdge = 20;
constexpr double kTvDragScrollDelayMs = 1000;
constexpr double kTvDragNodeDelayMs = 2000;
constexpr int kTvDragFirstInterval = 200;
constexpr int kTvDragStepInterval = 10;
constexpr int kTvDragFastestInterval = 30;

// Windows virtual-key codes of the keys the tree answers.
constexpr int kTvKeyBack = 8, kTvKeyUp = 38, kTvKeyDown = 40, kTvKeyEnter = 13, kTvKeyEscape = 27;

}  // namespace

// ---- hit testing ----

TTreeNodeAdv* TTreeNodeAdv::GetNodeAtAdv(const TPointIG& p, int& zone) {
  if (RectUnset()) return nullptr;
  // The rectangle spans the subtree; any x left or right of the text counts.
  TRectIG span = rect;
  span.left = 0;
  span.right += 2000;
  if (!TvInside(span, p)) return nullptr;
  if (iGetExpanded())
    for (int i = 0; i < Count(); i++)
      if (TTreeNodeAdv* hit = Child(i)->GetNodeAtAdv(p, zone)) return hit;
  zone = eZonaTreeRow;
  if (!view) return this;
  TRectIG expander, icon, check, text, tools, toolsArea;
  const bool highlight = this == view->hoverNode || this == view->selectedNode;
  view->CalculaSubRects(this, &expander, &icon, &check, &text, &tools, &toolsArea, highlight, 1, view->scale);
  if (TvInside(expander, p)) zone = eZonaTreeExpander;
  if (TvInside(text, p)) zone = eZonaTreeText;
  if (TvInside(check, p)) zone = eZonaTreeCheck;
  if (TvInside(icon, p)) zone = eZonaTreeIcon;
  if (TvInside(tools, p) && tools.bottom > tools.top)
    zone = eZonaTreeTool0 + (p.x - tools.left) / (tools.bottom - tools.top);
  if (zone == eZonaTreeRow && iGetExpanded() == 2 && p.y >= rect.bottom - view->rowHeight) zone = eZonaTreeMore;
  return this;
}

TTreeNodeAdv* TTreeViewAdv::GetNodeAtAdv(const TPointIG& p, int& zone) {
  zone = eZonaTreeRow;
  // The root is never hit; its rows are tried at once, so hit testing works
  // after a layout without a paint too.
  for (int i = 0; i < root.Count(); i++)
    if (TTreeNodeAdv* hit = root.Child(i)->GetNodeAtAdv(p, zone)) return hit;
  return nullptr;
}

TTreeNodeAdv* TTreeViewAdv::GetNodeAt(int x, int y) {
  int zone;
  return GetNodeAtAdv(TPointIG(x, y), zone);
}

// ---- selection ----

void TTreeViewAdv::FireChange() {
  if (OnChange)
    OnChange.func(OnChange.ctx, owner, selectedNode);
  else if (vclTree && !vclTree->Visible && vclTree->OnChange)
    vclTree->OnChange(paintBox, selectedNode);
}

namespace {

void TvNumber(TTreeNodeAdv* node, int& next) {
  node->preorder = next++;
  for (int i = 0; i < node->Count(); i++) TvNumber(node->Child(i), next);
}

bool TvAddRange(TTreeNodeAdv* node, int lo, int hi, VectorP<TTreeNodeAdv>& list, TTreeNodeAdv* root) {
  bool added = false;
  if (node != root && node->preorder >= lo && node->preorder <= hi && list.Busca_Numero(node) < 0) {
    list.Anyade(node);
    added = true;
  }
  for (int i = 0; i < node->Count(); i++) added |= TvAddRange(node->Child(i), lo, hi, list, root);
  return added;
}

}  // namespace

void TTreeViewAdv::RenumberPreorder() {
  int next = 0;
  TvNumber(&root, next);
}

// ---- pointer ----

void TTreeViewAdv::OnMouseDown(TControl* sender, TMouseButton button, TShiftState shift, int x, int y) {
  const TPointIG p(x, y);
  if (button == mbLeft && overlayScroll && overlayScroll->OnMouseDown(p)) {
    Invalidate();
    return;
  }
  // The class library reports a double click before the press that made it.
  if (shift.Contains(ssDouble) && button == mbLeft) OnDblClick(sender);
  const uint32_t now = GetTickCountAdv();
  const uint32_t sinceDbl = now - lastDblClick;
  if (isAnimating() && sinceDbl > kTvDblClickCancelsAnimMs) CancelAnimate();
  int zone;
  TTreeNodeAdv* node = GetNodeAtAdv(p, zone);
  mouseDown = 1;
  mouseDownZone = zone;
  if (sinceDbl > kTvDblClickKeepsFocusMs) SetFocus();
  if (zone == eZonaTreeText && sinceDbl < kTvDblClickSecondPressMs) return;
  mouseDownPoint = lastPoint = p;
  mouseDownNode = node;

  bool changed = false;
  const bool ctrl = shift.Contains(ssCtrl), shiftKey = shift.Contains(ssShift);
  if (ctrl && node) {
    if (!InSelections(node)) {
      if (selections.Numero() == 0 && selectedNode && selectedNode != node) selections.Anyade(selectedNode);
      selections.Anyade(node);
      selectedNode = node;
    } else {
      selections.EliminaP_sinDelete(node);
      const int left = selections.Numero();
      selectedNode = left > 0 ? &selections.Ultimo() : nullptr;
      // One node is held by the selected node alone.
      if (left == 1) selections.Vacia(false);
    }
    changed = true;
  } else if (shiftKey && node) {
    if (selectedNode && node != selectedNode) {
      RenumberPreorder();
      const int lo = std::min(node->preorder, selectedNode->preorder);
      const int hi = std::max(node->preorder, selectedNode->preorder);
      changed = TvAddRange(&root, lo, hi, selections, &root);
    }
  } else if (!ctrl && !shiftKey) {
    const bool wasSelected = InSelections(node);
    if (node && node != selectedNode && !wasSelected && (zone == eZonaTreeText || zone == eZonaTreeIcon)) {
      selections.Vacia(false);
      selectedNode = node;
      changed = true;
    }
    if (editingAllowed && node && !wasSelected && zone == eZonaTreeText && vclTree && !vclTree->ReadOnly &&
        vclTree->OnEditing) {
      bool allow = false;
      vclTree->OnEditing(paintBox, selectedNode, allow);
      if (allow) {
        editPending = selectedNode;
        editToken++;
        PostExecuteG(TNotifyClosure::Of<&TTreeViewAdv::OnStartEditor3>(this),
                     reinterpret_cast<void*>(intptr_t(editToken)), kTvLongPressMs);
      }
    }
    if (zone >= eZonaTreeTool0 || zone == eZonaTreeMore) Invalidate();
  }

  if (vclTree && vclTree->OnMouseDown) vclTree->OnMouseDown(paintBox, button, shift, x, y);
  if (vclTree && vclTree->OnStartDrag) vclTree->OnStartDrag(paintBox);
  if (changed) {
    Invalidate();
    FireChange();
  }
}

void TTreeViewAdv::OnMouseMove(TControl* sender, TShiftState shift, int x, int y) {
  (void)sender;
  const TPointIG p(x, y);
  if (overlayScroll) {
    bool repaint = false;
    const bool taken = overlayScroll->OnMouseMove(p, shift.Contains(ssLeft), repaint);
    if (repaint) Invalidate();
    if (taken) return;
  }
  int zone;
  TTreeNodeAdv* node = GetNodeAtAdv(p, zone);
  if (editPending && std::abs(x - mouseDownPoint.x) + std::abs(y - mouseDownPoint.y) > kTvEditSlop) CancelPendingEdit();
  if (shift.Contains(ssLeft) && ((vScroll && vScroll->Visible()) || scrollOffset != 0)) {
    scrollOffset = std::clamp(scrollOffset - (y - lastPoint.y), 0, std::max(scrollMax, 0));
    Invalidate();
  }
  lastPoint = p;
  if (node != hoverNode || zone != hoverZone) {
    hoverNode = node;
    hoverZone = zone;
    Invalidate();
  }
  if (cursorLock == 0 && paintBox) paintBox->SetCursor(zone == eZonaTreeMore ? crHandPoint : crDefault);
  if (vclTree && vclTree->OnMouseMove) vclTree->OnMouseMove(paintBox, shift, x, y);
}

void TTreeViewAdv::OnMouseUp(TControl* sender, TMouseButton button, TShiftState shift, int x, int y) {
  (void)sender;
  const TPointIG p(x, y);
  if (button == mbLeft && overlayScroll && overlayScroll->OnMouseUp(p)) {
    lastPoint = p;
    Invalidate();
    return;
  }
  lastPoint = p;
  mouseDown = 0;
  secondPoint = TPointIG(-1000, -1000);
  int zone;
  TTreeNodeAdv* node = GetNodeAtAdv(p, zone);
  if (button == mbLeft && node && node == mouseDownNode && zone == mouseDownZone) {
    if (zone == eZonaTreeExpander) {
      DoClickExpandCollapse(node, -1, 1);
    } else if (zone == eZonaTreeMore) {
      node->iSetExpanded(3, 0);
    } else if (zone == eZonaTreeCheck) {
      if (OnChecked) OnChecked.func(OnChecked.ctx, owner, node, shift.Contains(ssCtrl));
      Invalidate();
    } else if (zone >= eZonaTreeTool0) {
      const int n = zone - eZonaTreeTool0;
      if (OnToolClick && n < node->ToolCount()) OnToolClick.func(OnToolClick.ctx, owner, node, (*node->tools)[n], p);
    } else if (zone == eZonaTreeIcon || zone == eZonaTreeText) {
      if (OnToolClick) OnToolClick.func(OnToolClick.ctx, owner, node, zone == eZonaTreeIcon ? -1 : -2, p);
    }
  }
  if (mouseDownZone >= eZonaTreeTool0) Invalidate();
  CancelPendingEdit();
  mouseDownNode = nullptr;
  if (vclTree && vclTree->OnMouseUp) vclTree->OnMouseUp(paintBox, button, shift, x, y);
}

void TTreeViewAdv::OnDblClick(TControl* sender) {
  (void)sender;
  lastDblClick = GetTickCountAdv();
  CancelPendingEdit();
  if ((mouseDownZone == eZonaTreeText || mouseDownZone == eZonaTreeIcon) && vclTree && vclTree->OnDblClick)
    vclTree->OnDblClick(paintBox);
}

void TTreeViewAdv::OnMouseLeave(TControl* sender) {
  (void)sender;
  // A bar that hides on leaving asks for a repaint at every leave; the row
  // under the pointer must still lose its highlight then.
  if (overlayScroll && overlayScroll->OnMouseLeave()) Invalidate();
  if (vclTree && vclTree->OnMouseLeave) vclTree->OnMouseLeave(paintBox);
  if (hoverNode) {
    hoverNode = nullptr;
    hoverZone = 0;
    Invalidate();
  }
}

void TTreeViewAdv::OnMouseWheel(TControl* sender, TShiftState shift, int wheel, int x, int y, bool& handled) {
  (void)sender;
  (void)shift;
  if (!TvInside(treeArea, TPointIG(x, y))) return;
  handled = true;
  // The overlay bar stands for the hidden library bar whenever there is
  // something to scroll.
  if ((vScroll && vScroll->Visible()) || scrollOffset != 0 || scrollMax > 0) {
    const int step = wheelLines * rowHeight;
    scrollOffset = std::clamp(scrollOffset + (wheel > 0 ? -step : step), 0, std::max(scrollMax, 0));
    Invalidate();
  }
}

void TTreeViewAdv::OnContextPopupT(void* sender, int x, int y, bool& handled) {
  (void)sender;
  if (vclTree && vclTree->OnContextPopup) vclTree->OnContextPopup(paintBox, x, y, handled);
}

void TTreeViewAdv::vScroll_OnChange(TScrollBar* sender) {
  if (scrollUpdating || !sender) return;
  int pos = sender->Position();
  const int last = sender->Max() - sender->PageSize();
  if (pos > last) {
    pos = std::max(last, sender->Min());
    scrollUpdating = 1;
    sender->SetPosition(pos);
    scrollUpdating = 0;
  }
  scrollOffset = pos;
  Invalidate();
}

void TTreeViewAdv::OnEnterFocus() {
  focused = 1;
  Invalidate();
}

void TTreeViewAdv::OnExitFocus() {
  focused = 0;
  Invalidate();
}

void TTreeViewAdv::SetFocus() {
  // The focus events of the host set the focused look.
  if (hostPanel && hostPanel->Visible()) hostPanel->SetFocus();
}

void TTreeViewAdv::SetOverNode(TTreeNodeAdv* node) {
  if (node == hoverNode && hoverZone == eZonaTreeText) return;
  hoverNode = node;
  hoverZone = eZonaTreeText;
  Invalidate();
}

void TTreeViewAdv::BeginDrag(bool immediate, int threshold) {
  if (paintBox) paintBox->BeginDrag(immediate, threshold);
  mouseDownNode = nullptr;
}

// ---- keys ----

void TTreeViewAdv::DoKeyUp(int key) {
  if (!selectedNode) return;
  TTreeNodeAdv* next = nullptr;
  if (key == kTvKeyDown)
    next = selectedNode->GetNextVisible();
  else if (key == kTvKeyUp)
    next = selectedNode->GetPrevVisible();
  else if (key == kTvKeyBack)
    next = selectedNode->iGetParent();
  if (!next) return;
  iSetSelected(next, true, false);
  FireChange();
}

// ---- renaming in place ----

void TTreeViewAdv::CancelPendingEdit() {
  if (!editPending) return;
  editPending = nullptr;
  editToken++;
}

void TTreeViewAdv::OnStartEditor3(void* token) {
  if (int32_t(reinterpret_cast<intptr_t>(token)) != editToken || !editPending || !vclTree || !vclTree->OnEditing)
    return;
  bool allow = false;
  vclTree->OnEditing(paintBox, editPending, allow);
  if (!allow) return;
  TWinControl* host = hostPanel ? hostPanel : (paintBox ? paintBox->Parent() : nullptr);
  if (!host || !paintBox) return;
  if (!input.editor) {
    input.editor = new TEdit(host);
    input.editor->OnExit = [this](TControl*) { End_TextEditor(true); };
    input.editor->OnKeyDown = [this](TControl*, int& key, TShiftState) {
      if (key == kTvKeyEnter || key == kTvKeyEscape) {
        const bool accept = key == kTvKeyEnter;
        key = 0;
        End_TextEditor(accept);
      }
    };
  }
  editedNode = editPending;
  editPending = nullptr;
  const TRectIG text = editedNode->DisplayRect(3);
  // The editor sits on the host, the rows on the paint box inside it.
  const int left = text.left + (paintBox->Parent() == host ? paintBox->Left() : 0);
  const int top = text.top + (paintBox->Parent() == host ? paintBox->Top() : 0);
  input.editor->SetBounds(left, top, std::max(paintBox->Width() - text.left, 20), rowHeight + 2);
  input.editor->SetText(editedNode->text.c_str());
  input.editor->SetVisible(true);
  input.editor->SetFocus();
}

void TTreeViewAdv::End_TextEditor(bool accept) {
  TEdit* edit = input.editor;
  // Hiding the editor takes its focus away, which calls here again.
  if (!edit || (!editedNode && !edit->Visible())) return;
  TTreeNodeAdv* node = editedNode;
  editedNode = nullptr;
  std::string text = edit->Text();
  edit->SetVisible(false);
  // The owner renames the node, or refuses, in its handler.
  if (accept && node && text != node->text.c_str() && vclTree && vclTree->OnEdited)
    vclTree->OnEdited(paintBox, node, text);
  SetFocus();
  Invalidate();
}

TTreeViewAdv::TInputHolder::~TInputHolder() {
  CancelPostExecute(TNotifyClosure::Of<&TTreeViewAdv::OnStartEditor3>(view));
  CancelPostExecute(TNotifyClosure::Of<&TTreeViewAdv::OnTimerDropOver>(view));
  delete editor;
}

// ---- dragging over the tree ----

void TTreeViewAdv::StopDragTimer() {
  drag.action = eTvDragNone;
  drag.target = nullptr;
  if (!drag.running) return;
  drag.running = false;
  CancelPostExecute(TNotifyClosure::Of<&TTreeViewAdv::OnTimerDropOver>(this));
}

void TTreeViewAdv::OnDragOver(TControl* sender, TControl* source, int x, int y, TDragState state, bool& accept) {
  if (state == dsDragLeave)
    StopDragTimer();
  else
    DragOverAutoScrollExpand(x, y);
  if (vclTree && vclTree->OnDragOver) vclTree->OnDragOver(sender, source, x, y, state, accept);
}

void TTreeViewAdv::OnDragDrop(TControl* sender, TControl* source, int x, int y) {
  StopDragTimer();
  if (vclTree && vclTree->OnDragDrop) vclTree->OnDragDrop(sender, source, x, y);
}

void TTreeViewAdv::DragOverAutoScrollExpand(int x, int y) {
  int zone;
  TTreeNodeAdv* node = GetNodeAtAdv(TPointIG(x, y), zone);
  const double now = GetTickCountAdvD();
  double delay = kTvDragScrollDelayMs;
  const bool scrolling = drag.action == eTvDragScrollUp || drag.action == eTvDragScrollDown;
  if (node != drag.target && !scrolling) drag.nextTime = now + kTvDragNodeDelayMs;
  const int height = paintBox ? paintBox->Height() : treeArea.bottom;
  int action = eTvDragNone;
  if (y < kTvDragEdge) {
    action = eTvDragScrollUp;
  } else if (y >= height - kTvDragEdge) {
    action = eTvDragScrollDown;
  } else {
    if (!node) return;
    delay = kTvDragNodeDelayMs;
    if (zone == eZonaTreeMore)
      action = eTvDragExpandAll;
    else if (node->iGetExpanded())
      action = eTvDragWait;
    else if (node->HasChildren())
      action = eTvDragExpand;
  }
  if (action == eTvDragNone) {
    StopDragTimer();
    return;
  }
  if (!drag.running) {
    if (!scrolling) drag.nextTime = now + delay;
    drag.interval = kTvDragFirstInterval;
    drag.running = true;
    PostExecuteG(TNotifyClosure::Of<&TTreeViewAdv::OnTimerDropOver>(this), nullptr, drag.interval);
  }
  drag.target = node;
  drag.action = action;
}

void TTreeViewAdv::OnTimerDropOver(void* sender) {
  (void)sender;
  if (!drag.running) return;
  const double now = GetTickCountAdvD();
  if (drag.nextTime <= now) {
    drag.nextTime = 0;
    switch (drag.action) {
      case eTvDragScrollUp:
      case eTvDragScrollDown:
        if (drag.interval > kTvDragFastestInterval) drag.interval -= kTvDragStepInterval;
        if (vScroll) {
          const int step = drag.action == eTvDragScrollUp ? -rowHeight : rowHeight;
          vScroll->SetPosition(std::clamp(vScroll->Position() + step, vScroll->Min(), vScroll->Max()));
        }
        break;
      case eTvDragExpand:
      case eTvDragExpandAll:
      case eTvDragWait:
        if (drag.target && drag.action == eTvDragExpand) drag.target->Expand(false, false, -1);
        if (drag.target && drag.action == eTvDragExpandAll) drag.target->iSetExpanded(3, 0);
        drag.action = eTvDragNone;
        drag.nextTime = now + kTvDragNodeDelayMs;
        break;
    }
  }
  if (drag.running)
    PostExecuteG(TNotifyClosure::Of<&TTreeViewAdv::OnTimerDropOver>(this), nullptr, drag.interval);
}
