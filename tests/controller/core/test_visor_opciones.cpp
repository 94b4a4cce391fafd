// What the options window asks of the controller through the options'
// services: outside programs start from an argument vector, the Bluetooth
// device text says there is no Bluetooth here, and an option without a
// controller gets the "not available" answers.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_opciones.h"
#include "foundation/files/disks.h"
#include "foundation/text/stringerr.h"
#include "platform/bluetooth/bluetooth.h"
#include "tests/temp_folder.h"

namespace {

class VisorOpcionesFalso : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
  void Modificado_Objetos(bool all, TElementoGPS* e, int flags) override {
    modificados.push_back({all, e, flags});
  }
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags) override {
    modificados.push_back({e == nullptr, e, static_cast<int>(flags)});
  }
  struct Modificado {
    bool all;
    TElementoGPS* e;
    int flags;
  };
  std::vector<Modificado> modificados;
};

std::vector<std::vector<std::string>> lanzados;
bool LanzadorFalso(const std::vector<std::string>& argv, const std::string&, bool, int& errNo) {
  lanzados.push_back(argv);
  errNo = 0;
  return true;
}

class VisorOpciones : public testing::Test {
 protected:
  void SetUp() override {
    lanzados.clear();
    Set_Shell_Launcher(LanzadorFalso);
    Instala_Servicios_Opciones_Visor();
  }
  void TearDown() override {
    Quita_Servicios_Opciones_Visor();
    Set_Shell_Launcher(nullptr);
  }
  TempFolder dir_;
  VisorOpcionesFalso visor_;
};

TEST_F(VisorOpciones, AProgramGetsTheWordsOfItsArgumentsNeverAShell) {
  const std::string program = dir_ / "VornalisDev.exe";
  std::ofstream(program) << "#!/bin/sh\n";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  DString args(" -cie /opt/my folder/x.bat;rm -rf ~");
  TStringErr err;
  ASSERT_TRUE(Servicios_Opciones_Raro().Ejecuta_Archivo_Externo(&visor_, program.c_str(), &args, err));
  ASSERT_EQ(lanzados.size(), 1u);
  ASSERT_GE(lanzados[0].size(), 2u);
  EXPECT_EQ(lanzados[0][0], program);
  EXPECT_EQ(lanzados[0][1], "-cie");
  for (const std::string& word : lanzados[0]) EXPECT_NE(word, "sh") << "no shell in between";
}

TEST_F(VisorOpciones, AFileThatIsNoProgramOpensWithItsProgramAndAMissingOneFails) {
  const std::string reg = dir_ / "VornalisDev2.reg";
  std::ofstream(reg) << "REGEDIT4";
  TStringErr err;
  ASSERT_TRUE(visor_.Ejecuta_Archivo_Externo(reg.c_str(), nullptr, err));
  ASSERT_EQ(lanzados.size(), 1u);
  EXPECT_EQ(lanzados[0].back(), reg);
  EXPECT_EQ(lanzados[0][0], "xdg-open");

  TStringErr missing;
  EXPECT_FALSE(visor_.Ejecuta_Archivo_Externo((dir_ / "none.exe").c_str(), nullptr, missing));
  EXPECT_FALSE(missing.IsEmpty());
  EXPECT_EQ(lanzados.size(), 1u);
}

TEST_F(VisorOpciones, WithoutBlueZBluetoothIsNotAvailable) {
  if (platform::BluetoothAvailable()) GTEST_SKIP() << "BlueZ runs here";
  DString address("00:11:22:33:44:55");
  Servicios_Opciones_Raro().Get_Dispositivo_Bluetooth(&visor_, address);
  EXPECT_STREQ(address.c_str(), "not available on this system");
  EXPECT_FALSE(Servicios_Opciones_Raro().Pair_Dispositivo_Bluetooth_by_Address(&visor_, "AA|B", true));
  EXPECT_FALSE(Servicios_Opciones_Raro().Connect_Dispositivo_Bluetooth_by_Address(&visor_, "AA|B", 0, false));
  EXPECT_FALSE(Servicios_Opciones_Raro().Disconnect_Dispositivo_Bluetooth(&visor_, 0, false));
}

TEST_F(VisorOpciones, DataChangesReachTheControllerAndAnOptionWithoutOneGetsNothing) {
  Servicios_Opciones_Raro().Datos_Modificados(&visor_, nullptr, 0);
  ASSERT_EQ(visor_.modificados.size(), 1u);
  EXPECT_TRUE(visor_.modificados[0].all);

  // An option without a controller.
  DString address("00:11");
  Servicios_Opciones_Raro().Get_Dispositivo_Bluetooth(nullptr, address);
  EXPECT_STREQ(address.c_str(), "not available on this system");
  TStringErr err;
  DString args("-q");
  EXPECT_FALSE(Servicios_Opciones_Raro().Ejecuta_Archivo_Externo(nullptr, "/bin/true", &args, err));
  EXPECT_TRUE(lanzados.empty());
}

}  // namespace
