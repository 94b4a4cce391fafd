// The joystick page: options 80 to 91 over the four joystick
// configurations, shown and editable only while a joystick answers.
#include <string>

#include "foundation/system/joystick/joystick.h"
#include "model/config/joystick/configjoystick.h"
#include "model/config/opciones/opciones_joystick.h"
#include "platform/joystick.h"
#include "tests/model/config/opciones/pages_fixture.h"

namespace opciones_test {

// A joystick whose presence and size a test sets.
struct JoystickDePrueba : platform::JoystickDevices {
  bool conectado = true;
  int ejes = 2, botones = 2;
  int Count() override { return conectado ? 1 : 0; }
  bool Position(int id, platform::JoystickPosition&) override { return conectado && id == 0; }
  bool Capabilities(int id, int& a, int& b) override {
    if (!conectado || id != 0) return false;
    a = ejes;
    b = botones;
    return true;
  }
};

class JoystickPaginaTest : public PaginasTest {
 protected:
  void SetUp() override {
    PaginasTest::SetUp();
    Texto(IdiomaDefGPS.secVeduzIZU, 163, "(none)");
    for (int n : {2, 3, 42, 43, 44, 45, 46, 47}) Texto(IdiomaDefGPS.sec3D, n, ("3D" + std::to_string(n)).c_str());
    Texto(IdiomaDefGPS.secBalizas, 4, "Waypoint");
    TJoystickVorna::SetPlugInHook(nullptr);
    JoystickVorna = TJoystickVorna(&joystick_);
    for (int i = 0; i < 4; i++) ConfigsJoystick[i] = TConfigJoystick(i);
    Config->usar_Joystick = true;
  }
  void TearDown() override {
    JoystickVorna = TJoystickVorna();
    for (int i = 0; i < 4; i++) ConfigsJoystick[i] = TConfigJoystick(i);
    PaginasTest::TearDown();
  }
  std::string Visibles(int aux) {
    std::string s;
    for (int codigo = 80; codigo <= 91; codigo++)
      if (EsVisible_Raro_Joystick(codigo, aux)) s += std::to_string(codigo) + " ";
    return s;
  }
  std::string Editables(int aux) {
    std::string s;
    for (int codigo = 80; codigo <= 91; codigo++)
      if (Campo_Global_Editable_Raro_Joystick(codigo, aux)) s += std::to_string(codigo) + " ";
    return s;
  }
  JoystickDePrueba joystick_;
};

TEST_F(JoystickPaginaTest, WithTheJoystickSwitchOffThePageIsInert) {
  Config->usar_Joystick = false;
  for (int codigo = 79; codigo <= 92; codigo++) {
    VectorP<TValCampo> list(4, 4, true);
    EXPECT_FALSE(Get_Lista_Campo_Raro_Joystick(codigo, list)) << codigo;
    EXPECT_EQ(list.Numero(), 0);
    TValCampo v;
    v.number = 3;
    EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Joystick(codigo, v, 0)) << codigo;
    EXPECT_FALSE(Modifica_Campo_Global_Raro_Joystick(codigo, v, 0));
  }
  EXPECT_EQ(Visibles(0), "");
  EXPECT_EQ(Editables(0), "");
  EXPECT_FALSE(ConfigsJoystick[0].Leido);
  EXPECT_EQ(ConfigsJoystick[0].Ejes[0], 1);
  EXPECT_FALSE(EnIni("Activated=0"));
}

TEST_F(JoystickPaginaTest, AnAuxOutsideTheFourConfigurationsSelectsNone) {
  for (int aux : {-1, 4, 100}) {
    TValCampo v;
    v.number = 0;
    EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Joystick(90, v, aux));
    Modifica_Campo_Global_Raro_Joystick(90, v, aux);
    EXPECT_EQ(Visibles(aux), "") << aux;
    EXPECT_EQ(Editables(aux), "") << aux;
  }
  EXPECT_EQ(IniEnDisco().find("Activated"), std::string::npos);
}

TEST_F(JoystickPaginaTest, ShownOptionsFollowTheJoystickThatAnswers) {
  struct Caso {
    bool conectado;
    int ejes, botones;
    const char* visibles;
  };
  for (const Caso& c : {Caso{false, 6, 4, "91 "}, Caso{true, 2, 2, "80 81 82 86 87 90 "},
                        Caso{true, 4, 0, "80 81 82 83 90 "}, Caso{true, 6, 12, "80 81 82 83 84 85 86 87 88 89 90 "}}) {
    joystick_.conectado = c.conectado;
    joystick_.ejes = c.ejes;
    joystick_.botones = c.botones;
    JoystickVorna = TJoystickVorna(&joystick_);
    EXPECT_EQ(Visibles(1), c.visibles) << c.ejes << " axes, " << c.botones << " buttons";
  }
}

