// Pages of the options window read from a description: what is kept and
// skipped, the rows a page lists, visibility expressions, search, changes
// and defaults, and the options file that reload reads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/config/opciones/campoconfigadv.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "tests/model/config/opciones/opciones_fixture.h"

namespace {

class ConfigManagerPaginas : public OpcionesTest {
 protected:
  void SetUp() override {
    OpcionesTest::SetUp();
    config_->ProgrammType = 1;
    main_ = std::make_unique<TConfigManagerMain>(nullptr);
  }
  void TearDown() override {
    main_.reset();
    TConfigManager::SetCreaCampoConfigRaro(nullptr);
    Set_Servicios_Opciones_Raro(nullptr);
    OpcionesTest::TearDown();
  }
  // Reads a description given as text into the root page.
  bool Lee(const std::string& xml, TStringErr& err) {
    TItemXML root;
    TGestorXML reader;
    reader.compactaAtributos = true;
    if (!reader.Lee_Str(DString(xml.c_str()), root, err, nullptr)) return false;
    return main_->Lee_XML(root, err);
  }
  void Lee(const std::string& xml) {
    TStringErr err;
    ASSERT_TRUE(Lee(xml, err)) << err.c_str();
  }
  // The names of the rows the page lists.
  static std::string Filas(TConfigManager& page) {
    TCampos c;
    page.Obten_Campos_Props(c);
    std::string out;
    for (int i = 0; i < c.Numero(); ++i) {
      DString name;
      Nombre_Campo(c[i].field, name);
      out += (out.empty() ? "" : ",") + Txt(name);
    }
    return out;
  }
  std::unique_ptr<TConfigManagerMain> main_;
};

TEST_F(ConfigManagerPaginas, SkippedEntriesTakeNoPosition) {
  Config->SetValorStr("General", "usar_Joystick", "1", true);
  Lee(R"(<TConfigManager name="Root">
    <Property name="A" type="6" c1="General" c2="usar_Joystick"/>
    <Property name="Other platform" type="1" c1="S" c2="K" platform="2"/>
    <Property name="Syla only" type="1" c1="S" c2="K" prodvers="8"/>
    <Property name="Always" type="1" c1="S" c2="K2" prodvers="4"/>
    <Property name="Never" type="1" c1="S" c2="K3" prodvers="2"/>
    <Property name="Needs A" type="1" c1="S" c2="K4" visible="i1"/>
    <Other name="ignored"/>
  </TConfigManager>)");
  EXPECT_EQ(main_->properties.Numero(), 3);
  EXPECT_EQ(Filas(*main_), "A,Always,Needs A");
  Config->SetValorStr("General", "usar_Joystick", "0", true);
  EXPECT_EQ(Filas(*main_), "A,Always");

  // The Syla edition keeps its own entries.
  config_->ProgrammType = 0;
  main_->Vacia();
  Lee(R"(<TConfigManager><Property name="Syla only" type="1" c1="S" c2="K" prodvers="8"/></TConfigManager>)");
  EXPECT_EQ(main_->properties.Numero(), 1);
}

TEST_F(ConfigManagerPaginas, VisibilityTerms) {
  DString sink;  // settings made by name for the test
  Config->GetValorStr("P", "a", sink, "0");
  Config->GetValorStr("P", "b", sink, "1.7");
  Config->GetValorStr("P", "c", sink, "hello");
  Lee(R"(<TConfigManager>
    <Property name="a" type="5" c1="P" c2="a"/>
    <Property name="b" type="5" c1="P" c2="b"/>
    <Property name="c" type="5" c1="P" c2="c"/>
  </TConfigManager>)");
  struct Caso {
    const char* expr;
    int pos;
    bool value;
  } const casos[] = {
      {"", -1, true},
      {"0", -1, false},
      {"i2==1", -1, true},        // 1.7 truncates to 1
      {"i2!=1", -1, false},
      {"i1", -1, false},           // "0"
      {"s3", -1, true},
      {"s3==hello", -1, true},
      {"s3==Hello", -1, false},
      {"s9", -1, true},            // no such option
      {"I1", 0, true},             // nothing before the first option
      {"I1==1", 2, true},          // the option before the third
      {"I2", 2, false},
      {"i1+s3", -1, true},
      {"i1*s3", -1, false},
      {"s3*i2*0", -1, false},
      {"i1+0+i2", -1, true},
      {"x", -1, true},             // any other term
      {"i2~1", -1, true},
      {"i99999999999999999999", -1, true},  // no such option, however large
  };
  for (const auto& c : casos)
    EXPECT_EQ(main_->EvaluaVisibleEx(DString(c.expr), c.pos), c.value) << c.expr << " at " << c.pos;
}

TEST_F(ConfigManagerPaginas, HiddenPageListedOnlyAfterASearch) {
  Lee(R"(<TConfigManager>
    <TConfigManager name="Hidden" visible="0" id="h"><Property name="Wind" type="1" c1="S" c2="K"/></TConfigManager>
    <TConfigManager name="Shown" id="s" upok="0" idIcon="7" timerInterval="500" command="12">
      <Property name="Rain" type="1" c1="S" c2="K2"/>
      <Property name="Snow" type="1" c1="S" c2="K3"/>
    </TConfigManager>
  </TConfigManager>)");
  ASSERT_EQ(main_->pages.Numero(), 2);
  EXPECT_EQ(Filas(*main_), "Shown");
  VectorP<TElementoGPS> children(4, 4, false);
  EXPECT_EQ(main_->ObtenHijos_Adv(children, nullptr), 1);
  EXPECT_EQ(main_->TieneHijos(nullptr), 2);
  TConfigManager& shown = main_->pages[1];
  EXPECT_FALSE(shown.PropsGotoParentOk());
  EXPECT_EQ(shown.GetTimerInterval(), 500);
  TElementoGPS::TParamsGetIcon icon;
  shown.GetIconEx(icon);
  EXPECT_EQ(icon.iconIndex, 7);
  main_->pages[0].GetIconEx(icon);
  EXPECT_EQ(icon.iconIndex, 19);
  EXPECT_EQ(main_->Retorna_Val_Campo_Elemento(shown.campoPagina), &shown);

  // The search text in upper case, as the form passes it.
  main_->SetSearchFilter(DString("WIND"));
  EXPECT_EQ(Filas(*main_), "Hidden");
  EXPECT_EQ(Filas(main_->pages[0]), "Wind");
  // A page whose name matches shows whole.
  main_->SetSearchFilter(DString("SHOWN"));
  EXPECT_EQ(Filas(*main_), "Shown");
  EXPECT_EQ(Filas(shown), "Rain,Snow");
  main_->SetSearchFilter(DString("SNOW"));
  EXPECT_EQ(Filas(shown), "Snow");
  EXPECT_EQ(main_->SetSearchFilter(DString("NOTHING AT ALL")), 0);
  EXPECT_FALSE(main_->IsVisible());
}

TEST_F(ConfigManagerPaginas, ValuesOfTheUsersUnitOnly) {
  UnidadUsuario(1, 11);
  Lee(R"(<TConfigManager><Property name="Dist" type="1" c1="TiempoReal" c2="Distancia_Linea_Proa" mag="1">
      <Value id="1" Text="any unit" unit="0"/>
      <Value id="2" Text="kilometres" unit="11"/>
      <Value id="3" Text="miles" unit="12"/>
      <Value id="4" Text="hidden" visible="0"/>
      <Value id="5" Text="other platform" platform="2"/>
    </Property></TConfigManager>)");
  auto& o = static_cast<TCampoConfigAdv&>(main_->properties[0]);
  ASSERT_EQ(o.valores.Numero(), 2);
  EXPECT_EQ(Txt(o.valores[0].text), "any unit");
  EXPECT_EQ(Txt(o.valores[1].text), "kilometres");
}

TEST_F(ConfigManagerPaginas, SectionWithoutKeyStopsReading) {
  const std::string xml = R"(<TConfigManager>
    <Property name="First" type="1" c1="S" c2="K"/>
    <TConfigManager name="Inner"><Property name="Broken" type="1" c1="Colores"/></TConfigManager>
    <Property name="Never read" type="1" c1="S" c2="K9"/>
  </TConfigManager>)";
  TStringErr err;
  EXPECT_FALSE(Lee(xml, err));
  EXPECT_STREQ(err.c_str(), "c2 no definido, name=Broken c1=Colores");
  EXPECT_EQ(main_->properties.Numero(), 1);
  EXPECT_EQ(main_->pages.Numero(), 1);

