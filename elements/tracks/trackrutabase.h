#pragma once
// TTrackRutaBase: the common base of tracks and routes, which playback,
// graphs and the live navigation call without knowing which of the two
// they hold. This is the part playback needs: departure and arrival, the
// route test and the steps to the previous and next marked moment. The
// waypoint list it derives from and its other operations come with the
// rest of the tracks model.

#include "foundation/runtime/temps.h"
#include "model/tree/elementogpsfile.h"

class TCamposPuntVol;
class TDatosPuntoTrack;

class TTrackRutaBase : public TElementoGPSfile {
 public:
  TTrackRutaBase(TTipoObjetoGPS kind, TElementoGPS* parent);
  ~TTrackRutaBase() override;

  // No time when the element has none there.
  virtual TTempsUTC Hora__Salida() const = 0;
  virtual TTempsUTC Hora__Llegada() const = 0;
  virtual bool EsRuta() const { return false; }
  // Move t to the previous or the next marked moment; true when t moved.
  // The base has no marks and leaves t as it is.
  virtual bool Rew_Previus(TTemps64_UTC& t);
  virtual bool FF_Next(TTemps64_UTC& t);
  // The values d asks for at t; false when the element has none there.
  // The base has no points.
  virtual bool Datos_Por_Tiempo(const TTemps64_UTC& t, TDatosPuntoTrack& d);
  // Length in metres along the points.
  virtual double TotalDistance() const { return 0.0; }
  // The table of the extra values its points carry; null for a line whose
  // points carry none. After the table grew, ReallocaDatosExtra moves every
  // point's values into a block of the new size.
  virtual TCamposPuntVol* CamposExtraPuntos() { return nullptr; }
  virtual void ReallocaDatosExtra() {}
};
