#pragma once
// Small widgets the map controller paints over the map view and asks about
// mouse events: the bar that chooses between two detours, the legend of
// the value-to-colour scale of tracks coloured by a data field, and the
// moving map's status icons (one row per GPS source, one for live-position
// sending). Margins scale with the context's screen scale. Main thread
// only, with the map view's drawing context.

#include <cstdint>

#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"

class IDC;
class TColorVariableParams;
class TCommandVornalisadv;
class TDatosGPSActual;
class TDibIG;
class TElementoGPS;
class TValCampo;

class TGadgetDesvios {
 public:
  // Zones: 0 none, 1 left, 2 right, 3 middle.
  void Pinta(IDC& dc, const TRectIG& area, const DString& text, TElementoGPS* element);
  TRectIG GetRectZona(int zona) const;
  int GetZona(const TPointIG& p) const;
  bool MouseDown(const TPointIG& p, bool& repaint);
  bool MouseOver(const TPointIG& p, bool& repaint);
  // The command of the zone under p (2225 left, 2226 right, 2224 middle)
  // for the element shown; false when hidden or outside the bar.
  bool MouseUp(const TPointIG& p, TCommandVornalisadv& cmd);

  bool visible = false;
  TRectIG rect{0, 0, 0, 0};
  TRectIG rect_centro{0, 0, 0, 0};
  TRectIG rect_izquierda{0, 0, 0, 0};
  TRectIG rect_derecha{0, 0, 0, 0};
  TElementoGPS* elemento = nullptr;  // not owned
  int zona_pulsada = 0;
  int zona_encima = 0;
};

class TGadgetEscalaColorVariable {
 public:
  TGadgetEscalaColorVariable();
  ~TGadgetEscalaColorVariable();
  TGadgetEscalaColorVariable(const TGadgetEscalaColorVariable&) = delete;
  TGadgetEscalaColorVariable& operator=(const TGadgetEscalaColorVariable&) = delete;

  // The legend at the top right of area; with showValue also the value v.
  void Pinta(IDC& dc, const TRectIG& area, TColorVariableParams& params, bool showValue, TValCampo& v,
             TEnumCampo field);
  bool Punt_Interior(const TPointIG& p) const;
  void MouseDown(const TPointIG& p, bool& repaint);
  // clicked: pressed and released on the close button.
  void MouseUp(const TPointIG& p, bool& repaint, bool& clicked);
  void MouseMove(const TPointIG& p, bool buttonDown, bool& repaint, int& cursor);

  bool visible = false;
  TRectIG rect{0, 0, 0, 0};
  TRectIG rect_titulo{0, 0, 0, 0};
  TRectIG rect_cerrar{0, 0, 0, 0};
  TFontIG font;
  TFontIG font_negrita;
  bool cerrar_encima = false;
  bool cerrar_pulsado = false;
  int estado_imagenes = 0;  // 0 not tried, 1 incomplete, 2 loaded
  TDibIG* img_cerrar = nullptr;
  TDibIG* img_cerrar_encima = nullptr;
  TDibIG* img_cerrar_pulsado = nullptr;
};

// One source's state in row `fila` of the three rows of r.
void Pinta_Icono_Estado_RivezoRud(IDC& dc, const TRectIG& r, const TDatosGPSActual& fix, int fila);
// The live-position sending state in row 2: cyan, red with an error.
void Pinta_Icono_Estado_EnviosRivezoRud(IDC& dc, const TRectIG& r, const char* text, DString& error);
// The text of a source's icon: "V" for flight-instrument data, "D" and the
// source name in lower case for a differential fix, cut to 4 characters,
// then the satellites when the link is neither failed nor off.
DString Texto_Icono_Estado_RivezoRud(const TDatosGPSActual& fix);
TColorIG Color_Icono_Estado_RivezoRud(const TDatosGPSActual& fix);
