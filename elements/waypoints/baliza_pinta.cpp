// Waypoint painting. One routine, Pinta2w, draws, answers hit tests and
// gives the label anchor, so drawing and picking always agree.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/units.h"
#include "model/tree/cachebmp.h"

namespace {

using TAjustesPintaBaliza = balizas_ajustes::TAjustesBaliza;

const TAjustesPintaBaliza& LeeAjustesPintaBaliza() { return balizas_ajustes::Ajustes(); }

constexpr int kFormatoWordBreak = 16;
constexpr int kFormatoCalcula = 0x400;
constexpr int kFormatoElipsis = 0x8000;
constexpr int kSondaAncla = 12345;

}  // namespace

void TBaliza::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  Pinta(dc, true, true, sels ? sels->GetSelMask(this, -1) : 0, true);
}

bool TBaliza::Incre_Extremos(TRectCoord& r) {
  const float rr = radio.AsFloat();
  r.Incrementa(coord, rr > 0 ? rr : LeeAjustesPintaBaliza().radioDefault);
  return true;
}

void TBaliza::Pinta_Drag(IDCcoord& dc, const TPointIG& mouse, int, int) {
  TPointIG p{0, 0};
  if (!dc.cvar(coord, p)) return;
  dc.SetPen(ConfigVista().Vision_Nocturna ? TColorIG(0xFFFFFFu) : TColorIG(0u), 1);
  dc.Line(p, mouse);
}

void TBaliza::SetFont(IDC& dc) {
  // Without a font of its own the label keeps the font the view selected.
  if (fuente) dc.SetFont(*fuente, 0);
}

float TBaliza::CalculaRadioPintar() {
  if (!modo.Bit(TModoPresentacion::kCirculo)) return 0;
  const float r = radio.AsFloat();
  if (r > 0.1f) return r;
  const TAjustesPintaBaliza& a = LeeAjustesPintaBaliza();
  if (NumAdjuntos() > 0 || a.drawCircle == 2) return a.radioDefault;
  return 0;
}

bool TBaliza::Visible(IDCcoord& dc) {
  const float s = dc.Escala();
  if (!VisibleNivZoom(s)) return false;
  TPointIG p{0, 0};
  if (!dc.cvar(coord, p)) return false;
  return dc.Punto_Visible(p, CalculaRadioPintar() * s);
}

void TBaliza::Pinta(IDCcoord& dc, bool names, bool descriptions, int state, bool full) {
  const float s = dc.Escala();
  if (!VisibleNivZoom(s)) return;
  const float r = CalculaRadioPintar();
  TPointIG p{0, 0};
  if (!dc.cvar(coord, p)) return;
  // Print output draws every waypoint: its page may hold what the window
  // does not.
  if (!dc.Punto_Visible(p, r * s) && dc.screenScale < 2.1f) return;
  Pinta2w(dc, p, r, names, descriptions, state, !full, nullptr);
}

void TBaliza::Obten_String_Altura(DString& text) const {
  const double a = Unidades.Convierte_a_Usuario(coord.GetAltura(), TEnumTipoMagnitudes(2));
  text.Vacia();
  if (a > 10)
    text.Dsprintf("%d", int(a + 0.1));
  else
    text.Dsprintf("%g", a);
}

void TBaliza::Posiciona_Rect_Texto(int position, TRectIG& rect, const TPointIG& q, int w, int h, int offset) {
  if (position == ePosTextoConfig) position = balizas_ajustes::Ajustes().textPos;
  int dx = offset, dy = -h / 2;
  switch (position) {
    case ePosTextoArriba: dx = -w / 2, dy = -offset - h; break;
    case ePosTextoAbajo: dx = -w / 2, dy = offset; break;
    case ePosTextoIzquierda: dx = -offset - w, dy = -h / 2; break;
    case ePosTextoCentrado: dx = -w / 2, dy = -h / 2; break;
    default: break;
  }
  rect = TRectIG(q.x + dx, q.y + dy, q.x + dx + w, q.y + dy + h);
}

