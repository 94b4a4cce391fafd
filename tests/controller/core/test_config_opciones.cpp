// What the options window asks of the controller: storing a setting's text
// (power settings only in memory outside the full energy mode) and the
// restart warning; an option's change reaches the controller it was given.

#include <gtest/gtest.h>

#include <string>

#include "controller/core/visor.h"
#include "controller/core/visor_opciones.h"
#include "foundation/system/messagebox.h"
#include "model/config/opciones/campoconfigadv.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/document/opciones/configmanager.h"
#include "tests/model/config/opciones/opciones_fixture.h"

namespace {

class TVisorOpcionesFalso : public TVisor_Vornalis {
 public:
  std::string ultimo;
  void OnEventoGPS(long long, long long) override {}
  bool Config_SetValorStr(const char* s, const char* k, const char* t) override {
    ultimo = std::string(s) + "/" + k + "=" + t;
    return TVisor_Vornalis::Config_SetValorStr(s, k, t);
  }
};

class ConfigOpcionesVisor : public OpcionesTest {
 protected:
  void TearDown() override {
    Quita_Servicios_Opciones_Visor();
    Set_Application_MessageBox(nullptr);
    OpcionesTest::TearDown();
  }
};

TEST_F(ConfigOpcionesVisor, PowerSettingsOutlastTheRunOnlyInFullEnergyMode) {
  TVisorOpcionesFalso visor;
  struct Caso {
    int energy;
    const char* section;
    const char* key;
    bool written;
  } const casos[] = {{4, "Vistas", "Brightness", true},
                     {2, "Vistas", "Brightness", false},
                     {2, "Windows", "ScreenSaveBatsTimer", false},
                     {2, "TiempoReal", "Distancia_Linea_Proa", true}};
  for (const auto& c : casos) {
    config_->Energy_Mode = c.energy;
    config_->Flush();
    DString value;
    value << (c.energy + 10);
    ASSERT_TRUE(visor.Config_SetValorStr(c.section, c.key, value.c_str())) << c.key;
    EXPECT_EQ(Valor(c.section, c.key), value.c_str()) << c.key;
    EXPECT_EQ(Guardado(c.section, c.key) == value.c_str(), c.written) << c.key << " in mode " << c.energy;
  }
  EXPECT_FALSE(visor.Config_SetValorStr("TiempoReal", "NoSuchKey", "1"));
}

TEST_F(ConfigOpcionesVisor, OptionsWriteThroughTheirController) {
  TVisorOpcionesFalso visor;
  DString name("Joystick"), s("General"), k("usar_Joystick"), x, c;
  TCampoConfigAdv o(name, tccSiNo, s, k, x, TEnumTipoMagnitudes(0), c, &visor, 1);
  TValCampo v;
  v.number = 1;
  DString err;
  ASSERT_TRUE(o.Modifica_Campo_Global(v, err));
  EXPECT_EQ(visor.ultimo, "General/usar_Joystick=1");
  EXPECT_EQ(Valor("General", "usar_Joystick"), "1");

  static std::string shown;
  Set_Application_MessageBox([](const char* text, const char*, int) {
    shown = text;
    return 1;
  });
  Servicios_Opciones_Raro().AvisarReinicioRequerido(&visor);
  EXPECT_EQ(shown, "VeduzIZU 317");
}

// An option without a controller stores straight into the settings, past
// the controller's services.
TEST_F(ConfigOpcionesVisor, WithoutAControllerAChangeGoesStraightIntoTheSettings) {
  TVisorOpcionesFalso visor;
  EXPECT_TRUE(Servicios_Opciones_Raro().Config_SetValorStr(nullptr, "General", "usar_Joystick", "1"));
  EXPECT_EQ(visor.ultimo, "");
  EXPECT_EQ(Valor("General", "usar_Joystick"), "1");
}

// A controller made later keeps the services a test or another part
// installed before it.
TEST_F(ConfigOpcionesVisor, AControllerKeepsServicesInstalledBeforeIt) {
  struct Propios : TServiciosOpcionesRaro {
    int stores = 0;
    bool Config_SetValorStr(TVisor_Vornalis_Comun*, const char*, const char*, const char*) override {
      ++stores;
      return true;
    }
  } propios;
  Set_Servicios_Opciones_Raro(&propios);
  TVisorOpcionesFalso visor;
  EXPECT_EQ(&Servicios_Opciones_Raro(), &propios);
  EXPECT_TRUE(Servicios_Opciones_Raro().Config_SetValorStr(&visor, "General", "usar_Joystick", "1"));
  EXPECT_EQ(propios.stores, 1);
  EXPECT_EQ(visor.ultimo, "");
}

}  // namespace

namespace {

TEST_F(ConfigOpcionesVisor, RootOptionsPageMadeOnFirstDemand) {
  TVisorOpcionesFalso visor;
  EXPECT_EQ(visor.GetConfigManagerMain(false), nullptr);
  // No options file beside the test program: logged, the empty page stays.
  TConfigManagerMain* root = visor.GetConfigManagerMain(true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->visor, &visor);
  EXPECT_EQ(root->pages.Numero(), 0);
  EXPECT_EQ(visor.GetConfigManagerMain(true), root);
  EXPECT_EQ(visor.GetConfigManagerMain(false), root);
}

}  // namespace
