// The document's address services, countries and thermals export.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/movingmap/movil/movil.h"
#include "documento_fixture.h"
#include "elements/maps/mapa.h"
#include "elements/tracks/track/track.h"
#include "elements/vectorfast/mapavectorialfast.h"
#include "foundation/runtime/language/idiomagps.h"
#include "mapdata/geocode/geocode.h"
#include "mapdata/geocode/indicegeocodes.h"
#include "mapdata/indexmap/indicemapas.h"
#include "model/tree/elemsio.h"
#include "ui/controls/calendario.h"

// A named namespace: the test files of this program are compiled together.
namespace geocoding_test {

TPuntoCoord Pos(double lon, double lat) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  return p;
}

// A map that answers addresses as a test tells it, and records what it was
// asked.
class MapaPrueba : public TMapa {
 public:
  MapaPrueba() : TMapa(nullptr) { SetBitVisible(true); }
  bool contiene = true;
  const char* ciudad = nullptr;        // reverse answer; none when null
  std::vector<TPuntoCoord> resultados;  // forward answers
  int preguntas = 0;
  TPuntoCoord refPedida;
  int areaPedida = 0;

  bool Coords_a_Geocode(const TPuntoCoord&, float, TGeoCode& out, int, unsigned short, float, float) override {
    if (!ciudad) return false;
    out.city = ciudad;
    return true;
  }
  int Geocode_a_Coords(TGeoCode& q, VectorP<TGeoCode>& out, int, int, DStringCP&, const TPuntoCoord& ref) override {
    ++preguntas;
    refPedida = ref;
    areaPedida = q.area_id;
    for (const TPuntoCoord& p : resultados) {
      auto* g = new TGeoCode;
      g->coord = p;
      g->city = "Found";
      out.Anyade(g, -1);
    }
    return static_cast<int>(resultados.size());
  }
  bool Punto_Interior(const TPuntoCoord&, float) override { return contiene; }
};

class VectorPrueba : public TMapaVectorialFast {
 public:
  using TMapaVectorialFast::TMapaVectorialFast;
  const char* teclado = nullptr;
  int categoria = -1;
  const char* GetCountryKeyboard() override { return teclado; }
  bool GetNetCategory(const TPuntoCoord&, int& c) override {
    if (categoria < 0) return false;
    c = categoria;
    return true;
  }
};

struct Cajas {
  std::vector<int> respuestas;
  std::vector<std::string> textos;
  std::vector<int> flags;
};

int Caja(void* ctx, const char* text, const char*, int flags, int, const char*) {
  auto& c = *static_cast<Cajas*>(ctx);
  c.textos.push_back(text);
  c.flags.push_back(flags);
  if (c.respuestas.empty()) return TElemsIO::kIDOK;
  const int r = c.respuestas.front();
  c.respuestas.erase(c.respuestas.begin());
  return r;
}

void Texto(TIdiomaSeccion& sec, int n, const char* text) {
  while (sec.Numero() <= n) sec.Anyade_Linea("", "");
  sec.Modifica_Linea(n, text);
}

class Geocoding : public ::testing::Test {
 protected:
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};
  TIndiceMapas indice{nullptr};
  Cajas cajas;

  void SetUp() override {
    doc.indiceMapas = &indice;
    doc.SetCallbackMessageBox(&Caja, &cajas);
    Texto(IdiomaDefGPS.secVeduzIZU, 1, "Title");
    Texto(IdiomaDefGPS.secBalizas, 33, "Add to %s?");
    Texto(IdiomaDefGPS.secBalizas, 34, "Save first");
    Texto(IdiomaDefGPS.secVuelos, 193, "Done");
  }
  void TearDown() override {
    doc.charts.mapaRoutingDefecto = nullptr;
    doc.indiceMapas = nullptr;
  }

  MapaPrueba& Mapa() {
    auto* m = new MapaPrueba;
    TStringErr err;
    doc.charts.Anyade_Chart(*m, err, nullptr, nullptr);
    return *m;
  }
  void Movil(const TPuntoCoord& p) {
    auto* m = new TDatosMovilRivezoRud(nullptr);
    m->SetUltimo(p, TTemps64_UTC());
    doc.flota.Anyade(m);
  }
  std::string Ajuste(const char* key) {
    DString v;
    Config->GetValorStr("Mapa", key, v, "");
    return v.c_str();
  }
};

