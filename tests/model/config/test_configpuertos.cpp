// The GPS port slots of section "Com": the text of one slot, the slot list
// and its count, the port dialog's entry and the description, with the
// protocol look-ups and the language texts installed by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/maths/units.h"
#include "model/config/configpuertos.h"
#include "tests/model/config/config_store_fixture.h"

namespace {

const char kNuevo[] = "1,-102,0,-1,-2,-2,0,0,Garmin,0";

class Ports : public ConfigStoreTest {
 protected:
  std::string Config(int n) { return Stored("Com", ("config" + std::to_string(n)).c_str()); }
  void SetConfig(int n, const char* text) { Store("Com", ("config" + std::to_string(n)).c_str(), text); }
};

// ---- one slot ----

TEST_F(Ports, NewSlotIsWrittenWithTheDefaults) {
  TConfigPuerto p(store_.get());
  p.Guarda(0);
  EXPECT_EQ(Config(0), kNuevo);
  ClearPending();
  p.Guarda(0);  // the same text again
  EXPECT_FALSE(Pending());
}

struct Leido {
  const char* texto;
  int puerto, protocolo, velocidad, aux, repetidor, datum;
  double offset;
  const char* nombre;
  bool elipsoidal;
  int velocidadAux;
};

TEST_F(Ports, StoredValuesAreReadByPosition) {
  const Leido casos[] = {
      // 8 and 9 words keep the name of a new slot, so their index stays
      // unused; the ellipsoidal flag and the auxiliary speed stay default.
      {"1,3,4,9600,1,2,5,12.5", 3, 4, 9600, 1, 2, 5, 12.5, "Garmin", false, -1},
      {"1,3,4,9600,1,2,5,12.5,NMEA", 3, 4, 9600, 1, 2, 5, 12.5, "Garmin", false, -1},
      // With a name the index is 0; any non-zero flag is true.
      {"0,-101,4,4800,-2,-2,0,-1.5,NMEA,2", -101, 0, 4800, -2, -2, 0, -1.5, "NMEA", true, -1},
      {"1,0,0,4800,3,-2,7,0,Sirf,0,19200,extra", 0, 0, 4800, 3, -2, 7, 0, "Sirf", false, 19200},
      // Words that are no numbers read 0; "0x" is hexadecimal.
      {"1,x,5,9600abc,,-2,0x10,z,APRS,yes", 0, 0, 9600, 0, -2, 16, 0, "APRS", false, -1},
      // An offset that is no finite number reads 0 as well.
      {"1,1,0,-1,-2,-2,0,1e999,NMEA,0", 1, 0, -1, -2, -2, 0, 0, "NMEA", false, -1},
      {"1,1,0,-1,-2,-2,0,nane,NMEA,0", 1, 0, -1, -2, -2, 0, 0, "NMEA", false, -1},
      // An empty name is kept, and with it the index.
      {"1,-102,4,-1,-2,-2,0,0,,1", -102, 4, -1, -2, -2, 0, 0, "", true, -1},
      // Quotes group: the comma stays inside the name, quotes included.
      {"1,5,0,-1,-2,-2,0,0,\"a,b\",1", 5, 0, -1, -2, -2, 0, 0, "\"a,b\"", true, -1},
  };
  for (const Leido& c : casos) {
    SetConfig(0, c.texto);
    TConfigPuerto p(store_.get());
    ASSERT_TRUE(p.Lee(0)) << c.texto;
    EXPECT_EQ(p.Puerto, c.puerto) << c.texto;
    EXPECT_EQ(p.UltimoPuertoEncontrado, c.puerto) << c.texto;
    EXPECT_EQ(p.Protocolo, c.protocolo) << c.texto;
    EXPECT_EQ(p.Velocidad, c.velocidad) << c.texto;
    EXPECT_EQ(p.PuertoEntradaAux, c.aux) << c.texto;
    EXPECT_EQ(p.PuertoRepetidor, c.repetidor) << c.texto;
    EXPECT_EQ(p.Datum, c.datum) << c.texto;
    EXPECT_EQ(p.OffsetAltura, c.offset) << c.texto;
    EXPECT_STREQ(p.NomProtocolo.c_str(), c.nombre) << c.texto;
    EXPECT_EQ(p.AlturaElipsoidal, c.elipsoidal) << c.texto;
    EXPECT_EQ(p.VelocidadEntradaAux, c.velocidadAux) << c.texto;
  }
}

TEST_F(Ports, ValuesThatAreNoSlotLeaveTheFieldsAlone) {
  for (const char* texto : {"", "1,2,3,4,5,6,7"}) {
    SetConfig(0, texto);
    TConfigPuerto p(store_.get());
    p.Puerto = 9;
    EXPECT_FALSE(p.Lee(0)) << texto;
    EXPECT_EQ(p.Puerto, 9) << texto;
  }
  EXPECT_FALSE(TConfigPuerto(store_.get()).Lee(5));  // no such key
  TConfigPuerto sinStore(nullptr);
  EXPECT_FALSE(sinStore.Lee(0));
  sinStore.Guarda(3);
  EXPECT_EQ(Config(3), "<none>");
}

// An empty protocol name was lost on reading (its empty word dropped):
// every field that a slot uses must come back as written.
TEST_F(Ports, WrittenSlotReadsBackEqual) {
  TConfigPuerto p(store_.get());
  p.Puerto = 7;
  p.Protocolo = 4;
  p.Velocidad = 38400;
  p.PuertoEntradaAux = 2;
  p.PuertoRepetidor = 3;
  p.Datum = 11;
  p.OffsetAltura = -12.5;
  p.NomProtocolo = "";
  p.AlturaElipsoidal = true;
  p.Guarda(1);
  EXPECT_EQ(Config(1), "1,7,4,38400,2,3,11,-12.5,,1");
  TConfigPuerto q(store_.get());
  ASSERT_TRUE(q.Lee(1));
  EXPECT_EQ(q.Puerto, 7);
  EXPECT_EQ(q.Protocolo, 4);
  EXPECT_EQ(q.Velocidad, 38400);
  EXPECT_EQ(q.PuertoEntradaAux, 2);
  EXPECT_EQ(q.PuertoRepetidor, 3);
  EXPECT_EQ(q.Datum, 11);
  EXPECT_EQ(q.OffsetAltura, -12.5);
  EXPECT_STREQ(q.NomProtocolo.c_str(), "");
  EXPECT_TRUE(q.AlturaElipsoidal);
  q.Guarda(2);
  EXPECT_EQ(Config(2), Config(1));
}

TEST_F(Ports, AltitudeOffsetHasOneDecimalAndZeroIsWrittenZero) {
  const struct {
    double offset;
    const char* palabra;
  } casos[] = {{0.04, "0"}, {-0.04, "0"}, {0, "0"}, {1.5, "1.5"}, {-250, "-250.0"}};
  for (const auto& c : casos) {
    TConfigPuerto p(store_.get());
    p.OffsetAltura = c.offset;
    p.Guarda(0);
    EXPECT_EQ(Config(0), std::string("1,-102,0,-1,-2,-2,0,") + c.palabra + ",Garmin,0") << c.offset;
  }
}

// ---- the slot list ----

TEST_F(Ports, NoStoredCountGivesOneDefaultSlot) {
  Store("Com", "total_puertos", "0");
  TConfigPuertos ports(*store_);
  ports.Init();
  EXPECT_EQ(ports.Numero(), 0);
  ASSERT_TRUE(ports.Existe(0));
  EXPECT_EQ(ports[0].Puerto, -102);
  EXPECT_STREQ(ports[0].NomProtocolo.c_str(), "Garmin");
}

TEST_F(Ports, CountAboveTwelveIsLoweredAndBadSlotsStayEmpty) {
  Store("Com", "total_puertos", "40");
  SetConfig(0, "1,4,0,4800,-2,-2,0,0,NMEA,0");
  SetConfig(1, "1,2");
  SetConfig(11, "1,6,0,4800,-2,-2,0,0,NMEA,0");
  SetConfig(12, "1,8,0,4800,-2,-2,0,0,NMEA,0");
  TConfigPuertos ports(*store_);
  ports.Lee();
  EXPECT_EQ(ports.Numero(), 12);
  EXPECT_EQ(Stored("Com", "total_puertos"), "12");
  EXPECT_EQ(ports[0].Puerto, 4);
  EXPECT_FALSE(ports.Existe(1));
  EXPECT_TRUE(ports.Existe(11));
  EXPECT_FALSE(ports.Existe(12));
}

TEST_F(Ports, EmptySlotBetweenUsedOnesIsWrittenEmptyAndReadBackEmpty) {
  // The empty value must hide what the side file holds for that slot.
  std::ofstream(dir_ / "gps.default", std::ios::binary) << "[Com]\r\nconfig1=1,9,0,-1,-2,-2,0,0,NMEA,0\r\n";
  Reload("");
  TConfigPuertos ports(*store_);
  ports.Lee();
  ports[2].Puerto = 5;
  EXPECT_FALSE(Pending());  // operator[] writes nothing
  ports.Guarda();
  EXPECT_EQ(Stored("Com", "total_puertos"), "3");
  EXPECT_EQ(Config(1), "");
  EXPECT_EQ(Config(2), "1,5,0,-1,-2,-2,0,0,Garmin,0");

  TConfigPuertos again(*store_);
  again.Lee();
  EXPECT_TRUE(again.Existe(0));
  EXPECT_FALSE(again.Existe(1));
  EXPECT_TRUE(again.Existe(2));
  EXPECT_EQ(again[2].Puerto, 5);
}

TEST_F(Ports, EliminaMovesTheLaterSlotsDown) {
  TConfigPuertos ports(*store_);
  ports.Lee();
  ports[1].Puerto = 3;
  ports.Guarda();
  ports.Elimina(0);
  EXPECT_EQ(ports[0].Puerto, 3);
  EXPECT_EQ(Config(0), "1,3,0,-1,-2,-2,0,0,Garmin,0");
  EXPECT_EQ(Stored("Com", "total_puertos"), "1");
  // Beyond the count: still there, not read again.
  EXPECT_EQ(Config(1), Config(0));
  ports.Lee();
  EXPECT_FALSE(ports.Existe(1));
}

TEST_F(Ports, AnyadeTakesTheSlotAndPointsItAtTheStore) {
  TConfigPuertos ports(*store_);
  ports.Lee();
  // As the live-position commands add the Internet slot.
  auto* internet = new TConfigPuerto(nullptr);
  internet->Puerto = TConfigPuerto::kInternet;
  internet->NomProtocolo = "Vorna-Broadcast";
  EXPECT_EQ(ports.Anyade(*internet, 2), 2);
  EXPECT_EQ(internet->Store, store_.get());
  EXPECT_EQ(Config(2), "1,-103,0,-1,-2,-2,0,0,Vorna-Broadcast,0");
  EXPECT_EQ(Config(1), "");

  // A taken slot moves up; -1 appends.
  auto* primero = new TConfigPuerto(nullptr);
  primero->Puerto = 0;
  EXPECT_EQ(ports.Anyade(*primero, 0), 0);
  EXPECT_EQ(ports.Anyade(*new TConfigPuerto(nullptr), -1), 4);
  EXPECT_EQ(Stored("Com", "total_puertos"), "5");
  EXPECT_EQ(ports[0].Puerto, 0);
  EXPECT_EQ(ports[1].Puerto, -102);
  EXPECT_FALSE(ports.Existe(2));
  EXPECT_EQ(&ports[3], internet);
}

TEST_F(Ports, SoloUnPuertoKeepsACopyOfTheGivenSlot) {
  TConfigPuertos ports(*store_);
  ports.Lee();
  ports[1].Puerto = 6;
  ports[2].Puerto = 7;
  ports.Guarda();
  ports.Solo_1_Puerto(ports[2]);  // a slot of the list itself
  EXPECT_EQ(ports.Numero(), 1);
  EXPECT_FALSE(ports.Existe(1));
  EXPECT_EQ(ports[0].Puerto, 7);
  EXPECT_EQ(Config(0), "1,7,0,-1,-2,-2,0,0,Garmin,0");
}

// The protocol list of the test: "Garmin" at 1 and "NMEA" at 4.
int Posicion(const char* nombre) {
  if (strcasecmp(nombre, "garmin") == 0) return 1;
  if (strcasecmp(nombre, "nmea") == 0) return 4;
  return -1;
}
const char* Nombre(int i) { return i == 1 ? "Garmin" : i == 4 ? "NMEA" : nullptr; }

class ConProtocolos : public Ports {
 protected:
  void SetUp() override {
    Ports::SetUp();
    Set_Protocolos_Puertos(&Posicion, &Nombre);
  }
  void TearDown() override { Set_Protocolos_Puertos(nullptr, nullptr); }
};

TEST_F(ConProtocolos, SetConfigCommReadsThePortText) {
  const struct {
    const char* puerto;
    int numero;
  } casos[] = {{"com12", 11}, {"COM12", 11}, {"Com3", 2}, {"com", -1}, {"usb", -102}, {"USB", -102},
               {"usb2", 0},   {"lpt1", 0},   {"", 0},     {"com-2147483648", -2147483647 - 1}};
  for (const auto& c : casos) {
    TConfigPuertos ports(*store_);
    ports.Lee();
    DString puerto(c.puerto), protocolo("nmea");
    ports.SetConfigComm(0, puerto, protocolo, 9600);
    EXPECT_EQ(ports[0].Puerto, c.numero) << c.puerto;
    EXPECT_STREQ(ports[0].NomProtocolo.c_str(), "nmea");
    EXPECT_EQ(ports[0].Protocolo, 4);
    EXPECT_EQ(ports[0].Velocidad, 9600);
  }
}

TEST_F(ConProtocolos, SetConfigCommOnAMissingSlotOnlyWrites) {
  TConfigPuertos ports(*store_);
  ports.Lee();
  DString puerto("com2"), protocolo("Unknown");
  ports.SetConfigComm(3, puerto, protocolo, 4800);
  EXPECT_FALSE(ports.Existe(3));
  EXPECT_EQ(Config(0), kNuevo);
  ports.SetConfigComm(0, puerto, protocolo, 4800);
  EXPECT_EQ(ports[0].Protocolo, -1);  // the name decides anyway
  EXPECT_EQ(Config(0), "1,1,-1,4800,-2,-2,0,0,Unknown,0");
}

TEST(PortsWithoutProtocolList, LookUpsAnswerNothing) {
  EXPECT_EQ(Protocolo_Posicion("Garmin"), -1);
  EXPECT_STREQ(Protocolo_Nombre(0), "");
  EXPECT_EQ(Protocolo_Posicion(nullptr), -1);
}

// ---- the description ----

const char* g_texto25 = nullptr;
const char* Idioma(const char* seccion, int n) {
  if (std::strcmp(seccion, "Comunicaciones") == 0 && n == 25) return g_texto25;
  if (std::strcmp(seccion, "VeduzIZU") == 0 && n == 100) return "Autom.";
  return nullptr;
}

class Descripcion : public ConProtocolos {
 protected:
  void SetUp() override {
    ConProtocolos::SetUp();
    antes_ = TUnidades::Entorno();
    TUnidadesEntorno e = antes_;
    e.TextoIdioma = &Idioma;
    TUnidades::SetEntorno(e);
  }
  void TearDown() override {
    TUnidades::SetEntorno(antes_);
    g_texto25 = nullptr;
    ConProtocolos::TearDown();
  }
  TUnidadesEntorno antes_;
};

TEST_F(Descripcion, ProtocolAndPort) {
  TConfigPuerto p(store_.get());
  p.Puerto = 4;
  EXPECT_STREQ(p.Descripcion().c_str(), "Garmin on COM5");  // the English fallback
  g_texto25 = "Protocolo %s en";
  EXPECT_STREQ(p.Descripcion().c_str(), "Protocolo Garmin en COM5");
  const struct {
    int puerto;
    const char* parte;
  } casos[] = {{-101, "Autom."}, {-102, "USB"}, {-103, "Internet"}, {-104, "Simulator"}, {0, "COM1"},
               {2147483647, "COM2147483648"}, {-5, "COM-4"}};
  for (const auto& c : casos) {
    p.Puerto = c.puerto;
    EXPECT_EQ(std::string(p.Descripcion().c_str()), std::string("Protocolo Garmin en ") + c.parte);
  }
}

TEST_F(Descripcion, WithoutNameTheIndexNamesTheProtocol) {
  TConfigPuerto p(store_.get());
  p.NomProtocolo = "";
  p.Protocolo = 4;
  EXPECT_STREQ(p.Descripcion().c_str(), "NMEA on USB");
  p.Protocolo = 9;
  EXPECT_STREQ(p.Descripcion().c_str(), " on USB");
}

// The text comes from the language file: it is no printf format.
TEST_F(Descripcion, LanguageTextIsNeverAPrintfFormat) {
  TConfigPuerto p(store_.get());
  g_texto25 = "%d%% %s %s %n";
  EXPECT_STREQ(p.Descripcion().c_str(), "%d% Garmin %s %n USB");
}

}  // namespace
