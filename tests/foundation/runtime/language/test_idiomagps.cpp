// The program's language definition over a language file with every
// section, loaded into the one global definition.
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace idiomagps_test {

using idioma_gps_test::Load;
using idioma_gps_test::Overrides;

// The settings the definition reads, as the tests set them.
struct Settings {
  int language = 0;
  std::string activated = "111111111111111111111";
  int edition = 1;
  bool plotter = false;
};
Settings g;

class LanguageGPS : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    g = Settings();
    TEntornoIdiomaGPS e;
    e.IdiomaActual = [] { return g.language; };
    e.IdiomasActivados = [] { return g.activated.c_str(); };
    e.Edicion = [] { return g.edition; };
    e.EdicionPlotter = [] { return g.plotter; };
    TIdiomaDefGPS::SetEntorno(e);
    Titulo_Vorna_GPS = "Vornalis Terv";
    Titulo_Vorna_GPS_Dominant.Vacia();
  }
  void TearDown() override {
    TIdiomaDefGPS::SetEntorno(TEntornoIdiomaGPS());
    Titulo_Vorna_GPS.Vacia();
    Titulo_Vorna_GPS_Dominant.Vacia();
  }
  std::string Path() const { return dir_ / "idioma.def"; }

  TempFolder dir_;
};

TEST_F(LanguageGPS, LoadsEverySectionInItsPlace) {
  ASSERT_TRUE(Load(Path()));
  TIdiomaDefGPS& d = IdiomaDefGPS;
  EXPECT_TRUE(d.cargado);
  ASSERT_EQ(d.sections.Numero(), 27);
  // Each member is registered at its letter, and reads its own section.
  EXPECT_STREQ(d.secVuelos[26].c_str(), "Vuelos 26");
  EXPECT_STREQ(d.secMenu[2405].c_str(), "Menu 2405");
  EXPECT_STREQ(d.secSyncro[3].c_str(), "Syncro 3");
  struct Ref {
    const char* text;
    const char* expected;
  } refs[] = {
      {"{B4}", "Windows 4"},        {"{E7}", "VeduzIZU 7"},  {"{H1587}", "Menu 1587"},
      {"{M60}", "Comunicaciones 60"},  // tagged F, reached by position
      {"{R17}", "RivezoRud 17"},    {"{V2}", "3D 2"},        {"{Z9}", "Querzan 9"},
  };
  for (const Ref& r : refs) {
    DString t(r.text);
    d.Sustituye_Id_Idioma(t);
    EXPECT_STREQ(t.c_str(), r.expected) << r.text;
  }
  EXPECT_EQ(d.secComunicaciones.tag, 'F');
  EXPECT_EQ(d.secSyncro.tag, 'a');
  // The title over line 1, and line 20 kept.
  EXPECT_STREQ(d.secVeduzIZU[1].c_str(), "Vornalis Terv");
  ASSERT_NE(d.secVeduzIZU.textoLinea20, nullptr);
  EXPECT_STREQ(d.secVeduzIZU.textoLinea20, "VeduzIZU 20");
}

TEST_F(LanguageGPS, OffersOnlyTheActivatedLanguages) {
  g.activated = "101";
  ASSERT_TRUE(Load(Path()));
  EXPECT_EQ(IdiomaDefGPS.Numero_Idiomas(), 3);
  EXPECT_STREQ(IdiomaDefGPS.Nombre_Idioma(0).c_str(), "English");
  EXPECT_TRUE(IdiomaDefGPS.Nombre_Idioma(1).IsEmpty());
  EXPECT_STREQ(IdiomaDefGPS.Nombre_Idioma(2).c_str(), "Deutsch");
}

// The texts given to the lower libraries stay theirs when the language
// changes: the section lines they came from are freed by the next read.
TEST_F(LanguageGPS, LowerLibrariesKeepTheirTextsAcrossAReload) {
  ASSERT_TRUE(Load(Path()));
  EXPECT_STREQ(TFitxUtils::GetIdiomaMsgs1(), "Rutas 39");
  EXPECT_STREQ(TFitxUtils::GetIdiomaMsgs2(), "Rutas 40");
  ASSERT_TRUE(IdiomaDefGPS.Cambia_Idioma(1));
  EXPECT_STREQ(TFitxUtils::GetIdiomaMsgs1(), "Rutas 39");
  TStringErr err;
  err.Set(TStringErr::eNoInternet, "", nullptr);
  err.Reported();
  EXPECT_STREQ(err.c_str(), "VeduzIZU 373");
}

