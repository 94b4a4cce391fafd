#pragma once
// TConjuntoElemsGPS: a profile set (kind 59), elements opened, shown and
// saved together as one file; it owns its members, sets among them. The
// document's root set ("Profiles") is no file. This is the set as the
// document uses it; its file format, drops and fields come with the rest of
// the folders model.

#include "foundation/text/vectors.h"
#include "model/tree/elementogpsvec.h"

class TConjuntoElemsGPS : public TElementoGPSvec {
 public:
  explicit TConjuntoElemsGPS(TElementoGPS* parent);
  ~TConjuntoElemsGPS() override;

  void SetRaiz(bool on) { raiz = on; }
  bool EsRaiz() const { return raiz; }
  // Takes every element of list, owned, as a member.
  void InsertaElems(VectorP<TElementoGPS>& list);
  // Appends the members modified since read (a change inside a nested set
  // marks that set too).
  void Obten_Modificados(VectorP<TElementoGPS>& out);

  bool IsFile() const override { return !raiz; }
  TDibIG* GetIcon(int& index, TStringNomFitx& file) override;
  int64_t MemoriaUsada() override;

 private:
  bool raiz = false;
};
