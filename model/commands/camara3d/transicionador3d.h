#pragma once
// The camera flight of the map view: the view's centre glides to a point or
// an element, slow at both ends, while the 3D camera's eye distance changes
// on the way (rising to take in both ends on a long flight). It is an
// element of the data tree so that the view can follow it through the
// element's camera query. The controller ticks it on its timer beat; times
// come from GetTickCountAdv, so tests step an injected tick source.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/maths/vectors.h"
#include "model/tree/elementogps.h"

class IDCcoord;
class DString;

// The quadratic ease of the flight: 2t² up to half time, 1 − 2(1 − t)²
// after it.
double EaseCuadratica(double t);

class TTransicionador3D : public TElementoGPS {
 public:
  TTransicionador3D();
  ~TTransicionador3D() override;

  // A flight to an element, by its camera query (mode 2, the flight time
  // or 1500 ms under 100). False when the element gives no position or the
  // flight cannot start.
  bool Init(IDCcoord& view, TElementoGPS* element, int ms);
  // A flight to dest; ms 0 (or less) takes 300 pixels a second, at most
  // 7000 ms. pixelsPerMetre at least 1e-6 asks for that zoom at the end.
  bool Init2(IDCcoord& view, TElementoGPS* element, const TPuntoCoord& dest, int ms, float pixelsPerMetre,
             float heading);
  // One beat: 0 inactive (or no projection, or the element stopped
  // answering), 1 running, 2 on the beat that ends the flight.
  int EvTimer(IDCcoord& view, DString& text);

  bool GetCoordsView(int sub, TPuntoCoord& pos, float& heading, bool& flag, float& extent, EPreferedPosView& pref,
                     int ms, float& pixelsPerMetre) override;
  void PaintDebug(IDCcoord&) {}

  bool Activo() const { return activo; }
  int Duracion() const { return duracion; }
  const TPuntoCoord& Centro() const { return centro_actual; }
  float PixelsMetro() const { return pixels_metro_actual; }
  int ModoZoom() const { return modo_zoom; }
  float DistOjoPico() const { return dist_ojo_pico; }

  // Set by the controller: the element the camera follows after landing.
  TElementoGPS* elemento_despues = nullptr;

 private:
  int duracion = 0;
  float distancia = 0;
  uint32_t tick_inicio = 0, tick_fin = 0, tick_ultimo = 0;
  TPuntoCoord destino;
  TPuntoCoord centro_actual;
  vector3D origen, objetivo, actual;
  float rumbo = 0;
  float rumbo_vista = -1;
  int modo_zoom = 0;
  float dist_ojo_inicio = 0, dist_ojo_fin = 0, dist_ojo_pico = 0;
  float pixels_metro_actual = 0, pixels_metro_pedido = 0;
  bool activo = false;
  int32_t pos_preferida = 2;
  TElementoGPS* elemento = nullptr;
};
