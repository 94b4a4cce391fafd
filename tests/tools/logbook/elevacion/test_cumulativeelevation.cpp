// The climb and descent from the first point, with and without the noise
// threshold, across segment breaks and incrementally.
#include <gtest/gtest.h>

#include <vector>

#include "elements/tracks/puntvol.h"
#include "tools/logbook/elevacion/cumulativeelevation.h"

namespace {

constexpr float kNone = -9999.0f;

// Points one second and 10 m apart at the given altitudes (kNone: no
// altitude); every point continues the line unless listed in `cortes`.
struct TLinea {
  VectorP<TPuntVol> puntos{16, 16, true};
  TLinea(std::vector<float> alturas, std::vector<int> cortes = {}) {
    for (size_t i = 0; i < alturas.size(); ++i) Anyade(alturas[i]);
    for (int c : cortes) P(c).flags &= ~TPuntVol::kContinua;
  }
  void Anyade(float a) {
    auto* p = new TPuntVol;
    TPuntoCoord c;
    c.Set_x(0.0);
    c.Set_y(0.0);
    c.SetAltura(a);
    p->Set_Pos(c);
    const int i = puntos.Numero();
    p->SetTime(TTemps64_UTC(1000.0 + i));
    p->distancia = 10.0f * i;
    p->flags |= TPuntVol::kContinua;
    puntos.Anyade(p, -1);
  }
  TPuntVol& P(int i) { return puntos[puntos.Base() + i]; }
};

struct TCasoElev {
  const char* nombre;
  TCumulativeElevation::eMode modo;
  std::vector<float> alturas;
  std::vector<int> cortes;
  float subida, bajada;  // at the last point
};

TEST(CumulativeElevation, TotalsAtTheLastPoint) {
  const TCasoElev casos[] = {
      {"small up and down, no filter", TCumulativeElevation::kSinFiltro, {100, 103, 100}, {}, 3, 3},
      {"small up and down, threshold", TCumulativeElevation::kFiltroMaxMin, {100, 103, 100}, {}, 0, 0},
      {"4 then 2 reach the threshold", TCumulativeElevation::kFiltroMaxMin, {100, 104, 106}, {}, 6, 0},
      {"no altitude bridged", TCumulativeElevation::kSinFiltro, {100, kNone, 110}, {}, 10, 0},
      {"nothing across a break", TCumulativeElevation::kSinFiltro, {100, 110, 500, 510}, {2}, 20, 0},
      {"no altitude before a break", TCumulativeElevation::kSinFiltro, {kNone, kNone, 300, 310}, {2}, 10, 0},
      {"first point without altitude", TCumulativeElevation::kSinFiltro, {kNone, 300, 310}, {}, 10, 0},
  };
  for (const TCasoElev& c : casos) {
    TLinea l(c.alturas, c.cortes);
    TCumulativeElevation e(c.modo, l.puntos, 5.0f);
    e.Reset();
    e.Calculate();
    const TPuntVol& u = l.P(int(c.alturas.size()) - 1);
    EXPECT_EQ(u.ascenso_acum, c.subida) << c.nombre;
    EXPECT_EQ(u.descenso_acum, c.bajada) << c.nombre;
  }
}

TEST(CumulativeElevation, AThresholdClimbIsBookedWhereItIsReached) {
  TLinea l({100, 104, 106, 107});
  TCumulativeElevation e(TCumulativeElevation::kFiltroMaxMin, l.puntos, 5.0f);
  e.Reset();
  e.Calculate();
  EXPECT_EQ(l.P(1).ascenso_acum, 0.0f);
  EXPECT_EQ(l.P(2).ascenso_acum, 6.0f);
  EXPECT_EQ(l.P(3).ascenso_acum, 6.0f);  // 1 m still gathered
}

TEST(CumulativeElevation, ARunGoesOnFromTheLastComputedPoint) {
  TLinea l({100, 110});
  TCumulativeElevation e(TCumulativeElevation::kSinFiltro, l.puntos, 5.0f);
  e.Reset();
  e.Calculate();
  // A value no computation gives shows that earlier points stay as they are.
  l.P(1).ascenso_acum = 50.0f;
  l.Anyade(115);
  e.Calculate();
  EXPECT_EQ(l.P(1).ascenso_acum, 50.0f);
  EXPECT_EQ(l.P(2).ascenso_acum, 55.0f);
  e.Reset();
  EXPECT_EQ(l.P(2).ascenso_acum, -1.0f);
  e.Calculate();
  EXPECT_EQ(l.P(2).ascenso_acum, 15.0f);
}

TEST(CumulativeElevation, TheRelaxedFilterBooksEveryElevenSecondsOrFiftyMetres) {
  // One metre up each second, 1 m apart: booked when more than 10 s passed.
  std::vector<float> alturas;
  for (int i = 0; i <= 30; ++i) alturas.push_back(100.0f + i);
  TLinea l(alturas);
  for (int i = 0; i <= 30; ++i) l.P(i).distancia = float(i);
  TCumulativeElevation e(TCumulativeElevation::kFiltroRelajado, l.puntos, 5.0f);
  e.Reset();
  e.Calculate();
  EXPECT_EQ(l.P(10).ascenso_acum, 0.0f);
  EXPECT_EQ(l.P(11).ascenso_acum, 11.0f);
  EXPECT_EQ(l.P(21).ascenso_acum, 11.0f);
  EXPECT_EQ(l.P(22).ascenso_acum, 22.0f);
  EXPECT_EQ(l.P(30).ascenso_acum, 30.0f);  // the last point always books

  // 10 m a second: distance decides first.
  TLinea lejos(alturas);
  TCumulativeElevation r(TCumulativeElevation::kFiltroRelajado, lejos.puntos, 5.0f);
  r.Reset();
  r.Calculate();
  EXPECT_EQ(lejos.P(5).ascenso_acum, 0.0f);
  EXPECT_EQ(lejos.P(6).ascenso_acum, 6.0f);
}

}  // namespace
