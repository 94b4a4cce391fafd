#include "ui/controls/tabstrip.h"

#include <algorithm>
#include <cstring>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/text/stringerr.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/appicon.h"
#include "ui/controls/skinpestanyas.h"
#include "ui/controls/pintautil.h"

namespace {

constexpr char kSinCerrar[] = "noX__";
constexpr int kAltoFuente = 14;

int S(float s, int v) { return int(float(v) * s); }

float EscalaDe(const IDC& dc) { return dc.screenScale > 0 ? dc.screenScale : IDC::GetDefaultScreenScale(); }

// A line along x from x0 to x1 at y that leaves out gapFrom..gapTo when
// gapFrom is not negative.
void LineaX(IDC& dc, int y, int x0, int x1, int gapFrom, int gapTo) {
  if (gapFrom < 0) {
    dc.Line(x0, y, x1, y);
    return;
  }
  if (gapFrom > x0) dc.Line(x0, y, std::min(x1, gapFrom), y);
  if (gapTo < x1) dc.Line(std::max(x0, gapTo), y, x1, y);
}

}  // namespace

TPestanyasLee::TPestanyasLee() { SetFont(IDC::GetDefaultFontName().c_str()); }

void TPestanyasLee::SetFont(const char* name) {
  font.CreateS(name, kAltoFuente, 0);
  fontSel.CreateS(name, kAltoFuente, eFontBold);
}

void TPestanyasLee::InitPaint(IDC&, int count, int selected) {
  selectedTab = selected;
  while (tabs.Numero() > std::max(0, count)) tabs.Elimina_Ultimo();
}

void TPestanyasLee::Guarda(int i, const TRectIG& r, const TRectIG& rectX) {
  while (tabs.Numero() <= i) tabs.Anyade(-1);
  tabs[i].rect = r;
  tabs[i].rectX = rectX;
}

void TPestanyasLee::Pinta_Header(IDC& dc, const TRectIG& areaTabs, const TRectIG& whole,
                                 VectorS<TStrPestanyaLee>& list, int selected, int focused, int flags) {
  const int n = list.Numero();
  if (n == 0) return;
  TSkinPestanyas& skin = *TSkinPestanyas::Get();
  // Loaded before the layout, which reserves the new-window image's width.
  skin.InitPestanyas();
  showNewWindow = (flags & eFlagNewWindow) != 0;
  const bool single = (flags & eFlagSingleTitle) && n == 1;
  const float s = EscalaDe(dc);

  RellenaRectIG(dc, whole, skin.colorBk);
  InitPaint(dc, n, selected);

  TRectIG area = areaTabs;
  TRectIG lineArea = area;
  // With no tab selected the under-line runs on past the area's right edge.
  int gapFrom = area.right + S(s, 10), gapTo = gapFrom;
  int x = area.left + S(s, skin.margenIzq);
  int equalWidth = 0;
  if (skin.anchosIguales && !(flags & eFlagOwnWidths)) {
    if (showNewWindow) area.right -= S(s, skin.dibNewWin.AHeight());
    equalWidth = area.Width() / n;
  }
  dc.SetBkMode(1);

  for (int i = 0; i < n; ++i) {
    TStrPestanyaLee& t = list[i];
    const char* caption = t.texto.c_str();
    bool closable = t.closable;
    if (std::strncmp(caption, kSinCerrar, sizeof kSinCerrar - 1) == 0) {
      caption += sizeof kSinCerrar - 1;
      closable = false;
    }
    const DString texto(caption);
    dc.SetFont(i == selected && n > 1 ? fontSel : font, 0);
    dc.SetTextColor(t.color);
    int badge = 0;
    if (i != selected && t.onNumero.isOk()) {
      TParamNumeroPestanya p;
      TStringErr_i err;
      t.onNumero.DoFunc(&p, err, true);
      badge = p.numero;
    }

    if (!single) {
      TRectIG r;
      Pinta_Una(dc, area, i, x, texto, r, i == focused, closable, equalWidth, badge, t.icon, t.iconSel);
      if (i == selected) gapFrom = r.left + S(s, 2), gapTo = r.right - S(s, 2);
      continue;
    }
    const int m = S(s, 3);
    TRectIG rCaption(area.left, area.top + m + S(s, 2), area.right, area.bottom);
    TRectIG drawn = rCaption;
    dc.DrawTextA(texto, drawn, platform::gdi::DT_CENTER | platform::gdi::DT_VCENTER | platform::gdi::DT_SINGLELINE);
    const bool lit = focused != -1;
    Pinta_Linea_Focus(dc, false, -S(s, 1), TRectIG(area.left, area.top + m, area.left + m, area.bottom), lit, -1, -1);
    Pinta_Linea_Focus(dc, false, S(s, 1), TRectIG(area.right - m, area.top + m, area.right, area.bottom), lit, -1, -1);
    lineArea = TRectIG(area.left, area.top, area.right, area.top + m);
    gapFrom = gapTo = -1;
    TRectIG rectX(0, 0, 0, 0);
    if (closable) {
      rectX = TRectIG(area.left + m, area.top + m, area.right - m - S(s, 2), area.bottom);
      const bool over = hoverTab == 0 && hoverPart == ePartClose;
      Pinta_BotonCerrarX(dc, rectX, pressedPart == ePartClose ? 16 : over ? 4 : 0);
    }
    Guarda(0, rCaption, rectX);
  }

  if (showNewWindow) Pinta_Add(dc, area, x);
  Pinta_Linea_Focus(dc, true, -S(s, 1), lineArea, focused != -1, gapFrom, gapTo);
}

