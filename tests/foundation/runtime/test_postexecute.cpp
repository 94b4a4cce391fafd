#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/postexecute_pump.h"
#include "runtime_test_env.h"

namespace {

// Requests append their sender (a text) to `ran`.
struct Recorder {
  std::vector<std::string> ran;
  void Note(void* sender) { ran.push_back(static_cast<const char*>(sender)); }
  TNotifyClosure Noter() { return TNotifyClosure::Of<&Recorder::Note>(this); }
};

class HandOff : public ::testing::Test {
 protected:
  runtime_test::ManualTicks ticks;
  TPostExecutePump pump;
  Recorder recorder;
  std::vector<std::string>& ran = recorder.ran;

  TNotifyClosure Noter() { return recorder.Noter(); }
  bool Post(const char* what, int delayMs = 0) {
    return PostExecuteG(Noter(), const_cast<char*>(what), delayMs);
  }
  void TearDown() override {
    pump.Pump();
    EXPECT_EQ(PostExecutePendingCount(), 0) << "requests left behind";
  }
};

}  // namespace

TEST_F(HandOff, WaitingRequestsRunInOrderDuringTheFirstMessage) {
  std::thread([this] {
    Post("a");
    Post("b");
    Post("c");
  }).join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread handles a message";
  EXPECT_EQ(pump.PendingMessages(), 3);
  DoPostExecuteMsg(WM_QOR_POSTEXECUTE + 1);
  EXPECT_TRUE(ran.empty()) << "other messages are ignored";
  DoPostExecuteMsg(WM_QOR_POSTEXECUTE);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pump.PumpMessages(), 3);
  EXPECT_EQ(ran.size(), 3u) << "the other messages find nothing to run";
}

TEST_F(HandOff, DelayCountsFromPostingNotFromTheMessage) {
  ticks.ms = 1000;
  Post("late", 1000);
  ticks.ms = 1300;  // the main thread was busy for 300 ms
  pump.PumpMessages();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(pump.NextTimerDue(), 2000);
  ticks.ms = 1999;
  EXPECT_EQ(pump.PumpTimers(), 0);
  ticks.ms = 2000;
  EXPECT_EQ(pump.PumpTimers(), 1);
  EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST_F(HandOff, DelayAlreadyPassedRunsAtOnce) {
  Post("due", 100);
  ticks.ms += 150;
  pump.PumpMessages();
  EXPECT_EQ(ran, std::vector<std::string>{"due"});
  EXPECT_EQ(pump.PendingTimers(), 0);
}

TEST_F(HandOff, TimerThatCannotStartRunsTheRequestAtOnce) {
  pump.SetTimersFail(true);
  Post("now", 5000);
  pump.PumpMessages();
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
}

TEST_F(HandOff, DelayedRequestsRunInTheOrderOfTheirTimers) {
  Post("slow", 300);
  Post("fast", 100);
  Post("undelayed");
  pump.PumpMessages();
  EXPECT_EQ(ran, std::vector<std::string>{"undelayed"});
  ticks.ms += 300;
  pump.PumpTimers();
  EXPECT_EQ(ran, (std::vector<std::string>{"undelayed", "fast", "slow"}));
}

TEST_F(HandOff, CancelWithdrawsWaitingAndTimedRequestsOfThatClosureOnly) {
  Post("gone");
  Recorder other;  // another object: another closure
  PostExecuteG(other.Noter(), const_cast<char*>("other"), 0);
  EXPECT_EQ(CancelPostExecute(Noter()), 1);
  pump.Pump();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(other.ran, std::vector<std::string>{"other"});

  Post("timed", 500);
  pump.PumpMessages();
  EXPECT_EQ(pump.PendingTimers(), 1);
  EXPECT_EQ(CancelPostExecute(Noter()), 1);
  ticks.ms += 500;
  EXPECT_EQ(pump.PumpTimers(), 1);
  EXPECT_TRUE(ran.empty()) << "the timer finds no request";
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(HandOff, NothingIsRecordedWithoutALoop) {
  pump.Uninstall();
  EXPECT_FALSE(PostExecuteLoopRunning());
  EXPECT_FALSE(Post("lost"));
  EXPECT_EQ(PostExecutePendingCount(), 0);
  pump.Install();
  EXPECT_TRUE(Post("kept"));
  pump.Pump();
  EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(HandOff, ExceptionDoesNotStopTheWalk) {
  struct Thrower {
    void Throw(void*) { throw std::runtime_error("x"); }
  } thrower;
  PostExecuteG(TNotifyClosure::Of<&Thrower::Throw>(&thrower), nullptr, 0);
  Post("after");
  pump.PumpMessages();
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
  PostExecuteG(TNotifyClosure::Of<&Thrower::Throw>(&thrower), nullptr, 10);
  pump.PumpMessages();
  ticks.ms += 10;
  EXPECT_EQ(pump.PumpTimers(), 1);
}

// A request that runs an event loop of its own (a modal dialog).
struct Modal {
  TPostExecutePump* pump;
  HandOff* test;
  std::vector<std::string>* ran;
  void Dialog(void*) {
    ran->push_back("dialog in");
    PostExecuteG(TNotifyClosure::Of<&Modal::Inner>(this), nullptr, 0);
    pump->Pump();
    ran->push_back("dialog out");
  }
  void Inner(void*) { ran->push_back("inner"); }
  void TimedDialog(void*) {
    ran->push_back("timed in");
    PostExecuteG(TNotifyClosure::Of<&Modal::Inner>(this), nullptr, 0);
    pump->Pump();  // the second timer is due but refused
    ran->push_back("timed out");
  }
};

TEST_F(HandOff, RequestPumpingItsOwnLoopRunsLaterRequestsInside) {
  Modal modal{&pump, this, &ran};
  PostExecuteG(TNotifyClosure::Of<&Modal::Dialog>(&modal), nullptr, 0);
  pump.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"dialog in", "inner", "dialog out"}));
}

