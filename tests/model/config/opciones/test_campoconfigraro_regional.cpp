// Regional options: coordinate system and projection, datums, the language
// of the program, the track filters, the time zone and summer time.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proylatlon.h"
#include "foundation/coords/proylista.h"
#include "foundation/runtime/clockset.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/timezones.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/model/config/opciones/raro_fixture.h"
#include "tests/temp_folder.h"

namespace {

// Four languages: one with an accelerator sign and more after its "|", and
// one whose name is empty.
bool CargaIdiomas(const TempFolder& dir) {
  std::string text = idioma_gps_test::FileText();
  const std::string from = "\"Deutsch|de|65001|1\"\r\n";
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), "\"De&utsch|de|65001|1\"\r\n\"|xx|65001|1\"\r\n");
  const std::string path = dir / "idiomas.lng";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::remove(TIdiomaDef::PathCache().c_str());
  DString file(path.c_str());
  return IdiomaDefGPS.Init2(0, file, 0, 0);
}

class RaroRegional : public RaroTest {
 protected:
  void SetUp() override {
    RaroTest::SetUp();
    ASSERT_TRUE(CargaIdiomas(dir_));
    ASSERT_GE(IdiomaDefGPS.Numero_Idiomas(), 4);
    bool summer = false;
    Get_HoraLocal_Data(bias_, summer);
  }
  void TearDown() override {
    Set_HoraLocal_Dif(bias_);
    RaroTest::TearDown();
  }
  static std::string SinFiltro() { return Texto_Idioma("Vuelos", 253, "All"); }

  TempFolder dir_;
  TDifTemps bias_;
};

TEST_F(RaroRegional, LanguagesOfferedAndChosen) {
  auto o = Opcion(31);
  const std::vector<std::string> languages = {"0:English", "1:Espanol", "2:Deutsch"};
  EXPECT_EQ(Choices(*o), languages);
  Config->num_idioma = 2;
  TValCampo v = Valor(*o);
  EXPECT_EQ(v.number, 2);
  EXPECT_STREQ(v.text.c_str(), "Deutsch");

  // The language in use: nothing happens, and the answer is yes.
  EXPECT_TRUE(Cambia(*o, 2));
  EXPECT_TRUE(servicios_.calls.empty());
  EXPECT_TRUE(Cambia(*o, 1.9));
  EXPECT_EQ(int(Config->num_idioma), 1);
  EXPECT_EQ(servicios_.calls, std::vector<std::string>{"language 1"});
}

TEST_F(RaroRegional, LanguageFilterOfTracks) {
  auto o = Opcion(100);
  std::vector<std::string> expected = {"-1:" + SinFiltro(), "0:English", "1:Espanol", "2:Deutsch"};
  EXPECT_EQ(Choices(*o), expected);

  Config->Filtro_Categoria_Idioma3 = -1;
  TValCampo v = Valor(*o);
  EXPECT_EQ(v.number, -1);
  EXPECT_EQ(std::string(v.text.c_str()), SinFiltro());

  // -2 stands for the program's language: stored as that at the first look.
  Config->num_idioma = 1;
  Config->Filtro_Categoria_Idioma3 = -2;
  v = Valor(*o);
  EXPECT_EQ(v.number, 1);
  EXPECT_STREQ(v.text.c_str(), "Espanol");
  EXPECT_EQ(int(Config->Filtro_Categoria_Idioma3), 1);

  EXPECT_TRUE(Cambia(*o, 2));
  EXPECT_EQ(int(Config->Filtro_Categoria_Idioma3), 2);
  EXPECT_TRUE(servicios_.calls.empty());
}

TEST_F(RaroRegional, CategoryFilterFollowsTheOptionsField) {
  auto cycling = Opcion(101, 0, 405);
  Config->Filtro_Categoria_Ciclability = -1;
  TValCampo v = Valor(*cycling);
  EXPECT_EQ(v.number, -1);
  EXPECT_EQ(std::string(v.text.c_str()), SinFiltro());
  const std::vector<std::string> choices = Choices(*cycling);
  ASSERT_GE(choices.size(), 2u);
  EXPECT_EQ(choices[0], "-1:" + SinFiltro());

  EXPECT_TRUE(Cambia(*cycling, 2));
  EXPECT_EQ(int(Config->Filtro_Categoria_Ciclability), 2);
  EXPECT_EQ(int(Config->Filtro_Categoria_Idioma3), -1);
  v = Valor(*cycling);
  EXPECT_EQ(v.number, 2);
  EXPECT_FALSE(v.text.IsEmpty());
  EXPECT_NE(std::string(v.text.c_str()), SinFiltro());

  // A field of no category: the language filter.
  auto other = Opcion(101, 0, 0, "Raro categoria");
  EXPECT_TRUE(Cambia(*other, 1));
  EXPECT_EQ(int(Config->Filtro_Categoria_Idioma3), 1);
  EXPECT_EQ(int(Config->Filtro_Categoria_Ciclability), 2);
}

