// Entries of the options description computed by code: the options window
// makes them through the factory of their library, and a change made on
// the page reaches gps.ini.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"
#include "tests/model/config/opciones/opciones_fixture.h"

namespace {

class ConfigManagerRaro : public OpcionesTest {
 protected:
  void SetUp() override {
    OpcionesTest::SetUp();
    config_->ProgrammType = 1;
    TConfigManager::SetCreaCampoConfigRaro(&Crea_Campo_Config_Raro);
    main_ = std::make_unique<TConfigManagerMain>(nullptr);
  }
  void TearDown() override {
    main_.reset();
    TConfigManager::SetCreaCampoConfigRaro(nullptr);
    OpcionesTest::TearDown();
  }
  void Lee(const std::string& xml) {
    TItemXML root;
    TGestorXML reader;
    reader.compactaAtributos = true;
    TStringErr err;
    ASSERT_TRUE(reader.Lee_Str(DString(xml.c_str()), root, err, nullptr)) << err.c_str();
    ASSERT_TRUE(main_->Lee_XML(root, err)) << err.c_str();
  }
  std::unique_ptr<TConfigManagerMain> main_;
};

TEST_F(ConfigManagerRaro, EntriesWithAnExtypeBecomeOptionsComputedByCode) {
  Lee(R"(<TConfigManager>
    <Property name="Protocol of slot 1" extype="25" aux="1" command="2632" param="P" icon="p.png"/>
    <Property name="Ellipsoidal" extype="34" aux="1"/>
    <Property name="Plain" type="6" c1="General" c2="usar_Joystick"/>
  </TConfigManager>)");
  ASSERT_EQ(main_->properties.Numero(), 3);
  auto* protocol = dynamic_cast<TCampoConfigRaro*>(&main_->properties[0]);
  ASSERT_NE(protocol, nullptr);
  EXPECT_EQ(protocol->codigo, 25);
  EXPECT_EQ(protocol->aux, 1);
  EXPECT_EQ(protocol->comanda, 2632);
  EXPECT_STREQ(protocol->paramsComanda.c_str(), "P");
  EXPECT_EQ(protocol->icono, "p.png");
  EXPECT_STREQ(IDCampoRegistrado(protocol->campo), "CnfR::251");
  EXPECT_EQ(dynamic_cast<TCampoConfigRaro*>(&main_->properties[2]), nullptr);

  // Changed through the page, as the property table does.
  TStringErr err;
  TValCampo v;
  v.text = "NMEA";
  ASSERT_TRUE(main_->Modifica_Campo_Global2(protocol->campo, v, err)) << err.c_str();
  EXPECT_STREQ(Config->puertos[1].NomProtocolo.c_str(), "NMEA");
  TValCampo off;
  ASSERT_TRUE(main_->Modifica_Campo_Global2(main_->properties[1].campo, off, err)) << err.c_str();
  EXPECT_EQ(Guardado("Com", "Usa_Altura_Elipsoidal"), "0");
  TValCampo on;
  on.number = 1;
  ASSERT_TRUE(main_->Modifica_Campo_Global2(main_->properties[1].campo, on, err)) << err.c_str();
  const std::string stored = Guardado("Com", "config1");
  EXPECT_NE(stored.find(",NMEA,1"), std::string::npos) << stored;
  EXPECT_EQ(Guardado("Com", "Usa_Altura_Elipsoidal"), "1");
}

}  // namespace
