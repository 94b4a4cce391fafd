#pragma once
// TIndiceMapas: the index of the map, elevation and data files the program
// knows without loading them. It answers which indexed objects lie in an
// area, which countries the indexed maps cover and which dated entries fall
// in a calendar day.

#include "model/tree/elementogps.h"

class TIndiceMapas : public TElementoGPS {
 public:
  explicit TIndiceMapas(TElementoGPS* parent);
  ~TIndiceMapas() override;
};
