#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/callbackwarnings.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/textlog.h"
#include "runtime_test_env.h"

using runtime_test::CommonLogSince;
using runtime_test::MarkCommonLog;
using runtime_test::MaskHeads;

namespace {

struct Shown {
  int code;
  std::string text;
  int flags;
};

// Installs a display that records what reaches it, and a clock the test
// moves; leaves the handler as it found it.
class ReportChannel : public ::testing::Test {
 protected:
  TCallbackWarningsVornalis& h = GetCallbackWarningsVornalis();
  runtime_test::ManualClock clock{1700000000.0};
  std::mutex mutex;
  std::vector<Shown> shown;
  int beeps = 0;

  static void Display(void* data, void* data2, int code, const char* text, int flags) {
    auto* self = static_cast<ReportChannel*>(data);
    EXPECT_EQ(data2, &self->beeps);
    std::lock_guard<std::mutex> g(self->mutex);
    self->shown.push_back({code, text, flags});
  }
  static void Beep(TParamsFuncEvent& p) { ++*static_cast<int*>(p.user); }

  void SetUp() override {
    h.SetDisplay(&Display, this, &beeps);
    h.beepEvent = TFuncEvent(&Beep, &beeps);
    Reset();
  }
  void TearDown() override {
    h.SetDisplay(nullptr, nullptr, nullptr);
    h.beepEvent.Vacia();
    h.messageEvent.Vacia();
    Reset();
  }
  void Reset() {
    h.ignoredCodes.Vacia();
    h.breakCodes.Vacia();
    h.lastCode = -1;
    h.lastTime = TTemps64_UTC();
  }
  int Report(int code, const char* text, int flags, double atSecs) {
    clock.secs = 1700000000.0 + atSecs;
    size_t before = shown.size();
    Warning_Vornalis(code, text, flags);
    return static_cast<int>(shown.size() - before);
  }
};

}  // namespace

TEST_F(ReportChannel, ReportsFromWorkersCarryThePrefixInLogAndDisplay) {
  std::string m = MarkCommonLog();
  Warning_Vornalis(3, "main text", eWarnError);
  std::thread([] { Warning_Vornalis(4, "worker text", eWarnWarning); }).join();
  EXPECT_EQ(MaskHeads(CommonLogSince(m)), "\r\n<H>main text\r\n<H>     th->worker text");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "main text");
  EXPECT_EQ(shown[1].text, "     th->worker text");
  EXPECT_EQ(shown[1].code, 4);
  EXPECT_EQ(shown[1].flags, eWarnWarning);
}

TEST_F(ReportChannel, WithoutDisplayOnlyTheLogIsWritten) {
  h.SetDisplay(nullptr, nullptr, nullptr);
  h.Ignora(7);
  std::string m = MarkCommonLog();
  Warning_Vornalis(7, "only logged", eWarnBeep | eWarnNoRepeat | eWarnToMessage | eWarnError);
  EXPECT_EQ(MaskHeads(CommonLogSince(m)), "\r\n<H>only logged");
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(h.lastCode, -1);
  EXPECT_TRUE(h.lastTime.Es_NULL());
}

TEST_F(ReportChannel, RepeatsWithinTenSecondsAreDropped) {
  EXPECT_EQ(Report(5, "a", eWarnNoRepeat, 0), 1);
  EXPECT_EQ(Report(5, "a", eWarnNoRepeat, 9.9), 0);
  EXPECT_EQ(Report(5, "a", eWarnNoRepeat, 10.0), 1);
  EXPECT_EQ(Report(6, "b", eWarnNoRepeat, 10.5), 1) << "another code passes";
  EXPECT_EQ(Report(5, "a", eWarnNoRepeat, 11.0), 1) << "the code in between reset the test";
}

TEST_F(ReportChannel, DroppedRepeatsDoNotMoveTheTimeOfTheLastOne) {
  int displayed = 0;
  for (int s = 0; s < 25; ++s) displayed += Report(8, "tick", eWarnNoRepeat, s);
  EXPECT_EQ(displayed, 3);  // at 0, 10 and 20 s
}

TEST_F(ReportChannel, ReportWithoutRepeatFlagStillStartsTheRepeatTest) {
  EXPECT_EQ(Report(9, "plain", eWarnError, 0), 1);
  EXPECT_EQ(h.lastCode, 9);
  EXPECT_EQ(Report(9, "plain again", eWarnError, 1), 1);
  EXPECT_EQ(Report(9, "repeat", eWarnError | eWarnNoRepeat, 2), 0);
}

TEST_F(ReportChannel, BeepComesBeforeTheRepeatTest) {
  EXPECT_EQ(Report(10, "x", eWarnBeep | eWarnNoRepeat, 0), 1);
  EXPECT_EQ(Report(10, "x", eWarnBeep | eWarnNoRepeat, 1), 0);
  EXPECT_EQ(beeps, 2);
}

TEST_F(ReportChannel, IgnoreAndBreakLists) {
  h.Ignora(20);
  h.Ignora(20);
  EXPECT_EQ(h.ignoredCodes.Numero(), 1);
  EXPECT_EQ(Report(20, "ignored", eWarnWarning, 0), 0);
  EXPECT_EQ(Report(20, "", eWarnWarning, 1), 0) << "an empty text is still ignored";
  EXPECT_EQ(Report(21, "", eWarnWarning, 2), 1) << "an empty text is displayed otherwise";

  // On both lists: breaks (without a debugger, nothing) and is displayed.
  h.Debuga(20);
  EXPECT_EQ(h.breakCodes.Numero(), 1);
  EXPECT_EQ(Report(20, "both", eWarnWarning, 3), 1);
  h.Debuga(20);
  EXPECT_EQ(h.breakCodes.Numero(), 0);
  EXPECT_EQ(Report(20, "ignored again", eWarnWarning, 4), 0);
}

TEST_F(ReportChannel, MessageEventTakesFlagged0x10Reports) {
  EXPECT_EQ(Report(30, "to display", eWarnToMessage, 0), 1) << "no target: the display takes it";

  struct Sink {
    static void Take(TParamsFuncEvent& p) { *static_cast<std::string*>(p.user) = p.event->text1.c_str(); }
  };
  std::string got;
  h.messageEvent = TFuncEvent(&Sink::Take, &got);
  EXPECT_EQ(Report(31, "to message", eWarnToMessage, 1), 0);
  EXPECT_EQ(got, "to message");
  EXPECT_EQ(Report(32, "plain", eWarnWarning, 2), 1);
}

TEST_F(ReportChannel, TextLayerLinesReachTheReportChannelAndTheLog) {
  std::string m = MarkCommonLog();
  TextLogWrite(TextLogRoute::Report, 40, "from text", eWarnDebug);
  TextLogWrite(TextLogRoute::Log, 0, "levelled 50%", 2);
  {
    TStringErr err;
    err = "never reported";
  }
  std::string log = MaskHeads(CommonLogSince(m));
  EXPECT_EQ(log.rfind("\r\n<H>from text\r\n<H>[I] levelled 50%\r\n<H>", 0), 0u) << log;
  EXPECT_NE(log.find("never reported"), std::string::npos) << log;
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].code, 40);
  EXPECT_EQ(shown[0].text, "from text");
}
