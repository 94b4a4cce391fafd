// Renaming an element with its file, profile sets' members in the
// collections, finding waypoints, and the pick distance the document sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "elements/folders/conjuntoelems.h"
#include "elements/tracks/ruta.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace abrir2 {
namespace {

bool Existe(const std::string& path) { return TFitxUtils::Verifica_Existencia_Archivo(TStringNomFitx(path.c_str())); }

bool Runner(TFuncProcesoLento fn, void* ctx, TStringErr& err, const char*, const char*, int) {
  TMonitorProc monitor;
  return fn(ctx, err, &monitor);
}

struct Caja {
  int respuesta = 0;
  int preguntas = 0;
};
int Pregunta(void* ctx, const char*, const char*, int, int, const char*) {
  auto& c = *static_cast<Caja*>(ctx);
  ++c.preguntas;
  return c.respuesta;
}

class Abrir2 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder idiomas;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(idiomas / "idioma.def"));
    }
  }
  void SetUp() override {
    oldData = TStringNomFitx::Ret_Path_AppData();
    TStringNomFitx::Set_this_Path_de_AppData((dir / "appdata").c_str(), true);
    config = std::make_unique<TConfig>();
    Config = config.get();
    servicios.procesoLento = &Runner;
    TElemsIO::SetServicios(&servicios);
    doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
    doc->SetCallbackMessageBox(&Pregunta, &caja);
  }
  void TearDown() override {
    doc.reset();
    TElemsIO::SetServicios(nullptr);
    Config = nullptr;
    config.reset();
    TStringNomFitx::Set_this_Path_de_AppData(oldData.c_str(), false);
  }

  // A loaded track with one point, read from `name` in the test folder.
  TTrackPrueba& Track(const char* name) {
    auto* t = new TTrackPrueba();
    t->AnyadePunto(1.7e9, 2.0, 41.0, 100);
    t->nom = (dir / name).c_str();
    std::ofstream(dir / name) << "old\n";
    doc->tracks.Anyade_Trk(*t, -1, true);
    return *t;
  }

  TempFolder dir;
  DString oldData;
  std::unique_ptr<TConfig> config;
  TServiciosElemsIO servicios;
  Caja caja;
  std::unique_ptr<TDatos_Vornalis_PC> doc;
};

TEST_F(Abrir2, RenamingWritesTheNewFileAndDeletesTheOld) {
  struct Caso {
    const char* nuevo;
    const char* esperado;
  } casos[] = {
      {"b.trk", "b.trk"},
      {"c", "c.trk"},          // no extension: the old one
      {"d.loc", "d.loc.trk"},  // another kind's extension is part of the name
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nuevo);
    TTrackPrueba& t = Track("a.trk");
    ASSERT_TRUE(doc->Renombra_Elemento(&t, c.nuevo));
    EXPECT_EQ(std::string(t.nom.c_str()), dir / c.esperado);
    EXPECT_EQ(t.escrituras, 1);
    EXPECT_TRUE(Existe(dir / c.esperado));
    EXPECT_FALSE(Existe(dir / "a.trk"));
  }
  EXPECT_EQ(caja.preguntas, 0);
}

TEST_F(Abrir2, ARefusedOrFailedRenameLeavesNameAndFilesAsTheyWere) {
  TTrackPrueba& t = Track("a.trk");
  const std::string viejo = dir / "a.trk";
  auto SinCambios = [&] {
    EXPECT_EQ(std::string(t.nom.c_str()), viejo);
    EXPECT_TRUE(Existe(viejo));
  };
  EXPECT_FALSE(doc->Renombra_Elemento(&t, "A.TRK"));  // the same file
  EXPECT_EQ(t.escrituras, 0);
  SinCambios();

  // A file already stands at the new path: the user is asked first.
  std::ofstream(dir / "b.trk") << "other\n";
  caja.respuesta = TElemsIO::kIDNO;
  EXPECT_FALSE(doc->Renombra_Elemento(&t, "b"));
  EXPECT_EQ(caja.preguntas, 1);
  std::string otro;
  std::ifstream(dir / "b.trk") >> otro;
  EXPECT_EQ(otro, "other");
  EXPECT_EQ(t.escrituras, 0);
  SinCambios();
  // A folder cannot be written over.
  std::filesystem::create_directory(dir / "c.trk");
  EXPECT_FALSE(doc->Renombra_Elemento(&t, "c"));
  EXPECT_EQ(t.escrituras, 1);
  SinCambios();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "c.trk"));

  t.SetSoloLectura(true);
  EXPECT_FALSE(doc->Renombra_Elemento(&t, "d"));
  SinCambios();
  EXPECT_FALSE(Existe(dir / "d.trk"));
}

