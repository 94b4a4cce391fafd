// Icon slots of the element, the icon request record, colour swatches and
// the drawing of element icons. The images come from the bitmap cache of
// the symbols (cachebmp.h); without it no image loads.

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "model/tree/cachebmp.h"
#include "model/tree/elementogps.h"
#include "model/tree/iconos.h"

namespace {

TCacheBMP* cacheBMPInstalada = nullptr;

// The element icons: square, side by side, as high as the strip.
constexpr const char* kTiraIconosElementos = "elements20.png";

// Columns h × n to h × n + h of the strip.
TRectIG Columnas_Icono(const TDibIG& strip, int n) {
  const int h = strip.AHeight();
  TRectIG r = strip.Rect();
  r.left = h * n;
  r.right = r.left + h;
  return r;
}

}  // namespace

TCacheBMP* CacheBMP() { return cacheBMPInstalada; }
void Set_CacheBMP(TCacheBMP* c) { cacheBMPInstalada = c; }

TDibIG* Tira_Iconos_Elementos(int n, TRectIG& rect) {
  TCacheBMP* cache = CacheBMP();
  TDibIG* strip = cache ? cache->Carga_DIB_symbols_skins(kTiraIconosElementos) : nullptr;
  if (strip) rect = Columnas_Icono(*strip, n);
  return strip;
}

namespace {

// p's image = icon p.iconIndex of the strip, or null when it does not load.
void Icono_De_La_Tira(TElementoGPS::TParamsGetIcon& p) {
  TRectIG r(0, 0, 0, 0);
  p.image = Tira_Iconos_Elementos(p.iconIndex, r);
  if (!p.image) return;
  p.imageRect = r;
  p.imageRectRot = r;
}

}  // namespace

// ---- The request record ----

TElementoGPS::TParamsGetIcon::TParamsGetIcon() {}

void TElementoGPS::TParamsGetIcon::SetDib(TDibIG* img) {
  image = img;
  if (!img) return;
  imageRectRot = img->RectRot();
  imageRect = img->Rect();
}

TRectIG TElementoGPS::TParamsGetIcon::CalcDest(const TPointIG& centre, float scale) const {
  const int dx = static_cast<int>(static_cast<float>(imageRectRot.Width() / 2) * scale);
  const int dy = static_cast<int>(static_cast<float>(imageRectRot.Height() / 2) * scale);
  return TRectIG(centre.x - dx, centre.y - dy, centre.x + dx, centre.y + dy);
}

// ---- Icon slots ----

bool TElementoGPS::GetIconEx(TParamsGetIcon& p) {
  int n = -1;
  TDibIG* img = GetIcon(n, p.iconPath);
  if (img) {
    p.SetDib(img);
    return true;
  }
  if (n >= 0) {
    // The caller draws icon n from its own copy of the element icons.
    p.iconIndex = n;
    return true;
  }
  if (p.iconIndex < 0) return !p.iconPath.IsEmpty();
  // A number chosen before the call: cut it, and the overlay, from the strip.
  Icono_De_La_Tira(p);
  if (p.image && p.overlayIndex >= 0) p.overlayRect = Columnas_Icono(*p.image, p.overlayIndex);
  return true;
}

// ---- Colour swatches ----

TDibIG* TElementoGPS::GetColorIcon(uint32_t colour) {
  TCacheBMP* cache = CacheBMP();
  if (!cache) return nullptr;
  DString name;
  name << "CacheBMP_MAGN_color_" << colour;
  const TStringNomFitx key(name);  // a key, not a path to join
  if (!cache->EstaCacheada(key)) {
    TDibIGrasterizable swatch;
    if (swatch.Crea(24, 24)) {
      IDC dc;
      dc.BeginPaint(swatch);
      dc.Clear(TColorIG(colour));
      dc.EndPaint();
      swatch.ConvertDIB_32_24(nullptr);
      cache->SetDIB(key.c_str(), swatch);
    }
  }
  return cache->Carga_DIB_nomfitx(key);
}

// ---- Drawing ----

bool Pinta_Icono(IDC& dc, const TElementoGPS::TParamsGetIcon& p, const TRectIG& dst) {
  if (!p.image) return false;
  TAdvStetchDIBitsData turn;
  turn.flags = 0x80;  // the picture as it is shown: imageRectRot gave dst its shape
  const bool drawn = dc.StretchDIBits_Adv(dst, p.imageRect, *p.image, &turn);
  if (drawn && p.overlayIndex >= 0) {
    TRectIG r(0, 0, 0, 0);
    if (TDibIG* strip = Tira_Iconos_Elementos(p.overlayIndex, r)) {
      TAdvStetchDIBitsData plain;
      dc.StretchDIBits_Adv(dst, r, *strip, &plain);
    }
  }
  return drawn;
}

bool Pinta_Icono_Elemento(IDC& dc, TElementoGPS& e, const TPointIG& centre, float scale) {
  TElementoGPS::TParamsGetIcon p;
  if (!e.GetIconEx(p)) return false;
  if (!p.image && p.iconIndex >= 0) {
    Icono_De_La_Tira(p);
  } else if (!p.image && !p.iconPath.IsEmpty()) {
    TCacheBMP* cache = CacheBMP();
    p.SetDib(cache ? cache->Carga_DIB_nomfitx(p.iconPath) : nullptr);
  }
  return Pinta_Icono(dc, p, p.CalcDest(centre, scale));
}