TEST_F(HandOff, SecondTimerWaitsUntilTheFirstTimedRequestReturned) {
  Modal modal{&pump, this, &ran};
  PostExecuteG(TNotifyClosure::Of<&Modal::TimedDialog>(&modal), nullptr, 100);
  Post("second", 100);
  pump.PumpMessages();
  EXPECT_EQ(pump.PendingTimers(), 2);
  ticks.ms += 100;
  pump.PumpTimers();
  EXPECT_EQ(ran, (std::vector<std::string>{"timed in", "inner", "timed out"}));
  EXPECT_EQ(pump.PendingTimers(), 1) << "the refused timer was started again";
  ticks.ms += 100;
  pump.PumpTimers();
  EXPECT_EQ(ran.back(), "second");
}

TEST_F(HandOff, CancelFromAnotherThreadNeverFreesARunningRequest) {
  struct Self {
    HandOff* test;
    int runs = 0;
    void Run(void*) {
      ++runs;
      // Another thread withdraws this very request while it runs.
      std::thread([this] { EXPECT_EQ(CancelPostExecute(TNotifyClosure::Of<&Self::Run>(this)), 0); }).join();
      ++runs;
    }
  } self{this};
  PostExecuteG(TNotifyClosure::Of<&Self::Run>(&self), nullptr, 0);
  pump.Pump();
  EXPECT_EQ(self.runs, 2);
}

TEST_F(HandOff, WorkersPostWhileTheMainThreadPumps) {
  constexpr int kThreads = 4, kEach = 50;
  static const char* kNames[] = {"0", "1", "2", "3"};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) Post(kNames[t]);
    });
  EXPECT_TRUE(pump.PumpUntil([&] { return ran.size() == kThreads * kEach; }, 10000));
  for (auto& w : workers) w.join();
  // Each worker's requests keep their order; here all of a thread are equal,
  // so count them.
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(std::count(ran.begin(), ran.end(), std::string(kNames[t])), kEach);
}
