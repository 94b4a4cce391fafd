// The protocol list: its order (stored indexes point into it), the look-up
// by name, what it offers the port options, and the look-ups it installs
// for the port settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/protocols/protocolos.h"
#include "model/config/configpuertos.h"

namespace {

TEST(ProtocolList, RegistrationOrderAndNames) {
  TListaProtocolos& l = Lista_Protocolos();
  const char* const orden[] = {"Auto-Detect", "Garmin", "MLR", "Magellan", "NMEA", "Sirf",
                               "Aircotec TOP Navigator TNCOM", "Aircotec Top Navigator PWC",
                               "Aircotec XC Trainer MXP", "Log_It", "Renschler SOL", "Brauniger IQ-Compeo",
                               "Flytech 5030", "Digifly", "Muzzy Logger", "GPS Tracklogger", "APRS",
                               "MLR nmea mode", "Kenwood nmea", "Brauniger Competition/IQ Vario", "Silva",
                               "Vorna-Friends-V", "Vorna-Broadcast", "Vorna-Friends-tVekServer"};
  ASSERT_EQ(l.Numero(), int(std::size(orden)));
  for (int i = 0; i < l.Numero(); ++i) EXPECT_STREQ(l[i]->ProtocolName.c_str(), orden[i]) << i;
  EXPECT_EQ(l[-1], nullptr);
  EXPECT_EQ(l[l.Numero()], nullptr);
  EXPECT_STREQ(l[16]->ShortName.c_str(), "XXX");  // APRS has none of its own
  l.Init();                                       // a second Init adds nothing
  EXPECT_EQ(l.Numero(), int(std::size(orden)));
}

TEST(ProtocolList, FindsByNameIgnoringCase) {
  TListaProtocolos& l = Lista_Protocolos();
  EXPECT_EQ(l.BuscaNom_i("garmin"), 1);
  EXPECT_EQ(l.BuscaNom_i("NMEA"), 4);
  EXPECT_EQ(l.BuscaNom_i("vorna-broadcast"), 22);
  EXPECT_EQ(l.BuscaNom_i("Garmin "), -1);
  EXPECT_EQ(l.BuscaNom_i(""), -1);
  EXPECT_EQ(l.BuscaNom_i(nullptr), -1);
}

TEST(ProtocolList, PublicProtocolsAndTheirSpeeds) {
  TListaProtocolos& l = Lista_Protocolos();
  for (int i = 0; i < l.Numero(); ++i)
    EXPECT_EQ(l[i]->Publico(), i < 21) << l[i]->ProtocolName.c_str();

  const struct {
    const char* nombre;
    std::vector<int> speeds;
    int porDefecto;
  } casos[] = {
      {"Garmin", {9600}, 9600},
      {"NMEA", {4800, 9600, 19200, 38400, 57600, 115200}, 4800},
      {"Magellan", {1200, 4800, 9600, 19200, 57600, 115200}, 4800},
      {"Muzzy Logger", {4800, 19200, 38400, 57600}, 57600},
      {"Flytech 5030", {57600}, 57600},
      {"Brauniger Competition/IQ Vario", {}, -7},  // no speed choice: nothing touched
      {"Vorna-Broadcast", {}, -7},
  };
  for (const auto& c : casos) {
    VectorS<int> speeds(8, 8);
    speeds.Anyade(1, -1);  // speeds are appended
    int porDefecto = -7;
    DString nota("n");
    l[l.BuscaNom_i(c.nombre)]->Obten_Velocidades(speeds, porDefecto, nota);
    std::vector<int> got;
    for (int i = 1; i < speeds.Numero(); ++i) got.push_back(speeds[i]);
    EXPECT_EQ(got, c.speeds) << c.nombre;
    EXPECT_EQ(porDefecto, c.porDefecto) << c.nombre;
    EXPECT_STREQ(nota.c_str(), "n") << c.nombre;
  }
  // The automatic protocol gives a note and no speed.
  VectorS<int> speeds(8, 8);
  int porDefecto = -7;
  DString nota;
  l[0]->Obten_Velocidades(speeds, porDefecto, nota);
  EXPECT_EQ(speeds.Numero(), 0);
  EXPECT_EQ(porDefecto, 0);
  EXPECT_FALSE(nota.IsEmpty());
}

TEST(ProtocolList, InstalledLookUpsServeThePortSettings) {
  EXPECT_EQ(Protocolo_Posicion("nmea"), -1);
  Instala_Protocolos_Puertos();
  EXPECT_EQ(Protocolo_Posicion("nmea"), 4);
  EXPECT_EQ(Protocolo_Posicion("none"), -1);
  EXPECT_STREQ(Protocolo_Nombre(1), "Garmin");
  EXPECT_STREQ(Protocolo_Nombre(99), "");
  // A slot that stores an index instead of a name.
  TConfigPuerto p(nullptr);
  p.NomProtocolo = "";
  p.Protocolo = 4;
  EXPECT_EQ(std::string(p.Descripcion().c_str()).substr(0, 4), "NMEA");
  Set_Protocolos_Puertos(nullptr, nullptr);
}

}  // namespace
