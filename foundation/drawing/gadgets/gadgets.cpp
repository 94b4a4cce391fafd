#include "foundation/drawing/gadgets/gadgets.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/system/datosgps/datosgps.h"
#include "model/commands/comandas/comando.h"
#include "model/fields/atributos.h"
#include "model/fields/colorvariable.h"
#include "model/tree/cachebmp.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"
#include "platform/gdi/gdi.h"
#include "ui/gadgets/skin/skin.h"

namespace {

const TColorIG kBlanco(255, 255, 255), kNegro(0, 0, 0), kRojo(255, 0, 0), kVerde(0, 255, 0), kAzul(0, 0, 255),
    kCian(0, 255, 255), kAmarillo(255, 255, 0);

constexpr int kDtRight = 0x2, kDtVCenter = 0x4, kDtWordBreak = 0x10, kDtCalcRect = 0x400;
constexpr int kTransparente = 1;

// v + k × s in single precision, truncated.
int MasEscalado(int v, float k, float s) { return int(float(v) + k * s); }

TRectIG Encoge(const TRectIG& r, int d) { return TRectIG(r.left + d, r.top + d, r.right - d, r.bottom - d); }

// The row of r where a status icon goes.
TRectIG FilaEstado(const TRectIG& r, int fila) {
  const int h = r.Height() / 3;
  const int top = r.top + fila * h;
  return TRectIG(r.left, top, r.right, top + h);
}

void PintaCajaEstado(IDC& dc, const TRectIG& caja, const TColorIG& color, const char* fuente, const char* texto) {
  dc.SetPen(color, 1);
  dc.SetBrush(color);
  dc.Rectangle(caja);
  dc.SetBkColor(color);
  dc.SetFontDpr(fuente, 11, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(kNegro);
  TRectIG t(caja.left + 1, caja.top, caja.right, caja.bottom - 1);
  dc.DrawTextA(texto, t, 0);
}

// Characters, not bytes, of a UTF-8 text.
int Caracteres(const DString& t) {
  int n = 0;
  for (const char* p = t.c_str(); *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---- detour bar ----------------------------------------------------------------

void TGadgetDesvios::Pinta(IDC& dc, const TRectIG& area, const DString& text, TElementoGPS* element) {
  const float s = dc.screenScale;
  visible = true;
  elemento = element;
  rect = area;
  rect.top = MasEscalado(rect.top, 20, s);
  rect.SetWidth(500);
  rect.SetHeight(50);
  rect.Set_Center_X(area.CenterX());
  dc.SetBrush(kAzul);
  dc.Rectangle(rect);

  rect_centro = rect;
  rect_centro.SetWidthCenter(60);
  rect_izquierda = TRectIG(rect.left, rect.top, rect_centro.left, rect.bottom);
  rect_derecha = TRectIG(rect_centro.right, rect.top, rect.right, rect.bottom);

  TElementoGPS::TParamsGetIcon icono;
  if (element && element->GetIconEx(icono) && icono.image) {
    const TRectIG origen = icono.imageRect.EsVacio() ? icono.image->Rect() : icono.imageRect;
    TRectIG destino = rect_centro;
    destino.SetWidthCenter(int(float(origen.Width()) * s));
    destino.SetHeightCenter(int(float(origen.Height()) * s));
    dc.SetBrush(kBlanco);
    dc.Rectangle(Encoge(destino, -3));
    dc.StretchDIBits(destino, origen, *icono.image, platform::gdi::SRCCOPY);
  }

  DString izquierda, derecha;
  if (!text.Separa_en_Dos_Por(izquierda, derecha, '|')) {
    izquierda = text;
    derecha = "";
  }
  dc.SetBkMode(kTransparente);
  dc.SetTextColor(kBlanco);
  TRectIG ri(rect_izquierda.left + 4, rect_izquierda.top, rect_izquierda.right - 4, rect_izquierda.bottom);
  dc.DrawTextA(izquierda, ri, kDtRight | kDtVCenter);
  TRectIG rd(rect_derecha.left + 4, rect_derecha.top, rect_derecha.right - 4, rect_derecha.bottom);
  dc.DrawTextA(derecha, rd, kDtVCenter);

  if (zona_pulsada != 0) {
    dc.SetPen(kRojo, 3);
    dc.Rectangle_Vacio(GetRectZona(zona_pulsada));
  }
  if (zona_encima != 0) {
    dc.SetPen(kBlanco, 1);
    dc.Rectangle_Vacio(Encoge(GetRectZona(zona_encima), 3));
  }
}

TRectIG TGadgetDesvios::GetRectZona(int zona) const {
  switch (zona) {
    case 1: return rect_izquierda;
    case 2: return rect_derecha;
    case 3: return rect_centro;
    default: return TRectIG(0, 0, 0, 0);
  }
}

int TGadgetDesvios::GetZona(const TPointIG& p) const {
  if (rect_izquierda.Contains(p)) return 1;
  if (rect_derecha.Contains(p)) return 2;
  if (rect_centro.Contains(p)) return 3;
  return 0;
}

bool TGadgetDesvios::MouseDown(const TPointIG& p, bool& repaint) {
  if (!visible) return false;
  const int z = GetZona(p);
  if (z != zona_pulsada) repaint = true;
  zona_pulsada = z;
  return rect.Contains(p);
}

bool TGadgetDesvios::MouseOver(const TPointIG& p, bool& repaint) {
  if (!visible) return false;
  const int z = GetZona(p);
  if (z != zona_encima) repaint = true;
  zona_encima = z;
  return rect.Contains(p);
}

bool TGadgetDesvios::MouseUp(const TPointIG& p, TCommandVornalisadv& cmd) {
  zona_pulsada = 0;
  if (!visible) return false;
  switch (GetZona(p)) {
    case 1: cmd.comanda = TComandasVornalis(2225); break;
    case 2: cmd.comanda = TComandasVornalis(2226); break;
    case 3: cmd.comanda = TComandasVornalis(2224); break;
    default: break;
  }
  cmd.objeto = elemento;
  return rect.Contains(p);
}

// ---- colour-scale legend -------------------------------------------------------

TGadgetEscalaColorVariable::TGadgetEscalaColorVariable() {
  font.CreateDpr(SkinVornalis.fontName.c_str(), 14, 1, false, 1.0f, false);
  font_negrita.CreateDpr(SkinVornalis.fontName.c_str(), 14, 1, true, 1.0f, false);
  SkinVornalis.InitVColor();
}

TGadgetEscalaColorVariable::~TGadgetEscalaColorVariable() = default;

void TGadgetEscalaColorVariable::Pinta(IDC& dc, const TRectIG& area, TColorVariableParams& params, bool showValue,
                                       TValCampo& v, TEnumCampo field) {
  const float s = dc.screenScale;
  dc.SetBkMode(kTransparente);
  dc.SetTextColor(kNegro);
  dc.ClearLabels();

  DString titulo;
  Nombre_Campo(field, titulo);
  titulo.A_Mayusculas();
  // A long name goes one word per line.
  if (Caracteres(titulo) > 10) titulo.Sustituye(" ", "\r\n");
  dc.SetFont(font_negrita, 0);
  TRectIG medida(0, 0, 1000, 1000);
  // A title that cannot be measured (none, or no font) takes no room.
  if (!dc.DrawTextA(titulo, medida, kDtCalcRect | kDtWordBreak)) medida = TRectIG(0, 0, 0, 0);
  int tw = MasEscalado(medida.Width(), 16, s);
  const int th = MasEscalado(medida.Height(), 10, s);

  dc.SetFont(font, 0);
  const int sw = params.GetWidthEscala(dc, field);

  if (estado_imagenes == 0) {
    estado_imagenes = 1;
    if (TCacheBMP* cache = CacheBMP()) {
      img_cerrar = cache->Carga_DIB_symbols_skins("x_repose2.png");
      img_cerrar_encima = cache->Carga_DIB_symbols_skins("x_over.png");
      img_cerrar_pulsado = cache->Carga_DIB_symbols_skins("x_pressed.png");
    }
    if (img_cerrar && img_cerrar_encima && img_cerrar_pulsado) estado_imagenes = 2;
  }
  const int b = int(float(estado_imagenes == 2 ? img_cerrar->Width() : 18) * s);
  tw = std::max(tw, int(float(sw) + 6 * s + float(b)));

  const int m = int(10 * s);
  TRectIG caja = area;
  caja.left = area.right - (tw + 2 * m);
  caja = Encoge(caja, int(10 * s));

  TRectIG r_titulo(caja.left, caja.top, caja.right, caja.top + th);
  TRectIG escala(caja.left, r_titulo.bottom, caja.right, caja.bottom);
  const int centro = (escala.left + escala.right) / 2;
  escala.left = centro - sw / 2;
  escala.right = centro + sw / 2;

  rect = escala;
  rect.top = MasEscalado(rect.top, -10, s);
  SkinVornalis.vcolorBackground.Pinta(dc, rect, false);

  TRectIG barra = escala;
  barra.top = MasEscalado(barra.top, 20, s);
  dc.SetTextColor(kNegro);
  params.Pinta_Escala_Colores(dc, barra, field, 2, &SkinVornalis.dibVcolorShadowBar);
  dc.ClearLabels();

  const char* unidad = Str_Unidad_Campo(field);
  if (unidad && *unidad) {
    std::string t = std::string("[") + unidad + "]";
    const TSizeIG e = dc.GetTextExtent(t.c_str());
    dc.TextOutA(barra.CenterX() - e.width / 2, MasEscalado(barra.top, -9, s) - e.height / 2, t.c_str());
  }

  rect_titulo = r_titulo;
  SkinVornalis.vcolorTitle.Pinta(dc, rect_titulo, false);
  dc.SetTextColor(TColorIG(236, 236, 236));
  TRectIG t = r_titulo;
  t.top = MasEscalado(t.top, 6, s);
  t.bottom = MasEscalado(t.bottom, -6, s);
  t.left = MasEscalado(t.left, 8, s);
  dc.SetFont(font_negrita, 0);
  dc.DrawTextA(titulo, t, kDtWordBreak);

  if (showValue) {
    dc.SetTextColor(kNegro);
    const TSizeIG e = dc.GetTextExtent(v.text.c_str());
    const int top = MasEscalado(t.bottom, 4, s);
    TRectIG rv(t.CenterX() - e.width / 2, top, t.CenterX() - e.width / 2 + e.width, top + e.height);
    dc.DrawTextA(v.text, rv, 0);
    const int y = params.ParamAPixY(barra, v.number, 2);
    dc.SetPen(kNegro, 1);
    TDibIG& marca = SkinVornalis.dibVcolorIndicador;
    if (marca.Width() > 0) {
      const int right = MasEscalado(rect.right, -7, s);
      const int h = marca.AHeight();
      TRectIG rm(right - marca.Width(), y - h / 2, right, y + h / 2);
      dc.StretchDIBits(rm, marca.Rect(), marca, platform::gdi::SRCCOPY);
    }
  }

  TDibIG* img = img_cerrar;
  TColorIG color = kAzul;
  if (cerrar_pulsado) {
    img = img_cerrar_pulsado;
    color = kRojo;
  } else if (cerrar_encima) {
    img = img_cerrar_encima;
    color = kVerde;
  }
  rect_cerrar = TRectIG(rect.right, rect_titulo.bottom, rect.right + b, rect_titulo.bottom + b);
  if (estado_imagenes == 2 && img) {
    dc.StretchDIBits(rect_cerrar, img->Rect(), *img, platform::gdi::SRCCOPY);
  } else {
    dc.SetPen(color, 1);
    dc.Rectangle_Vacio(rect_cerrar);
  }
}

bool TGadgetEscalaColorVariable::Punt_Interior(const TPointIG& p) const {
  return visible && (rect.Contains(p) || rect_titulo.Contains(p));
}

void TGadgetEscalaColorVariable::MouseDown(const TPointIG& p, bool& repaint) {
  cerrar_pulsado = rect_cerrar.Contains(p);
  if (cerrar_pulsado) repaint = true;
}

void TGadgetEscalaColorVariable::MouseUp(const TPointIG& p, bool& repaint, bool& clicked) {
  if (cerrar_pulsado) {
    repaint = true;
    clicked = rect_cerrar.Contains(p);
  }
  cerrar_pulsado = false;
}

void TGadgetEscalaColorVariable::MouseMove(const TPointIG& p, bool buttonDown, bool& repaint, int& cursor) {
  const bool encima = rect_cerrar.Contains(p);
  if (!buttonDown && encima != cerrar_encima) {
    cerrar_encima = encima;
    repaint = true;
  }
  if (encima) cursor = -2;
}

// ---- status icons --------------------------------------------------------------

DString Texto_Icono_Estado_RivezoRud(const TDatosGPSActual& fix) {
  std::string texto;
  // Flight-instrument sentences bring the vertical speed.
  if (fix.hasVerticalSpeed) texto += 'V';
  std::string fuente = fix.source.c_str();
  if (fix.differential) {
    texto += 'D';
    for (char& c : fuente) c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  texto += fuente;
  if (texto.size() > 4) texto.resize(4);
  if (fix.link != TDatosGPSActual::eLinkFallo && fix.link != TDatosGPSActual::eLinkNoConectado &&
      fix.satsUsed >= 0)
    texto += std::to_string(fix.satsUsed);
  return DString(texto.c_str());
}

TColorIG Color_Icono_Estado_RivezoRud(const TDatosGPSActual& fix) {
  switch (fix.link) {
    case TDatosGPSActual::eLinkFallo: return kRojo;
    case TDatosGPSActual::eLinkNoConectado: return kBlanco;
    default: return fix.IsFixed() ? kVerde : kAmarillo;
  }
}

void Pinta_Icono_Estado_RivezoRud(IDC& dc, const TRectIG& r, const TDatosGPSActual& fix, int fila) {
  const DString texto = Texto_Icono_Estado_RivezoRud(fix);
  PintaCajaEstado(dc, FilaEstado(r, fila), Color_Icono_Estado_RivezoRud(fix), SkinVornalis.fontName.c_str(),
                  texto.c_str());
}

void Pinta_Icono_Estado_EnviosRivezoRud(IDC& dc, const TRectIG& r, const char* text, DString& error) {
  const DString fuente = IDC::GetDefaultFontName();
  PintaCajaEstado(dc, FilaEstado(r, 2), error.IsEmpty() ? kCian : kRojo, fuente.c_str(), text ? text : "");
}
