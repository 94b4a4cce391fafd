#include "mapdata/geocode/geocode.h"

#include <gtest/gtest.h>

#include <string>

#include "../../foundation/runtime/language/idioma_gps_file.h"
#include "../../model/tree/cachebmp_fake.h"
#include "../../temp_folder.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizas.h"
#include "foundation/coords/rectcoord.h"
#include "platform/folders.h"

namespace {

TPuntoCoord Punto(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  p.SetAltura(alt);
  return p;
}

std::string S(const DString& d) { return d.c_str(); }

// A record with every text filled, the street split into its parts.
TGeoCode Completo() {
  TGeoCode g;
  g.coord = Punto(2.1734, 41.3851, 120.75f);
  g.kind = 8;
  g.country = "Spain";
  g.city = "Barcelona";
  g.street = "Carrer de Mallorca";
  g.prefix = "Carrer de";
  g.street_short = "Mallorca";
  g.suffix = "Nord";
  g.postcode = "08013";
  g.poi_name = "Bakery";
  g.poi_info = "open";
  g.streetnum = 401;
  g.name = "Shop";
  g.source = "Catalonia";
  g.short_name = "S1";
  return g;
}

class GeoCodeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
  }
};

TEST_F(GeoCodeTest, EmptyingKeepsPostcodePoiInfoAndShortNameAndCopyLeavesTheUnsharedFields) {
  TGeoCode g = Completo();
  g.time = 50;
  g.aux_flag1 = g.aux_flag2 = true;
  g.aux_number = 9;
  g.distance = 3.5;
  g.Vacia();
  EXPECT_EQ(g.kind, 1);
  EXPECT_TRUE(g.coord.EsNULL());
  EXPECT_EQ(S(g.city), "");
  EXPECT_EQ(S(g.name), "");
  EXPECT_EQ(S(g.postcode), "08013");
  EXPECT_EQ(S(g.poi_info), "open");
  EXPECT_EQ(S(g.short_name), "S1");
  EXPECT_EQ(g.streetnum, -1);
  EXPECT_EQ(g.time, -1);
  EXPECT_EQ(g.distance, -1);
  EXPECT_FALSE(g.aux_flag2);
  EXPECT_EQ(g.aux_number, 0);

  TGeoCode a = Completo();
  a.time = 77;
  a.aux_flag1 = a.aux_flag2 = true;
  a.aux_number = 5;
  a.nom = "element";
  TGeoCode b;
  b = a;
  EXPECT_EQ(S(b.street), "Carrer de Mallorca");
  EXPECT_EQ(S(b.short_name), "S1");
  EXPECT_EQ(b.streetnum, 401);
  EXPECT_EQ(S(b.nom), "element");
  EXPECT_TRUE(b.aux_flag1);
  EXPECT_EQ(b.time, -1);
  EXPECT_FALSE(b.aux_flag2);
  EXPECT_EQ(b.aux_number, 0);
  EXPECT_EQ(b.Tipo_Obj(), togGeoCode);

  const TGeoCode c(a);
  EXPECT_EQ(S(c.city), "Barcelona");
  EXPECT_NE(c.Tipo_Obj(), togGeoCode);
}

TEST_F(GeoCodeTest, EqualityComparesThePositionOnly) {
  TGeoCode a = Completo(), b;
  b.coord = a.coord;
  EXPECT_TRUE(a == b);
  b.coord = Punto(2.1735, 41.3851);
  EXPECT_FALSE(a == b);
}

TEST_F(GeoCodeTest, WptgLineRoundTripsAndRebuildsTheStreetFromItsParts) {
  const TGeoCode a = Completo();
  DString line("x");
  a.Guarda_Str_wptg(line);
  const std::string t = S(line);
  ASSERT_EQ(t.substr(0, 1), "x");
  EXPECT_EQ(std::count(t.begin(), t.end(), '|'), 16);
  EXPECT_EQ(t.back(), '|');
  // Column 4 is left empty when the short name is filled.
  EXPECT_NE(t.find("|Barcelona||Carrer de|Mallorca|Nord|08013|Bakery|open|401|Shop|Catalonia|S1|120.75000000|"),
            std::string::npos)
      << t;

  TGeoCode b;
  ASSERT_TRUE(b.Lee_Str_wptg(DString(t.c_str() + 1)));
  EXPECT_TRUE(b.coord == a.coord);
  EXPECT_EQ(b.coord.GetAltura(), 120.0f);  // decimals dropped
  EXPECT_EQ(b.kind, 8);
  EXPECT_EQ(S(b.street), "Carrer de Mallorca Nord");
  EXPECT_EQ(S(b.postcode), "08013");
  EXPECT_EQ(S(b.poi_info), "open");
  EXPECT_EQ(b.streetnum, 401);
  EXPECT_EQ(S(b.name), "Shop");
  EXPECT_EQ(S(b.source), "Catalonia");
  EXPECT_EQ(S(b.short_name), "S1");
}

