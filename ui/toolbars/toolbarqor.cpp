#include "ui/toolbars/toolbarqor.h"

#include <algorithm>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "ui/controls/skinpestanyas.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/toolbars/toolbarsvorna.h"

namespace {

constexpr int kDtSingleLineNoPrefix = 0x20 | 0x800;
constexpr int kDtCentreSingleLine = 0x1 | 0x4 | kDtSingleLineNoPrefix;

float Scale() { return IDC::GetDefaultScreenScale(); }

int Scaled(double v) { return int(v * Scale()); }

DString Translated(const DString& text) {
  DString t = text;
  IdiomaDefGPS.Sustituye_Id_Idioma(t);
  return t;
}

// Along the bar: x in rows, y in a vertical set.
struct Axis {
  bool vertical;
  int Start(const TRectIG& r) const { return vertical ? r.top : r.left; }
  int End(const TRectIG& r) const { return vertical ? r.bottom : r.right; }
  // r with its extent along the bar replaced by [a, b).
  TRectIG Along(const TRectIG& r, int a, int b) const {
    return vertical ? TRectIG(r.left, a, r.right, b) : TRectIG(a, r.top, b, r.bottom);
  }
};

// Filled, then outlined within r: a rasterizer's rectangle is only filled,
// and GDI's outline would stop short of the same pixels.
void FillFramed(IDC& dc, const TRectIG& r, TColorIG fill, TColorIG border) {
  dc.SetBrush(fill);
  dc.SetPen(fill, 1);
  dc.Rectangle(r);
  if (border.EsNULL() || r.Width() < 1 || r.Height() < 1) return;
  dc.SetPen(border, 1);
  dc.Rectangle_Vacio(TRectIG(r.left, r.top, r.right - 1, r.bottom - 1));
}

}  // namespace

// ---- the callbacks' record and the button ----

TParamsToolButtonQOR::TParamsToolButtonQOR(TToolButtonQOR& b) : userData(b.userData), button(&b) {}

void TToolButtonQOR::GetSize(IDC& dc, int& width, int& height, int parts) {
  width = height = 0;
  if (parts & ePartIcon) {
    if (kind == eSeparator || kind == eSeparatorRight || kind == eSeparatorAncho) {
      width = height = 8;
    } else if (onMeasure) {
      TParamsToolButtonQOR p(*this);
      p.dc = &dc;
      p.key = key;
      onMeasure(p);
      width = p.rect.Width();
      height = p.rect.Height();
    } else if (Es_Ok(1)) {
      width = int(Width() * Scale());
      height = int(AHeight() * Scale());
    } else if (control) {
      width = control->Width();
      height = control->Height();
    }
  }
  if ((parts & ePartCaption) && !caption.IsEmpty()) {
    const DString t = Translated(caption);
    // Layout pads by 3 unscaled; painting pads by 3 × scale.
    width += dc.GetTextExtent(t.c_str()).width + 3;
  }
  if ((parts & ePartArrow) && arrow) width += Scaled(8);
}

void TToolButtonQOR::CreaDibDisable() {
  if (dibDisable) return;
  dibDisable = std::make_unique<TDibIG>();
  if (!dibDisable->Asigna(*this)) return;
  dibDisable->Cancel_PreMultiplied();
  dibDisable->ConvertDIB_Grises();
  dibDisable->Tranform_Alphas(0, 0.5f);
}

void TToolButtonQOR::CreaDibInverso() {
  if (dibInverso) return;
  dibInverso = std::make_unique<TDibIG>();
  if (!dibInverso->Asigna(*this)) return;
  if (dibInverso->EsSoloGrises(2)) {
    dibInverso->Cancel_PreMultiplied();
    dibInverso->Negative();
  }
}

// ---- the bar ----

TToolBarQOR::TPropertyvisible::operator bool() const { return bar_.iGetVisible(); }

TToolBarQOR::TPropertyvisible& TToolBarQOR::TPropertyvisible::operator=(bool v) {
  bar_.iSetVisible(v);
  return *this;
}

TToolBarQOR::TToolBarQOR(TToolBarsVorna& owner) : owner_(owner) { buttons_.reserve(20); }

TToolBarQOR::~TToolBarQOR() = default;

TToolButtonQOR* TToolBarQOR::Add(int kind, bool enabled, bool overflowable) {
  buttons_.push_back(std::make_unique<TToolButtonQOR>());
  TToolButtonQOR* b = buttons_.back().get();
  b->kind = kind;
  b->enabled = enabled;
  b->overflowable = overflowable;
  return b;
}

