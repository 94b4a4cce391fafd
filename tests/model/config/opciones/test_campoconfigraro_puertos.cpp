// Port, Bluetooth and device options: the port slot numbered aux, the
// Bluetooth device, the start when a device is plugged in, and the kernel
// image and modules of a device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "foundation/coords/configcoords.h"
#include "foundation/system/messagebox.h"
#include "foundation/system/puertoscomm.h"
#include "tests/model/config/opciones/raro_fixture.h"
#include "tests/temp_folder.h"

namespace {

struct ProtocoloPrueba {
  const char* name;
  bool publico;
  std::vector<int> speeds;
  int def;
};
const ProtocoloPrueba kProtocolos[] = {
    {"Garmin", true, {}, 0},
    {"NMEA", true, {4800, 38400}, 4800},
    {"Hidden", false, {9600}, 9600},
    {"Silent", true, {}, 0},
};
constexpr int kNumProtocolos = 4;

int PosicionPrueba(const char* name) {
  for (int i = 0; i < kNumProtocolos; ++i)
    if (strcasecmp(kProtocolos[i].name, name) == 0) return i;
  return -1;
}
const char* NombrePrueba(int i) { return i >= 0 && i < kNumProtocolos ? kProtocolos[i].name : ""; }

int answerBox = 0;
int boxesShown = 0;
int CajaPrueba(const char*, const char*, int) {
  ++boxesShown;
  return answerBox;
}

class RaroPuertos : public RaroTest {
 protected:
  void SetUp() override {
    RaroTest::SetUp();
    ports_.SetRaizSistema(root_.path().c_str());  // no serial port present
    saved_ = ListaPuertosCOMM;
    ListaPuertosCOMM = &ports_;
    Set_Protocolos_Puertos(PosicionPrueba, NombrePrueba);
    TProtocolosOpciones p;
    p.numero = [] { return kNumProtocolos; };
    p.publico = [](int i) { return kProtocolos[i].publico; };
    p.velocidades = [](int i, VectorS<int>& s, int& d) {
      if (kProtocolos[i].speeds.empty()) return;
      for (int v : kProtocolos[i].speeds) s.Anyade(v, -1);
      d = kProtocolos[i].def;
    };
    Set_Protocolos_Opciones(&p);
    Set_Application_MessageBox(CajaPrueba);
    boxesShown = 0;
  }
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    Set_Protocolos_Opciones(nullptr);
    Set_Protocolos_Puertos(nullptr, nullptr);
    ListaPuertosCOMM = saved_;
    RaroTest::TearDown();
  }
  std::string Stored(const char* section, const char* key) {
    DString out;
    return Config->GetPrivateProfileString2(out, section, key) ? std::string(out.c_str()) : "<none>";
  }

  TempFolder root_;
  TListaPuertosCOMM ports_;
  TListaPuertosCOMM* saved_ = nullptr;
};

TEST_F(RaroPuertos, AnUnconfiguredSlotShowsUSBAndGarmin) {
  EXPECT_STREQ(Valor(*Opcion(24, 3)).text.c_str(), "USB");
  EXPECT_STREQ(Valor(*Opcion(25, 3)).text.c_str(), "Garmin");
}

TEST_F(RaroPuertos, ASlotNumberOutsideTheSettingsIsNoSlot) {
  for (int aux : {-1, 12, 100000}) {
    for (int codigo : {24, 25, 26, 27, 34}) {
      auto o = Opcion(codigo, aux);
      bool answer = true;
      EXPECT_TRUE(Choices(*o, &answer).empty());
      EXPECT_FALSE(answer) << codigo << "/" << aux;
      EXPECT_FALSE(o->Retorna_Val_Campo_Global0(*std::make_unique<TValCampo>(), false)) << codigo << "/" << aux;
      EXPECT_FALSE(Cambia(*o, 1, "NMEA")) << codigo << "/" << aux;
    }
  }
  EXPECT_EQ(Stored("Com", "config12"), "<none>");
}

