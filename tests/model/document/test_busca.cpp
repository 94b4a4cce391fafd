// The area search of the search dialog: the map index's data files, the
// waypoints inside indexed waypoint files matched by name or description,
// and the addresses and places that the open maps find for the text.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "documento_fixture.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/datumprovider.h"
#include "elements/maps/mapa.h"
#include "foundation/runtime/monitor.h"
#include "mapdata/geocode/geocode.h"
#include "mapdata/indexmap/indicemapas.h"
#include "tests/foundation/coords/punto_prueba.h"
#include "tests/temp_folder.h"

namespace {

// A LOC file: one waypoint per (id, description, lon, lat).
struct WptLoc {
  const char* id;
  const char* desc;
  double lon, lat;
};
std::string Loc(std::initializer_list<WptLoc> wpts) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<loc version=\"1.0\">\n";
  for (const WptLoc& w : wpts)
    s += std::string("<waypoint><name id=\"") + w.id + "\"><![CDATA[" + w.desc + "]]></name><coord lat=\"" +
         std::to_string(w.lat) + "\" lon=\"" + std::to_string(w.lon) + "\"/></waypoint>\n";
  return s + "</loc>\n";
}

TRectCoord Rect(double w, double s, double e, double n) { return TRectCoord(P(w, s), P(e, n)); }

// Wraps the working datum and asks the monitor to stop at the n-th datum
// conversion, that is while the n-th waypoint of a LOC file is being read.
class DatumQueCancela : public TDatumProvider {
 public:
  DatumQueCancela(TDatumProvider& base, TMonitorProc& mon, int n) : base_(base), mon_(mon), n_(n) {}
  bool Existe(int i) const override { return base_.Existe(i); }
  bool Elipsoide(int i, TElipsoide& out) const override { return base_.Elipsoide(i, out); }
  int Datum_Configurado() const override { return base_.Datum_Configurado(); }
  void Set_Datum_Configurado(int i) override { base_.Set_Datum_Configurado(i); }
  bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr& err) const override {
    if (--n_ == 0) mon_.Cancelar();
    return base_.Transforma_Grados(p, from, to, err);
  }

 private:
  TDatumProvider& base_;
  TMonitorProc& mon_;
  mutable int n_;
};

class Busca : public ::testing::Test {
 protected:
  void SetUp() override { doc.indiceMapas = &indice; }
  void TearDown() override { doc.indiceMapas = nullptr; }

  // Writes the file into the test folder and indexes it with an extent
  // around (lon, lat).
  std::string Indexa(const char* name, int tipo, double lon, double lat, const std::string& contenido = "") {
    const std::string path = dir / name;
    std::ofstream(path, std::ios::binary) << contenido;
    indice.Anyade_Objeto(path.c_str(), tipo, Rect(lon - 0.01, lat - 0.01, lon + 0.01, lat + 0.01));
    return path;
  }
  void Buscar(const TRectCoord& r, const char* text, int flags, TMonitorProc* mon = nullptr) {
    doc.Busca_Lista_Objetos_En(r, 1000.0f, DString(text), res, flags, mon);
  }

  ConfigPropia config;
  TempFolder dir;
  TIndiceMapas indice{nullptr};
  TDatos_Vornalis_PC doc{nullptr};
  VectorP<TItemElemRectRet> res{16, 64, true};
};