void TPestanyasLee::Pinta_Una(IDC& dc, const TRectIG& area, int i, int& x, const DString& caption, TRectIG& out,
                              bool focusTab, bool closable, int equalWidth, int badge, TDibIG* icon,
                              TDibIG* iconSel) {
  const float s = EscalaDe(dc);
  int w = dc.GetTextExtent(caption.c_str()).width + S(s, 16);
  if (closable) w += S(s, 16);
  out = TRectIG(x, area.top, x + w, area.bottom);
  if (equalWidth > 0) {
    out.right = x + equalWidth;
    // Whole-pixel shares leave a few pixels over: the last tab takes them.
    const int left = area.right - out.right;
    if (left > 0 && left < equalWidth / 2) out.right = area.right;
  }
  int state = 0;
  if (i == selectedTab) state |= focusTab ? 1 | 8 : 1;
  if (i == hoverTab) {
    if (hoverPart == ePartTab) state |= 2;
    if (hoverPart == ePartClose) state |= 4;
    if (pressedPart == ePartClose) state |= 16;
  }
  TRectIG rectX(0, 0, 0, 0);
  Pinta_Pestanya(dc, out, caption, state, rectX, closable, badge, i == selectedTab ? iconSel : icon);
  x += out.Width() + S(s, TSkinPestanyas::Get()->separacion);
  Guarda(i, out, closable ? rectX : TRectIG(0, 0, 0, 0));
}

void TPestanyasLee::Pinta_Pestanya(IDC& dc, const TRectIG& r, const DString& caption, int state, TRectIG& rectX,
                                   bool closable, int badge, TDibIG* icon) {
  TSkinPestanyas& skin = *TSkinPestanyas::Get();
  skin.InitPestanyas();
  if (skin.estado != 1) return;
  const float s = EscalaDe(dc);
  const bool selected = state & 1;
  const bool focusSel = state & 8;

  TRectIG face(r.left, r.top, r.right - S(s, 1), r.bottom - S(s, 1));
  if (!selected) face = TRectIG(face.left + S(s, 2), face.top + S(s, 2), face.right - S(s, 2), face.bottom);
  (focusSel ? skin.tabFocused : selected ? skin.tabSelected : skin.tab).Pinta(dc, face);

  if (skin.lineasBorde) {
    const int top = focusSel ? r.top : r.top + 2;
    Pinta_Linea_Focus(dc, false, -1, TRectIG(r.left, top, r.left + 3, r.bottom), focusSel, -1, -1);
    Pinta_Linea_Focus(dc, false, 1, TRectIG(r.right - 3, top, r.right, r.bottom), focusSel, -1, -1);
    Pinta_Linea_Focus(dc, true, -1, TRectIG(r.left, r.top, r.right, r.top + 3), focusSel, -1, -1);
  }

  const TRectIG content(r.left + S(s, 4), r.top + S(s, 4), r.right - S(s, 4), r.bottom - S(s, 4));
  if (state & 2) {
    const int cut = S(s, 3) + (closable ? S(s, 15) : 0);
    skin.tabOver.Pinta(dc, TRectIG(r.left + S(s, 2), r.top + S(s, 2), r.right - S(s, 2) - cut, r.bottom - S(s, 2)));
  }
  int captionRight = content.right;
  if (closable) {
    rectX = content;
    Pinta_BotonCerrarX(dc, rectX, state);
    captionRight = rectX.left;
  }
  if (!icon) {
    TRectIG t(content.left + S(s, 4), content.top + S(s, 2), captionRight, content.bottom);
    if (t.right > t.left) dc.DrawTextA(caption, t, platform::gdi::DT_SINGLELINE);
  } else if (icon->Width() > 0 && icon->AHeight() > 0) {
    TRectIG band = content;
    band.SetHeightCenter(int(float(content.Height()) * 0.6f));
    const double k = std::min(double(band.Width()) / icon->Width(), double(band.Height()) / icon->AHeight());
    TRectIG dst(0, 0, int(icon->Width() * k), int(icon->AHeight() * k));
    dst.Set_Center(band.Centro());
    dc.StretchDIBits(dst, icon->Rect(), *icon, platform::gdi::SRCCOPY);
  }
  if (badge > 0) {
    TRectIG b(r.CenterX(), r.CenterY(), r.CenterX() + r.Height(), r.bottom);
    DString label;
    label.Dsprintf("%d", badge);
    dc.UseFontCallbacks(true);
    TAppIcon::Pinta_IconoBadgeNumber(dc, b, label.c_str(), TColorIG(255, 0, 0), true);
    dc.UseFontCallbacks(false);
  }
}

