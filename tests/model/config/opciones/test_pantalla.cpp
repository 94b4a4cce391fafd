// Display, symbol and colour-table options computed by code.
#include <filesystem>

#include "foundation/files/iterador_fitx.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/stringerr.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/config/opciones/opciones_pantalla.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "model/fields/colorvariable.h"
#include "tests/model/config/opciones/pages_fixture.h"

namespace opciones_test {

namespace {
int respuestaCaja = 0;
std::string preguntaCaja, tituloCaja;
int CajaFalsa(const char* text, const char* caption, int) {
  preguntaCaja = text;
  tituloCaja = caption;
  return respuestaCaja;
}
}  // namespace

class PantallaTest : public PaginasTest {
 protected:
  void SetUp() override {
    PaginasTest::SetUp();
    for (const auto& e : std::filesystem::directory_iterator(platform::DataFolder()))
      if (e.path().extension() == ".hipcolrs") std::filesystem::remove(e.path());
  }
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    PaginasTest::TearDown();
  }
  // A colour table file of the data folder with this display name.
  void Tabla(const char* file, const char* name) {
    TColorVariableHipsometrico t;
    t.SetDefault();
    t.nombre = name;
    TStringNomFitx path(file);
    TColorVariableHipsometrico::SetPath(path);
    TStringErr_i err;
    ASSERT_TRUE(t.GuardaBin(path, err)) << err.c_str();
  }
  void Fichero(const std::string& rel) {
    const std::string path = programa_ + "/" + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  std::vector<std::string> Textos(int codigo) {
    VectorP<TValCampo> list(10, 10, true);
    Get_Lista_Campo_Raro_Pantalla(codigo, list);
    std::vector<std::string> out;
    for (int i = 0; i < list.Numero(); i++) {
      EXPECT_EQ(list[i].number, i);
      out.push_back(list[i].text.c_str());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  TValCampo Valor(int codigo, TEnumCampo campo = 0, const std::string& icono = "") {
    TValCampo v;
    v.text = "stale";
    EXPECT_TRUE(Retorna_Val_Campo_Global0_Raro_Pantalla(codigo, campo, icono, servicios_.Visor(), v)) << codigo;
    return v;
  }
  bool Cambia(int codigo, const char* text, double number = 0) {
    TValCampo v;
    v.text = text;
    v.number = number;
    return Modifica_Campo_Global_Raro_Pantalla(codigo, servicios_.Visor(), v);
  }
};

TEST_F(PantallaTest, ColourTablesShowByNameAndStoreTheirFile) {
  Tabla("a.hipcolrs", "Relief colours");
  Tabla("b.hipcolrs", "");
  std::ofstream(platform::DataFolder() + "/broken.hipcolrs") << "not a table";
  EXPECT_EQ(Textos(57), (std::vector<std::string>{"Relief colours", "b.hipcolrs"}));

  // Chosen by its name, the file is stored; an unnamed one by its file name.
  EXPECT_TRUE(Cambia(57, "Relief colours"));
  EXPECT_STREQ(Config->Hypsometric_Colors.c_str(), "a.hipcolrs");
  EXPECT_EQ(servicios_.guardados.back(), "Colores/Hypsometric_Colors=a.hipcolrs");
  TValCampo v = Valor(57);
  EXPECT_STREQ(v.text.c_str(), "Relief colours");
  EXPECT_STREQ(Get_hipcolrs_fname().c_str(), "Relief colours");
  EXPECT_TRUE(Cambia(57, "b.hipcolrs"));
  EXPECT_STREQ(Config->Hypsometric_Colors.c_str(), "b.hipcolrs");
  v = Valor(57);
  EXPECT_STREQ(v.text.c_str(), "b.hipcolrs");

  // An empty text stores nothing; a file that does not read shows the setting.
  EXPECT_TRUE(Cambia(57, ""));
  EXPECT_STREQ(Config->Hypsometric_Colors.c_str(), "b.hipcolrs");
  Config->Hypsometric_Colors = "broken.hipcolrs";
  EXPECT_STREQ(Get_hipcolrs_fname().c_str(), "broken.hipcolrs");
}

TEST_F(PantallaTest, TwoTablesOfOneNameStoreTheFirstInFolderOrder) {
  Tabla("x1.hipcolrs", "Same");
  Tabla("x2.hipcolrs", "Same");
  EXPECT_EQ(Textos(57), (std::vector<std::string>{"Same", "Same"}));
  TStringNomFitx pattern("*.hipcolrs");
  TColorVariableHipsometrico::SetPath(pattern);
  TIteradorFitx it(pattern);
  ASSERT_TRUE(it.Siguiente());
  const std::string first = it.nom_fitx_ext();
  EXPECT_TRUE(Cambia(57, "Same"));
  EXPECT_EQ(std::string(Config->Hypsometric_Colors.c_str()), first);
}

TEST_F(PantallaTest, CursorPathsLieInTheSymbolArchiveAndComeBackShort) {
  const std::string archive = programa_ + "/symbols/rivezorud.zip/";
  EXPECT_EQ(std::string(Valor(33).text.c_str()), archive + "arrow-01.png");
  Config->Nom_Bitmap_RivezoRudAnim3 = "arrow-09";
  EXPECT_EQ(std::string(Valor(45).text.c_str()), archive + "arrow-09.bmp");
  Config->Nom_Bitmap_RivezoRud3 = "/elsewhere/mine.png";
  EXPECT_STREQ(Valor(33).text.c_str(), "/elsewhere/mine.png");

  // A path inside the archive is stored relative to it; others whole.
  EXPECT_TRUE(Cambia(33, (archive + "arrow-05.png").c_str()));
  EXPECT_STREQ(Config->Nom_Bitmap_RivezoRud3.c_str(), "arrow-05.png");
  EXPECT_TRUE(Cambia(45, "/elsewhere/other.png"));
  EXPECT_STREQ(Config->Nom_Bitmap_RivezoRudAnim3.c_str(), "/elsewhere/other.png");

  servicios_.punteros = {"p1", "p2"};
  EXPECT_EQ(Textos(33), (std::vector<std::string>{"p1", "p2"}));
  // The 3D icon keeps only the file name.
  EXPECT_STREQ(Valor(59).text.c_str(), "sphere_red.3di");
  EXPECT_TRUE(Cambia(59, "/some/folder/cube.3di"));
  EXPECT_STREQ(Config->Nom_3DIcon_RivezoRud_Anim.c_str(), "cube.3di");
}

TEST_F(PantallaTest, FontSizeRoundTripsThroughTheStoredHeight) {
  Config->Balizas_Fuente.SetFontSize(-16);
  EXPECT_EQ(Valor(53).number, 12);
  // Entering 12 stores -16 (not -15, which would show as 11) and shows 12.
  TValCampo v;
  v.number = 12;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Pantalla(53, servicios_.Visor(), v));
  EXPECT_EQ(v.number, -16);
  EXPECT_EQ(Config->Balizas_Fuente.GetFontSize(), -16);
  EXPECT_EQ(Valor(53).number, 12);
  for (int shown = 1; shown <= 72; shown++)
    EXPECT_EQ(TamanyoFuenteVisible(TamanyoFuenteGuardado(shown)), shown) << shown;
  // A cell height and an entry of 0 or below stay as they are.
  EXPECT_EQ(TamanyoFuenteVisible(20), 20);
  EXPECT_EQ(TamanyoFuenteGuardado(-20), -20);
  EXPECT_EQ(TamanyoFuenteGuardado(0), 0);
}

TEST_F(PantallaTest, FontAndColourComeAsTheRecordAndAnUnsignedNumber) {
  Config->Color.SetValorStr("0x00FF0000", true);
  TValCampo v = Valor(54);
  EXPECT_EQ(v.number, 16711680);
  ASSERT_NE(v.pointer, nullptr);
  EXPECT_EQ(v.pointer, &Config->Balizas_Fuente.f2()->lf);
  EXPECT_STREQ(v.text.c_str(), "Arial");
  // The record edited in place is stored with the colour.
  auto* lf = static_cast<LOGFONTW*>(v.pointer);
  lf->lfHeight = -21;
  v.number = 255;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Pantalla(54, servicios_.Visor(), v));
  DString stored;
  ASSERT_TRUE(Config->GetPrivateProfileString2(stored, "Balizas", "Color"));
  EXPECT_STREQ(stored.c_str(), "0x000000FF");
  ASSERT_TRUE(Config->GetPrivateProfileString2(stored, "Balizas", "Fuente"));
  EXPECT_NE(std::string(stored.c_str()).find(" -21 "), std::string::npos) << stored.c_str();
  // A colour with the top byte set stays unsigned.
  v.number = 4278190335.0;  // 0xFF0000FF
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Pantalla(54, servicios_.Visor(), v));
  EXPECT_EQ(Valor(54).number, 4278190335.0);
}

