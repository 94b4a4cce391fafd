// The document's factory, opening a file through the slow-process runner,
// adding loaded elements to their collections and finding them again.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "elements/maps/mapa.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/text/stringerr.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace {

const char kLoc[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<loc version=\"1.0\" src=\"Groundspeak\">\n"
    "<waypoint><name id=\"GC1ABCD\"><![CDATA[Old mill]]></name>"
    "<coord lat=\"41.5\" lon=\"2.25\"/><type>Geocache</type></waypoint>\n"
    "<waypoint><name>Bridge</name><coord lat=\"-3.75\" lon=\"-60.5\"/></waypoint>\n"
    "<waypoint><name id=\"GC2\">No position</name><coord lat=\"10\"/></waypoint>\n"
    "</loc>\n";

class Abrir : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder idiomas;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(idiomas / "idioma.def"));
    }
  }
  void SetUp() override {
    config_ = std::make_unique<ConfigPropia>();
    doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
  }
  void TearDown() override {
    doc.reset();
    config_.reset();
  }
  std::string Fichero(const char* name, const char* text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  TempFolder dir;
  std::unique_ptr<ConfigPropia> config_;
  std::unique_ptr<TDatos_Vornalis_PC> doc;
};

TEST_F(Abrir, FactoryCreatesTheKindsThatExistAndNullForTheOthers) {
  TTrack padre(nullptr);
  struct Caso {
    TTipoObjetoGPS kind;
    bool existe;
  } casos[] = {{togTrack, true},     {togRuta, true},         {togBaliza, true},   {togBalizas, true},
               {togMapa, true},      {togPuntVol, true},      {togRelieve, false}, {togPolilinea, false},
               {togFotos, false},    {togContenedor, false},  {togTramoTrack, false}, {togConjuntoElems, false},
               {togVisor, false},    {togCjtoCharts, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    std::unique_ptr<TElementoGPS> e(TDatos_Vornalis::CreaElementoGPS(c.kind, &padre));
    ASSERT_EQ(e != nullptr, c.existe);
    if (!e) continue;
    EXPECT_EQ(e->Tipo_Obj(), c.kind);
    EXPECT_EQ(e->GetPadre(), &padre);
  }
  // The multiple selection takes no parent in its constructor, only after.
  std::unique_ptr<TElementoGPS> m(TDatos_Vornalis::CreaElementoGPS(togMultipleProps, &padre));
  ASSERT_NE(dynamic_cast<TElementoGPSMultipleProps*>(m.get()), nullptr);
  EXPECT_EQ(m->GetPadre(), &padre);
  // Without a document nothing is created.
  doc.reset();
  EXPECT_EQ(TDatos_Vornalis::CreaElementoGPS(togTrack, nullptr), nullptr);
}

TEST_F(Abrir, AnyadeObjetoPutsEachKindIntoItsCollection) {
  TStringErr err;
  auto* track = new TTrack(nullptr);
  auto* ruta = new TRuta(nullptr);
  auto* mapa = new TMapa(nullptr);
  auto* wpts = new TBalizas(nullptr, tbNormal);
  wpts->nom = "/data/a.loc";
  ASSERT_TRUE(doc->Anyade_Objeto(*track, err));
  ASSERT_TRUE(doc->Anyade_Objeto(*ruta, err));
  ASSERT_TRUE(doc->Anyade_Objeto(*mapa, err));
  ASSERT_TRUE(doc->Anyade_Objeto(*wpts, err));
  EXPECT_EQ(track->GetPadre(), &doc->tracks);
  EXPECT_EQ(ruta->GetPadre(), &doc->rutas);
  EXPECT_EQ(mapa->GetPadre(), &doc->charts);
  EXPECT_EQ(wpts->GetPadre(), &doc->balizas);
  EXPECT_EQ(doc->Busca_Ruta(ruta), ruta);
  EXPECT_EQ(doc->Busca_Mapa(mapa), mapa);
  EXPECT_EQ(doc->Busca_Balizas(wpts), wpts);
  EXPECT_EQ(doc->Busca_TrackRuta(track), track);
  EXPECT_EQ(doc->Busca_Balizas(track), nullptr);
  EXPECT_FALSE(doc->DatosVacio(false));

  // A kind without a collection, or a class that does not match its kind,
  // is refused and stays the caller's.
  TBaliza suelta(nullptr);
  EXPECT_FALSE(doc->Anyade_Objeto(suelta, err));
  TElementoGPS falso(togTrack, nullptr);
  EXPECT_FALSE(doc->Anyade_Objeto(falso, err));
  EXPECT_EQ(falso.GetPadre(), nullptr);
}

TEST_F(Abrir, FirstWaypointFileReplacesTheEmptyDefaultOne) {
  // The default file as the collection makes it: no name, no waypoint. (A
  // file handed to Anyade_Objeto without a name is given a default one.)
  auto* vacia = new TBalizas(nullptr, tbNormal);
  TStringErr err;
  DString msg;
  ASSERT_GE(doc->balizas.Anyade(*vacia, msg, -1, true), 0);
  EXPECT_TRUE(doc->DatosVacio(false));
  auto* real = new TBalizas(nullptr, tbNormal);
  real->nom = "/data/b.loc";
  ASSERT_TRUE(doc->Anyade_Objeto(*real, err));
  ASSERT_EQ(doc->balizas.Numero(), 1);
  EXPECT_EQ(&doc->balizas[0], real);
}

// What the runner's worker does for the main controller's opener.
struct Apertura {
  TDatos_Vornalis_PC* doc;
  TStringNomFitx path;
  TElementoGPSfile* abierto = nullptr;
  static bool Func(void* d, TStringErr& err, TMonitorProc* mon) {
    auto* a = static_cast<Apertura*>(d);
    a->abierto = a->doc->Abre_Archivo_pr(togBalizas, a->path, "", err, mon);
    return a->abierto != nullptr;
  }
};

TEST_F(Abrir, OpensAWaypointFileInTheRunnerAndFindsItWhenReopened) {
  TPostExecutePump pump;
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  Apertura a{doc.get(), Fichero("caches.loc", kLoc).c_str()};
  TStringErr err;
  EXPECT_TRUE(Ejecuta_Proceso_Lento(Apertura::Func, &a, err, "Opening", "Vornalis"));
  pump.PumpUntil([] { return !Procesos_Lentos_On(); }, 10000);
  EndProcesosLentos();
  ASSERT_NE(a.abierto, nullptr) << err.c_str();

  auto* wpts = dynamic_cast<TBalizas*>(a.abierto);
  ASSERT_NE(wpts, nullptr);
  EXPECT_EQ(wpts->GetPadre(), &doc->balizas);
  ASSERT_EQ(wpts->Numero(), 2);  // the one without longitude is dropped
  const TBaliza& mill = (*wpts)[wpts->Base()];
  EXPECT_STREQ(mill.GetShortName(), "GC1ABCD");
  EXPECT_STREQ(mill.GetDescription(), "Old mill");
  EXPECT_STREQ(mill.GetNomSimbolo(), "traditional cache");
  EXPECT_NEAR(mill.coord.Get_y(), 41.5, 1e-6);
  EXPECT_NEAR(mill.coord.Get_x(), 2.25, 1e-6);
  const TBaliza& bridge = (*wpts)[wpts->Base() + 1];
  EXPECT_STREQ(bridge.GetShortName(), "Bridge");
  EXPECT_STREQ(bridge.GetDescription(), "");
  EXPECT_NEAR(bridge.coord.Get_x(), -60.5, 1e-6);

  // The opener asks first; found, the file is opened again, not twice.
  TStringNomFitx otraVez(a.path);
  TElementoGPS* hallado = doc->Busca_Elemento_GPS_nom(otraVez);
  EXPECT_EQ(hallado, wpts);
  doc->Reabriendo_Archivo(*hallado);
  EXPECT_EQ(doc->balizas.Numero(), 1);
}

// Coordinates are read as files write them, whatever the user's locale, and
// a waypoint whose position is not a number or is off the globe is dropped.
TEST_F(Abrir, LocCoordinatesIgnoreTheLocaleAndDropImpossiblePositions) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  TStringNomFitx path(Fichero("raros.loc",
                              "<loc>"
                              "<waypoint><name>A</name><coord lat=\"41.5\" lon=\"+2.25\"/></waypoint>"
                              "<waypoint><name>B</name><coord lat=\"95\" lon=\"2\"/></waypoint>"
                              "<waypoint><name>C</name><coord lat=\"1e999\" lon=\"2\"/></waypoint>"
                              "<waypoint><name>D</name><coord lat=\"north\" lon=\"2\"/></waypoint>"
                              "<waypoint><name>E</name><coord lat=\"-.5\" lon=\"-180\"/></waypoint>"
                              "</loc>")
                          .c_str());
  TBalizas wpts(nullptr, tbNormal);
  TStringErr err;
  const bool ok = wpts.Lee(path, err, nullptr);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(ok) << err.c_str();
  ASSERT_EQ(wpts.Numero(), 2);
  EXPECT_NEAR(wpts[wpts.Base()].coord.Get_y(), 41.5, 1e-6);
  EXPECT_NEAR(wpts[wpts.Base()].coord.Get_x(), 2.25, 1e-6);
  EXPECT_STREQ(wpts[wpts.Base() + 1].GetShortName(), "E");
  EXPECT_NEAR(wpts[wpts.Base() + 1].coord.Get_y(), -0.5, 1e-6);
}

