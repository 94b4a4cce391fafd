// The serial port list: COM numbers that stay with a device across
// re-plugging and restarts, the list's look-ups, and the real listing of
// this machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/runtime/settings/configuracion.h"
#include "foundation/system/puertoscomm.h"
#include "tests/platform/fake_system_tree.h"

namespace {

std::string Listing(const TListaPuertosCOMM& list) {
  std::string s;
  for (int i = 0; i < list.Numero(); ++i) s += std::string(list[i].GetStrComDesc().c_str()) + "\n";
  return s;
}

// A USB receiver as the kernel and udev show it while plugged in.
struct Receiver {
  const char* byId;
  const char* product;
};
const Receiver kGarmin{"usb-Garmin_GPS_18x-if00-port0", "GPS 18x"};
const Receiver kUblox{"usb-u-blox_GNSS_receiver-if00", "GNSS receiver"};
const Receiver kFtdi{"usb-FTDI_FT232R_USB_UART-if00-port0", ""};

class PuertosFake : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree.ok());
    tree.Tty("ttyS0", "pnp0/00:00", 4);
  }
  // Unplugs every USB receiver, then plugs these in this order: the n-th
  // becomes ttyUSB<n>, as the kernel numbers them.
  void Plug(const std::vector<const Receiver*>& receivers) {
    tree.Remove("dev/serial");
    for (int n = 0; n < 8; ++n) tree.Remove("sys/class/tty/ttyUSB" + std::to_string(n));
    for (size_t n = 0; n < receivers.size(); ++n) {
      const std::string tty = "ttyUSB" + std::to_string(n);
      const std::string usb = "usb1/1-" + std::to_string(n + 1);
      tree.Remove("sys/devices/" + usb);
      tree.UsbDevice(usb, "", receivers[n]->product);
      tree.Tty(tty, usb + "/" + std::to_string(n + 1) + ":1.0/" + tty);
      tree.ById(receivers[n]->byId, tty);
    }
  }
  std::string SettingsPath() const { return settings.path() + "/gps.ini"; }

  FakeSystemTree tree;
  TempFolder settings;
};

TEST_F(PuertosFake, ReplugKeepsTheComNumber) {
  struct Step {
    const char* what;
    std::vector<const Receiver*> plugged;
    const char* listing;
  };
  const Step steps[] = {
      {"first receiver", {&kGarmin}, "COM1: ttyS0\nCOM2: GPS 18x\nUSB\n"},
      {"another one on its tty", {&kUblox}, "COM1: ttyS0\nCOM3: GNSS receiver\nUSB\n"},
      {"both, in the other order", {&kUblox, &kGarmin}, "COM1: ttyS0\nCOM2: GPS 18x\nCOM3: GNSS receiver\nUSB\n"},
      {"a third, described by its by-id name", {&kFtdi, &kGarmin},
       "COM1: ttyS0\nCOM2: GPS 18x\nCOM4: FTDI FT232R USB UART\nUSB\n"},
  };
  {
    TConfiguracion store(SettingsPath().c_str(), 0);
    store.Init();
    TListaPuertosCOMM list;
    list.SetTablaPuertos(&store);
    list.SetRaizSistema(tree.root().c_str());
    for (const Step& step : steps) {
      Plug(step.plugged);
      list.Recalcula();
      EXPECT_EQ(Listing(list), step.listing) << step.what;
    }
    DString path;
    ASSERT_TRUE(list.Ruta_Dispositivo(1, path));
    EXPECT_STREQ(path.c_str(), "/dev/serial/by-id/usb-Garmin_GPS_18x-if00-port0");
    ASSERT_TRUE(list.Ruta_Dispositivo(0, path));
    EXPECT_STREQ(path.c_str(), "/dev/ttyS0");
    path = "kept";
    EXPECT_FALSE(list.Ruta_Dispositivo(4, path));
    EXPECT_STREQ(path.c_str(), "kept");
    EXPECT_TRUE(store.Flush());
  }
  // After a restart the table still numbers them.
  TConfiguracion store(SettingsPath().c_str(), 0);
  store.Init();
  TListaPuertosCOMM list;
  list.SetTablaPuertos(&store);
  list.SetRaizSistema(tree.root().c_str());
  Plug({&kUblox});
  list.Recalcula();
  EXPECT_EQ(Listing(list), "COM1: ttyS0\nCOM3: GNSS receiver\nUSB\n");
}

