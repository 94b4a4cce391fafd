#pragma once
// TSortBy: the order of an element list: a data field (0 unsorted), a
// direction (1 ascending, -1 descending) and, for the distance field, a
// reference point. Folders always sort first. Bodies with the sort slots
// (elementogps_orden.cpp).

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/text/vectors.h"
#include "model/tree/valcampo.h"

class TElementoGPS;

// One entry of a sort in progress.
struct TElementoGPSyVal {
  TElementoGPS* element = nullptr;
  TValCampo value;
  bool folder = false;
};

class TSortBy {
 public:
  TEnumCampo campo = 0;
  int32_t sentido = 1;
  TPuntoCoord reference;  // empty unless given

  TSortBy() { reference.Vacia(); }
  TSortBy(TEnumCampo c, int s) : campo(c), sentido(s) { reference.Vacia(); }
  TSortBy(TEnumCampo c, int s, const TPuntoCoord& ref) : campo(c), sentido(s), reference(ref) {}

  void Set(TEnumCampo c, int s) {
    campo = c;
    sentido = s;
  }
  void Set(TEnumCampo c, int s, const TPuntoCoord& ref) {
    Set(c, s);
    reference = ref;
  }
  TEnumCampo GetCampo() const { return campo; }
  int GetSentido() const { return sentido; }
  bool HasFixedCoords() const { return !reference.EsNULL(); }

  // Sorts list in place; nothing for field 0.
  void Sort(VectorP<TElementoGPS>& list) const;
  void SortByFixedCoords(TElementoGPSyVal& e) const;
  // Negative puts a first.
  static int FuncReordenar(TElementoGPSyVal& a, TElementoGPSyVal& b, void* params);
};
