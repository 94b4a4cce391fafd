#pragma once
// TTrack: the element of kind 0 that holds one recorded line, an ordered
// list of track points that it owns. This is the part of the track the
// element tree's open, save and export need: the points and their field
// values. The track's header, presentation, statistics, readers and
// writers come with the rest of the tracks model.

#include "elements/tracks/camposxtra.h"
#include "elements/tracks/puntvol.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogpsfile.h"
#include "model/tree/elemsio.h"

class TTrack : public TElementoGPSfile, public TPuntosTrack {
 public:
  VectorP<TPuntVol> puntos{500, -500, true};
  // The extra fields its points carry.
  TCamposPuntVol campos_extra;

  explicit TTrack(TElementoGPS* parent);
  ~TTrack() override;

  // Takes the point, which gets the track as its parent.
  void Anyade_Punto(TPuntVol* p);
  // Lays out the table's new entries and, when the block size changed,
  // moves every point's values into a block of the new size.
  void ReallocaDatosExtra();
  int NumPuntos() const { return puntos.Numero(); }
  TPuntVol& Punto(int i) { return puntos[puntos.Base() + i]; }
  const TPuntVol& Punto(int i) const { return puntos[puntos.Base() + i]; }

  int NumPuntosTrack() const override { return NumPuntos(); }
  const TPuntoCoord& PosicionPuntoTrack(int i) const override { return Punto(i).coord; }

  bool IsFile() const override { return true; }
  // Also destroys the points.
  void Vacia() override;
  bool Es_Vacio() const override { return puntos.Numero() == 0; }
  // 1 the point's date and 2 its time of day (UTC); the other fields as the
  // point answers them. False for a point outside the track.
  bool Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) override;
};
