// What a click on the map asks of the desktop document: roadbook labels,
// the waypoint of a track point and the root's containers.

#include <gtest/gtest.h>

#include "elements/maps/mapa.h"
#include "elements/tracks/rkbaliza.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/text/stringerr.h"
#include "elements/tracks/track/track.h"
#include "tests/model/document/documento_fixture.h"

namespace test_clicks {

namespace idc_clicks {
class Vista : public IDCcoord {
 public:
  float Escala() const override { return 1.0f; }
};
}  // namespace idc_clicks

TEST(ClicksDocumento, RoadbookLabelsAreToldApartWithTheirPosition) {
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TTrack track{nullptr};
  for (int i = 0; i < 4; ++i) {
    auto* p = new TPuntVol(&track);
    TPuntoCoord c;
    c.Set_x(0.001 * i);
    c.Set_y(0.0);
    p->Set_Pos(c);
    p->SetTime(TTemps64_UTC(1'600'000'000.0 + 10 * i));
    p->vel_suelo = 10.0f;
    track.Anyade_Punto(p);
  }
  // Labels the start and the end of the track.
  doc.Calcula_Paradas_Track(track);
  TRkBaliza* rk = track.RetoraBalizaPunto(0);
  ASSERT_NE(rk, nullptr);
  EXPECT_EQ(doc.Baliza_Punto_Track(track, 0), rk);
  EXPECT_EQ(doc.Baliza_Punto_Track(track, 1), nullptr);
  EXPECT_EQ(doc.Baliza_Punto_Track(doc.balizas, 0), nullptr);

  TPuntoCoord pos;
  EXPECT_TRUE(doc.EsBalizaRoadbook(*rk, pos));
  EXPECT_DOUBLE_EQ(pos.Get_x(), rk->coord.Get_x());
  TBaliza plana(nullptr);
  EXPECT_FALSE(doc.EsBalizaRoadbook(plana, pos));
}

TEST(ClicksDocumento, TheRootsContainersAreTheDocumentsCollections) {
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TDatos_Vornalis& base = doc;
  EXPECT_EQ(base.ElemRaiz(0), &doc.charts);
  EXPECT_EQ(base.ElemRaiz(1), &doc.tracks);
  EXPECT_EQ(base.ElemRaiz(2), &doc.balizas);
  EXPECT_EQ(base.ElemRaiz(3), &doc.rutas);
  EXPECT_EQ(base.ElemRaiz(4), nullptr);
  EXPECT_EQ(base.GetLoadedElements(), doc.loadedElements);
  EXPECT_NE(base.GetLoadedElements(), nullptr);
  // No map is open: nothing under any point.
  EXPECT_EQ(base.Busca_Mapa_En(TPuntoCoord(), 1.0f), nullptr);
}

// A map without calibration, tiles or vector data answers as a whole.
TEST(ClicksDocumento, APlainMapAnswersAsAWhole) {
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TDatos_Vornalis& base = doc;
  idc_clicks::Vista dc;
  TElementoGPS* primario = &doc.charts;
  EXPECT_EQ(base.Localiza_Punto_Calibracion(dc, 5, TPointIG(1, 1), primario), -1);
  EXPECT_EQ(primario, nullptr);

  auto* mapa = new TMapa(nullptr);
  TStringErr err;
  ASSERT_TRUE(doc.charts.Anyade_Chart(*mapa, err, nullptr, ""));
  EXPECT_EQ(base.Localiza_Punto_Calibracion(dc, 5, TPointIG(1, 1), primario), -1);
  EXPECT_EQ(primario, mapa);
  TPuntoCoord pos;
  long long sub = 9;
  Config->Draw_Map_File_Tiles = true;
  EXPECT_EQ(base.Busca_Objeto_en_Mapa(*mapa, pos, dc, sub), nullptr);
  EXPECT_EQ(sub, -1);
  EXPECT_FALSE(base.EsMapaVectorialEditable(*mapa));
  EXPECT_FALSE(mapa->Es_Vectorial());
  EXPECT_FALSE(mapa->EsMundial());
}

}  // namespace test_clicks
