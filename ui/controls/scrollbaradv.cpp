#include "ui/controls/scrollbaradv.h"

#include <algorithm>
#include <climits>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/idc.h"
#include "platform/vcl/controls.h"
#include "ui/controls/skinpestanyas.h"

namespace {

constexpr int kGrosor = 6;        // thin thickness at scale 1
constexpr int kBoton = 16;        // arrow button side at scale 1
constexpr int kThumbMinimo = 8;   // a shorter thumb is grown to stay grabbable

// The strip of r `across` pixels thick at its far side across the axis (the
// right when vertical, the bottom when horizontal), its far end along the
// axis cut by `cut`.
TRectIG Franja(const TRectIG& r, bool vertical, int across, int cut) {
  if (vertical) return TRectIG(r.right - across, r.top, r.right, r.bottom - cut);
  return TRectIG(r.left, r.bottom - across, r.right - cut, r.bottom);
}

// The part of r from `from` to `to` along the axis, counted from its start.
TRectIG Tramo(const TRectIG& r, bool vertical, int from, int to) {
  if (vertical) return TRectIG(r.left, r.top + from, r.right, r.top + to);
  return TRectIG(r.left + from, r.top, r.left + to, r.bottom);
}

int Largo(const TRectIG& r, bool vertical) { return vertical ? r.Height() : r.Width(); }

// A far position brought into int; the model then brings it into its range.
int AInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

TScrollBarAdv::TScrollBarAdv() = default;

TScrollBarAdv* TScrollBarAdv::Creat(TControl*) { return nullptr; }

void TScrollBarAdv::Init(TScrollBar* model, bool vertical, bool fullLength) {
  vcl_ = model;
  vertical_ = vertical;
  fullLength_ = fullLength;
}

bool TScrollBarAdv::iGetVisible() const { return vcl_ && vcl_->Enabled() && vcl_->Max() - vcl_->Min() >= 1; }

int TScrollBarAdv::ScrollWidth() { return int(kGrosor * IDC::GetDefaultScreenScale()); }

void TScrollBarAdv::Calcula(const TRectIG& rect, float s) {
  int t = int(kGrosor * s);
  if (zonaHover_ != kZonaNinguna) t *= 2;
  const int cut = fullLength_ ? 0 : t;
  if (botonesFlecha) {
    // The track runs between the buttons, keeping the thin thickness.
    const int b = int(kBoton * s * s);
    bar_ = Franja(rect, vertical_, b, cut);
    const int largo = Largo(bar_, vertical_);
    botonArriba_ = Tramo(bar_, vertical_, 0, b);
    botonAbajo_ = Tramo(bar_, vertical_, largo - b, largo);
    track_ = Tramo(Franja(bar_, vertical_, t, 0), vertical_, b, largo - b);
  } else {
    bar_ = Franja(rect, vertical_, t, cut);
    track_ = bar_;
    botonArriba_ = botonAbajo_ = TRectIG(0, 0, 0, 0);
  }

  // A thumb left from an earlier range would still take presses.
  thumb_ = TRectIG(0, 0, 0, 0);
  const int64_t range = int64_t(vcl_->Max()) - vcl_->Min();
  if (range < 1) return;
  const int64_t largo = Largo(track_, vertical_);
  int from = int(largo * (int64_t(vcl_->Position()) - vcl_->Min()) / range);
  int length = int(largo * vcl_->PageSize() / range);
  int to = from + length;
  if (length < kThumbMinimo) {
    const int grow = (kThumbMinimo - length) / 2 + 1;
    from -= grow;
    to += grow;
  }
  thumb_ = Tramo(track_, vertical_, from, to);
}

void TScrollBarAdv::OnPaintAlpha(IDC& idc, const TRectIG& rect) {
  if ((autoHide && !dentro_) || !vcl_ || !vcl_->Enabled()) return;
  const float s = IDC::GetDefaultScreenScale();
  Calcula(rect, s);

  if (!thumb_.EsVacio()) {
    const int alpha = zonaPulsada_ == kZonaThumb ? 255 : zonaHover_ == kZonaThumb ? 192 : 128;
    idc.SetBrush(TColoresIG::Gray);
    idc.RectangleA(thumb_, alpha);
  }
  if (zonaHover_ != kZonaNinguna || zonaPulsada_ != kZonaNinguna) {
    idc.SetPen(TColorIG(128, 128, 128));
    if (vertical_)
      idc.Line(bar_.left, bar_.top, bar_.left, bar_.bottom);
    else
      idc.Line(bar_.left, bar_.top, bar_.right, bar_.top);
  }
  if (botonesFlecha) {
    idc.SetBrush(TColoresIG::F_clBtnFace());
    idc.RectangleA(botonArriba_, 128);
    idc.RectangleA(botonAbajo_, 128);
    // Quarter turns of the up arrow: up or left first, down or right second.
    TSkinPestanyas& skin = *TSkinPestanyas::Get();
    skin.PintaFlecha(idc, botonArriba_, vertical_ ? 0 : 1, zonaPulsada_ == kZonaBotonArriba);
    skin.PintaFlecha(idc, botonAbajo_, vertical_ ? 2 : 3, zonaPulsada_ == kZonaBotonAbajo);
  }
}

int32_t TScrollBarAdv::GetZonaClick(const TPointIG& p) const {
  if (!iGetVisible() || !bar_.Contains(p)) return kZonaNinguna;
  if (botonesFlecha) {
    if (botonArriba_.Contains(p)) return kZonaBotonArriba;
    if (botonAbajo_.Contains(p)) return kZonaBotonAbajo;
  }
  if (!track_.Contains(p)) return kZonaNinguna;
  if (thumb_.Contains(p)) return kZonaThumb;
  const bool antes = vertical_ ? p.y < thumb_.top : p.x < thumb_.left;
  return antes ? kZonaAntes : kZonaDespues;
}

void TScrollBarAdv::Avanza(int delta) { vcl_->SetPosition(AInt(int64_t(vcl_->Position()) + delta)); }

bool TScrollBarAdv::OnMouseDown(const TPointIG& p) {
  zonaPulsada_ = GetZonaClick(p);
  if (zonaPulsada_ == kZonaNinguna) return false;
  puntoPulsado_ = p;
  posicionPulsada_ = vcl_->Position();
  switch (zonaPulsada_) {
    case kZonaBotonArriba: Avanza(-vcl_->SmallChange()); break;
    case kZonaBotonAbajo: Avanza(vcl_->SmallChange()); break;
    case kZonaAntes: Avanza(-vcl_->LargeChange()); break;
    case kZonaDespues: Avanza(vcl_->LargeChange()); break;
    default: break;
  }
  return true;
}

bool TScrollBarAdv::OnMouseMove(const TPointIG& p, bool leftDown, bool& repaint) {
  if (!dentro_) {
    dentro_ = true;
    if (autoHide) repaint = true;
  }
  if (leftDown) {
    if (zonaPulsada_ == kZonaNinguna) return false;
    const int largo = Largo(track_, vertical_);
    if (zonaPulsada_ == kZonaThumb && vcl_ && largo > 0) {
      const int64_t range = int64_t(vcl_->Max()) - vcl_->Min();
      const int64_t moved = vertical_ ? p.y - puntoPulsado_.y : p.x - puntoPulsado_.x;
      vcl_->SetPosition(AInt(posicionPulsada_ + moved * range / largo));
    }
    return true;
  }
  const int32_t zona = GetZonaClick(p);
  if (zona != zonaHover_) {
    zonaHover_ = zona;
    repaint = true;
  }
  return zona != kZonaNinguna;
}

bool TScrollBarAdv::OnMouseUp(const TPointIG&) {
  const bool consumed = zonaPulsada_ != kZonaNinguna;
  zonaPulsada_ = kZonaNinguna;
  return consumed;
}

bool TScrollBarAdv::OnMouseLeave() {
  dentro_ = false;
  if (zonaHover_ != kZonaNinguna) {
    zonaHover_ = kZonaNinguna;
    return true;
  }
  return autoHide;
}
