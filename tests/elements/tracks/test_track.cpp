// A new track, its defaults from the settings, and what its destruction
// frees and leaves to others.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "elements/tracks/polar.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/ruta.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizasbase.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/tree/element_globals.h"
#include "tools/logbook/firma/firmaigc.h"

namespace test_track {

class TrackNuevo : public ::testing::Test {
 protected:
  void SetUp() override {
    Config = &config_;
    Guarda_Prederminados(colores_);
    seleccion_ = num_predeterminado_select;
    ASSERT_TRUE(Lee_Predeterminados("0000FF,FFFFFF,00FF00"));
    num_predeterminado_select = 0;
  }
  void TearDown() override {
    Lee_Predeterminados(colores_.c_str());
    num_predeterminado_select = seleccion_;
    Config = nullptr;
  }
  TConfig config_;
  DString colores_;
  int seleccion_ = 0;
};

TEST_F(TrackNuevo, StartsEmptyWithDefaultsAndSevenCategories) {
  TTrack t(nullptr);
  EXPECT_EQ(t.Tipo_Obj(), togTrack);
  EXPECT_EQ(t.padre, nullptr);
  EXPECT_EQ(t.NumPuntos(), 0);
  EXPECT_EQ(t.NumeroPuntos(), 0);
  EXPECT_EQ(t.thickness, 4);
  EXPECT_TRUE(t.needs_recalc);
  EXPECT_TRUE(t.needs_power_recalc);
  EXPECT_FALSE(t.GetBit(TElementoGPS::kSinFichero));
  EXPECT_FALSE(t.GetBit(TElementoGPS::kExpandido));
  EXPECT_EQ(t.laps.GetPadre(), &t);
  EXPECT_EQ(t.summary.track, &t);
  EXPECT_EQ(t.second_colour.valor, 0xFFFFFFFFu);
  ASSERT_EQ(t.summary.categorias.Numero(), 7);
  for (int i = 0; i < 7; ++i) {
    const TCategoriaTrack& c = t.summary.categorias[t.summary.categorias.Base() + i];
    EXPECT_EQ(c.campo, TEnumCampo(401 + i));
    EXPECT_EQ(c.valor, TCategoriaTrack::Get_Default_Value(c.campo)) << c.campo;
  }
  EXPECT_EQ(t.Categoria(403)->valor, 4);
  EXPECT_EQ(t.Categoria(400), nullptr);
}

TEST_F(TrackNuevo, AberrationCacheStartsReset) {
  TTrack t(nullptr);
  const TTrack::tagABERRACION& c = t.aberration_cache;
  EXPECT_EQ(c.ultimo, -1);
  EXPECT_EQ(c.segundo, -1);
  EXPECT_FALSE(c.flag);
  EXPECT_EQ(c.ultima_vel, -1.0f);
  EXPECT_EQ(c.vel_maxima, 0.0f);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(c.vel[i], -1.0f);
    EXPECT_EQ(c.tiempo[i].Segs1970(), -1.0);
    EXPECT_EQ(c.valor[i], -1.0f);
  }
  t.aberration_cache.ultimo = 12;
  t.aberration_cache.vel[3] = 40.0f;
  t.Init_Cache_Aberracion();
  EXPECT_EQ(t.aberration_cache.ultimo, -1);
  EXPECT_EQ(t.aberration_cache.vel[3], -1.0f);
}

TEST_F(TrackNuevo, EachNewTrackTakesTheNextColourSkippingWhite) {
  TTrack a(nullptr), b(nullptr), c(nullptr);
  EXPECT_EQ(a.colour.valor, 0x0000FFu);
  EXPECT_EQ(b.colour.valor, 0x00FF00u);  // white is never a track's colour
  EXPECT_EQ(c.colour.valor, 0x0000FFu);
}

TEST_F(TrackNuevo, ThicknessComesFromTheSetting) {
  config_.Espesor__Track_Rivezorud = 7;
  TTrack t(nullptr);
  EXPECT_EQ(t.thickness, 7);
  config_.Espesor__Track_Rivezorud.ResetValor();
}

TEST_F(TrackNuevo, DefaultValuesOfTheDefaultSettings) {
  TTrack t(nullptr);
  t.SetValoresDefecto();
  EXPECT_EQ(t.mass, 80.0);
  EXPECT_EQ(t.age, 25);
  EXPECT_EQ(t.sex, 0);
  EXPECT_EQ(t.vo2max, 40.0);
  EXPECT_EQ(t.Categoria(403)->valor, 4);
  EXPECT_TRUE(t.pilot_name.IsEmpty());
  EXPECT_TRUE(t.takeoff_name.IsEmpty());
}

