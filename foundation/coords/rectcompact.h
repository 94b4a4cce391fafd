#pragma once
// Compact extents in four numbers, always geographic in the working datum,
// with no wrap at longitude +-180: degrees in floats, or the stored
// position's fixed-point units in 32-bit integers.

#include <cstdint>

#include "foundation/maths/geopoints.h"

class TRectCoord;
class TRectCoordi;

class TRectCoordf {
 public:
  float oeste = -1000.0f;
  float sur = -1000.0f;
  float este = -1000.0f;
  float norte = -1000.0f;

  TRectCoordf() = default;
  TRectCoordf& operator=(const TRectCoordi& r);

  void Vacia() { oeste = sur = este = norte = -1000.0f; }
  bool Lleno() const { return sur >= -200 && sur <= 200; }
  // Empty for an empty r; corners that are not geographic are taken in
  // degrees.
  void Importa_RectCoord(const TRectCoord& r);
  // Geographic corners, filled; an empty rectangle only clears out's flag.
  void Exporta_RectCoord(TRectCoord& out) const;
  // The margin has no effect.
  void Incrementa(const TPuntoCoord& p, float margen = 0);
  // Copies r when this is empty; an empty r changes nothing.
  void Incrementa(const TRectCoordf& r);
  // Strict, widened by margen degrees on every side.
  bool Punto_Interior(const TPuntoCoord& p, float margen) const;
  // False only when both ends lie beyond the same side.
  bool Linea_Contacto(const TPuntoCoord& a, const TPuntoCoord& b) const;
  // Shared edges count.
  bool Rect_Contacto(const TRectCoordf& r) const;
  TPuntoCoord ExtremoSW() const;
  TPuntoCoord ExtremoNE() const;
  bool PuntoCentral(TPuntoCoord& out) const;
  TPuntoCoord Centro() const;
  // Metres on the working datum's semi-major axis; the flag is not read.
  double Ancho() const;
  double Alto() const;
  double Tamanyo() const;
  void SetAllWorld() {
    oeste = -180;
    sur = -90;
    este = 180;
    norte = 90;
  }
};

class TRectCoordi {
 public:
  int32_t oeste = 0;
  int32_t sur = INT32_MAX;
  int32_t este = 0;
  int32_t norte = INT32_MAX;

  TRectCoordi() = default;
  // An empty float rectangle gives an empty one (its values do not fit).
  explicit TRectCoordi(const TRectCoordf& r);

  void Vacia() { *this = TRectCoordi(); }
  bool Lleno() const { return sur > -1073741824 && sur < 1073741824; }
  // The corners' stored positions; empty for an empty r.
  void Importa_RectCoord(const TRectCoord& r);
  void Exporta_RectCoord(TRectCoord& out) const;
  void Incrementa(const TPuntoCoord& p, float margen = 0);
  // Strict; the margin is in units.
  bool Punto_Interior(const TPuntoCoord& p) const { return Punto_Interior(p, 0); }
  bool Punto_Interior(const TPuntoCoord& p, int margen) const;
  bool Rect_Contacto(const TRectCoordi& r) const;
  TPuntoCoord ExtremoSW() const;
  TPuntoCoord ExtremoNE() const;
  bool PuntoCentral(TPuntoCoord& out) const;
};
