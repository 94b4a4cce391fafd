// The alarms and battery viewers behind a viewer controller, with the
// settings in memory, a sound player that records what it is handed and a
// fake power-supply folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devices/movingmap/sonido/audio.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/viewers/vornalis/viewers_vornalis.h"
#include "model/config/config.h"
#include "model/config/configconst.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

namespace {

class AudioAnota : public TAudio {
 public:
  std::vector<std::pair<std::string, int>> sonidos;
  bool Ejecuta_WAV(const DString& file, int kind) override {
    sonidos.emplace_back(std::filesystem::path(file.c_str()).filename().string(), kind);
    return true;
  }
};

// Gives field values set by the test.
class ViewerCampos : public TViewer {
 public:
  std::vector<std::pair<int, double>> valores;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    for (auto& [campo, valor] : valores)
      if (campo == f) {
        v.SetDouble(valor);
        return true;
      }
    return false;
  }
};

TCommandVornalisadv Comanda(int id) { return TCommandVornalisadv(static_cast<TComandasVornalis>(id), ""); }

class Viewers : public ::testing::Test {
 protected:
  std::unique_ptr<TConfig> config;
  TConfigConst configConst;
  AudioAnota audio;
  std::unique_ptr<TViewerController> visor;
  ViewerCampos* campos = nullptr;
  TViewerAlarms* alarmas = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(platform::DataFolder());
    config = std::make_unique<TConfig>();
    Config = config.get();
    Nuevo();
  }
  void TearDown() override {
    visor.reset();
    Config = nullptr;
    std::error_code ec;
    std::filesystem::remove(Datos("Alert.wav"), ec);
  }
  // A controller with a field giver and the alarms viewer, as the program starts it.
  void Nuevo() {
    visor.reset();
    visor = std::make_unique<TViewerController>();
    campos = new ViewerCampos;
    visor->Anyade_Viewer(campos);
    alarmas = new TViewerAlarms(*visor, *config, configConst, audio);
    visor->Anyade_Viewer(alarmas);
  }
  static std::string Datos(const char* name) { return platform::DataFolder() + "/" + name; }
  static void Crea(const std::string& path) { std::ofstream(path) << "RIFF"; }
  bool Corre(TCommandVornalisadv& c) { return visor->Ejecuta_Comanda(c); }
};

TEST_F(Viewers, ThePredefinedAlarmsExistFromTheStart) {
  EXPECT_EQ(alarmas->Lista().NumeroAlarmas(), 15);
  EXPECT_NE(alarmas->Lista().SearchAlarm(317), nullptr);
  EXPECT_NE(alarmas->Lista().SearchAlarm(237), nullptr);
}

TEST_F(Viewers, AnUnknownCommandIsNotHandledAndChangesNothing) {
  auto c = Comanda(6147);
  EXPECT_FALSE(Corre(c));
  EXPECT_EQ(alarmas->Lista().NumeroAlarmas(), 15);
  EXPECT_TRUE(audio.sonidos.empty());
}

TEST_F(Viewers, CreateGivesAPersistentAlarmAndStatusAsksIt) {
  auto crea = Comanda(6146);
  crea.dataParams->AddInt("datafield", 700);
  ASSERT_TRUE(Corre(crea));
  auto* a = dynamic_cast<TAlarmDataField*>(crea.objeto);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsPersistent());
  EXPECT_TRUE(visor->Verifica_Objeto(a, 81));
  EXPECT_FALSE(visor->Verifica_Objeto(&alarmas->Lista(), 80));

  auto noPersistente = Comanda(6146);
  noPersistente.dataParams->AddInt("datafield", 701);
  noPersistente.dataParams->AddBool("persistent", false);
  ASSERT_TRUE(Corre(noPersistente));
  EXPECT_FALSE(dynamic_cast<TAlarmDataField*>(noPersistente.objeto)->IsPersistent());

  a->maximoOn = true;
  a->maximo = 10;
  a->UpdateStatus(11);
  auto estado = Comanda(6140);
  estado.dataParams->AddInt("datafield", 700);
  ASSERT_TRUE(Corre(estado));
  int s = 0;
  EXPECT_TRUE(estado.dataResultado->GetInt("alarmStatus", s));
  EXPECT_EQ(s, 1);

  auto sinAlarma = Comanda(6140);
  sinAlarma.dataParams->AddInt("datafield", 9999);
  EXPECT_TRUE(Corre(sinAlarma));
  EXPECT_FALSE(sinAlarma.dataResultado->GetInt("alarmStatus", s));

  auto borra = Comanda(6142);
  borra.objeto = a;
  ASSERT_TRUE(Corre(borra));
  EXPECT_EQ(alarmas->Lista().SearchAlarm(700), nullptr);
}

