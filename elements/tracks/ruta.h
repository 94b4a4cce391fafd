#pragma once
// TRuta: the route, the element of kind 1: an ordered list of waypoints it
// owns, kept in the waypoint list of the common base. This is the list as
// the document uses it; the route's header, road data, formats and
// navigation come with the rest of the tracks model.

#include <cstdint>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"

class TRuta : public TTrackRutaBase {
 public:
  explicit TRuta(TElementoGPS* parent);
  // Also destroys the waypoints.
  ~TRuta() override;

  using TBalizasBase::Anyade;
  // Takes b at pos (-1 appends), as its parent, without a modification
  // notice; returns the index.
  int Anyade(TBaliza& b, int pos) { return TBalizasBase::Anyade(b, pos, false); }

  bool IsFile() const override { return true; }
  bool EsRuta() const override { return true; }
  // A route keeps no times.
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
  bool Es_Vacio() const override { return balizas.Numero() == 0; }
  int TieneHijos(TObtenHijosParams*) const override { return balizas.Numero(); }
  // The route's waypoint nearest p on a local plane, hidden ones too; null
  // for a route without waypoints.
  TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& p) override;

  // The profile: the legs draped on the terrain, kept by the route. A point
  // whose auxiliary datum is 1000 + k starts the leg from waypoint k.
  TPolilineaCoords& GetPolilineaCoords() { return perfil; }
  const TPolilineaCoords& GetPolilineaCoords() const { return perfil; }
  // The route's slot on the device it is sent to; 0 when none.
  int32_t posGuardar = 0;

 private:
  TPolilineaCoords perfil;
};