TEST_F(Geocoding, KindZeroIsAnsweredWithTheCurrentPositionWithoutSearching) {
  MapaPrueba& mapa = Mapa();
  mapa.resultados = {Pos(5, 5)};
  Movil(Pos(2, 41));
  TGeoCode q;
  q.kind = 0;
  q.city = "Here";
  VectorP<TGeoCode> out{2, 2, true};
  DStringCP text;
  EXPECT_EQ(doc.Geocode_a_Coords(q, out, 0, 10, text), 1);
  ASSERT_EQ(out.Numero(), 1);
  EXPECT_TRUE(out[out.Base()].coord == Pos(2, 41));
  EXPECT_EQ(std::string(out[out.Base()].city.c_str()), "Here");
  EXPECT_EQ(mapa.preguntas, 0);

  // Other kinds are searched near the current position, or near their own
  // position with flag 0x100.
  q.kind = 1;
  q.coord = Pos(-3, 40);
  EXPECT_EQ(doc.Geocode_a_Coords(q, out, 0, 10, text), 1);
  EXPECT_TRUE(mapa.refPedida == Pos(2, 41));
  doc.Geocode_a_Coords(q, out, 0x100, 10, text);
  EXPECT_TRUE(mapa.refPedida == Pos(-3, 40));
  EXPECT_EQ(out.Numero(), 3);
}

TEST_F(Geocoding, ReverseGeocodingTakesTheFirstMapThatAnswers) {
  TGeoCode g;
  EXPECT_FALSE(doc.Coords_a_Geocode(Pos(1, 1), 10, g, 0, 0, 0, 0));
  Mapa();
  Mapa().ciudad = "Front";  // added last: in front
  EXPECT_TRUE(doc.Coords_a_Geocode(Pos(1, 1), 10, g, 0, 0, 0, 0));
  EXPECT_EQ(std::string(g.city.c_str()), "Front");
}

TEST_F(Geocoding, StoredAddressIsSearchedAgainOnlyWhenItsPositionIsNotUsable) {
  MapaPrueba& mapa = Mapa();
  TGeoCode g;
  g.coord = Pos(2, 41);
  g.area_id = 7;
  EXPECT_TRUE(doc.ReCalcula_Coord_Geocode(g));
  EXPECT_EQ(mapa.preguntas, 0);

  // Not found: searched again by name, and the old position was not usable.
  TGeoCode lost;
  lost.area_id = 7;
  EXPECT_FALSE(doc.ReCalcula_Coord_Geocode(lost));
  EXPECT_EQ(mapa.preguntas, 2);
  EXPECT_EQ(mapa.areaPedida, -1);

  mapa.resultados = {Pos(3, 42), Pos(4, 43)};
  EXPECT_TRUE(doc.ReCalcula_Coord_Geocode(lost));
  EXPECT_TRUE(lost.coord == Pos(3, 42));
  EXPECT_EQ(std::string(lost.city.c_str()), "Found");
}

TEST_F(Geocoding, CapabilitiesTellPostcodesAndCountries) {
  TMapa mapa(nullptr);
  VectorPrueba rutas(mapa);
  TIndiceGeoCodesMPVF direcciones;
  struct {
    bool routing, postcodes, paises;
    int caps;
  } const tabla[] = {{false, false, false, 0}, {true, false, false, 0}, {true, true, false, 1},
                     {false, false, true, 2},  {true, true, true, 3}};
  for (const auto& f : tabla) {
    doc.charts.mapaRoutingDefecto = f.routing ? &rutas : nullptr;
    rutas.indiceGeoCodes = &direcciones;
    direcciones.numPostcodes = f.postcodes ? 4 : 0;
    indice.paises.Vacia();
    if (f.paises) indice.paises.Anyade(DString("Spain"), -1);
    EXPECT_EQ(doc.GetAdvGeocodingCaps(), f.caps);
  }
}

