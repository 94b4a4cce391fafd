#pragma once
// TRuta: the route, the element of kind 1: an ordered list of waypoints it
// owns. This is the list as the document uses it; the route's header,
// profile polyline, road data, formats and navigation come with the rest of
// the tracks model (which also moves the list into the common base).

#include <cstdint>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"
#include "foundation/text/vectors.h"

class TRuta : public TTrackRutaBase {
 public:
  explicit TRuta(TElementoGPS* parent);
  // Also destroys the waypoints.
  ~TRuta() override;

  int Base() const { return balizas.Base(); }
  int Numero() const override { return balizas.Numero(); }
  bool Existe(int i) const { return balizas.Existe(i); }
  TBaliza& operator[](int i) { return balizas[i]; }
  const TBaliza& operator[](int i) const { return balizas[i]; }
  // Takes b at pos (-1 appends), as its parent; returns the index.
  int Anyade(TBaliza& b, int pos);

  bool IsFile() const override { return true; }
  bool EsRuta() const override { return true; }
  // A route keeps no times.
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
  // Also destroys the waypoints.
  void Vacia() override;
  bool Es_Vacio() const override { return balizas.Numero() == 0; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams*) const override { return balizas.Numero(); }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  TElementoGPS* ElemN(int i) override { return balizas.Existe(i) ? &balizas[i] : nullptr; }
  int64_t MemoriaUsada() override;
  // Widens r by every waypoint with a position; false when none has one.
  bool Incre_Extremos(TRectCoord& r) override;
  // The route's waypoint nearest p, or null.
  TBaliza* Localiza_Proxima_Baliza_P(const TPuntoCoord& p);

  // The profile: the legs draped on the terrain, kept by the route. A point
  // whose auxiliary datum is 1000 + k starts the leg from waypoint k.
  TPolilineaCoords& GetPolilineaCoords() { return perfil; }
  const TPolilineaCoords& GetPolilineaCoords() const { return perfil; }
  // The route's slot on the device it is sent to; 0 when none.
  int32_t posGuardar = 0;

 private:
  TPolilineaCoords perfil;
  VectorP<TBaliza> balizas{20, -50, false};  // destroyed by hand, in order
};