TEST_F(PantallaTest, FileChoicesComeFromTheirProgramFolders) {
  Fichero("symbols/vornalis.zip");
  Fichero("symbols/extra.zip");
  Fichero("symbols/readme.txt");
  Fichero("plugins/OSM/LayersOSMPlugin.xml");
  Fichero("plugins/OSM/night.xml");
  Fichero("plugins/Garmin/g.xml");
  struct Caso {
    int codigo;
    std::vector<std::string> choices;
    const char* key;
  };
  for (const Caso& c : {Caso{55, {"extra.zip", "vornalis.zip"}, "IconosBalizas_Combo_2"},
                        Caso{109, {"extra.zip", "vornalis.zip"}, "CouseTrackIcons_3"},
                        Caso{110, {"LayersOSMPlugin.xml", "night.xml"}, "OSM_Config"},
                        Caso{111, {"g.xml"}, "MP_Config"}}) {
    EXPECT_EQ(Textos(c.codigo), c.choices) << c.codigo;
    // The value is preselected by its text; a change stores the text.
    const std::string chosen = c.choices.back();
    EXPECT_TRUE(Cambia(c.codigo, chosen.c_str()));
    TValCampo v = Valor(c.codigo);
    EXPECT_EQ(std::string(v.text.c_str()), chosen);
    VectorP<TValCampo> list(10, 10, true);
    Get_Lista_Campo_Raro_Pantalla(c.codigo, list);
    for (int i = 0; i < list.Numero(); i++)
      if (list[i].text == v.text) EXPECT_EQ(v.number, list[i].number) << c.codigo;
    DString stored;
    ASSERT_TRUE(Config->GetValorStr("Directorios", c.key, stored, nullptr) ||
                Config->GetValorStr("Config", c.key, stored, nullptr));
    EXPECT_EQ(std::string(stored.c_str()), chosen);
  }
  // The value still shows the setting when its folder is missing.
  std::filesystem::remove_all(programa_ + "/plugins");
  EXPECT_TRUE(Textos(111).empty());
  EXPECT_STREQ(Valor(111).text.c_str(), "g.xml");
}

