#pragma once
// Value-to-colour gradients: an ordered list of colour stops over a value
// range. Fixed stops sit at absolute values (an altitude of 0 m); the others
// are relative and spread over whatever range the data has.

#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/locks.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TStringErr;
struct TRectIG;

// One stop. Compared by getValor().
class TColorDeg {
 public:
  TColorIG color;
  double valor_fijo = 0;  // the value of a fixed stop
  double valor = 0;       // the working value of a relative stop, set from the range
  bool fijo = false;

  TColorDeg() = default;
  TColorDeg(TColorIG c, bool fixed, double v) : color(c), valor_fijo(v), valor(v), fijo(fixed) {}

  double getValor() const { return fijo ? valor_fijo : valor; }
  void setValor(double v) { (fijo ? valor_fijo : valor) = v; }
  bool operator<(const TColorDeg& o) const { return getValor() < o.getValor(); }
  bool operator>(const TColorDeg& o) const { return getValor() > o.getValor(); }
  bool operator==(const TColorDeg& o) const { return getValor() == o.getValor(); }
};

class TColorVariableParamsMC {
 public:
  TStringNomFitx nombre_fichero;  // the file last read or written
  // Sorted by getValor(). Stops of equal value form a break: the one added
  // first lies below the value, the later one above it. Add through
  // AnyadeColor: the list's own sorted insertion puts a new equal stop first.
  VectorPO<TColorDeg> colores{10, 10, true};
  double maximo = 0, minimo = 0;
  DString nombre;  // display name, may hold language-file references

  TColorVariableParamsMC();
  virtual ~TColorVariableParamsMC();
  TColorVariableParamsMC(const TColorVariableParamsMC&) = delete;
  // Copies the stops only: range, name and file name stay.
  TColorVariableParamsMC& operator=(const TColorVariableParamsMC& other);

  // Derived gradients read their default file and save to it; here nothing
  // happens and Guarda gives false.
  virtual void SetDefault();
  virtual bool Guarda(TStringErr& err);

  // Adds a stop after any stops of the same value.
  void AnyadeColor(TColorIG c, bool fixed, double value);

  // Sets the range (in either order) and spreads the relative stops.
  void SetExtremos(double a, double b);
  // Widens the range to cover every stop; never shrinks it.
  void RecalculaExtremos();

  // The colour for v; index (when given) gets the lower stop of the interval
  // used. Fewer than two stops give black. The colour argument has no effect.
  TColorIG ColorParam(double v, const TColorIG& colour = TColorIG(), int* index = nullptr);
  // A fixed stop strictly between stop indices i0 and i1 (either order):
  // true with its value and the colours below and above the split.
  bool ColorBreak(int i0, int i1, TColorIG& below, TColorIG& above, double& value) const;

  // Integer look-up for elevation images: InitFast prepares the tables (no
  // lock: the caller keeps the gradient unchanged while it uses them), and
  // every change of the stops frees them.
  void InitFast();
  TColorIG ColorParamFi(int v, const TColorIG& colour = TColorIG()) const;
  void VaciaFast();
  bool HayFast() const { return fastOk_; }

  // v as a level 0..255 of the range; flat when the range is narrower than
  // 0.001.
  int ColorParam256(double v, int flat) const;
  // Palette entry of a level for 8-bit images of this gradient: the stops
  // spread evenly over the levels 0..255, neighbours blended.
  TColorIG ColorParam256inv(int level) const;
  // Pixel row of v on a vertical scale drawn in r: the minimum m pixels above
  // the bottom, the maximum m below the top (m 10 in mode 2, else 33).
  int ParamAPixY(const TRectIG& r, double v, int mode) const;

  // Presets: each replaces all stops and keeps the range.
  void SetDegradadoNormal();
  void SetDegradadoNormalInv();
  void SetDegradadoMarMontanya(bool seaAndMountain);
  void SetDegradadoEnteros();
  void SetDegradadoVario();
  void SetDegradadoDifSpeedToFly();
  void SetDegradadoGrises();

  // The gradient file (".hipcolrs" for elevation colour tables). GuardaBin
  // takes file as the file name unless it is empty, and saves through a
  // temporary so that a failure leaves the old file. LeeBin always takes
  // file as the file name; once the file is open the stops are emptied, and
  // a refused file (a version above 2, truncated or corrupt data) leaves no
  // stops with the range and name unchanged.
  bool GuardaBin(const TStringNomFitx& file, TStringErr& err);
  bool LeeBin(const TStringNomFitx& file, TStringErr& err);

 protected:
  mutable TCriticalSectionQOR cs_;

 private:
  // Fast tables, one entry per stop (colour: four ints a stop, the fourth
  // unused) and per interval (inverse width, 16 fraction bits).
  bool fastOk_ = false;
  int fastShift_ = 16;
  std::vector<int> fastColores_;
  std::vector<int> fastInvAncho_;
  std::vector<int> fastValores_;

  void Vacia();  // removes all stops (lock held)
  void AnyadeSinLock(const TColorDeg& d);
  void ReordenaEstable();
};
