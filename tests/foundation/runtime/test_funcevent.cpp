#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "runtime_test_env.h"

namespace {

// Which target ran, and where.
struct Calls {
  std::string last;
  int count = 0;
  bool inMain = false;
  void* arg = nullptr;
  void Hit(const char* what, TParamsFuncEvent& p) {
    last = what;
    ++count;
    inMain = TThreadQOR::InMainThreadNow();
    arg = p.arg;
  }
};

void PlainTarget(TParamsFuncEvent& p) { static_cast<Calls*>(p.user)->Hit("fn", p); }

struct Owner : TBasePostExecute {
  Calls* calls;
  void OnMember(TParamsFuncEvent& p) { calls->Hit("member", p); }
  void OnClosure(TParamsFuncEvent& p) { calls->Hit("closure", p); }
};

// A derived callback class, as other subsystems write them (it must build
// without warnings); assigning an event to it copies the base part.
class TNamedEvent : public TFuncEvent {
 public:
  std::string tag;
};

class FuncEvent : public ::testing::Test {
 protected:
  runtime_test::ManualTicks ticks;
  TPostExecutePump pump;
  Calls calls;
  Owner owner;
  void SetUp() override { owner.calls = &calls; }
  void TearDown() override {
    pump.Pump();
    EXPECT_EQ(PostExecutePendingCount(), 0);
  }
};

}  // namespace

TEST_F(FuncEvent, TargetsRunInOrderOfPrecedence) {
  TFuncEvent ev(&PlainTarget, &calls);
  EXPECT_TRUE(ev.isOk());
  ev(static_cast<void*>(&owner));
  EXPECT_EQ(calls.last, "fn");
  EXPECT_EQ(calls.arg, &owner);

  ev.closure = TClosureFuncEvent::Of<&Owner::OnClosure>(&owner);
  ev(static_cast<void*>(nullptr));
  EXPECT_EQ(calls.last, "closure");

  ev.SetMemberFunc(&owner, &Owner::OnMember);
  ev(static_cast<void*>(nullptr));
  EXPECT_EQ(calls.last, "member");
  EXPECT_EQ(calls.count, 3);

  TFuncEvent empty;
  EXPECT_FALSE(empty.isOk());
  empty(static_cast<void*>(nullptr));
  EXPECT_EQ(calls.count, 3);
}

TEST_F(FuncEvent, MainThreadModeOneRunsHereInTheMainThreadAndLaterFromWorkers) {
  TFuncEvent ev(&PlainTarget, &calls);
  ev.mainThreadMode = TFuncEvent::eRunInMainThread;
  ev(static_cast<void*>(nullptr));
  EXPECT_EQ(calls.count, 1) << "the main thread runs it at once";

  std::thread([&] { ev(static_cast<void*>(nullptr)); }).join();
  EXPECT_EQ(calls.count, 1);
  EXPECT_TRUE(ev.postPending);
  pump.Pump();
  EXPECT_EQ(calls.count, 2);
  EXPECT_TRUE(calls.inMain);
  EXPECT_FALSE(ev.postPending);
}

TEST_F(FuncEvent, ModeTwoHandsOffEvenFromTheMainThread) {
  TFuncEvent ev(&PlainTarget, &calls);
  ev.mainThreadMode = TFuncEvent::eAlwaysPost;
  ev(static_cast<void*>(nullptr));
  EXPECT_EQ(calls.count, 0);
  pump.Pump();
  EXPECT_EQ(calls.count, 1);
}

TEST_F(FuncEvent, DelayedCopyRunsLaterAndOutlivesTheCaller) {
  {
    TFuncEvent ev(&PlainTarget, &calls);
    ev.DoPostExecute(&owner, true, 500);
  }  // the caller's event is gone
  pump.Pump();
  EXPECT_EQ(calls.count, 0);
  ticks.ms += 499;
  pump.Pump();
  EXPECT_EQ(calls.count, 0);
  ticks.ms += 1;
  pump.Pump();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.arg, &owner);
}

