// The virtual folders list what the collections and the file manager hold,
// without owning any of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/carpetas.h"
#include "model/tree/obtenhijosparams.h"
#include "tests/model/tree/element_globals.h"

namespace {

constexpr TEnumCampo kCampoNomListado = 2701;

class TTrackPrueba : public TLeaf {
 public:
  bool actividad;
  TTrackPrueba(TElementoGPS* p, const char* n, bool act) : TLeaf(togTrack, p, n), actividad(act) {}
};

// A collection that owns its elements, filters tracks by activity and makes
// itself their parent when it lists them.
class TColeccion : public TElementoGPSvec {
 public:
  explicit TColeccion(TTipoObjetoGPS k) : TElementoGPSvec(k, nullptr, true) {}
  static bool Pasa(TElementoGPS& e, const TObtenHijosParams* q) {
    auto* t = dynamic_cast<TTrackPrueba*>(&e);
    const int f = q ? q->filtroActividad : 0;
    return !t || f == 0 || (f == 1) == t->actividad;
  }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* q) override {
    for (int i = 0; i < hijos.Numero(); ++i)
      if (Pasa(hijos[i], q)) {
        hijos[i].SetPadre(this);
        out.Anyade(&hijos[i], -1);
      }
    return out.Numero();
  }
  int TieneHijos(TObtenHijosParams* q) const override {
    int n = 0;
    for (int i = 0; i < hijos.Numero(); ++i) n += Pasa(const_cast<TElementoGPS&>(hijos[i]), q);
    return n;
  }
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo&, TStringErr&) override {
    hijos.Anyade(&e, -1);
    e.SetPadre(this);
    return true;
  }
  bool Aceptas_Drag(TElementoGPS&, bool) override { return true; }
};

// A file manager: files, or date groups of files.
class TManagerPrueba : public TColeccion {
 public:
  bool grupo;
  TManagerPrueba(TElementoGPS* p, bool g) : TColeccion(togManagerFiles), grupo(g) { padre = p; }
  bool IsFolder() override { return grupo; }
  TSortBy orden;
  void SetSortBy(const TSortBy& s) override { orden = s; }
};

class TFichero : public TLeaf {
 public:
  explicit TFichero(const char* path) : TLeaf(togTrack, nullptr, path) {}
  TStringNomFitx GetFullPath() const override { return nom; }
};

struct TServiciosPrueba : TServiciosCarpetas {
  std::string path;
  int clears = 0;
  TElementoGPS* CreaManagerFiles(TElementoGPS* parent, TTipoObjetoGPS, const char* p, const char*,
                                 TboolConfig*) override {
    path = p;
    return new TManagerPrueba(parent, true);
  }
  void ClearScan(TElementoGPS&, bool) override { ++clears; }
  bool EsActividad(const TElementoGPS& t) override {
    auto* tp = dynamic_cast<const TTrackPrueba*>(&t);
    return tp && tp->actividad;
  }
  bool Anyade_Submenu_OrderBy(TElementoGPS&, TVectorComandas&, bool) override { return true; }
  bool Desplaza_Orden_hijo_2(TElementoGPS&, TElementoGPS*, int, bool) override { return true; }
};

struct Carpetas : ::testing::Test {
  TElementGlobals globals;
  TFakeRoot root;
  TServiciosPrueba servicios;
  std::unique_ptr<TConfig> config = std::make_unique<TConfig>();
  TColeccion tracks{togCjtoTracks};
  TColeccion rutas{togVecRutas};

  Carpetas() {
    Config = config.get();
    config->Init();
    config->usar_Manager_Files_ = 2;
    TServiciosCarpetas::Set(&servicios);
    tracks.padre = &root;
    rutas.padre = &root;
    for (auto [n, act] : {std::pair{"T-run", true}, {"T-walk", false}, {"T-bike", true}, {"T-hike", false}})
      tracks.hijos.Anyade(new TTrackPrueba(&tracks, n, act), -1);
    rutas.hijos.Anyade(new TLeaf(togRuta, &rutas, "T-ride"), -1);
  }
  ~Carpetas() override {
    TServiciosCarpetas::Set(nullptr);
    Config = nullptr;
  }

  static std::string Names(VectorP<TElementoGPS>& l) {
    std::string s;
    for (int i = 0; i < l.Numero(); ++i) s += (i ? "," : "") + std::string(l[i].nom.c_str());
    return s;
  }
};