TEST_F(RaroPuertos, PortChoicesValueAndChange) {
  auto o = Opcion(24, 0);
  const std::string automatic = Texto_Idioma("VeduzIZU", 100, "Automatic");
  bool answer = false;
  const std::vector<std::string> choices = Choices(*o, &answer);
  EXPECT_TRUE(answer);
  EXPECT_TRUE(o->puertosRecalculados);
  EXPECT_EQ(choices, (std::vector<std::string>{"-101:" + automatic, "-102:USB"}));

  // The automatic port shows the first choice's text and stores it.
  ASSERT_TRUE(Cambia(*o, -101));
  EXPECT_EQ(Config->puertos[0].Puerto, -101);
  EXPECT_EQ(Stored("Com", "DescripcionPuerto"), automatic);
  EXPECT_EQ(std::string(Valor(*o).text.c_str()), automatic);

  // A port the list does not have: "COM" and its number plus 1.
  ASSERT_TRUE(Cambia(*o, 4.9));
  EXPECT_EQ(Config->puertos[0].Puerto, 4);
  EXPECT_STREQ(Valor(*o).text.c_str(), "COM5");
  EXPECT_EQ(Stored("Com", "DescripcionPuerto"), "COM5");
  bool valueAnswer = false;
  TValCampo v = Valor(*o, &valueAnswer, 33);
  EXPECT_TRUE(valueAnswer);
  EXPECT_EQ(v.number, 33);  // the number is left as handed in
}

TEST_F(RaroPuertos, ChangingOneSlotKeepsEveryOtherFieldAndStoresAllSlots) {
  Config->puertos[0].NomProtocolo = "NMEA";
  Config->puertos[0].Velocidad = 4800;
  Config->puertos[1].Puerto = 7;
  Config->puertos[2].OffsetAltura = 12.5;
  Config->puertos[2].Datum = 0;
  Config->puertos[2].NomProtocolo = "NMEA";
  Config->puertos.Guarda();
  const std::string slot0 = Stored("Com", "config0"), slot1 = Stored("Com", "config1");

  ASSERT_TRUE(Cambia(*Opcion(24, 2), 3));
  EXPECT_EQ(Stored("Com", "config0"), slot0);
  EXPECT_EQ(Stored("Com", "config1"), slot1);
  EXPECT_EQ(Stored("Com", "config2"), "1,3,0,-1,-2,-2,0,12.5,NMEA,0");

  // Read back from the file alone.
  Config->puertos.Lee();
  EXPECT_EQ(Config->puertos[2].Puerto, 3);
  EXPECT_EQ(Config->puertos[2].OffsetAltura, 12.5);
  EXPECT_STREQ(Config->puertos[1].NomProtocolo.c_str(), "Garmin");
  EXPECT_EQ(Config->puertos[1].Puerto, 7);
}

TEST_F(RaroPuertos, ProtocolChoicesAreThePublicOnesByPosition) {
  auto o = Opcion(25, 1);
  EXPECT_EQ(Choices(*o), (std::vector<std::string>{"0:Garmin", "1:NMEA", "3:Silent"}));
  ASSERT_TRUE(Cambia(*o, 1, "NMEA"));
  EXPECT_STREQ(Config->puertos[1].NomProtocolo.c_str(), "NMEA");
  EXPECT_STREQ(Valor(*o).text.c_str(), "NMEA");
}