TEST_F(Abrir, FailedReadsLeaveNothingBehind) {
  TStringErr err;
  TStringNomFitx roto(Fichero("roto.loc", "<loc><waypoint>").c_str());
  EXPECT_EQ(doc->Abre_Archivo_pr(togBalizas, roto, "", err, nullptr), nullptr);
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(doc->balizas.Numero(), 0);

  TStringErr err2;
  TStringNomFitx relieve("/data/x.dem");
  EXPECT_EQ(doc->Abre_Archivo_pr(togRelieve, relieve, "", err2, nullptr), nullptr);
  EXPECT_STREQ(err2.c_str(), "Fallo en DatosC->CreaElementoGPS");
}

TEST_F(Abrir, ReopeningAMapMakesItPrimaryUnlessTheSettingSaysNot) {
  TStringErr err;
  auto* a = new TMapa(nullptr);
  auto* b = new TMapa(nullptr);
  a->nom = "/maps/a.rmap";
  b->nom = "/maps/b.rmap";
  ASSERT_TRUE(doc->Anyade_Objeto(*a, err));
  ASSERT_TRUE(doc->Anyade_Objeto(*b, err));
  TElementoGPS* hallado = doc->Busca_Elemento_GPS_nom(TStringNomFitx("/MAPS/A.RMAP"));
  ASSERT_EQ(hallado, a);
  doc->Reabriendo_Archivo(*hallado);  // PrimaryMapMode 1: stays
  EXPECT_EQ(&doc->charts[1], b);
  Config->PrimaryMapMode = 0;
  doc->Reabriendo_Archivo(*hallado);
  EXPECT_EQ(&doc->charts[1], a);
}

