// The element paints its own field values: a row of values after its name
// in lists, and the cells of properties best shown as pictures.

#include <algorithm>
#include <cmath>

#include "foundation/coords/configcoords.h"
#include "foundation/drawing/fontig.h"
#include "foundation/drawing/idc.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/linestyles.h"
#include "model/config/config.h"
#include "foundation/maths/matrices.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/pintacampos.h"
#include "model/tree/sortby.h"
#include "model/tree/valcampo.h"
#include "platform/gdi/gdi.h"

namespace gdi = platform::gdi;

namespace {
TPintaCamposHooks g_hooks;

constexpr TEnumCampo kCampoRumboRelativo = 743;

void Rellena(IDC& dc, const TRectIG& r, const TColorIG& c) {
  dc.SetPen(c);
  dc.SetBrush(c);
  dc.Rectangle(r);
}

bool EsTexto(const DString& t, const char* section, int n) {
  const char* s = Texto_Idioma(section, n, nullptr);
  return s && t == s;
}
}  // namespace

void Set_PintaCamposHooks(const TPintaCamposHooks& hooks) { g_hooks = hooks; }

void TElementoGPS::Pinta_Lista_Campos(IDC& dc, const TRectIG& rect, const TCampos& fields, TParamsPintaDescr& p) {
  TRectIG r = rect;
  TDibIG* strip = g_hooks.buttonsCampos16 ? g_hooks.buttonsCampos16() : nullptr;
  const int textHeight = dc.GetTextExtent("W").height;
  const float s = dc.screenScale;
  if (fields.Busca(kCampoRumboRelativo) >= 0) {
    TDibIG* arrow = g_hooks.arrowDirection ? g_hooks.arrowDirection() : nullptr;
    if (arrow && arrow->Width() > 0 && arrow->AHeight() > 0) {
      r.left += 15;
      TRectIG d = r;
      const TRectIG src(0, 0, arrow->Width(), arrow->AHeight());
      d.right = d.left + (d.Height() / arrow->AHeight()) * arrow->Width();
      if (strip) {
        const int side = static_cast<int>(strip->AHeight() * s);
        const int cx = r.left + side / 2, cy = (r.top + r.bottom) / 2;
        d = TRectIG(cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side);
      }
      TValCampo v;
      TParamsRetValCampo opts(false, false, false, true);
      Retorna_Val_Campo_Global2(kCampoRumboRelativo, v, opts);
      const float angle = static_cast<float>(v.number) * static_cast<float>(M_PI) / 180.0f;
      TMatriz3RodAdv m(d, src, -angle);
      TAdvStetchDIBitsData adv;
      adv.flags = 97;
      adv.matrix = &m;
      adv.colour = p.color;
      dc.StretchDIBits_Adv(d, src, *arrow, &adv);
      r.left = d.right + static_cast<int>(5 * s);
    }
  }
  TSortBy sort(0, -1);
  GetSortBy(sort);
  const TEnumCampo sf = sort.GetCampo();
  const bool sortFirst = sf != 2700 && sf != 0 && sf != 133 && sf != 701 && sf != 403 && sf != 110 && sf != 704;
  if (sortFirst) Pinta_Lista_Campo_1Campo(dc, strip, s, this, nullptr, r, sf, true, textHeight, p);
  for (int i = 0; i < fields.Numero(); ++i) {
    const TEnumCampo f = fields[i].field;
    if ((sortFirst && f == sf) || f == kCampoRumboRelativo) continue;
    Pinta_Lista_Campo_1Campo(dc, strip, s, this, nullptr, r, f, false, textHeight, p);
  }
}