TEST_F(RaroPuertos, SpeedFallsBackToTheProtocolsDefault) {
  auto o = Opcion(26, 0);
  struct Caso {
    const char* protocol;
    int speed;
    const char* shown;
  } const casos[] = {
      {"NMEA", 38400, "38400"}, {"NMEA", 0, "4800"},  {"NMEA", -1, "4800"},
      {"NMEA", 9600, "4800"},   // not offered by the protocol
      {"nmea", 38400, "38400"}, // found ignoring case
      {"Silent", 0, ""},        // no speeds and no default
      {"Unknown", 4800, ""},    // no such protocol
  };
  for (const Caso& c : casos) {
    Config->puertos[0].NomProtocolo = c.protocol;
    Config->puertos[0].Velocidad = c.speed;
    bool answer = false;
    EXPECT_STREQ(Valor(*o, &answer).text.c_str(), c.shown) << c.protocol << " " << c.speed;
    EXPECT_TRUE(answer);
  }
  Config->puertos[0].NomProtocolo = "Unknown";
  bool answer = true;
  EXPECT_TRUE(Choices(*o, &answer).empty());
  EXPECT_FALSE(answer);
  Config->puertos[0].NomProtocolo = "NMEA";
  EXPECT_EQ(Choices(*o), (std::vector<std::string>{"4800:4800", "38400:38400"}));
  ASSERT_TRUE(Cambia(*o, 38400));
  EXPECT_EQ(Config->puertos[0].Velocidad, 38400);
}

TEST_F(RaroPuertos, SlotDatumAndEllipsoidalAltitude) {
  auto datum = Opcion(27, 0);
  bool answer = false;
  EXPECT_FALSE(Choices(*datum, &answer).empty());
  EXPECT_TRUE(answer);
  ASSERT_TRUE(Cambia(*datum, 0, "WGS 84"));
  EXPECT_EQ(Config->puertos[0].Datum, 0);
  EXPECT_STREQ(Config->Recent_Datums[0].c_str(), "WGS 84");
  TValCampo v = Valor(*datum);
  EXPECT_STREQ(v.text.c_str(), "WGS 84");
  EXPECT_EQ(v.number, 0);
  // A slot datum that names no datum sets nothing.
  Config->puertos[0].Datum = 77;
  v = Valor(*datum, &answer, 5);
  EXPECT_TRUE(answer);
  EXPECT_TRUE(v.text.IsEmpty());
  EXPECT_EQ(v.number, 5);

  auto alt = Opcion(34, 0);
  EXPECT_FALSE(Choices(*alt, &answer).size());
  EXPECT_FALSE(answer);
  ASSERT_TRUE(Cambia(*alt, std::numeric_limits<double>::quiet_NaN()));  // not a number counts as set
  EXPECT_TRUE(Config->puertos[0].AlturaElipsoidal);
  EXPECT_TRUE(bool(Config->Usa_Altura_Elipsoidal));
  EXPECT_EQ(Valor(*alt).number, 1);
  ASSERT_TRUE(Cambia(*alt, 0));
  EXPECT_FALSE(Config->puertos[0].AlturaElipsoidal);
  EXPECT_FALSE(bool(Config->Usa_Altura_Elipsoidal));
  EXPECT_EQ(Stored("Com", "Usa_Altura_Elipsoidal"), "0");
  EXPECT_EQ(Valor(*alt).number, 0);
}

TEST_F(RaroPuertos, BluetoothCoupleAndConnect) {
  Config->Bluetooth_Device_SPP_Address = "00:11:22:33:44:55";
  EXPECT_STREQ(Valor(*Opcion(104)).text.c_str(), "Device 00:11:22:33:44:55");
  EXPECT_TRUE(Choices(*Opcion(106)).empty());

  ASSERT_TRUE(Cambia(*Opcion(104), 0, "AA:BB|GPS"));
  EXPECT_EQ(servicios_.calls, (std::vector<std::string>{"pair AA:BB|GPS", "connect AA:BB|GPS", "modified"}));
  servicios_.calls.clear();
  ASSERT_TRUE(Cambia(*Opcion(106), 0, "AA:BB|GPS"));
  EXPECT_EQ(servicios_.calls, (std::vector<std::string>{"connect AA:BB|GPS", "modified"}));
  servicios_.calls.clear();
  ASSERT_TRUE(Cambia(*Opcion(106), 0, "none"));  // no "|": disconnect
  EXPECT_EQ(servicios_.calls, (std::vector<std::string>{"disconnect", "modified"}));

  // Refused by the controller: nothing more happens, the answer is still yes.
  servicios_.bluetoothOk = false;
  servicios_.calls.clear();
  ASSERT_TRUE(Cambia(*Opcion(104), 0, "AA:BB|GPS"));
  EXPECT_EQ(servicios_.calls, std::vector<std::string>{"pair AA:BB|GPS"});
  servicios_.calls.clear();
  ASSERT_TRUE(Cambia(*Opcion(106), 0, "AA:BB|GPS"));
  EXPECT_EQ(servicios_.calls, std::vector<std::string>{"connect AA:BB|GPS"});
}

