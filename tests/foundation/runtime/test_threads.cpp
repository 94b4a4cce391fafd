#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/locks.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/runtime/thread_qor.h"
#include "runtime_test_env.h"

using runtime_test::CommonLogSince;
using runtime_test::MarkCommonLog;
using runtime_test::MaskHeads;

namespace {

using runtime_test::kLong;

// Runs until released; optionally throws.
class Worker : public TThreadQOR {
 public:
  explicit Worker(const char* name, bool* deleted = nullptr) : TThreadQOR(name), deleted_(deleted) {}
  ~Worker() override {
    release.SetEvent();
    WaitForExit(-1);
    if (deleted_) *deleted_ = true;
  }
  void Run() override {
    running.SetEvent();
    release.WaitForSingleObject(kLong);
    if (throwInRun) throw std::runtime_error("run failed");
  }
  void Finally() override { finallyRan = true; }

  TEventQOR running, release;
  bool throwInRun = false;
  std::atomic<bool> finallyRan{false};

 private:
  bool* deleted_;
};

}  // namespace

TEST(ThreadBase, LogsCreationStartAndEnd) {
  std::string m = MarkCommonLog();
  {
    Worker w("alpha");
    EXPECT_EQ(w.GetStatus(), TThreadQOR::eCreated);
    ASSERT_TRUE(w.Start());
    ASSERT_EQ(w.running.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
    EXPECT_EQ(w.GetStatus(), TThreadQOR::eRunning);
    EXPECT_NE(w.GetThreadId(), TThreadQOR::GetCurrentThreadId());
    w.release.SetEvent();
    w.WaitForExit(-1);
    EXPECT_EQ(w.GetStatus(), TThreadQOR::eEnded);
    EXPECT_TRUE(w.finallyRan);
    std::string id = std::to_string(w.GetThreadId());
    std::string log = MaskHeads(CommonLogSince(m));
    // The creation line carries the creator's thread id; the others the
    // thread's own.
    EXPECT_EQ(log, "\r\n<H>TThreadQOR created with id: " + id + " \"alpha\"" +
                       "\r\n<H>TThreadQOR started execution of \"alpha\". " +
                       "\r\n<H>TThreadQOR ended   execution of \"alpha\". ");
    std::string raw = CommonLogSince(m);
    EXPECT_NE(raw.find("thid:" + id + "] TThreadQOR started"), std::string::npos);
  }
}

TEST(ThreadBase, WaitForExitOnThreadsNeverStartedOrStillRunning) {
  Worker idle("idle");
  idle.WaitForExit(-1);  // returns at once
  EXPECT_EQ(idle.GetStatus(), TThreadQOR::eCreated);

  Worker busy("busy");
  ASSERT_TRUE(busy.Start());
  ASSERT_EQ(busy.running.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  auto t0 = std::chrono::steady_clock::now();
  busy.WaitForExit(200);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(190));
  EXPECT_EQ(busy.GetStatus(), TThreadQOR::eRunning);
}

TEST(ThreadBase, ExceptionInRunStillEndsTheThreadNormally) {
  std::string m = MarkCommonLog();
  Worker w("thrower");
  w.throwInRun = true;
  ASSERT_TRUE(w.Start());
  w.release.SetEvent();
  w.WaitForExit(-1);
  EXPECT_EQ(w.GetStatus(), TThreadQOR::eEnded);
  EXPECT_TRUE(w.finallyRan);
  EXPECT_NE(CommonLogSince(m).find("TThreadQOR ended   execution of \"thrower\". "), std::string::npos);
}

TEST(ThreadBase, ObjectCanBeStartedAgainAfterItsThreadEnded) {
  Worker w("twice");
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(w.Start());
    w.release.SetEvent();
    w.WaitForExit(-1);
    EXPECT_EQ(w.GetStatus(), TThreadQOR::eEnded);
  }
}