TEST_F(PuertosFake, NewDevicesTakeTheFirstFreeNumber) {
  TConfiguracion store(SettingsPath().c_str(), 0);
  store.Init();
  // COM1 and COM3 belong to devices not plugged in now.
  store.WritePrivateProfileString2("PuertosSerie", "COM1", "/dev/serial/by-id/usb-Old_One-if00");
  store.WritePrivateProfileString2("PuertosSerie", "COM3", "/dev/serial/by-id/usb-Old_Two-if00");
  TListaPuertosCOMM list;
  list.SetTablaPuertos(&store);
  list.SetRaizSistema(tree.root().c_str());
  Plug({&kGarmin, &kUblox});
  EXPECT_TRUE(EnumerateSerialPorts4(list));
  EXPECT_EQ(Listing(list), "COM2: ttyS0\nCOM4: GPS 18x\nCOM5: GNSS receiver\n");
  DString value;
  ASSERT_TRUE(store.GetPrivateProfileString2(value, "PuertosSerie", "COM5"));
  EXPECT_STREQ(value.c_str(), "/dev/serial/by-id/usb-u-blox_GNSS_receiver-if00");
}

TEST_F(PuertosFake, WithoutSettingsTheNumbersHoldForTheRun) {
  TListaPuertosCOMM list;
  list.SetRaizSistema(tree.root().c_str());
  Plug({&kGarmin});
  list.Recalcula();
  Plug({&kUblox, &kGarmin});
  list.Recalcula();
  EXPECT_EQ(Listing(list), "COM1: ttyS0\nCOM2: GPS 18x\nCOM3: GNSS receiver\nUSB\n");
  EXPECT_EQ(list.BuscaPuertoNom("GNSS receiver"), 2);
  EXPECT_EQ(list.BuscaPuertoNom("gnss receiver"), -1);  // case counts
  EXPECT_EQ(list.BuscaPuertoNom("USB"), TListaPuertosCOMM::kUSB);
}

TEST(Puertos, EntriesAndLookUps) {
  TListaPuertosCOMM list;
  EXPECT_EQ(list.Puerto_Inicial(3), -1);
  EXPECT_EQ(list.Puerto_Siguiente(3), -1);
  DString text("x");
  list.GetStrPort(9, text);
  EXPECT_STREQ(text.c_str(), "xCOM10");  // not listed: appended

  list.Anyade(9, nullptr);
  list.Anyade(2, "Receiver");
  list.Anyade(TListaPuertosCOMM::kUSB, "USB");
  EXPECT_STREQ(list[0].nombre.c_str(), "COM10");
  EXPECT_STREQ(list[0].GetStrComDesc().c_str(), "COM10: ");
  EXPECT_STREQ(list[2].GetStrComDesc().c_str(), "USB");
  list.GetStrPort(2, text);
  EXPECT_STREQ(text.c_str(), "COM3: Receiver");  // listed: replaced

  list.Anyade(2, "Twin");
  list.Modifica_Descr(2, "Both");
  EXPECT_STREQ(list[1].descripcion.c_str(), "Both");
  EXPECT_STREQ(list[3].descripcion.c_str(), "Both");

  EXPECT_EQ(list.Puerto_Inicial(2), 2);
  EXPECT_EQ(list.Puerto_Inicial(5), 9);
  EXPECT_EQ(list.Puerto_Inicial(TListaPuertosCOMM::kUSB), 9);  // only 0 and up are kept
  EXPECT_EQ(list.Puerto_Siguiente(9), 2);
  EXPECT_EQ(list.Puerto_Siguiente(TListaPuertosCOMM::kUSB), 2);
  EXPECT_EQ(list.Puerto_Siguiente(5), 9);  // not listed: the first
  EXPECT_EQ(list.BuscaPuertoIds(2), -1);
}

// Whatever this machine has, the listing runs and ends with USB.
TEST(Puertos, ThisMachine) {
  TListaPuertosCOMM list;
  EXPECT_TRUE(EnumerateSerialPorts4(list));
  list.Recalcula();
  ASSERT_GT(list.Numero(), 0);
  EXPECT_EQ(list[list.Numero() - 1].numero, TListaPuertosCOMM::kUSB);
  for (int i = 0; i + 1 < list.Numero(); ++i) {
    EXPECT_GE(list[i].numero, 0);
    DString path;
    EXPECT_TRUE(list.Ruta_Dispositivo(list[i].numero, path));
    EXPECT_EQ(std::string(path.c_str()).rfind("/dev/", 0), 0u) << path.c_str();
  }
}

}  // namespace
