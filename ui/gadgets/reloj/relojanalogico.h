#pragma once
// A round dial with a needle for one value: labelled and plain ticks around
// a circle, the needle at the value, the value in large figures in the
// middle. The caller fills the scale and the angles before each painting;
// the dial keeps nothing between paintings.

#include <cstdint>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"

class IDC;

class TRelojAnalogico {
 public:
  double minimo = 0;
  double maximo = 0;
  double pasoEtiquetas = 1;  // positive
  double pasoMarcas = 1;     // positive
  double A1 = 0;             // radians
  double A2 = 0;             // radians: the needle at the maximum
  double K = 1;              // its sign chooses the direction of the scale
  bool coloresConSigno = false;
  int32_t decimales = 1;
  DString fuente;            // tick labels
  int32_t tamanyoFuente = 10;

  TRelojAnalogico();

  // Counter-clockwise from the right-hand direction.
  double ValToAng(double valor) const;
  // The screen's y axis points down.
  static TPointIG AngToPoint(const TPointIG& centro, double angulo, double radio);
  void Pinta(IDC& dc, const TRectIG& rect, double valor) const;
};