TEST_F(Viewers, SoundsPlayOnlyWhenTheirFileIsThere) {
  auto noAlarma = Comanda(6150);
  noAlarma.objeto = &alarmas->Lista();  // not an alarm
  EXPECT_TRUE(Corre(noAlarma));
  auto waypoint = Comanda(6152);
  EXPECT_TRUE(Corre(waypoint));  // "Alert.wav" is missing
  EXPECT_TRUE(audio.sonidos.empty());

  Crea(Datos("Alert.wav"));
  EXPECT_TRUE(Corre(waypoint));
  auto alarma = Comanda(6150);
  alarma.objeto = alarmas->Lista().SearchAlarm(21);
  EXPECT_TRUE(Corre(alarma));
  ASSERT_EQ(audio.sonidos.size(), 2u);
  EXPECT_EQ(audio.sonidos[0], std::make_pair(std::string("Alert.wav"), 8));
  EXPECT_EQ(audio.sonidos[1], std::make_pair(std::string("Alert.wav"), 12));
}

TEST_F(Viewers, AlarmsFireOnceUntilTheValueComesBack) {
  Crea(Datos("Alert.wav"));
  TAlarmDataField* a = alarmas->Lista().SearchAlarm(21);
  a->maximoOn = true;
  a->maximo = 100;
  a->sonidoOn = true;
  a->popup = false;
  auto check = Comanda(6141);
  for (double v : {120.0, 130.0, 50.0, 140.0}) {
    campos->valores = {{21, v}};
    ASSERT_TRUE(Corre(check));
  }
  // Fired at 120, quiet at 130 (disarmed), re-armed at 50, fired at 140.
  EXPECT_EQ(audio.sonidos.size(), 2u);
  EXPECT_EQ(a->GetStatus(), 1);
}

TEST_F(Viewers, AlarmsSurviveWritingAndReadingTheirSettings) {
  TAlarmDataField* a = alarmas->Lista().CreateAlarm(700, true);
  a->maximoOn = true;
  a->maximo = 12.5;
  a->minimoOn = true;
  a->minimo = -3;
  a->sonidoOn = true;
  a->fichero = "beep.wav";
  a->SetRepetition(30);
  a->vibrar = true;
  auto guarda = Comanda(6148);
  ASSERT_TRUE(Corre(guarda));
  DString texto;
  config->GetValorStr("Alarms", "700", texto, "");
  EXPECT_STREQ(texto.c_str(), "1,1,12.50000000,1,-3.00000000,1,beep.wav,30,1");

  Nuevo();  // a new controller reads them back
  TAlarmDataField* b = alarmas->Lista().SearchAlarm(700);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->maximoOn && b->minimoOn && b->sonidoOn && b->vibrar);
  EXPECT_DOUBLE_EQ(b->maximo, 12.5);
  EXPECT_DOUBLE_EQ(b->minimo, -3);
  EXPECT_STREQ(b->fichero.c_str(), "beep.wav");
  EXPECT_EQ(b->Intervalo(), 30);
  EXPECT_EQ(alarmas->Lista().NumeroAlarmas(), 16);  // the 15 predefined, each once, and 700
}

TEST(AlarmSetting, ShortTextsLeaveTheAlarmWithoutLimits) {
  auto config = std::make_unique<TConfig>();
  TConfigConst cc;
  struct Caso {
    const char* texto;
    bool maximoOn, sonidoOn;
    int intervalo;
  } casos[] = {
      {"", false, false, 0},
      {"1,1,5", false, false, 0},                   // fewer than 5 fields
      {"1,1,5,0,0", true, false, 0},                // limits only
      {"1,1,5,0,0,1,,", true, true, 60},            // 7 fields: sound, repeat every minute
      {"1,1,5,0,0,1,\"a,b.wav\",0", true, true, 0},  // a quoted comma does not split
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    config->SetValorStr("Alarms", "5", c.texto, false);
    TAlarmDataField a(5, true, "Alarms", nullptr, *config, cc);
    EXPECT_EQ(a.maximoOn, c.maximoOn);
    EXPECT_EQ(a.sonidoOn, c.sonidoOn);
    EXPECT_EQ(a.Intervalo(), c.intervalo);
    if (c.sonidoOn && c.intervalo == 60) EXPECT_STREQ(a.fichero.c_str(), "Alert.wav");  // an empty file field
  }
}

