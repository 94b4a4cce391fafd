#pragma once
// Colouring by the value of a data field: the value-to-colour gradient as
// the field views use it (a heart-rate preset, legend labels, the vertical
// colour-scale legend), and the hypsometric tints of the relief, kept in a
// "*.hipcolrs" gradient file of the data folder named by a setting.
//
// The colour of a value and every change of range are the base gradient's
// (foundation/bitmaps/gradient.h), under its lock; painting runs on the
// thread that owns the drawing context.

#include "foundation/bitmaps/gradient.h"
#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"

class IDC;
class TDibIG;
class TStringErr;
class TStringNomFitx;
struct TRectIG;

class TColorVariableParams : public TColorVariableParamsMC {
 public:
  // Where the parts of a legend go, in pixels, for a frame and a scale.
  struct TEscala {
    bool barra = false;  // the bar and its labels are drawn
    int margen = 0;      // above and below the bar
    int alto = 0;        // of the bar
    int barraIzq = 0, barraDer = 0;
    int marcaIzq = 0, marcaDer = 0;  // the ticks
    int textoX = 0;
    double paso = 0;     // between labels
    double primero = 0;  // the first labelled value
  };

  TColorVariableParams() = default;

  // The heart-rate preset for values between a and b: the range becomes
  // a..b; when the user's maximum heart rate M ("HRM_Max_Piloto") lies
  // inside it, blue, cyan and green spread below a sharp change from
  // yellow to red at M, and black above; otherwise the normal gradient.
  void SetDegradadoPulso(double a, double b);
  // The label of a value: for the time fields 2 and 35 (seconds since
  // 1970) the time of day, or the date when paso is a day or more, replace
  // the text; any other value is appended as a number, without decimals
  // when the range's maximum is above 20.
  DString& GetStringYLegend(TEnumCampo campo, double valor, double paso, DString& texto) const;
  // The width the legend of this gradient needs for the field.
  int GetWidthEscala(IDC& dc, TEnumCampo campo) const;
  // Paints the legend inside marco. modo 1: the scale at the left edge with
  // the field's name and unit under it; 2: compact, at the right edge, with
  // right-aligned labels; other: at the right edge. imagen (may be null) is
  // stretched over the bar.
  void Pinta_Escala_Colores(IDC& dc, const TRectIG& marco, TEnumCampo campo, int modo, TDibIG* imagen);
  // The legend's layout at screen scale s.
  TEscala Calcula_Escala(const TRectIG& marco, TEnumCampo campo, int modo, float s) const;
};

class TColorVariableHipsometrico : public TColorVariableParams {
 public:
  TColorVariableHipsometrico() = default;

  // Reads the tints from the file the setting "Hypsometric_Colors" names in
  // the data folder; a file missing, unreadable or of a newer version gives
  // the built-in tints, unreported.
  void Lee();
  // Saves the tints to that file, through a temporary copy.
  bool Guarda(TStringErr& error) override;
  // The elevation preset with its water colours, over 0 to 4000 m.
  void SetDefault() override;
  // The file name placed in the data folder (any folder it had is dropped).
  static void SetPath(TStringNomFitx& nombre);
};

// The program's hypsometric tints: made at start-up before any window,
// freed at shut-down; null outside that time.
TColorVariableHipsometrico* ColorHipsometrico();
void ColorHipsometrico_CreateGlobals();
void ColorHipsometrico_DeleteGlobals();