TEST(IndiceMapas, AreaSearchByExtentAndNameFilter) {
  TIndiceMapas ix(nullptr);
  ix.Anyade_Objeto("/d/Pyrenees.gpx", 0, Rect(1.0, 42.0, 1.1, 42.1));
  ix.Anyade_Objeto("/d/Alps.gpx", 0, Rect(7.0, 46.0, 7.1, 46.1));
  ix.Anyade_Objeto("/d/Cañón Walk.loc", 3, Rect(1.05, 42.05, 1.2, 42.2));
  ix.Anyade_Objeto("/pyr/other.loc", 3, Rect(1.05, 42.05, 1.2, 42.2));

  struct {
    TRectCoord rect;
    float radius;
    const char* filter;
    std::vector<std::string> found;
  } const casos[] = {
      {Rect(1.08, 42.08, 1.09, 42.09), 1000, "", {"/d/Pyrenees.gpx", "/d/Cañón Walk.loc", "/pyr/other.loc"}},
      {Rect(1.08, 42.08, 1.09, 42.09), 1000, nullptr, {"/d/Pyrenees.gpx", "/d/Cañón Walk.loc", "/pyr/other.loc"}},
      // Only the file name counts, in any case.
      {Rect(1.08, 42.08, 1.09, 42.09), 1000, "PYR", {"/d/Pyrenees.gpx"}},
      {Rect(1.08, 42.08, 1.09, 42.09), 1000, "CAÑÓN", {"/d/Cañón Walk.loc"}},
      {Rect(7.05, 46.05, 7.06, 46.06), 1000, "", {"/d/Alps.gpx"}},
      {Rect(20.0, 10.0, 20.1, 10.1), 1000, "", {}},
      // A radius under half a metre: wherever they lie.
      {Rect(20.0, 10.0, 20.1, 10.1), 0.0f, "gpx", {"/d/Pyrenees.gpx", "/d/Alps.gpx"}},
  };
  for (const auto& c : casos) {
    VectorP<TItemElemRectRet> out(16, 64, true);
    ix.Busca_Lista_Objetos_En(c.rect, c.radius, c.filter, out);
    std::vector<std::string> got;
    for (int i = out.Base(); i < out.Base() + out.Numero(); ++i) got.push_back(out[i].path.c_str());
    EXPECT_EQ(got, c.found) << (c.filter ? c.filter : "(null)") << " radius " << c.radius;
  }
}

TEST(IndiceMapas, ResultsCarryKindExtentAndName) {
  TIndiceMapas ix(nullptr);
  const TRectCoord extent = Rect(1.0, 42.0, 1.1, 42.1);
  ix.Anyade_Objeto("/d/sub/walk.loc", 3, extent);
  VectorP<TItemElemRectRet> out(16, 64, true);
  ix.Busca_Lista_Objetos_En(extent, 1000, "", out);
  ASSERT_EQ(out.Numero(), 1);
  TItemElemRectRet& r = out[out.Base()];
  EXPECT_EQ(r.Tipo, 3);
  EXPECT_EQ(r.Rect, extent);
  EXPECT_DOUBLE_EQ(r.Escala, 0.0);
  EXPECT_STREQ(r.GetNom(), "walk.loc");
  r.Nombre = "Shown";
  EXPECT_STREQ(r.GetNom(), "Shown");

  // A copy keeps what the result says but links no element and takes no
  // extent: the search that copies it sets those.
  TElementoGPS enlace(togBalizas, nullptr);
  r.Enlace = &enlace;
  r.Dist_Busqueda = 12.5f;
  TItemElemRectRet copia(r);
  EXPECT_STREQ(copia.path.c_str(), "/d/sub/walk.loc");
  EXPECT_EQ(copia.Tipo, 3);
  EXPECT_STREQ(copia.GetNom(), "Shown");
  EXPECT_FLOAT_EQ(copia.Dist_Busqueda, 12.5f);
  EXPECT_EQ(copia.Enlace, nullptr);
  EXPECT_FALSE(copia.Rect.lleno);
}

TEST_F(Busca, EmptyTextOrNoOptionRunsOnlyTheIndexStep) {
  Indexa("caches.loc", 3, 2.0, 41.0, Loc({{"GC1", "Old mill", 2.0, 41.0}}));
  Indexa("walk.gpx", 0, 2.0, 41.0);
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "", TDatos_Vornalis_PC::kBuscaEnBalizas);
  EXPECT_EQ(res.Numero(), 2);
  res.Vacia();
  // "mill" is in no file name; without the option the waypoints are not read.
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "MILL", 0);
  EXPECT_EQ(res.Numero(), 0);
  // No index: nothing.
  doc.indiceMapas = nullptr;
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "", 128);
  EXPECT_EQ(res.Numero(), 0);
}

