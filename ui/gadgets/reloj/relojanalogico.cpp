#include "ui/gadgets/reloj/relojanalogico.h"

#include <cmath>

#include "foundation/drawing/idc.h"
#include "ui/gadgets/skin/skin.h"

namespace {

// Guards the scale loops: a step that does not advance would never end.
bool PasoValido(double paso) { return std::isfinite(paso) && paso > 0; }

}  // namespace

TRelojAnalogico::TRelojAnalogico() : fuente(SkinVornalis.fontName) {}

double TRelojAnalogico::ValToAng(double valor) const {
  return A2 + (valor - maximo) * (A1 - A2) * K / (maximo - minimo);
}

TPointIG TRelojAnalogico::AngToPoint(const TPointIG& c, double angulo, double radio) {
  return TPointIG(int(c.x + std::cos(angulo) * radio), int(c.y - std::sin(angulo) * radio));
}

void TRelojAnalogico::Pinta(IDC& dc, const TRectIG& rect, double valor) const {
  const TRectIG cuadrado = rect.RectCuadradoInscrito();
  const TPointIG c((cuadrado.left + cuadrado.right) / 2, (cuadrado.top + cuadrado.bottom) / 2);
  const int R = (cuadrado.right - cuadrado.left) / 2;

  if (PasoValido(pasoEtiquetas) && maximo != minimo) {
    for (int i = 0;; ++i) {
      const double v = minimo + i * pasoEtiquetas;
      if (v > maximo) break;
      const double a = ValToAng(v);
      const TPointIG interior = AngToPoint(c, a, R - 20);
      dc.Line(AngToPoint(c, a, R), interior);
      dc.SetFont(fuente.c_str(), tamanyoFuente, 0);
      DString t;
      t.SetPrecision_Floats(decimales);
      t << v;
      const TSizeIG ext = dc.GetTextExtent(t.c_str());
      TRectIG r(interior.x - ext.width / 2, interior.y - ext.height / 2, 0, 0);
      r.right = r.left + ext.width;
      r.bottom = r.top + ext.height;
      dc.DrawTextA(t, r, 0);
    }
  }
  if (PasoValido(pasoMarcas) && maximo != minimo) {
    for (int i = 0;; ++i) {
      const double v = minimo + i * pasoMarcas;
      if (v > maximo) break;
      const double a = ValToAng(v);
      dc.Line(AngToPoint(c, a, R), AngToPoint(c, a, R - 6));
    }
  }

  const TColorIG negro(0, 0, 0), blanco(255, 255, 255);
  dc.SetPen(negro, 2);
  dc.Circle(c, float(R));

  TColorIG aguja = negro;
  if (coloresConSigno) aguja = valor >= 0 ? TColorIG(0, 0, 255) : TColorIG(255, 0, 0);
  dc.SetPen(aguja, 3);
  dc.SetBrush(aguja);
  const double a = ValToAng(valor);
  dc.Flecha(AngToPoint(c, a, R / 4), AngToPoint(c, a, R), 15, 10, true, 0, -1, 0.25f);

  dc.SetPen(negro, 2);
  dc.SetBrush(blanco);
  dc.SetFontDpr(SkinVornalis.fontName.c_str(), 28, 0, 0, 0, 700, false, false, 0.0f);
  DString t;
  t << valor;
  const TSizeIG ext = dc.GetTextExtent(t.c_str());
  const TPointIG m((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  TRectIG r(m.x - ext.width / 2, m.y - ext.height / 2, 0, 0);
  r.right = r.left + ext.width;
  r.bottom = r.top + ext.height;
  dc.DrawTextA(t, r, 0);
}