TEST_F(PantallaTest, ColouringVariableStoresTheFieldAndRecolours) {
  servicios_.camposColor = {"Altitude", "Speed"};
  TValCampo v;
  v.number = 101;
  EXPECT_TRUE(Modifica_Campo_Global_Raro_Pantalla(103, servicios_.Visor(), v));
  EXPECT_EQ(static_cast<int>(Config->Colorear_2), 101);
  ASSERT_EQ(servicios_.comandas.size(), 1u);
  EXPECT_EQ(servicios_.comandas[0].numero, 711);
  v = Valor(103);
  EXPECT_EQ(v.number, 101);
  EXPECT_STREQ(v.text.c_str(), "Speed");
}

TEST_F(PantallaTest, SummaryFieldsShowNamesAndStoreFieldNumbers) {
  const TEnumCampo alpha = RegistraCampo("Test:alpha", "Alpha", TEnumTipoMagnitudes(0), -1, -1, true);
  const TEnumCampo beta = RegistraCampo("Test:beta", "Beta", TEnumTipoMagnitudes(0), -1, -1, true);
  TCampos two;
  two << alpha << beta;
  DString text;
  two >> text;
  Config->Campos_Resumen_Waypoint = text;
  EXPECT_STREQ(Valor(107).text.c_str(), "Alpha,Beta");

  // The names shown, reordered and with a number added, store the fields:
  // the setting never holds display names it could not read back.
  EXPECT_TRUE(Cambia(107, "Beta, Alpha,185"));
  TCampos stored;
  stored << Config->Campos_Resumen_Waypoint.c_str();
  ASSERT_EQ(stored.Numero(), 3) << Config->Campos_Resumen_Waypoint.c_str();
  EXPECT_EQ(stored[0].field, beta);
  EXPECT_EQ(stored[1].field, alpha);
  EXPECT_EQ(stored[2].field, 185);
  // A piece that names no field of the row is refused and nothing changes.
  const std::string before = Config->Campos_Resumen_Waypoint.c_str();
  EXPECT_FALSE(Cambia(107, "Beta,no such field"));
  EXPECT_EQ(std::string(Config->Campos_Resumen_Waypoint.c_str()), before);
  EXPECT_TRUE(Cambia(108, "185,124"));
  EXPECT_STREQ(Config->Campos_Resumen_Track2.c_str(), "185,124");
}

