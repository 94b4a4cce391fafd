#pragma once
// TDatosPuntoTrack: the values of a track or route at one moment, as
// playback and the graphs ask for them. The caller sets the request bits;
// the element's Datos_Por_Tiempo computes only what was asked, interpolating
// between the two points around the time.

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "model/tree/valcampo.h"

class TContenedor;

class TDatosPuntoTrack {
 public:
  // Request bits.
  enum : int {
    kPosicion = 0x0001,  // position and distance
    kRumboSuave = 0x0002,
    kValor4 = 0x0004,
    kValor8 = 0x0008,
    kAlturaGPS = 0x0010,
    kAlturaBaro = 0x0020,
    kInclinacion = 0x0040,  // bank angle and accelerations
    kVario = 0x0100,
    kVelocidad = 0x0200,
    kValor400 = 0x0400,
    kAdjunto = 0x0800,
    kCampo = 0x1000,
    kRumbo = 0x2000,
    kRumboBrujula = 0x4000,  // heading clockwise from north, in 0 to 2 pi
  };

  TDatosPuntoTrack();
  ~TDatosPuntoTrack();

  int pedidos = 0;
  // The field whose value kCampo asks for.
  TEnumCampo numCampo = 0;
  // Past the end (the last point's values), interpolated between two points.
  bool estado1 = false, estado2 = false;
  TPuntoCoord pos;
  float rumbo = 0;  // radians
  float valor4 = 0, valor8 = 0;
  float alturaGPS = 0, alturaBaro = 0;
  float inclinacion = 0;  // radians
  float vario = 0;        // m/s
  float velocidad = 0;    // m/s
  float valor400 = 0;
  TValCampo campo;
  int satelites = 0;
  float distancia = 0;  // metres from the start of the element
  float acel[3] = {0, 0, 0};
  TContenedor* adjunto = nullptr;  // not owned
  TDifTemps offsetAdjunto;
};