TEST_F(Busca, WaypointsMatchedByNameOrDescriptionIgnoringCase) {
  const std::string a = Indexa("caches.loc", 3, 2.0, 41.0,
                               Loc({{"GC1", "Old Mill by the river", 2.001, 41.002},
                                    {"GCMILL", "Bridge", 2.003, 41.004},
                                    {"GC3", "Église du moulin", 2.005, 41.006},
                                    {"GC4", "Chapel", 2.007, 41.008}}));
  Indexa("walk.gpx", 0, 2.0, 41.0);
  // Unreadable, and outside the area: both skipped without a trace.
  Indexa("broken.loc", 3, 2.0, 41.0, "<loc><waypoint>");
  Indexa("far.loc", 3, 9.0, 45.0, Loc({{"GCFAR", "Mill far away", 9.0, 45.0}}));

  TMonitorProc mon;
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "mill", 128, &mon);
  ASSERT_EQ(res.Numero(), 2);
  EXPECT_STREQ(res[res.Base()].GetNom(), "GC1  Old Mill by the river");
  EXPECT_STREQ(res[res.Base() + 1].GetNom(), "GCMILL  Bridge");
  for (int i = res.Base(); i < res.Base() + res.Numero(); ++i) {
    EXPECT_EQ(res[i].path, TStringNomFitx(a.c_str()));
    EXPECT_EQ(res[i].Tipo, 3);
    EXPECT_EQ(res[i].Enlace, nullptr);
  }
  // Each result's extent is its waypoint's spot, not the file's extent.
  EXPECT_TRUE(res[res.Base()].Rect.Solo_1_Punto());
  EXPECT_TRUE(res[res.Base()].Rect.Punto_Interior(P(2.001, 41.002)));
  EXPECT_FALSE(res[res.Base()].Rect.Punto_Interior(P(2.003, 41.004)));
  // One step per entry of the area: two waypoint files (one unreadable)
  // and a track.
  EXPECT_EQ(int64_t(mon.position), 3);

  // Accented letters match in either case.
  res.Vacia();
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "église", 128);
  ASSERT_EQ(res.Numero(), 1);
  EXPECT_STREQ(res[res.Base()].GetNom(), "GC3  Église du moulin");
}

TEST_F(Busca, WaypointPartStopsAtAThousandResults) {
  std::string loc = "<loc>";
  for (int i = 0; i < 1200; ++i)
    loc += "<waypoint><name>Cairn " + std::to_string(i) + "</name><coord lat=\"41\" lon=\"2\"/></waypoint>";
  loc += "</loc>";
  Indexa("cairns.loc", 3, 2.0, 41.0, loc);
  Indexa("cairns2.loc", 3, 2.0, 41.0, loc);
  // The index step itself is not limited, and counts towards the limit.
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "CAIRN", 128);
  ASSERT_EQ(res.Numero(), TDatos_Vornalis_PC::kMaxResultadosBusca);
  EXPECT_STREQ(res[res.Base()].GetNom(), "cairns.loc");
  EXPECT_STREQ(res[res.Base() + 2].GetNom(), "Cairn 0  ");
}

TEST_F(Busca, StopRequestEndsTheWaypointPartAndKeepsWhatWasFound) {
  Indexa("a.loc", 3, 2.0, 41.0, Loc({{"Mill A1", "", 2.0, 41.0}, {"Mill A2", "", 2.0, 41.0}}));
  Indexa("b.loc", 3, 2.0, 41.0, Loc({{"Mill B1", "", 2.0, 41.0}, {"Mill B2", "", 2.0, 41.0}}));

  // Asked to stop before: only the index step runs.
  TMonitorProc parado;
  parado.Cancelar();
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "a.loc", 128, &parado);
  EXPECT_EQ(res.Numero(), 1);

  // Asked to stop while the second file is read: the first file's matches
  // stay, the second's are not taken.
  res.Vacia();
  TMonitorProc mon;
  TDatumProvider& base = Datum_Provider();
  DatumQueCancela cancela(base, mon, 3);
  Set_Datum_Provider(&cancela);
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "MILL", 128, &mon);
  Set_Datum_Provider(Datum_Provider_Registrado() == &cancela ? nullptr : Datum_Provider_Registrado());
  std::vector<std::string> got;
  for (int i = res.Base(); i < res.Base() + res.Numero(); ++i) got.push_back(res[i].GetNom());
  EXPECT_EQ(got, (std::vector<std::string>{"Mill A1  ", "Mill A2  "}));
}

// An open map whose address answers a test gives for each question, and
// which records every question as "country|city|street|number|name|kind".
class MapaDirecciones : public TMapa {
 public:
  MapaDirecciones() : TMapa(nullptr) { SetBitVisible(true); }
  std::function<std::vector<TGeoCode>(const TGeoCode&)> responde;
  std::vector<std::string> preguntas;
  std::vector<int> maximos;