TEST_F(PantallaTest, EnergyModeChangesOnlyWhenConfirmed) {
  for (int m = 0; m < 5; m++) Texto(IdiomaDefGPS.secMenu, 1496 + m, ("mode " + std::to_string(m)).c_str());
  Texto(IdiomaDefGPS.secMenu, 1521, "Set mode 2?");
  Texto(IdiomaDefGPS.secVeduzIZU, 1, "Vornalis");
  EXPECT_EQ(Textos(117), (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3", "mode 4"}));
  EXPECT_STREQ(Valor(117).text.c_str(), "mode 4");
  Set_Application_MessageBox(&CajaFalsa);

  respuestaCaja = 2;  // Cancel
  EXPECT_TRUE(Cambia(117, "", 2));
  EXPECT_EQ(static_cast<int>(Config->Energy_Mode), 4);
  EXPECT_TRUE(servicios_.comandas.empty());
  EXPECT_EQ(preguntaCaja, "Set mode 2?");
  EXPECT_EQ(tituloCaja, "Vornalis");

  respuestaCaja = 1;  // OK
  EXPECT_TRUE(Cambia(117, "", 2));
  EXPECT_EQ(static_cast<int>(Config->Energy_Mode), 2);
  ASSERT_EQ(servicios_.comandas.size(), 2u);
  EXPECT_EQ(servicios_.comandas[0].numero, 4704);
  EXPECT_EQ(servicios_.comandas[1].numero, 164);

  // Outside 0 to 4 the question is empty; confirmed, the number is stored.
  EXPECT_TRUE(Cambia(117, "", 7));
  EXPECT_EQ(preguntaCaja, "");
  EXPECT_EQ(static_cast<int>(Config->Energy_Mode), 7);
  // No box shown (none installed) is no consent.
  Set_Application_MessageBox(nullptr);
  EXPECT_TRUE(Cambia(117, "", 1));
  EXPECT_EQ(static_cast<int>(Config->Energy_Mode), 7);
}

TEST_F(PantallaTest, SmallRows) {
  // Static navigation.
  EXPECT_EQ(Valor(51).number, -1);
  EXPECT_TRUE(Cambia(51, "", 1.9));
  EXPECT_EQ(static_cast<int>(Config->UseStaticNavigation_p), 1);
  // The activity name example of the default track format.
  EXPECT_STREQ(Valor(56).text.c_str(), "f1_20020323_124532");
  EXPECT_FALSE(Cambia(56, "x"));
  // Icon rows: 48 only the icon; 49 and 50 the controller's value too.
  TValCampo v;
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Pantalla(48, 0, "icon.png", servicios_.Visor(), v));
  EXPECT_STREQ(v.file.c_str(), "icon.png");
  EXPECT_STREQ(v.text.c_str(), "");
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Pantalla(49, 10005, "i49.png", servicios_.Visor(), v));
  EXPECT_EQ(servicios_.campoPedido, 10005);
  EXPECT_STREQ(v.text.c_str(), "controller value");
  EXPECT_STREQ(v.file.c_str(), "i49.png");
  EXPECT_FALSE(Cambia(49, "x"));
  // Fixed and empty rows.
  EXPECT_STREQ(Valor(32).text.c_str(), "Voces!!!");
  EXPECT_STREQ(Valor(52).text.c_str(), "");
  EXPECT_FALSE(Cambia(32, "x"));
  EXPECT_FALSE(Cambia(52, "x"));
  EXPECT_TRUE(Cambia(124, "x"));
  // Ids of other families answer nothing.
  TValCampo other;
  other.number = 3;
  EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Pantalla(24, 0, "", servicios_.Visor(), other));
  EXPECT_EQ(other.number, 3);
  EXPECT_FALSE(Modifica_Campo_Global_Raro_Pantalla(500, servicios_.Visor(), other));
  VectorP<TValCampo> list(4, 4, true);
  EXPECT_FALSE(Get_Lista_Campo_Raro_Pantalla(53, list));
}

}  // namespace opciones_test

namespace opciones_test {

// The option computed by code reaches these families and the graphs page.
TEST_F(PantallaTest, OptionsOfTheFamiliesAnswerThroughTheOption) {
  DString command;
  TCampoConfigRaro size(53, 0, "Size", 0, command, std::string(), servicios_.Visor());
  Config->Balizas_Fuente.SetFontSize(-16);
  TValCampo v;
  ASSERT_TRUE(size.Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(v.number, 12);
  DString error;
  v.number = 9;
  EXPECT_TRUE(size.Modifica_Campo_Global(v, error));
  EXPECT_EQ(Config->Balizas_Fuente.GetFontSize(), -12);

  TCampoConfigRaro icon(49, 0, "Icon", 0, command, std::string("i.png"), servicios_.Visor());
  ASSERT_TRUE(icon.Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(servicios_.campoPedido, icon.campo);
  EXPECT_STREQ(v.file.c_str(), "i.png");

  TCampoConfigRaro graphs(70, 0, "Date", 0, command, std::string(), servicios_.Visor());
  v.number = 1.6;
  EXPECT_TRUE(graphs.Modifica_Campo_Global(v, error));
  EXPECT_TRUE(EnIni("IgnorarDia=1"));
  VectorP<TValCampo> list(4, 4, true);
  EXPECT_TRUE(graphs.Get_Lista_Campo(list));
  EXPECT_EQ(list.Numero(), 2);
}

}  // namespace opciones_test
