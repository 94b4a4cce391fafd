#pragma once
// TBaliza: the waypoint, the element of kind 2. This is the part the
// document needs: a named position with its time and texts. Its fields,
// painting, symbol pictures, leg polyline and attachments come with the
// rest of the waypoints model.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class IDCcoord;

class TBaliza : public TElementoGPS {
 public:
  TPuntoCoord coord;   // empty: a waypoint without coordinates
  TTemps64_UTC tiempo;  // 0: no time

  // No parent is allowed.
  explicit TBaliza(TElementoGPS* parent);
  ~TBaliza() override;

  // The name is the element's name; the other texts are kept beside it
  // until the waypoints model packs them all into the name text.
  void SetShortName(const char* s) { nom = s; }
  void SetDescription(const char* s) { descripcion = s; }
  void SetNomSimbolo(const char* s) { nomSimbolo = s; }
  const char* GetShortName() const { return nom.c_str(); }
  const char* GetDescription() const { return descripcion.c_str(); }
  const char* GetNomSimbolo() const { return nomSimbolo.c_str(); }

  int64_t MemoriaUsada() override;

  // The proximity radius in metres (0: none), by which routes tell that a
  // waypoint was reached.
  float GetRadioProximidad() const { return radioProximidad; }
  void SetRadioProximidad(float metros) { radioProximidad = metros; }
  // True (dist 0) when the waypoint as drawn covers pixel; otherwise false
  // and dist the Manhattan distance from its screen position to pixel
  // (INT_MAX when it cannot be shown). Its symbol is not painted yet, so
  // only its own pixel counts as covered.
  bool IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist);

 private:
  float radioProximidad = 0.0f;
  DString descripcion;
  DString nomSimbolo;
};
