// The last-position setting and the sort-order settings, on a real store.
#include <gtest/gtest.h>

#include <string>

#include "foundation/maths/geopoints.h"
#include "model/config/coordsort.h"
#include "tests/model/config/config_store_fixture.h"

namespace {

// The default of "TiempoReal"/"LastGPSPosition", degree sign as one byte.
const char kUltimaPosicion[] = "A,41.579224\xBAN,2.538300\xBA" "E";

TPuntoCoord Punto(double lat, double lon, float altura) {
  TPuntoCoord p;
  p.Set_y(lat);
  p.Set_x(lon);
  p.SetAltura(altura);
  return p;
}

using CoordConfig = ConfigStoreTest;

TEST_F(CoordConfig, DefaultWithOneByteDegreeSignReadsBack) {
  TcoordConfig c(true, "TiempoReal", "LastGPSPosition", *store_, kUltimaPosicion);
  const TPuntoCoord p = c;
  EXPECT_NEAR(p.Get_y(), 41.579224, 2e-7);
  EXPECT_NEAR(p.Get_x(), 2.5383, 2e-7);
  EXPECT_EQ(p.GetAltura(), -9999.0f);
  EXPECT_TRUE(c.isDefault());
}

TEST_F(CoordConfig, SouthWestIsWrittenWithLettersAndReadNegativeWithoutAltitude) {
  TcoordConfig c(true, "TiempoReal", "LastGPSPosition", *store_, kUltimaPosicion);
  c = Punto(-41.5, -2.25, 500);
  // Graba_Str's own form: zone "A", 8 decimals (the last show the
  // fixed-point step), the degree sign of the string code page, positive
  // numbers.
  const std::string g = TPuntoGrados::CharGrados();
  const std::string stored = Stored("TiempoReal", "LastGPSPosition");
  EXPECT_EQ(stored.substr(0, 10), "A,41.50000") << stored;
  EXPECT_EQ(stored.find(g + "S,2.25000"), 13u) << stored;
  EXPECT_EQ(stored.substr(stored.size() - g.size() - 1), g + "W");

  TcoordConfig again(true, "TiempoReal", "LastGPSPosition", *store_, kUltimaPosicion);
  const TPuntoCoord p = again;
  EXPECT_NEAR(p.Get_y(), -41.5, 2e-7);
  EXPECT_NEAR(p.Get_x(), -2.25, 2e-7);
  EXPECT_EQ(p.GetAltura(), -9999.0f);
}

TEST_F(CoordConfig, StoringTheSamePointWritesNothing) {
  TcoordConfig c(true, "TiempoReal", "LastGPSPosition", *store_, kUltimaPosicion);
  c = Punto(10.125, 20.5, 0);
  ClearPending();
  c = TPuntoCoord(c);  // read back, written again: the same text
  EXPECT_FALSE(Pending());
  c = Punto(10.125, 20.5, 123);  // the altitude is not part of the text
  EXPECT_FALSE(Pending());
}

TEST_F(CoordConfig, TextsThatDoNotParseGiveAnEmptyPosition) {
  TcoordConfig c(true, "TiempoReal", "LastGPSPosition", *store_, kUltimaPosicion);
  for (const char* text : {"", "A,41.5\xBAN", "garbage"}) {
    c = text;
    const TPuntoCoord p = c;
    EXPECT_TRUE(p.EsNULL()) << text;
    EXPECT_EQ(p.GetAltura(), -9999.0f) << text;
  }
}

using SortBy = ConfigStoreTest;

TEST_F(SortBy, DefaultDirectionZeroReadsOneUntilSomethingIsStored) {
  TSortByConfig s("GPRS", "Campo_Ordenar", "Sentido_Ordenar", *store_, 3201, 0);
  EXPECT_EQ(int(s.campo), 3201);
  EXPECT_EQ(int(s.sentido), 1);
  s.Set(3201, 0);  // only the default is corrected
  EXPECT_EQ(int(s.sentido), 0);
  EXPECT_EQ(Stored("GPRS", "Sentido_Ordenar"), "0");
  TSortByConfig actividades("Tracks", "stActivities_Ordenar_", "stActivities_Sentido_Ordenar", *store_, 110, -1);
  EXPECT_EQ(int(actividades.sentido), -1);
}

TEST_F(SortBy, SetWritesOnlyWhatChanged) {
  TSortByConfig s("Tracks", "stTrks_Ordenar_", "stTrks_Sentido_Ordenar", *store_, 110, 1);
  s.Set(110, 1);
  EXPECT_FALSE(Pending());
  EXPECT_EQ(Stored("Tracks", "stTrks_Ordenar_"), "<none>");
  s.Set(120, 1);
  EXPECT_EQ(Stored("Tracks", "stTrks_Ordenar_"), "120");
  EXPECT_EQ(Stored("Tracks", "stTrks_Sentido_Ordenar"), "<none>");
  // Read back by a fresh pair from the same store.
  TSortByConfig again("Tracks", "stTrks_Ordenar_", "stTrks_Sentido_Ordenar", *store_, 110, 1);
  EXPECT_EQ(int(again.campo), 120);
}

}  // namespace
