// Tree view: metrics, row layout and the paint pass.

#include <cmath>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/tickcount.h"
#include "ui/controls/treeviewadv.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/controls/pintautil.h"

namespace {
const TColorIG kWhite(0xFFFFFFu), kBlack(0x000000u), kMagenta(0xFF00FFu);

int Round(float v) { return int(std::lround(v)); }

TColorIG HalfWithWhite(TColorIG c) {
  return TColorIG((c.Red() + 255) / 2, (c.Green() + 255) / 2, (c.Blue() + 255) / 2);
}
}  // namespace

// ======== metrics ========

void TTreeViewAdv::SetScale(float s, float factor) {
  if (std::fabs(s - scale) < 0.1f && std::fabs(factor - float(indentFactor)) < 0.1f) return;
  scale = s;
  indentFactor = int(factor);
  rowHeight = int(18 * s);
  if (iconImage && rowHeight < iconSize + 2) rowHeight = iconSize + 2;
  indentStart = int(8 * s);
  indentStep = int(16 * s * factor);
  expanderWidth = int(16 * s);
  SetFont(nullptr);
  Invalidate();
}

int TTreeViewAdv::GetItemHeight(TTreeNodeAdv* node) {
  if (OnGetItemHeight && node != &moreNode) {
    const int h = OnGetItemHeight.func(OnGetItemHeight.ctx, owner, node);
    if (h >= -0.5) node->heightCache = h;
  }
  float h = float(node->heightCache);
  if (h < -0.1f) h = float(rowHeight);
  return int(h * anim.GetItemHeightProp(node, true));
}

void TTreeViewAdv::CalculaSubRects(TTreeNodeAdv* node, TRectIG* expander, TRectIG* icon, TRectIG* check,
                                   TRectIG* text, TRectIG* tools, TRectIG* toolsArea, bool highlight, float factor,
                                   float sc) {
  TRectIG r = node->rect;
  if (node->iGetExpanded() && factor > 0.999f) r.bottom = r.top + GetItemHeight(node);
  if (expander) *expander = TRectIG(r.left - expanderWidth, r.top, r.left - 1, r.bottom);
  int x = r.left;
  TRectIG c(0, 0, 0, 0);
  if (node->StateIndex >= 1) {
    const int side = int(float(iconSize) * sc);
    const int top = r.top + (r.Height() - side) / 2;
    c = TRectIG(x, std::max(top, r.top), std::min(x + side, r.right), std::min(top + side, r.bottom));
    x += side + 2;
  }
  if (check) *check = c;
  TRectIG ic(0, 0, 0, 0);
  if (iconSize > 0 || node->iconHeight > 0) {
    int w = int(float(node->iconWidth > 0 ? node->iconWidth : iconSize) * sc);
    int h = int(float(node->iconHeight > 0 ? node->iconHeight : iconSize) * sc);
    if (h > r.Height() - 2 && h > 0) {
      w = w * (r.Height() - 2) / h;
      h = r.Height() - 2;
    }
    if (w > r.Width() - 2 && w > 0) {
      h = h * (r.Width() - 2) / w;
      w = r.Width() - 2;
    }
    const int top = r.top + (r.Height() - h) / 2;
    ic = TRectIG(x, top, x + w, top + h);
    x += w + 3;
  }
  if (icon) *icon = ic;
  TRectIG t = r;
  t.left = x;
  TRectIG area(0, 0, 0, 0), tl(0, 0, 0, 0);
  const int n = node->ToolCount();
  if (highlight && n > 0) {
    const int k = int(sc);
    area = TRectIG(t.right - (16 * n + 4) * k, t.top, t.right, t.bottom);
    t.right = area.left;
    const int mid = (t.top + t.bottom) / 2;
    tl = TRectIG(area.left + 2, mid - 8 * k, area.right - 2, mid - 8 * k + 16 * k);
    if (node->toolsX >= 1) {
      const int dx = node->toolsX - tl.left;
      tl.left += dx, tl.right += dx, area.left += dx, area.right += dx;
    }
  }
  if (text) *text = t;
  if (tools) *tools = tl;
  if (toolsArea) *toolsArea = area;
}

