// The calendar's model, month layout, cell-to-date mapping and pointer input.

#include "ui/controls/calendario.h"

#include <algorithm>

#include "foundation/drawing/idc.h"

namespace {

const char* nomSemana[7] = {"lun", "mar", "mie", "jue", "vie", "sab", "dom"};
const char* nomMes[12] = {"Enero", "Febrero", "Marzo",   "Abril",     "Mayo",      "Junio",
                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

constexpr double kDia = 86400.0;

TTempsLocal SoloFecha(const TTemps& t) { return TTempsLocal(t.anyo, t.mes, t.dia, 0, 0, 0); }

// The same day of another month, clamped to that month's length.
void PonMes(TTemps& t, int year, int month) {
  t.anyo = year;
  t.mes = month;
  t.dia = std::min(t.dia, TTemps::Dias_del_Mes(month, year));
}

}  // namespace

// ---------------------------------------------------------------- bars

TTempsLocal TCalendario::TTimeBar::Gett2() const {
  TTempsLocal t(fecha);
  if (tipo == 1) {
    t.anyo++;
  } else if (t.mes == 12) {
    t.mes = 1;
    t.anyo++;
  } else {
    t.mes++;
  }
  return t;
}

bool TCalendario::TTimeBar::operator==(const TTimeBar& o) const {
  return tipo == o.tipo && fecha.anyo == o.fecha.anyo && (tipo != 2 || fecha.mes == o.fecha.mes);
}

// ---------------------------------------------------------------- model

TCalendario::TCalendario() {
  fontBarras.Describe(IDC::GetDefaultFontName().c_str(), 20, 0, false, 1, false);
  fontBoton.Describe(IDC::GetDefaultFontName().c_str(), 16, 0, true, 1, false);
  fontPeque.Describe(IDC::GetDefaultFontName().c_str(), 14, 0, false, 1, false);
  fontDesc.Describe(IDC::GetDefaultFontName().c_str(), 10, 0, false, 1, false);
  fontDescGrande.Describe(IDC::GetDefaultFontName().c_str(), 16, 0, false, 1, false);
  fontMeses.Describe(IDC::GetDefaultFontName().c_str(), 14, 0, true, 1, false);
  rampa.SetDegradadoGrises();
}

bool TCalendario::SetFecha(const TTempsLocal& f) {
  bool changed = false;
  if (fechaFinRango.Es_Valido()) {
    fechaFinRango.Set_NULL();
    changed = true;
  }
  if (!Mismo_Dia(f, fecha)) {
    fecha = f;
    changed = true;
  }
  return changed;
}

bool TCalendario::SetFechaTop(const TTempsLocal& f) {
  if (Mismo_Dia(f, fechaTop)) return false;
  fechaTop = f;
  return true;
}

void TCalendario::GetIntervalSelect(TTemps& from, TTemps& to) const {
  from = fecha;
  to = fechaFinRango.Es_Valido() ? static_cast<const TTemps&>(fechaFinRango) : static_cast<const TTemps&>(fecha);
}

void TCalendario::SetModoTree(bool on) {
  modoAnyos = on;
  if (!on) return;
  barraMesActual = BuscaTimeBar(fecha, 2, true);
  BuscaTimeBar(fecha, 1, true)->expandido = true;
}

TCalendario::TTimeBar* TCalendario::BuscaTimeBar(const TTempsLocal& f, int tipo, bool crear) {
  TTimeBar key;
  key.fecha = SoloFecha(f);
  key.fecha.dia = 1;
  if (tipo == 1) key.fecha.mes = 1;
  key.tipo = tipo;
  for (int i = 0; i < barras.Numero(); ++i)
    if (barras[i] == key) return &barras[i];
  if (!crear) return nullptr;
  TTimeBar* b = barras.Anyade();
  *b = key;
  return b;
}

void TCalendario::Idioma_Set_Semana(int i, const char* name) {
  if (i >= 0 && i < 7 && name) nomSemana[i] = name;
}

void TCalendario::Idioma_Set_Mes(int i, const char* name) {
  if (i >= 0 && i < 12 && name) nomMes[i] = name;
}

DString TCalendario::GetNomMes(int month) { return month >= 1 && month <= 12 ? DString(nomMes[month - 1]) : DString(); }

const char* TCalendario::GetNomSemana(int i) { return i >= 0 && i < 7 ? nomSemana[i] : ""; }

void TCalendario::Reset_Estadisticas() {
  estMin = estMax = 0;
  limitesOk = false;
}

void TCalendario::RevisaLimitesEst(float v, const TTemps& f) {
  if (!limitesOk) {
    estMin = estMax = v;
    fechaMin = fechaMax = f;
    limitesOk = true;
    return;
  }
  if (v < estMin) estMin = v, fechaMin = f;
  if (v > estMax) estMax = v, fechaMax = f;
}

DString TCalendario::GetStrEstDebug() const {
  DString s;
  if (!limitesOk) return s;
  DString a, b;
  fechaMin.A_str_aaaa_mm_dd(a);
  fechaMax.A_str_aaaa_mm_dd(b);
  s << "\r\n min=" << estMin << " " << a << "\r\n max=" << estMax << " " << b;
  return s;
}

float TCalendario::GetValEstadisticaSemana(int i) const {
  return i >= 0 && i < estSemanas.Numero() ? estSemanas[i].valor : 0.0f;
}

int TCalendario::GetYSemana(int i) const { return i >= 0 && i < estSemanas.Numero() ? estSemanas[i].y : 0; }

DString TCalendario::GetNameNumSemana(int i) const {
  DString s;
  if (i < 0 || i >= estSemanas.Numero()) return DString("TCalendario::GetNameNumSemana");
  estSemanas[i].fecha.A_str_aaaa_mm_dd(s);
  return s;
}

void TCalendario::GetDatosDia(TDatosDiaCalendario& d) {
  if (OnGetDatosDia.isOk()) OnGetDatosDia(&d);
}

// ---------------------------------------------------------------- layout

float TCalendario::Escala() const { return IDC::GetDefaultScreenScale(); }

void TCalendario::Calcula_Rects(const TRectIG& a0, int& rows, float s) {
  TRectIG a = a0;
  const int h = mostrarCabecera ? int(40 * s) : 0;
  rCabecera = TRectIG(a.left, a.top, a.right, h);
  if (continuo) {
    rMeses = TRectIG(a.right - 25, h, a.right, a.bottom);
    a.right -= 25;
    rCabecera.right = a.right;
  } else {
    rMeses = TRectIG(0, 0, 0, 0);
  }
  rNombres = TRectIG(a.left, h, a.right, h + int(altoNombresDia * s));
  const int barra = hoyInferior ? int(25 * s) : 0;
  rGrid = TRectIG(a.left, rNombres.bottom, a.right, a.bottom - barra);
  rInferior = TRectIG(a.left, rGrid.bottom, a.right, rGrid.bottom + barra);
  const int cols = estadisticas ? 8 : 7;
  anchoCelda = rGrid.Width() / cols;
  rows = continuo ? std::max(1, rGrid.Height() / std::max(anchoCelda, 24)) : 6;
  altoCelda = rGrid.Height() / rows;
  numFilas = rows;

  if (rCabecera.Width() < 341) {
    rTitulo = rCabecera;
    rTitulo.left += 60;
  } else {
    rTitulo = rCabecera;
    rTitulo.SetWidthCenter(200);
  }
  rBotonHoy = TRectIG(rCabecera.left + 8, rCabecera.top + 8, rCabecera.left + 70 - 8, rCabecera.bottom - 8);
  const int bw = int(25 * s), bh = int(20 * s);
  const int top = rCabecera.top + (rCabecera.Height() - bh) / 2;
  rAnterior = TRectIG(rTitulo.left + int(10 * s), top, rTitulo.left + int(10 * s) + bw, top + bh);
  rSiguiente = TRectIG(rTitulo.right - int(10 * s) - bw, top, rTitulo.right - int(10 * s), top + bh);
  rTitulo = TRectIG(rAnterior.right + int(5 * s), top, rSiguiente.left - int(5 * s), top + bh);
}

TRectIG TCalendario::GetRectDia(int row, int column, bool narrow) const {
  const int x = rGrid.left + anchoCelda * column;
  TRectIG r(x, 0, x + anchoCelda - 1, 0);
  if (row == 0) {
    r.top = rNombres.top;
    r.bottom = rNombres.bottom;
  } else {
    r.top = rGrid.top + desplDrag + altoCelda * (row - 1);
    r.bottom = r.top + altoCelda - 1;
  }
  if (narrow) ReduceRectDiaAspectoOk(r);
  return r;
}

void ReduceRectDiaAspectoOk(TRectIG& r) {
  if (r.Height() < 0.4 * r.Width()) r.SetWidthCenter(int(r.Height() / 0.4));
}

bool TCalendario::Celda_a_Fecha(int row, int column, TTemps& out) const {
  if (row < 1) return false;
  TTempsLocal first = SoloFecha(fechaTop.Es_Valido() ? static_cast<const TTemps&>(fechaTop)
                                                     : static_cast<const TTemps&>(fecha));
  first.dia = 1;
  int w = first.Dia_Semana() - 1;
  if (w == 0) w = 7;
  const TTempsLocal d = first + TDifTemps(kDia * ((row - 1) * 7 + column - w));
  out = SoloFecha(d);
  return true;
}

void TCalendario::CambiaMes(int delta) {
  int m = fecha.mes + delta, y = fecha.anyo;
  if (m < 1) m = 12, --y;
  if (m > 12) m = 1, ++y;
  PonMes(fecha, y, m);
  fechaFinRango.Set_NULL();
}

bool TCalendario::EnRango(const TTemps& d) const {
  if (!fechaFinRango.Es_Valido()) return false;
  const TTempsLocal a = SoloFecha(fecha), b = SoloFecha(fechaFinRango), x = SoloFecha(d);
  return a <= b ? (a <= x && x <= b) : (b <= x && x <= a);
}

// ---------------------------------------------------------------- pointer

void TCalendario::GetZonaCoords(const TPointIG& p, int32_t& zone, TPointIG& cell) const {
  zone = eZonaNada;
  cell = TPointIG(0, 0);
  const float s = Escala();
  if (rGrid.Contains(p) && anchoCelda > 0 && altoCelda > 0) {
    zone = eZonaDia;
    cell.x = std::min((p.x - rGrid.left) / anchoCelda, estadisticas ? 7 : 6);
    cell.y = (p.y - rGrid.top) / altoCelda + 1;
    const TRectIG r = GetRectDia(cell.y, cell.x, true);
    const int dx = p.x - (r.left + int(5 * s)), dy = p.y - (r.top + int(9 * s));
    const float lim = 5 * s;
    if (float(dx) * float(dx) + float(dy) * float(dy) < lim * lim) zone = eZonaPunto;
    return;
  }
  if (rBotonHoy.Contains(p) || (rInferior.Height() > 0 && rInferior.Contains(p))) {
    zone = eZonaHoy;
    return;
  }
  if (rCabecera.Contains(p)) {
    if (rAnterior.Contains(p))
      zone = eZonaAnterior;
    else if (rSiguiente.Contains(p))
      zone = eZonaSiguiente;
    else if (rTitulo.Contains(p))
      zone = eZonaTitulo;
  }
}

TCalendario::TTimeBar* TCalendario::GetTimeBarXY(const TPointIG& p) const {
  for (int i = 0; i < barras.Numero(); ++i)
    if (barras[i].rect.Contains(p)) return const_cast<TTimeBar*>(&barras[i]);
  return nullptr;
}

void TCalendario::MouseDown(int x, int y, bool left) {
  pulsadoDerecho = !left;
  puntoDown = TPointIG(x, y);
  if (modoAnyos) {
    if (left) barraPulsada = GetTimeBarXY(puntoDown);
    return;
  }
  GetZonaCoords(puntoDown, zonaPulsada, celdaPulsada);
  TTemps d;
  if (!left && fechaFinRango.Es_Valido() && Celda_a_Fecha(celdaPulsada.y, celdaPulsada.x, d) && EnRango(d)) return;
  fechaFinRango.Set_NULL();
}

bool TCalendario::MouseMove(int x, int y, bool left) {
  const TPointIG p(x, y);
  if (modoAnyos) {
    TTimeBar* b = GetTimeBarXY(p);
    const bool changed = b != barraHover;
    barraHover = b;
    return changed;
  }
  int32_t zone;
  TPointIG cell;
  GetZonaCoords(p, zone, cell);
  if (zone != zonaHover || cell != celdaHover) {
    zonaHover = zone;
    celdaHover = cell;
    TTemps d;
    if (Celda_a_Fecha(cell.y, cell.x, d)) fechaHover = TTempsLocal(d);
  }
  if (continuo && left) desplDrag = y - puntoDown.y;
  return true;
}

void TCalendario::MouseUp(int x, int y, bool& diaElegido, bool& puntoClicado, bool& mesCambiado) {
  const TPointIG p(x, y);
  if (modoAnyos) {
    TTimeBar* b = GetTimeBarXY(p);
    if (b && b == barraPulsada) {
      b->expandido = !b->expandido;
      if (b->tipo == 2) {
        PonMes(fecha, b->fecha.anyo, b->fecha.mes);
        barraMesActual = b;
        diaElegido = mesCambiado = true;
      }
    }
    barraPulsada = nullptr;
    return;
  }
  if (desplDrag != 0) {
    zonaPulsada = eZonaNada;
    const int weeks = altoCelda > 0 ? desplDrag / altoCelda : 0;
    if (weeks != 0) {
      const TDifTemps back(-7.0 * weeks * kDia);
      TTempsLocal top = fechaTop.Es_Valido() ? fechaTop : fecha;
      fechaTop = top + back;
      fecha = fecha + back;
      diaElegido = mesCambiado = true;
    }
    desplDrag = 0;
    return;
  }
  if (pulsadoDerecho && fechaFinRango.Es_Valido()) {
    diaElegido = true;
    return;
  }
  int32_t zone;
  TPointIG cell;
  GetZonaCoords(p, zone, cell);
  if (zone == zonaPulsada) {
    switch (zone) {
      case eZonaAnterior:
      case eZonaSiguiente:
        CambiaMes(zone == eZonaAnterior ? -1 : 1);
        diaElegido = mesCambiado = true;
        break;
      case eZonaDia:
      case eZonaPunto: {
        TTemps a, b;
        if (cell != celdaPulsada && seleccionRango && Celda_a_Fecha(celdaPulsada.y, celdaPulsada.x, a) &&
            Celda_a_Fecha(cell.y, cell.x, b)) {
          if (b < a) std::swap(a, b);
          fecha = TTempsLocal(a);
          fechaFinRango = TTempsLocal(b);
          diaElegido = true;
        } else if (Celda_a_Fecha(cell.y, cell.x, b)) {
          fecha = TTempsLocal(b);
          diaElegido = true;
        }
        if (zone == eZonaPunto) puntoClicado = true;
        break;
      }
      case eZonaHoy: {
        fechaFinRango.Set_NULL();
        TTempsLocal now;
        now.Set_Ahora();
        if (!Mismo_Dia(now, fecha)) {
          fecha = SoloFecha(now);
          diaElegido = true;
        }
        break;
      }
      case eZonaTitulo: {
        TPointIG at = p;
        OnClickTitulo(&at);
        break;
      }
      default:
        break;
    }
  }
  zonaPulsada = eZonaNada;
}

bool TCalendario::MouseLeave() {
  if (zonaHover == eZonaNada) return false;
  zonaHover = eZonaNada;
  return true;
}

int TCalendario::Localiza_Dia(int x, int y, TTemps& out) {
  int32_t zone;
  TPointIG cell;
  GetZonaCoords(TPointIG(x, y), zone, cell);
  if (zone == eZonaDia || zone == eZonaPunto) {
    if (!Celda_a_Fecha(cell.y, cell.x, out)) return 0;
    return zone == eZonaDia ? 1 : 2;
  }
  if (zone == eZonaHoy) {
    TTempsLocal now;
    now.Set_Ahora();
    out = now;
    return 1;
  }
  return 0;
}

bool TCalendario::DragOver(int x, int y, TTemps& out, bool& repaint) {
  repaint = false;
  if (Localiza_Dia(x, y, out) == 0) return false;
  repaint = MouseMove(x, y, false);
  return true;
}

DString TCalendario::GetStrHintOver() {
  DString s;
  if (zonaHover != eZonaDia) return s;
  TTemps d;
  if (!Celda_a_Fecha(celdaHover.y, celdaHover.x, d)) return s;
  d.A_str_dd_mmm_aaaa(s);
  TDatosDiaCalendario rec;
  rec.fecha = TTempsLocal(d);
  GetDatosDia(rec);
  if (rec.numTareas > 0) s << "\r\n" << int(rec.numTareas) << " tareas";
  if (rec.hint.c_str()[0]) s << "\r\n" << rec.hint;
  return s;
}
