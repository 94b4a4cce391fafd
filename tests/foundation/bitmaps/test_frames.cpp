#include <gtest/gtest.h>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/frames.h"
#include "foundation/runtime/tickcount.h"

namespace {

class HandClock : public TTickSource {
 public:
  double ms = 5000;
  double NowMs() const override { return ms; }
};

// Frames that count their own destruction.
struct CountedDib : TDibIG {
  int* deaths;
  explicit CountedDib(int* d) : deaths(d) {}
  ~CountedDib() override { ++*deaths; }
};

class Frames : public ::testing::Test {
 protected:
  HandClock clock;
  void SetUp() override { SetTickSource(&clock); }
  void TearDown() override { SetTickSource(nullptr); }
  int Shown(TAnimadorDibs& a, double at) {
    clock.ms = 5000 + at;
    int i = -2;
    TDibIG* d = a.GetDibTiempo(&i);
    EXPECT_NE(d, nullptr);
    return i;
  }
};

TEST_F(Frames, StepsAtMostOneFrameACall) {
  TDibIG first;
  first.frame_time_ms = 100;
  first.next_frame = new TDibIG;
  first.next_frame->next_frame = new TDibIG;
  TAnimadorDibs a;
  a.Transforma_Dibs_Encadeandos(first, false);
  ASSERT_EQ(a.NumFrames(), 3);
  const struct {
    double at;
    int frame;
  } calls[] = {{0, 0}, {50, 0}, {150, 1}, {260, 2}, {1260, 0}, {1300, 0}, {1361, 1}};
  for (auto c : calls) EXPECT_EQ(Shown(a, c.at), c.frame) << c.at;
  EXPECT_EQ(a.GetDibTiempo(nullptr), first.next_frame);
  a.speed = 2;  // half the period
  EXPECT_EQ(Shown(a, 1412), 2);
}

TEST_F(Frames, SingleFrameAndLongFrameTimes) {
  TDibIG one;
  one.frame_time_ms = 20000;  // longer than the clock's head start
  TAnimadorDibs a;
  EXPECT_EQ(a.GetDibTiempo(nullptr), nullptr);  // nothing taken yet
  a.Transforma_Dibs_Encadeandos(one, false);
  for (double t : {0.0, 10.0, 100000.0}) {
    EXPECT_EQ(Shown(a, t), 0);
    EXPECT_EQ(a.GetDibTiempo(nullptr), &one);
  }
}

TEST_F(Frames, OwnershipWithAndWithoutDetach) {
  int deaths = 0;
  {
    CountedDib first(&deaths);
    first.next_frame = new CountedDib(&deaths);
    first.next_frame->next_frame = new CountedDib(&deaths);
    {
      TAnimadorDibs a;
      a.Transforma_Dibs_Encadeandos(first, false);
    }
    EXPECT_EQ(deaths, 0);
    ASSERT_NE(first.next_frame, nullptr);
    {
      TAnimadorDibs a;
      a.Transforma_Dibs_Encadeandos(first, true);
      EXPECT_EQ(first.next_frame, nullptr);
      EXPECT_EQ(a.NumFrames(), 3);
    }
    EXPECT_EQ(deaths, 2);  // frames 2 and 3, not the first
  }
  EXPECT_EQ(deaths, 3);
}

}  // namespace
