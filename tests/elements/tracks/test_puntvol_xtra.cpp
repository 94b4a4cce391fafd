// The extra values of track points: packed codes in a block laid out by the
// track's table, inline up to 8 bytes and on the heap beyond.

#include <gtest/gtest.h>

#include "elements/tracks/puntvolex.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

// Five 16-bit fields: four fit the 8 inline bytes, the fifth does not.
constexpr TEnumCampo k16[] = {152, 342, 350, 392, 393};

TEST(PuntVolXtra, ANewPointHasNoExtraValue) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  double v = 0;
  EXPECT_FALSE(t.Punto(0).Get_Campo_Global2_xtra(74, v));
  EXPECT_EQ(v, -1.0);
  EXPECT_EQ(t.Punto(0).GetTemperatura(3), -1.0f);
  EXPECT_FALSE(t.Punto(0).TieneTemperatura());
}

TEST(PuntVolXtra, TemperatureIsPackedInHalfKelvinSteps) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  TPuntVol& p = t.Punto(0);
  ASSERT_TRUE(p.SetTemperaturaK(300.0f, 3));
  // (300 - 243.15) / 0.5 = 113.7, truncated to code 113.
  EXPECT_EQ(p.GetPtr_DatosExtraCamposBin()[0], 113);
  EXPECT_NEAR(p.GetTemperatura(3), 299.65f, 1e-4);
  EXPECT_EQ(p.GetTemperatura(1), -1.0f);  // reading needs bit 1

  TPuntVol& q = (t.AnyadePunto(1001, 2, 41, 100), t.Punto(1));
  EXPECT_FALSE(q.SetTemperaturaK(243.0f, 3));  // below the range
  EXPECT_FALSE(q.TieneTemperatura());
  EXPECT_FALSE(p.SetTemperaturaK(400.0f, 3));  // clears the value it had
  EXPECT_FALSE(p.TieneTemperatura());
  EXPECT_FALSE(q.SetTemperaturaK(300.0f, 2));  // storing needs bit 0
  EXPECT_FALSE(q.TieneTemperatura());
}

TEST(PuntVolXtra, WithoutATrackNothingIsStored) {
  TPuntVol p;
  EXPECT_FALSE(p.SetTemperaturaK(300.0f, 3));
  EXPECT_EQ(p.GetPtr_DatosExtraCamposBin(), nullptr);
  TTrackPrueba t;
  EXPECT_FALSE(t.extra_fields.Numero());
  // A field that cannot be packed is not registered either.
  t.AnyadePunto(1000, 2, 41, 100);
  EXPECT_FALSE(t.Punto(0).Modifica_Campo_Global2_xtra(6, 100.0));
  EXPECT_EQ(t.extra_fields.Numero(), 0);
}

TEST(PuntVolXtra, GrowingPastEightBytesMovesEveryBlockToTheHeapKeepingValues) {
  TTrackPrueba t;
  for (int i = 0; i < 3; ++i) t.AnyadePunto(1000 + i, 2, 41, 100);
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.Punto(i).Modifica_Campo_Global2_xtra(k16[k], 10.0 * k + i + 1));
    EXPECT_EQ(t.extra_fields.IsDatosExtraBinAlloc(), k == 4) << "fields " << k + 1;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j <= k; ++j) {
        double v;
        ASSERT_TRUE(t.Punto(i).Get_Campo_Global2_xtra(k16[j], v));
        EXPECT_NEAR(v, 10.0 * j + i + 1, 1e-9) << "point " << i << " field " << k16[j];
      }
  }
}

TEST(PuntVolXtra, APointWithoutValuesGetsNoneWhenTheBlocksMove) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(t.Punto(0).Modifica_Campo_Global2_xtra(k16[k], 5.0));
  t.AnyadePunto(1001, 2, 41, 100);  // no block of its own
  ASSERT_TRUE(t.Punto(0).Modifica_Campo_Global2_xtra(k16[4], 5.0));
  for (TEnumCampo f : k16) {
    double v;
    EXPECT_FALSE(t.Punto(1).Get_Campo_Global2_xtra(f, v)) << f;
  }
}