  // Through the file: the reader's message wraps it.
  const std::string path = platform::DataFolder() + "/broken.cxml";
  std::ofstream(path) << xml;
  main_->Vacia();
  main_->SetXMLOptionsPath(TStringNomFitx(path.c_str()));
  TStringErr fileErr;
  EXPECT_FALSE(main_->Load_XML(fileErr));
  EXPECT_STREQ(fileErr.c_str(), "Error reading xml options c2 no definido, name=Broken c1=Colores");
  main_->SetXMLOptionsPath(TStringNomFitx((platform::DataFolder() + "/missing.cxml").c_str()));
  EXPECT_FALSE(main_->Load_XML(fileErr));
  EXPECT_FALSE(fileErr.IsEmpty());
}

TEST_F(ConfigManagerPaginas, RootNameNeverChangesTheOptionsFile) {
  TStringNomFitx initial;
  main_->GetXMLOptionsPath(initial);
  EXPECT_TRUE(std::string(initial.c_str()).ends_with("/options.cxml"));
  EXPECT_STREQ(main_->nom.c_str(), initial.c_str());

  const std::string path = platform::DataFolder() + "/named.cxml";
  std::ofstream(path) << R"(<TConfigManager name="My options"><Property name="A" type="1" c1="S" c2="K"/></TConfigManager>)";
  main_->SetXMLOptionsPath(TStringNomFitx(path.c_str()));
  TStringErr err;
  ASSERT_TRUE(main_->Load_XML(err)) << err.c_str();
  EXPECT_STREQ(main_->nom.c_str(), "My options");
  // Reloading reads the same file again.
  main_->Vacia();
  ASSERT_TRUE(main_->Load_XML(err)) << err.c_str();
  EXPECT_EQ(main_->properties.Numero(), 1);
  TStringNomFitx after;
  main_->GetXMLOptionsPath(after);
  EXPECT_EQ(std::string(after.c_str()), path);
}

