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

  // What FuncReordenar compares: the values' texts (else their numbers),
  // in the direction given.
  struct TParamsReordenar {
    bool text = false;
    int sentido = 1;
  };

  // Sorts list in place by the value each element reports for campo
  // (asked once per element), folders first, ties by name; elements equal
  // in all of these keep their order. Nothing for field 0.
  void Sort(VectorP<TElementoGPS>& list) const;
  // e's value = the distance in metres from the reference point to the
  // element's position; 40,000,000 when it has none, so that it sorts last
  // in ascending order.
  void SortByFixedCoords(TElementoGPSyVal& e) const;
  // Negative puts a first: folders first, then the values (texts as they
  // stand), then the elements' nom in upper case, each in the direction of
  // params, a TParamsReordenar.
  static int FuncReordenar(TElementoGPSyVal& a, TElementoGPSyVal& b, void* params);
};