TToolButtonQOR* TToolBarQOR::AddControl(const char* caption, TDibIG* image, const char* key, bool arrow,
                                        TColorIG textColor, bool forceCaption) {
  TToolButtonQOR* b = Add(TToolButtonQOR::eIcon, true, true);
  if (image) b->Asigna(*image);
  b->key = key ? key : "";
  b->arrow = arrow;
  b->textColor = textColor;
  b->hint = caption ? caption : "";
  if (showCaptions || forceCaption) b->caption = b->hint;
  return b;
}

TToolButtonQOR* TToolBarQOR::AddTextButton(const char* hint, const char* caption, const char* key) {
  TToolButtonQOR* b = Add(TToolButtonQOR::eTextButton, true, true);
  b->hint = hint ? hint : "";
  b->caption = caption ? caption : "";
  b->key = key ? key : "";
  return b;
}

TToolButtonQOR* TToolBarQOR::AddIconLink(const char* hint, const char* caption, TDibIG* image, const char* key) {
  TToolButtonQOR* b = AddTextButton(hint, caption, key);
  b->kind = TToolButtonQOR::eIconLink;
  if (image) b->Asigna(*image);
  return b;
}

TToolButtonQOR* TToolBarQOR::AddWinControl(TControl* control, const char* key) {
  TToolButtonQOR* b = Add(TToolButtonQOR::eWinControl, true, true);
  b->control = control;
  b->key = key ? key : "";
  if (control && !owner_.vertical)
    control->SetBounds(control->Left(), control->Top(), control->Width(), int(iconSize * Scale() - 1.0));
  return b;
}

TToolButtonQOR* TToolBarQOR::AddSeparator() { return Add(TToolButtonQOR::eSeparator, false, true); }

TToolButtonQOR* TToolBarQOR::AddSeparatorAlignRight() { return Add(TToolButtonQOR::eSeparatorRight, false, false); }

TToolButtonQOR* TToolBarQOR::AddSeparatorAncho() { return Add(TToolButtonQOR::eSeparatorAncho, false, false); }

TToolButtonQOR* TToolBarQOR::AddLabel(const char* text) {
  TToolButtonQOR* b = Add(TToolButtonQOR::eLabel, false, false);
  b->caption = text ? text : "";
  return b;
}

void TToolBarQOR::Clear() { buttons_.clear(); }

TToolButtonQOR* TToolBarQOR::GetTool(int index) {
  if (index == kMoreIndex) return &more_;
  if (index < 0 || index >= Count()) return nullptr;
  return buttons_[size_t(index)].get();
}

int TToolBarQOR::BuscaToolXY(const TPointIG& p, bool acceptDisabled) {
  if (more_.visible && more_.rectPainted.Contains(p)) return kMoreIndex;
  for (int i = 0; i < Count(); ++i) {
    const TToolButtonQOR& b = *buttons_[size_t(i)];
    if (!b.visible || !b.rectPainted.Contains(p)) continue;
    return b.enabled || acceptDisabled ? i : -1;
  }
  return -1;
}

int TToolBarQOR::Height() const { return int((iconSize + 2 * margin) * Scale()); }

void TToolBarQOR::SetHeight(int icon, int barHeight) {
  iconSize = icon;
  margin = (barHeight - icon) / 2;
}

int TToolBarQOR::GetSizeXgrupo(IDC& dc, int first, int last) {
  int total = 0;
  for (int i = std::max(first, 0); i <= last && i < Count(); ++i) {
    TToolButtonQOR& b = *buttons_[size_t(i)];
    int w, h;
    b.GetSize(dc, w, h, TToolButtonQOR::ePartAll);
    total += w;
    if (b.kind != TToolButtonQOR::eSeparator) total += 2 * margin - 2;
  }
  return total;
}