TEST_F(JoystickPaginaTest, EditableOnlyWhileAJoystickAnswersAndSteeringIsOn) {
  EXPECT_EQ(Editables(0), "80 81 82 83 84 85 86 87 88 89 90 ");
  // Configuration 2 switched off: still shown, only the switch editable.
  ConfigsJoystick[2].Init();
  ConfigsJoystick[2].Activo = false;
  EXPECT_EQ(Visibles(2), "80 81 82 86 87 90 ");
  EXPECT_EQ(Editables(2), "90 ");
  joystick_.conectado = false;
  JoystickVorna = TJoystickVorna(&joystick_);
  EXPECT_EQ(Editables(0), "");
}

TEST_F(JoystickPaginaTest, ListsHoldEveryCommandInValueOrder) {
  struct Caso {
    int codigo;
    int numero;
    const char* ultimo;
  };
  for (const Caso& c : {Caso{80, 11, "Joy_Pan_altitide"}, Caso{85, 11, "Joy_Pan_altitide"}, Caso{86, 7, "3D47"},
                        Caso{89, 7, "3D47"}}) {
    VectorP<TValCampo> list(4, 4, true);
    list.Anyade(new TValCampo(-1, "kept", nullptr), -1);
    ASSERT_TRUE(Get_Lista_Campo_Raro_Joystick(c.codigo, list)) << c.codigo;
    ASSERT_EQ(list.Numero(), c.numero + 1);
    EXPECT_STREQ(list[1].text.c_str(), "(none)");
    for (int i = 0; i < c.numero; i++) EXPECT_EQ(list[i + 1].number, i);
    EXPECT_STREQ(list[c.numero].text.c_str(), c.ultimo);
  }
  for (int codigo : {79, 90, 91, 92}) {
    VectorP<TValCampo> list(4, 4, true);
    EXPECT_FALSE(Get_Lista_Campo_Raro_Joystick(codigo, list)) << codigo;
    EXPECT_EQ(list.Numero(), 0);
  }
}

TEST_F(JoystickPaginaTest, ValuesShowTheCommandsOfTheChosenConfiguration) {
  for (const char* clave : {"Axis2=42", "Button4=1", "Activated=0"}) {
    const std::string k(clave, std::string(clave).find('='));
    ASSERT_TRUE(Config->WritePrivateProfileString2("Joystick3", k.c_str(), clave + k.size() + 1));
  }
  struct Caso {
    int codigo;
    double numero;
    const char* texto;
  };
  for (const Caso& c : {Caso{80, 1, "3D2"}, Caso{81, 42, ""}, Caso{82, 2, "3D42"}, Caso{86, 5, "3D46"},
                        Caso{89, 1, "Waypoint"}, Caso{90, 0, ""}, Caso{91, -7, ""}}) {
    TValCampo v;
    v.number = -7;
    v.text = "stale";
    ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Joystick(c.codigo, v, 3)) << c.codigo;
    EXPECT_EQ(v.number, c.numero) << c.codigo;
    EXPECT_STREQ(v.text.c_str(), c.texto) << c.codigo;
  }
  TValCampo v;
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Joystick(90, v, 0));
  EXPECT_EQ(v.number, 1);
  EXPECT_FALSE(Retorna_Val_Campo_Global0_Raro_Joystick(92, v, 0));
}

TEST_F(JoystickPaginaTest, ChangesAreTruncatedAndTheSwitchWritesTheSection) {
  TValCampo v;
  v.number = 7.9;
  EXPECT_FALSE(Modifica_Campo_Global_Raro_Joystick(80, v, 1));
  EXPECT_EQ(ConfigsJoystick[1].Ejes[0], 7);
  v.number = -0.5;
  Modifica_Campo_Global_Raro_Joystick(89, v, 1);
  EXPECT_EQ(ConfigsJoystick[1].Bots[3], 0);
  v.number = 6.99;
  Modifica_Campo_Global_Raro_Joystick(87, v, 1);
  EXPECT_EQ(ConfigsJoystick[1].Bots[1], 6);
  // The commands live in memory until the switch is changed.
  EXPECT_EQ(IniEnDisco().find("[Joystick1]"), std::string::npos);
  v.number = 0;
  Modifica_Campo_Global_Raro_Joystick(91, v, 1);
  EXPECT_TRUE(ConfigsJoystick[1].Activo);
  Modifica_Campo_Global_Raro_Joystick(90, v, 1);
  EXPECT_FALSE(ConfigsJoystick[1].Activo);
  const std::string ini = IniEnDisco();
  EXPECT_NE(ini.find("[Joystick1]"), std::string::npos);
  for (const char* linea : {"Axis1=7", "Axis2=4", "Axis6=0", "Button2=6", "Button4=0", "Activated=0"})
    EXPECT_TRUE(EnIni(linea)) << linea;
  EXPECT_EQ(ConfigsJoystick[0].Ejes[0], 1);
}

}  // namespace opciones_test
