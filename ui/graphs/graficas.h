#pragma once
// TGraficas_2011B: the altitude chart of a track, over time or over the
// distance run, painted through a drawing context into any rectangle (a
// frame's view or an exported picture).

#include <vector>

#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"

class IDC;
class TMonitorProc;
class TTrack;

class TGraficas_2011B {
 public:
  // Takes every point of the track that has an altitude; the monitor may
  // stop it (null: none). Points taken before are dropped.
  void AddAllTrackPoints(const TTrack& track, TMonitorProc* monitor);
  // The normal font of the labels and the bold one of the axis titles.
  void setFont(const TFontIG& normal, const TFontIG& bold);
  // true: metres along the track on the X axis; false: seconds since the
  // first point.
  void changeAxisX(bool distance);
  bool EjeDistancia() const { return distancia_; }
  void Pinta(IDC& dc, TRectIG rect);

  int NumPuntos() const { return int(altura_.size()); }
  // X value of point i on the current axis, and its altitude.
  double ValorX(int i) const { return distancia_ ? metros_[i] : segundos_[i]; }
  double Altura(int i) const { return altura_[i]; }

 private:
  std::vector<double> segundos_, metros_, altura_;
  TFontIG normal_, negrita_;
  bool distancia_ = false;
};