TEST_F(Abrir, NamesCarryingAMemoryHandleAreRefusedFromOutside) {
  struct Caso {
    const char* nombre;
    const char* opciones;
    bool admitido;
  } casos[] = {
      {"ISTREAM:0000BEEF:/mail.gpx", "", false},
      {"istream:1:/x.loc", nullptr, false},
      {"rmap:12,345.", "/istream", false},
      {"ISTREAM:00000001:/drop.loc", "/istream", true},
      {"/home/u/ISTREAM:x.loc", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(TDatos_Vornalis_PC::NombreAdmitido(TStringNomFitx(c.nombre), c.opciones), c.admitido);
  }
  TStringErr err;
  TStringNomFitx fuera("ISTREAM:00000001:/drop.loc");
  EXPECT_EQ(doc->Abre_Archivo_pr(togBalizas, fuera, "", err, nullptr), nullptr);
  EXPECT_FALSE(err.IsEmpty());
  TStringErr err2;
  EXPECT_EQ(doc->Abrir_Archivo_Chart(fuera, err2, nullptr, ""), nullptr);
  EXPECT_FALSE(err2.IsEmpty());
  EXPECT_EQ(doc->balizas.Numero() + doc->charts.Numero(), 0);
}

}  // namespace

namespace {

TEST_F(Abrir, OpensATrkTrackIntoTheTracks) {
  const char kTrk[] =
      "\xEF\xBB\xBF" "B  UTF-8\r\nG  WGS 84\r\nU  1\r\nN  Ana\r\n"
      "T  A 41.5\xC2\xBAN 2.25\xC2\xBA" "E 14-NOV-23 22:13:20.000 s 100\r\n"
      "T  A 41.501\xC2\xBAN 2.25\xC2\xBA" "E 14-NOV-23 22:13:30.000 s 110\r\n";
  TStringErr err;
  TStringNomFitx path(Fichero("walk.trk", kTrk).c_str());
  TElementoGPS* e = doc->Abre_Archivo_pr(togTrack, path, "", err, nullptr);
  ASSERT_NE(e, nullptr) << err.c_str();
  auto* t = dynamic_cast<TTrack*>(e);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->NumPuntos(), 2);
  EXPECT_STREQ(t->pilot_name.c_str(), "Ana");
  // Opened and recalculated: 0.001 degree of latitude and 10 m of climb.
  EXPECT_NEAR(t->Punto(1).distancia_plana, 111.0, 1.0);
  EXPECT_FALSE(t->needs_recalc);
}

}  // namespace
