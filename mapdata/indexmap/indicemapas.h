#pragma once
// TIndiceMapas: the index of the map, elevation and data files the program
// knows without loading them. It answers which indexed objects lie in an
// area, which countries the indexed maps cover and which dated entries fall
// in a calendar day.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TDatosDiaCalendario;

class TIndiceMapas : public TElementoGPS {
 public:
  explicit TIndiceMapas(TElementoGPS* parent);
  ~TIndiceMapas() override;

  // ---- Countries and calendar days ----
  // The countries the indexed maps cover, in the order the catalogue lists
  // them (the index's catalogue fills it in).
  VectorS<DString> paises{8, 8};
  // The countries, sorted, replacing out.
  void GetCountryList(VectorS<DString>& out) const;
  int GetCountryListCount() const { return paises.Numero(); }
  // Appends the index's dated entries of the day; the catalogue's dated
  // entries come with the index's model, none until then.
  virtual void GetDatosDiaCalendario(TDatosDiaCalendario& d);
};
