#include "model/commands/printing/marcospaginasprint.h"

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/language/idiomagps.h"
#include "platform/gdi/gdi.h"

TPaginaPrint& TPaginaPrint::operator=(const TPaginaPrint& o) {
  if (this == &o) return *this;
  texto = o.texto;
  esquinas = o.esquinas;
  centro = o.centro;
  return *this;
}

void TMarcosPaginasPrint::Anyade(const TPuntoCoord& centro, const IDCcoord& vista, int width, int height) {
  TPaginaPrint* p = paginas.Anyade(-1);
  p->centro = centro;
  TPointIG c;
  vista.cvar(centro, c);
  // C++ division truncates toward zero, as the layout expects for odd sizes.
  const int w2 = width / 2, h2 = height / 2;
  const TPointIG offsets[4] = {{-w2, -h2}, {w2, -h2}, {w2, h2}, {-w2, h2}};
  for (const TPointIG& d : offsets) {
    TPuntoCoord esquina;
    vista.cvar_inv(TPointIG(c.x + d.x, c.y + d.y), esquina);
    p->esquinas << esquina;
  }
}

void TMarcosPaginasPrint::Pinta(IDCcoord& vista) const {
  // Frames are a screen aid; a printout or an export leaves them out.
  if (vista.GetFontScreenScale() > 1.1f) return;
  if (!lleno) return;
  const TColorIG negro(0, 0, 0), azul(0, 0, 255), blanco(255, 255, 255);
  TPointIG pts[5];
  const TPuntoCoord area[4] = {ExtremoNW(), ExtremoNE(), ExtremoSE(), ExtremoSW()};
  for (int i = 0; i < 4; i++) vista.cvar(area[i], pts[i]);
  pts[4] = pts[0];
  vista.SetPen(negro, 3, platform::gdi::PS_SOLID);
  vista.Polyline(pts, 5, nullptr, 3);

  vista.SetPen(azul, 3, platform::gdi::PS_SOLID);
  for (int k = 0; k < paginas.Numero(); k++) {
    const TPaginaPrint& p = paginas[k];
    if (p.esquinas.Numero() < 4) continue;
    for (int i = 0; i < 4; i++) vista.cvar(p.esquinas[i], pts[i]);
    pts[4] = pts[0];
    vista.Polyline(pts, 5, nullptr, 3);
    if (pts[1].x - pts[0].x > 100) {
      DString etiqueta;
      etiqueta.Dsprintf("%s %d ", IdiomaDefGPS.secPrinter[4].c_str(), k + 1);
      vista.SetFontStock(2);
      vista.SetBkMode(platform::gdi::OPAQUE);
      vista.SetBkColor(azul);
      vista.SetTextColor(blanco);
      vista.TextOutA(pts[0].x + 1, pts[0].y, etiqueta.c_str());
    }
  }
}
