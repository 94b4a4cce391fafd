#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/text/stringerr.h"
#include "foundation/text/textlog.h"
#include "tests/foundation/text/text_log_capture.h"

namespace {

// Keeps every report of the carriers instead of letting it reach standard error.
class StringErrTest : public TextLogCapture {};

TEST_F(StringErrTest, UnreportedMessageIsLoggedOnceAtDestruction) {
  {
    TStringErr err;
    err << "disk full";
  }
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].route, TextLogRoute::Report);
  EXPECT_EQ(records[0].code, 2);
  EXPECT_EQ(records[0].flags, 2);
  EXPECT_EQ(records[0].text, "ERROR SIN REPORTAR!!! disk full");
}

TEST_F(StringErrTest, HandledOrEmptyCarriersAreNotLogged) {
  {
    TStringErr empty;
    TStringErr emptyReported(eReported);
    TStringErr built(eReported);
    built = "ignored on purpose";
    TStringErr shown("shown");
    shown.Reported();
    empty.LogReport();  // nothing to log: the mode stays
    EXPECT_EQ(empty.reportedMode, eNotReported);
  }
  EXPECT_TRUE(records.empty());
}

TEST_F(StringErrTest, LogReportLogsEveryTimeAndSilencesDestruction) {
  {
    TStringErr err("timeout");
    err.LogReport();
    err.LogReport();
    EXPECT_EQ(err.reportedMode, eReported);
  }
  ASSERT_EQ(records.size(), 2u);
  for (const LogRecord& r : records) {
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.flags, 2);
    EXPECT_EQ(r.text, "timeout");
  }
}

TEST_F(StringErrTest, VaciaEmptiesAllButTheReportedMode) {
  {
    TStringErr err;
    err.Set(TStringErr::eNoInternet, "host", nullptr);
    err.detail2 = "more";
    err.Reported();
    err.Vacia();
    EXPECT_TRUE(err.IsEmpty());
    EXPECT_TRUE(err.detail.IsEmpty());
    EXPECT_TRUE(err.detail2.IsEmpty());
    EXPECT_EQ(err.type, TStringErr::eGenericError);
    EXPECT_EQ(err.reportedMode, eReported);
    err = "written after Vacia";
  }
  EXPECT_TRUE(records.empty());
}

TEST_F(StringErrTest, CopiesCarryEverythingAndReportEach) {
  {
    TStringErr a("lost");
    a.Set(TStringErr::eFileNotFound, "x.gpx", "File Not Found");
    a.detail2 = "d2";
    TStringErr b(a);
    TStringErr c;
    c = a;
    for (const TStringErr* e : {&b, &c}) {
      EXPECT_EQ(*e, "File Not Found");
      EXPECT_EQ(e->detail, "x.gpx");
      EXPECT_EQ(e->detail2, "d2");
      EXPECT_EQ(e->type, TStringErr::eFileNotFound);
      EXPECT_EQ(e->reportedMode, eNotReported);
    }
    c.Reported();
  }
  EXPECT_EQ(records.size(), 2u);  // a and b; c was reported
}

TEST_F(StringErrTest, IgnoringCarrierNeverLogs) {
  {
    TStringErr unreported("bad");
    TStringErr_i quiet;
    quiet = unreported;
    EXPECT_EQ(quiet, "bad");
    EXPECT_EQ(quiet.reportedMode, eNotReported);  // copied in, yet silent at the end
    TStringErr_i copy(quiet);
    unreported.Reported();
  }
  EXPECT_TRUE(records.empty());
}

TEST_F(StringErrTest, SetChoosesMessageFromArgumentOrDefaultText) {
  struct Case {
    TStringErr::EtypeError type;
    const char* detail;
    const char* message;
    const char* expected;
  } cases[] = {
      {TStringErr::eNoInternet, nullptr, nullptr, "No Internet Available"},
      {TStringErr::eGenericError, nullptr, nullptr, "GenericError"},
      {TStringErr::eNoError, "d", nullptr, "before"},  // type 0 leaves the message
      {TStringErr::eFileNotFound, nullptr, nullptr, ""},
      {TStringErr::eFileReadOnly, nullptr, nullptr, ""},  // a slot without text
      {TStringErr::EtypeError(5), nullptr, nullptr, ""},
      {TStringErr::EtypeError(9), nullptr, nullptr, "before"},  // no slot: left alone
      {TStringErr::eGenericError, "d", "given", "given"},
  };
  for (const Case& c : cases) {
    TStringErr_i err;
    err = "before";
    err.detail = "old";
    EXPECT_FALSE(err.Set(c.type, c.detail, c.message));
    EXPECT_EQ(err, c.expected) << int(c.type);
    EXPECT_EQ(err.detail, c.detail ? c.detail : "") << int(c.type);
    EXPECT_EQ(err.type, c.type);
  }
}

TEST_F(StringErrTest, DefaultTextsCanBeReplaced) {
  static const char kTranslated[] = "Sin Internet";
  TStringErr::SetErrorMsg(TStringErr::eNoInternet, kTranslated);
  TStringErr::SetErrorMsg(TStringErr::EtypeError(6), "out of the table");  // ignored
  TStringErr::SetErrorMsg(TStringErr::EtypeError(-1), "out of the table");
  TStringErr_i err;
  err.Set(TStringErr::eNoInternet, nullptr, nullptr);
  EXPECT_EQ(err, kTranslated);
  TStringErr::SetErrorMsg(TStringErr::eNoInternet, "No Internet Available");
}

TEST_F(StringErrTest, AssignmentReplacesOnlyTheMessage) {
  TStringErr_i err;
  err.Set(TStringErr::eNoInternet, "det", nullptr);
  err = 42;
  EXPECT_EQ(err, "42");
  err = DString("text");
  EXPECT_EQ(err, "text");
  err = CDString("view");
  EXPECT_EQ(err, "view");
  err = static_cast<const char*>(nullptr);
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_EQ(err.type, TStringErr::eNoInternet);
  EXPECT_EQ(err.detail, "det");
}

TEST_F(StringErrTest, ALogThatThrowsDoesNotEndTheProgramFromADestructor) {
  SetTextLogSink([](TextLogRoute, int, const char*, int) { throw std::runtime_error("log full"); });
  {
    TStringErr err("unreported");
  }
  SetTextLogSink(&Keep);
  SUCCEED();
}

TEST(TextLog, WithoutASinkLinesGoToStandardError) {
  TextLogSink saved = SetTextLogSink(nullptr);
  ::testing::internal::CaptureStderr();
  TextLogWrite(TextLogRoute::Report, 1, "hello", 2);
  TextLogWrite(TextLogRoute::Log, 0, nullptr, 1);
  const std::string out = ::testing::internal::GetCapturedStderr();
  SetTextLogSink(saved);
  EXPECT_EQ(out, "hello\n\n");
}

}  // namespace