TEST_F(RaroRegional, CoordinateSystemTakesTheProjectionsPreferredDatum) {
  TListaProyecciones& catalogue = Lista_Proyecciones();
  auto* preferring = new TProyeccionLatLon();
  preferring->tipo = static_cast<EProyeccion>(901);
  preferring->datumPreferido = 5;
  catalogue.Anyade(preferring);
  auto* none = new TProyeccionLatLon();
  none->tipo = static_cast<EProyeccion>(902);
  catalogue.Anyade(none);

  auto system = Opcion(29);
  const std::vector<std::string> choices = Choices(*system);
  EXPECT_NE(std::find(choices.begin(), choices.end(), "901:" + std::string(preferring->Nombre_Trad())), choices.end());

  Config->DatumDisplay = 3;
  EXPECT_TRUE(Cambia(*system, 901));
  EXPECT_EQ(int(Config->Sistema), 901);
  EXPECT_EQ(int(Config->DatumDisplay), 5);
  TValCampo v = Valor(*system);
  EXPECT_EQ(v.number, 901);
  EXPECT_STREQ(v.text.c_str(), preferring->Nombre_Trad());
  EXPECT_TRUE(Cambia(*system, 902));
  EXPECT_EQ(int(Config->DatumDisplay), 0);
  // A code the catalogue does not know leaves the datum as it was.
  Config->DatumDisplay = 4;
  EXPECT_TRUE(Cambia(*system, 77777));
  EXPECT_EQ(int(Config->Sistema), 77777);
  EXPECT_EQ(int(Config->DatumDisplay), 4);

  auto primary = Opcion(58);
  EXPECT_EQ(Choices(*primary), choices);
  EXPECT_TRUE(Cambia(*primary, 901));
  EXPECT_STREQ(static_cast<DString>(Config->PrimaryProjection).c_str(), "901");
  EXPECT_EQ(Valor(*primary).number, 901);
  Config->PrimaryProjection = "";
  EXPECT_EQ(Valor(*primary).number, 0);
}

TEST_F(RaroRegional, DatumsForShowingAndForWorking) {
  auto display = Opcion(30);
  auto working = Opcion(44);
  const std::vector<std::string> choices = Choices(*display);
  ASSERT_FALSE(choices.empty());
  EXPECT_EQ(choices[0], "0:WGS 84");  // the recent datum first
  EXPECT_EQ(Choices(*working), choices);

  Config->DatumDisplay = 3;
  EXPECT_TRUE(Cambia(*display, 0, "WGS 84"));
  EXPECT_EQ(int(Config->DatumDisplay), 0);
  TValCampo v = Valor(*display);
  EXPECT_EQ(v.number, 0);
  EXPECT_STREQ(v.text.c_str(), "WGS 84");

  EXPECT_TRUE(Cambia(*working, 0, "WGS 84"));
  EXPECT_EQ(servicios_.calls, std::vector<std::string>{"datum 0"});
  EXPECT_STREQ(Valor(*working).text.c_str(), "WGS 84");
}

TEST_F(RaroRegional, TimeZoneOfOneHourEastAndSummerTime) {
  VectorS<TTimezone> zones(50, 50);
  TTimezones::GetList(zones);
  int plusOne = -1;
  for (int i = 0; i < zones.Numero(); ++i)
    if (zones[i].offset == 1.0f) plusOne = i;
  ASSERT_GE(plusOne, 0);
  const TTimezone zone = zones[plusOne];

  auto o = Opcion(42);
  EXPECT_EQ(static_cast<int>(Choices(*o).size()), zones.Numero());
  EXPECT_TRUE(Cambia(*o, zone.id));
  TDifTemps bias;
  bool summer = false;
  Get_HoraLocal_Data(bias, summer);
  EXPECT_EQ(bias.segs, -3600);

  bool answer = false;
  TValCampo v = Valor(*o, &answer, zone.id);
  EXPECT_TRUE(answer);
  EXPECT_STREQ(v.text.c_str(), zone.name.c_str());
  EXPECT_EQ(v.number, zone.id);
  DString hours;
  TDifTemps(3600).A_str_Hora(hours, true, true, false, false, false);
  EXPECT_STREQ(Valor(*o, nullptr, -12345).text.c_str(), hours.c_str());

  // An identifier of no zone: offset 0.
  EXPECT_TRUE(Cambia(*o, -12345));
  Get_HoraLocal_Data(bias, summer);
  EXPECT_EQ(bias.segs, 0);

  auto s = Opcion(46);
  EXPECT_TRUE(Choices(*s, &answer).empty());
  EXPECT_FALSE(answer);
  EXPECT_TRUE(Cambia(*s, 0.05));
  EXPECT_FALSE(bool(Config->TimeZoneAutoSummer));
  EXPECT_TRUE(Cambia(*s, 0.5));
  EXPECT_TRUE(bool(Config->TimeZoneAutoSummer));
  Get_HoraLocal_Data(bias, summer);
  EXPECT_EQ(Valor(*s).number, summer ? 1 : 0);
}

}  // namespace
