#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/runtime/tickcount.h"

namespace {

// A tick source stepped by hand.
class TManualTicks final : public TTickSource {
 public:
  double ms = 0.0;
  double NowMs() const override { return ms; }
};

class TickTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTickSource(&ticks_); }
  void TearDown() override { SetTickSource(nullptr); }
  void Advance(double ms) { ticks_.ms += ms; }

  TManualTicks ticks_;
};

}  // namespace

TEST(TickCount, SystemSourceStartsNearZeroAndMoves) {
  const double a = GetTickCountAdvD();
  EXPECT_GE(a, 0.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double b = GetTickCountAdvD();
  EXPECT_GE(b - a, 19.0);
  EXPECT_GE(GetTickCountAdv(), static_cast<uint32_t>(b));
}

TEST_F(TickTest, WholeMillisecondsWrapAt32Bits) {
  ticks_.ms = 4294967295.0 - 10.7;  // 2^32 - 1 - 10.7
  const uint32_t a = GetTickCountAdv();
  EXPECT_EQ(a, 4294967284u);
  Advance(25.0);
  const uint32_t b = GetTickCountAdv();
  EXPECT_EQ(b, 13u);
  EXPECT_EQ(static_cast<uint32_t>(b - a), 25u);
}

TEST_F(TickTest, StopwatchAddsUpRuns) {
  TCronometro c(true, true);
  EXPECT_TRUE(c.Usado());
  Advance(2000);
  c.Stop();
  Advance(5000);  // stopped: not counted
  c.Start();
  Advance(1000);
  c.Stop();
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 3.0);
  c.AnyadeMs(500);
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 3.5);
  EXPECT_FLOAT_EQ(c.TiempoPasadoMs(), 3500.0f);
  c.Stop();  // already stopped
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 3.5);
  c.Reset();
  EXPECT_FALSE(c.Usado());
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 0.0);
}

TEST_F(TickTest, StopwatchStartedAtTickZeroStillRuns) {
  // The first tick of a process reads 0; a run begun then must count.
  ticks_.ms = 0.0;
  TCronometro c(true, false);
  Advance(1500);
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 1.5);
  c.Stop();
  EXPECT_DOUBLE_EQ(c.TiempoPasado().segs, 1.5);
}

TEST_F(TickTest, StartWhileRunning) {
  ticks_.ms = 100;
  TCronometro fixed(true, false);
  TCronometro restartable(true, true);
  Advance(1000);
  fixed.Start();
  restartable.Start();  // the second run so far is dropped
  Advance(500);
  EXPECT_DOUBLE_EQ(fixed.TiempoPasado().segs, 1.5);
  EXPECT_DOUBLE_EQ(restartable.TiempoPasado().segs, 0.5);
}

TEST_F(TickTest, StopwatchMark) {
  ticks_.ms = 100;
  TCronometro c(true, false);
  Advance(300);
  EXPECT_DOUBLE_EQ(c.TiempoPasado(true).segs, 0.3);  // no mark yet: up to now
  EXPECT_DOUBLE_EQ(c.Mark(), 400.0);
  Advance(700);
  EXPECT_DOUBLE_EQ(c.TiempoPasado(true).segs, 0.3);
  EXPECT_DOUBLE_EQ(c.TiempoPasado(false).segs, 1.0);
}

TEST_F(TickTest, BeatFilter) {
  ticks_.ms = 5000;
  TTimerBeatEaser quiet(1000, false);
  int passed = 0;
  for (int i = 0; i < 30; ++i) {  // a beat every 100 ms for 3 s
    Advance(100);
    passed += quiet.IsBeatToBeProcessed();
    if (i < 9) {
      EXPECT_EQ(passed, 0) << i;  // nothing during the first second
    }
  }
  EXPECT_EQ(passed, 3);

  TTimerBeatEaser eager(1000, true);
  EXPECT_TRUE(eager.IsBeatToBeProcessed());
  EXPECT_FALSE(eager.IsBeatToBeProcessed());
  Advance(1000);
  EXPECT_TRUE(eager.IsBeatToBeProcessed());

  // A copy of a fresh eager filter forces the next beat.
  eager = TTimerBeatEaser(1000, true);
  EXPECT_TRUE(eager.IsBeatToBeProcessed());
}

TEST_F(TickTest, BeatFilterAcrossTheWrap) {
  ticks_.ms = 4294967295.0 - 500;
  TTimerBeatEaser f(1000, false);
  Advance(900);
  EXPECT_FALSE(f.IsBeatToBeProcessed());
  Advance(100);
  EXPECT_TRUE(f.IsBeatToBeProcessed());
}
