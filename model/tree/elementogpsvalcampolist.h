#pragma once
// An element that only holds a list of field values, in the order added
// (the accounts of the online-services viewer, for one). Its name is nom.
// Bodies with the field slots (elementogps_campos.cpp).

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

class TElementoGPSValCampoList : public TElementoGPS {
 public:
  VectorP<TValCampo> valores{10, 10, true};  // owning

  TElementoGPSValCampoList(const DString& name, TTipoObjetoGPS kind, TElementoGPS* parent);
  ~TElementoGPSValCampoList() override;

  // Takes v itself, which the caller made with new, and frees it with the
  // list. Returns its position.
  int AddValCampo(TValCampo& v);
  int NumElements() const { return valores.Numero(); }
  // out = the value at i (by assignment); false when there is none.
  bool GetValCampoAtIndex(int i, TValCampo& out) const;
  // Empties out without freeing, then lists the values, which the list
  // still owns: out must not own what it holds.
  void GetValCampos(VectorP<TValCampo>& out);
};