TEST_F(RaroPuertos, WithoutBluetoothTheOptionsSaySo) {
  Set_Servicios_Opciones_Raro(nullptr);
  Config->Bluetooth_Device_SPP_Address = "00:11:22:33:44:55";
  EXPECT_STREQ(Valor(*Opcion(106)).text.c_str(), "not available on this system");
  EXPECT_TRUE(Cambia(*Opcion(104), 0, "AA|B"));
  EXPECT_STREQ(Config->Bluetooth_Device_SPP_Address.cc_str(), "00:11:22:33:44:55");
}

TEST_F(RaroPuertos, StartOnPlugAsksFirstAndRunsTheCompanionOnlyOnAChange) {
  auto o = Opcion(105);
  Config->Start_Terv_Syla_When_Keltra_Plugged_PC = false;
  EXPECT_EQ(Valor(*o).number, 0);

  answerBox = messagebox::kNo;
  EXPECT_TRUE(Cambia(*o, 1));
  EXPECT_EQ(boxesShown, 1);
  EXPECT_FALSE(bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC));
  EXPECT_TRUE(servicios_.calls.empty());

  answerBox = 0;  // no box could be shown: never read as consent
  EXPECT_TRUE(Cambia(*o, 1));
  EXPECT_FALSE(bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC));

  answerBox = messagebox::kYes;
  EXPECT_TRUE(Cambia(*o, 0));  // already off
  EXPECT_TRUE(servicios_.calls.empty());
}

TEST_F(RaroPuertos, DisablingStartOnPlugCompletesTheTemplateWithADash) {
  const std::string data = platform::DataFolder();
  const std::string work = data + "/VornalisDev2.reg";
  std::ofstream(data + "/VornalisDev.reg", std::ios::binary) << "REGEDIT4\n[key]\n@=";
  std::ofstream(work, std::ios::binary) << "stale";
  Config->Start_Terv_Syla_When_Keltra_Plugged_PC = true;
  answerBox = messagebox::kYes;
  auto o = Opcion(105);
  EXPECT_TRUE(Cambia(*o, 0));
  EXPECT_FALSE(bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC));
  EXPECT_EQ(servicios_.calls, (std::vector<std::string>{"run VornalisDev.exe [-q]", "run VornalisDev2.reg"}));
  std::ifstream in(work, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "REGEDIT4\n[key]\n@=-");

  // Enabling names the companion and the batch file of the program folder.
  servicios_.calls.clear();
  EXPECT_TRUE(o->Manage_105(true));
  ASSERT_EQ(servicios_.calls.size(), 2u);
  EXPECT_EQ(servicios_.calls[0], "run VornalisDev.exe [ -cie \"" + platform::ProgramFolder() + "/VornalisDev.bat\"]");
  std::ifstream in2(work, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in2), {});
  EXPECT_EQ(text, "REGEDIT4\n[key]\n@=\"\\\"" + platform::ProgramFolder() + "/VornalisDev.exe\\\" -cie \\\"" +
                      platform::ProgramFolder() + "/VornalisDev.bat\\\"\"");

  // A companion that does not run: false, the setting already changed.
  servicios_.runOk = false;
  Config->Start_Terv_Syla_When_Keltra_Plugged_PC = false;
  EXPECT_FALSE(Cambia(*o, 1));
  EXPECT_TRUE(bool(Config->Start_Terv_Syla_When_Keltra_Plugged_PC));
  std::remove(work.c_str());
  std::remove((data + "/VornalisDev.reg").c_str());
}