void TToolBarQOR::Pinta(IDC& dc, const TRectIG& r, int& position, int hot, int pressed) {
  const Axis ax{owner_.vertical};
  const int barHeight = Height();
  const TRectIG band = ax.vertical ? TRectIG(position, r.top, position + barHeight, r.bottom)
                                   : TRectIG(r.left, position, r.right, position + barHeight);
  position += barHeight;

  if (!background.EsNULL() && background != owner_.background) {
    FillFramed(dc, band, background, TColorIG(TColorIG::kNull));
  }

  const float s = dc.screenScale;
  const int start = ax.Start(band);
  int x = start + int(2.0 * s);

  if (!name.IsEmpty()) {
    const TSizeIG te = dc.GetTextExtent(name.c_str());
    dc.SetBkMode(1);
    dc.SetTextColor(owner_.textColor);
    TRectIG box = band;
    if (!ax.vertical) {
      box.SetHeightCenter(te.height);
      box.left += int(5 * s);
      dc.DrawTextA(name, box, kDtSingleLineNoPrefix);
    } else {
      dc.SetFontOrientation(90);
      dc.UseFontCallbacks(true);
      box.left += int(5 * s);
      box.SetWidthCenter(te.height, band.CenterX());
      box.top += int(5 * s);
      dc.DrawTextA(name, box, kDtSingleLineNoPrefix);
      dc.UseFontCallbacks(false);
      dc.SetFontOrientation(0);
    }
    x += te.width + int(10 * s);
  }

  // Along the bar: in a vertical set its length is the rectangle's height.
  const int W = ax.End(band) - start;
  const int n = Count();
  int flexibles = 0, lastOverflowable = 0;
  for (int i = 0; i < n; ++i) {
    if (buttons_[size_t(i)]->kind == TToolButtonQOR::eSeparatorAncho) ++flexibles;
    if (buttons_[size_t(i)]->overflowable) lastOverflowable = i;
  }
  bool fits = true;
  int flexible = 3;
  if (flexibles > 0) {
    flexible = (W - GetSizeXgrupo(dc, 0, n - 1)) / flexibles;
    if (flexible < 0 && !ax.vertical) fits = false;
    if (flexible < 3) flexible = 3;
  }
  const int usable = fits ? W : W - kMoreWidth;

  int hidden = -1;
  for (int l = 0; l < n && hidden < 0; ++l) {
    TToolButtonQOR& b = *buttons_[size_t(l)];
    if (b.kind == TToolButtonQOR::eSeparatorRight) {
      x = std::max(x, start + W - (margin + GetSizeXgrupo(dc, l + 1, n - 1)));
    } else if (b.kind == TToolButtonQOR::eSeparatorAncho) {
      x += flexible;
    } else {
      if (!fits) {
        int w, h;
        b.GetSize(dc, w, h, TToolButtonQOR::ePartAll);
        if (x - start + w > usable && l < lastOverflowable) {
          hidden = l;
          break;
        }
      }
      Pinta_Tool(dc, band, x, b, hot == l && b.enabled, pressed == l);
    }
  }

  more_.visible = !fits;
  if (hidden >= 0) {
    if (!moreReady_) {
      more_.key = "more";
      more_.menu = commands;
      more_.Asigna(moreImage);
      moreReady_ = true;
    }
    more_.firstHidden = hidden;
    int mx = start + W - kMoreWidth;
    Pinta_Tool(dc, band, mx, more_, hot == kMoreIndex, pressed == kMoreIndex);
  }

  if (dragHighlight) {
    const TSkinPestanyas* tabs = TSkinPestanyas::Get();
    dc.SetPen(tabs ? tabs->colorLinea2 : TColorIG(0, 191, 255), 1);
    TRectIG frame = band;
    frame.right -= 2;
    dc.Rectangle_Vacio(frame);
    frame.Inflate(-1, -1);
    dc.Rectangle_Vacio(frame);
  }
}

