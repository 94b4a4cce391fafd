// Icon slots of the element and the icon request record. Until the icon
// strip lands, an element answers only with what GetIcon gives.

#include "model/tree/elementogps.h"

TElementoGPS::TParamsGetIcon::TParamsGetIcon() {}

void TElementoGPS::TParamsGetIcon::SetDib(TDibIG* img) { image = img; }

TRectIG TElementoGPS::TParamsGetIcon::CalcDest(const TPointIG&, float) const { return TRectIG(0, 0, 0, 0); }

bool TElementoGPS::GetIconEx(TParamsGetIcon& p) {
  int n = -1;
  TDibIG* img = GetIcon(n, p.iconPath);
  if (img) {
    p.SetDib(img);
    return true;
  }
  if (n >= 0) {
    p.iconIndex = n;
    return true;
  }
  if (p.iconIndex < 0) return !p.iconPath.IsEmpty();
  return true;
}
