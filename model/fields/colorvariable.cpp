// Colouring by field value: the heart-rate preset, legends and the
// hypsometric tints.
#include "model/fields/colorvariable.h"

#include <algorithm>
#include <cmath>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr double kDia = 86400.0;

bool EsCampoTiempo(TEnumCampo campo) { return campo == 2 || campo == 35; }

// Graduation of a scale: a power of ten at least as wide as the raw step r
// (span shared out among the room the labels have); for times, whole
// minutes, hours or days.
double PasoEscala(double r, bool tiempo) {
  double e = std::log10(r);
  if (e < 0) e -= 1;
  double paso = std::pow(10.0, std::trunc(1 + e));
  if (!tiempo) return paso;
  if (r < 60) {
    if (paso > 11) paso = 60;
    if (paso < 1) paso = 1;
  }
  if (r > 60 && r < 3600) {
    paso = 60 * std::pow(10.0, std::trunc(0.9 + std::log10(r / 60)));
    if (paso > 3600) r = 3601;
  }
  if (r >= 3600 && r < kDia) paso = 3600 * std::pow(10.0, std::trunc(0.9 + std::log10(r / 3600)));
  if (paso >= 4000 && paso < 1728000) paso = kDia;
  return paso;
}

TColorVariableHipsometrico* g_hipsometrico = nullptr;

TStringNomFitx FicheroHipsometrico() {
  TStringNomFitx nombre(Config ? Config->Hypsometric_Colors.c_str() : "default.hipcolrs");
  TColorVariableHipsometrico::SetPath(nombre);
  return nombre;
}

}  // namespace

// ---------------------------------------------------------- TColorVariableParams

void TColorVariableParams::SetDegradadoPulso(double a, double b) {
  const double maxPulso = Config ? int(Config->HRM_Max_Piloto) : 200;
  {
    TCriticalSectionQOREntra lock(cs_);
    minimo = std::min(a, b);
    maximo = std::max(a, b);
    if (minimo < maxPulso && maxPulso < maximo) {
      colores.Vacia_Delete();
      AnyadeColor(TColoresIG::LtBlue, false, 1.0);
      AnyadeColor(TColoresIG::LtCyan, false, 2.0);
      AnyadeColor(TColoresIG::LtGreen, false, 3.0);
      // Two stops at M: yellow below the maximum heart rate, red above.
      AnyadeColor(TColoresIG::Yellow, true, maxPulso);
      AnyadeColor(TColoresIG::LtRed, true, maxPulso);
      AnyadeColor(TColoresIG::Black, false, 1000.0);
      VaciaFast();
      return;
    }
  }
  SetDegradadoNormal();
}

DString& TColorVariableParams::GetStringYLegend(TEnumCampo campo, double valor, double paso, DString& texto) const {
  if (EsCampoTiempo(campo)) {
    TTemps t;
    t.SetSegs1970(valor);
    if (paso < kDia)
      t.A_str_Hora(texto, true, true, true, false, true);
    else
      t.A_str_dd_mm_aa(texto, '-');
    return texto;
  }
  if (maximo > 20.0) texto.SetPrecision_Floats(0);
  texto << valor;
  return texto;
}

int TColorVariableParams::GetWidthEscala(IDC& dc, TEnumCampo campo) const {
  DString lo, hi;
  GetStringYLegend(campo, minimo, 1.0, lo);
  GetStringYLegend(campo, maximo, 1.0, hi);
  const int w = std::max(dc.GetTextExtent(lo.c_str()).width, dc.GetTextExtent(hi.c_str()).width);
  return w + int(42 * dc.screenScale);
}

