#include "ui/toolbars/toolbarsvorna.h"

#include "foundation/drawing/idc.h"
#include "platform/vcl/controls.h"
#include "ui/gadgets/skin/skin.h"

TToolBarsVorna::TToolBarsVorna() { bars_.reserve(3); }

TToolBarsVorna::~TToolBarsVorna() = default;

TToolBarQOR* TToolBarsVorna::Get(int index, bool create) {
  if (index < 0) return nullptr;
  if (index < Count() && bars_[size_t(index)]) return bars_[size_t(index)].get();
  if (!create) return nullptr;
  if (index >= Count()) bars_.resize(size_t(index) + 1);
  bars_[size_t(index)] = std::make_unique<TToolBarQOR>(*this);
  return bars_[size_t(index)].get();
}

int TToolBarsVorna::Height() const {
  int h = 0;
  for (const auto& bar : bars_)
    if (bar && bar->iGetVisible()) h += bar->Height();
  return h ? h + 1 : 0;
}

void TToolBarsVorna::Actu_Fuentes_Skin() {
  const char* face = SkinVornalis.fontName.c_str();
  fontNormal.Delete();
  fontUnderline.Delete();
  fontNormal.CreateDpr(face, 15, 1, false, 1.0f, false);
  fontUnderline.CreateDpr(face, 15, 1, false, 1.0f, true);
}

void TToolBarsVorna::Pinta(IDC& dc) {
  if (!fontNormal.Creada()) Actu_Fuentes_Skin();
  const TRectIG client = dc.GetClientRect();
  dc.SetPen(background, 1);
  dc.SetBrush(background);
  dc.Rectangle(client);
  dc.SetFont(fontNormal, 0);
  int position = 0;
  for (int i = 0; i < Count(); ++i) {
    TToolBarQOR* bar = bars_[size_t(i)].get();
    if (!bar || !bar->iGetVisible()) continue;
    bar->Pinta(dc, client, position, hot.y == i ? hot.x : -1, pressed.y == i ? pressed.x : -1);
  }
}

TToolButtonQOR* TToolBarsVorna::ButtonAt(const TPointIG& position) {
  TToolBarQOR* bar = Get(position.y, false);
  return bar ? bar->GetTool(position.x) : nullptr;
}

TToolButtonQOR* TToolBarsVorna::BuscaToolBarXY(const TPointIG& p, TPointIG& position, bool& onArrow, bool keepBar,
                                               bool acceptDisabled) {
  onArrow = false;
  position = TPointIG(-1, -1);
  const int c = vertical ? p.x : p.y;
  int start = 0;
  for (int i = 0; i < Count(); ++i) {
    TToolBarQOR* bar = bars_[size_t(i)].get();
    if (!bar || !bar->iGetVisible()) continue;
    const int h = bar->Height();
    // Both ends included: the line between two bars is the earlier one's.
    if (c >= start && c <= start + h) {
      position.y = i;
      break;
    }
    start += h;
  }
  if (position.y < 0) return nullptr;
  TToolBarQOR& bar = *Get(position.y, false);
  position.x = bar.BuscaToolXY(p, acceptDisabled);
  if (position.x < 0) {
    if (!keepBar) position.y = -1;
    return nullptr;
  }
  TToolButtonQOR* b = bar.GetTool(position.x);
  if (b->arrow) {
    const int zone = int(8 * IDC::GetDefaultScreenScale());
    const TRectIG& r = b->rectPainted;
    onArrow = vertical ? p.y >= r.bottom - zone : p.x >= r.right - zone;
  } else if (b->menu || position.x == TToolBarQOR::kMoreIndex) {
    onArrow = true;
  }
  return b;
}

TToolButtonQOR* TToolBarsVorna::MouseDown(const TPointIG& p, bool& repaint, DString& key, bool& onArrow) {
  repaint = true;
  TToolButtonQOR* b = BuscaToolBarXY(p, pressed, onArrow, false, false);
  if (b) key = b->key;
  return b;
}

void TToolBarsVorna::MouseUp(const TPointIG& p, bool& repaint, DString& key) {
  TPointIG under;
  bool onArrow;
  BuscaToolBarXY(p, under, onArrow, false, false);
  repaint = true;
  if (pressed.y < 0) return;
  if (under == pressed) {
    if (TToolButtonQOR* b = ButtonAt(pressed)) key = b->key;
  } else if (under.y == pressed.y) {
    TToolBarQOR* bar = Get(pressed.y, false);
    if (bar && bar->onButtonMoved.isOk()) {
      TToolButtonMovedQOR moved{pressed, under.x};
      bar->onButtonMoved(&moved);
    }
  }
  pressed = TPointIG(-1, -1);
}

void TToolBarsVorna::MouseMove(const TPointIG& p, bool& repaint) {
  TPointIG under;
  bool onArrow;
  BuscaToolBarXY(p, under, onArrow, false, true);
  repaint = under != hot;
  hot = under;
}

void TToolBarsVorna::MouseLeave(bool& repaint) {
  repaint = hot != TPointIG(-1, -1);
  hot = TPointIG(-1, -1);
}

void TToolBarsVorna::GetHint(DString& text) {
  TToolButtonQOR* b = ButtonAt(hot);
  if (!b) return;
  if (b->onHint) {
    TParamsToolButtonQOR params(*b);
    params.key = b->key;
    b->onHint(params);
    text = params.text;
  } else {
    text = b->hint;
  }
}

TPointIG TToolBarsVorna::GetCoordsBotMenu() {
  TToolButtonQOR* b = ButtonAt(pressed);
  if (!b) return TPointIG(0, 0);
  return TPointIG(b->rectPainted.left, b->rectPainted.bottom + 1);
}

void TToolBarsVorna::SetBarVisible(int index, bool visible, bool& changed) {
  changed = false;
  TToolBarQOR* bar = Get(index, false);
  if (!bar) return;
  changed = bar->iGetVisible() != visible;
  bar->iSetVisible(visible);
  for (int i = 0; i < bar->Count(); ++i) {
    TToolButtonQOR* b = bar->GetTool(i);
    if (b->kind == TToolButtonQOR::eWinControl && b->control) b->control->SetVisible(visible);
  }
}

void TToolBarsVorna::SetToolName(int index, const char* name) {
  if (TToolBarQOR* bar = Get(index, false)) bar->name = name ? name : "";
}

void TToolBarsVorna::SetColors(TColorIG bk, TColorIG text) {
  background = bk;
  textColor = text;
}

bool TToolBarsVorna::LeaveDrag() {
  bool any = false;
  for (auto& bar : bars_)
    if (bar && bar->dragHighlight) {
      bar->dragHighlight = false;
      any = true;
    }
  return any;
}