TEST_F(LanguageGPS, EditionVocabulary) {
  const Overrides file = {{"Macros", {{0, {"%VUELO%", "vuelo"}}, {1, {"%MAPA%", "mapa"}}}},
                          {"Vuelos", {{5, {"", "Mi %VUELO% y mi %MAPA%"}}}}};
  struct Case {
    int edition;
    bool plotter;
    const char* text;
  } cases[] = {
      {0, false, "Mi vuelo y mi mapa"},  // Syla: the file's own macros
      {1, false, "Mi track y mi mapa"},
      {4, false, "Mi track y mi mapa"},
      {1, true, "Mi ploteo y mi carta"},
  };
  for (const Case& c : cases) {
    g.edition = c.edition;
    g.plotter = c.plotter;
    ASSERT_TRUE(Load(Path(), file));
    EXPECT_STREQ(IdiomaDefGPS.secVuelos[5].c_str(), c.text) << c.edition << c.plotter;
  }
}

TEST_F(LanguageGPS, AlternativeProductName) {
  const Overrides file = {{"Menu", {{3, {"", "About Vornalis"}}}}, {"Balizas", {{2, {"", "Vornalis waypoints"}}}}};
  struct Case {
    const char* dominant;
    const char* menu3;
    const char* balizas2;
  } cases[] = {
      {"", "About Vornalis", "Vornalis waypoints"},
      {"Vornalis Pro", "About Vornalis", "Vornalis waypoints"},
      {"Trailmate", "About Trailmate", "Trailmate waypoints"},
  };
  for (const Case& c : cases) {
    Titulo_Vorna_GPS_Dominant = c.dominant;
    ASSERT_TRUE(Load(Path(), file));
    EXPECT_STREQ(IdiomaDefGPS.secMenu[3].c_str(), c.menu3) << c.dominant;
    EXPECT_STREQ(IdiomaDefGPS.secBalizas[2].c_str(), c.balizas2) << c.dominant;
  }
}

TEST_F(LanguageGPS, LanguageCodes) {
  const TIdiomaDefGPS& d = IdiomaDefGPS;
  struct Num {
    int language;
    const char* code;
  } nums[] = {{0, "en"}, {1, "es"}, {9, "ar"}, {12, "tk"}, {18, "ru"}, {19, "en"}, {500, "en"}};
  for (const Num& n : nums) EXPECT_STREQ(d.NomCurtIdioma2(n.language).c_str(), n.code) << n.language;
  g.language = 17;
  EXPECT_STREQ(d.NomCurtIdioma2(-1).c_str(), "nl");

  struct Code {
    const char* text;
    int language;
    const char* after;
  } codes[] = {{"es_ES", 1, "es"}, {"EN", 0, "en"}, {"pt_BR", 6, "pt"}, {"xx", -1, "xx"}, {"", -1, ""}};
  for (const Code& c : codes) {
    DString t(c.text);
    EXPECT_EQ(d.NomCurt2Idioma(t), c.language) << c.text;
    EXPECT_STREQ(t.c_str(), c.after) << c.text;
  }

  g.language = 11;
  EXPECT_STREQ(d.ExtraFontsName(-1).c_str(), "simhei");
  EXPECT_STREQ(d.ExtraFontsName(14).c_str(), "FreeSans");
  EXPECT_TRUE(d.ExtraFontsName(0).IsEmpty());
  EXPECT_EQ(d.DeviceLanguage(), -1);
}

TEST_F(LanguageGPS, MissingFileFailsAndSaysWhy) {
  ASSERT_TRUE(Load(Path()));
  IdiomaDefGPS.cargado = false;
  DString file((dir_ / "absent.def").c_str());
  std::remove(TIdiomaDef::PathCache().c_str());
  EXPECT_FALSE(IdiomaDefGPS.Init2(0, file, 0, 0));
  EXPECT_FALSE(IdiomaDefGPS.cargado);
  EXPECT_TRUE(file.StartsWith("File idioma.def not found!")) << file.c_str();
  EXPECT_EQ(IdiomaDefGPS.secVeduzIZU.textoLinea20, nullptr);
}

}  // namespace idiomagps_test
