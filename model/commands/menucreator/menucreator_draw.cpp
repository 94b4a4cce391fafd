// Menu items measured and painted by the program, so that they follow the
// skin's palettes and the screen's scale. Lengths are pixels at 96 DPI
// times the screen scale, truncated.
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/config/config.h"
#include "ui/gadgets/skin/skin.h"

namespace {

float Escala() { return IDC::GetDefaultScreenScale(); }
int Px(float v) { return int(v * Escala()); }

const TColorIG kTextoGris(0x777777u);
const TColorIG kFlechaBlanca(0xFFFFFFu);

// The caption as shown: the accelerator marks left out.
DString TextoVisible(const TMenuItem& item) {
  std::string s = DString(item.Caption()).c_str();
  std::string out;
  for (char c : s)
    if (c != '&') out += c;
  return DString(out.c_str());
}

TSizeIG Medida(IDC& idc, const DString& text) {
  TRectIG r(0, 0, 0, 0);
  idc.DrawTextA(text, r, int(platform::gdi::DT_CALCRECT | platform::gdi::DT_SINGLELINE | platform::gdi::DT_NOPREFIX));
  return {r.Width(), r.Height()};
}

}  // namespace

void TMenuVornalisCreator::SetEventsOwnerDraw(TMenuItem* item) {
  if (!item) return;
  item->OnMeasureItem = [this](TMenuItem* s, TCanvas* c, int& w, int& h) { MenuMeasureItem(s, c, w, h); };
  if ((Config && Config->Vision_Nocturna != 0) || SkinVornalis.Menus_Owner_Draw != 0)
    item->OnAdvancedDrawItem = [this](TMenuItem* s, TCanvas* c, const platform::gdi::GdiRect& r,
                                      TOwnerDrawState st) { MenuAdvancedDrawItem(s, c, r, st); };
  else
    item->OnAdvancedDrawItem = nullptr;
}

void TMenuVornalisCreator::Actu_Paneles_Nocturno() {
  const int size = Px(15.0f);
  fuente.CreateDpr(SkinVornalis.fontName.c_str(), size, 1, false, 1.0f, false);
  fuenteNegrita.CreateDpr(SkinVornalis.fontName.c_str(), size, 1, true, 1.0f, false);
  estadoFuentes = 33;
}

void TMenuVornalisCreator::MenuMeasureItem(TMenuItem* sender, TCanvas* canvas, int& ancho, int& alto) {
  // A separator keeps the size the menu gives it.
  if (!sender || !canvas || sender->IsLine()) return;
  alto = Px(32.0f);
  if (estadoFuentes < 0) Actu_Paneles_Nocturno();
  ancho = Px(40.0f);
  IDC idc;
  idc.Set_hDC(canvas->Handle());
  idc.SetFont(sender->Default() ? fuenteNegrita : fuente, eFontNoScale);
  ancho += Medida(idc, TextoVisible(*sender)).width;
  if (sender->ShortCut() != 0) {
    const DString atajo(ShortCutToText(sender->ShortCut()));
    if (!atajo.IsEmpty()) ancho += Px(4.0f) + Medida(idc, atajo).width;
  }
  idc.RestoreFont();
  idc.Set_hDC(nullptr);
}

void TMenuVornalisCreator::MenuAdvancedDrawItem(TMenuItem* sender, TCanvas* canvas,
                                                const platform::gdi::GdiRect& rect, TOwnerDrawState state) {
  if (!sender || !canvas) return;
  TSkinVornalis& skin = SkinVornalis;
  const TMenuItemVornaTAG* tag = GetTagDataMenuItem(sender);
  const bool barra = tag && tag->enBarra;
  const bool resaltado = state.Contains(odSelected) || state.Contains(odHotLight);
  const bool gris = state.Contains(odGrayed);
  TRectIG r(rect.left, rect.top, rect.right, rect.bottom);
  const int medio = (r.top + r.bottom) / 2;

  IDC idc;
  idc.Set_hDC(canvas->Handle());
  const TColorIG fondo = resaltado ? skin.colorMenuSelectedBackground
                                   : (barra ? skin.colorMenuBackgroundMain : skin.colorMenuBackground);
  idc.SetPen(fondo, 1);
  idc.SetBrush(fondo);
  idc.Rectangle(r);
  idc.SetBkColor(fondo);

  if (sender->IsLine()) {
    idc.SetPen(skin.colorMenuSeparator, 1);
    idc.MoveTo(r.left + 2, medio);
    idc.LineTo(r.right - 2, medio);
    idc.RestorePen();
    idc.RestoreBrush();
    idc.Set_hDC(nullptr);
    return;
  }

  // The picture box: 32 pixels (unscaled) from the left, the picture
  // centred in it.
  TDibIG imagen;
  const bool conImagen = !barra && (sender->ImageIndex() >= 0 || (tag && !tag->icono.IsEmpty())) &&
                         skin.GetCommandImage(sender->ImageIndex(), tag ? tag->icono : DString(), imagen) &&
                         imagen.Width() > 0;
  const int lado = conImagen ? imagen.Width() : 16;
  const int bx = r.left + (32 - lado) / 2, by = r.top + (r.Height() - lado) / 2;
  const TRectIG caja(bx, by, bx + lado, by + lado);
  if (sender->Checked() && !barra) skin.Pinta_Menu_Checked(idc, caja, conImagen, false);
  if (conImagen) {
    TAdvStetchDIBitsData params;
    params.flags = 2;
    params.alpha = gris ? 96 : 255;
    idc.StretchDIBits_Adv(TRectIG(bx, by, bx + imagen.Width(), by + imagen.AHeight()), imagen.Rect(), imagen,
                          &params);
  }

  if (estadoFuentes < 0) Actu_Paneles_Nocturno();
  idc.SetFont(sender->Default() ? fuenteNegrita : fuente, eFontNoScale);
  idc.SetTextColor(gris ? kTextoGris : (resaltado ? skin.colorMenuSelectedText : skin.colorMenuText));

  TRectIG texto = r;
  if (barra) {
    texto.left += Px(2.0f);
    texto.top += Px(2.0f);
  } else {
    if (conImagen) texto.top += Px(4.0f);
    texto.left += Px(40.0f);
  }
  const DString caption = TextoVisible(*sender);
  const TSizeIG medida = Medida(idc, caption);
  if (barra) {
    const int dx = texto.Width() - medida.width, dy = texto.Height() - medida.height;
    if (dx > 1) texto.left += dx / 2;
    if (dy > 1) texto.top += dy / 2;
  }
  idc.DrawTextA(caption, texto, 0);

  if (sender->ShortCut() != 0) {
    const DString atajo(ShortCutToText(sender->ShortCut()));
    const int right = r.right + Px(-6.0f);
    TRectIG donde(right - Medida(idc, atajo).width, texto.top, right, r.bottom);
    idc.DrawTextA(atajo, donde, 0);
  }

  if (sender->Count() > 0 && !state.Contains(odSelected) && !barra) {
    idc.SetPen(kFlechaBlanca, 1);
    idc.SetBrush(kFlechaBlanca);
    const TPointIG flecha[3] = {{r.right - 3, medio}, {r.right - 6, medio - 3}, {r.right - 6, medio + 3}};
    idc.Polygon(flecha, 3);
  }
  idc.RestoreFont();
  idc.RestorePen();
  idc.RestoreBrush();
  idc.Set_hDC(nullptr);
}
