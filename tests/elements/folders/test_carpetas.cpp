// The track and route folders and the profile sets: ownership as added,
// look-ups by file name, and searches down to a set's grandchildren.
#include <gtest/gtest.h>

#include "elements/folders/cjtotracks.h"
#include "elements/folders/conjuntoelems.h"
#include "elements/folders/vecrutas.h"
#include "elements/waypoints/balizas.h"
#include "tests/elements/waypoints/contado.h"

namespace {

using Track = Contado<TTrack>;
using Ruta = Contado<TRuta>;
using Wpt = Contado<TBaliza>;

class CarpetasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Track::vivos = 0;
    Ruta::vivos = 0;
    Wpt::vivos = 0;
  }
};

TEST_F(CarpetasTest, TracksAddedAsOwnedAreDestroyedAndBorrowedOnesAreLeft) {
  TTrack prestado(nullptr);
  {
    TVecTracks v(nullptr);
    TTrack* propio = new Track(nullptr);
    EXPECT_EQ(v.Anyade_Trk(*propio, -1, true), 0);
    EXPECT_EQ(v.Anyade_Trk(prestado, 0, false), 0);
    EXPECT_EQ(&v[1], propio);
    EXPECT_EQ(prestado.GetPadre(), &v);
    EXPECT_EQ(v.Busca_Numero(*propio), 1);
    EXPECT_TRUE(v.Elimina(1));
    EXPECT_EQ(Track::vivos, 0);
    EXPECT_TRUE(v.Elimina(0));  // borrowed: leaves the view only
    EXPECT_FALSE(v.Elimina(0));

    TTrack* sacado = new Track(nullptr);
    v.Anyade_Trk(*sacado, -1, true);
    EXPECT_TRUE(v.Elimina_sinDelete(0));
    EXPECT_EQ(Track::vivos, 1);
    delete sacado;
    v.Anyade_Trk(prestado, -1, false);
    v.Anyade_Trk(*new Track(nullptr), -1, true);
    v.Anyade_Trk(*new Track(nullptr), -1, true);
  }
  EXPECT_EQ(Track::vivos, 0);
  prestado.SetPadre(nullptr);
}

TEST_F(CarpetasTest, ATrackIsFoundByFileNameIgnoringCase) {
  TCjtoTracks s(nullptr);
  const char* nombres[] = {"/v/Vuelo1.igc", "/v/Sierra.GPX", "/v/sierra.gpx"};
  for (const char* n : nombres) {
    TTrack* t = new TTrack(nullptr);
    t->nom = n;
    s.Anyade_Trk(*t, -1, true);
  }
  struct Caso {
    const char* nombre;
    int pos;
  } casos[] = {{"/v/Vuelo1.igc", 0}, {"/V/VUELO1.IGC", 0}, {"/v/SIERRA.gpx", 1}, {"/v/Vuelo2.igc", -1}, {"", -1}};
  for (const Caso& c : casos) EXPECT_EQ(s.Pos_Vuelo(TStringNomFitx(c.nombre)), c.pos) << c.nombre;
}

TEST_F(CarpetasTest, ARouteFolderDestroysItsRoutesAndTheirWaypoints) {
  {
    TVecRutas v(nullptr);
    TRuta* r = new Ruta(nullptr);
    r->Anyade(*new Wpt(nullptr), -1);
    r->Anyade(*new Wpt(nullptr), 0);
    EXPECT_EQ(v.Anyade(*r, -1, true), 0);
    EXPECT_EQ(r->Numero(), 2);
    EXPECT_TRUE(v.Busca_Elemento_GPS((*r)[1]));
    EXPECT_EQ(v.MemoriaUsada(), int64_t(sizeof(TRuta)) + (*r)[0].MemoriaUsada() + (*r)[1].MemoriaUsada());
    r->TeModifique(nullptr);
    VectorP<TElementoGPS> mod(4, 4, false);
    v.Obten_Modificados(mod, true);
    EXPECT_EQ(mod.Numero(), 1);
  }
  EXPECT_EQ(Ruta::vivos, 0);
  EXPECT_EQ(Wpt::vivos, 0);
}

TEST_F(CarpetasTest, TheOtherRoutesOfAFileComeIntoTheFolderAfterTheFirst) {
  {
    TVecRutas v(nullptr);
    auto* r = new Ruta(nullptr);
    r->more_routes = std::make_unique<VectorP<TRuta>>(2, 2, true);
    TRuta* b = new Ruta(nullptr);
    TRuta* c = new Ruta(nullptr);
    r->more_routes->Anyade(b, -1);
    r->more_routes->Anyade(c, -1);
    EXPECT_EQ(v.Anyade(*r, -1, true), 0);
    EXPECT_FALSE(r->more_routes);
    ASSERT_EQ(v.Numero(), 3);
    EXPECT_EQ(&v[2], c);
    EXPECT_EQ(c->GetPadre(), &v);
  }
  EXPECT_EQ(Ruta::vivos, 0);  // each route once: none leaked, none twice
}

TEST_F(CarpetasTest, AProfileSetOwnsItsMembersAndFindsTheirWaypoints) {
  TBaliza fuera(nullptr);
  {
    TConjuntoElemsGPS raiz(nullptr);
    raiz.SetRaiz(true);
    EXPECT_FALSE(raiz.IsFile());
    int icono = -1;
    TStringNomFitx f;
    raiz.GetIcon(icono, f);
    EXPECT_EQ(icono, 44);

    TConjuntoElemsGPS* perfil = new TConjuntoElemsGPS(nullptr);
    EXPECT_TRUE(perfil->IsFile());
    TBalizas* wpts = new TBalizas(nullptr, tbNormal);
    TBaliza* w = new Wpt(nullptr);
    wpts->Anyade(*w, -1, false);
    VectorP<TElementoGPS> lista(4, 4, false);
    lista.Anyade(wpts, -1);
    perfil->InsertaElems(lista);
    lista.Vacia_sinDelete();
    lista.Anyade(perfil, -1);
    raiz.InsertaElems(lista);
    EXPECT_EQ(wpts->GetPadre(), perfil);

    EXPECT_TRUE(raiz.Busca_Elemento_GPS(*w));
    EXPECT_FALSE(raiz.Busca_Elemento_GPS(fuera));
    EXPECT_EQ(raiz.TieneHijos(nullptr), 1);
  }
  EXPECT_EQ(Wpt::vivos, 0);
}

}  // namespace