TEST_F(GeoCodeTest, WptgLineShortOrShiftedColumns) {
  TGeoCode g = Completo();
  // Twelve columns: refused, nothing changed.
  EXPECT_FALSE(g.Lee_Str_wptg(DString("A 1 2|1|c|d|e|f|g|h|i|j|k|12|")));
  EXPECT_EQ(S(g.city), "Barcelona");

  // Thirteen columns, the line end still on: the optional ones keep their
  // values; hex kind.
  ASSERT_TRUE(g.Lee_Str_wptg(DString("A 1 2|0x0B|Fr|Paris|Rue|||||||notnum|N|\r\n")));
  EXPECT_EQ(g.kind, 11);
  EXPECT_EQ(S(g.city), "Paris");
  EXPECT_EQ(S(g.street), "Rue");
  EXPECT_EQ(g.streetnum, 0);
  EXPECT_EQ(S(g.source), "Catalonia");
  EXPECT_EQ(S(g.short_name), "S1");

  // A "|" inside the name is written as it is and shifts later columns.
  TGeoCode a = Completo();
  a.name = "A|B";
  DString line;
  a.Guarda_Str_wptg(line);
  TGeoCode b;
  ASSERT_TRUE(b.Lee_Str_wptg(line));
  EXPECT_EQ(S(b.name), "A");
  EXPECT_EQ(S(b.source), "B");
  EXPECT_EQ(S(b.short_name), "Catalonia");
}

TEST_F(GeoCodeTest, KilometrePointTexts) {
  struct Caso {
    int pk;
    float metres;
    bool ok;
    const char* text;
  } casos[] = {
      {0, 1500, true, "1.5"}, {12, 5, true, "12+005"}, {12, 45.9f, true, "12+045"},
      {-1, -1, false, ""},    {12, -1, true, "12+000"},
  };
  for (const Caso& c : casos) {
    TGeoCode g;
    g.pk = c.pk;
    g.pk_metres = c.metres;
    DString out("old");
    EXPECT_EQ(g.A_StrPk(out), c.ok) << c.pk << " " << c.metres;
    EXPECT_EQ(S(out), c.text) << c.pk << " " << c.metres;
  }
}

TEST_F(GeoCodeTest, AddressAndOneLineTexts) {
  TGeoCode g;
  g.street = "Main St";
  g.streetnum = 0;
  g.number_first = 1;
  g.number_last = 99;
  DString a;
  g.GetAddress(a);
  EXPECT_EQ(S(a), "Main St, [1-99]  ");
  g.streetnum = 7;
  g.pk = 3;
  g.pk_metres = 20;
  g.poi_name = "Cafe";
  a.Vacia();
  g.GetAddress(a);
  EXPECT_EQ(S(a), "Main St, 7, 3+020Cafe");

  TGeoCode t;
  t.country = "Fr";
  t.city = "Paris";
  t.postcode = "75001";
  t.street_short = "Rivoli";
  t.prefix = "Rue de";
  t.streetnum = 4;
  t.poi_name = "Louvre";
  DString out;
  EXPECT_TRUE(t.A_StrCurt(out));
  // The number and the POI name each bring their separator.
  EXPECT_EQ(S(out), "Fr  Paris (75001)  Rue de Rivoli  4    Louvre");
  t.district = "Centre";
  t.number_first = 2;
  t.number_last = 8;
  EXPECT_TRUE(t.A_StrTot(out, true, "/"));
  EXPECT_EQ(S(out), "Fr/Centre/(Paris, 75001)/Rue de Rivoli/4/[2-8]  /Louvre");

  TGeoCode n;
  n.name = "Only name";
  EXPECT_TRUE(n.A_StrTot(out));
  EXPECT_EQ(S(out), "Only name");

  TGeoCode p;
  EXPECT_FALSE(p.A_StrTot(out));
  p.coord = Punto(1.5, 42.5);
  DString esperado;
  p.coord.Coord_a_String(esperado, false, -1);
  ASSERT_FALSE(esperado.IsEmpty());
  EXPECT_TRUE(p.A_StrTot(out));
  EXPECT_EQ(S(out), S(esperado));

  DString c;
  t.GetCity(c);
  EXPECT_EQ(S(c), "Paris (75001)");
  t.GetPais(c);
  EXPECT_EQ(S(c), "Fr");
  TGeoCode solo;
  solo.prefix = "Av.";
  solo.GetCompleteStreet(c);
  EXPECT_EQ(S(c), "Av. ");
}

