#pragma once
// TCjtoTramosVol: the laps of a track, an element of the data tree under
// it. The list is derived data: a rebuild makes a new one aside and swaps
// it in under the track's write block, so a reader never walks laps being
// freed.

#include "model/tree/elementogps.h"

class TListaTramosVol;

class TCjtoTramosVol : public TElementoGPS {
 public:
  explicit TCjtoTramosVol(TElementoGPS* parent = nullptr);
  ~TCjtoTramosVol() override;

  void SetPadre(TElementoGPS* p) override { padre = p; }
  TListaTramosVol& Lista() { return *lista_; }
  const TListaTramosVol& Lista() const { return *lista_; }
  // Takes nueva in place of the current list, which is destroyed. The
  // caller holds the track's write block.
  void Reemplaza(TListaTramosVol* nueva);

  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;

 private:
  TListaTramosVol* lista_;  // owned, never null
};