TRectIG TTreeNodeAdv::DisplayRect(int kind) const {
  if (!view) return TRectIG(0, 0, 0, 0);
  TRectIG r = rect;
  if (r.EsVacio() || RectUnset()) return r;
  auto* self = const_cast<TTreeNodeAdv*>(this);
  if (kind == 0) r.left = 0;
  if (kind == 2) r.left = view->indentStart + GetLevel() * view->indentStep;
  if (kind == 3) view->CalculaSubRects(self, nullptr, nullptr, nullptr, &r, nullptr, nullptr, true, 1, view->scale);
  r.bottom = r.top + view->GetItemHeight(self);
  return r;
}

// ======== layout ========

void TTreeViewAdv::Calculate_subItemsH(TTreeNodeAdv* node, float factor) {
  node->subItemsH = 0;
  if (!node->iGetExpanded()) return;
  const float c = factor * anim.GetItemHeightProp(node, false);
  const bool style2 = anim.running && anim.source == node && anim.expandStyle == 2;
  int shown = 0;
  float sum = 0;
  for (int i = 0; i < node->Count(); ++i) {
    TTreeNodeAdv* child = node->Child(i);
    if (!isItemVisible(child, i, true)) continue;
    const float cf = style2 && shown < 11 ? factor : c;
    ++shown;
    Calculate_subItemsH(child, cf);
    sum += cf * (float(GetItemHeight(child)) + child->subItemsH);
  }
  if (node->MostrarItemVirtExpander()) sum += float(rowHeight);
  node->subItemsH = sum;
}

float TTreeViewAdv::CalcRectItem(TRectIG& out, const TRectIG& area, float y, int level, float factor,
                                 TTreeNodeAdv* node) {
  out = area;
  out.top = Round(y);
  out.left = expanderWidth + level * indentStep;
  y += factor * float(GetItemHeight(node));
  out.bottom = Round(y);
  return y;
}

void TTreeViewAdv::PrepareMoreNode(TTreeNodeAdv* parent) {
  moreNode.parent = parent;
  moreNode.moreItems = true;
  moreNode.ImageIndex = -1;
  moreNode.sideIconIndex = -1;
  moreNode.iconHeight = moreNode.iconWidth = -1;
  moreNode.visibleCache = 1;
  moreNode.expanded = 0;
}

void TTreeViewAdv::LayoutChildren(TTreeNodeAdv* node, const TRectIG& area, float& y, int level) {
  int shown = 0;
  for (int i = 0; i < node->Count(); ++i) {
    TTreeNodeAdv* child = node->Child(i);
    if (!isItemVisible(child, i, true) && child != anim.dest) {
      child->UnsetRect();
      continue;
    }
    ++shown;
    y = CalcRectItem(child->rect, area, y, level, 1, child);
    if (child->iGetExpanded()) LayoutChildren(child, area, y, level + 1);
    child->rect.bottom = Round(y);
  }
  if (node != &root && node->MostrarItemVirtExpander()) {
    PrepareMoreNode(node);
    y = CalcRectItem(moreNode.rect, area, y, level, 1, &moreNode);
  }
}

void TTreeViewAdv::CalculaRectsItems() {
  float y = 0;
  LayoutChildren(&root, TRectIG(0, 0, 1000, 1000), y, 0);
}

// ======== colours ========

TColorIG TTreeViewAdv::GetBkColorTot(IDC& idc) const {
  if (!colorBkInactive.EsNULL() && !idc.IsScreenshot() && (!focused || !unfocusedColour)) return colorBkInactive;
  return colorBk;
}

TColorIG TTreeViewAdv::GetBkColorOver(IDC& idc) const {
  const TColorIG c = GetBkColorTot(idc);
  const int d = c.MediaGris() <= 128 ? 40 : -40;
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  return TColorIG(clamp(c.Red() + d), clamp(c.Green() + d), clamp(c.Blue() + d));
}

// ======== painting ========

void TTreeViewAdv::OnPaint(TPaintBox* sender) {
  if (!sender) return;
  IDCPaintBox dc(sender, 1);
  const float s = IDC::GetDefaultScreenScale();
  SetScale(s, 1);
  dc.screenScale = s;
  OnPaint2(dc, TRectIG(0, 0, sender->Width(), sender->Height()));
}