TColorVariableParams::TEscala TColorVariableParams::Calcula_Escala(const TRectIG& marco, TEnumCampo campo, int modo,
                                                                   float s) const {
  TEscala e;
  const double span = maximo - minimo;
  e.margen = int((modo == 2 ? 10 : 33) * s);
  e.alto = marco.Height() - 2 * e.margen;
  e.barra = span >= 0.01 && e.alto >= 10;
  if (modo == 1) {
    e.barraIzq = marco.left + int(10 * s);
    e.barraDer = marco.left + int(30 * s);
    e.marcaIzq = marco.left + int(10 * s);
    e.marcaDer = marco.left + int(40 * s);
    e.textoX = marco.left + int(45 * s);
  } else {
    e.barraIzq = marco.right - int(30 * s);
    e.barraDer = marco.right - int(15 * s);
    e.marcaIzq = e.barraIzq;
    e.marcaDer = e.barraIzq + int(5 * s);
    e.textoX = e.barraIzq - int(5 * s);
  }
  if (!e.barra) return e;
  const int n = std::max(2, int(e.alto / (15 * s)));
  e.paso = PasoEscala(span / n, EsCampoTiempo(campo));
  e.primero = std::trunc(minimo / e.paso + 1) * e.paso;
  return e;
}

void TColorVariableParams::Pinta_Escala_Colores(IDC& dc, const TRectIG& marco, TEnumCampo campo, int modo,
                                                TDibIG* imagen) {
  const TEscala e = Calcula_Escala(marco, campo, modo, dc.screenScale);
  const int base = marco.top + marco.Height() - e.margen;  // the minimum's row
  if (e.barra) {
    const double span = maximo - minimo;
    for (int i = 0; i < e.alto; ++i) {
      dc.SetPen(ColorParam(minimo + i * span / e.alto, TColoresIG::Black), 1);
      dc.Line(e.barraIzq, base - i, e.barraDer, base - i);
    }
    dc.SetPen(TColoresIG::Black, 1);
    if (modo == 2) dc.SetTextAlign(2);
    // Counted, not summed: a step below the values' precision must not
    // keep the loop in place.
    for (int k = 0; k <= e.alto; ++k) {
      const double v = e.primero + k * e.paso;
      if (!(v < maximo)) break;
      const int y = int(marco.top + marco.Height() - ((v - minimo) * e.alto / span + e.margen));
      dc.Line(e.marcaIzq, y, e.marcaDer, y);
      DString label;
      dc.TextOutA(e.textoX, y - 8, GetStringYLegend(campo, v, e.paso, label).c_str());
    }
    dc.SetTextAlign(0);
  }
  if (imagen)
    dc.StretchDIBits(TRectIG(e.barraIzq, marco.top + e.margen, e.barraDer, marco.bottom - e.margen), imagen->Rect(),
                     *imagen, platform::gdi::SRCCOPY);
  if (modo == 1) {
    DString t;
    dc.TextOutA(e.barraIzq, base + 3, Nombre_Campo(campo, t, 0).c_str());
    t = "[";
    t << Str_Unidad_Campo(campo) << "]";
    dc.TextOutA(e.barraIzq, base + 18, t.c_str());
  }
}

// ---------------------------------------------------- TColorVariableHipsometrico

void TColorVariableHipsometrico::SetPath(TStringNomFitx& nombre) { nombre.Set_Path_AppData(); }

void TColorVariableHipsometrico::Lee() {
  TStringErr_i error;
  if (!LeeBin(FicheroHipsometrico(), error)) SetDefault();
}

bool TColorVariableHipsometrico::Guarda(TStringErr& error) {
  VaciaFast();
  return GuardaBin(FicheroHipsometrico(), error);
}

void TColorVariableHipsometrico::SetDefault() {
  SetDegradadoMarMontanya(true);
  SetExtremos(0, 4000);
}

TColorVariableHipsometrico* ColorHipsometrico() { return g_hipsometrico; }

void ColorHipsometrico_CreateGlobals() {
  if (!g_hipsometrico) g_hipsometrico = new TColorVariableHipsometrico;
}

void ColorHipsometrico_DeleteGlobals() {
  delete g_hipsometrico;
  g_hipsometrico = nullptr;
}
