#pragma once
// The title strip above the property table: the inspected element's name,
// centred, its extension in a lighter font and, when the element has
// siblings, "(position/count)" and two arrows that step to the previous and
// next one. A plain object like the table: the panel hands it a drawing
// context and forwards its paint box's pointer. Main thread only.

#include <cstdint>

#include "foundation/drawing/fontig.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"

class IDC;

class TPropertyNavQOR : public TStringNomFitx {
 public:
  // Zones of BuscaZonaXY.
  enum EZona : int32_t {
    eZonaFlechaOff = 0,  // a disabled arrow
    eZonaFuera = 1,      // anywhere else
    eZonaIzquierda = 3,  // the enabled left arrow
    eZonaDerecha = 4,    // the enabled right arrow
  };

  TFontIG fuenteNombre;     // skin face, 15, bold
  TFontIG fuenteExtension;  // skin face, 15, regular
  int posicion = 0;         // 1-based among the siblings
  int numero = 0;           // siblings; 0 after Clear
  int zonaPulsada = 0, zonaEncima = 0;
  bool alPrincipio = true, alFinal = true;
  bool botonAbajo = false;
  // What the last paint laid out; the pointer tests against these.
  TRectIG flechaIzq{0, 0, 0, 0}, flechaDer{0, 0, 0, 0};
  TRectIG etiqueta{0, 0, 0, 0};

  TPropertyNavQOR();
  using TStringNomFitx::operator=;

  // Both fonts again from the skin's face, after a skin or night change.
  void Actu_Fuentes_Skin();
  // Empty name, no siblings, no zones, button up; the position stays.
  void Clear();
  void SetNav(int position, int count);

  void Paint(IDC& dc);

  int BuscaZonaXY(const TPointIG& p) const;
  // Each answers whether a repaint is due.
  bool MouseDown(const TPointIG& p);
  bool MouseMove(const TPointIG& p);
  // direction: -1 or +1 when released on the enabled arrow that was
  // pressed, else 0.
  bool MouseUp(const TPointIG& p, int& direction);
  bool MouseLeave();
};