TEST_F(TrackNuevo, DefaultValuesFollowChangedSettings) {
  TTrack t(nullptr);  // its activity is the setting's at construction
  config_.Defecto_Nombre_Piloto = "Anna";
  config_.Defecto_Nombre_Despegue = "Pic";
  config_.Defecto_Glider_Type = "Alpha";
  config_.Default_glider_id = "G-1";
  config_.Default_competition_class = "Sport";
  config_.Default_competition_id = "42";
  config_.Peso_Piloto = 70;
  config_.Peso_Equipamiento = 12;
  config_.Edad_Piloto = 31;
  config_.Sexo_Piloto = true;
  config_.VO2max_Piloto = 52.5f;
  config_.ProfileDescription = "Hike";
  config_.ProfileActivity = 6;
  t.SetValoresDefecto();
  EXPECT_STREQ(t.pilot_name.c_str(), "Anna");
  EXPECT_STREQ(t.takeoff_name.c_str(), "Pic");
  EXPECT_STREQ(t.glider_type.c_str(), "Alpha");
  EXPECT_STREQ(t.glider_id.c_str(), "G-1");
  EXPECT_STREQ(t.competition_class.c_str(), "Sport");
  EXPECT_STREQ(t.competition_id.c_str(), "42");
  EXPECT_STREQ(t.profile_description.c_str(), "Hike");
  EXPECT_EQ(t.mass, 82.0);
  EXPECT_EQ(t.age, 31);
  EXPECT_NE(t.sex, 0);
  EXPECT_EQ(t.vo2max, 52.5);
  EXPECT_EQ(t.Categoria(403)->valor, 6);
  for (TvarConfig* v : std::initializer_list<TvarConfig*>{
           &config_.Defecto_Nombre_Piloto, &config_.Defecto_Nombre_Despegue, &config_.Defecto_Glider_Type,
           &config_.Default_glider_id, &config_.Default_competition_class, &config_.Default_competition_id,
           &config_.Peso_Piloto, &config_.Peso_Equipamiento, &config_.Edad_Piloto, &config_.Sexo_Piloto,
           &config_.ProfileDescription, &config_.ProfileActivity})
    v->ResetValor();
  config_.VO2max_Piloto = 40.0f;
}

TEST_F(TrackNuevo, ACategoryOutOfItsRangeIsRefused) {
  TTrack t(nullptr);
  TValCampo v;
  TStringErr err;
  for (double malo : {double(TCategoriaTrack::Get_Max_Value(403) + 1), double(TCategoriaTrack::Get_Min_Value(403) - 1),
                      std::nan(""), 1e300}) {
    err.Vacia();
    v.number = malo;
    EXPECT_FALSE(t.Modifica_Campo_Global2(403, v, err)) << malo;
    EXPECT_FALSE(err.IsEmpty());
    err.Reported();
    EXPECT_EQ(t.Categoria(403)->valor, 4);
  }
  v.number = TCategoriaTrack::Get_Min_Value(403);
  EXPECT_TRUE(t.Modifica_Campo_Global2(403, v, err));
  EXPECT_EQ(t.Categoria(403)->valor, TCategoriaTrack::Get_Min_Value(403));
}

// The destructor frees every member the track owns: the leak checker
// reports any it forgets.
TEST(TrackDestruido, FreesWhatItOwnsAndCallsOnDestroyOnce) {
  static int llamadas = 0;
  static uint64_t dato = 0;
  llamadas = 0;
  auto* t = new TTrackPrueba(nullptr);
  t->AnyadePunto(1.6e9, 2.0, 41.0, 100.0f);
  EXPECT_EQ(t->NumeroPuntos(), 1);
  t->polar = new TPolar;
  t->declared_task = new TRuta(t);
  t->signature_data = new TDatosFirmaIGC_md5_FicheroQOR;
  t->start_waypoint = new TBaliza(nullptr);
  t->end_waypoint = new TBaliza(nullptr);
  t->on_destroy = [](uint64_t d) {
    ++llamadas;
    dato = d;
  };
  t->on_destroy_data = 0x1234567890ull;
  delete t;
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(dato, 0x1234567890ull);

  llamadas = 0;
  delete new TTrackPrueba(nullptr);
  EXPECT_EQ(llamadas, 0);
}

// A linked element hears of the track's end at its deferred deletion and,
// for a track deleted at once, at its destruction.
TEST(TrackDestruido, TheLinkTableForgetsTheTrack) {
  TElementGlobals g;
  TElementoGPS otro(togBaliza, nullptr);
  TTrack t(nullptr);
  TTablaLinksElemGPS::Linka(&t, &otro);
  ASSERT_EQ(TTablaLinksElemGPS::GetOtro(&otro), &t);
  t.PreDelete();
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&otro), nullptr);

  auto* u = new TTrack(nullptr);
  TTablaLinksElemGPS::Linka(u, &otro);
  delete u;
  EXPECT_EQ(TTablaLinksElemGPS::GetOtro(&otro), nullptr);
}

// Instantiated only when the track is a waypoint list.
template <class T>
void RoadbookQuedaConSuPunto() {
  auto* t = new T(nullptr);
  t->AnyadePunto(1.6e9, 2.0, 41.0, 100.0f);
  t->Punto(0).CreateContenedor(t);
  TRkBaliza* b = t->Punto(0).GetBaliza();
  ASSERT_NE(b, nullptr);
  t->Anyade(*b, -1, false);
  t->Vacia();  // the point takes its waypoint with it
  t->AnyadePunto(1.6e9, 2.0, 41.0, 100.0f);
  t->Punto(0).CreateContenedor(t);
  t->Anyade(*t->Punto(0).GetBaliza(), -1, false);
  delete t;  // freed once, by the point: the checker reports a second delete
}

TEST(TrackDestruido, WaypointListLeavesRoadbookWaypointsToTheirPoints) {
  if constexpr (std::is_base_of_v<TBalizasBase, TTrackPrueba>)
    RoadbookQuedaConSuPunto<TTrackPrueba>();
  else
    GTEST_SKIP() << "the track holds no waypoint list";
}

}  // namespace test_track