TEST_F(Carpetas, ActivitiesListLoadedActivitiesSortedThenStoredFiles) {
  TVecActivities act(&root, tracks);
  EXPECT_EQ(servicios.path, config->GetDirTrackRutas().c_str());
  act.SetSortBy(TSortBy(kCampoNomListado, 1));
  EXPECT_EQ(int(config->SortActivities.campo), kCampoNomListado);
  auto* m = static_cast<TManagerPrueba*>(act.Archivos());
  EXPECT_EQ(m->orden.GetCampo(), kCampoNomListado);
  m->nom = "Stored";
  for (const char* f : {"/d/a.gpx", "/d/b.gpx", "/d/c.gpx"}) m->hijos.Anyade(new TFichero(f), -1);

  struct Case {
    int usar;
    bool archivos;
    const char* names;
    int count;
  } cases[] = {{2, true, "T-bike,T-run,Stored", 5},
               {1, true, "T-bike,T-run,/d/a.gpx,/d/b.gpx,/d/c.gpx", 5},
               {0, true, "T-bike,T-run", 2},
               {2, false, "T-bike,T-run", 2}};
  for (const Case& c : cases) {
    config->usar_Manager_Files_ = c.usar;
    TObtenHijosParams q;
    q.incluirArchivos = c.archivos;
    VectorP<TElementoGPS> l(10, 10, false);
    const int n = act.ObtenHijos_Adv(l, &q);
    EXPECT_EQ(n, l.Numero());
    EXPECT_EQ(Names(l), c.names) << c.usar << c.archivos;
    EXPECT_EQ(act.TieneHijos(&q), c.count) << c.usar << c.archivos;
    for (int i = 0; i < l.Numero(); ++i) EXPECT_EQ(l[i].GetPadre(), &act);
  }
}

TEST_F(Carpetas, TracksAndRoutesSortedTogetherWithoutActivities) {
  TVecTurutas tur(&root, tracks, rutas);
  tur.SetSortBy(TSortBy(kCampoNomListado, 1));
  config->usar_Manager_Files_ = 0;
  VectorP<TElementoGPS> l(10, 10, false);
  tur.ObtenHijos_Adv(l, nullptr);
  EXPECT_EQ(Names(l), "T-hike,T-ride,T-walk");
  EXPECT_EQ(tur.TieneHijos(nullptr), 3);
  EXPECT_EQ(int(config->SortRoutes.campo), kCampoNomListado);
}

// Destroying a folder leaves what it listed alive, owned and parented by its
// collection.
TEST_F(Carpetas, DestroyingAFolderGivesItsListBack) {
  for (int k = 0; k < 2; ++k) {
    auto* f = k == 0 ? static_cast<TCarpetaVirtualGPS*>(new TVecActivities(&root, tracks))
                     : static_cast<TCarpetaVirtualGPS*>(new TVecTurutas(&root, tracks, rutas));
    VectorP<TElementoGPS> l(10, 10, false);
    f->ObtenHijos_Adv(l, nullptr);
    ASSERT_GT(l.Numero(), 2);
    delete f;
    EXPECT_EQ(tracks.hijos.Numero(), 4);
    EXPECT_EQ(rutas.hijos.Numero(), 1);
    for (int i = 0; i < tracks.hijos.Numero(); ++i) EXPECT_EQ(tracks.hijos[i].GetPadre(), &tracks);
    EXPECT_EQ(rutas.hijos[0].GetPadre(), &rutas);
    EXPECT_EQ(tracks.hijos[0].GetMain(), &root);
  }
}

TEST_F(Carpetas, InsertDragAndRemoveGoToTheRightOwner) {
  TVecActivities act(&root, tracks);
  TVecTurutas tur(&root, tracks, rutas);
  TStringErr err;
  TParamsInsertaHijo p;
  auto* route = new TLeaf(togRuta, nullptr, "R2");
  auto* track = new TTrackPrueba(nullptr, "T2", false);
  EXPECT_TRUE(tur.Inserta_Hijo(*route, p, err));
  EXPECT_TRUE(tur.Inserta_Hijo(*track, p, err));
  EXPECT_EQ(route->GetPadre(), &rutas);
  EXPECT_EQ(track->GetPadre(), &tracks);

  EXPECT_TRUE(act.Aceptas_Drag(*track, false));
  EXPECT_FALSE(act.Aceptas_Drag(tracks.hijos[0], false));  // already an activity
  EXPECT_EQ(act.PuedeCopiarCortarPegarBorrar(), 4);

  auto* stored = new TFichero("/d/x.gpx");
  static_cast<TManagerPrueba*>(tur.Archivos())->hijos.Anyade(stored, -1);
  EXPECT_FALSE(tur.Saca_Hijo(*stored));
  EXPECT_TRUE(tur.Saca_Hijo(*route));
  delete route;
  EXPECT_TRUE(act.Busca_Elemento_GPS(act));
  act.ClearManagerFiles(true);
  EXPECT_EQ(servicios.clears, 1);
}

TEST_F(Carpetas, LatestIsTheFirstFileOfTheFirstDateGroup) {
  TVecActivities act(&root, tracks);
  EXPECT_TRUE(act.GetLatest().IsEmpty());
  auto* m = static_cast<TManagerPrueba*>(act.Archivos());
  auto* group = new TManagerPrueba(m, true);
  group->hijos.Anyade(new TFichero("/d/2024/new.gpx"), -1);
  group->hijos.Anyade(new TFichero("/d/2024/old.gpx"), -1);
  m->hijos.Anyade(group, -1);
  EXPECT_EQ(std::string(act.GetLatest().c_str()), "/d/2024/new.gpx");
}

}  // namespace
