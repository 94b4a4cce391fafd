#pragma once
// TDatosTramoTrack: the header of the lap that begins at a track point,
// owned by that point. It carries what the user gives a lap of its own: a
// name, the look of its line, which override the track's where set, and
// the files attached to the lap.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"

class TContenedor;

class TDatosTramoTrack {
 public:
  TColorIG color{TColorIG::kNull};  // field 169; null: the track's colour
  DString nombre;                   // field 113
  int16_t ancho = -1;               // pixels, field 160; -1: the track's
  float ancho_real = -1.0f;         // metres, field 172; -1: none
  int16_t tipo_linea = -1;          // field 175; -1: the track's
  uint64_t reservado = 0;
  TContenedor* adjuntos = nullptr;  // owned; null without files
  bool habilitado = true;           // the lap is on the chosen way
  bool visible = true;

  TDatosTramoTrack() = default;
  // Copies the look and the attachments; the copy's container has no
  // parent until its point gives it one.
  TDatosTramoTrack(const TDatosTramoTrack& other);
  TDatosTramoTrack& operator=(const TDatosTramoTrack& other);
  virtual ~TDatosTramoTrack();

  virtual int64_t MemoriaUsada() const;
};