  int Geocode_a_Coords(TGeoCode& q, VectorP<TGeoCode>& out, int, int max, DStringCP&, const TPuntoCoord&) override {
    preguntas.push_back(std::string(q.country.c_str()) + "|" + q.city.c_str() + "|" + q.street.c_str() + "|" +
                        std::to_string(q.streetnum) + "|" + q.name.c_str() + "|" + std::to_string(q.kind));
    maximos.push_back(max);
    int n = 0;
    for (const TGeoCode& g : responde ? responde(q) : std::vector<TGeoCode>{}) {
      auto* r = new TGeoCode(g);
      r->SetPadre(this);
      out.Anyade(r, -1);
      ++n;
    }
    return n;
  }
};

TGeoCode Direccion(const char* country, const char* city, const char* street, const char* poi, double lon,
                   double lat, const char* source) {
  TGeoCode g;
  g.country = country;
  g.city = city;
  g.street = street;
  g.poi_name = poi;
  if (lon < 900) g.coord = P(lon, lat);
  g.source = source;
  return g;
}
// An answer with no text and no position: nothing to list.
constexpr double kSinPosicion = 999;

class BuscaDirecciones : public Busca {
 protected:
  void SetUp() override {
    Busca::SetUp();
    auto* m = new MapaDirecciones;
    TStringErr err;
    doc.charts.Anyade_Chart(*m, err, nullptr, nullptr);
    mapa = m;
  }
  std::vector<std::string> Nombres() const {
    std::vector<std::string> got;
    for (int i = res.Base(); i < res.Base() + res.Numero(); ++i) got.push_back(res[i].GetNom());
    return got;
  }
  MapaDirecciones* mapa = nullptr;
};

TEST_F(BuscaDirecciones, TypedAddressIsSearchedInEveryCountryOfTheList) {
  indice.paises.Anyade(DString("France"), -1);
  indice.paises.Anyade(DString("Andorra"), -1);
  mapa->responde = [](const TGeoCode& q) {
    std::vector<TGeoCode> r;
    if (DString(q.country.c_str()) == "Andorra" && DString(q.street.c_str()) == "Main St") {
      r.push_back(Direccion("Andorra", "Canillo", "Main St", "", 1.6, 42.56, "/maps/and.mpvf"));
      r.push_back(Direccion("", "", "", "", kSinPosicion, 0, "/maps/and.mpvf"));
      // Its position is lost and no map finds it again.
      r.push_back(Direccion("Andorra", "Canillo", "Lost Rd", "", 500, 0, "/maps/and.mpvf"));
    }
    return r;
  };
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "Canillo, Main St, 12", TDatos_Vornalis_PC::kBuscaDireccionEnPaises);

  // Sorted countries, each asked for the parsed address, at most 100
  // answers; the lost answer is asked again (by area, then by name).
  EXPECT_EQ(mapa->preguntas,
            (std::vector<std::string>{"Andorra|Canillo|Main St|12||11", "Andorra|Canillo|Lost Rd|-1||1",
                                      "Andorra|Canillo|Lost Rd|-1||1", "France|Canillo|Main St|12||11"}));
  EXPECT_EQ(mapa->maximos, (std::vector<int>{100, 1, 1, 100}));

  ASSERT_EQ(Nombres(), (std::vector<std::string>{"Andorra  Canillo  Main St  ", "Andorra  Canillo  Lost Rd  "}));
  const TItemElemRectRet& r = res[res.Base()];
  EXPECT_EQ(r.Tipo, 60);
  EXPECT_STREQ(r.path.c_str(), "/maps/and.mpvf");
  EXPECT_TRUE(r.Rect.Solo_1_Punto());
  EXPECT_TRUE(r.Rect.Punto_Interior(P(1.6, 42.56)));
  EXPECT_FALSE(res[res.Base() + 1].Rect.lleno);
}

