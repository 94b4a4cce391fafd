// How a track paints itself in a map view: the passes (shadow, selection,
// navigated highlight, selected interval), the walk over its stretches, the
// widths and colours of stretches, and the caches of screen and projected
// positions.
#include <algorithm>
#include <cmath>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/penig.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/elementlock.h"
#include "model/tree/elementogps_params.h"

namespace {

bool PintaConSombra() { return !Config || bool(Config->Pintar_Sombreado_Tracks); }

// The selected bit of a point's flags.
constexpr uint32_t kPuntoSeleccionadoPintar = 1u << 5;

// Each of red, green and blue raised by 192, up to 255.
TColorIG ColorClaroSenyalado(const TColorIG& c) {
  auto sube = [](int v) { return std::min(255, v + 192); };
  return TColorIG(sube(c.Red()), sube(c.Green()), sube(c.Blue()));
}

}  // namespace

void TTrack::Pinta(IDCcoord& dc, TDatosPintarTrack& d) {
  if (!BitVisible()) return;
  TThreadBlockElem bloqueo(*this, false, "TTrack::Pinta");
  if (NumPuntos() == 0) return;
  if (!PreCalculosPintar(d)) return;
  if (!dc.Rect_Visible(extent)) {
    Anula_Pant();
    return;
  }
  TColorIG colorIntervalo(0, 0, 0);
  if (d.styleOverride == 2 && d.colourOverride) colorIntervalo = d.colourOverride->Negative2();

  if (PintaConSombra() && !dc.vista_3D_real() && line_type == 0) {
    int w = Espesor_Punto(dc, 0, d);
    if (w > 3) w -= 1;
    TDatosPintarTrack sombra = d;
    const TColorIG negro(0, 0, 0);
    sombra.colourOverride = &negro;
    sombra.drawArrows = false;
    sombra.shadowPass = true;
    sombra.styleOverride = 0;
    TMatriz3 desplaza;
    desplaza(1, 2) = w;
    dc.Empila_Transformacion(desplaza, true, true, 0.0f);
    Pinta_Tramos_Continuos_S(dc, sombra);
    dc.Desempila_Transformacion();
  }
  Pinta_Tramos_Continuos_S(dc, d);
  // Lap-by-lap painting comes with the lap elements.

  if (d.intervalFrom >= 0.0f) {
    const int n = NumPuntos();
    const int a = std::clamp(int(d.intervalFrom), 0, n - 1);
    const int b = std::clamp(int(d.intervalTo < 0.0f ? float(n - 1) : d.intervalTo), 0, n - 1);
    d.intervalFrom = float(BuscaPuntoXYvalid(a, -1));
    d.intervalTo = float(BuscaPuntoXYvalid(b, -1));
    d.styleOverride = 0;
    d.antiAliasing = true;
    d.fixedWidth = -1;
    d.extraWidth = 4;
    d.colourOverride = &colorIntervalo;
    d.fromPos = d.intervalFrom;
    d.toPos = d.intervalTo;
    Pinta_Tramos_Continuos(dc, d);
    const int ia = int(d.intervalFrom), ib = int(d.intervalTo);
    Pinta_Extremos_Subtrack(dc, ia, ib, Espesor_Punto(dc, ia, d), Espesor_Punto(dc, ib, d));
    d.colourOverride = nullptr;
    d.extraWidth = 0;
    Pinta_Tramos_Continuos(dc, d);
    d.antiAliasing = false;
  }

  if (d.markSelectedPoints) {
    dc.SetPen(TColorIG(0, 0, 0), 1);
    dc.SetBrush(TColorIG(0, 0, 0));
    for (int i = 0; i < NumPuntos(); ++i) {
      const TPuntVol& p = Punto(i);
      if (!(p.flags & kPuntoSeleccionadoPintar)) continue;
      dc.Rectangle(TRectIG(p.pant.x - 2, p.pant.y - 2, p.pant.x + 2, p.pant.y + 2));
    }
  }
}

bool TTrack::PreCalculosPintar(TDatosPintarTrack& d) {
  if (!live) return true;
  if (live_mobile && !live_mobile->BitVisible()) return false;
  const int modo = Config ? int(Config->Modo_Pintar_Track_RivezoRud) : 0;
  if (modo == 3) return false;
  TTemps64_UTC ahora;
  ahora.Set_Ahora();
  if (modo == 1 || modo == 2) {
    const double cola = Config ? double(float(Config->Tiempo_Cola_Track_Rivezorud)) : 7200.0;
    const int desde = Posicion_TiempoI(TTemps64_UTC(ahora.Segs1970() - cola), true);
    if (desde >= 0 && float(desde) > d.fromPos) d.fromPos = float(desde);
  }
  const double retraso = Config ? TDifTemps(Config->Animacion_Retardada).segs : 0.0;
  if (retraso > 0.5) {
    const float hasta = float(Posicion_TiempoFd(TTemps64_UTC(ahora.Segs1970() - retraso), true));
    d.toPos = d.toPos < 0.0f ? hasta : std::min(d.toPos, hasta);
  }
  if (d.widthMetres < 0.0f) d.widthMetres = Config ? float(Config->Espesor_m_Track_RivezoRud) : 2.0f;
  return true;
}

