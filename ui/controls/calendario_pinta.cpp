// Painting of the calendar: header, day names, day cells, week summaries,
// week labels, today's signs, and the year view's bars.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/calendario.h"
#include "ui/controls/pintautil.h"

using platform::gdi::DT_BOTTOM;
using platform::gdi::DT_CENTER;
using platform::gdi::DT_LEFT;
using platform::gdi::DT_NOPREFIX;
using platform::gdi::DT_RIGHT;
using platform::gdi::DT_SINGLELINE;
using platform::gdi::DT_VCENTER;

namespace {

const TColorIG kBlanco(255, 255, 255), kNegro(0, 0, 0), kRojo(255, 0, 0), kAzul(0, 0, 255), kVerde(0, 255, 0),
    kCian(0, 255, 255), kAmarillo(255, 255, 0), kNaranja(255, 204, 51), kGrisClaro(153, 153, 153);
constexpr double kSegsDiaPinta = 86400.0;

TColorIG Mezcla(TColorIG a, TColorIG b) {
  return TColorIG((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2, (a.Blue() + b.Blue()) / 2);
}

TRectIG Cuadrado(const TRectIG& r) {
  TRectIG q = r;
  const int side = std::min(r.Width(), r.Height());
  q.SetWidthCenter(side);
  q.SetHeightCenter(side);
  return q;
}

// A circle inscribed in r, filled or only outlined with the current pen.
void Bola(IDC& idc, const TRectIG& r, bool filled) {
  const TRectIG q = Cuadrado(r);
  const float radius = q.Width() / 2.0f;
  if (filled)
    idc.CircleSolid(q.Centro(), radius);
  else
    idc.Circle(q.Centro(), radius);
}

void Texto(IDC& idc, const char* text, TRectIG r, unsigned format) {
  idc.DrawTextA(text, r, int(format | DT_SINGLELINE | DT_NOPREFIX));
}

// Removes every occurrence of code from text; true when there was one.
bool QuitaCodigo(DString& text, const char* code) {
  std::string s = text.c_str();
  bool found = false;
  for (size_t at; (at = s.find(code)) != std::string::npos;) s.erase(at, strlen(code)), found = true;
  if (found) text = s.c_str();
  return found;
}

// Process-wide day-number fonts: slot = height (capped at 29), +30 bold.
TFontIG* fuentesDia[60] = {};

void SetFontHeight(IDC& idc, int height, bool bold) {
  const int h = std::clamp(height, 0, 29);
  const int slot = h + (bold ? 30 : 0);
  if (!fuentesDia[slot]) {
    fuentesDia[slot] = new TFontIG;
    fuentesDia[slot]->CreateDpr(IDC::GetDefaultFontName().c_str(), h, 1, bold, 0.0f, false);
  }
  idc.SetFont(*fuentesDia[slot], eFontNoScale);
}

}  // namespace

void FormatStringEst(float v, char unit, const char* unitText, DString& out) {
  char buf[64];
  if ((unit == 'T' || unit == 'f') && v < 100)
    snprintf(buf, sizeof buf, "%.1f", double(v));
  else
    snprintf(buf, sizeof buf, "%d", int(std::lround(v)));
  out = buf;
  if (unitText && unitText[0]) out << unitText;
}

void TCalendario::CreaFonts() {
  const DString face = IDC::GetDefaultFontName();
  const float s = screenScale_;
  auto make = [&](TFontIG& f, int h, bool bold, int flags) {
    f.CreateDpr(face.c_str(), int(h * s), 1, bold, 0.0f, false);
    if (flags) {
      f.lf.lfEscapement = f.lf.lfOrientation = 900;
      f.Recreate();
    }
  };
  make(fontBarras, 20, false, 0);
  make(fontBoton, 16, true, 0);
  make(fontPeque, 14, false, 0);
  make(fontDesc, 10, false, 0);
  make(fontDescGrande, 16, false, 0);
  make(fontMeses, 14, true, 1);
}

void TCalendario::InitColorVariable() {
  TDatosDiaCalendario lo, hi;
  lo.tipo = TDatosDiaCalendario::eEstMinima;
  lo.colorFondo = colorFondoConsulta;
  hi.tipo = TDatosDiaCalendario::eEstMaxima;
  hi.colorFondo = colorFondoConsulta;
  GetDatosDia(lo);
  GetDatosDia(hi);
  estMin = lo.estadistica;
  estMax = hi.estadistica;
  rampa.SetExtremos(estMin, estMax);
}

void TCalendario::Pinta(IDC& idc, int mode) {
  idc.UseFontCallbacks(false);
  continuo = mode & eCalContinuo;
  estadisticas = mode & eCalEstadisticas;
  descGrandes = mode & eCalDescGrandes;
  modoAnyos = mode & eCalAnyos;
  screenScale_ = IDC::GetDefaultScreenScale();
  const TRectIG a = area.EsVacio() ? idc.GetClientRect() : area;
  const int ppi = idc.Get_PPI();
  if (ppi != fontPPI || !fontPeque.Creada()) {
    fontPPI = ppi;
    CreaFonts();
  }
  rHoy = TRectIG(0, 0, 0, 0);
  RellenaRectIG(idc, a, kBlanco);
  if (estadisticas) InitColorVariable();
  if (modoAnyos)
    Pinta_Modo_AnyMes(idc, a);
  else
    Pinta_Calendario(idc, a);
}

// ---------------------------------------------------------------- month view

void TCalendario::Pinta_Calendario(IDC& idc, const TRectIG& a) {
  int rows = 6;
  Calcula_Rects(a, rows, screenScale_);
  const float s = screenScale_;
  idc.SetBkMode(1);
  if (mostrarCabecera) Pinta_Cabecera(idc);

  idc.SetTextColor(colorTexto);
  idc.SetFont(fontPeque, eFontNoScale);
  for (int c = 0; c < 7; ++c) Texto(idc, GetNomSemana(c), GetRectDia(0, c, false), DT_CENTER | DT_VCENTER);
  idc.SetPen(kNegro, 1, 0);
  idc.Line(a.left + 4, rNombres.bottom - 1, a.right - 4, rNombres.bottom - 1);

  TTempsLocal now;
  now.Set_Ahora();
  TColorIG fondoIzq, fondoArriba[7];
  int best = 0;
  TRectIG bestCell(0, 0, 0, 0);
  float sumaSemana = 0, sumaMes = 0;
  int cuentaSemana = 0, cuentaMes = 0;
  char unidad = 0;
  DString unidadTxt;
  bool hoyPasado = false;
  int mesEtiqueta = 0, topEtiqueta = 0;
  estSemanas.Vacia();

  for (int row = 1; row <= rows; ++row) {
    descripciones.Vacia();
    sumaSemana = 0;
    cuentaSemana = 0;
    bool filaHoy = false;
    TTemps ultima;
    for (int col = 0; col < 7; ++col) {
      const TRectIG cell = GetRectDia(row, col, false);
      TTemps date;
      Celda_a_Fecha(row, col, date);
      ultima = date;
      if (continuo && mesEtiqueta == 0) mesEtiqueta = date.mes, topEtiqueta = cell.top;
      const bool hover = (zonaHover == eZonaDia || zonaHover == eZonaPunto) && celdaHover == TPointIG(col, row);
      const bool pressed =
          (zonaPulsada == eZonaDia || zonaPulsada == eZonaPunto) && celdaPulsada == TPointIG(col, row);
      TDatosDiaCalendario d;
      d.fecha = TTempsLocal(date);
      GetDatosDia(d);
      const bool bordeIzq = col > 0 && d.colorFondo != fondoIzq;
      const bool bordeArriba = row > 1 && d.colorFondo != fondoArriba[col];
      d.hoy = Mismo_Dia(date, now);
      filaHoy = filaHoy || d.hoy;
      PintaDia(idc, cell, a, date, hover, pressed, d, bordeIzq, bordeArriba, Mismo_Dia(date, fecha), col);
      fondoIzq = fondoArriba[col] = d.colorFondo;
      if (d.numTareas > best && (TTemps(date) - TTemps(now)).segs > 12 * 3600.0) best = d.numTareas, bestCell = cell;
      sumaSemana += d.estadistica;
      sumaMes += d.estadistica;
      if (d.estadistica > 0.0001f) ++cuentaSemana, ++cuentaMes;
      if (d.unidad) unidad = d.unidad, unidadTxt = d.unidadTxt;
    }
    if (continuo && filaHoy && !colorFilaHoy.EsNULL()) {
      const TRectIG first = GetRectDia(row, 0, false), last = GetRectDia(row, 6, false);
      const TRectIG band(first.left, first.top, last.right, first.bottom - 1);
      idc.RectangleA(band, colorFilaHoy.Alpha());
      idc.SetPen(kRojo, 3, 0);
      idc.Rectangle_Vacio(band);
    }
    if (estadisticas && !hoyPasado)
      PintaResumenSemanal(idc, row, sumaSemana, cuentaSemana, unidad, unidadTxt, TTempsLocal(ultima));
    PintaDescripcionesSemana(idc);
    if (filaHoy) hoyPasado = true;

    if (continuo && ultima.mes != mesEtiqueta) {
      const int bottom = GetRectDia(row, 0, false).top;
      TRectIG band(rMeses.left, topEtiqueta, rMeses.right, bottom);
      if (estadisticas) {
        const TRectIG sq(band.left, band.bottom - 20, band.left + 20, band.bottom);
        PintaResumenMensual(idc, sq, sumaMes, cuentaMes, unidad, unidadTxt);
        band.bottom -= 26;
        sumaMes = 0;
        cuentaMes = 0;
      }
      idc.SetFont(fontMeses, eFontNoScale);
      idc.SetTextColor(kNegro);
      Texto(idc, GetNomMes(mesEtiqueta).c_str(), band, DT_BOTTOM | DT_CENTER);
      mesEtiqueta = ultima.mes;
      topEtiqueta = bottom;
    }
  }
  if (best >= 2) {
    idc.SetPen(kRojo, 1, 0);
    idc.SetBrush(kRojo);
    idc.CircleSolid(TPointIG(bestCell.left + int(3 * s), bestCell.top + int(3 * s)), 2 * s);
  }
  Pinta_Hoy_Inferior(idc, best);
  if (!rHoy.EsVacio()) {
    TRectIG r = rHoy;
    r.Desplaza(0, 1);
    r.Inflate(-1, -1);
    idc.SetPen(kRojo, 3, 0);
    idc.SetBrush(TColorIG(TColorIG::kNull));
    Bola(idc, r, false);
  }
}

void TCalendario::Pinta_Cabecera(IDC& idc) {
  RellenaRectIG(idc, rCabecera, colorCabecera);
  Pinta_Boton(idc, "<", rAnterior, zonaPulsada == eZonaAnterior, zonaHover == eZonaAnterior,
              TColoresIG::F_clBtnFace());
  Pinta_Boton(idc, ">", rSiguiente, zonaPulsada == eZonaSiguiente, zonaHover == eZonaSiguiente,
              TColoresIG::F_clBtnFace());
  TColorIG azulHoy;
  DecodeFromString(azulHoy, "##055fff");
  Pinta_Boton(idc, textoHoy.c_str(), rBotonHoy, zonaPulsada == eZonaHoy, zonaHover == eZonaHoy, azulHoy);
  if (zonaHover == eZonaTitulo) RellenaRectIG(idc, rTitulo, kNegro);
  DString t = GetNomMes(fecha.mes);
  t << " " << int(fecha.anyo);
  idc.SetTextColor(kBlanco);
  Texto(idc, t.c_str(), rTitulo, DT_CENTER | DT_VCENTER);
}

void TCalendario::Pinta_Boton(IDC& idc, const char* text, const TRectIG& r, bool pressed, bool hover, TColorIG c) {
  idc.SetFont(fontBoton, eFontNoScale);
  const TColorIG fill = hover ? colorResalte : c;
  RellenaRectIG(idc, r, fill);
  idc.SetTextColor(fill.OppositeBW(128));
  Texto(idc, text, r, DT_CENTER | DT_VCENTER);
  // Bevel: light over the top left, dark over the bottom right.
  TColorIG light(220, 220, 200), dark(100, 100, 100);
  if (pressed) std::swap(light, dark);
  for (int i = 0; i < 2; ++i) {
    const TRectIG q(r.left + i, r.top + i, r.right - 1 - i, r.bottom - 1 - i);
    idc.SetPen(light, 1, 0);
    idc.MoveTo(q.left, q.bottom);
    idc.LineTo(q.left, q.top);
    idc.LineTo(q.right, q.top);
    idc.SetPen(dark, 1, 0);
    idc.LineTo(q.right, q.bottom);
    idc.LineTo(q.left, q.bottom);
  }
}

void TCalendario::PintaDia(IDC& idc, const TRectIG& cell, const TRectIG& a, const TTemps& date, bool hover,
                           bool pressed, TDatosDiaCalendario& d, bool borderLeft, bool borderTop, bool selected,
                           int column) {
  const bool conEst = estadisticas && d.estadistica != 0;
  const bool conObj = d.objetos.Numero() > 0;
  const bool conDesc = d.descripcion.c_str()[0] != 0;
  const int floors = std::max<int>(minPisos, 1 + conObj + conEst + conDesc);
  const double fh = double(cell.Height()) / floors;
  TRectIG pisos[4];
  int n = 0;
  auto piso = [&]() {
    TRectIG r(cell.left, cell.top + int(fh * n), cell.right, cell.top + int(fh * (n + 1)));
    ++n;
    return r;
  };
  const TRectIG numero = floors == 1 ? cell : piso();
  pisos[0] = conObj ? piso() : TRectIG(0, 0, 0, 0);
  pisos[1] = conEst ? piso() : TRectIG(0, 0, 0, 0);
  pisos[2] = conDesc ? piso() : TRectIG(0, 0, 0, 0);

  TColorIG textColour;
  PintaDia_Background(idc, cell, a, date, hover, pressed, d, selected, numero, floors, column, textColour);
  idc.SetPen(kNegro, 1, 0);
  if (borderLeft) idc.Line(cell.left, cell.top, cell.left, cell.bottom);
  if (borderTop) idc.Line(cell.left, cell.top, cell.right, cell.top);
  if (!colorBordeCelda.EsNULL()) {
    idc.SetPen(colorBordeCelda, 1, 0);
    idc.Rectangle_Vacio(TRectIG(cell.left, cell.top, cell.right + 1, cell.bottom + 1));
  }
  if (conEst) {
    DString t;
    FormatStringEst(d.estadistica, d.unidad, d.unidadTxt.c_str(), t);
    const TRectIG& r = pisos[1];
    if (d.unidad == 'B') {
      idc.SetPen(kNegro, 1, 0);
      idc.SetBrush(kNegro);
      idc.CircleSolid(TPointIG(r.right - 4, r.CenterY()), 3);
    } else {
      const TColorIG c = rampa.ColorParam(d.estadistica);
      RellenaRectIG(idc, TRectIG(r.left + 1, r.top, r.right, r.bottom), c);
      idc.SetFont(fontPeque, eFontNoScale);
      idc.SetTextColor(c.OppositeBW(128));
      Texto(idc, t.c_str(), r, DT_CENTER | DT_VCENTER);
    }
  }
  const int h = numero.Height();
  const int fontH = floors == 1 ? int(h < 21 ? 1.1 * h : 0.8 * h) : int(1.3 * h);
  SetFontHeight(idc, fontH, d.negrita);
  idc.SetTextColor(textColour);
  char num[8];
  snprintf(num, sizeof num, "%d", date.dia);
  Texto(idc, num, numero, DT_CENTER | DT_VCENTER);
  if (conDesc && d.descripcion.c_str()[0]) {
    TDescriptSemama* e = descripciones.Anyade();
    e->rect = pisos[2];
    e->texto = d.descripcion;
    e->dias = 1;
    e->columna = column;
  }
  if (conObj) PintaDia_Objetos(idc, date, d, pisos[0], 0);
}

void TCalendario::PintaDia_Background(IDC& idc, const TRectIG& cell, const TRectIG& a, const TTemps& date,
                                      bool hover, bool pressed, TDatosDiaCalendario& d, bool selected,
                                      const TRectIG& numero, int floors, int column, TColorIG& textColour) {
  const float s = screenScale_;
  TColorIG fondo = d.colorFondo;
  TTempsLocal now;
  now.Set_Ahora();
  if (sombrearPasado && !d.hoy && TTemps(date) < TTemps(now)) {
    fondo.SumaPor(45);
    fondo.MultiplicaPor(0.9f);
  }
  if (hover) fondo = colorResalte;
  textColour = d.colorTexto;
  if (fondo != kBlanco) RellenaRectIG(idc, TRectIG(cell.left, cell.top, cell.right + 1, cell.bottom + 1), fondo);
  if (!d.colorEsquina.EsNULL()) {
    const int q = int(5 * s);
    const TPointIG t[3] = {TPointIG(cell.right, cell.bottom - q), TPointIG(cell.right, cell.bottom),
                           TPointIG(cell.right - q, cell.bottom)};
    idc.SetPen(d.colorEsquina, 1, 0);
    idc.SetBrush(d.colorEsquina);
    idc.Polygon(t, 3);
  }
  const bool enRango = EnRango(date);
  if (!selected && !enRango && (date.mes != fecha.mes || date.anyo != fecha.anyo)) {
    const int diff = std::abs((date.anyo - fecha.anyo) * 12 + date.mes - fecha.mes);
    textColour = diff > 1 && diff % 2 == 0 ? kRojo : Mezcla(textColour, kBlanco);
  }
  if (selected || enRango) {
    TRectIG r = numero;
    if (floors > 1) r.SetHeightCenter(int(numero.Height() * 1.2));
    TColorIG ball = kAzul;
    if (!selected) {
      ball.SumaPor(50);
      ball.MultiplicaPor(1.2f);
    }
    idc.SetPen(ball, 1, 0);
    idc.SetBrush(ball);
    Bola(idc, r, true);
    idc.SetPen(kRojo, 2, 0);
    idc.Rectangle_Vacio(r);
    textColour = TColorIG(255 - textColour.Red(), 255 - textColour.Green(), 255 - textColour.Blue());
  }
  if (d.hoy) rHoy = cell;
  if (d.anilloVerde) {
    idc.SetPen(TColorIG(26, 160, 60), 3, 0);
    TRectIG q = Cuadrado(cell);
    Bola(idc, q, false);
    q.Inflate(-1, -1);
    Bola(idc, q, false);
  }
  if (pressed) {
    TColorIG light(100, 100, 100), dark(220, 220, 200);
    idc.SetPen(light, 1, 0);
    idc.MoveTo(cell.left, cell.bottom);
    idc.LineTo(cell.left, cell.top);
    idc.LineTo(cell.right, cell.top);
    idc.SetPen(dark, 1, 0);
    idc.LineTo(cell.right, cell.bottom);
    idc.LineTo(cell.left, cell.bottom);
  }
  if (continuo) {
    const int m = date.mes;
    const int next = fecha.mes == 12 ? 1 : fecha.mes + 1;
    idc.SetPen(m == fecha.mes || m == next ? kRojo : kAzul, 3, 0);
    if ((date.dia == 1 && column != 0) || (column == 0 && m == fecha.mes))
      idc.Line(cell.left, cell.top, cell.left, cell.bottom + 1);
    if (column == 6 && m == fecha.mes && date.dia != 1) idc.Line(a.right, cell.top, a.right, cell.bottom + 1);
    if (date.dia <= 7) idc.Line(cell.left, cell.top, cell.right + 2, cell.top);
  }
  for (int i = 0, x = cell.left + 8, y = cell.bottom - 3; i < d.numTareas; ++i) {
    if (i > 0 && i % std::max(1, int(12 * s)) == 0) x = cell.left + 8, y -= int(3 * s);
    idc.SetPixel(x, y, kRojo);
    idc.SetPixel(x, y - 1, kRojo);
    x += int(2 * s);
  }
  if (d.puntoAzul) {
    idc.SetPen(kAzul, 1, 0);
    idc.SetBrush(kAzul);
    idc.CircleSolid(TPointIG(cell.right - int(9 * s), cell.top + int(3 * s)), 2 * s);
  }
  const bool b = QuitaCodigo(d.descripcion, "/b"), f = QuitaCodigo(d.descripcion, "/f");
  const int x = cell.right, y = cell.bottom - 5;
  if (b) {
    idc.SetPen(kRojo, 1, 0);
    idc.Line(x - 3, y, x + 3, y);
    idc.Line(x - 1, y, x - 1, y + 4);
  }
  if (f) {
    idc.SetPen(kNaranja, 1, 0);
    idc.Line(x - 3, y - 1, x + 3, y - 1);
    idc.SetPen(kAmarillo, 1, 0);
    idc.Line(x - 3, y - 2, x + 3, y - 2);
  }
  if (d.puntoClicable) {
    const bool over = zonaHover == eZonaPunto && Mismo_Dia(fechaHover, date);
    const TColorIG c = over ? kRojo : kNaranja;
    idc.SetPen(c, 1, 0);
    idc.SetBrush(c);
    idc.CircleSolid(TPointIG(cell.left + int(5 * s), cell.top + int(9 * s)), 4 * s);
  }
}

void TCalendario::PintaDia_Objetos(IDC& idc, const TTemps& day, TDatosDiaCalendario& d, const TRectIG& r,
                                   int mode) {
  const double midnight = TTemps(day.anyo, day.mes, day.dia, 0, 0, 0).Segs1970();
  int shown = 0;
  for (int i = 0; i < d.objetos.Numero(); ++i) {
    TDatosDiaCalendario::TObj& o = d.objetos[i];
    TDibIG* img = o.bitmap;
    TRectIG src(0, 0, 0, 0);
    if (img) src = o.rect.EsVacio() ? TRectIG(0, 0, img->Width(), img->AHeight()) : o.rect;
    if (o.icon >= 0 && iconos) {
      img = iconos;
      const int side = iconos->AHeight();
      src = TRectIG(side * o.icon, 0, side * (o.icon + 1), side);
    }
    if (mode == 0 && o.start.Es_Valido() && o.end.Es_Valido()) {
      int x0 = r.left, x1 = r.right;
      const double s0 = o.start.segs - midnight, s1 = o.end.segs - midnight;
      if (s0 >= 0 && s0 <= kSegsDiaPinta) x0 = r.left + int(r.Width() * s0 / kSegsDiaPinta);
      if (s1 >= 0 && s1 <= kSegsDiaPinta) x1 = r.left + int(r.Width() * s1 / kSegsDiaPinta);
      idc.SetPen(o.colour, 1, 0);
      idc.Line(x0, r.CenterY(), x1, r.CenterY());
    }
    if (!img || src.Width() <= 0 || src.Height() <= 0) continue;
    if (mode == 1 && shown == 3) break;
    int w = src.Width(), h = src.Height();
    if (w > r.Width() || h > r.Height()) {
      const double k = std::min(double(r.Width()) / w, double(r.Height()) / h);
      w = std::max(1, int(w * k));
      h = std::max(1, int(h * k));
    }
    TRectIG dst(0, 0, w, h);
    if (mode == 0) {
      dst.Set_Center(r.Centro());
    } else {
      dst.Desplaza(r.left + int(shown * 1.2 * src.Width()), r.CenterY() - h / 2);
    }
    TAdvStetchDIBitsData params;
    params.flags = 0x200;
    idc.StretchDIBits_Adv(dst, src, *img, &params);
    ++shown;
  }
}

void TCalendario::PintaResumenSemanal(IDC& idc, int row, float sum, int count, char unit, const DString& unitText,
                                      const TTempsLocal& date) {
  if (std::fabs(sum) < 0.01f || unit == 0) return;
  if (count < 1) count = 7;
  const float avg = sum / count;
  const float shown = unit == 'T' || unit == 'f' ? avg : sum;
  const TRectIG cell = GetRectDia(row, 7, false);
  if (OnDrawResumenSemana.isOk()) {
    TParams_OnDrawResumenSemana p;
    p.idc = &idc;
    p.rect = cell;
    p.fecha = date;
    p.valor = shown;
    p.texto << int(shown) << unitText;
    OnDrawResumenSemana(&p);
    return;
  }
  Pinta_Bola_Resumen(idc, Cuadrado(cell), shown, unit, unitText, rampa.ColorParam(avg));
  TEstSemana e;
  e.valor = shown;
  e.y = cell.CenterY();
  e.fecha = date;
  estSemanas << e;
}

void TCalendario::PintaResumenMensual(IDC& idc, const TRectIG& sq, float sum, int count, char unit,
                                      const DString& unitText) {
  if (std::fabs(sum) < 0.01f || unit == 0) return;
  if (count < 1) count = 30;
  const float avg = sum / count;
  Pinta_Bola_Resumen(idc, sq, unit == 'T' || unit == 'f' ? avg : sum, unit, unitText, rampa.ColorParam(avg));
}

void TCalendario::Pinta_Bola_Resumen(IDC& idc, const TRectIG& r, float v, char unit, const DString& unitText,
                                     TColorIG c) {
  idc.SetPen(c, 1, 0);
  idc.SetBrush(c);
  Bola(idc, r, true);
  DString t;
  FormatStringEst(v, unit, unitText.c_str(), t);
  idc.SetFont(fontPeque, eFontNoScale);
  idc.SetTextColor(c.OppositeBW(128));
  idc.SetBkMode(1);
  TRectIG tr = r;
  tr.SetHeightCenter(12);
  tr.Desplaza(2, 0);
  Texto(idc, t.c_str(), tr, (strlen(t.c_str()) < 3 ? DT_CENTER : DT_LEFT) | DT_VCENTER);
}

void TCalendario::PintaDescripcionesSemana(IDC& idc) {
  for (int i = 0; i + 1 < descripciones.Numero();) {
    TDescriptSemama& x = descripciones[i];
    TDescriptSemama& y = descripciones[i + 1];
    if (x.texto == y.texto && y.columna == x.columna + 1) {
      x.rect.right = y.rect.right;
      x.columna = y.columna;
      x.dias++;
      descripciones.Elimina(i + 1);
    } else {
      ++i;
    }
  }
  idc.SetFont(descGrandes ? fontDescGrande : fontDesc, eFontNoScale);
  idc.SetTextColor(kNegro);
  idc.SetPen(kNegro, 1, 0);
  for (int i = 0; i < descripciones.Numero(); ++i) {
    TDescriptSemama& e = descripciones[i];
    const TSizeIG sz = idc.GetTextExtent(e.texto.c_str());
    TRectIG tr = e.rect;
    tr.SetWidthCenter(std::min(sz.width, e.rect.Width()));
    if (e.dias > 1) {
      const int y = e.rect.bottom - (descGrandes ? 6 : 1);
      idc.Line(e.rect.left, y, tr.left, y);
      idc.Line(tr.right, y, e.rect.right, y);
    }
    Texto(idc, e.texto.c_str(), e.rect, DT_CENTER | DT_BOTTOM);
  }
}

void TCalendario::Pinta_Hoy_Inferior(IDC& idc, int best) {
  if (!hoyInferior || rInferior.Height() <= 0) return;
  if (zonaHover == eZonaHoy) RellenaRectIG(idc, rInferior, colorResalte);
  TRectIG ball(rInferior.left, 0, rInferior.left + anchoCelda, altoCelda);
  ball.Set_Center_Y(rInferior.CenterY());
  idc.SetPen(kRojo, 3, 0);
  Bola(idc, ball, false);
  TTempsLocal now;
  now.Set_Ahora();
  DString t = textoHoy, fechaTxt;
  now.A_str_aaaa_mm_dd(fechaTxt);
  t << " :" << fechaTxt;
  TRectIG tr(ball.right + 2, rInferior.top, rInferior.right - 3, rInferior.bottom);
  idc.SetFont(fontBoton, eFontNoScale);
  idc.SetTextColor(kNegro);
  Texto(idc, t.c_str(), tr, DT_LEFT | DT_VCENTER);
  if (best > 0) {
    char n[16];
    snprintf(n, sizeof n, "%d", best);
    idc.SetTextColor(kRojo);
    Texto(idc, n, tr, DT_RIGHT | DT_VCENTER);
  }
}

// ---------------------------------------------------------------- year view

void TCalendario::Pinta_Modo_AnyMes(IDC& idc, const TRectIG& a) {
  TDatosDiaCalendario first;
  first.tipo = TDatosDiaCalendario::ePrimeraFecha;
  GetDatosDia(first);
  TTempsLocal now, start;
  now.Set_Ahora();
  if (first.periodoIni.Es_Valido()) {
    start = TTempsLocal(TTempsUTC(first.periodoIni));
  } else {
    start = now;
    start.anyo -= 5;
  }
  for (int i = 0; i < barras.Numero(); ++i) barras[i].rect = TRectIG(0, 0, 0, 0);
  int y = a.top;
  for (int year = start.anyo; year <= now.anyo && y < a.bottom; ++year) {
    TTimeBar* bar = BuscaTimeBar(TTempsLocal(year, 1, 1, 0, 0, 0), 1, true);
    char label[16];
    snprintf(label, sizeof label, "%d", year);
    Pinta_TimeBar(idc, a, y, label, *bar);
    if (!bar->expandido) continue;
    for (int m = 1; m <= 12 && y < a.bottom; ++m) {
      TTimeBar* mb = BuscaTimeBar(TTempsLocal(year, m, 1, 0, 0, 0), 2, true);
      Pinta_TimeBar(idc, a, y, GetNomMes(m).c_str(), *mb);
    }
  }
}

void TCalendario::Pinta_TimeBar(IDC& idc, const TRectIG& a, int& y, const char* label, TTimeBar& bar) {
  const float s = idc.screenScale;
  const int bh = int(24 * s);
  const TRectIG r(a.left, y, a.right, y + bh);
  y = r.bottom;
  TColorIG fill = bar.tipo == 1 ? kCian : TColorIG(TColorIG::kNull);
  if (&bar == barraPulsada) {
    if (fill.EsNULL())
      fill = kGrisClaro;
    else
      fill.MultiplicaPor(0.8f);
  }
  if (&bar == barraMesActual) fill = Mezcla(fill.EsNULL() ? kBlanco : fill, kVerde);
  if (!fill.EsNULL()) RellenaRectIG(idc, r, fill);
  if (&bar == barraHover) {
    idc.SetPen(kNegro, 1, 0);
    idc.Rectangle_Vacio(r);
  }
  TRectIG lr = r;
  if (bar.tipo == 2) lr.left += int(50 * s);
  idc.SetFont(fontBarras, eFontNoScale);
  idc.SetTextColor(kNegro);
  idc.SetBkMode(1);
  Texto(idc, label, lr, DT_LEFT | DT_VCENTER);
  const int labelEnd = lr.left + idc.GetTextExtent(label).width;

  TDatosDiaCalendario d;
  d.fecha = bar.fecha;
  d.periodoIni = TTemps64_UTC(bar.fecha);
  d.periodoFin = TTemps64_UTC(bar.Gett2());
  GetDatosDia(d);
  PintaDia_Objetos(idc, bar.fecha, d, TRectIG(labelEnd + 50, r.top, r.right, r.bottom), 1);
  if (estadisticas && d.estadistica > 0.01f && d.unidad) {
    const double days = (bar.Gett2().Segs1970() - bar.fecha.Segs1970()) / kSegsDiaPinta;
    const float shown = d.unidad == 'T' || d.unidad == 'f' ? float(d.estadistica / days) : d.estadistica;
    const float ramp = d.numEstadistica > 0 ? d.estadistica / d.numEstadistica : float(d.estadistica / days);
    TRectIG ball(r.right - bh, r.top, r.right, r.bottom);
    ball.Inflate(3, 3);
    if (bar.tipo == 1) ball.Desplaza(-bh, 0);
    Pinta_Bola_Resumen(idc, ball, shown, d.unidad, d.unidadTxt, rampa.ColorParam(ramp));
  }
  bar.rect = r;
}