TEST_F(ConfigManagerPaginas, ComputedOptionsThroughTheFactory) {
  const std::string xml = R"(<TConfigManager>
    <Property name="Computed" extype="24" aux="2"/>
    <Property name="Plain" type="6" c1="General" c2="usar_Joystick" visible="i1"/>
  </TConfigManager>)";
  Lee(xml);
  EXPECT_EQ(main_->properties.Numero(), 1);  // no factory: skipped
  main_->Vacia();
  struct Fijo : TCampoConfigBase {
    explicit Fijo(int code) : TCampoConfigBase(nullptr) {
      campo = RegistraCampo((DString("Test::Raro") << code).c_str(), "Computed", TEnumTipoMagnitudes(22), -1, -1, true);
    }
    bool Retorna_Val_Campo_Global0(TValCampo& v, bool) override {
      v.number = 1;
      return true;
    }
    bool Modifica_Campo_Global(TValCampo&, DString&) override { return true; }
  };
  TConfigManager::SetCreaCampoConfigRaro([](int extype, int aux, DString&, TEnumCampo, DString&, DString&,
                                            TVisor_Vornalis_Comun*) -> TCampoConfigBase* {
    return new Fijo(extype * 10 + aux);
  });
  Lee(xml);
  ASSERT_EQ(main_->properties.Numero(), 2);
  EXPECT_EQ(Filas(*main_), "Computed,Plain");
}

