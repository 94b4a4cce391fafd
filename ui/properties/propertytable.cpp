#include "ui/properties/propertytable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "ui/controls/pintautil.h"
#include "ui/gadgets/skin/skin.h"

namespace gdi = platform::gdi;

namespace {

constexpr TColorIG kGrey(0x777777u);
constexpr TColorIG kSeparator(0xBEBEBEu);
constexpr TColorIG kLinkBlue(0xFF0000u);  // red in the low byte
constexpr int kMaxHint = 300;

int Sc(float s, int v) { return int(float(v) * s); }
bool Dentro(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
TRectIG Vacio() { return TRectIG(0, 0, 0, 0); }
// Characters, not bytes: the text is UTF-8.
int Caracteres(const DString& t) {
  int n = 0;
  for (const char* c = t.c_str(); *c; ++c) n += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
  return n;
}

// Word-wrapped extent of text in a cell of that width, from its top left.
TRectIG MideTexto(IDC& dc, const DString& text, const TRectIG& cell, unsigned flags) {
  TRectIG r(cell.left, cell.top, cell.right, cell.top);
  dc.DrawTextA(text, r, int(flags | gdi::DT_CALCRECT | gdi::DT_NOPREFIX));
  return r;
}

}  // namespace

// ---- rows ----

DString TPropertyItemQOR::GetValue() const {
  if (placeholder == 1) {
    const auto& sec = IdiomaDefGPS.secRivezoRud;
    return sec.Existe(239) ? sec[239] : DString();
  }
  return valorCorto.IsEmpty() ? valor : valorCorto;
}

bool TPropertyItemQOR::IsEditable() const { return editable && check == 0 && child == nullptr; }

int TPropertyItemQOR::CalcHeightMin() const {
  if (boton) return 40;
  if (heightMin >= 1) return heightMin;
  if (deleteable || anyadible) return 24;
  return DefaultItemHeight();
}

int TPropertyItemQOR::CalcHeight() const { return heightPref >= 1 ? heightPref : CalcHeightMin(); }

EZonasPropertyItem TPropertyItemQOR::PuntoInterior(const TPointIG& p) const {
  if (!Dentro(rItem, p) && !Dentro(rValor, p)) return zpiNinguna;
  if (Dentro(rCruz, p) || child) return zpiCruz;
  if ((deleteable || anyadible) && Dentro(rBoton, p)) return zpiBoton;
  if (check && Dentro(rCheck, p)) return zpiCheck;
  if (Dentro(rEdit, p) && (IsEditable() || boton)) return zpiEdit;
  if (Dentro(rValor, p)) return zpiValor;
  return zpiCaption;
}

// ---- the table ----

TPropertyTableQOR::TPropertyTableQOR() {
  Clear();
  Actu_Fuentes_Skin();
}

TPropertyTableQOR::~TPropertyTableQOR() = default;

void TPropertyTableQOR::Clear() {
  items.clear();
  items.reserve(100);
  maxLevel = 0;
  inBox = false;
  boxTop = 0;
  selected = hover = nullptr;
  hoverZone = zpiNinguna;
  scrollOffset = contentHeight = maxOffset = 0;
  pressedBoton = pressedCheck = pressedEdit = pressedCruz = pressedLink = false;
  draggingSplitter = false;
}

void TPropertyTableQOR::Actu_Fuentes_Skin() {
  const DString face = IDC::GetDefaultFontName();
  fontCaption.Describe(face.c_str(), 15, 0, true, 1, false);
  fontGrupo.Describe(face.c_str(), 15, 0, true, 1, false);
  fontValor.Describe(face.c_str(), 15, 0, false, 1, false);
  fontLink.Describe(face.c_str(), 15, 0, false, 1, true);
}

TPropertyItemQOR* TPropertyTableQOR::AddItem(int level) {
  items.push_back(std::make_unique<TPropertyItemQOR>());
  TPropertyItemQOR* it = items.back().get();
  it->level = level;
  maxLevel = std::max(maxLevel, level);
  return it;
}

void TPropertyTableQOR::Done() {
  for (size_t i = 1; i < items.size(); ++i) {
    TPropertyItemQOR* prev = items[i - 1].get();
    TPropertyItemQOR* it = items[i].get();
    if (it->level == prev->level) {
      prev->next = it;
      it->parent = prev->parent;
    } else if (it->level > prev->level) {
      prev->child = it;
      it->parent = prev;
    } else {
      TPropertyItemQOR* a = prev->parent;
      while (a && it->level < a->level) a = a->parent;
      if (a) {
        a->next = it;
        it->parent = a->parent;
      }
    }
  }
}

bool TPropertyTableQOR::Item_Visible(const TPropertyItemQOR* it) const {
  for (; it; it = it->parent) {
    if (it->estado == 255) return false;
    if (it->parent && !it->parent->expanded) return false;
  }
  return true;
}

TColorIG TPropertyTableQOR::Color_Background() const {
  return style == 1 ? SkinVornalis.colorBackgroundWin : SkinVornalis.colorBackground;
}

void TPropertyTableQOR::PaintBackground(IDC& dc) {
  SkinVornalis.InitPropiedades();
  clientRect = dc.GetClientRect();
  RellenaRectIG(dc, clientRect, Color_Background());
}

void TPropertyTableQOR::Paint(IDC& dc) {
  PaintBackground(dc);
  const float s = dc.screenScale;
  scale_ = s;
  int y = -scrollOffset;
  inBox = false;
  if (maxLevel == 0) {
    inBox = true;
    boxTop = y;
    y += Sc(s, 12);
  }
  for (auto& it : items) Pinta_Item(dc, it.get(), y);
  if (style == 1) {
    dc.SetPen(kGrey);
    dc.Line(splitter, clientRect.top, splitter, clientRect.bottom);
  }
  contentHeight = y + scrollOffset;
  maxOffset = contentHeight - clientRect.Height();
}

void TPropertyTableQOR::CalcRectItem(IDC& dc, TPropertyItemQOR* it, const TRectIG& row) {
  const float s = scale_;
  const int h = Sc(s, std::max(it->CalcHeight(), it->CalcHeightMin()));
  const int hMin = Sc(s, it->CalcHeightMin());
  it->rItem = TRectIG(row.left, row.top, row.right, row.top + h);
  it->rCaption = it->rItem;
  it->rCaption.right = splitter - 2;
  it->rValor = it->rItem;
  it->rValor.left = splitter + 2;
  if (it->IsEditable()) it->rValor.right -= Sc(s, 20);
  if (it->child && it->valor.IsEmpty()) {
    it->rCaption = it->rItem;
    it->rValor = Vacio();
    return;
  }
  if (it->boton) it->rCaption = it->rItem;
  if (it->check || it->pinta || it->placeholder == 1 || it->boton) return;

  const DString t = it->lineaTexto ? it->caption : it->GetValue();
  TRectIG cell = it->rValor;
  if (it->lineaTexto) cell.left = it->rCaption.left;
  dc.SetFont(fontValor, 0);
  if (style == 1) {
    const TRectIG m = MideTexto(dc, t, it->lineaTexto ? it->rCaption : it->rValor, gdi::DT_WORDBREAK);
    it->rItem.bottom = it->rCaption.bottom = it->rValor.bottom = m.bottom + 8;
    return;
  }
  if (std::strchr(t.c_str(), '\r') == nullptr && it->heightPref <= it->heightMin) {
    const TRectIG m = MideTexto(dc, t, cell, gdi::DT_SINGLELINE);
    if (m.Width() <= cell.Width() && m.Height() <= cell.Height()) return;
  }
  // Two lines: the caption's band, then the value below it.
  const TRectIG oldValue = it->rValor;
  it->rCaption.bottom = it->rItem.top + hMin;
  if (it->lineaTexto) it->rCaption.right = it->rItem.right;
  if (t.IsEmpty() && !it->lineaTexto) {
    it->rValor = TRectIG(it->rItem.left, it->rCaption.bottom, it->rItem.right, it->rCaption.bottom + hMin);
  } else {
    TRectIG band(it->rItem.left + Sc(s, 2), it->rCaption.bottom, it->rItem.right - Sc(s, 2), it->rCaption.bottom);
    if (maxLevel > 0) band.left += Sc(s, 17);
    const TRectIG m = MideTexto(dc, t.IsEmpty() ? DString("W") : t, band, gdi::DT_WORDBREAK);
    if (m.Width() < oldValue.Width() && !it->lineaTexto) {
      it->rCaption.bottom = it->rItem.bottom;
      it->rValor = oldValue;
      it->rItem.bottom = it->rCaption.bottom = it->rValor.bottom =
          std::max(it->rItem.bottom, it->rItem.top + m.Height() + Sc(s, 5));
      return;
    }
    it->rValor = TRectIG(band.left, band.top, band.right, m.bottom + Sc(s, 5));
    if (it->lineaTexto) it->rCaption.bottom = it->rValor.bottom;
  }
  it->rItem.bottom = it->rValor.bottom;
}

void TPropertyTableQOR::CalculaColoresItem(const TPropertyItemQOR* it, TColorIG& background, TColorIG& caption,
                                           TColorIG& value) const {
  background = inBox ? SkinVornalis.colorBackgroundWin : Color_Background();
  caption = it->colorCaption.valor != TColorIG(-1).valor ? it->colorCaption : SkinVornalis.colorTextWin;
  if (it == selected && !it->boton) {
    background = SkinVornalis.colorMenuSelectedBackground;
    caption = SkinVornalis.colorMenuSelectedText;
  } else if (it == hover) {
    background = SkinVornalis.colorBkOver;
  }
  value = caption;
  if (it->link && it != selected) value = kLinkBlue;
  if (it->estado == 2) value = kGrey;
  if ((it->boton || it->check) && !it->editable) caption = kGrey;
}

void TPropertyTableQOR::Pinta_Item_CruzExp(IDC& dc, TPropertyItemQOR* it, float s) {
  const int cx = it->rItem.left + Sc(s, 7), cy = it->rItem.CenterY();
  if (style == 2) {
    TDibIG& dib = it->expanded ? SkinVornalis.dibFolderOpen : SkinVornalis.dibFolderClosed;
    if (!dib.Es_Ok(1)) return;
    const int half = Sc(s, 16) / 2;
    const TRectIG dst(cx - half, cy - half, cx - half + Sc(s, 16), cy - half + Sc(s, 16));
    dc.StretchDIBits_Adv(dst, TRectIG(0, 0, dib.Width(), dib.AHeight()), dib, nullptr);
    return;
  }
  const TRectIG box(cx - 4, cy - 4, cx + 5, cy + 5);
  dc.SetPen(TColorIG(100, 100, 100));
  dc.SetBrush(it == hover && hoverZone == zpiCruz ? TColorIG(255, 255, 255) : TColorIG(200, 200, 200));
  dc.Rectangle(box);
  dc.SetPen(TColorIG(0u));
  dc.Line(cx - 2, cy, cx + 3, cy);
  if (!it->expanded) dc.Line(cx, cy - 2, cx, cy + 3);
}

void TPropertyTableQOR::DrawCheckBox(IDC& dc, TPropertyItemQOR* it, float s) {
  TDibIG& dib = SkinVornalis.dibTreeChecks;
  const int side = dib.Es_Ok(1) ? dib.AHeight() : 16;
  const int sz = Sc(s, side);
  const int left = it->rValor.left + Sc(s, 10), top = it->rValor.CenterY() - sz / 2;
  it->rCheck = TRectIG(left, top, left + sz, top + sz);
  if (!dib.Es_Ok(1) || side <= 0) return;
  const TRectIG src(it->check * side, 0, (it->check + 1) * side, side);
  if (src.right <= dib.Width()) dc.StretchDIBits_Adv(it->rCheck, src, dib, nullptr);
}

void TPropertyTableQOR::Pinta_Icono_Modificable(IDC& dc, TPropertyItemQOR* it, int right, float s) {
  TDibIG& dib = SkinVornalis.dibEdit;
  const int side = dib.Es_Ok(1) ? dib.AHeight() : 16;
  const int sz = Sc(s, side);
  it->rEdit = TRectIG(right - sz, it->rItem.top, right, it->rItem.top + sz);
  TRectIG src;
  if (dib.Es_Ok(1) && SkinVornalis.Rect_props_edit(src, it == selected && pressedEdit, it == hover))
    dc.StretchDIBits_Adv(it->rEdit, src, dib, nullptr);
}

void TPropertyTableQOR::Pinta_Caja_Lee(IDC& dc, int bottom, float s) {
  const bool night = Config && int(Config->Vision_Nocturna) != 0;
  TDibStretched9s& img = night ? SkinVornalis.bkSectionNegative : SkinVornalis.bkSection;
  const TRectIG box(clientRect.left + Sc(s, 5), boxTop + 3, clientRect.right - Sc(s, 5), bottom);
  if (box.bottom <= clientRect.top || box.top >= clientRect.bottom) return;
  if (img.Es_Ok() && box.bottom > box.top) img.Pinta(dc, box, false);
}

void TPropertyTableQOR::Pinta_Item(IDC& dc, TPropertyItemQOR* it, int& y) {
  if (!Item_Visible(it)) {
    it->rItem = it->rValor = Vacio();
    return;
  }
  const float s = scale_;
  it->rCruz = it->rBoton = it->rCheck = it->rEdit = it->rCaptionText = Vacio();
  TRectIG row(clientRect.left, y, clientRect.right, y);
  if (inBox) row.left += Sc(s, 15), row.right -= Sc(s, 15);
  CalcRectItem(dc, it, row);
  y = it->rItem.bottom;
  // Rows out of sight keep their layout, for scrolling and the box, but draw nothing.
  if (it->rItem.bottom <= clientRect.top || it->rItem.top >= clientRect.bottom) {
    Cierra_Caja(dc, it, y);
    return;
  }

  TColorIG back, capColour, valColour;
  CalculaColoresItem(it, back, capColour, valColour);
  RellenaRectIG(dc, it->rItem, back);
  const int iconRight = it->rItem.right - Sc(s, 15);

  if (maxLevel > 0) {
    it->rCaption.left += Sc(s, 17);
    if (!it->rValor.EsVacio()) it->rValor.left += Sc(s, 17);
  }
  if (it->child) {
    it->rCruz = TRectIG(it->rItem.left, it->rItem.top, it->rItem.left + Sc(s, 17), it->rItem.bottom);
    Pinta_Item_CruzExp(dc, it, s);
  }
  it->rCaption.top += Sc(s, 2);
  if (!it->rValor.EsVacio()) it->rValor.top += Sc(s, 2);
  it->rCaption.left += Sc(s, 2);

  dc.SetBkMode(1);  // transparent
  if (it->boton) {
    TRectIG face = it->rCaption;
    face.left += Sc(s, 2), face.top += Sc(s, 2), face.right -= Sc(s, 2), face.bottom -= Sc(s, 4);
    if (!it->link) SkinVornalis.PintaBoton(dc, face, it == selected && pressedEdit, "", false);
    it->rEdit = face;
    it->rCaption = TRectIG(face.left + Sc(s, 5), face.top + Sc(s, 5), face.right - Sc(s, 5), face.bottom - Sc(s, 5));
  }
  if (it->lineaTexto) {
    dc.SetFont(fontValor, 0);
    dc.SetTextColor(capColour);
    TRectIG r = it->rCaption;
    r.right = std::max(r.right, it->rValor.right);
    dc.DrawTextA(it->caption, r, int(gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX));
  } else {
    dc.SetFont(it->boton && it->link ? fontLink : (it->child ? fontGrupo : fontCaption), 0);
    dc.SetTextColor(it->boton && it->link ? kLinkBlue : capColour);
    const unsigned fmt = gdi::DT_SINGLELINE | gdi::DT_TOP | gdi::DT_NOPREFIX | (it->boton ? gdi::DT_CENTER : gdi::DT_LEFT);
    TRectIG r = it->rCaption;
    dc.DrawTextA(it->caption, r, int(fmt));
    it->rCaptionText = MideTexto(dc, it->caption, it->rCaption, gdi::DT_SINGLELINE);
    if (it->boton) {
      const int w = it->rCaptionText.Width();
      it->rCaptionText.left = it->rCaption.CenterX() - w / 2;
      it->rCaptionText.right = it->rCaptionText.left + w;
    }

    if (it->rValor.bottom > it->rItem.top) {
      dc.SetFont(it->link ? fontLink : fontValor, 0);
      dc.SetTextColor(valColour);
      if (it->check) {
        if (it->estado != 0) DrawCheckBox(dc, it, s);
      } else if (it->pinta) {
        TRectIG cell = it->rValor;
        cell.bottom -= 2;
        it->pinta(it->campo, it->elemento, dc, cell, back, valColour);
      } else if (it->estado != 0 && !it->boton) {
        TRectIG r = it->rValor;
        dc.DrawTextA(it->GetValue(), r, int(gdi::DT_WORDBREAK | gdi::DT_NOPREFIX));
      }
      if (it->IsEditable() && !it->boton) Pinta_Icono_Modificable(dc, it, iconRight, s);
      if (it->deleteable || it->anyadible) {
        if (it->rValor.top >= it->rCaption.bottom) it->rCaption.right -= 40;
        it->rBoton = TRectIG(it->rCaption.right - Sc(s, 20), it->rCaption.top, it->rCaption.right,
                             it->rCaption.top + Sc(s, 20));
        it->rCaption.right -= Sc(s, 20);
        const int flags = (it == hover && hoverZone == zpiBoton ? 4 : 0) |
                          (it == selected && pressedBoton ? 0x10 : 0) | 0x20;
        TRectIG b = it->rBoton;
        if (it->anyadible)
          SkinVornalis.Pinta_BotonAd(dc, b, flags);
        else
          SkinVornalis.Pinta_BotonCerrarX(dc, b, flags);
      }
    }
  }

  Cierra_Caja(dc, it, y);
}

void TPropertyTableQOR::Cierra_Caja(IDC& dc, TPropertyItemQOR* it, int& y) {
  if (style != 2) return;
  const float s = scale_;
  if (inBox) {
    if (it->next) {
      dc.SetPen(kSeparator);
      dc.Line(it->rItem.left, y - Sc(s, 1), it->rItem.right - Sc(s, 15) - 10, y - Sc(s, 1));
    } else {
      y += Sc(s, 12);
      Pinta_Caja_Lee(dc, y - Sc(s, 3), s);
      inBox = false;
    }
  } else if (it->expanded && it->child) {
    inBox = true;
    boxTop = y;
    y += Sc(s, 12);
  }
}

TPropertyItemQOR* TPropertyTableQOR::BuscaItemXY(const TPointIG& p, EZonasPropertyItem& zone) {
  for (auto& it : items) {
    if (!Item_Visible(it.get())) continue;
    zone = it->PuntoInterior(p);
    if (zone != zpiNinguna) return it.get();
  }
  zone = zpiNinguna;
  return nullptr;
}

void TPropertyTableQOR::Resize(const TRectIG& r) {
  if (style == 2) splitter = r.Width() / 2;
}

// ---- pointer, keys and hints ----

bool TPropertyTableQOR::MouseDown(const TPointIG& p) {
  if (std::abs(p.x - splitter) <= 2) {
    draggingSplitter = true;
    return true;
  }
  EZonasPropertyItem zone;
  TPropertyItemQOR* it = BuscaItemXY(p, zone);
  bool repaint = it != selected;
  selected = it;
  if (!it) return repaint;
  switch (zone) {
    case zpiCruz: pressedCruz = true; return true;
    case zpiBoton: pressedBoton = true; return true;
    case zpiCheck: pressedCheck = true; return true;
    case zpiEdit: pressedEdit = true; return true;
    case zpiValor:
      if (it->link) pressedLink = true;
      return repaint;
    default: return repaint;
  }
}

bool TPropertyTableQOR::MouseMove(const TPointIG& p, int buttons, int& cursor) {
  cursor = 0;
  if (draggingSplitter) {
    splitter = std::clamp(p.x, 20, std::max(20, clientRect.right - 20));
    cursor = 1;
    return true;
  }
  EZonasPropertyItem zone;
  TPropertyItemQOR* it = BuscaItemXY(p, zone);
  const bool repaint = it != hover || zone != hoverZone;
  hover = it;
  hoverZone = zone;
  if (buttons == 0) {
    if (it && ((it->link && zone == zpiValor) || (it->boton && it->link && Dentro(it->rCaptionText, p))))
      cursor = 2;
    else if (std::abs(p.x - splitter) <= 2 && !(it && it->boton))
      cursor = 1;
  }
  return repaint;
}

TPropertyItemQOR* TPropertyTableQOR::MouseUp(const TPointIG& p, int& field, int& action, int& groupField,
                                              int& groupDirection, bool& repaint) {
  field = -1, action = 0, groupField = 0, groupDirection = 0, repaint = false;
  if (draggingSplitter) {
    draggingSplitter = false;
    repaint = true;
    return nullptr;
  }
  EZonasPropertyItem zone;
  TPropertyItemQOR* it = BuscaItemXY(p, zone);
  const bool same = it && it == selected;
  if (pressedBoton) {
    if (same && zone == zpiBoton) action = it->anyadible ? 5 : (it->deleteable ? 3 : 0);
    repaint = true;
  } else if (pressedCheck) {
    if (same && zone == zpiCheck && it->check && it->editable) action = 1;
    repaint = true;
  } else if (pressedCruz) {
    if (same && zone == zpiCruz) {
      it->expanded = !it->expanded;
      groupField = it->campo;
      groupDirection = it->expanded ? 1 : -1;
      repaint = true;
    }
  } else if (pressedEdit) {
    if (same && zone == zpiEdit && (it->IsEditable() || it->boton)) action = 2;
    repaint = true;
  } else if (pressedLink) {
    if (same && zone == zpiValor) {
      if (it->placeholder == 1) {
        it->placeholder = 2;
        it->link = false;
        repaint = true;
      } else {
        action = 4;
      }
    }
  }
  pressedBoton = pressedCheck = pressedCruz = pressedEdit = pressedLink = false;
  if (action) field = it->campo;
  return it;
}

bool TPropertyTableQOR::MouseLeave() {
  const bool had = hover != nullptr;
  hover = nullptr;
  hoverZone = zpiNinguna;
  return had;
}

bool TPropertyTableQOR::MouseWheel(int amount) {
  if (amount == 0) return false;
  return KeyArrow(amount > 0 ? 1 : -1);
}

bool TPropertyTableQOR::KeyArrow(int step) {
  if (step == 0) return false;
  if (!selected) {
    const int old = scrollOffset;
    scrollOffset = std::clamp(scrollOffset + int(float(step * 22) * scale_), 0, std::max(0, maxOffset));
    return scrollOffset != old;
  }
  int i = 0;
  while (items[size_t(i)].get() != selected) ++i;
  for (i += step; i >= 0 && i < Count(); i += step) {
    TPropertyItemQOR* it = items[size_t(i)].get();
    if (!Item_Visible(it)) continue;
    selected = it;
    if (it->rItem.top < clientRect.top)
      scrollOffset += it->rItem.top - clientRect.top;
    else if (it->rItem.bottom > clientRect.bottom)
      scrollOffset += it->rItem.bottom - clientRect.bottom;
    return true;
  }
  return false;
}

bool TPropertyTableQOR::DoShowHint(DString& hint) {
  if (hover && hoverZone == zpiCaption)
    hint = hover->hintCaption;
  else if (hover && hoverZone == zpiValor)
    hint = hover->valorFull.IsEmpty() ? hover->GetValue() : hover->valorFull;
  if (Caracteres(hint) > kMaxHint || hint == " ") hint.Vacia();
  return !hint.IsEmpty();
}

// ---- selection ----

bool TPropertyTableQOR::GetSelectedEx(int& field, TRectIG& rect, void** element) {
  if (!selected) return false;
  field = selected->campo;
  rect = selected->rValor;
  if (style == 2 && selected->IsEditable() && !selected->rEdit.EsVacio()) rect.right = selected->rEdit.right;
  if (element) *element = selected->elemento;
  return true;
}

int TPropertyTableQOR::GetSelected() const { return selected ? selected->campo : -1; }
DString TPropertyTableQOR::GetSelValue() const { return selected ? selected->valor : DString(); }
bool TPropertyTableQOR::IsSelectEditable() const { return selected && selected->IsEditable(); }
bool TPropertyTableQOR::IsSelectButton() const { return selected && selected->boton; }

bool TPropertyTableQOR::SetSelected(int field) {
  for (auto& it : items) {
    if (it->campo != field) continue;
    selected = it.get();
    for (TPropertyItemQOR* a = it->parent; a; a = a->parent) a->expanded = true;
    return true;
  }
  return false;
}