TEST_F(BuscaDirecciones, PlaceFoundDirectlyTakesItsRefinedPosition) {
  mapa->responde = [](const TGeoCode& q) {
    std::vector<TGeoCode> r;
    if (DString(q.name.c_str()) == "Old Mill") {
      r.push_back(Direccion("", "Canillo", "", "Old Mill", 1.6, 42.5, "/maps/and.mpvf"));
      r.push_back(Direccion("", "", "", "", kSinPosicion, 0, "/maps/and.mpvf"));
      // A road the map could not name.
      r.push_back(Direccion("", "", "", "", 1.61, 42.51, "/maps/and.mpvf"));
      r.back().name = "...";
      r.push_back(Direccion("", "Ordino", "", "Mill Inn", 1.53, 42.55, "/maps/ord.mpvf"));
    } else if (DString(q.poi_name.c_str()) == "Old Mill") {
      // Asked again, the first place is found exactly, twice.
      r.push_back(Direccion("", "Canillo", "", "Old Mill", 1.6012, 42.5034, "/maps/and.mpvf"));
      r.push_back(Direccion("", "Canillo", "", "Old Mill", 3.0, 43.0, "/maps/and.mpvf"));
    }
    return r;
  };
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "Old Mill", TDatos_Vornalis_PC::kBuscaDireccionDirecta);

  EXPECT_EQ(mapa->preguntas[0], "|||-1|Old Mill|11");
  EXPECT_EQ(mapa->maximos, (std::vector<int>{100, 10, 10}));
  ASSERT_EQ(Nombres(), (std::vector<std::string>{"Canillo    Old Mill", "Ordino    Mill Inn"}));
  for (int i = res.Base(); i < res.Base() + res.Numero(); ++i) {
    EXPECT_EQ(res[i].Tipo, 66);
    // The map that gave the answer, which outlives the search.
    EXPECT_EQ(res[i].Enlace, mapa);
  }
  const TItemElemRectRet& molino = res[res.Base()];
  EXPECT_STREQ(molino.path.c_str(), "/maps/and.mpvf");
  EXPECT_TRUE(molino.Rect.Punto_Interior(P(1.6012, 42.5034)));
  EXPECT_FALSE(molino.Rect.Punto_Interior(P(1.6, 42.5)));
  EXPECT_FALSE(molino.Rect.Punto_Interior(P(3.0, 43.0)));
  // Not found again: its own position.
  EXPECT_STREQ(res[res.Base() + 1].path.c_str(), "/maps/ord.mpvf");
  EXPECT_TRUE(res[res.Base() + 1].Rect.Punto_Interior(P(1.53, 42.55)));
}

TEST_F(BuscaDirecciones, AddressSearchesIgnoreTheLimitAndTheStopRequest) {
  indice.paises.Anyade(DString("Andorra"), -1);
  mapa->responde = [](const TGeoCode& q) {
    std::vector<TGeoCode> r;
    if (q.city.IsEmpty() && q.name.IsEmpty()) return r;
    r.push_back(Direccion("", "Canillo", "", "", 1.6, 42.5, "/maps/and.mpvf"));
    return r;
  };
  Indexa("mill.loc", 3, 2.0, 41.0, Loc({{"Mill", "", 2.0, 41.0}}));
  const int todas = TDatos_Vornalis_PC::kBuscaEnBalizas | TDatos_Vornalis_PC::kBuscaDireccionEnPaises |
                    TDatos_Vornalis_PC::kBuscaDireccionDirecta;

  struct {
    const char* caso;
    bool parado;
    int previos;
    int flags;
    const char* text;
    std::vector<int> tipos;
  } const casos[] = {
      {"all parts in order", false, 0, todas, "mill", {3, 3, 60, 66}},
      {"stopped", true, 0, todas, "mill", {3, 60, 66}},
      {"full", false, TDatos_Vornalis_PC::kMaxResultadosBusca, todas, "mill", {3, 60, 66}},
      {"only the direct search", false, 0, TDatos_Vornalis_PC::kBuscaDireccionDirecta, "Canillo", {66}},
      {"empty text", false, 0, todas, "", {3}},
  };
  for (const auto& c : casos) {
    res.Vacia();
    for (int i = 0; i < c.previos; ++i) res.Anyade(new TItemElemRectRet, -1);
    TMonitorProc mon;
    if (c.parado) mon.Cancelar();
    Buscar(Rect(1.9, 40.9, 2.1, 41.1), c.text, c.flags, &mon);
    std::vector<int> tipos;
    for (int i = res.Base() + c.previos; i < res.Base() + res.Numero(); ++i) tipos.push_back(res[i].Tipo);
    EXPECT_EQ(tipos, c.tipos) << c.caso;
  }

  // Without a map index the open maps are still asked.
  doc.indiceMapas = nullptr;
  res.Vacia();
  Buscar(Rect(1.9, 40.9, 2.1, 41.1), "Canillo", TDatos_Vornalis_PC::kBuscaDireccionDirecta);
  EXPECT_EQ(res.Numero(), 1);
}

}  // namespace
