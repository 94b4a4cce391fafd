// The wait window of long processes, driven on hand-stepped clocks: the
// tick counter for its show delay, the UTC clock for progress times. The
// 500 ms timer's routine is called by the tests.

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <thread>

#include "foundation/runtime/monitor.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/runtime/tickcount.h"
#include "tests/ui/dialogs/dialogs_fixture.h"
#include "ui/dialogs/waitwindow.h"

namespace waitwindow_test {

struct ManualTick : TTickSource {
  double ms = 0.0;
  double NowMs() const override { return ms; }
};

struct ManualClock : TClockSource {
  double secs = 1.7e9;
  double NowUtcSecs() const override { return secs; }
};

class WaitWindow : public DialogsTest {
 protected:
  ManualTick tick;
  ManualClock clock;
  TPostExecutePump pump;
  TMonitorProc monitor;

  void SetUp() override {
    SetTickSource(&tick);
    SetClockSource(&clock);
    monitor.Start(100);
  }
  void TearDown() override {
    SetTickSource(nullptr);
    SetClockSource(nullptr);
  }
  // A timer beat 500 ms later.
  void Beat(TForm_Esperar_Proceso& w) {
    tick.ms += TForm_Esperar_Proceso::kIntervaloMs;
    clock.secs += 0.5;
    w.TimerVentanaEsperarTimer();
  }
  void ShowModeless(TForm_Esperar_Proceso& w, int delayMs = -1) {
    bool abandoned = false;
    w.Display_Proceso(&monitor, "Reading files", "Import", abandoned, false, delayMs);
  }
};

TEST_F(WaitWindow, ModelessWindowShowsOnlyAfterItsDelay) {
  struct Case {
    int endsAfterBeats;  // the worker posts its close after this many beats
    bool everShown;
  };
  for (const Case c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE(c.endsAfterBeats);
    TForm_Esperar_Proceso w;
    ShowModeless(w);
    bool shown = false;
    for (int i = 0; i < c.endsAfterBeats; ++i) {
      monitor.Incre(1);
      Beat(w);
      shown = shown || w.isVisible();
    }
    monitor.finished = true;
    w.PostCloseFromThread();
    pump.PumpMessages();
    EXPECT_TRUE(w.Cerrado());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shown, c.everShown);
    monitor.finished = false;
  }
}

TEST_F(WaitWindow, FinishedFlagClosesOnTheThirdBeatAndCallsTheEndOnce) {
  TForm_Esperar_Proceso w;
  int ends = 0;
  w.SetEndCallback([](void* d) { ++*static_cast<int*>(d); }, &ends);
  ShowModeless(w, 0);
  monitor.finished = true;
  Beat(w);
  Beat(w);
  EXPECT_FALSE(w.Cerrado());
  Beat(w);
  EXPECT_TRUE(w.Cerrado());
  EXPECT_EQ(w.windowTitle().toStdString(), "----close----");
  Beat(w);
  EXPECT_EQ(ends, 1);
}

TEST_F(WaitWindow, PostedCloseClosesAtOnceAndNeverAfterTheWindowIsGone) {
  {
    TForm_Esperar_Proceso w;
    ShowModeless(w, 0);
    w.PostCloseFromThread();
    pump.PumpMessages();
    EXPECT_TRUE(w.Cerrado());
    EXPECT_TRUE(monitor.finished);
  }
  auto* w = new TForm_Esperar_Proceso;
  ShowModeless(*w, 0);
  w->PostCloseFromThread();
  delete w;
  pump.PumpMessages();  // a close reaching the freed window fails under the sanitizer
}

TEST_F(WaitWindow, CancelStopsTheTaskAndClosingWhileItRunsCancelsInstead) {
  TForm_Esperar_Proceso w;
  ShowModeless(w, 0);
  Beat(w);
  ASSERT_TRUE(w.isVisible());
  ASSERT_TRUE(w.BotCancelar->isVisible());  // the task has started
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(monitor.stop);
  EXPECT_FALSE(w.BotCancelar->isEnabled());

  TMonitorProc other;
  other.Start(10);
  TForm_Esperar_Proceso w2;
  bool abandoned = false;
  w2.Display_Proceso(&other, "x", "y", abandoned, false, 0);
  Beat(w2);
  QTest::mouseClick(w2.BotCancelar, Qt::LeftButton);
  EXPECT_TRUE(other.stop);
}