void TTrack::Pinta_Tramos_Continuos_S(IDCcoord& dc, TDatosPintarTrack& d) {
  const int mascara = d.selectionMask;
  const bool resalta = !Config || bool(Config->Navigated_Track_Highlight);
  if ((mascara & TDatosPintarTrack::kNavegado) && resalta) {
    d.styleOverride = (Config && bool(Config->Navigated_Track_Dashed)) ? 1 : 0;
    if (!Config || bool(Config->Navigated_Track_2Colors)) {
      const TColorIG exterior = Config ? TColorIG(Config->Navigated_Track_Ext_Color) : TColorIG(0, 0, 255);
      d.extraWidth = Config ? int(Config->Navigated_Track_Thickness) : 6;
      d.alpha = Config ? int(Config->Navigated_Track_Ext_Alpha) : 255;
      d.colourOverride = &exterior;
      Pinta_Tramos_Continuos(dc, d);
      d.extraWidth = 0;
    }
    const TColorIG interior = Config ? TColorIG(Config->Navigated_Track_Int_Color) : TColorIG(255, 255, 255);
    d.alpha = 0;
    d.colourOverride = &interior;
    Pinta_Tramos_Continuos(dc, d);
    d.colourOverride = nullptr;
    return;
  }
  if (mascara == 0) {
    Pinta_Tramos_Continuos(dc, d);
    return;
  }
  const TColorIG claro = ColorClaroSenyalado(colour);
  if (mascara & TDatosPintarTrack::kSeleccionado) {
    TDatosPintarTrack halo = d;
    halo.extraWidth = 8;
    halo.styleOverride = 1242;
    halo.antiAliasing = dc.vista_3D_real();
    Pinta_Tramos_Continuos(dc, halo);
  }
  Pinta_Tramos_Continuos(dc, d);
  if (mascara & TDatosPintarTrack::kSenyalado) {
    d.antiAliasing = true;
    d.fixedWidth = 1;
    d.alpha = 0;
    d.styleOverride = 1;
    d.colourOverride = &claro;
    Pinta_Tramos_Continuos(dc, d);
    d.colourOverride = nullptr;
  }
}

void TTrack::Pinta_Tramos_Continuos(IDCcoord& dc, TDatosPintarTrack& d) {
  TThreadBlockElem bloqueo(*this, false, "TTrack::Pinta_Tramo_Continuos");
  int inicioTramo = 0;
  for (int i = 0; i >= 0 && i < NumPuntos();) {
    if (Punto(i).datos_tramo) inicioTramo = i;
    i = Pinta_Tramo_Continuo(inicioTramo, i, dc, d);
  }
  Pinta_Desvios(dc);
  Pinta_InicioFin(dc, d);
}

int TTrack::Punto_Final_Tramo(int i) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return -1;
  // The lap list, once built, answers first; until then the breaks and lap
  // headers decide. The first point of the walk always joins its
  // successor, so no stretch is a lone point.
  int j = i + 1;
  while (j < n && !Punto(j).datos_tramo && (Punto(j).Continua() || j - 1 == i)) ++j;
  return j - 1;
}

int TTrack::Espesor_Punto(IDCcoord& dc, int i, TDatosPintarTrack& d) {
  int ancho = thickness;
  float metros = real_width;
  const int inicio = Punto_Inicio_Tramo(i);
  if (inicio >= 0 && inicio < NumPuntos()) {
    if (const TDatosTramoTrack* h = Punto(inicio).datos_tramo) {
      if (h->ancho > 0) ancho = h->ancho;
      if (h->ancho_real > 0.0f) metros = h->ancho_real;
    }
  }
  if (d.widthMetres >= 0.0f) metros = d.widthMetres;
  int w = ancho;
  if (metros > 2.0f) {
    const float p = metros * dc.Escala() / dc.screenScale;
    if (p > float(w) && p > 2.0f) w = int(p);
  }
  if (d.fixedWidth >= 1) w = d.fixedWidth;
  if (d.extraWidth >= 1) w += d.extraWidth;
  if (dc.vista_3D_real()) w = std::min(w, 6);
  return w;
}

void TTrack::Pinta_Extremos_Subtrack(IDCcoord& dc, int a, int b, int widthA, int widthB) {
  widthA /= 2;
  widthB /= 2;
  const int n = NumPuntos();
  auto circulos = [&](float ka, float kb, float base) {
    if (a >= 0 && a < n) dc.CircleSolid(Punto(a).pant, base + ka * float(widthA));
    if (b >= 0 && b < n) dc.CircleSolid(Punto(b).pant, base + kb * float(widthB));
  };
  dc.SetPen(TColorIG(0, 0, 0), 1);
  dc.SetBrush(TColorIG(0, 0, 0));
  circulos(1.5f, 1.5f, 1.0f);
  dc.SetPen(colour, 1);
  dc.SetBrush(colour);
  circulos(1.2f, 1.2f, 0.0f);
}

