#pragma once
// TElementoGPSvec: an element that keeps its children in a vector, owning
// them or not as chosen at construction. It neither inserts nor destroys on
// request: subclasses that take children from the user add Inserta_Hijo and
// Saca_Hijo_Destr.

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TElementoGPSvec : public TElementoGPS {
 public:
  VectorP<TElementoGPS> hijos;

  TElementoGPSvec(TTipoObjetoGPS kind, TElementoGPS* parent, bool owning);
  // An owning vector destroys its children, the last first.
  ~TElementoGPSvec() override;

  void Vacia() override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override;
  TElementoGPS* ElemN(int i) override;
  // Takes e out without destroying it; its parent pointer stays.
  bool Saca_Hijo(TElementoGPS& e) override;

 protected:
  void DestruyeHijos();
};