TEST(ThreadBase, PrioritiesMapToNiceValues) {
  Worker w("nice");
  w.SetPriority(TThreadQOR::etpIdle);  // no thread yet: nothing
  ASSERT_TRUE(w.Start());
  ASSERT_EQ(w.running.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  int before = getpriority(PRIO_PROCESS, w.GetThreadId());
  w.SetPriority(static_cast<TThreadQOR::EnumThreadPriority>(6));
  EXPECT_EQ(getpriority(PRIO_PROCESS, w.GetThreadId()), before);
  w.SetPriority(TThreadQOR::etpBelowNormal);
  int below = getpriority(PRIO_PROCESS, w.GetThreadId());
  // Lowering a nice value above 5 needs a privilege the tests may lack.
  EXPECT_TRUE(below == 5 || (before > 5 && below == before)) << below;
  w.SetPriority(TThreadQOR::etpIdle);
  EXPECT_EQ(getpriority(PRIO_PROCESS, w.GetThreadId()), 19);
}

TEST(ThreadBase, MainThreadChecks) {
  EXPECT_TRUE(TThreadQOR::InMainThreadNow());
  EXPECT_EQ(TThreadQOR::GetCurrentThreadIdStr(), std::to_string(TThreadQOR::GetCurrentThreadId()).c_str());
  EXPECT_TRUE(TThreadQOR::GetCurrentThreadSpidStr().IsEmpty());
  EXPECT_EQ(TThreadQOR::ThreadIdToStr(4294967295UL), "4294967295");

  std::string m = MarkCommonLog();
  EXPECT_TRUE(TThreadQOR::VerifyInMainThreadNow("menu"));
  EXPECT_EQ(CommonLogSince(m), "");
  bool inMain = true, verified = true;
  std::thread([&] {
    inMain = TThreadQOR::InMainThreadNow();
    verified = TThreadQOR::VerifyInMainThreadNow("frame closing");
    TThreadQOR::VerifyInMainThreadNow(nullptr);
  }).join();
  EXPECT_FALSE(inMain);
  EXPECT_FALSE(verified);
  EXPECT_EQ(MaskHeads(CommonLogSince(m)),
            "\r\n<H>TThreadQOR::VerifyInMainThreadNow ** DebugBreak ** ERROR: frame closing"
            "\r\n<H>TThreadQOR::VerifyInMainThreadNow ** DebugBreak **");
}

TEST(ThreadBase, ThreadsThatFreeThemselvesAreDeletedFiveSecondsAfterTheirEnd) {
  runtime_test::ManualTicks ticks;
  TPostExecutePump pump;
  TListaThreadsToDelete& list = *GetThreadsToDelete();
  int listed = list.Count();
  bool deleted1 = false, deleted2 = false;
  auto* a = new Worker("free-a", &deleted1);
  auto* b = new Worker("free-b", &deleted2);
  a->Set_FreeOnTerminate(true);
  b->Set_FreeOnTerminate(true);
  ASSERT_TRUE(a->Start());
  ASSERT_TRUE(b->Start());
  a->release.SetEvent();
  b->release.SetEvent();
  ASSERT_TRUE(pump.PumpUntil([&] { return list.Count() == listed + 2 && pump.PendingTimers() == 2; }, kLong));
  ticks.ms += 4999;
  pump.Pump();
  EXPECT_FALSE(deleted1 || deleted2);
  ticks.ms += 1;
  pump.Pump();
  EXPECT_TRUE(deleted1);
  EXPECT_TRUE(deleted2);
  EXPECT_EQ(list.Count(), listed);
}

// ---- Queue threads ----

namespace {

// Callbacks note their number; a callback may hold until released, and
// notes whether its monitor was cancelled.
struct Board {
  std::mutex mutex;
  std::vector<int> order;
  TEventQOR started, release;
  std::atomic<bool> sawStop{false};
  bool inMain = false;
};

void NoteNumber(TParamsFuncEvent& p) {
  auto* b = static_cast<Board*>(p.user);
  std::lock_guard<std::mutex> g(b->mutex);
  b->order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p.event->user2)));
}

void HoldUntilReleasedOrStopped(TParamsFuncEvent& p) {
  auto* b = static_cast<Board*>(p.user);
  NoteNumber(p);
  b->started.SetEvent();
  for (int i = 0; i < 500; ++i) {
    if (p.event->monitor && p.event->monitor->HayStop()) {
      b->sawStop = true;
      return;
    }
    if (b->release.WaitForSingleObject(10) == TEventQOR::kWaitSignalled) return;
  }
}

TFuncEvent* NewCallback(void (*fn)(TParamsFuncEvent&), Board& b, int number) {
  return new TFuncEvent(fn, &b, reinterpret_cast<void*>(static_cast<intptr_t>(number)));
}

}  // namespace