// Detours belong to lap elements, which are not built yet: nothing to paint.
void TTrack::Pinta_Desvios(IDCcoord&) {}

void TTrack::Pinta_InicioFin(IDCcoord& dc, TDatosPintarTrack& d) {
  if (d.shadowPass) return;
  if (start_waypoint) start_waypoint->Pinta_Elemento(dc, nullptr, nullptr);
  if (end_waypoint) end_waypoint->Pinta_Elemento(dc, nullptr, nullptr);
}

void TTrack::Calcula_pant(IDCcoord& dc) {
  for (int i = 0; i < NumPuntos(); ++i) dc.cvar(Punto(i).coord, Punto(i).pant);
}

void TTrack::Anula_Pant() {
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).pant.x = int(kPixelNoVisible);
}

void TTrack::Calcula_Puntos_Proy(unsigned short h) {
  if (h == 0 || h == uint16_t(points_projection)) return;
  const TProyeccionStock proy(h);
  for (int i = 0; i < NumPuntos(); ++i) {
    TPuntVol& p = Punto(i);
    vector2D v;
    if (p.coord.Rellenado() && proy.Coords_a_Proyeccion(p.coord, v, -1)) p.pos_proy = v;
  }
  points_projection = int16_t(h);
}

int TTrack::BuscaPuntoXYvalid(int i, int step) const {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return i;
  while (!(Punto(i).flags & TPuntVol::kXYValido)) {
    const int siguiente = i + step;
    if (siguiente < 0 || siguiente >= n || step == 0) break;
    i = siguiente;
  }
  return i;
}

bool TTrack::GetTramoColor(int i, int& lap, TColorIG& c) const {
  (void)lap;  // the lap index comes with the lap list
  if (i < 0 || i >= NumPuntos()) return true;
  const TDatosTramoTrack* h = Punto(i).datos_tramo;
  if (!h) return true;
  if (!h->color.EsNULL()) c = h->color;
  return h->habilitado;
}

void TTrack::GetColorAndPen(TColorIG& c, TPenIG& pen) const {
  c = colour;
  pen.Create(colour, std::min(thickness, 8), line_type, line_type_bitmap);
}

void TTrack::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  const int mascara = sels ? sels->puntoSeleccionado : 0;
  if (mascara != 4) return;
  TDatosPintarTrack d;
  d.selectionMask = 4;
  Pinta(dc, d);
  const int64_t sub = sels->subObjeto;
  if (sub < 0 || sub >= NumPuntos()) return;
  TPointIG p;
  if (!dc.cvar(Punto(int(sub)).coord, p)) return;
  dc.SetPen(TColorIG(0, 0, 0), 1);
  dc.SetBrush(TColorIG(0, 0, 0));
  dc.CircleSolid(p, 4.0f);
}

void TTrack::Pinta_Drag(IDCcoord& dc, const TPointIG& cursor, int i, int mode) {
  const int n = NumPuntos();
  if (i < 0 || i >= n) return;
  const bool noche = Config && int(Config->Vision_Nocturna) != 0;
  dc.SetPen(noche ? TColorIG(255, 255, 255) : TColorIG(0, 0, 0), 1);
  auto linea = [&](int k) {
    TPointIG p;
    if (dc.cvar(Punto(k).coord, p)) dc.Line(p, cursor);
  };
  if (n == 1) {
    linea(i);
    return;
  }
  if (mode == 1) {
    if (i > 0) linea(i - 1);
  } else {
    linea(i);
  }
  if (i < n - 1) linea(i + 1);
}

bool TTrack::Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) {
  // The line sample is field 185; the others are ordinary field values.
  constexpr TEnumCampo kCampoMuestra = 185;
  TCampos campos;
  const DString lista = Config ? DString(Config->Campos_Resumen_Track2) : DString("185,153,124");
  int valores[32];
  const int nv = lista.LeeArrayInts(",", valores, 32);
  for (int i = 0; i < nv; i++) campos.Anyade(valores[i]);
  TRectIG resto = r;
  if (campos.Busca(kCampoMuestra) >= 0) {
    int cabeceras = 0;
    for (int i = 0; i < NumPuntos() && cabeceras < 2; ++i) cabeceras += Punto(i).datos_tramo ? 1 : 0;
    const TColorIG c = cabeceras > 1 ? TColorIG(153, 153, 153) : colour;
    const int largo = int(30.0f * dc.screenScale);
    const int y = (r.top + r.bottom) / 2;
    TPointIG linea[2] = {TPointIG(r.left, y), TPointIG(r.left + largo, y)};
    dc.SetPen(c, std::min(thickness, 16), line_type, line_type_bitmap);
    dc.LineHorizBmp(linea, line_type, line_type_bitmap);
    resto.left += largo + 4;
    campos.Elimina(kCampoMuestra);
  }
  dc.SetBkMode(1);
  Pinta_Lista_Campos(dc, resto, campos, p);
  return true;
}