void TElementoGPS::Pinta_Lista_Campo_1Campo(IDC& dc, TDibIG* strip, float scale, TElementoGPS* e, TValCampo* v,
                                            TRectIG& rect, TEnumCampo f, bool sortField, int, TParamsPintaDescr& p) {
  const int i = IDicon_Campo(f);
  const int cy = (rect.top + rect.bottom) / 2;
  TValCampo val;
  if (v)
    val = *v;
  else if (!e || !e->Retorna_Val_Campo_Global1(f, val, false, true))
    return;
  DString label;
  if (i > 0 && strip && strip->AHeight() > 0) {
    const int h = strip->AHeight();
    const TRectIG src(h * i, 0, h * (i + 1), h);
    const int side = static_cast<int>(h * scale);
    const int x0 = rect.left, y0 = cy - side / 2;
    const TRectIG dst(x0, y0, x0 + side, y0 + side);
    TAdvStetchDIBitsData adv;
    if (strip->pure_alpha) {
      adv.flags = 64;
      adv.colour = p.color;
    }
    dc.StretchDIBits_Adv(dst, src, *strip, &adv);
    rect.left += side;
  } else if (p.withAbbreviation) {
    DString abbr;
    Abreviacion_Campo(f, abbr);
    label += abbr;
    label += ": ";
  }
  label += val.text;
  TFontIG* font = sortField ? p.sortFont : p.font;
  if (font) dc.SetFont(*font, 0);
  const int w = dc.GetTextExtent(label.c_str()).width;
  if (!val.textColor.EsNULL())
    dc.SetTextColor(val.textColor);
  else if (!p.color.EsNULL())
    dc.SetTextColor(p.color);
  TRectIG r = rect;
  dc.DrawTextA(label, r, static_cast<int>(gdi::DT_SINGLELINE | gdi::DT_VCENTER));
  rect.left += w + 5;
}

bool TElementoGPS::HayPintaPropiedad(TEnumCampo f) {
  switch (Magnitud_Campo(f)) {
    case 14: case 19: case 38: case 39: case 40: case 42: case 45: case 53: case 102:
      return true;
    default:
      return false;
  }
}