TEST(PuntVolXtra, ABlockOlderThanTheTableIsMovedBeforeAWrite) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  // Hangs under the track without being one of its points, so the track's
  // reallocation does not reach it.
  TPuntVolEx suelto;
  suelto.SetPadre(&t);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(suelto.Modifica_Campo_Global2_xtra(k16[k], 7.0));
  ASSERT_TRUE(t.Punto(0).Modifica_Campo_Global2_xtra(k16[4], 1.0));
  double v;
  EXPECT_FALSE(suelto.Get_Campo_Global2_xtra(k16[4], v));
  ASSERT_TRUE(suelto.Modifica_Campo_Global2_xtra(k16[4], 9.0));
  ASSERT_TRUE(suelto.Get_Campo_Global2_xtra(k16[4], v));
  EXPECT_NEAR(v, 9.0, 1e-9);
  ASSERT_TRUE(suelto.Get_Campo_Global2_xtra(k16[0], v));
  EXPECT_NEAR(v, 7.0, 1e-9);
}

TEST(PuntVolXtra, CopyingIntoAnotherTrackRegistersTheFieldsThere) {
  TTrackPrueba a, b;
  a.AnyadePunto(1000, 2, 41, 100);
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(a.Punto(0).Modifica_Campo_Global2_xtra(k16[k], k + 1.0));
  ASSERT_TRUE(a.Punto(0).SetTemperaturaK(290.0f, 3));
  b.AnyadePunto(2000, 3, 42, 50);
  ASSERT_TRUE(b.Punto(0).Modifica_Campo_Global2_xtra(376, 120.0));  // another table
  b.Punto(0) = a.Punto(0);
  EXPECT_EQ(b.Punto(0).GetPadre(), &b);
  EXPECT_NEAR(b.Punto(0).GetTemperatura(3), 289.65f, 1e-4);
  for (int k = 0; k < 5; ++k) {
    double v;
    ASSERT_TRUE(b.Punto(0).Get_Campo_Global2_xtra(k16[k], v));
    EXPECT_NEAR(v, k + 1.0, 1e-9);
  }
  double v;
  EXPECT_FALSE(b.Punto(0).Get_Campo_Global2_xtra(376, v));  // the source had none
  EXPECT_EQ(b.extra_fields.Numero(), 7);
  // Copies of copies keep the value a code stands for.
  TTrackPrueba c;
  c.AnyadePunto(3000, 3, 42, 50);
  c.Punto(0) = b.Punto(0);
  EXPECT_NEAR(c.Punto(0).GetTemperatura(3), 289.65f, 1e-4);
}

TEST(PuntVolXtra, ACodeAtTheBottomOfItsRangeSurvivesACopy) {
  TTrackPrueba a, b;
  a.AnyadePunto(1000, 2, 41, 100);
  b.AnyadePunto(2000, 3, 42, 50);
  ASSERT_TRUE(a.Punto(0).SetTemperaturaK(244.0f, 3));  // reads 243.65, below 244
  b.Punto(0) = a.Punto(0);
  ASSERT_TRUE(b.Punto(0).TieneTemperatura());
  EXPECT_NEAR(b.Punto(0).GetTemperatura(3), 243.65f, 1e-4);
}

TEST(PuntVolXtra, ACopyOwnsItsOwnBlock) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(t.Punto(0).Modifica_Campo_Global2_xtra(k16[k], 3.0));
  {
    TPuntVolEx copia;
    static_cast<TPuntVol&>(copia) = t.Punto(0);  // adopts the track
    ASSERT_TRUE(copia.Modifica_Campo_Global2_xtra(k16[4], 4.0));
    TPuntVol otra(copia);
    double v;
    ASSERT_TRUE(otra.Get_Campo_Global2_xtra(k16[4], v));
    EXPECT_NEAR(v, 4.0, 1e-9);
  }
  double v;
  ASSERT_TRUE(t.Punto(0).Get_Campo_Global2_xtra(k16[4], v));
  EXPECT_NEAR(v, 3.0, 1e-9);
}

TEST(PuntVolEx, QualityValuesStartUnknownAndTravelWithCopies) {
  TPuntVolEx p;
  for (float q : {p.hdop, p.vdop, p.pdop, p.ehpe, p.evpe, p.ehve}) EXPECT_EQ(q, -1.0f);
  EXPECT_EQ(p.vario, TPuntVol::kSinVario);
  EXPECT_EQ(p.Satelites(), -1);
  EXPECT_EQ(p.RumboByte(), 255);
  p.hdop = 1.5f, p.vdop = 2.5f, p.pdop = 3.5f, p.ehpe = 4.5f, p.evpe = 5.5f, p.ehve = 6.5f;
  p.vel_suelo = 12.0f;
  TPuntVolEx c(p), d;
  d = p;
  for (const TPuntVolEx* x : {&c, &d}) {
    EXPECT_EQ(x->hdop, 1.5f);
    EXPECT_EQ(x->ehve, 6.5f);
    EXPECT_EQ(x->vel_suelo, 12.0f);
  }
}

}  // namespace
