// Held toolbar buttons: every tick runs the command with the time since the
// previous run, a short click runs one default step, and the frame-rate
// meter of the view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_registros.h"
#include "foundation/runtime/tickcount.h"
#include "model/commands/comandas/comando.h"

namespace {

class Reloj final : public TTickSource {
 public:
  double t = 1000;
  double NowMs() const override { return t; }
};

struct Corrida {
  int id;
  float valor;
  int reenvios;
  TFrameFlotante* frame;
  bool conVisor;
};

class VisorRep : public TVisor_Vornalis_Comun {
 public:
  std::vector<Corrida> corridas;
  int timers = 0, empilados = 0;
  void OnEventoGPS(long long, long long) override {}
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    corridas.push_back({int(c.comanda), c.valor, c.reenvios, c.frameOrigen, c.visor == this});
    return true;
  }
  bool StartTimerPlay(bool) override {
    ++timers;
    return true;
  }
  void Empila_Vista_Previa() override { ++empilados; }
};

class RepeticionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTickSource(&reloj); }
  void TearDown() override { SetTickSource(nullptr); }
  void En(double ms) { reloj.t = 1000 + ms; }
  Reloj reloj;
  VisorRep v;
  TFrameFlotante* frame = reinterpret_cast<TFrameFlotante*>(0x1000);
};

TEST_F(RepeticionTest, AClickUnder100msRunsOnceWithADefaultStep) {
  v.StartComandaRepetitiva(TComandasVornalis(101), frame);
  EXPECT_EQ(v.timers, 1);
  EXPECT_EQ(v.empilados, 1);
  En(60);
  v.StopComandaRepetitiva(frame);
  ASSERT_EQ(v.corridas.size(), 1u);
  EXPECT_EQ(v.corridas[0].id, 101);
  EXPECT_EQ(v.corridas[0].valor, -1.0f);
  EXPECT_EQ(v.corridas[0].reenvios, 0);
  EXPECT_EQ(v.corridas[0].frame, frame);
  EXPECT_EQ(v.ComandaRepetitiva(), TComandasVornalis(-1));
  // Released: the ticks run nothing more.
  En(200);
  v.EvTimer(-1);
  EXPECT_EQ(v.corridas.size(), 1u);
}

// Ticks while held, then the release: what runs, with which value.
TEST_F(RepeticionTest, HeldCommandRunsOnTicksWithTheElapsedTime) {
  struct Caso {
    const char* nombre;
    std::vector<double> ticks;
    double suelta;
    std::vector<float> valores;
  };
  const Caso casos[] = {
      {"tick then click release", {40}, 60, {40, -1}},
      {"exactly 100 ms releases nothing", {}, 100, {}},
      {"ticks under 1 ms apart run once", {30, 30.5, 150}, 200, {30, 119.5f}},
      {"long hold", {20, 40, 60, 500}, 520, {20, 20, 20, 440}},
  };
  for (const Caso& k : casos) {
    VisorRep w;
    En(0);
    w.StartComandaRepetitiva(TComandasVornalis(145), frame);
    for (double t : k.ticks) {
      En(t);
      w.repintarVista = false;
      w.EvTimer(-1);
      EXPECT_TRUE(w.repintarVista) << k.nombre;
    }
    En(k.suelta);
    w.StopComandaRepetitiva(frame);
    std::vector<float> valores;
    for (const Corrida& c : w.corridas) {
      valores.push_back(c.valor);
      EXPECT_EQ(c.id, 145) << k.nombre;
      EXPECT_EQ(c.reenvios, 0) << k.nombre;
      if (c.valor != -1.0f) EXPECT_TRUE(c.conVisor) << k.nombre;
    }
    EXPECT_EQ(valores, k.valores) << k.nombre;
  }
}

TEST_F(RepeticionTest, IdMinusOneDropsTheHeldCommandWithoutTimerOrView) {
  v.StartComandaRepetitiva(TComandasVornalis(132), frame);
  v.StartComandaRepetitiva(TComandasVornalis(-1), frame);
  EXPECT_EQ(v.ComandaRepetitiva(), TComandasVornalis(-1));
  EXPECT_EQ(v.timers, 1);
  EXPECT_EQ(v.empilados, 1);
  En(50);
  v.repintarVista = false;
  v.EvTimer(-1);
  EXPECT_TRUE(v.corridas.empty());
  EXPECT_FALSE(v.repintarVista);
}

TEST(CronoFramesTest, TwentyFramesTenMsApartGiveNine) {
  Reloj reloj;
  SetTickSource(&reloj);
  TCronoFramesPorSeg crono;
  EXPECT_EQ(crono.GetMsPerFrame(), 0u);
  for (int i = 0; i < 20; ++i) {
    reloj.t += 10;
    crono.Click();
  }
  // 19 intervals over the ring, divided by 20.
  EXPECT_EQ(crono.GetMsPerFrame(), 9u);
  // The ring keeps only the last 20: a slow stretch moves the mean.
  for (int i = 0; i < 20; ++i) {
    reloj.t += 40;
    crono.Click();
  }
  EXPECT_EQ(crono.GetMsPerFrame(), 38u);
  SetTickSource(nullptr);
}

TEST(RegistrosVisorTest, DefaultsAndResets) {
  TIntervalSubtrack s;
  s.inicio = 3;
  s.fin = 9;
  s.Set_NULL();
  EXPECT_EQ(s.inicio, -1.0f);
  EXPECT_EQ(s.fin, -1.0f);
  EXPECT_TRUE(s.intervalo.Es_NULL());
  TDataSelectedVectEdit sel;
  EXPECT_EQ(sel.indice1, -1);
  EXPECT_EQ(sel.indice4, -1);
  TParamsPintarCharts p;
  EXPECT_EQ(p.modo, 2);
  EXPECT_EQ(p.alfa, 255);
  EXPECT_TRUE(p.flag3 && p.flag5 && !p.flag1);
  TUrlVornaWebParams u;
  EXPECT_EQ(u.num4, -1);
  EXPECT_EQ(u.num5, -1);
  EXPECT_TRUE(u.texto8.IsEmpty());
}

}  // namespace
