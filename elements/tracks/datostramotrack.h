#pragma once
// TDatosTramoTrack: the header of the lap that begins at a track point,
// owned by that point. It carries what the user gives a lap of its own: a
// name and the look of its line, which override the track's where set.
// The lap's extent and attachments come with the laps model.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"

class TDatosTramoTrack {
 public:
  TColorIG color{TColorIG::kNull};  // field 169; null: the track's colour
  DString nombre;                   // field 113
  int16_t ancho = -1;               // pixels, field 160; -1: the track's
  float ancho_real = -1.0f;         // metres, field 172; -1: none
  int16_t tipo_linea = -1;          // field 175; -1: the track's
  bool habilitado = true;           // the lap is on the chosen way
  bool visible = true;

  TDatosTramoTrack() = default;
  TDatosTramoTrack(const TDatosTramoTrack&) = default;
  TDatosTramoTrack& operator=(const TDatosTramoTrack&) = default;
  virtual ~TDatosTramoTrack();
};