TEST_F(ConfigManagerPaginas, ChangesReachTheSettingsAndTheController) {
  Lee(R"(<TConfigManager>
    <Property name="Joystick" type="6" c1="General" c2="usar_Joystick" auxparam="x restartSW"/>
    <Property name="Edition" type="1" c1="General" c2="ProgrammType"/>
    <TConfigManager name="Colours"><Property name="Background" type="11" c1="Colores" c2="Color_Fondo_Mapa"/></TConfigManager>
  </TConfigManager>)");
  struct Contador : TServiciosOpcionesRaro {
    int restarts = 0, editions = 0, stores = 0;
    bool Config_SetValorStr(TVisor_Vornalis_Comun*, const char* s, const char* k, const char* t) override {
      ++stores;
      return Config->SetValorStr(s, k, t, true);
    }
    void AvisarReinicioRequerido(TVisor_Vornalis_Comun*) override { ++restarts; }
    void Actu_ProgrammType(TVisor_Vornalis_Comun*) override { ++editions; }
  } ops;
  const int& restarts = ops.restarts;
  const int& editions = ops.editions;
  const int& stores = ops.stores;
  Set_Servicios_Opciones_Raro(&ops);
  int fake = 0;
  main_->visor = reinterpret_cast<TVisor_Vornalis_Comun*>(&fake);
  for (int i = 0; i < main_->properties.Numero(); ++i) main_->properties[i].visor = main_->visor;
  main_->pages[0].properties[0].visor = main_->visor;

  TStringErr err;
  TValCampo on;
  on.number = 1;
  ASSERT_TRUE(main_->Modifica_Campo_Global2(main_->properties[0].campo, on, err));
  EXPECT_EQ(Valor("General", "usar_Joystick"), "1");
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(editions, 0);
  TValCampo zero;
  zero.number = 0;
  ASSERT_TRUE(main_->Modifica_Campo_Global2(main_->properties[1].campo, zero, err));
  EXPECT_EQ(editions, 1);
  // A field of a sub-page is found from the root.
  TValCampo red;
  red.number = 255;
  ASSERT_TRUE(main_->Modifica_Campo_Global2(main_->pages[0].properties[0].campo, red, err));
  EXPECT_EQ(Guardado("Colores", "Color_Fondo_Mapa"), "0x000000FF");
  EXPECT_EQ(stores, 3);
  EXPECT_FALSE(main_->Modifica_Campo_Global2(999999, red, err));

  // Restoring: "/all" on the root resets only its own options.
  main_->Predeterminar(0, "/all");
  EXPECT_EQ(Valor("General", "usar_Joystick"), "0");
  EXPECT_EQ(Valor("General", "ProgrammType"), "1");
  EXPECT_EQ(Guardado("Colores", "Color_Fondo_Mapa"), "0x000000FF");
  main_->SetByDefault();
  EXPECT_EQ(Guardado("Colores", "Color_Fondo_Mapa"), "0x00FFFFFF");
  EXPECT_EQ(main_->PuedeEmpilarPropUndo(main_->properties[0].campo), 0);
}

TEST_F(ConfigManagerPaginas, PageLookUps) {
  Lee(R"(<TConfigManager>
    <TConfigManager name="A" id="a"><TConfigManager name="A1" id="deep"><Property name="X" type="1" c1="S" c2="X"/></TConfigManager></TConfigManager>
    <TConfigManager name="B" id="deep"/>
  </TConfigManager>)");
  TConfigManager& a1 = main_->pages[0].pages[0];
  EXPECT_EQ(main_->BuscaProperty(a1.properties[0].campo), &a1.properties[0]);
  EXPECT_TRUE(main_->Busca_Elemento_GPS(a1));
  EXPECT_EQ(main_->RetornaPaginaId(DString("nope")), nullptr);
  TConfigManager* found = main_->RetornaPaginaId(DString("deep"));
  ASSERT_EQ(found, &a1);  // depth first
  EXPECT_EQ(found->GetPadre(), nullptr);
  EXPECT_FALSE(found->PropsGotoParentOk());
}

TEST_F(ConfigManagerPaginas, AThousandOptionsCannotBeOrdered) {
  std::string xml = "<TConfigManager name=\"Big\">";
  for (int i = 0; i <= 1000; ++i) xml += "<Property name=\"o" + std::to_string(i) + "\" type=\"1\"/>";
  xml += "</TConfigManager>";
  TStringErr err;
  EXPECT_FALSE(Lee(xml, err));
  EXPECT_EQ(main_->properties.Numero(), 1000);
  EXPECT_FALSE(err.IsEmpty());
}

}  // namespace