bool TElementoGPS::PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& background, TColorIG& textColour,
                                  TEnumCampo f, TValCampo* v, bool withText) {
  if (!HayPintaPropiedad(f)) return false;
  TValCampo val;
  if (v)
    val = *v;
  else
    Retorna_Val_Campo_Global1(f, val, false, false);
  const int m = Magnitud_Campo(f);
  switch (m) {
    case 14: {
      TColorIG c(static_cast<int>(static_cast<int32_t>(val.number)));
      DString t = val.text;
      const bool special = EsTexto(t, "VeduzIZU", 54) || EsTexto(t, "Mapas", 164) || EsTexto(t, "VeduzIZU", 163) ||
                           EsTexto(t, "Menu", 337);
      if (special) {
        c = background;
      } else {
        t.Vacia();
        if (c.EsColorSistema()) c.GetColorName(t);
      }
      c.DescodificaColorSistema();
      if (!special) Rellena(dc, cell, c);
      if (!t.IsEmpty() && withText) {
        TRectIG r(cell.left + 1, cell.top, cell.right - 1, cell.bottom);
        dc.SetBkMode(gdi::TRANSPARENT);
        dc.SetTextColor(c.OppositeBW(-1));
        dc.DrawTextA(t, r, static_cast<int>(gdi::DT_SINGLELINE | gdi::DT_BOTTOM));
      }
      return true;
    }
    case 45: {
      // A 3D icon shows the 2D picture of its object; an object that does
      // not load is replaced by the playback object of the settings.
      TDibIG* pic = g_hooks.icon3D && !val.text.IsEmpty() ? g_hooks.icon3D(val.text.c_str()) : nullptr;
      if (!pic && g_hooks.icon3D && Config) {
        DString fallback;
        Config->Nom_3DIcon_RivezoRud_Anim.GetValorStr(fallback);
        pic = g_hooks.icon3D(fallback.c_str());
      }
      if (pic) val.icon = pic;
      [[fallthrough]];
    }
    case 19:
    case 42: {
      if (background.valor != TColorIG(255, 0, 255).valor) Rellena(dc, cell, background);
      TDibIG* pic = val.icon;
      if (!pic && f == 2403) pic = static_cast<TDibIG*>(val.pointer);
      if (!pic && !EsTexto(val.text, "Balizas", 26) && g_hooks.dibNomFitx && !val.text.IsEmpty())
        pic = g_hooks.dibNomFitx(TStringNomFitx(val.text.c_str()));
      TRectIG text = cell;
      if (pic && pic->Width() > 0 && pic->AHeight() > 0) {
        const bool whole = val.iconRect.Width() <= 0 || val.iconRect.Height() <= 0;
        const TRectIG src = whole ? TRectIG(0, 0, pic->Width(), pic->AHeight()) : val.iconRect;
        const int H = cell.Height();
        const int hp = src.Height() ? src.Height() : 1;
        const int w = src.Width() * H / hp;
        const TRectIG dst(cell.left, cell.top, cell.left + w, cell.top + H);
        TAdvStetchDIBitsData adv;
        adv.flags = 128;
        const bool clipped = dc.PushClipRect(cell);
        dc.StretchDIBits_Adv(dst, src, *pic, &adv);
        if (clipped) dc.PopClipRect();
        text.left = dst.right + 3;
      }
      if (withText) {
        DString folder, name;
        TStringNomFitx n(val.text.c_str());
        n.Quita_Extension();
        n.Separa_Path_Fitx(folder, name);
        text.top += 1;
        text.bottom -= 1;
        dc.SetBkMode(gdi::OPAQUE);
        dc.SetBkColor(background);
        dc.SetTextColor(textColour);
        dc.DrawTextA(name, text, static_cast<int>(gdi::DT_SINGLELINE | gdi::DT_VCENTER));
      }
      return true;
    }
    case 38: {
      const DString caption = val.text;
      const bool special = EsTexto(caption, "Mapas", 164) || EsTexto(caption, "Menu", 876);
      const int pattern = static_cast<int>(val.number);
      const int H = cell.Height();
      if (!caption.IsEmpty()) {
        TRectIG r = cell;
        if (!special) r.left += H;
        dc.DrawTextA(caption, r, 0);
      }
      const TRectIG sq(cell.left + 3, cell.top + 3, cell.left + H - 3, cell.bottom - 3);
      dc.SetPen(textColour, 1, 0);
      TBrushIG brush;
      brush.Create(textColour, pattern);
      dc.SetBrush(brush);
      if (!special) {
        dc.Rectangle(sq);
        dc.Rectangle_Vacio(sq);
      }
      dc.SetBrush(textColour);
      return false;
    }
    case 40:
    case 52: {
      const int n = static_cast<int>(val.number);
      const int L = std::clamp(m == 40 ? 256 - n : n, 0, 255);
      const TColorIG g(L, L, L);
      const TRectIG r(cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2);
      Rellena(dc, r, g);
      DString t;
      t << static_cast<long long>(std::lround(val.number));
      TRectIG tr = r;
      dc.SetBkMode(gdi::TRANSPARENT);
      dc.SetTextColor(g.OppositeBW(-1));
      dc.DrawTextA(t, tr, static_cast<int>(gdi::DT_SINGLELINE | gdi::DT_BOTTOM));
      return false;
    }
    case 39: {
      const int st = static_cast<int>(std::lround(val.number));
      int lw = st == 7 ? 7 : st >= 6 ? 3 : 1;
      TDibIG* style = val.icon ? val.icon : GetStandardIDCStyles()->GetDibLineStyleId(st, lw);
      if (style) lw = style->AHeight();
      lw = std::min(lw, cell.Height() - 2);
      dc.SetBrush(background);
      dc.SetPen(textColour, static_cast<int>(lw * dc.screenScale), st);
      dc.SetTextColor(textColour);
      const DString caption = val.text;
      TRectIG tr = cell;
      if (!EsTexto(caption, "Mapas", 164) && st >= 0) {
        const int cy = (cell.top + cell.bottom) / 2, cx = (cell.left + cell.right) / 2;
        TPointIG pts[2] = {TPointIG(cell.left, cy), TPointIG(cx - 5, cy)};
        dc.LineHorizBmp(pts, st, val.icon);
        tr.left = cx;
      }
      if (!caption.IsEmpty()) {
        dc.SetBkMode(gdi::TRANSPARENT);
        dc.DrawTextA(caption, tr, 0);
      }
      dc.SetPen(textColour, 1, 0);
      return false;
    }
    default:
      // 53 and 102 paint nothing.
      return false;
  }
}
