#include "ui/properties/propertynav.h"

#include "foundation/drawing/idc.h"
#include "ui/controls/pintautil.h"
#include "ui/gadgets/skin/skin.h"

namespace {

constexpr int kAltoFuente = 15;
constexpr TColorIG kGrisSufijo{0x999999u};

// Frame of the skin's arrow strip for one arrow, by its state.
TRectIG MarcoFlecha(bool derecha, bool pulsada, bool encima, bool desactivada) {
  TRectIG r(0, 0, 0, 0);
  SkinVornalis.Rect_props_arrows_nav(r, derecha, pulsada, encima, desactivada);
  return r;
}

}  // namespace

TPropertyNavQOR::TPropertyNavQOR() {
  Actu_Fuentes_Skin();
  Clear();
}

void TPropertyNavQOR::Actu_Fuentes_Skin() {
  fuenteNombre.CreateS(SkinVornalis.fontName.c_str(), kAltoFuente, eFontBold);
  fuenteExtension.CreateS(SkinVornalis.fontName.c_str(), kAltoFuente, 0);
}

void TPropertyNavQOR::Clear() {
  Vacia();
  numero = 0;
  zonaPulsada = zonaEncima = 0;
  botonAbajo = false;
}

void TPropertyNavQOR::SetNav(int position, int count) {
  posicion = position;
  numero = count;
  alPrincipio = posicion <= 1;
  alFinal = posicion >= numero;
}

void TPropertyNavQOR::Paint(IDC& dc) {
  const float s = dc.screenScale;
  SkinVornalis.InitPropiedades();
  const TRectIG client = dc.GetClientRect();
  RellenaRectIG(dc, client, SkinVornalis.colorBackground);
  flechaIzq = flechaDer = etiqueta = TRectIG(0, 0, 0, 0);
  if (IsEmpty()) return;

  const bool hermanos = numero > 1;
  if (!hermanos) alPrincipio = alFinal = true;
  DString sufijo;
  if (hermanos) sufijo.Dsprintf("  (%d/%d)", posicion, numero);
  DString todo(c_str());
  todo << sufijo.c_str();

  dc.SetFont(fuenteNombre, 0);
  const TSizeIG ext = dc.GetTextExtent(todo.c_str());
  etiqueta = TRectIG(0, 0, ext.width + int(2 * s), ext.height + int(s));
  etiqueta.Set_Center(client.Centro());

  if (hermanos) {
    const TRectIG mi = MarcoFlecha(false, zonaPulsada == eZonaIzquierda, zonaEncima == eZonaIzquierda, alPrincipio);
    const TRectIG md = MarcoFlecha(true, zonaPulsada == eZonaDerecha, zonaEncima == eZonaDerecha, alFinal);
    const int wi = int(mi.Width() * s), hi = int(mi.Height() * s);
    const int wd = int(md.Width() * s), hd = int(md.Height() * s);
    flechaIzq = TRectIG(int(10 * s), 0, int(10 * s) + wi, hi);
    flechaIzq.Set_Center_Y(client.CenterY());
    flechaDer = TRectIG(client.right - int(10 * s) - wd, 0, client.right - int(10 * s), hd);
    flechaDer.Set_Center_Y(client.CenterY());
    // Too long a name gives way to the arrows, the start of the name last.
    const int margen = int(4 * s);
    if (etiqueta.right > flechaDer.left - margen) etiqueta.SetRight(flechaDer.left - margen);
    if (etiqueta.left < flechaIzq.right + margen) etiqueta.SetLeft(flechaIzq.right + margen);
    TDibIG& tira = SkinVornalis.dibArrowsNav;
    if (wi > 0) dc.StretchDIBits(flechaIzq, mi, tira, 0xCC0020);
    if (wd > 0) dc.StretchDIBits(flechaDer, md, tira, 0xCC0020);
  }

  TRectIG fondo = etiqueta;
  fondo.Inflate(8, 2);
  (SkinVornalis.visionNocturna > 0 ? SkinVornalis.bkSectionNegative : SkinVornalis.bkSection).Pinta(dc, fondo, false);

  dc.SetBkMode(1);
  dc.SetTextColor(SkinVornalis.colorTextWin);
  int x = etiqueta.left;
  const DString base = nom_fitx_sinext();
  dc.TextOutA(x, etiqueta.top, base.c_str());
  x += dc.GetTextExtent(base.c_str()).width;
  const char* extension = this->extension();
  if (*extension) {
    DString conPunto(".");
    conPunto << extension;
    dc.SetFont(fuenteExtension, 0);
    dc.TextOutA(x, etiqueta.top, conPunto.c_str());
    x += dc.GetTextExtent(conPunto.c_str()).width;
  }
  if (hermanos) {
    dc.SetTextColor(kGrisSufijo);
    dc.TextOutA(x, etiqueta.top, sufijo.c_str());
  }
}

int TPropertyNavQOR::BuscaZonaXY(const TPointIG& p) const {
  if (numero == 0) return eZonaFuera;
  if (flechaIzq.Contains(p)) return alPrincipio ? eZonaFlechaOff : eZonaIzquierda;
  if (flechaDer.Contains(p)) return alFinal ? eZonaFlechaOff : eZonaDerecha;
  return eZonaFuera;
}

bool TPropertyNavQOR::MouseDown(const TPointIG& p) {
  zonaPulsada = BuscaZonaXY(p);
  zonaEncima = 0;
  botonAbajo = true;
  return true;
}

bool TPropertyNavQOR::MouseMove(const TPointIG& p) {
  if (botonAbajo) return false;
  const int z = BuscaZonaXY(p);
  if (z == zonaEncima) return false;
  zonaEncima = z;
  return true;
}

bool TPropertyNavQOR::MouseUp(const TPointIG& p, int& direction) {
  const int z = BuscaZonaXY(p);
  direction = 0;
  if (z == zonaPulsada && z == eZonaIzquierda) direction = -1;
  if (z == zonaPulsada && z == eZonaDerecha) direction = 1;
  zonaEncima = z;
  zonaPulsada = 0;
  botonAbajo = false;
  return true;
}

bool TPropertyNavQOR::MouseLeave() {
  zonaPulsada = zonaEncima = 0;
  botonAbajo = false;
  return true;
}
