#pragma once
// TCjtoTramosVol: the laps of a track. They are derived data, rebuilt by
// every recalculation; the set knows the track it belongs to.

class TElementoGPS;

class TCjtoTramosVol {
 public:
  TElementoGPS* GetPadre() const { return padre_; }
  void SetPadre(TElementoGPS* p) { padre_ = p; }

 private:
  TElementoGPS* padre_ = nullptr;
};
