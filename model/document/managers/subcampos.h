#pragma once
// TElementoSubCampos: a page of the property table that shows some fields
// of another element as an element of its own, named after one field. The
// parent answers every value, edit and choice list; the page only holds
// the rows. One instance, made on first use and re-aimed at each request.

#include "model/fields/campos.h"
#include "model/tree/singleton.h"

class TElementoSubCampos : public TElementoGPS_Singleton {
 public:
  // A field of this magnitude is shown plain (magnitude 0) when planos.
  static constexpr int kMagnitudPlana = 100;

  TCampos campos;       // the rows, filled by the caller
  bool planos = false;  // show kMagnitudPlana fields as plain values

  TElementoSubCampos();
  ~TElementoSubCampos() override;

  // The instance, now showing fields of parent under field's name, with
  // planos cleared; the rows are left to the caller.
  static TElementoSubCampos* GetElementoSubCampos(TElementoGPS* parent, TEnumCampo field);

  // Without a parent there is nothing to answer: false.
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool PropsGotoParentOk() override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int Magnitud_Campo(TEnumCampo f) const override;
};