TEST(QueueThreads, QueueRunsCallbacksInOrderOfEnqueueing) {
  Board b;
  TThreadFuncEventsQueue q("orders");
  EXPECT_EQ(q.GetStatus(), TThreadQOR::eCreated);
  q.Enqueue(*NewCallback(&HoldUntilReleasedOrStopped, b, 1));
  q.Enqueue(*NewCallback(&NoteNumber, b, 2));
  q.Enqueue(*NewCallback(&NoteNumber, b, 3));
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  EXPECT_EQ(std::string(q.GetName()), "TThreadFuncEventsQueue:orders");
  q.Enqueue(*NewCallback(&NoteNumber, b, 4));
  b.release.SetEvent();
  for (int i = 0; i < 500 && q.HasEvent(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  q.Stop();
  EXPECT_EQ(b.order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(QueueThreads, StopCancelsTheRunningCallbackAndDropsTheRest) {
  Board b;
  {
    TThreadFuncEventsQueue q("stopping");
    q.Enqueue(*NewCallback(&HoldUntilReleasedOrStopped, b, 1));
    q.Enqueue(*NewCallback(&NoteNumber, b, 2));
    ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
    q.Stop();
    EXPECT_TRUE(b.sawStop);
    EXPECT_EQ(q.GetStatus(), TThreadQOR::eEnded);
    // A later enqueue starts a thread that ends at once; the destructor
    // deletes what is left.
    q.Enqueue(*NewCallback(&NoteNumber, b, 3));
  }
  EXPECT_EQ(b.order, std::vector<int>{1});
}

TEST(QueueThreads, SingleCallbackThreadLogsAnUnreportedError) {
  struct Failing {
    static void Fail(TParamsFuncEvent& p) { *p.err = "download failed"; }
  };
  std::string m = MarkCommonLog();
  {
    TThreadFuncEvent t(*new TFuncEvent(&Failing::Fail), "single");
    ASSERT_TRUE(t.Start());
    t.WaitForExit(-1);
  }
  EXPECT_NE(CommonLogSince(m).find("download failed"), std::string::npos);
}

TEST(QueueThreads, DeletingASingleCallbackThreadCancelsAndWaits) {
  Board b;
  {
    TThreadFuncEvent t(*NewCallback(&HoldUntilReleasedOrStopped, b, 1), "doomed");
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  }
  EXPECT_TRUE(b.sawStop);
  {
    TThreadFuncEvent never(*NewCallback(&NoteNumber, b, 2), "never started");
  }
  EXPECT_EQ(b.order, std::vector<int>{1});
}

namespace {

// Posts note the end's result and thread.
struct Ends {
  std::vector<int> results;
  bool inMain = true;
  static void End(TParamsFuncEvent& p) {
    auto* e = static_cast<Ends*>(p.user);
    e->results.push_back(p.event->result);
    e->inMain = e->inMain && TThreadQOR::InMainThreadNow();
  }
};

void WorkSetsResult(TParamsFuncEvent& p) { p.event->result = static_cast<int>(reinterpret_cast<intptr_t>(p.arg)); }

class Posts : public ::testing::Test {
 protected:
  TPostExecutePump pump;
  Ends ends;
  TThreadPost* NewPost(int result) {
    auto* post = new TThreadPost("post");
    post->work = TFuncEvent(&WorkSetsResult);
    post->end = TFuncEvent(&Ends::End, &ends);
    post->arg = reinterpret_cast<void*>(static_cast<intptr_t>(result));
    return post;
  }
  void TearDown() override { pump.Pump(); }
};

}  // namespace

TEST_F(Posts, EndRunsInTheMainThreadWithTheWorksOutcome) {
  TThreadPost* kept = NewPost(0);
  TThreadPost* selfDeleting = NewPost(7);
  TThreadPost* ref = selfDeleting;
  selfDeleting->Set_FreeOnTerminate(1, &ref);
  kept->StartCola();
  selfDeleting->StartCola();
  ASSERT_TRUE(pump.PumpUntil([&] { return ends.results.size() == 2; }, kLong));
  EXPECT_EQ(ends.results, (std::vector<int>{0, 1}));
  EXPECT_TRUE(ends.inMain);
  EXPECT_EQ(ref, nullptr) << "the self-deleting post cleared its owner's pointer";
  EXPECT_FALSE(kept->GetOk());
  EXPECT_EQ(kept->GetState(), TThreadPost::eWorkDone);
  EXPECT_EQ(kept->GetStatus(), TThreadQOR::eCreated) << "a queued post never starts its own thread";
  delete kept;
}

TEST_F(Posts, PostOnItsOwnThreadIsListedWhileRunning) {
  Board b;
  TThreadPost* post = NewPost(1);
  post->work = TFuncEvent(&HoldUntilReleasedOrStopped, &b);
  post->monitor->text = "working";
  int before = TThreadPost::GetCount();
  ASSERT_TRUE(post->Start());
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  EXPECT_EQ(TThreadPost::GetCount(), before + 1);
  DString running;
  EXPECT_EQ(TThreadPost::isRunning(running), post->monitor);
  EXPECT_EQ(running, "post st=1 m=working");
  b.release.SetEvent();
  ASSERT_TRUE(pump.PumpUntil([&] { return ends.results.size() == 1; }, kLong));
  delete post;
  EXPECT_EQ(TThreadPost::GetCount(), before);
}

TEST_F(Posts, CancelWaitsForTheWorkAndDropsTheEnd) {
  Board b;
  TThreadPost* post = NewPost(1);
  post->work = TFuncEvent(&HoldUntilReleasedOrStopped, &b);
  post->StartCola();
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  post->Cancel();
  EXPECT_TRUE(b.sawStop);
  EXPECT_EQ(post->GetState(), TThreadPost::eWorkDone);
  pump.Pump();
  EXPECT_TRUE(ends.results.empty());
  delete post;
}

TEST_F(Posts, CancelThreadRemovesOnlyWaitingPostsOfThatArg) {
  Board b;
  TThreadPost* blocker = NewPost(1);
  blocker->work = TFuncEvent(&HoldUntilReleasedOrStopped, &b);
  blocker->arg = &b;
  blocker->StartCola();
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  TThreadPost* waiting = NewPost(5);
  waiting->StartCola();
  int count = TThreadPost::GetCount();
  TThreadPost::CancelThread(reinterpret_cast<void*>(99));
  EXPECT_EQ(TThreadPost::GetCount(), count);
  TThreadPost::CancelThread(waiting->arg);  // deletes it
  EXPECT_EQ(TThreadPost::GetCount(), count - 1);
  b.release.SetEvent();
  ASSERT_TRUE(pump.PumpUntil([&] { return ends.results.size() == 1; }, kLong));
  EXPECT_EQ(ends.results, std::vector<int>{1});
  delete blocker;
}

TEST_F(Posts, DeletingAQueuedPostTakesItOutOfTheQueue) {
  Board b;
  TThreadPost* blocker = NewPost(1);
  blocker->work = TFuncEvent(&HoldUntilReleasedOrStopped, &b);
  blocker->StartCola();
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  TThreadPost* second = NewPost(2);
  second->StartCola();
  TThreadPost* third = NewPost(3);
  third->StartCola();
  delete second;  // same arg as nothing else: the third still runs
  b.release.SetEvent();
  ASSERT_TRUE(pump.PumpUntil([&] { return ends.results.size() == 2; }, kLong));
  delete blocker;
  delete third;
}

TEST_F(Posts, ShutDownReportsEachStepAndEndsTheQueueThread) {
  struct Trace {
    std::vector<std::string> steps;
    static void Note(TParamsFuncEvent& p) {
      static_cast<Trace*>(p.user)->steps.push_back(static_cast<const char*>(p.arg));
    }
  } trace;
  // One post on its own thread, one running on the queue thread and one
  // waiting behind it; all three are working or waiting at shut-down.
  Board b, q;
  TThreadPost* own = NewPost(1);
  own->work = TFuncEvent(&HoldUntilReleasedOrStopped, &b);
  ASSERT_TRUE(own->Start());
  ASSERT_EQ(b.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  TThreadPost* running = NewPost(1);
  running->work = TFuncEvent(&HoldUntilReleasedOrStopped, &q);
  running->Set_FreeOnTerminate(1, nullptr);
  running->StartCola();
  ASSERT_EQ(q.started.WaitForSingleObject(kLong), TEventQOR::kWaitSignalled);
  NewPost(1)->StartCola();
  TFuncEvent traceEvent(&Trace::Note, &trace);
  TThreadPost::DeleteGlobals(nullptr, &traceEvent);
  EXPECT_TRUE(b.sawStop);
  EXPECT_TRUE(q.sawStop);
  EXPECT_EQ(GetThreadColaPost(), nullptr);
  EXPECT_EQ(TThreadPost::GetCount(), 0);
  EXPECT_EQ(trace.steps,
            (std::vector<std::string>{"TThreadColaPost::Deletea-1", "TThreadColaPost::Deletea-2",
                                      "TThreadColaPost::Deletea, f=0", "TThreadColaPost::Deletea-2-b",
                                      "TThreadColaPost::Deletea-3", "TThreadColaPost::Deletea-4",
                                      "TThreadColaPost::Deletea-5"}));
  pump.Pump();  // the running post's end was dropped; it deletes itself
  EXPECT_TRUE(ends.results.empty());
}
