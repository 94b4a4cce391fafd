#pragma once
// TResumenFuente: what a track summary asks of its track when it refreshes
// its values. The summary ranks below the track (the map index keeps
// summaries without tracks), so the track implements this, answering with
// its own queries.

#include "foundation/runtime/temps.h"

class TRectCoord;

class TResumenFuente {
 public:
  virtual ~TResumenFuente() = default;

  virtual TTemps64_UTC Resumen_Salida() const = 0;
  virtual TTemps64_UTC Resumen_Llegada() const = 0;
  // Metres along the points, on the ground / with the altitude change.
  virtual float Resumen_DistanciaProyectada() const = 0;
  virtual float Resumen_DistanciaTotal() const = 0;
  // Accumulated climb and descent, metres.
  virtual float Resumen_Ascenso() const = 0;
  virtual float Resumen_Descenso() const = 0;
  // Mean speed, m/s: over the whole duration (whole) or the moving time.
  virtual float Resumen_VelocidadMedia(bool whole) = 0;
  // Widens r by the points; false when there are none.
  virtual bool Resumen_Extension(TRectCoord&) { return false; }
};