void TToolBarQOR::Pinta_Tool(IDC& dc, const TRectIG& band, int& x, TToolButtonQOR& b, bool hot, bool pressed) {
  if (!b.visible) return;
  const Axis ax{owner_.vertical};
  const float s = Scale();
  TSkinVornalis& skin = SkinVornalis;

  const bool drawIcon = showIcons && b.kind != TToolButtonQOR::eLabel && b.kind != TToolButtonQOR::eTextButton;
  int iw = 0, ih = 0;
  if (drawIcon) b.GetSize(dc, iw, ih, TToolButtonQOR::ePartIcon);

  DString caption;
  TSizeIG captionExtent;
  int captionLength = 0;
  if (!b.caption.IsEmpty()) {
    caption = Translated(b.caption);
    captionExtent = dc.GetTextExtent(caption.c_str());
    captionLength = captionExtent.width + int(3 * s);
  }

  const int m = b.kind == TToolButtonQOR::eSeparator ? 0 : b.kind == TToolButtonQOR::eTextButton ? 12 : margin;
  const TRectIG cell = ax.Along(band, x, x + (ax.vertical ? ih : iw) + 2 * m);
  TRectIG rect = cell;
  rect.right += captionLength;
  if (b.arrow) (ax.vertical ? rect.bottom : rect.right) += int(8 * s);
  x = ax.End(rect);

  TColorIG text = b.textColor.EsNULL() ? owner_.textColor : b.textColor;
  if (!b.enabled && b.kind != TToolButtonQOR::eLabel) text = TColorIG(0x777777u);

  bool dark = false;
  if ((((hot || pressed) && b.enabled) || b.checked) && !b.control) {
    TColorIG fill, border;
    if (b.checked) {
      fill = hot ? skin.colorToolBar_ActvOverBk : skin.colorToolBar_ActvBk;
      border = hot ? skin.colorToolBar_ActvOverBorder : skin.colorToolBar_ActvBorder;
    } else if (pressed) {
      fill = skin.colorToolBar_DownBk;
      border = skin.colorToolBar_DownBorder;
    } else {
      fill = skin.colorToolBar_OverBk;
      border = skin.colorToolBar_OverBorder;
    }
    FillFramed(dc, rect, fill, border);
    dark = fill.MediaGris() < 127;
    text = dark ? TColorIG(0xFFFFFFu) : TColorIG(0u);
  }

  const bool link = b.kind == TToolButtonQOR::eIconLink;
  if (link) {
    text = TColorIG(0x15, 0x85, 0xFF);
    dc.SetFont(owner_.fontUnderline, 0);
  }

  if (b.kind == TToolButtonQOR::eTextButton && !b.boxColor.EsNULL()) {
    TRectIG box = rect;
    if (ax.vertical)
      box.Inflate(-8, -2);
    else
      box.Inflate(-2, -8);
    FillFramed(dc, box, b.boxColor, b.boxBorderColor);
  }

  if (drawIcon) {
    bool drawn = false;
    if (b.onPaint) {
      dc.SetTextColor(text);
      TParamsToolButtonQOR p(b);
      p.dc = &dc;
      p.rect = cell;
      p.key = b.key;
      drawn = b.onPaint(p);
    }
    if (!drawn) {
      TDibIG* image = &b;
      if (b.enabled && b.onIcon) {
        TParamsToolButtonQOR p(b);
        p.key = b.key;
        if (TDibIG* other = b.onIcon(p)) image = other;
      }
      if (image->Es_Ok(1)) {
        const TRectIG src = image->Rect();
        TRectIG dst(0, 0, int(src.Width() * s), int(src.Height() * s));
        dst.Set_Center(cell.Centro());
        if (image == &b && b.enabled && dark) {
          b.CreaDibInverso();
          image = b.dibInverso.get();
        } else if (image == &b && !b.enabled) {
          b.CreaDibDisable();
          image = b.dibDisable.get();
        }
        if (image && image->Es_Ok(1)) dc.StretchDIBits(dst, src, *image, platform::gdi::SRCCOPY);
      }
    }
  }

  if (b.kind == TToolButtonQOR::eSeparator) {
    dc.SetPen(TColorIG(206, 205, 206), 1);
    if (ax.vertical) {
      const int y = rect.CenterY();
      dc.Line(rect.left + 5, y, rect.right - 5, y);
    } else {
      const int cx = rect.CenterX();
      dc.Line(cx, rect.top + 5, cx, rect.bottom - 5);
    }
  }

  if (b.kind == TToolButtonQOR::eWinControl && b.control) {
    const int l = rect.left + 1, t = rect.top + 1;
    if (b.control->Left() != l || b.control->Top() != t)
      b.control->SetBounds(l, t, b.control->Width(), b.control->Height());
  }

  if (!caption.IsEmpty()) {
    TRectIG box = rect;
    box.left = drawIcon && iw > 0 ? cell.right : rect.left + m;
    box.SetHeightCenter(captionExtent.height, rect.CenterY());
    dc.SetBkMode(1);
    dc.SetTextColor(text);
    dc.DrawTextA(caption, box, kDtSingleLineNoPrefix);
  }

  if (link) dc.SetFont(owner_.fontNormal, 0);

  if (b.arrow) {
    const TRectIG src = skin.buttons_more_GetRect(b.enabled, dark);
    TDibIG& arrows = skin.dibButtonsMore;
    if (arrows.Es_Ok(1) && src.Width() > 0) {
      const TRectIG past = ax.vertical ? TRectIG(rect.left, cell.bottom, rect.right, rect.bottom)
                                       : TRectIG(cell.right, rect.top, rect.right, rect.bottom);
      TRectIG dst(0, 0, int(src.Width() * s), int(src.Height() * s));
      dst.Set_Center(past.Centro());
      dc.StretchDIBits(dst, src, arrows, platform::gdi::SRCCOPY);
    }
  }

  b.rectPainted = rect;
}
