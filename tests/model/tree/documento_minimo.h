#pragma once
// A document that holds nothing and creates nothing: for tests that need a
// document attached but none of its behaviour.
#include "model/tree/datosvornalis.h"

namespace vornalis_test {

class DocumentoMinimo : public TDatos_Vornalis {
 public:
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS, TElementoGPS*) override { return nullptr; }
};

}  // namespace vornalis_test