void TPestanyasLee::Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int state) {
  TSkinPestanyas& skin = *TSkinPestanyas::Get();
  TDibIG& dib = state & 16 ? skin.dibXpressed : state & 4 ? skin.dibXover : skin.dibX;
  const float s = EscalaDe(dc);
  const int w = S(s, dib.Width()), h = S(s, dib.AHeight());
  const int cy = r.CenterY() + 2;
  r = TRectIG(r.right - w, cy - h / 2, r.right, cy - h / 2 + h);
  if (!dib.Es_Vacio(1)) dc.StretchDIBits(r, dib.Rect(), dib, platform::gdi::SRCCOPY);
}

void TPestanyasLee::Pinta_Add(IDC& dc, const TRectIG& area, int x) {
  TSkinPestanyas& skin = *TSkinPestanyas::Get();
  TDibIG& dib = skin.dibNewWin;
  const float s = EscalaDe(dc);
  const int h = dib.AHeight();
  const int side = S(s, h);
  // Frames: pressed, hover, normal; a press also sets the hover part.
  const int frame = hoverPart == ePartNewWindow ? 1 : pressedPart == ePartNewWindow ? 0 : 2;
  const int left = x - S(s, skin.separacion);
  rectNewWindow = TRectIG(left, area.bottom - side, left + side, area.bottom);
  if (!dib.Es_Vacio(1) && h > 0)
    dc.StretchDIBits(rectNewWindow, TRectIG(frame * h, 0, frame * h + h, h), dib, platform::gdi::SRCCOPY);
}

void TPestanyasLee::Pinta_Linea_Focus(IDC& dc, bool alongX, int d, const TRectIG& r, bool focused, int gapFrom,
                                      int gapTo) {
  const TSkinPestanyas& skin = *TSkinPestanyas::Get();
  if (!alongX) {
    const int x = d < 0 ? r.right + d : r.left;
    dc.SetPen(skin.colorLinea1, 1, 0);
    dc.Line(x, r.top, x, r.bottom);
    if (!focused) return;
    dc.SetPen(skin.colorLinea2, 1, 0);
    dc.Line(x + d, r.top, x + d, r.bottom);
    dc.SetPen(skin.colorLinea3, 1, 0);
    dc.Line(x + 2 * d, r.top, x + 2 * d, r.bottom);
    return;
  }
  const int y = d < 0 ? r.bottom + d : r.top;
  dc.SetPen(skin.colorLinea1, 1, 0);
  LineaX(dc, y, r.left + 2, r.right - 2, gapFrom, gapTo);
  if (!focused) return;
  dc.SetPen(skin.colorLinea2, 1, 0);
  LineaX(dc, y + d, r.left, r.right, gapFrom, gapTo);
  dc.SetPen(skin.colorLinea3, 1, 0);
  LineaX(dc, y + 2 * d, r.left, r.right, gapFrom, gapTo);
  dc.Line(r.left, y, r.left + 2, y);
  dc.Line(r.right - 1, y, r.right - 3, y);
}

void TPestanyasLee::Localiza_Pestanya(const TPointIG& p, int& tab, int& part) const {
  for (int i = 0; i < tabs.Numero(); ++i) {
    if (!tabs[i].rect.Contains(p)) continue;
    tab = i;
    part = tabs[i].rectX.Contains(p) ? ePartClose : ePartTab;
    return;
  }
  if (showNewWindow && rectNewWindow.Contains(p)) {
    tab = kTabNewWindow;
    part = ePartNewWindow;
    return;
  }
  tab = -1;
  part = ePartNone;
}

void TPestanyasLee::MouseMoveOver(const TPointIG& p, bool& repaint) {
  int tab, part;
  Localiza_Pestanya(p, tab, part);
  if (tab == hoverTab && part == hoverPart) return;
  hoverTab = tab;
  hoverPart = part;
  repaint = true;
}

void TPestanyasLee::MouseDown(const TPointIG& p, bool& repaint, int& tab, int& part) {
  repaint = false;
  Localiza_Pestanya(p, tab, part);
  if (tab >= 0) {
    if (tab != selectedTab) repaint = true;
    selectedTab = tab;
    pressedPart = part;
  }
  if (tab != hoverTab || part != pressedPart) {
    hoverTab = tab;
    hoverPart = pressedPart = part;
    repaint = true;
  }
}

void TPestanyasLee::MouseUp(const TPointIG& p, bool& repaint, int& closeTab, bool& newWindow) {
  repaint = true;
  closeTab = -1;
  if (selectedTab >= 0 && selectedTab < tabs.Numero() && tabs[selectedTab].rectX.Contains(p) &&
      hoverPart == ePartClose)
    closeTab = selectedTab;
  newWindow = showNewWindow && rectNewWindow.Contains(p) && pressedPart == ePartNewWindow;
  hoverPart = pressedPart = ePartNone;
}

void TPestanyasLee::MouseLeave(bool& repaint) {
  repaint = hoverTab != -1;
  hoverTab = -1;
  hoverPart = pressedPart = ePartNone;
}