void TTreeViewAdv::MarkSelectedAncestry() {
  struct Clear {
    static void Run(TTreeNodeAdv* n) {
      n->aboveSelection = 0;
      n->selectedDistance = 0;
      for (int i = 0; i < n->Count(); ++i) Run(n->Child(i));
    }
  };
  Clear::Run(&root);
  if (!selectedNode) return;
  int distance = 0;
  for (TTreeNodeAdv* n = selectedNode;; n = n->parent) {
    if (n != selectedNode) n->selectedDistance = distance;
    ++distance;
    auto& list = Holder(n);
    for (int i = 0; i < list.Numero() && &list[i] != n; ++i) list[i].aboveSelection = 1;
    if (!n->parent) break;
  }
}

void TTreeViewAdv::OnPaint2(IDC& idc, const TRectIG& rect) {
  paintPasses = 0;
  for (int round = 0; round < 8; ++round) {
    TRectIG area = rect;
    treeArea = rect;
    const TColorIG bk = GetBkColorTot(idc);
    RellenaRectIG(idc, area, bk);
    TRectIG frame = rect;
    const bool bordered = !colorBorder.EsNULL();
    if (bordered) {
      frame.right -= 1, frame.bottom -= 1;
      area = TRectIG(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    idc.SetFont(fontPlain, 0);
    idc.SetBkMode(1);
    MarkSelectedAncestry();

    // Rows repeat until their widths settle, as one row's width may widen
    // the rows around it.
    float y = 0;
    int widest = 0;
    for (int pass = 0; pass < 3; ++pass) {
      ++paintPasses;
      secondPass = false;
      y = float(area.top - scrollOffset);
      Calculate_subItemsH(&root, 1);
      widest = 0;
      Pinta_SubItems(&root, idc, area, y, 0, kWhite, area.bottom, widest, 0, 1, focused != 0);
      if (!secondPass) break;
      RellenaRectIG(idc, area, bk);
    }
    root.rect = area;
    root.rect.right = widest;

    const int areaH = area.Height();
    if (y < float(area.top) && scrollOffset > 0) {
      scrollOffset = std::max(0, int(float(scrollOffset) + y) - areaH);
      Invalidate();
    }
    if (scrollOffset < 0) {
      scrollOffset = 0;
      Invalidate();
    }
    if (OnPostDraw) OnPostDraw.func(OnPostDraw.ctx, owner, idc, area);

    const int content = int(y + float(scrollOffset));
    if (content > area.bottom) {
      scrollMax = content - area.bottom;
      scrollUpdating = 1;
      if (vScroll) {
        vScroll->SetEnabled(true);
        if (!neverShowScrollBar) vScroll->SetVisible(true);
        vScroll->SetMax(content + 6);
        vScroll->SetPageSize(area.bottom);
        vScroll->SetPosition(scrollOffset);
        vScroll->SetSmallChange(rowHeight);
        vScroll->SetLargeChange(area.bottom);
      }
      scrollUpdating = 0;
    } else {
      if (vScroll) {
        vScroll->SetEnabled(false);
        if (hideScrollBar) vScroll->SetVisible(false);
      }
      if (scrollOffset) {
        scrollOffset = 0;
        Invalidate();
      }
      scrollMax = 0;
    }

    bool again = false;
    if (scrollToNode) {
      TTreeNodeAdv* n = scrollToNode;
      scrollToNode = nullptr;
      if (!n->RectUnset()) {
        const int mid = n->rect.top + GetItemHeight(n) / 2;
        if (mid < 0 || mid > area.bottom) {
          scrollOffset = std::clamp(scrollOffset + mid - area.bottom / 2, 0, scrollMax);
          again = true;
        }
      }
    } else if (pendingTop) {
      TTreeNodeAdv* n = pendingTop;
      pendingTop = nullptr;
      if (!n->RectUnset() && n->rect.top) {
        scrollOffset = std::clamp(scrollOffset + n->rect.top, 0, scrollMax);
        again = true;
      }
    }
    if (again) continue;

    if (anim.running) {
      anim.Paint(idc, *this);
      DoAnimateTimer();
      ReInvalidate(1);
    } else if (continuousRedraw) {
      ReInvalidate(-1);
    }
    if (overlayScroll) overlayScroll->OnPaintAlpha(idc, area);
    if (bordered) {
      idc.SetPen(colorBorder, 1, 0);
      idc.Rectangle_Vacio(frame);
    }
    break;
  }
}

void TTreeViewAdv::Pinta_SubItems(TTreeNodeAdv* node, IDC& idc, const TRectIG& area, float& y, int level,
                                  TColorIG parentColour, int bottom, int& widest, int flags, float factor,
                                  bool focus) {
  const float c = factor * anim.GetItemHeightProp(node, false);
  const bool firstFull = c < 0.999f && anim.running &&
                         ((anim.source == node && anim.expandStyle == 2) ||
                          (anim.dest && anim.dest->parent == node && anim.parentStyle == 2));
  int shown = 0;
  for (int i = 0; i < node->Count(); ++i) {
    TTreeNodeAdv* child = node->Child(i);
    const int childFlags = anim.isNodeHided(child) ? eFlagPaintGhost : flags;
    const float cf = firstFull && shown < 11 ? factor : c;
    Pinta_Item(child, idc, area, y, level, parentColour, bottom, widest, childFlags, cf, focus, shown);
  }
  if (node != &root && node->MostrarItemVirtExpander()) {
    PrepareMoreNode(node);
    TRectIG moreArea = area;
    moreArea.right = node->rect.right;
    int ignored = shown;
    Pinta_Item(&moreNode, idc, moreArea, y, level, parentColour, bottom, widest, flags, c, focus, ignored);
  }
}

void TTreeViewAdv::Pinta_Item(TTreeNodeAdv* node, IDC& idc, const TRectIG& area, float& y, int level,
                              TColorIG parentColour, int bottom, int& widest, int flags, float factor, bool focus,
                              int& shown) {
  const bool more = node == &moreNode;
  if (!more && !isItemVisible(node, shown, true) && node != anim.source) {
    node->UnsetRect();
    return;
  }
  ++shown;
  if (y > float(bottom) && !scrollToNode && !node->RectUnset() && node->rect.Height() > 2) {
    y += float(node->rect.Height());
    return;
  }
  const int prevRightStored = node->RectUnset() ? -12345 : node->rect.right;
  TRectIG row;
  const float yTop = y;
  y = CalcRectItem(row, area, y, level, factor, node);
  const int prevRight = prevRightStored == -12345 ? row.right : prevRightStored;
  node->rect = row;

  // Icon query.
  node->iconHeight = node->iconWidth = -1;
  int image = node->ImageIndex, side = node->sideIconIndex, extra = -1;
  TDibIG* bitmap = nullptr;
  TRectIG src(0, 0, 0, 0);
  if (OnGetNodeIcon && !more) {
    bitmap = OnGetNodeIcon.func(OnGetNodeIcon.ctx, owner, node, image, side, extra, src);
    if (bitmap) {
      if (src.EsVacio()) src = bitmap->Rect();
      node->iconHeight = src.Height();
      node->iconWidth = src.Width();
    }
  }
  if (more) image = side = -1;

  const bool ghost = flags & eFlagPaintGhost;
  const bool hover = node == hoverNode && !ghost;
  bool selected = node == selectedNode && !ghost;
  TRectIG expander, icon, check, text, tools, toolsArea;
  CalculaSubRects(node, &expander, &icon, &check, &text, &tools, &toolsArea, hover || selected, factor, scale);
  if (more) icon = check = TRectIG(0, 0, 0, 0), text.left = row.left;

  int rowRight = row.right;
  TColorIG bk = colorBk;
  const bool drawn = row.top < area.bottom && row.bottom > 0;
  if (drawn) {
    if (!ghost && InSelections(node)) selected = true;
    TRectIG fillRow = row;
    fillRow.left = expander.left;
    TColorIG fg = colorText;
    if (OnItemColors && !ghost) {
      TColorIG second = kWhite;
      bk = colorBk;
      OnItemColors.func(OnItemColors.ctx, owner, node, selected, hover, bk, second, idc);
    } else if (selected) {
      bk = colorSelBk;
      fg = colorSelText;
      if (!focus) bk = HalfWithWhite(bk);
      if (node == editPending || node == editedNode) bk = kBlack;
    } else if (hover) {
      bk = GetBkColorOver(idc);
    }
    TRectIG fillArea = fillRow;
    if (node->iGetExpanded() && !more) {
      fillArea = TRectIG(expander.right, row.top, prevRight, row.top + int(float(GetItemHeight(node)) + node->subItemsH));
    }
    const bool ownerBackground =
        OnDrawItemBackground && !ghost &&
        OnDrawItemBackground.func(OnDrawItemBackground.ctx, owner, idc, node, selected, hover, fillArea);
    if (!ownerBackground && bk != parentColour && bk != kWhite && prevRight > 0) {
      idc.SetBrush(bk);
      idc.RectangleA(fillArea, rowFillAlpha);
      if (selected) RellenaRectIG(idc, fillRow, bk);
    }
    const int mode = OnGetDrawItemMode ? OnGetDrawItemMode.func(OnGetDrawItemMode.ctx, owner, node) : 0;
    idc.SetBkColor(bk);
    idc.SetTextColor(fg);
    if (!(flags & eFlagPaintPlain)) {
      const bool expHover = (hover && (hoverZone == eZonaTreeExpander || hoverZone == eZonaTreeMore)) ||
                            (more && node->parent == hoverNode && hoverZone == eZonaTreeMore);
      const bool pressed = more && node->parent == selectedNode && mouseDown && mouseDownZone == eZonaTreeMore;
      Pinta_Lineas_Arbol_Item(idc, node, expander, text, row, expHover, pressed);
    }
    if (mode != 1 && mode != 2 && !more) {
      Pinta_Icono(idc, node, bitmap, src, icon, text, image, side, extra);
      if (check.Width() > 8) Pinta_Check(idc, node, check);
    }
    idc.SetBkMode(selected ? 2 : 1);
    bool ownerDrawn = false;
    int contentRight = 0;
    if (OnDrawItemAdv && !ghost && !more) {
      TRectIG r = row;
      r.right = paintBox ? paintBox->Width() : area.right;
      const int fl = (selected ? 1 : 0) | (hover ? 2 : 0) | (ghost ? 4 : 0);
      ownerDrawn = OnDrawItemAdv.func(OnDrawItemAdv.ctx, owner, idc, node, fl, r, text, bk);
      if (ownerDrawn) contentRight = rowRight = r.right;
    }
    if (!ownerDrawn && !more) {
      TRectIG t = text;
      idc.DrawTextA(node->text, t, 0);
    }
    idc.SetBkMode(1);
    if (node->ToolCount() && (selected || hover) && !(flags & eFlagPaintPlain)) {
      const int hoverTool = hover ? hoverZone - eZonaTreeTool0 : -1;
      const bool pressed = mouseDownNode == node;
      int limit = contentRight;
      if (node->iGetExpanded()) limit = prevRight - tools.Width() - 8;
      if (toolsArea.left > limit) {
        const int dx = toolsArea.left - limit;
        toolsArea.left -= dx, toolsArea.right -= dx, tools.left -= dx, tools.right -= dx;
        rowRight += toolsArea.Width();
      }
      Pinta_Tools(idc, node, tools, toolsArea, bk, hoverTool, pressed);
    }
  }
  (void)yTop;

  if (node->iGetExpanded() && !more) {
    int childWidest = 0;
    Pinta_SubItems(node, idc, area, y, level + 1, bk, bottom, childWidest, flags & eFlagPaintGhost, factor, focus);
    rowRight = std::max(rowRight, std::min(childWidest + 5, area.right));
  }
  node->rect.bottom = Round(y);
  if (row.Width() >= 11 && !ghost) {
    node->rect.right = rowRight;
    if (rowRight != prevRight) secondPass = true;
  }
  widest = std::max(widest, node->rect.right);
}

void TTreeViewAdv::Pinta_Lineas_Arbol_Item(IDC& idc, TTreeNodeAdv* node, const TRectIG& expander,
                                           const TRectIG&, const TRectIG& row, bool hover, bool pressed) {
  const int level = node->GetLevel();
  const int x0 = indentStart + level * indentStep;
  const int ym = (row.top + row.bottom) / 2;
  const bool more = node == &moreNode;
  const bool onPath = node == selectedNode || node->selectedDistance > 0;
  if (node->parent) {
    // Columns of the ancestors that still have siblings below.
    for (int i = 1; i < level; ++i) {
      const TTreeNodeAdv* a = node;
      for (int k = level; k > i; --k) a = a->parent;
      if (a->IsLastChild()) continue;
      const int x = indentStart + i * indentStep;
      idc.SetPen(GetPenLin(a->aboveSelection != 0));
      idc.Line(x, row.bottom + 1, x, row.top - 1);
    }
  }
  const int parentH = node->parent ? GetItemHeight(node->parent) : rowHeight;
  idc.SetPen(GetPenLin(onPath || node->aboveSelection));
  idc.Line(x0, row.top - std::max(0, int(parentH / 2.0f - 8)), x0, ym);
  idc.SetPen(GetPenLin(onPath));
  idc.Line(x0, ym, expander.right + (more ? 10 : 0), ym);
  if (!more && !node->IsLastChild()) {
    idc.SetPen(GetPenLin(node->aboveSelection != 0));
    idc.Line(x0, ym + 1, x0, row.bottom);
  }
  if (more && node->parent) {
    const int x = x0 + 20;
    if (x < row.right - 50) {
      const int count = VisibleChildren(node->parent) - node->parent->partialCount;
      DString label;
      label.Dsprintf(moreFormat.c_str(), count);
      idc.SetFont(pressed ? fontBold : hover ? fontUnderline : fontPlain, 0);
      TColorIG colour = kBlack;
      if (OnGetMoreColor) OnGetMoreColor.func(OnGetMoreColor.ctx, owner, node->parent, colour);
      idc.SetTextColor(colour);
      TRectIG t(x + 2, row.top, row.right, row.bottom);
      idc.DrawTextA(label, t, 0);
      const int end = x + 2 + idc.GetTextExtent(label.c_str()).width + 4;
      idc.SetFont(fontPlain, 0);
      idc.SetPen(GetPenLin(false));
      idc.Line(end, ym, row.right, ym);
    }
  }
  if (node->HasChildren() || more) Pinta_Expander(idc, node, x0, ym, row, hover);
}

void TTreeViewAdv::Pinta_Expander(IDC& idc, TTreeNodeAdv* node, int x0, int ym, const TRectIG& row, bool hover) {
  const int state = node == &moreNode ? 2 : node->iGetExpanded();
  TDibIG* strip = hover && expandImageHover ? expandImageHover : expandImage;
  if (strip && strip->AHeight() > 0) {
    const int cell = strip->AHeight();
    const int index = state == 0 ? 0 : state == 2 ? 2 : 1;
    const int side = int(float(cell) * scale);
    TRectIG dst(x0 + 1 - side / 2, ym - side / 2, x0 + 1 - side / 2 + side, ym - side / 2 + side);
    if (dst.bottom < row.bottom) idc.StretchDIBits(dst, TRectIG(index * cell, 0, index * cell + cell, cell), *strip, 0xCC0020);
    return;
  }
  const int e = int(4 * scale);
  if (ym + e + 1 >= row.bottom) return;
  RellenaRectIG(idc, TRectIG(x0 - e, ym - e, x0 + e + 1, ym + e + 1), hover ? kMagenta : kWhite);
  idc.SetPen(kBlack, 1, 0);
  idc.Rectangle_Vacio(TRectIG(x0 - e, ym - e, x0 + e, ym + e));
  const int t = int(2 * scale);
  if (state != 2) idc.Line(x0 - t, ym, x0 + t + 1, ym);
  if (state == 0) idc.Line(x0, ym - t, x0, ym + t + 1);
  if (state == 2) {
    idc.Line(x0 - t, ym - t, x0 + t + 1, ym + t + 1);
    idc.Line(x0 + t + 1, ym - t, x0 - t, ym + t + 1);
  }
}

void TTreeViewAdv::Pinta_Icono(IDC& idc, TTreeNodeAdv*, TDibIG* bitmap, const TRectIG& src, TRectIG& icon,
                               TRectIG& text, int image, int side, int extra) {
  if (icon.Width() <= 0 || icon.Height() <= 0) return;
  if (bitmap) {
    TAdvStetchDIBitsData params;
    params.flags = 128;
    idc.StretchDIBits_Adv(icon, src, *bitmap, &params);
    return;
  }
  if (!iconImage) return;
  const int cell = std::min(iconImage->Width(), iconImage->AHeight());
  if (cell <= 0) return;
  const bool across = iconImage->Width() >= iconImage->AHeight();
  auto cellRect = [&](int i) {
    return across ? TRectIG(i * cell, 0, i * cell + cell, cell) : TRectIG(0, i * cell, cell, i * cell + cell);
  };
  const int cells = (across ? iconImage->Width() : iconImage->AHeight()) / cell;
  if (image >= 0 && image < cells) idc.StretchDIBits(icon, cellRect(image), *iconImage, 0xCC0020);
  if (extra >= 0 && extra < cells) {
    const int dx = int(float(iconImage->AHeight()) * idc.screenScale + 2 * idc.screenScale);
    icon.left += dx, icon.right += dx;
    text.left += dx;
    idc.StretchDIBits(icon, cellRect(extra), *iconImage, 0xCC0020);
  }
  if (side >= 0 && side < cells) {
    const int s = std::min({iconImage->AHeight(), icon.Width(), icon.Height()});
    TRectIG r(icon.right - s + 8, icon.bottom - s, icon.right + 8, icon.bottom);
    idc.StretchDIBits(r, cellRect(side), *iconImage, 0xCC0020);
    text.left += 8;
  }
}

void TTreeViewAdv::Pinta_Check(IDC& idc, TTreeNodeAdv* node, const TRectIG& check) {
  TDibIG* strip = node == hoverNode && hoverZone == eZonaTreeCheck && checkImageHover ? checkImageHover : checkImage;
  if (!strip || strip->AHeight() <= 0) return;
  const int cell = strip->AHeight();
  const int i = node->StateIndex;
  if ((i + 1) * cell > strip->Width()) return;
  idc.StretchDIBits(check, TRectIG(i * cell, 0, i * cell + cell, cell), *strip, 0xCC0020);
}

void TTreeViewAdv::Pinta_Tools(IDC& idc, TTreeNodeAdv* node, const TRectIG& tools, const TRectIG& area, TColorIG bk,
                               int hover, bool pressed) {
  idc.SetBrush(bk);
  idc.RectangleA(area, 128);
  node->toolsX = tools.left;
  if (!toolsImage || toolsImage->AHeight() <= 0) return;
  const int cell = toolsImage->AHeight();
  const int cells = toolsImage->Width() / cell;
  const int n = node->ToolCount();
  const int side = tools.Height();
  TDibIG* lit = pressed && toolsImagePressed ? toolsImagePressed : toolsImageHover;
  auto dst = [&](int i) { return TRectIG(tools.left + i * side, tools.top, tools.left + (i + 1) * side, tools.bottom); };
  auto src = [&](int i) { return TRectIG(i * cell, 0, (i + 1) * cell, cell); };
  if (cells == 1) {
    TDibIG* strip = lit ? lit : toolsImage;
    for (int i = 0; i < n; ++i) idc.StretchDIBits(dst(i), src(0), *strip, 0xCC0020);
  } else if (cells == n) {
    idc.StretchDIBits(TRectIG(tools.left, tools.top, tools.left + n * side, tools.bottom), toolsImage->Rect(),
                      *toolsImage, 0xCC0020);
    if (hover >= 0 && hover < n && lit) idc.StretchDIBits(dst(hover), src(hover), *lit, 0xCC0020);
  } else {
    for (int i = 0; i < n; ++i) {
      const int id = (*node->tools)[i];
      if (id < 0 || id >= cells) continue;
      TDibIG* strip = i == hover && lit ? lit : toolsImage;
      idc.StretchDIBits(dst(i), src(id), *strip, 0xCC0020);
    }
  }
}

// ======== repaints ========

namespace {
// One throttle for every tree view, as they share the screen.
uint32_t lastRepaint = 0;
bool repaintPending = false;
}  // namespace

void TTreeViewAdv::DelayedRepaint(void* view, void*) {
  repaintPending = false;
  lastRepaint = GetTickCountAdv();
  static_cast<TTreeViewAdv*>(view)->Invalidate();
}

void TTreeViewAdv::CancelRepaints() {
  if (CancelPostExecute(TNotifyClosure{&TTreeViewAdv::DelayedRepaint, this}) > 0) repaintPending = false;
}

void TTreeViewAdv::ReInvalidate(int interval) {
  if (interval == -1) interval = continuousRedraw;
  const uint32_t now = GetTickCountAdv();
  const uint32_t passed = now - lastRepaint;
  if (interval == 1 || passed > uint32_t(std::max(interval, 0))) {
    Invalidate();
    lastRepaint = now;
    return;
  }
  if (interval >= 2 && !repaintPending) {
    repaintPending = true;
    PostExecuteG(TNotifyClosure{&TTreeViewAdv::DelayedRepaint, this}, this, interval);
  }
}

void TTreeViewAdv::SetContinuousRedraw(bool on, int interval) {
  continuousRedraw = on ? (interval ? interval : 1) : 0;
  Invalidate();
}