TEST_F(Geocoding, CountryListPreselectsTheStoredCountryOrForgetsIt) {
  for (const char* p : {"Spain", "Andorra", "France"}) indice.paises.Anyade(DString(p), -1);
  VectorS<DString> lista{4, 4};
  int sel = 99;

  Config->SetValorStr("Mapa", "DefaultCountry", "France", true);
  EXPECT_TRUE(doc.GetCountryList(lista, sel));
  ASSERT_EQ(lista.Numero(), 3);
  EXPECT_EQ(std::string(lista[lista.Base()].c_str()), "Andorra");
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(Ajuste("DefaultCountry"), "France");

  Config->SetValorStr("Mapa", "DefaultCountry", "Italy", true);
  EXPECT_TRUE(doc.GetCountryList(lista, sel));
  EXPECT_EQ(sel, -1);
  EXPECT_EQ(Ajuste("DefaultCountry"), "");
  // Nothing stored: the list is still offered, nothing preselected.
  EXPECT_TRUE(doc.GetCountryList(lista, sel));
  EXPECT_EQ(sel, -1);
  EXPECT_EQ(lista.Numero(), 3);

  // The routing map's second form of the stored country is matched too.
  TMapa mapa(nullptr);
  VectorPrueba rutas(mapa);
  rutas.paises.Anyade(DStringCP("Espanya"), -1);
  rutas.paises2.Anyade(DString("Spain"), -1);
  doc.charts.mapaRoutingDefecto = &rutas;
  Config->SetValorStr("Mapa", "DefaultCountry", "Espanya", true);
  EXPECT_TRUE(doc.GetCountryList(lista, sel));
  EXPECT_EQ(sel, 2);

  // An empty index: no list, nothing preselected.
  indice.paises.Vacia();
  EXPECT_FALSE(doc.GetCountryList(lista, sel));
  EXPECT_EQ(sel, -1);
}

TEST_F(Geocoding, KeyboardsAndNetworkCategory) {
  EXPECT_EQ(doc.GetCountryKeyboard(), nullptr);
  EXPECT_STREQ(doc.GetCountryMapKeyboard(), IdiomaDefGPS.GetKeyboard(0).c_str());
  TMapa sinMapa(nullptr);
  VectorPrueba rutas(sinMapa);
  rutas.teclado = "azerty";
  doc.charts.mapaRoutingDefecto = &rutas;
  EXPECT_STREQ(doc.GetCountryMapKeyboard(), "azerty");

  doc.categoriaRed = 5;
  doc.RefreshNetCategory();
  EXPECT_EQ(doc.categoriaRed, -1);  // no mobile
  MapaPrueba& mapa = Mapa();
  VectorPrueba vector(mapa);
  vector.categoria = 3;
  mapa.mapaVectorialFast = &vector;
  Movil(Pos(2, 41));
  doc.RefreshNetCategory();
  EXPECT_EQ(doc.categoriaRed, 3);
  mapa.contiene = false;
  doc.RefreshNetCategory();
  EXPECT_EQ(doc.categoriaRed, -1);
}

class Termicas : public Geocoding {
 protected:
  TTrack track{nullptr};
  TBalizas* file = nullptr;

  void SetUp() override {
    Geocoding::SetUp();
    for (int i = 0; i < 4; ++i) {
      auto* p = new TPuntVol(nullptr);
      p->coord = Pos(i, 45);
      track.Anyade_Punto(p);
    }
    track.termicas.Anyade({1, 2}, -1);
    file = new TBalizas(nullptr, tbNormal);
    file->nom = "/data/mine.wpt";
    DString msg;
    doc.balizas.Anyade(*file, msg, -1, true);
    doc.balizas.Set_Active(file);
  }
  void Baliza(const char* name) {
    auto* b = new TBaliza(nullptr);
    b->SetShortName(name);
    file->Anyade(*b, -1, false);
  }
};

