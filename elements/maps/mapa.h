#pragma once
// TMapa: a map element (kind 8). This is the element as the document uses
// it; the picture, tiles, vector data, calibration and painting come with
// the map element's own model, and until then a map has none of them.

#include <cstdint>

#include "elements/maps/chartbase.h"

class DStringCP;
class IDCcoord;
class TGeoCode;
class TMapaVectorialBase;
class TMapaVectorialFast;
class TPuntoCoordE;
class TStringErr;

class TMapa : public TChartBase {
 public:
  explicit TMapa(TElementoGPS* parent);
  ~TMapa() override;

  // Reloads the map from its file; false meanwhile (the map model fills it in).
  bool Click_Command_Popup_Mapas_Recargar(TStringErr& err);
  // The sub-map that is e, or null; a map has no sub-maps yet.
  TMapa* Busca_Mapa(const TElementoGPS* e);
  // The editable vector map; null meanwhile (the map model fills it in).
  TMapaVectorialBase* GetMapaVectorialEd();
  // The four corners around the map; false when they cannot be computed,
  // as always until calibration comes with the map model.
  bool Calcula_extremos(TPuntoCoordE& a, TPuntoCoordE& b, TPuntoCoordE& c, TPuntoCoordE& d) const;
  void Pinta_Marcos(IDCcoord& dc, int selected);  // the map model fills it in

  // The map's fast vector data, not owned; null for a map without (the
  // fast vector format sets it when it reads the map).
  TMapaVectorialFast* mapaVectorialFast = nullptr;
  TMapaVectorialFast* GetMapaVectorialFast() const { return mapaVectorialFast; }
  // The address at p within radius metres; false when the map knows none
  // (the map's vector data answer it, none yet).
  virtual bool Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a, unsigned short b,
                                float c, float d);
  // Appends at most max addresses matching query near ref; the number
  // appended (the map's vector data answer it, none yet).
  virtual int Geocode_a_Coords(TGeoCode& query, VectorP<TGeoCode>& out, int flags, int max, DStringCP& text,
                               const TPuntoCoord& ref);
  // ---- What a click and a context menu ask of a map ----
  // The map covers the whole world; no map does until projections come with
  // the map's own model.
  bool EsMundial() const { return false; }
  // The map carries vector data, and that data may be edited.
  bool Es_Vectorial() { return mapaVectorialFast != nullptr || GetMapaVectorialEd() != nullptr; }
  bool VectorialEditable() { return GetMapaVectorialEd() != nullptr; }
  // The calibration point drawn within tolerance pixels of pixel, or -1;
  // a map has no calibration points until its model brings them.
  int Localiza_Punto_Calibracion(IDCcoord& dc, int tolerance, const TPointIG& pixel);
  // The tile under pos, or null; a map has no tiles until its model
  // brings them.
  TElementoGPS* BuscaTile_En(TPuntoCoord& pos, IDCcoord& dc);
  bool IsMapa() override { return true; }
  int64_t MemoriaUsada() override;
};
