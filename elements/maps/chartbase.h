#pragma once
// TChartBase: the calibrated picture a map is built on, a file element of
// kind 8. Its calibration points, projection, border and picture come with
// the map element's own model.

#include "model/tree/elementogpsfile.h"

class TChartBase : public TElementoGPSfile {
 public:
  explicit TChartBase(TElementoGPS* parent);
  ~TChartBase() override;

  bool IsFile() const override { return true; }
};
