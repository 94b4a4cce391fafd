#pragma once
// TElementoGPSvecPw: an element whose children are each owned or borrowed,
// as chosen when each is added (an owning list plus an ordered view). The
// view, `hijos`, fixes the order shown and indexed; the children added as
// owned are destroyed when removed, when emptied and with the element.
// The collections of open files of the document are built on it.

#include <cstdint>

#include "model/tree/elementogpsvec.h"

class TElementoGPSvecPw : public TElementoGPSvec {
 public:
  TElementoGPSvecPw(TTipoObjetoGPS kind, TElementoGPS* parent);
  // Destroys the children it owns.
  ~TElementoGPSvecPw() override;

  int Base() const { return hijos.Base(); }
  bool Existe(int i) const { return hijos.Existe(i); }
  bool EsPropio(const TElementoGPS& e) const { return propios.Busca_Numero(&e) >= 0; }

  // Removes the child at i, destroying it when owned; false when i names no
  // child.
  bool Elimina(int i);
  // Takes e out of both lists without destroying it; false when absent.
  bool EliminaP_sinDelete(const TElementoGPS* e);
  // Forgets every child without destroying any.
  void Vacia_sinDelete();

  // Also destroys the children it owns.
  void Vacia() override;
  bool Saca_Hijo(TElementoGPS& e) override { return EliminaP_sinDelete(&e); }
  // The children's sum.
  int64_t MemoriaUsada() override;

 protected:
  // Puts e in the view at pos (-1 appends) and, when own, in the owning
  // list; returns the view index. The parent is the caller's business.
  int AnyadeHijo(TElementoGPS& e, int pos, bool own);
  // How an owned child that left both lists ends; at once by default.
  virtual void Destruye(TElementoGPS* e) { delete e; }

  // The children owned, in the order they were added.
  VectorP<TElementoGPS> propios{10, 10, false};  // destroyed by hand, in order

 private:
  void DestruyePropios();
};