TEST_F(Abrir2, ProfileSetMembersAreLiveWhileRegisteredInTheCollections) {
  auto* set = new TConjuntoElemsGPS(&doc->conjuntos);
  set->nom = (dir / "perfil.gpx").c_str();
  doc->conjuntos.hijos.Anyade(set, -1);
  auto* track = new TTrack(nullptr);
  auto* ruta = new TRuta(nullptr);
  auto* wpts = new TBalizas(nullptr, tbNormal);
  VectorP<TElementoGPS> leidos(4, 4, false);
  for (TElementoGPS* e : {static_cast<TElementoGPS*>(track), static_cast<TElementoGPS*>(ruta),
                          static_cast<TElementoGPS*>(wpts)})
    leidos.Anyade(e, -1);
  set->InsertaElems(leidos);

  ASSERT_TRUE(doc->Conjunto_Arbol_Anyade(*set));
  for (TElementoGPS* e : {static_cast<TElementoGPS*>(track), static_cast<TElementoGPS*>(ruta),
                          static_cast<TElementoGPS*>(wpts)})
    EXPECT_EQ(e->GetPadre(), set);
  EXPECT_EQ(doc->tracks.Numero(), 1);
  EXPECT_EQ(doc->rutas.Numero(), 1);
  EXPECT_EQ(doc->balizas.Numero(), 1);

  // One member closing leaves the others registered.
  EXPECT_TRUE(doc->Conjunto_Arbol_Cierra(*ruta));
  EXPECT_EQ(doc->rutas.Numero(), 0);
  EXPECT_EQ(doc->tracks.Numero(), 1);

  // The set closes: out of the collections, then out of the tree.
  EXPECT_TRUE(doc->Conjunto_Arbol_Cierra(*set));
  ASSERT_TRUE(doc->conjuntos.Saca_Hijo(*set));
  EXPECT_EQ(doc->tracks.Numero() + doc->balizas.Numero() + doc->rutas.Numero(), 0);
  EXPECT_FALSE(doc->Verifica_Objeto(track, togTrack));
  EXPECT_FALSE(doc->Verifica_Objeto(wpts, togBalizas));
  delete set;
}

TEST_F(Abrir2, ProfileSetMembersAreFoundByTheLiveTestOnlyWhileRegistered) {
  // A set outside the tree: only the collections make its members live.
  auto* set = new TConjuntoElemsGPS(&doc->conjuntos);
  doc->conjuntos.hijos.Anyade(set, -1);
  auto* track = new TTrack(nullptr);
  VectorP<TElementoGPS> leidos(1, 1, false);
  leidos.Anyade(track, -1);
  set->InsertaElems(leidos);
  doc->Conjunto_Arbol_Anyade(*set);
  ASSERT_TRUE(doc->conjuntos.Saca_Hijo(*set));
  EXPECT_TRUE(doc->Verifica_Objeto(track, togTrack));
  doc->Conjunto_Arbol_Cierra(*set);
  EXPECT_FALSE(doc->Verifica_Objeto(track, togTrack));
  delete set;
}

TEST_F(Abrir2, BuscaWaypointFindsTheWaypointsOfOpenFilesAndRoutes) {
  auto* file = new TBalizas(nullptr, tbNormal);
  file->nom = (dir / "x.loc").c_str();
  auto* w = new TBaliza(nullptr);
  file->Anyade(*w, -1, false);
  TStringErr err;
  ASSERT_TRUE(doc->Anyade_Objeto(*file, err));
  auto* ruta = new TRuta(nullptr);
  auto* enRuta = new TBaliza(nullptr);
  ruta->Anyade(*enRuta, -1);
  ASSERT_TRUE(doc->Anyade_Objeto(*ruta, err));

  EXPECT_EQ(doc->Busca_Waypoint(w), w);
  EXPECT_EQ(doc->Busca_Waypoint(enRuta), enRuta);
  TBaliza suelta(nullptr);
  EXPECT_EQ(doc->Busca_Waypoint(&suelta), nullptr);
  EXPECT_EQ(doc->Busca_Waypoint(file), nullptr);  // a file is no waypoint
  EXPECT_EQ(doc->Busca_Waypoint(nullptr), nullptr);
}

TEST_F(Abrir2, InterchangeDocumentsAreRefusedWithAReason) {
  TStringErr err;
  EXPECT_EQ(doc->Abrir_Perfil_xml(TStringNomFitx((dir / "a.gpx").c_str()), err, nullptr, taNinguno), nullptr);
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(doc->conjuntos.Numero(), 0);
}

TEST_F(Abrir2, PickDistanceFollowsTheInterfaceScale) {
  for (float escala : {1.0f, 2.0f}) {
    SCOPED_TRACE(escala);
    doc.reset();
    Config->UIWindowsScale = escala;
    Config->Pixeles_Seleccion = 0;
    doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
    EXPECT_FLOAT_EQ(Config->Pixeles_Seleccion, 10.0f + 5.0f * escala);
  }
}

}  // namespace
}  // namespace abrir2
