#pragma once
// Field filters: an element whose properties are one filter value per data
// field (a remote provider shows it for the user to fill), and the validity
// tests of single live values that the smoothing filters apply.
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

// One filter: a field and its value (empty until set).
struct TFilterData {
  TEnumCampo campo = 0;
  TValCampo valor;
};

class TFilterCampos : public TElementoGPS {
 public:
  explicit TFilterCampos(TElementoGPS* parent);
  ~TFilterCampos() override;

  // Appends a filter for f with an empty value.
  void AnyadeCampo(TEnumCampo f);
  // Empties every value; the fields stay.
  void Clear();
  // No filter has a text value.
  bool IsEmpty() const;
  // "<field>:<number>;" for every filter with a text value, in order.
  DString ToString() const;
  int NumeroFiltros() const { return filtros_.Numero(); }

  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;

 private:
  TFilterData* Busca(TEnumCampo f) const;
  VectorP<TFilterData> filtros_{1, 1, true};
};

// Validity of single live values in metric units; bounds inclusive, a
// value that is not a number is invalid.
bool filtroValidAltura(const float& v);    // -450 to 10000 m
bool filtroValidSpeed(const float& v);     // 0 to 100 m/s
bool filtroValidBearing(const float& v);   // -20 to 20
bool filtroValidPotencia(const float& v);  // at least 0
bool filtroValidSlope(const float& v);     // at least -1000
bool filtroValidVario(const float& v);     // at least -1000
bool filtroValidHRM(const float& v);       // 31 to 285 beats per minute