namespace {

// The description installed with the program reads whole, and every option
// bound to a setting finds it in the settings object.
TEST_F(ConfigManagerPaginas, InstalledDescriptionReadsWhole) {
  main_->SetXMLOptionsPath(TStringNomFitx(VORNALIS_TEST_DATA "/../../resources/options.cxml"));
  TStringErr err;
  ASSERT_TRUE(main_->Load_XML(err)) << err.c_str();
  EXPECT_GE(main_->pages.Numero(), 10);
  int bound = 0;
  std::function<void(TConfigManager&)> walk = [&](TConfigManager& page) {
    for (int i = 0; i < page.properties.Numero(); ++i) {
      auto* adv = dynamic_cast<TCampoConfigAdv*>(&page.properties[i]);
      if (!adv || adv->seccion.IsEmpty()) continue;
      ++bound;
      EXPECT_NE(adv->GetConfig(), nullptr) << adv->seccion.c_str() << "/" << adv->clau.c_str();
    }
    for (int i = 0; i < page.pages.Numero(); ++i) walk(page.pages[i]);
  };
  walk(*main_);
  EXPECT_GT(bound, 20);
  // The page kept for support is found by search only.
  TConfigManager* advanced = nullptr;
  for (int i = 0; i < main_->pages.Numero(); ++i)
    if (main_->pages[i].id == "advanced") advanced = &main_->pages[i];
  ASSERT_NE(advanced, nullptr);
  EXPECT_FALSE(advanced->IsVisible());
  main_->SetSearchFilter(DString("EDITION"));
  EXPECT_TRUE(advanced->IsVisible());
}

}  // namespace

namespace {

// The context menus: the root offers the two files to explore.
TEST_F(ConfigManagerPaginas, ContextMenus) {
  Lee(R"(<TConfigManager><TConfigManager name="Page"/></TConfigManager>)");
  auto forma = [](const TVectorComandas& m) {
    std::string s;
    for (int i = 0; i < m.Numero(); ++i) s += std::to_string(int(m[i].comanda)) + m[i].param.c_str() + ";";
    return s;
  };
  TVectorComandas root, page, value;
  ASSERT_TRUE(main_->SetMenuPopup(root, EFlagsContextMenuElemGPS(0), 0));
  ASSERT_TRUE(main_->pages[0].SetMenuPopup(page, EFlagsContextMenuElemGPS(0), 0));
  EXPECT_FALSE(main_->SetMenuPopup(value, EFlagsContextMenuElemGPS(0x80), 0));
  EXPECT_EQ(value.Numero(), 0);
  TStringNomFitx options;
  main_->GetXMLOptionsPath(options);
  EXPECT_EQ(forma(root), "151;3016;3019;2609" + std::string(options.c_str()) + ";2609" + platform::DataFolder() +
                             "/gps.ini;3066;2632/all;");
  EXPECT_STREQ(root[3].texto.c_str(), "Explore options.cxml");
  EXPECT_STREQ(root[4].texto.c_str(), "Explore GPS.INI");
  EXPECT_EQ(forma(page), "151;3016;3019;3019;2632;2632/all;");
}

}  // namespace

namespace {

TEST_F(ConfigManagerPaginas, NamesFromLanguageReferencesAndOneOptionRestored) {
  Lee(R"(<TConfigManager>
    <TConfigManager name="{H5}" description="{H6}"><Property name="Joystick" type="6" c1="General" c2="usar_Joystick"/></TConfigManager>
    <TConfigManager name=""/>
  </TConfigManager>)");
  TConfigManager& named = main_->pages[0];
  EXPECT_STREQ(named.nom.c_str(), "Menu 5");
  EXPECT_STREQ(named.rawName.c_str(), "{H5}");
  EXPECT_STREQ(named.description.c_str(), "Menu 6");
  EXPECT_STREQ(main_->pages[1].nom.c_str(), "Config");  // no name: the element's own
  named.nom = "stale";
  main_->ReTranslate();
  EXPECT_STREQ(named.nom.c_str(), "Menu 5");

  // One option, found from the root in its sub-page, back to its default.
  const TEnumCampo f = named.properties[0].campo;
  Config->SetValorStr("General", "usar_Joystick", "1", true);
  DString def;
  EXPECT_TRUE(main_->PuedePredeterminar(f, def));
  main_->Predeterminar(f, "");
  EXPECT_EQ(Valor("General", "usar_Joystick"), "0");
}

}  // namespace
