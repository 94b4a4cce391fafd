#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/slowop.h"
#include "runtime_test_env.h"

using runtime_test::CommonLogSince;
using runtime_test::ManualTicks;
using runtime_test::MarkCommonLog;
using runtime_test::MaskHeads;

namespace {

// Fresh busy state, hand-moved ticks, and the log written during the test.
class SlowOp : public ::testing::Test {
 protected:
  void SetUp() override {
    TRelojTierra::CancelPrevs();
    TRelojTierra::SetCallbackRelojTierra(nullptr, nullptr);
    TRelojTierra::SetCursorHook(nullptr);
    mark_ = MarkCommonLog();
  }
  void TearDown() override {
    TRelojTierra::CancelPrevs();
    TRelojTierra::SetCallbackRelojTierra(nullptr, nullptr);
    TRelojTierra::SetCursorHook(nullptr);
  }
  std::string Log() const { return MaskHeads(CommonLogSince(mark_)); }

  ManualTicks ticks_;
  std::string mark_;
};

struct FakeCursor : TBusyCursorHook {
  std::vector<std::string> calls;
  int shown = 0;
  void* SetCursor(int id) override {
    calls.push_back("set " + std::to_string(id));
    return &shown;
  }
  void RestoreCursor(void* previous) override {
    calls.push_back(previous == &shown ? "restore" : "restore ?");
  }
};

struct BusyCalls {
  std::vector<bool> calls;
  static void Fn(void* data, bool on) { static_cast<BusyCalls*>(data)->calls.push_back(on); }
};

}  // namespace

TEST_F(SlowOp, LoggedOnlyStrictlyPastTheThreshold) {
  {
    TRegTimingFunction t("exact", 2000, false, false, false);
    ticks_.ms += 2000;
    EXPECT_EQ(t.End(nullptr), 2000);
  }
  {
    TRegTimingFunction t("slow", 2000, false, false, false);
    ticks_.ms += 2000.6;
    EXPECT_EQ(t.End("note"), 2000);  // cut toward zero
    EXPECT_EQ(t.End("again"), 2000);  // ends once
  }
  {
    TRegTimingFunction t("by destructor", 0, false, false, false);
    ticks_.ms += 3200;
  }
  EXPECT_EQ(Log(), "\r\n<H>[I] 2.001 segs: slow  -> note\r\n<H>[I] 3.200 segs: by destructor");
}

TEST_F(SlowOp, NestedTimingsAreIndentedByTheirDepth) {
  const int before = TRegTimingFunction::Depth();
  {
    TRegTimingFunction outer("outer", 0, false, false, false);
    {
      TRegTimingFunction inner("inner", 0, false, false, false);
      EXPECT_EQ(TRegTimingFunction::Depth(), before + 2);
      ticks_.ms += 1500;
    }
    ticks_.ms += 500;
  }
  EXPECT_EQ(TRegTimingFunction::Depth(), before);
  EXPECT_EQ(Log(), "\r\n<H>[I]   1.500 segs: inner\r\n<H>[I] 2.000 segs: outer");
}

TEST_F(SlowOp, WorkerTimingsAreMarkedAndLeaveTheDepthAlone) {
  TRegTimingFunction outer("outer", 100000, false, false, false);
  std::thread worker([&] {
    TRegTimingFunction t("worker", 0, true, false, false);
    EXPECT_EQ(TRegTimingFunction::Depth(), 1);  // the main thread's depth
    ticks_.ms += 10;
  });
  worker.join();
  EXPECT_EQ(TRegTimingFunction::Depth(), 1);
  // A warning from a worker: the report channel marks the record too.
  EXPECT_EQ(Log(), "\r\n<H>     th->[I] th->  0.010 segs: worker");
  outer.End(nullptr);
}

TEST_F(SlowOp, BusyIndicatorLogsItsWaitAsAWarningWithItsNote) {
  {
    TRelojTierra busy;
    EXPECT_TRUE(TRelojTierra::isOn());
    ticks_.ms += 1500;
  }
  EXPECT_FALSE(TRelojTierra::isOn());
  EXPECT_EQ(Log(), "");
  {
    TRelojTierra busy;
    ticks_.ms += 3200;
  }
  EXPECT_EQ(Log(), "\r\n<H>[I] 3.200 segs: TRelojTierra  -> TRelojTierra::Desactiva");
}

TEST_F(SlowOp, NestedBusyIndicatorLeavesTheCursorToTheOuter) {
  FakeCursor cursor;
  TRelojTierra::SetCursorHook(&cursor);
  {
    TRelojTierra outer;
    {
      TRelojTierra inner;
      TRelojTierra starting(false);
      starting.Activa(true);  // already on: nothing
    }
    EXPECT_TRUE(TRelojTierra::isOn());
    EXPECT_EQ(cursor.calls, std::vector<std::string>({"set 32514"}));
  }
  EXPECT_FALSE(TRelojTierra::isOn());
  EXPECT_EQ(cursor.calls, std::vector<std::string>({"set 32514", "restore"}));
  {
    TRelojTierra starting(false);
    starting.Activa(true);
  }
  EXPECT_EQ(cursor.calls.back(), "restore");
  EXPECT_EQ(cursor.calls[2], "set 32650");
}

TEST_F(SlowOp, BusyCallbackReplacesTheCursor) {
  FakeCursor cursor;
  TRelojTierra::SetCursorHook(&cursor);
  BusyCalls busy;
  TRelojTierra::SetCallbackRelojTierra(&BusyCalls::Fn, &busy);
  {
    TRelojTierra outer;
    {
      TRelojTierra inner;
    }
    EXPECT_TRUE(TRelojTierra::isOn());  // the inner one does not end it
    EXPECT_EQ(busy.calls, std::vector<bool>({true}));
  }
  EXPECT_EQ(busy.calls, std::vector<bool>({true, false}));
  EXPECT_FALSE(TRelojTierra::isOn());
  EXPECT_TRUE(cursor.calls.empty());
}

TEST_F(SlowOp, CancelPrevsAndWorkerIndicators) {
  FakeCursor cursor;
  TRelojTierra::SetCursorHook(&cursor);
  {
    TRelojTierra busy;
    TRelojTierra::CancelPrevs();
    EXPECT_FALSE(TRelojTierra::isOn());
    TRelojTierra next;  // may show it again
    EXPECT_TRUE(TRelojTierra::isOn());
  }
  // The first one no longer clears what the second showed and restored.
  EXPECT_FALSE(TRelojTierra::isOn());
  EXPECT_EQ(cursor.calls, std::vector<std::string>({"set 32514", "set 32514", "restore"}));
  cursor.calls.clear();
  std::thread worker([] {
    TRelojTierra busy;
    EXPECT_FALSE(TRelojTierra::isOn());
  });
  worker.join();
  EXPECT_TRUE(cursor.calls.empty());
  EXPECT_TRUE(TRelojTierra::vaOk());
}