// The device's folders are relative to the current folder.
class RaroDispositivo : public RaroTest {
 protected:
  void SetUp() override {
    RaroTest::SetUp();
    ASSERT_TRUE(getcwd(cwd_, sizeof cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    std::filesystem::create_directories("media/boot");
    std::filesystem::create_directories("etc");
  }
  void TearDown() override {
    ASSERT_EQ(chdir(cwd_), 0);
    RaroTest::TearDown();
  }
  static void Write(const char* path, const char* bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempFolder dir_;
  char cwd_[4096] = {};
};

TEST_F(RaroDispositivo, ModulesVariantsPreselectionAndCopy) {
  Write("etc/modules", "full set");
  Write("etc/modules.full", "full set");
  Write("etc/modules.NOMassStorage", "no storage");
  auto o = Opcion(123);
  std::vector<std::string> choices = Choices(*o);
  std::sort(choices.begin(), choices.end(),
            [](const std::string& a, const std::string& b) { return a.substr(2) < b.substr(2); });
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].substr(2), "modules.NOMassStorage");
  EXPECT_EQ(choices[1].substr(2), "modules.full");
  EXPECT_STREQ(Valor(*o).text.c_str(), "modules.full");

  ASSERT_TRUE(Cambia(*o, 0, "modules.NOMassStorage"));
  EXPECT_FALSE(bool(Config->EnableMassStorage));
  EXPECT_EQ(Read("etc/modules"), "no storage");
  EXPECT_STREQ(Valor(*o).text.c_str(), "modules.NOMassStorage");

  ASSERT_TRUE(Cambia(*o, 1, "modules.full"));
  EXPECT_TRUE(bool(Config->EnableMassStorage));
  EXPECT_EQ(Read("etc/modules"), "full set");
}

TEST_F(RaroDispositivo, AFailedCopyStillSetsMassStorageAndANameOutsideTheFolderIsRefused) {
  auto o = Opcion(123);
  ASSERT_TRUE(Cambia(*o, 0, "modules.NOMassStorage"));  // no such file
  EXPECT_FALSE(bool(Config->EnableMassStorage));

  Write("etc/modules", "in use");
  Write("secret", "elsewhere");
  for (const char* bad : {"../secret", "/etc/hostname", "..", "", "sub/modules.x"}) {
    EXPECT_TRUE(Cambia(*o, 0, bad)) << bad;
    EXPECT_EQ(Read("etc/modules"), "in use") << bad;
  }
  // Choosing the file in use keeps it whole.
  EXPECT_TRUE(Cambia(*o, 0, "modules"));
  EXPECT_EQ(Read("etc/modules"), "in use");
}

TEST_F(RaroDispositivo, KernelImageVariants) {
  Write("media/boot/zImage", "kernel-2");
  Write("media/boot/zImage.1", "kernel-1!");
  Write("media/boot/zImage.2", "kernel-2");
  auto o = Opcion(122);
  bool answer = false;
  EXPECT_EQ(Choices(*o, &answer).size(), 3u);  // the image in use matches too
  EXPECT_TRUE(answer);
  const std::string shown = Valor(*o).text.c_str();
  EXPECT_TRUE(shown == "zImage.2" || shown == "zImage") << shown;
  ASSERT_TRUE(Cambia(*o, 0, "zImage.1"));
  EXPECT_EQ(Read("media/boot/zImage"), "kernel-1!");
  EXPECT_EQ(Read("media/boot/zImage.2"), "kernel-2");

  std::filesystem::remove_all("media");
  EXPECT_TRUE(Choices(*o, &answer).empty());
  EXPECT_TRUE(answer);
  EXPECT_TRUE(Cambia(*o, 0, "zImage.1"));  // only logged
}

}  // namespace
