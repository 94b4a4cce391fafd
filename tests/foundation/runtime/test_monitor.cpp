#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tempsclock.h"

namespace {

std::string S(const DString& d) { return d.c_str(); }

TEST(Monitor, PercentageFollowsStepsAndRaisesTotal) {
  TMonitorProc m;
  EXPECT_FLOAT_EQ(m.Porcentaje(), 0.0f);  // -1 of 10 clamps to 0
  const double before = NowUtcSecs();
  m.Start(200);
  EXPECT_GE(m.startTime.Segs1970(), before - 1);
  EXPECT_TRUE(m.Incre(50));
  EXPECT_FLOAT_EQ(m.Porcentaje(), 25.0f);
  m.Incre(300);
  EXPECT_EQ(int64_t(m.total), 350);
  EXPECT_FLOAT_EQ(m.Porcentaje(), 100.0f);
  m.Incre(10, true);  // keepTotal: the total stays, the share clamps
  EXPECT_EQ(int64_t(m.total), 350);
  EXPECT_FLOAT_EQ(m.Porcentaje(), 100.0f);
  m.total = 0;
  EXPECT_FLOAT_EQ(m.Porcentaje(), 0.0f);
}

TEST(Monitor, ChildCountsInParentAndAdvancesItExactlyOnDestruction) {
  TMonitorProc parent;
  parent.Start(10);
  parent.Incre(4);
  {
    TMonitorProcHijo child(&parent, 2, false);
    EXPECT_EQ(parent.child, &child);
    EXPECT_FALSE(child.ownBar);
    child.Start(8);
    child.Incre(4);
    EXPECT_FLOAT_EQ(parent.Porcentaje(), 50.0f);
    child.Incre(1);  // whatever the child reaches, the parent gets 2 steps
  }
  EXPECT_EQ(parent.child, nullptr);
  EXPECT_FLOAT_EQ(parent.Porcentaje(), 60.0f);
  EXPECT_FALSE(parent.HayStop());
}

struct CancelLog {
  int calls = 0;
  static void Fn(void* p) { ++static_cast<CancelLog*>(p)->calls; }
};

TEST(Monitor, CancelTravelsDownStopIsSeenUpAndReturnsOnChildDestruction) {
  TMonitorProc parent;
  {
    TMonitorProcHijo child(&parent, 1);
    CancelLog log;
    ASSERT_TRUE(child.VersionFuncCancel());
    child.cancelFn = &CancelLog::Fn;
    child.cancelArg = &log;
    parent.Cancelar();
    EXPECT_TRUE(child.stop);
    EXPECT_EQ(log.calls, 1);
    EXPECT_FALSE(child.Incre(1));
  }
  parent.Reset();
  {
    TMonitorProcHijo child(&parent, 1);
    child.Cancelar();
    EXPECT_TRUE(child.HayStop());
    EXPECT_FALSE(parent.HayStop());  // the parent runs on until the child ends
  }
  EXPECT_TRUE(parent.HayStop());

  // A cancel of the parent that has set its flag but not yet reached the
  // child survives the child's end.
  parent.Reset();
  {
    TMonitorProcHijo child(&parent, 1);
    parent.stop = true;
  }
  EXPECT_TRUE(parent.HayStop());

  // A child built under a stopped parent starts stopped.
  TMonitorProcHijo late(&parent, 1);
  EXPECT_TRUE(late.stop);
}

TEST(Monitor, TextsOfStackCurrentAndChildByMode) {
  TMonitorProc m;
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(S(m.Texto_Proceso(false, mode)), "") << mode;

  m.text = "@A";
  m.PushTextos();
  m.text = "B";
  m.PushTextos();
  EXPECT_EQ(S(m.text.Copia()), "");
  m.text = "C";
  EXPECT_EQ(S(m.Texto_Proceso(false, 1)), "A\r\nB\r\nC");
  EXPECT_EQ(S(m.Texto_Proceso(false, 3)), "A");
  EXPECT_EQ(S(m.Texto_Proceso(false, 0)), "A");
  EXPECT_EQ(S(m.Texto_Proceso(false, 2)), "C");
  {
    TMonitorProcHijo child(&m, 1);
    child.text = "D";
    EXPECT_EQ(S(m.Texto_Proceso(true, 1)), "A\r\nB\r\nC\r\nD");
    EXPECT_EQ(S(m.Texto_Proceso(false, 2)), "C");
    child.text.Vacia();  // an empty child text adds no line
    EXPECT_EQ(S(m.Texto_Proceso(true, 2)), "C");
  }
  EXPECT_TRUE(m.PopTextos());
  EXPECT_EQ(S(m.text.Copia()), "B");
  EXPECT_TRUE(m.PopTextos());
  EXPECT_EQ(S(m.text.Copia()), "@A");
  EXPECT_EQ(m.textStack, nullptr);  // deleted once empty
  EXPECT_FALSE(m.PopTextos());
  EXPECT_EQ(S(m.Texto_Proceso(false, 3)), "@A");  // only stacked texts are headlines
}

TEST(Monitor, PushMonitorTextRestoresThePreviousText) {
  struct Case {
    const char* title;
    const char* text;
    const char* shown;  // mode 1 inside the step, with "x" as the step's text
  };
  const Case cases[] = {
      {"Copying", "a.txt", "before\r\nCopying a.txt\r\nx"},
      {"Copying", "", "before\r\nCopying\r\nx"},
      {"", "a.txt", "before\r\na.txt\r\nx"},
      {"", "", "before\r\nx"},
      {nullptr, nullptr, "before\r\nx"},
  };
  for (const Case& c : cases) {
    TMonitorProc m;
    m.text = "before";
    {
      TPushMonitorText step(&m, c.title, c.text);
      EXPECT_EQ(S(m.text.Copia()), "") << c.shown;
      m.text = "x";
      EXPECT_EQ(S(m.Texto_Proceso(false, 1)), c.shown);
    }
    EXPECT_EQ(S(m.text.Copia()), "before") << c.shown;
    EXPECT_EQ(m.textStack, nullptr) << c.shown;
  }
  TPushMonitorText none(nullptr, "t", "x");  // a null monitor is ignored
  EXPECT_EQ(none.pushes, 1);
}

TEST(Monitor, SleepEndsOnStopOrFinished) {
  TMonitorProc m;
  m.stop = true;
  m.Sleep(60000);  // returns at once, or the test hangs
  m.Reset();
  m.finished = true;
  m.Sleep(60000, 10, true);
  EXPECT_EQ(S(m.text.Copia()), "TMonitorProc::Sleep");
  EXPECT_EQ(int64_t(m.total), 60000);

  TMonitorProc shown;
  shown.Sleep(30, 10, true);  // 10 + 10 counted, the last slice ends it
  EXPECT_EQ(int64_t(shown.position), 20);
}

TEST(Monitor, StdOutGoesToTheMainThreadAndStdInRunsAtOnce) {
  TPostExecutePump pump;
  std::string out;
  std::string in;
  TFuncEvent outEvent(
      [](TParamsFuncEvent& p) {
        auto* line = static_cast<DString*>(p.arg);
        *static_cast<std::string*>(p.user) += line->c_str();
        delete line;  // the target owns the copy
      },
      &out);
  TFuncEvent inEvent([](TParamsFuncEvent& p) { *static_cast<std::string*>(p.user) += static_cast<const char*>(p.arg); },
                     &in);
  TMonitorProc m;
  m.pushStdOut("ignored without an event");
  m.setStdInput("ignored");
  m.stdOutEvent = &outEvent;
  m.stdInEvent = &inEvent;
  m.setStdInput("yes");
  EXPECT_EQ(in, "yes");
  char line[] = "line 1";
  m.pushStdOut(line);
  line[0] = 'X';  // the monitor hands off a copy
  EXPECT_TRUE(pump.PumpUntil([&] { return !out.empty(); }, 5000));
  EXPECT_EQ(out, "line 1");
}

// The worker polls and writes without the lock while another thread reads
// and cancels; run under ThreadSanitizer this shows any unguarded access.
TEST(Monitor, WorkerAndReaderShareAMonitor) {
  TMonitorProc m;
  m.Start(1000000);
  std::promise<void> started;
  std::atomic<int64_t> steps{0};
  std::thread worker([&] {
    TMonitorProcHijo child(&m, 10);
    child.Start(100);
    child.text = "working";
    started.set_value();
    while (child.Incre(1, true)) {
      TPushMonitorText step(&child, "step", nullptr);
      child.text << 1;
      steps.fetch_add(1);
    }
  });
  started.get_future().wait();
  while (steps.load() < 100) {
    EXPECT_GE(m.Porcentaje(), 0.0f);
    (void)m.Texto_Proceso(true, 1);
  }
  m.Cancelar();
  worker.join();
  EXPECT_TRUE(m.HayStop());
  EXPECT_EQ(int64_t(m.position), 10);
}

TEST(Monitor, LockSurvivesDeleteGlobals) {
  TMonitorProc::DeleteGlobals();
  TMonitorProc m;  // the next use creates the lock again
  {
    TMonitorProcCritSect hold;
    m.text = "nested";  // recursive: the holder may use monitors
  }
  EXPECT_EQ(S(m.text.Copia()), "nested");
}

}  // namespace