TEST_F(GeoCodeTest, FreeTextAndParameterText) {
  TGeoCode g;
  g.kind = 8;
  EXPECT_TRUE(g.ParseString(DString("  Lyon ")));
  EXPECT_EQ(S(g.city), "Lyon");
  EXPECT_EQ(g.kind, 8);
  EXPECT_TRUE(g.ParseString(DString("Lyon, Rue Neuve ,12")));
  EXPECT_EQ(S(g.street), "Rue Neuve");
  EXPECT_EQ(g.streetnum, 12);
  EXPECT_EQ(g.kind, 11);
  EXPECT_FALSE(g.ParseString(DString("")));
  EXPECT_EQ(S(g.city), "Lyon");

  TGeoCode p = Completo();
  p.Lee_StrParams(DString("country=Spain;city=Girona\r\npk=12.7"));
  EXPECT_EQ(S(p.country), "Spain");
  EXPECT_EQ(S(p.city), "Girona");
  EXPECT_EQ(p.pk, 12);
  EXPECT_EQ(p.streetnum, 0);
  EXPECT_EQ(S(p.street), "");
  EXPECT_EQ(S(p.postcode), "");
  p.Lee_StrParams(DString("street=Gran Via;streetnum=33;pk=1e30"));
  EXPECT_EQ(S(p.street), "Gran Via");
  EXPECT_EQ(p.streetnum, 33);
  EXPECT_EQ(p.pk, -1);
}

TEST_F(GeoCodeTest, ConversionsFromWaypointAndCoordinate) {
  TBalizas lista(nullptr, tbNormal);
  lista.nom = "Trip";
  TBaliza* b = new TBaliza(nullptr);
  b->SetShortName("A1");
  b->SetDescription("Bridge");
  b->coord = Punto(3, 40);
  lista.Anyade(*b, -1, false);

  TGeoCode g;
  g.city = "kept";
  g = *b;
  EXPECT_EQ(S(g.name), "A1 Bridge");
  EXPECT_EQ(S(g.short_name), "A1");
  EXPECT_EQ(g.kind, 7);
  EXPECT_TRUE(g.coord == b->coord);
  EXPECT_EQ(S(g.source), "Trip");
  EXPECT_EQ(S(g.nom), S(b->GetFullPath()));
  EXPECT_EQ(S(g.city), "kept");

  TGeoCode c;
  c = Punto(-1, 38);
  DString esperado;
  Punto(-1, 38).Coord_a_String(esperado, false, -1);
  EXPECT_EQ(c.kind, 10);
  EXPECT_EQ(S(c.name), S(esperado));
}

TEST_F(GeoCodeTest, MergeTakesFilledTextsAndPositiveIds) {
  TGeoCode t = Completo();
  t.section_id = 4;
  TGeoCode s;
  s.city = "Madrid";
  s.aux_text = "x";
  s.short_name = "ignored";
  s.cross_street = "ignored";
  s.section_id = 0;
  s.area_id = 9;
  s.streetnum = -1;
  FusionaGeocodes(t, s);
  EXPECT_EQ(S(t.city), "Madrid");
  EXPECT_EQ(S(t.country), "Spain");
  EXPECT_EQ(S(t.aux_text), "x");
  EXPECT_EQ(S(t.short_name), "S1");
  EXPECT_EQ(S(t.cross_street), "");
  EXPECT_EQ(t.section_id, 4);
  EXPECT_EQ(t.area_id, 9);
  EXPECT_EQ(t.streetnum, 401);
}

TEST_F(GeoCodeTest, ElementNameBoundsAndSymbol) {
  TGeoCode g = Completo();
  DString n;
  g.Nom__Elemento(n);
  EXPECT_EQ(S(n), "Shop");
  g.kind = 5;
  g.Nom__Elemento(n);
  EXPECT_EQ(S(n), "RivezoRud 109");
  THintElementoParams h;
  g.Hint_Elemento(h);
  EXPECT_EQ(S(h.texto), "RivezoRud 109");
  EXPECT_EQ(g.CoordPtr(0), &g.coord);
  TRectCoord r;
  EXPECT_TRUE(g.Incre_Extremos(r));

  // No bitmap cache: no symbol.
  EXPECT_EQ(TGeoCode().CalculaSimbolo(), nullptr);

  TFakeCacheBMP cache;
  const std::string home = std::string(platform::ProgramFolder()) + "/symbols/geocodes.zip!Home.png";
  TDibIG& dib = cache.Put(home, 2, 2, [](int, int) { return 0u; });
  TElementoGPS::TParamsGetIcon p;
  EXPECT_TRUE(g.GetIconEx(p));
  EXPECT_EQ(p.image, &dib);

  // A symbol not found is looked up once.
  TGeoCode h4;
  h4.kind = 4;
  EXPECT_EQ(h4.CalculaSimbolo(), nullptr);
  EXPECT_EQ(h4.CalculaSimbolo(), nullptr);
  ASSERT_EQ(cache.loaded.size(), 2u);
  EXPECT_NE(cache.loaded[1].find("geocodes.zip!Historic.png"), std::string::npos);
}

}  // namespace