TEST_F(Termicas, NoOnAFileWithUnsavedWaypointsChangesNothing) {
  Baliza("th1");
  file->SetBitModificado(true);
  cajas.respuestas = {TElemsIO::kIDNO};
  doc.Exporta_Waypoints_Termicas(track);
  EXPECT_EQ(file->Numero(), 1);
  EXPECT_EQ(std::string(file->nom.c_str()), "/data/mine.wpt");
  ASSERT_EQ(cajas.textos.size(), 2u);
  EXPECT_EQ(cajas.textos[0], "Add to mine.wpt?");
  EXPECT_EQ(cajas.flags[0], 35);
  EXPECT_EQ(cajas.textos[1], "Save first");
  EXPECT_EQ(cajas.flags[1], 64);

  cajas.textos.clear();
  cajas.respuestas = {TElemsIO::kIDCANCEL};
  doc.Exporta_Waypoints_Termicas(track);
  EXPECT_EQ(file->Numero(), 1);
  EXPECT_EQ(cajas.textos.size(), 1u);
}

TEST_F(Termicas, YesAddsNoOnASavedFileReplacesAnEmptyFileIsRenamed) {
  Baliza("th1");
  file->SetBitModificado(false);
  cajas.respuestas = {TElemsIO::kIDYES};
  doc.Exporta_Waypoints_Termicas(track);
  ASSERT_EQ(file->Numero(), 2);
  EXPECT_STREQ((*file)[file->Base() + 1].GetShortName(), "th2");
  EXPECT_TRUE((*file)[file->Base() + 1].coord == Pos(1, 45));
  EXPECT_EQ(cajas.textos.back(), "Done");

  file->SetBitModificado(false);
  cajas.respuestas = {TElemsIO::kIDNO};
  doc.Exporta_Waypoints_Termicas(track);
  ASSERT_EQ(file->Numero(), 1);
  EXPECT_STREQ((*file)[file->Base()].GetShortName(), "th1");
  EXPECT_EQ(std::string(file->nom.c_str()), "ThermalWaypoints.WPT");
  EXPECT_TRUE(file->SinFichero());
}

// A track that is loaded and also in the map index is listed once; the
// index alone fills the maximum kind.
class IndiceConDias : public TIndiceMapas {
 public:
  using TIndiceMapas::TIndiceMapas;
  std::vector<TElementoGPS*> entradas;
  int llamadas = 0;
  void GetDatosDiaCalendario(TDatosDiaCalendario& d) override {
    ++llamadas;
    for (TElementoGPS* e : entradas) {
      TDatosDiaCalendario::TObj o;
      o.element = e;
      d.objetos.Anyade(o, -1);
    }
  }
};

TEST_F(Geocoding, CalendarAddsIndexEntriesNotAlreadyLoaded) {
  IndiceConDias dias(nullptr);
  doc.indiceMapas = &dias;
  TTemps64_UTC medio;
  {
    TTempsUTC u;
    Pasa_a_UTC(TTempsLocal(2024, 5, 10, 12, 0, 0), u);
    medio = TTemps64_UTC(u);
  }
  auto* t = new TTrack(nullptr);
  t->nom = "/tracks/a.trk";
  for (int i = 0; i < 2; ++i) {
    auto* p = new TPuntVol(nullptr);
    p->tiempo = medio;
    t->Anyade_Punto(p);
  }
  doc.tracks.Anyade_Trk(*t, -1, true);
  TTrack otro(nullptr), mismo(nullptr);
  otro.nom = "/tracks/b.trk";
  mismo.nom = "/tracks/a.trk";
  dias.entradas = {&mismo, &otro};

  TDatosDiaCalendario d;
  d.fecha = TTempsLocal(2024, 5, 10, 0, 0, 0);
  doc.GetDatosDiaCalendario(d);
  ASSERT_EQ(d.objetos.Numero(), 2);
  EXPECT_EQ(d.objetos[d.objetos.Base()].element, t);
  EXPECT_EQ(d.objetos[d.objetos.Base() + 1].element, &otro);

  TDatosDiaCalendario m;
  m.tipo = TDatosDiaCalendario::eEstMaxima;
  doc.GetDatosDiaCalendario(m);
  EXPECT_EQ(dias.llamadas, 2);
  EXPECT_EQ(m.objetos.Numero(), 2);
}

}  // namespace geocoding_test
