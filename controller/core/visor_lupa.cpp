// The magnifier's picture, the status bar's panels: both drawn from what
// the view already shows.

#include <algorithm>
#include <cstdint>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "model/config/config.h"
#include "platform/vcl/canvas.h"
#include "ui/gadgets/skin/skin.h"

namespace gdi = platform::gdi;

void TVisor_Vornalis::Crea_Vista_Lupa(const TPointIG& centre, const TRectIG& rect, IDC& dc, bool pixels, int zoom) {
  if (rect.Width() < 1 || rect.Height() < 1) return;
  HDC destino = dc.Obten_hdc();
  if (!destino) return;
  // Beyond the view's edge the magnifier shows the map's paper.
  dc.SetPen(TColorIG(240, 240, 236));
  dc.SetBrush(TColorIG(240, 240, 236));
  dc.Rectangle(rect);
  IDC_Vornalis* v = Vista2D();
  if (!v || !v->canvas) return;
  HDC origen = nullptr;
  try {
    origen = v->canvas->Handle();
  } catch (...) {
    return;  // the view has no window surface yet
  }
  if (!origen) return;
  zoom = std::max(zoom, 1);
  const int w = std::max(rect.Width() / zoom, 1), h = std::max(rect.Height() / zoom, 1);
  const int modo = gdi::SetStretchBltMode(destino, pixels ? gdi::COLORONCOLOR : gdi::HALFTONE);
  // Past one source pixel per window the picture is that one pixel.
  const int dw = int(std::min<int64_t>(int64_t(w) * zoom, rect.Width()));
  const int dh = int(std::min<int64_t>(int64_t(h) * zoom, rect.Height()));
  gdi::StretchBlt(destino, rect.left, rect.top, dw, dh, origen, centre.x - w / 2, centre.y - h / 2, w, h,
                  gdi::SRCCOPY);
  if (modo) gdi::SetStretchBltMode(destino, modo);
}

void TVisor_Vornalis::PintaPanelStatusBar(IDC& dc, TRectIG rect, int bar, DString& text) {
  SkinVornalis.Init(false);
  dc.SetPen(SkinVornalis.colorBackground);
  dc.SetBrush(SkinVornalis.colorBackground);
  dc.Rectangle(rect);
  dc.SetTextColor(SkinVornalis.colorTextWin);
  dc.SetBkMode(gdi::TRANSPARENT);
  const DString cara = SkinVornalis.fontName.IsEmpty() ? IDC::GetDefaultFontName() : SkinVornalis.fontName;
  dc.SetFont(cara.c_str(), 15, 0);
  if (bar == 2) {
    const int p = porcentajeTrabajo;
    if (p > 0.1 && p < 99) {
      TColorIG c(0, 255, 255);
      if (Config && int(Config->Vision_Nocturna) != 0) c = TColorIG(0, 0, 255);
      if (descargasFallan) c = TColorIG(255, 0, 0);
      dc.SetPen(c);
      dc.SetBrush(c);
      dc.Rectangle(TRectIG(rect.left, rect.top + 1, rect.left + int(rect.Width() * p / 100.0), rect.bottom - 1));
    }
    if (porcentajeTrabajo2 >= 0) {
      const TColorIG rojo(255, 0, 0);
      dc.SetPen(rojo);
      dc.SetBrush(rojo);
      dc.Rectangle(TRectIG(rect.left, rect.bottom - 3,
                           rect.left + int(rect.Width() * porcentajeTrabajo2 / 100.0), rect.bottom - 1));
    }
    TRectIG r(rect.left + 2, rect.top, rect.right, rect.bottom);
    dc.DrawTextA(text, r, gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    return;
  }
  TRectIG r = rect;
  dc.DrawTextA(text, r, gdi::DT_BOTTOM | gdi::DT_SINGLELINE);
}

void TVisor_Vornalis::Actu_Barras_Status() {
  if (hookBarrasStatus_) hookBarrasStatus_(hookBarrasStatusOwner_);
}