int TBaliza::Pinta2w(IDCcoord& dc, const TPointIG& p, float radius, bool names, bool descriptions, int state,
                     bool dot, TPointIG* probe) {
  const float f = dc.screenScale;
  const TAjustesPintaBaliza& aj = LeeAjustesPintaBaliza();
  TPointIG q = p;
  const bool showIcon = modo.Bit(TModoPresentacion::kIcono);
  bool found = false;
  bool cruz = false;
  TDibIG* fondo = nullptr;
  TPointIG b = q;
  int w = 0;
  if (showIcon) {
    found = Verifica_Carga_DIB();
    // The background picture of the icon, by state and kind.
    int mode = modo.ModoFondo();
    if (mode == 3) mode = aj.backgroundMode;
    const bool usaFondo = found && mode > 0;
    const bool pin = found && mode == 2;
    const char* familia = EsPtoRoadbook() ? "rb" : EsPtoOnlineProv() ? "sp" : pin ? "wf" : "w";
    const char* estado = (state & 1) ? "selected" : (state & 2) ? "over" : usaFondo ? "repose" : nullptr;
    if (estado && CacheBMP()) {
      DString nombre;
      nombre.Dsprintf("%s_%s.png", familia, estado);
      fondo = CacheBMP()->Carga_DIB_symbols_internal(nombre.c_str());
    }
    w = icono ? icono->Width() : 0;
    if (fondo) {
      const int bw = fondo->Width(), bh = fondo->AHeight();
      if (bh > bw && pin) {
        q.y -= int(float(bw / 2 + bh - bw) * f);
        b.y -= int(float(bh / 2) * f);
        if (bh > 45) {
          q.y += int(6 * f);
          b.y += int(6 * f);
        }
      }
      w = std::max(w, bw);
    }
    w = std::min(w, 32);
    if (!found) {
      cruz = true;
      found = true;
      w = 16;
    }
  }
  const bool labels = (names || descriptions) && !dot && !EsPtoOnlineProv();
  const int m = int(float(w + 4) * f / 2);

  DString text;
  TRectIG rl(0, 0, 0, 0);
  int formato = kFormatoWordBreak;
  int pos = showIcon ? modo.PosicionTexto() : ePosTextoCentrado;
  if (pos == ePosTextoConfig) pos = aj.textPos;
  if (labels) {
    SetFont(dc);
    if (modo.Bit(TModoPresentacion::kNombre) && names) text << GetShortName();
    if (modo.Bit(TModoPresentacion::kAltura) && TieneAltura()) {
      DString alt;
      Obten_String_Altura(alt);
      if (!text.IsEmpty()) text << "  ";
      text << alt;
    }
    const CDString desc = GetSubString(kTxtDescripcion);
    if (!desc.IsEmpty() && descriptions && modo.Bit(TModoPresentacion::kDescripcion)) {
      if (!text.IsEmpty()) text << "\r\n";
      text << desc.c_str();
    }
    const CDString url = GetSubString(kTxtURL);
    if (!url.IsEmpty() && modo.Bit(TModoPresentacion::kURL)) {
      if (!text.IsEmpty()) text << "\r\n";
      text << url.c_str();
    }
    if (!text.IsEmpty()) {
      const int maximo = int(300 * f);
      int tw = 0, th = 0;
      // One line that fits needs no wrapping: measured once, drawn as is.
      const TSizeIG linea = text.strchr('\n') < 0 ? dc.GetTextExtent(text.c_str()) : TSizeIG(maximo + 1, 0);
      if (linea.width > 0 && linea.width <= maximo) {
        tw = linea.width;
        th = linea.height;
        formato = 0;
      } else {
        TRectIG r(0, 0, maximo, 0);
        dc.DrawTextA(text, r, kFormatoWordBreak | kFormatoCalcula);
        tw = std::min(r.Width(), maximo);
        th = r.Height();
      }
      if (th > maximo) {
        th = maximo;
        formato |= kFormatoElipsis;
      }
      if (state) {
        tw += 4;
        th += 4;
      }
      Posiciona_Rect_Texto(pos, rl, q, tw, th, int(float(m) + f));
    }
  }

  if (probe) {
    const TRectIG ri(q.x - m, q.y - m, q.x + m, q.y + m);
    if (probe->x == kSondaAncla && probe->y == kSondaAncla) {
      if (text.IsEmpty()) return 0;
      TPointIG px{0, 0};
      if (pos == ePosTextoArriba && showIcon)
        *probe = TPointIG(ri.left, ri.bottom);
      else if (coord.Rellenado() && dc.cvar(coord, px))
        *probe = px;
      else
        *probe = TPointIG(rl.left, rl.bottom);
      return 1;
    }
    if (showIcon && ri.Contains(*probe)) return 1;
    if (!text.IsEmpty() && rl.Contains(*probe)) return 1;
    return 0;
  }

  if (showIcon && fondo) dc.Pinta_Icono_2D(b, *fondo, false, w);
  if (dot) {
    dc.SetPixel(q, TColorIG(0u));
    return 0;
  }
  dc.SetPen(GetColorTexto(), 1);
  if (showIcon && icono && !cruz) dc.Pinta_Icono_2D(q, *icono, simbolo == 0, -1);
  if (cruz) dc.Cruz(p, int(3 * f));
  if (!text.IsEmpty()) {
    TColorIG tc = GetColorTexto(), bg = GetColorFondo();
    bool transparente = modo.Bit(TModoPresentacion::kTransparente);
    TRectIG rt = rl;
    TColorIG marco(0u);
    if (state) {
      // A selected label is always opaque and framed, so it reads on any map.
      if (transparente) {
        transparente = false;
        bg = tc.OppositeBW(-1);
      }
      marco = TColorIG(bg.MediaGrisQuick() >= 128 ? 0x6F6E6Fu : 0xCDCDCDu);
      if (state & 4) {
        bg = TColorIG(0x0000FFu);
        tc = TColorIG(0xFFFFFFu);
      }
      dc.SetPen(bg, 1);
      dc.SetBrush(bg);
      dc.Rectangle(rl);
      rt = TRectIG(rl.left + 2, rl.top + 2, rl.right - 2, rl.bottom - 2);
    }
    dc.SetBkMode(transparente ? 1 : 2);
    dc.SetBkColor(bg);
    dc.SetTextColor(tc);
    dc.SetTextAlign(0);
    dc.DrawTextA(text, rt, formato);
    if (state) {
      dc.SetPen(marco, 1);
      dc.Rectangle_Vacio(rl);
    }
  }
  if (!dc.vista_3D_real() && aj.drawCircle != 0 && modo.Bit(TModoPresentacion::kCirculo) &&
      (radius > 1.0f || aj.drawCircle == 2))
    Pinta_Radio(dc, radius);
  return 0;
}