TEST_F(FuncEvent, DestroyedEventWithdrawsItsPendingHandOff) {
  auto* ev = new TFuncEvent(&PlainTarget, &calls);
  ev->DoPostExecute(nullptr, false, -1);
  EXPECT_TRUE(ev->postPending);
  delete ev;
  pump.Pump();
  EXPECT_EQ(calls.count, 0);
}

TEST_F(FuncEvent, SelfDeletingEventRunsOnce) {
  auto* ev = new TFuncEvent(&PlainTarget, &calls);
  ev->deleteAfterRun = true;
  (*ev)(static_cast<void*>(nullptr));  // deleted here; the sanitiser sees a leak otherwise
  EXPECT_EQ(calls.count, 1);
}

TEST_F(FuncEvent, CopiesCarryTheChainAndAssignmentReleasesIt) {
  TFuncEvent first(&PlainTarget, &calls, &owner);
  first.text1 = "t1";
  first.result = 0;
  first.mainThreadMode = 1;
  first.deleteAfterRun = true;
  TFuncEvent second(&PlainTarget, nullptr);
  second.text2 = "chained";
  first.SetNext(second);

  TNamedEvent named;
  TFuncEvent& copy = named;
  copy = first;
  EXPECT_EQ(copy.user2, &owner);
  EXPECT_EQ(copy.text1, "t1");
  EXPECT_EQ(copy.result, 0);
  EXPECT_EQ(copy.mainThreadMode, 1);
  EXPECT_FALSE(copy.deleteAfterRun) << "run state is not copied";
  ASSERT_NE(copy.next, nullptr);
  EXPECT_NE(copy.next, first.next) << "the chain is copied, not shared";
  EXPECT_EQ(copy.GetNext().text2, "chained");

  copy = TFuncEvent(&PlainTarget, &calls);
  EXPECT_EQ(copy.next, nullptr);
  EXPECT_FALSE(copy.GetNext().isOk());
  first.deleteAfterRun = false;
}

TEST_F(FuncEvent, OneArgumentCallsNeverLogTheTargetsError) {
  struct Failing {
    static void Fail(TParamsFuncEvent& p) { *p.err = "target failed"; }
  };
  std::string m = runtime_test::MarkCommonLog();
  TFuncEvent ev(&Failing::Fail);
  ev(static_cast<void*>(nullptr));
  ev("text");
  EXPECT_EQ(runtime_test::CommonLogSince(m), "");
  {
    TStringErr err;
    ev(nullptr, err);
    EXPECT_EQ(err, "target failed");
    err.Reported();
  }
}

TEST_F(FuncEvent, ExecInMainThreadWaitsForTheRunInTheMainThread) {
  TFuncEvent ev(&PlainTarget, &calls);
  std::atomic<bool> returned{false};
  int countAtReturn = -1;
  std::thread worker([&] {
    ev.ExecInMainThread(&owner);
    countAtReturn = calls.count;
    returned = true;
  });
  EXPECT_TRUE(pump.PumpUntil([&] { return returned.load(); }, 5000));
  worker.join();
  EXPECT_EQ(countAtReturn, 1);
  EXPECT_TRUE(calls.inMain);
  EXPECT_EQ(ev.doneEvent, nullptr);

  // From the main thread it simply runs.
  ev.ExecInMainThread(nullptr);
  EXPECT_EQ(calls.count, 2);
}

TEST_F(FuncEvent, ExecInMainThreadReturnsWhenNobodyWillRunIt) {
  TFuncEvent empty;
  std::thread([&] { empty.ExecInMainThread(nullptr); }).join();

  TFuncEvent ev(&PlainTarget, &calls);
  pump.Uninstall();
  std::thread([&] { ev.ExecInMainThread(nullptr); }).join();
  EXPECT_EQ(calls.count, 0);

  // The loop ends while a worker waits: the worker is released.
  pump.Install();
  std::thread worker([&] { ev.ExecInMainThread(nullptr); });
  for (int i = 0; i < 500 && PostExecutePendingCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(PostExecutePendingCount(), 1);
  pump.Uninstall();
  worker.join();
  EXPECT_EQ(calls.count, 0);
  EXPECT_EQ(PostExecutePendingCount(), 0);
  EXPECT_FALSE(ev.postPending);
  pump.Install();
}
