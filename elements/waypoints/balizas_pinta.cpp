// Painting and printing of a waypoint file: the list decides which of its
// waypoints show and whether labels fit; each waypoint draws itself.
#include <cmath>

#include "elements/waypoints/balizas.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/datumprovider.h"
#include "model/config/config.h"

namespace {

// A rejected waypoint's row in the point buffer.
constexpr int kFilaDescartada = -10000;

DString TextoSinAmpersand(const char* seccion, int n) {
  DString t(Texto_Idioma(seccion, n, ""));
  t.Elimina_Caracteres_Todos("&");
  return t;
}

}  // namespace

void TBalizas::Pinta_(IDCcoord& dc, bool conNombre, TTElementoGPS_Sels* sels) {
  if (!BitVisible()) return;
  const int n = balizas.Numero();
  if (n <= 0) return;
  bool etiquetas = true;
  if (dc.IsPanning()) {
    if (n > 500) return;
    if (n > 100) etiquetas = false;
  }
  if (dc.pintando_miniatura) {
    if (n > 20) return;
    etiquetas = false;
  }
  const TRectIG cliente = dc.GetClientRect();
  if (!VisibleNivZoom(dc.EscalaPuntY(cliente.bottom))) return;

  TPointIG* pts = dc.SetBufferPoints(n);
  if (!pts) return;
  int aceptadas = 0;
  for (int k = 0; k < n; ++k) {
    const int i = balizas.Base() + k;
    pts[k] = TPointIG{0, kFilaDescartada};
    if (!balizas.Existe(i)) continue;
    TBaliza& b = balizas[i];
    if (!b.BitVisible() || b.coord.EsNULL()) continue;
    TPointIG p{0, 0};
    if (!dc.cvar(b.coord, p, dc.vista_3D_real())) continue;
    const float s = dc.EscalaPuntY(p.y);
    if (!b.VisibleNivZoom(s)) continue;
    // The circle counts when it is big enough to be seen.
    const float rpix = b.CalculaRadioPintar() * s;
    if (!dc.Punto_Visible(p, rpix >= 3.0f ? rpix : 0.0f)) continue;
    pts[k] = p;
    ++aceptadas;
  }
  const int maxEtiquetas = Config ? int(Config->MaxWaypointLabels) : 100;
  if (aceptadas > maxEtiquetas) etiquetas = false;

  if (dc.vista_3D_real()) dc.Desactiva_Matrix4x4_OpenGL();
  for (int k = 0; k < n; ++k) {
    const int i = balizas.Base() + k;
    if (pts[k].y < -9998 || !balizas.Existe(i)) continue;
    TBaliza& b = balizas[i];
    if (conNombre && !*b.GetNomSimbolo() && !*b.GetShortName()) continue;
    b.Pinta2w(dc, pts[k], b.CalculaRadioPintar(), etiquetas, etiquetas, sels ? sels->GetSelMask(&b, -1) : 0, false,
              nullptr);
  }
  if (dc.vista_3D_real()) dc.Activa_Matrix4x4_OpenGL(0.0f, true);
}

void TBalizas::Pinta_MarkEnter(IDCcoord& dc) {
  for (int i = balizas.Base(); i < balizas.Base() + balizas.Numero(); ++i)
    if (balizas.Existe(i) && balizas[i].GetShortName()[0] == '0') balizas[i].Pinta(dc, true, true, 0, true);
}

void TBalizas::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  // A multiple selection headed by this list paints it itself.
  if (sels && sels->seleccionado && sels->multiple && sels->multiple->Numero() > 0 &&
      &(*sels->multiple)[sels->multiple->Base()] == this)
    return;
  Pinta_(dc, false, sels);
}

void TBalizas::Pinta_Drag(IDCcoord& dc, const TPointIG& p, int index, int mode) {
  if (mode == 1 && balizas.Existe(index)) balizas[index].Pinta_Drag(dc, p, -1, 1);
}

bool TBalizas::Imprime_Lista(IDC& dc, const TRectIG& page, int& next) {
  const char* kCoordEjemplo = "31T x=432100 y=4654321 XX";
  const int linea = int(std::lround(1.1 * dc.GetTextExtent(kCoordEjemplo).height));
  const int col2 = int(1.2 * dc.GetTextExtent("wwwwwwwwwww").width);
  const int col3 = col2 + int(1.2 * dc.GetTextExtent(kCoordEjemplo).width);
  int y = page.top + linea;
  const int x = 0;
  if (next == 0) {
    dc.TextOutA(x, y, TStringNomFitx(nom.c_str()).nom_fitx_ext());
    y += 2 * linea;
    DString datum = TextoSinAmpersand("Opciones", 15);
    datum << ": " << Datum_Provider().Nombre_Datum(-1);
    dc.TextOutA(x, y, datum.c_str());
    y += 2 * linea;
    dc.TextOutA(x, y, TextoSinAmpersand("Balizas", 6).c_str());
    dc.TextOutA(x + col2, y, TextoSinAmpersand("VeduzIZU", 21).c_str());
    dc.TextOutA(x + col3, y, TextoSinAmpersand("Balizas", 5).c_str());
    y += 2 * linea;
  }
  while (y < page.bottom && next < Numero()) {
    const int i = balizas.Base() + next;
    if (balizas.Existe(i)) balizas[i].Imprime_Datos(dc, TPointIG{x, y}, col2, col3);
    y += linea;
    ++next;
  }
  return next < Numero();
}