// A tone file whose name holds a comma is written in quotes, so it reads
// back whole rather than shifting every later field.
TEST(AlarmSetting, AFileNameWithACommaComesBackWhole) {
  auto config = std::make_unique<TConfig>();
  TConfigConst cc;
  TAlarmDataField a(6, true, "Alarms", nullptr, *config, cc);
  a.maximoOn = a.sonidoOn = a.vibrar = true;
  a.fichero = "tones/high, short.wav";
  a.SetRepetition(15);
  a.Guarda();
  TAlarmDataField b(6, true, "Alarms", nullptr, *config, cc);
  EXPECT_STREQ(b.fichero.c_str(), "tones/high, short.wav");
  EXPECT_EQ(b.Intervalo(), 15);
  EXPECT_TRUE(b.vibrar);
}

class Battery : public ::testing::Test {
 protected:
  std::string carpeta = platform::DataFolder() + "/power_supply";
  void SetUp() override { std::filesystem::create_directories(carpeta); }
  void TearDown() override { std::filesystem::remove_all(carpeta); }
  void Bateria(const char* capacity) {
    const std::string d = carpeta + "/BAT0";
    std::filesystem::create_directories(d);
    std::ofstream(d + "/type") << "Battery\n";
    std::ofstream(d + "/capacity") << capacity << "\n";
    std::ofstream(d + "/voltage_now") << "3900000\n";
    std::ofstream(d + "/current_now") << "-250000\n";
  }
  static double Campo(TViewerBattery& v, int campo, DString* texto = nullptr) {
    TValCampo val;
    TParamsRetValCampo p;
    EXPECT_TRUE(v.Retorna_Val_Campo_Global2(campo, val, p)) << campo;
    if (texto) *texto = val.text;
    return val.number;
  }
};

TEST_F(Battery, NoBatteryGivesTypeMinusOne) {
  auto config = std::make_unique<TConfig>();
  TConfigConst cc;
  TViewerController owner;
  TViewerBattery v(owner, *config, cc);
  v.Bateria().sysFolder = carpeta;
  auto beat = Comanda(6100);
  EXPECT_TRUE(v.Ejecuta_Comanda(beat));
  DString texto;
  EXPECT_EQ(Campo(v, 254, &texto), -1);
  EXPECT_STREQ(texto.c_str(), Texto_Idioma("Menu", 2020));
  EXPECT_EQ(Campo(v, 570), 0);
  TValCampo val;
  TParamsRetValCampo p;
  EXPECT_FALSE(v.Retorna_Val_Campo_Global2(99, val, p));
  auto otra = Comanda(6101);
  EXPECT_FALSE(v.Ejecuta_Comanda(otra));
}

TEST_F(Battery, ReadingsComeFromTheFirstBattery) {
  Bateria("96");
  auto config = std::make_unique<TConfig>();
  TConfigConst cc;
  TViewerController owner;
  TViewerBattery v(owner, *config, cc);
  v.Bateria().sysFolder = carpeta;
  v.Bateria().TimerBeat(1000);
  EXPECT_EQ(Campo(v, 98), 96);
  EXPECT_EQ(Campo(v, 219), 1);  // full
  EXPECT_DOUBLE_EQ(Campo(v, 569), 3.9);
  EXPECT_DOUBLE_EQ(Campo(v, 220), -0.25);
  EXPECT_EQ(Campo(v, 254), 0);
  // The next beat within the minute reads nothing new.
  Bateria("50");
  v.Bateria().TimerBeat(30000);
  EXPECT_EQ(Campo(v, 98), 96);
  v.Bateria().TimerBeat(61000);
  EXPECT_EQ(Campo(v, 98), 50);
  EXPECT_EQ(Campo(v, 219), 0);
}

}  // namespace
