#pragma once
// TCumulativeElevation: the climb and the descent from a track's first
// point, kept in every point (ascenso_acum, descenso_acum; -1 = not yet).
// A threshold keeps altitude noise out: changes are gathered until they
// reach it. A run goes on from the last point already computed, so a live
// append costs one point.
//
// A point whose continuation bit is clear starts a new segment: nothing is
// gained across the break before it.

#include "foundation/text/vectors.h"

class TPuntVol;

class TCumulativeElevation {
 public:
  enum eMode { kSinFiltro = 1, kFiltroMaxMin = 2, kFiltroRelajado = 3 };

  TCumulativeElevation(eMode mode, VectorP<TPuntVol>& points, float threshold)
      : points_(points), mode_(mode), threshold_(threshold) {}

  // Every point's totals become -1; running total and anchor 0.
  void Reset();
  // Computes the points after the last one that has totals.
  void Calculate();

  void CalculateWithoutFilter(int start);
  void CalculateWithFilterMaxMin(int start);
  void CalculateWithFilterMaxMinRelaxed(int start);
  // The nearest earlier point with a valid altitude, not looking across a
  // segment break (the point just before the break then); 0 for 0 and when
  // no earlier point has an altitude.
  int GetPreviousPointIndex(int i) const;
  // Altitude gained from point `from` to point `to`; 0 across a break or
  // when either has no altitude.
  float GetElevationGained(int from, int to) const;
  void ApplyFilterMaxMin(int from, int to);
  static void AddValueToPoint(TPuntVol& point, float value);

  eMode Mode() const { return mode_; }
  float Threshold() const { return threshold_; }

 private:
  int Count() const;
  TPuntVol& At(int i) const;

  VectorP<TPuntVol>& points_;
  eMode mode_;
  float threshold_;
  float running_ = 0.0f;
  int anchor_ = 0;
};