void TBaliza::Pinta_Radio(IDCcoord& dc, float radius) {
  const float s = dc.Escala();
  if (radius < -0.5f) radius = radio.AsFloat();
  const float rp = s * radius;
  if (!(rp > 4)) return;
  const TAjustesPintaBaliza& aj = LeeAjustesPintaBaliza();
  TPuntoUTM u;
  if (!coord.A_UTM(u, -1)) return;
  dc.SetPen(aj.circleColor, aj.circleThickness);
  const int n = std::clamp(int(rp / 2), 8, 2500);
  TPointIG* pts = dc.SetBufferPoints(n + 1);
  if (!pts) return;
  for (int i = 0; i <= n; i++) {
    const double a = 2 * M_PI * i / n;
    TPuntoUTM v = u;
    v.x += radius * std::cos(a);
    v.y += radius * std::sin(a);
    TPuntoCoord c;
    c = v;
    pts[i] = TPointIG(0, 0);
    dc.cvar(c, pts[i]);
  }
  pts[n] = pts[0];
  dc.Polyline(pts, n + 1);
}

void TBaliza::Imprime_Datos(IDC& dc, const TPointIG& p, int column2, int column3) {
  if (Verifica_Carga_DIB()) {
    const int w = icono->Width() * 4, h = icono->AHeight() * 4;
    dc.StretchDIBits(TRectIG(p.x, p.y, p.x + w, p.y + h), icono->Rect(), *icono, 0x00CC0020);
  }
  dc.TextOutA(p.x + 68, p.y, GetShortName());
  DString pos;
  coord.Coord_a_String(pos, false, -1);
  dc.TextOutA(p.x + column2, p.y, pos.c_str());
  dc.TextOutA(p.x + column3, p.y, GetDescription());
}

bool TBaliza::IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist) {
  TPointIG p{0, 0};
  if (coord.EsNULL() || !dc.cvar(coord, p)) {
    dist = INT_MAX;
    return false;
  }
  TPointIG sonda = pixel;
  if (Pinta2w(dc, p, 0, true, true, 0, false, &sonda)) {
    dist = 0;
    return true;
  }
  const int64_t d = std::llabs(int64_t(p.x) - pixel.x) + std::llabs(int64_t(p.y) - pixel.y);
  dist = d > INT_MAX ? INT_MAX : int(d);
  return false;
}
