// Context menus: which entries appear for an element or a place of the map,
// by where the menu was opened.
#include <gtest/gtest.h>

#include <vector>

#include "model/commands/lista/vectorcomandas.h"
#include "tests/controller/core/visor_mapa_fixture.h"

namespace visor_mapa_test {
namespace {

std::vector<int> Ids(const TVectorComandas& l) {
  std::vector<int> out;
  for (int i = 0; i < l.Numero(); ++i) out.push_back(int(l[i].comanda));
  return out;
}

// The entries of the submenu carried by command id (or the first one
// without a command for -1); empty when there is none.
std::vector<int> SubMenu(const TVectorComandas& l, int id) {
  for (int i = 0; i < l.Numero(); ++i)
    if (l[i].subMenu && int(l[i].comanda) == id) return Ids(*l[i].subMenu);
  return {};
}

bool Tiene(const TVectorComandas& l, int id) { return l.Busca(static_cast<TComandasVornalis>(id)) >= 0; }

EFlagsContextMenuElemGPS F(int32_t f) { return static_cast<EFlagsContextMenuElemGPS>(f); }

using MenusVisor = VisorMapaTest;

// The submenu of new elements by the element under the pointer.
TEST_F(MenusVisor, TheNewElementsSubmenuFollowsTheElement) {
  struct Caso {
    const char* nombre;
    TTipoObjetoGPS tipo;
    bool poiMarino;
    int edicion;
    int flags;
    std::vector<int> nuevos;
  } casos[] = {
      {"plain waypoint", togBaliza, false, 1, 0x1, {2214}},
      {"marine POI", togBaliza, true, 1, 0x1, {450, 2214}},
      {"track, Terv", togTrack, false, 1, 0x1, {450, 2214, 2216}},
      {"track, Syla", togTrack, false, 0, 0x1, {450, 2214}},
      {"track from a graph", togTrack, false, 1, 0x800, {2216, 450}},
      {"route", togRuta, false, 1, 0x1, {450, 2214}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Elemento e(c.tipo);
    datos.vivos.insert(&e);
    visor.poiMarino = c.poiMarino;
    Config->ProgrammType = c.edicion;
    TVectorComandas lista;
    EXPECT_TRUE(visor.SetMenuPopup1(lista, F(c.flags), &e));
    EXPECT_EQ(SubMenu(lista, 3063), c.nuevos);
  }
}

// A right click on a plain waypoint: new elements, the waypoint's own
// entries, the place entries, the edit submenu, in that order.
TEST_F(MenusVisor, AWaypointOnTheMapGetsItsEntriesBetweenNewAndPlace) {
  Elemento wpt(togBaliza);
  datos.vivos.insert(&wpt);
  visor.SetSeleccionado(&wpt);
  TVectorComandas lista;
  EXPECT_TRUE(visor.SetMenuPopup1(lista, F(0x1), nullptr));
  EXPECT_EQ(Ids(lista), (std::vector<int>{3063, 10, 9002, 10, 154, 155, 152, 341, 351, 10, 805, 10, -1}));
  EXPECT_EQ(SubMenu(lista, 3063), std::vector<int>{2214});
  EXPECT_EQ(SubMenu(lista, -1), (std::vector<int>{1906, 1907, 1908}));
  EXPECT_EQ(lista[lista.Busca(TComandasVornalis(341))].param, DString("AB_contextual_waypoints"));
  EXPECT_EQ(wpt.subPedido, -1);
}

TEST_F(MenusVisor, AnEmptyMapGetsOnlyTheOutlineAndFolderEntries) {
  visor.vacio = true;
  TVectorComandas lista;
  EXPECT_TRUE(visor.SetMenuPopup1(lista, F(0x1), nullptr));
  // Nothing selected: the controller's own mask, paste only.
  EXPECT_EQ(Ids(lista), (std::vector<int>{329, 339, 10, -1}));
  EXPECT_EQ(SubMenu(lista, -1), std::vector<int>{1908});
}

// Panels get the element's entries, never the place entries; the
// properties panel no edit submenu either.
TEST_F(MenusVisor, PanelsKeepThePlaceEntriesOut) {
  struct Caso {
    int flags;
    bool edicion;
  } casos[] = {{0x4000, true}, {0x2, true}, {0x100, false}, {0x8000, true}};
  Elemento track(togTrack);
  datos.vivos.insert(&track);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.flags);
    TVectorComandas lista;
    EXPECT_TRUE(visor.SetMenuPopup1(lista, F(c.flags), &track));
    EXPECT_TRUE(Tiene(lista, 9000));
    EXPECT_FALSE(Tiene(lista, 3063));
    EXPECT_FALSE(Tiene(lista, 154));
    EXPECT_FALSE(Tiene(lista, 329));
    EXPECT_EQ(!SubMenu(lista, -1).empty(), c.edicion);
    EXPECT_TRUE(visor.CasosMenuPopup().enPanel);
  }
}

TEST_F(MenusVisor, TheThreeDViewAddsTheBestElevationModelAfterTheStore) {
  Elemento wpt(togBaliza);
  datos.vivos.insert(&wpt);
  visor.modo3D = 2;
  entorno.editSet = true;
  visor.SetEstado(ewmEditVectorial);
  TVectorComandas lista;
  EXPECT_TRUE(visor.SetMenuPopup1(lista, F(0x1), &wpt));
  const int tienda = lista.Busca(TComandasVornalis(341));
  ASSERT_GE(tienda, 0);
  EXPECT_EQ(int(lista[tienda + 1].comanda), 651);
  EXPECT_TRUE(Tiene(lista, 3063));  // the vector-edit menu is not used in 3D
}

// A map gets "navigate here" and no "best map"; an element the document no
// longer holds keeps only its own entries.
TEST_F(MenusVisor, MapsAndDeadElements) {
  Elemento mapa(togMapa), relieve(togRelieve), muerto(togTrack);
  datos.vivos.insert(&mapa);
  datos.vivos.insert(&relieve);
  TVectorComandas lista;
  for (Elemento* e : {&mapa, &relieve}) {
    visor.SetMenuPopup1(lista, F(0x1), e);
    EXPECT_TRUE(Tiene(lista, 288));
    EXPECT_FALSE(Tiene(lista, 351));
  }
  datos.editable = &mapa;
  visor.SetMenuPopup1(lista, F(0x1), &mapa);
  EXPECT_TRUE(visor.CasosMenuPopup().mapaVectorialEditable);
  EXPECT_TRUE(visor.CasosMenuPopup().esMapaORelieve);
  EXPECT_FALSE(visor.CasosMenuPopup().esRelieve);

  EXPECT_TRUE(visor.SetMenuPopup1(lista, F(0x1), &muerto));
  EXPECT_TRUE(Tiene(lista, 9000));
  EXPECT_FALSE(Tiene(lista, 3063));
  EXPECT_FALSE(Tiene(lista, 154));
}

TEST_F(MenusVisor, AReadOnlySelectionCopiesOnlyAndMarkedOnesNothing) {
  Elemento wpt(togBaliza);
  datos.vivos.insert(&wpt);
  visor.SetSeleccionado(&wpt);
  wpt.SetSoloLectura(true);
  TVectorComandas lista;
  visor.SetMenuPopup1(lista, F(0x4000), nullptr);
  EXPECT_EQ(SubMenu(lista, -1), std::vector<int>{1906});
  wpt.SetBit(0x80, true);
  visor.SetMenuPopup1(lista, F(0x4000), nullptr);
  EXPECT_EQ(Ids(lista), std::vector<int>{9002});
}

TEST_F(MenusVisor, SwitchedOffMenusLeaveTheListAlone) {
  Config->Use_Context_Menus = false;
  TVectorComandas lista;
  lista.Anyade_Comanda(TComandasVornalis(77));
  EXPECT_FALSE(visor.SetMenuPopup1(lista, F(0x1), nullptr));
  EXPECT_EQ(Ids(lista), std::vector<int>{77});
}

// While a track is edited the document's track-edit menu stands alone.
TEST_F(MenusVisor, EditingModesHandTheMenuToTheDocument) {
  entorno.editSet = true;
  visor.SetEstado(ewmEditTrack);
  TVectorComandas lista;
  lista.Anyade_Comanda(TComandasVornalis(77));
  EXPECT_TRUE(visor.SetMenuPopup1(lista, F(0x1), nullptr));
  EXPECT_EQ(lista.Numero(), 0);  // the base document builds none
  // From the data tree the editing modes stay out.
  Elemento wpt(togBaliza);
  datos.vivos.insert(&wpt);
  visor.SetMenuPopup1(lista, F(0x4000), &wpt);
  EXPECT_TRUE(Tiene(lista, 9002));
}

TEST_F(MenusVisor, TheControllerAsAnElementOffersPropertiesOptionsAndFiles) {
  TVectorComandas lista;
  EXPECT_TRUE(visor.SetMenuPopup(lista, F(0), -1));
  EXPECT_EQ(Ids(lista), (std::vector<int>{151, 501, 502, 503}));
}

}  // namespace
}  // namespace visor_mapa_test
