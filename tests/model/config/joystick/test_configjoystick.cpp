// The joystick configurations: reading and writing their gps.ini sections,
// axis readings into motion values and button masks into button events.
#include <string>
#include <vector>

#include "tests/model/config/joystick/joystick_fixture.h"

namespace joystick_test {
namespace {

std::vector<int> Ejes(const TConfigJoystick& c) { return {c.Ejes, c.Ejes + 6}; }
std::vector<int> Bots(const TConfigJoystick& c) { return {c.Bots, c.Bots + 4}; }

TEST_F(JoystickConfigTest, WithoutSectionsEveryConfigurationHasTheDefaultsAndNothingIsWritten) {
  for (int i = 0; i < 4; i++) {
    TConfigJoystick& c = ConfigsJoystick[i];
    EXPECT_TRUE(c.Activado()) << i;
    EXPECT_TRUE(c.Leido);
    EXPECT_EQ(Ejes(c), (std::vector<int>{1, 4, 2, 0, 0, 0})) << i;
    EXPECT_EQ(Bots(c), (std::vector<int>{5, 3, 6, 0})) << i;
  }
  EXPECT_EQ(Guardado("Joystick", "Axis1"), "<none>");
  EXPECT_EQ(Guardado("Joystick2", "Activated"), "<none>");
}

TEST_F(JoystickConfigTest, EachConfigurationReadsItsOwnSectionOnce) {
  EscribeIni(
      "[Joystick]\r\nAxis1=0x7\r\nAxis2=9abc\r\nButton4=2\r\nActivated=0\r\n"
      "[Joystick1]\r\nAxis1=zz\r\nAxis6=42\r\n"
      "[Joystick3]\r\nAxis3=8\r\nButton1=1\r\nActivated=5\r\n");
  struct Caso {
    int numero;
    std::vector<int> ejes, bots;
    bool activo;
  };
  for (const Caso& k : {Caso{0, {7, 9, 2, 0, 0, 0}, {5, 3, 6, 2}, false}, Caso{1, {0, 4, 2, 0, 0, 42}, {5, 3, 6, 0}, true},
                        Caso{2, {1, 4, 2, 0, 0, 0}, {5, 3, 6, 0}, true}, Caso{3, {1, 4, 8, 0, 0, 0}, {1, 3, 6, 0}, true}}) {
    TConfigJoystick& c = ConfigsJoystick[k.numero];
    EXPECT_EQ(c.Activado(), k.activo) << k.numero;
    EXPECT_EQ(Ejes(c), k.ejes) << k.numero;
    EXPECT_EQ(Bots(c), k.bots) << k.numero;
  }
  // The file changes: what was read the first time stays.
  EscribeIni("[Joystick]\r\nAxis1=3\r\nActivated=1\r\n");
  ConfigsJoystick[0].Init();
  EXPECT_EQ(ConfigsJoystick[0].Ejes[0], 7);
  EXPECT_FALSE(ConfigsJoystick[0].Activado());
}

TEST_F(JoystickConfigTest, WithoutSettingsNothingIsReadUntilThereAreSome) {
  EscribeIni("[Joystick2]\r\nAxis1=10\r\n");
  TConfig* keep = Config;
  Config = nullptr;
  ConfigsJoystick[2].Init();
  EXPECT_FALSE(ConfigsJoystick[2].Leido);
  ConfigsJoystick[2].Graba();
  Config = keep;
  EXPECT_EQ(Guardado("Joystick2", "Axis2"), "<none>");
  ConfigsJoystick[2].Init();
  EXPECT_EQ(ConfigsJoystick[2].Ejes[0], 10);
}

TEST_F(JoystickConfigTest, SwitchingOnWritesEveryKeyOfTheSection) {
  TConfigJoystick& c = ConfigsJoystick[2];
  c.Init();
  c.Ejes[5] = 9;
  c.SetActivado(true);
  EXPECT_EQ(Guardado("Joystick2", "Activated"), "1");
  const char* ejes[] = {"1", "4", "2", "0", "0", "9"};
  for (int i = 0; i < 6; i++) EXPECT_EQ(Guardado("Joystick2", ("Axis" + std::to_string(i + 1)).c_str()), ejes[i]);
  const char* bots[] = {"5", "3", "6", "0"};
  for (int i = 0; i < 4; i++) EXPECT_EQ(Guardado("Joystick2", ("Button" + std::to_string(i + 1)).c_str()), bots[i]);
  EXPECT_EQ(Guardado("Joystick", "Activated"), "<none>");
  // Written to disk: a new run reads it back.
  Config->Flush();
  Abre();
  TConfigJoystick again(2);
  EXPECT_TRUE(again.Activado());
  EXPECT_EQ(again.Ejes[5], 9);
  again.SetActivado(false);
  EXPECT_EQ(Guardado("Joystick2", "Activated"), "0");
}

TEST_F(JoystickConfigTest, LabelListsReplaceTheirContentsInCommandOrder) {
  VectorS<DString> list(4, 4);
  list << DString("stale");
  TConfigJoystick::GetListaComandas(list);
  const char* ejes[] = {"(none)", "3D2", "3D42", "3D43", "3D3", "Left  paraglider break", "Right paraglider break",
                        "Joy_Pan_horiz_screen", "Joy_Pan_updown_screen", "Joy_Zoom_inout_screen", "Joy_Pan_altitide"};
  ASSERT_EQ(list.Numero(), 11);
  for (int i = 0; i < 11; i++) EXPECT_STREQ(list[i].c_str(), ejes[i]) << i;
  TConfigJoystick::GetListaComandasBots(list);
  const char* bots[] = {"(none)", "Waypoint", "3D44", "3D45", "3D43", "3D46", "3D47"};
  ASSERT_EQ(list.Numero(), 7);
  for (int i = 0; i < 7; i++) EXPECT_STREQ(list[i].c_str(), bots[i]) << i;
}

TEST(JoystickMapping, AxisReadingsBecomeScaledMotionValues) {
  TConfigJoystick c(1);
  // Zoom twice (the lower axis wins), both pans, altitude, no tilt, and a
  // stored command off the table.
  const int ejes[] = {9, 7, 9, 8, 10, 42};
  for (int i = 0; i < 6; i++) c.Ejes[i] = ejes[i];
  const double lectura[6] = {0.5, -0.25, 1.0, 0.75, -1.0, 0.9};
  TDataJoystick d;
  d.Inclinacion = d.Giro = 99;
  c.TransfData(lectura, 2, 3.0, d);
  EXPECT_DOUBLE_EQ(d.Zoom, 1.5);
  EXPECT_DOUBLE_EQ(d.x, -0.75);
  EXPECT_DOUBLE_EQ(d.y, 2.25);
  EXPECT_DOUBLE_EQ(d.Altitud, -3.0);
  EXPECT_EQ(d.Giro, 0);
  EXPECT_EQ(d.Inclinacion, 0);
  EXPECT_FALSE(c.ComandaActivada(cjInclinacion));
  EXPECT_TRUE(c.ComandaActivada(cjPanAltitud));
  EXPECT_EQ(c.Busca(cjZoom), 0);
  EXPECT_EQ(c.Busca(cjGiro), -1);
  // An axis at or beyond the count gives nothing.
  EXPECT_EQ(c.Get(cjPanVert, lectura, 3), 0);
  EXPECT_EQ(c.Get(cjPanVert, lectura, 4), 0.75);
}

TEST(JoystickMapping, ButtonEventsFollowTheMasksOfTheFirstThreeButtons) {
  TConfigJoystick c(0);  // buttons 5, 3, 6, 0
  TDataJoystick d;
  struct Lectura {
    int ahora, antes;
    bool pulsado, bajado, soltado;
  };
  // Button 1 held over three readings, then released.
  for (const Lectura& l : {Lectura{1, 0, true, true, false}, Lectura{1, 1, true, false, false},
                           Lectura{1, 1, true, false, false}, Lectura{0, 1, false, false, true}}) {
    c.TransfDataB(l.ahora, l.antes, 12, d);
    EXPECT_EQ(d.BotPulsado[5], l.pulsado);
    EXPECT_EQ(d.Is_Bot_Pressed(cjbBot5), l.pulsado);
    EXPECT_EQ(d.BotBajado[5], l.bajado);
    EXPECT_EQ(d.BotSoltado[5], l.soltado);
  }
  // Buttons 4 and up are never looked at, however many there are.
  c.Bots[3] = 1;
  for (int n : {4, 6, 12}) {
    c.TransfDataB(0xFF8, 0, n, d);
    for (int i = 0; i < 7; i++) EXPECT_FALSE(d.BotPulsado[i] || d.BotBajado[i]) << n;
  }
  // With two buttons only those two count.
  c.TransfDataB(7, 0, 2, d);
  EXPECT_TRUE(d.BotPulsado[5] && d.BotPulsado[3]);
  EXPECT_FALSE(d.BotPulsado[6]);
}

TEST(JoystickMapping, ButtonCommandsOffTheTableAreIgnored) {
  TConfigJoystick c(0);
  c.Bots[0] = 42;
  c.Bots[1] = -1;
  c.Bots[2] = 3;
  TDataJoystick d;
  c.TransfDataB(7, 0, 3, d);
  for (int i = 0; i < 7; i++) EXPECT_EQ(d.BotPulsado[i], i == 3) << i;
  EXPECT_FALSE(d.Is_Bot_Pressed(static_cast<TComandasJoystickBots>(42)));
}

}  // namespace
}  // namespace joystick_test