// A task that ignores the stop is given up after 120 s without progress;
// a modal caller sees the abandoned flag.
TEST_F(WaitWindow, TaskIgnoringCancelIsAbandonedAfter120Seconds) {
  TForm_Esperar_Proceso w;
  bool abandoned = false;
  bool openAt119 = false;
  QTimer::singleShot(0, [&] {
    monitor.Incre(5);
    Beat(w);
    w.BotCancelarClick();
    clock.secs += 119.0;
    w.TimerVentanaEsperarTimer();
    openAt119 = !w.Cerrado();
    clock.secs += 2.0;
    w.TimerVentanaEsperarTimer();
  });
  w.Display_Proceso(&monitor, "Long", "Task", abandoned, true, -1);
  EXPECT_TRUE(openAt119);
  EXPECT_TRUE(abandoned);
  EXPECT_TRUE(w.Abandonado());
  EXPECT_TRUE(monitor.finished);
}

TEST_F(WaitWindow, ProgressWithoutStopIsNeverAbandoned) {
  TForm_Esperar_Proceso w;
  ShowModeless(w, 0);
  monitor.Incre(1);
  Beat(w);
  clock.secs += 500.0;
  Beat(w);
  EXPECT_FALSE(w.Cerrado());
}

// Progress bar and remaining time of one frame, step by step on one
// monitor started at 0 s.
TEST_F(WaitWindow, ProgressAndEstimateTexts) {
  struct Row {
    double atSecs;
    long long total, position;
    bool bar;
    int barValue;
    const char* remaining;
  };
  const Row rows[] = {
      {0, 0, 0, false, 0, ""},            // no number of steps: no bar
      {10, 100, 25, true, 2500, ""},      // first minute: no estimate
      {119, 100, 25, true, 2500, "00:06:00"},  // 75 steps at 25 per 120 s
      {139, 100, 50, true, 5000, "00:06:00"},  // 20 s since the last: kept
      {149, 100, 50, true, 5000, "00:02:30"},  // 50 steps at 50 per 150 s
  };
  TMonitorProc m;
  m.text = "Reading";
  const double start = clock.secs;
  TFrame_Esperar_SubProceso frame(nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.atSecs);
    clock.secs = start + r.atSecs;
    m.total = r.total;
    m.position = r.position;
    frame.SetMonitor(&m);
    EXPECT_EQ(frame.LabelDescripcion2->text().toStdString(), "Reading");
    EXPECT_EQ(!frame.ProgressBarProceso->isHidden(), r.bar);
    if (r.bar) {
      EXPECT_EQ(frame.ProgressBarProceso->value(), r.barValue);
    }
    EXPECT_EQ(frame.LabelTiempoFalta->text().toStdString(), r.remaining);
  }
}

TEST_F(WaitWindow, OneFramePerShownLevelOfNestedProgress) {
  TMonitorProcHijo shown(&monitor, 10, true);
  TMonitorProcHijo hidden(&shown, 10, false);
  TForm_Esperar_Proceso w;
  ShowModeless(w, 0);
  EXPECT_EQ(w.Frames(), 2);
  EXPECT_EQ(w.Frame(1)->objectName().toStdString(), "Frame_Esperar_SubProceso_1");
  shown.child = nullptr;
  monitor.child = nullptr;
  Beat(w);
  EXPECT_EQ(w.Frames(), 1);
}

// The runner's window callback: a background window kept in its slot and
// closed by the worker's end from its own thread.
TEST_F(WaitWindow, RunnerCallbackKeepsTheBackgroundWindowUntilTheWorkerEnds) {
  const TFuncWinProcesosLentos callback = &VentanaProcesosLentos;
  void* slot = nullptr;
  TMonitorProc* m = &monitor;
  bool noResponde = false;
  ASSERT_TRUE(callback(nullptr, slot, m, "Task", "Title", noResponde, empl_NoModal, false));
  auto* w = static_cast<TForm_Esperar_Proceso*>(slot);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->EsperandoMostrar());
  std::thread worker([&] {
    TMonitorProc local;
    TMonitorProc* lm = &local;
    callback(nullptr, slot, lm, nullptr, nullptr, noResponde, empl_CloseThread, false);
  });
  worker.join();
  pump.PumpMessages();
  EXPECT_TRUE(w->Cerrado());
  ASSERT_TRUE(callback(nullptr, slot, m, nullptr, nullptr, noResponde, empl_EndWindow, false));
  EndVentanasProcesosLentos();
}

}  // namespace waitwindow_test
