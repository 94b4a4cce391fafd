// What a selection rectangle on the map view selects: waypoints drawn
// inside it, tracks with a recorded point inside it, maps holding one of its
// corners; nothing of these while lines are edited.
#include <gtest/gtest.h>

#include <vector>

#include "model/commands/multisel/multipleprops.h"
#include "model/tree/elemsio.h"
#include "tests/controller/core/visor_mapa_fixture.h"

namespace visor_mapa_test {
namespace {

// A container of the document's roots.
class Lista : public TElementoGPS {
 public:
  explicit Lista(TTipoObjetoGPS tipo) : TElementoGPS(tipo, nullptr) {}
  std::vector<TElementoGPS*> hijos;
  int Numero() const override { return int(hijos.size()); }
  TElementoGPS* ElemN(int i) override { return i >= 0 && i < Numero() ? hijos[size_t(i)] : nullptr; }
};

class Track : public TElementoGPS, public TPuntosTrack {
 public:
  Track() : TElementoGPS(togTrack, nullptr) {}
  std::vector<TPuntoCoord> puntos;
  int NumPuntosTrack() const override { return int(puntos.size()); }
  const TPuntoCoord& PosicionPuntoTrack(int i) const override { return puntos[size_t(i)]; }
};

class Deseleccionable : public Elemento {
 public:
  using Elemento::Elemento;
  int deselecciones = 0;
  void Deselecciona() override { deselecciones++; }
};

class DocumentoSel : public Documento {
 public:
  TElementoGPSMultipleProps seleccion;
  TElementoGPSMultipleProps* Seleccion_Multiple() override { return &seleccion; }
};

class VisorRect : public Visor {
 public:
  int edicionesRect = 0;
  void Rect_Edita_Polilinea(const TRectIG&) override { edicionesRect++; }
};

class SeleccionRect : public VisorMapaTest {
 protected:
  void SetUp() override {
    VisorMapaTest::SetUp();
    rv.SetEstadoEntorno(&entorno);
    rv.SetDatos(&doc, false);
    doc.raiz[0] = &mapas;
    doc.raiz[1] = &tracks;
    doc.raiz[2] = &ficheros;
    ficheros.hijos = {&fichero};
  }
  void TearDown() override {
    doc.seleccion.Vacia();
    rv.SetDatos(nullptr, false);
    VisorMapaTest::TearDown();
  }
  std::vector<TElementoGPS*> Seleccionados() {
    std::vector<TElementoGPS*> v;
    for (int i = doc.seleccion.Base(); i < doc.seleccion.Base() + doc.seleccion.Numero(); i++)
      v.push_back(&doc.seleccion[i]);
    return v;
  }

  DocumentoSel doc;
  VisorRect rv;
  Lista mapas{togNinguno}, tracks{togNinguno}, ficheros{togNinguno}, fichero{togBalizas};
};

TEST_F(SeleccionRect, WaypointsDrawnInsideAreTakenWhicheverWayTheBandWasDragged) {
  Elemento dentro(togBaliza), borde(togBaliza), fuera(togBaliza), sinPos(togBaliza);
  dentro.extension = {En(TPointIG(150, 150))};
  borde.extension = {En(TPointIG(200, 200))};
  fuera.extension = {En(TPointIG(260, 150))};
  fichero.hijos = {&dentro, &borde, &fuera, &sinPos};
  for (const TRectIG& r : {TRectIG(100, 100, 200, 200), TRectIG(200, 200, 100, 100)}) {
    rv.Selecciona_Rect(r);
    EXPECT_EQ(Seleccionados(), (std::vector<TElementoGPS*>{&dentro, &borde}));
    EXPECT_EQ(rv.rectSeleccion, r);
    EXPECT_TRUE(rv.rectSeleccionCoord.Punto_Interior(En(TPointIG(150, 150))));
  }
}

TEST_F(SeleccionRect, ATrackIsTakenOnlyForARecordedPointInside) {
  Track cruza, conPunto;
  // Its points lie either side: the line crosses the rectangle, no point
  // is in it.
  cruza.puntos = {En(TPointIG(50, 150)), En(TPointIG(250, 150))};
  conPunto.puntos = {En(TPointIG(50, 50)), En(TPointIG(120, 180))};
  tracks.hijos = {&cruza, &conPunto};
  rv.Selecciona_Rect(TRectIG(100, 100, 200, 200));
  EXPECT_EQ(Seleccionados(), std::vector<TElementoGPS*>{&conPunto});
}

TEST_F(SeleccionRect, AMapHoldingOneCornerIsTaken) {
  Elemento cubre(togMapa), lejos(togMapa);
  cubre.interior = true;
  mapas.hijos = {&cubre, &lejos};
  rv.Selecciona_Rect(TRectIG(100, 100, 200, 200));
  EXPECT_EQ(Seleccionados(), std::vector<TElementoGPS*>{&cubre});
}

TEST_F(SeleccionRect, EditingLinesTakesTheRectangleInsteadAndThePreviousSelectionIsLetGo) {
  Deseleccionable previo(togBaliza);
  Elemento dentro(togBaliza);
  dentro.extension = {En(TPointIG(150, 150))};
  fichero.hijos = {&dentro};
  doc.seleccion.Anyade(previo);
  entorno.editSet = true;
  rv.Selecciona_Rect(TRectIG(100, 100, 200, 200));
  EXPECT_EQ(previo.deselecciones, 1);
  EXPECT_TRUE(Seleccionados().empty());
  EXPECT_EQ(rv.edicionesRect, 1);
}

}  // namespace
}  // namespace visor_mapa_test
