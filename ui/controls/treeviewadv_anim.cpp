// The tree view's one animation: rows moving, shrinking away, and children
// growing into view or shrinking away. It has no timer: the paint pass calls
// a step and asks for the next paint at once while the animation runs.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/runtime/procid.h"
#include "foundation/runtime/tickcount.h"
#include "ui/controls/treeviewadv.h"

namespace {

// Slow at both ends, so a row neither jumps away nor lands with a jolt.
float TvEase(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// Pixels per millisecond at scale 1: long moves take longer, up to a cap.
constexpr float kTvAnimSpeed = 0.13f;
constexpr float kTvAnimExpandSpeedFactor = 4;
constexpr float kTvAnimExpandMaxMs = 1001;
constexpr float kTvAnimMoveMaxMs = 3001;
constexpr float kTvAnimMinMs = 10;
// A shrinking row with no children still takes a visible moment.
constexpr int kTvAnimMinShrinkHeight = 33;

int TvAnimViewHeight(const TTreeViewAdv& v) {
  return v.paintBox ? v.Height() : v.treeArea.bottom - v.treeArea.top;
}

}  // namespace

void TTreeViewAdvAnim::SetDest(TTreeNodeAdv* node) {
  dest = node;
  Start();
}

void TTreeViewAdvAnim::StartExpandCollapse(TTreeNodeAdv* node, int target, int8_t style) {
  SetSource(node, false);
  dest = nullptr;
  if (target) {
    expandStyle = style;
    node->expanded = int8_t(target);
  } else {
    collapsing = true;
  }
  Start();
}

void TTreeViewAdvAnim::Start() {
  if (running) DebugBreak_Adv();
  if (!source) {
    running = false;
    return;
  }
  running = true;
  duration = kDurationSentinel;
  startTime = GetTickCountAdv();
  scrollAmount = 0;
  sourceFactor = expandStyle ? 0 : 1;
  progress = 0;
  floating = TPointIG(-1000, -1000);
  sourceParentMore = destParentMore = nullptr;
  view->iMakeVisibleExp(source);
  if (!dest) return;
  view->iMakeVisibleExp(dest);
  TTreeNodeAdv* sp = source->iGetParent();
  TTreeNodeAdv* dp = dest->iGetParent();
  if (sp == dp) {
    // The moving row stays within the shown part of its parent.
    if (sp && sp->iGetExpanded() == 2) {
      sp->partialCount++;
      bumpedParent = sp;
    }
  } else {
    if (sp && deleteAtEnd && sp->MostrarItemVirtExpander()) sourceParentMore = sp;
    if (dp && dp->MostrarItemVirtExpander()) destParentMore = dp;
  }
}

void TTreeViewAdvAnim::Stop(bool endOfCollapse) {
  running = false;
  if (bumpedParent) {
    bumpedParent->partialCount--;
    bumpedParent = nullptr;
  }
  if (source && endOfCollapse && collapsing) source->expanded = 0;
  TTreeNodeAdv* gone = (source && deleteAtEnd) ? source : nullptr;
  source = nullptr;
  // An ended move must not turn the next expansion into a move.
  dest = nullptr;
  sourceParentMore = destParentMore = nullptr;
  if (gone) view->iDelete(gone, 0);
  if (view->OnEndAnimation) view->OnEndAnimation.func(view->OnEndAnimation.ctx, view->owner);
}

float TTreeViewAdvAnim::FullHeightToCover() {
  // Measured as if nothing were animated: the rows at their final size.
  const bool wasRunning = running;
  running = false;
  float h = 0;
  if (!dest) {
    h = float(std::max(view->GetItemHeight(source), kTvAnimMinShrinkHeight));
    if (source->iGetExpanded()) {
      view->Calculate_subItemsH(source, 1);
      h += source->subItemsH;
    }
  } else if (parentStyle && dest->parent) {
    const int8_t style = parentStyle;
    parentStyle = 0;
    view->Calculate_subItemsH(dest->parent, 1);
    h = dest->parent->subItemsH;
    parentStyle = style;
  }
  running = wasRunning;
  return h;
}

void TTreeViewAdvAnim::DoAnimateTimer() {
  if (!source) {
    running = false;
    if (view->OnEndAnimation) view->OnEndAnimation.func(view->OnEndAnimation.ctx, view->owner);
    return;
  }
  // A row that is no longer laid out cannot be animated.
  if (source->RectUnset() || (dest && dest->RectUnset())) {
    Stop(false);
    return;
  }
  const TRectIG rs = source->DisplayRect(2);
  sourcePoint = TPointIG(rs.left, rs.top);
  destPoint = sourcePoint;
  if (dest) {
    const TRectIG rd = dest->DisplayRect(2);
    destPoint = TPointIG(rd.left, rd.top);
  }
  const TPointIG d(destPoint.x - sourcePoint.x, destPoint.y - sourcePoint.y);
  if (floating == TPointIG(-1000, -1000)) floating = sourcePoint;

  if (duration == float(kDurationSentinel)) {
    const float length = std::max(float(std::abs(d.y)), FullHeightToCover());
    float speed = kTvAnimSpeed * view->scale;
    float maxMs = kTvAnimMoveMaxMs;
    if (expandStyle || collapsing) {
      speed *= kTvAnimExpandSpeedFactor;
      maxMs = kTvAnimExpandMaxMs;
    }
    duration = std::clamp(speed > 0 ? length / speed : maxMs, kTvAnimMinMs, maxMs);
    if (dest) {
      const TRectIG rd = dest->DisplayRect(2);
      const int h = TvAnimViewHeight(*view);
      if (rd.top < 0)
        scrollAmount = -rd.top;
      else if (rd.bottom > h)
        scrollAmount = h - rd.bottom;
    }
    startScroll = view->scrollOffset;
  }

  const uint32_t elapsed = GetTickCountAdv() - startTime;
  if (float(elapsed) > duration) {
    Stop(true);
    return;
  }
  const float p = TvEase(float(elapsed) / duration);
  progress = p;
  if (expandStyle)
    sourceFactor = p;
  else if (dest && !deleteAtEnd)
    sourceFactor = 1;
  else
    sourceFactor = 1 - p;
  floating = TPointIG(sourcePoint.x + int32_t(d.x * p), sourcePoint.y + int32_t(d.y * p));

  if (scrollAmount && dest) {
    const TRectIG rd = dest->DisplayRect(2);
    if (rd.top >= 0 && rd.bottom <= TvAnimViewHeight(*view)) return;
    view->scrollOffset = startScroll - int32_t(scrollAmount * p);
  }
}

void TTreeViewAdvAnim::Paint(IDC& idc, TTreeViewAdv& v) {
  if (!running || !dest || floating.y < -499) return;
  // Painted as an ordinary row: with the destination set it would be a ghost.
  TTreeNodeAdv* row = dest;
  const int32_t top = row->rect.top, bottom = row->rect.bottom;
  dest = nullptr;
  float y = float(floating.y);
  int widest = 0, shown = 0;
  v.Pinta_Item(row, idc, v.treeArea, y, row->GetLevel(), v.colorBk, v.treeArea.bottom, widest, eFlagPaintPlain, 1.0f,
               true, shown);
  row->rect.top = top;
  row->rect.bottom = bottom;
  dest = row;
}

void TTreeViewAdv::DoAnimateTimer() {
  if (anim.running) anim.DoAnimateTimer();
}
