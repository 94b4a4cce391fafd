#pragma once
// TVecRutas: the routes folder of the data tree (kind 28, "Rutas"), which
// owns every loaded route; routes are owned or borrowed as added. This is
// the folder as the document uses it; the folder of stored files and the
// navigation and itinerary routes come with the rest of the folders model.

#include "elements/tracks/ruta.h"
#include "elements/waypoints/elementogpsvecpw.h"

class TVecRutas : public TElementoGPSvecPw {
 public:
  explicit TVecRutas(TElementoGPS* parent);
  ~TVecRutas() override;

  int Numero() const override { return hijos.Numero(); }
  TRuta& operator[](int i) { return static_cast<TRuta&>(hijos[i]); }
  const TRuta& operator[](int i) const { return static_cast<const TRuta&>(hijos[i]); }

  // Makes the folder the route's parent and puts it in the view at pos (-1
  // appends), owned when own. Returns the view index.
  int Anyade(TRuta& r, int pos, bool own);
  // Appends the routes modified since read.
  void Obten_Modificados(VectorP<TElementoGPS>& out, bool all);
  void ClearManagerFiles(bool) {}  // the folder of stored files comes with the folders model

  bool IsFile() const override { return false; }
  TTipoObjetoGPS Tipo_Obj_Hijo() const override { return togRuta; }
};
