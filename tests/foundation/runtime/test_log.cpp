#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "foundation/runtime/logfile.h"
#include "runtime_test_env.h"

namespace fs = std::filesystem;
using runtime_test::CommonLogSince;
using runtime_test::MarkCommonLog;
using runtime_test::MaskHeads;
using runtime_test::ReadFile;

namespace {

std::string DataFolder() { return platform::DataFolder(); }
std::string InData(const std::string& name) { return DataFolder() + "/" + name; }

// Removes what an earlier run (--gtest_repeat) left under these names.
void Fresh(std::initializer_list<const char*> names) {
  for (const char* n : names) fs::remove_all(InData(n));
}

// Keeps the current log level and restores it.
struct LevelGuard {
  int saved = GetLogLevel();
  ~LevelGuard() { SetLogLevel(saved); }
};

}  // namespace

TEST(LogFile, FirstLogIsTheCommonLogAndKeepsTheRole) {
  TRegistra& common = runtime_test::CommonLog();
  EXPECT_EQ(GetRegistraComun(), &common);
  EXPECT_EQ(std::string(common.GetNomFitx()), InData("vornalis.log"));
  {
    TRegistra second("second.log");
    EXPECT_EQ(GetRegistraComun(), &common);
  }
  EXPECT_EQ(GetRegistraComun(), &common);
  std::string m = MarkCommonLog();
  RegistraComun("still here", true);
  EXPECT_NE(CommonLogSince(m).find("still here"), std::string::npos);
}

TEST(LogFile, DataFolderIsPrivate) {
  struct stat st;
  ASSERT_EQ(stat(DataFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(InData("vornalis.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(LogFile, FreshLogBeginsWithBomMarkAndStartRecord) {
  Fresh({"fresh.log"});
  TRegistra log("fresh.log");
  const std::string start = "\xEF\xBB\xBF\r\n*****\r\n<H>" + std::string(64, '*') + "\r\n<T> Start\r";
  EXPECT_EQ(MaskHeads(ReadFile(log.GetNomFitx())), start);
  log.Reg("next", true);
  EXPECT_EQ(MaskHeads(ReadFile(log.GetNomFitx())), start + "\r\n<H>next");
}

TEST(LogFile, FinalLineFeedOfARecordIsDropped) {
  Fresh({"lf.log"});
  TRegistra log("lf.log", true);
  log.Reg("a\n", false);
  log.Reg("b\r\n", false);
  log.Reg("c", false);
  EXPECT_EQ(ReadFile(log.GetNomFitx()), "\xEF\xBB\xBF\r\na\r\nb\r\r\nc");
}

TEST(LogFile, RecordsBeforeInitAreDropped) {
  Fresh({"late.log"});
  TRegistra log("late.log", true, false, false, false, false);
  log.Reg("lost", true);
  EXPECT_FALSE(fs::exists(InData("late.log")));
  log.Init();
  log.Reg("kept", false);
  EXPECT_EQ(ReadFile(InData("late.log")), "\xEF\xBB\xBF\r\nkept");
}

TEST(LogFile, RelativeNameGoesToTheDataFolderUnlessKeptRelative) {
  TRegistra moved("sub/dir\\moved.log", true);
  EXPECT_EQ(std::string(moved.GetNomFitx()), InData("moved.log"));
  TRegistra kept("kept-relative.log", true, true);
  EXPECT_EQ(std::string(kept.GetNomFitx()), "kept-relative.log");
}

TEST(LogFile, StreamOperatorsWriteStampedRecords) {
  Fresh({"ops.log"});
  TRegistra log("ops.log", true);
  log << "text" << 'c' << -42;
  log("call", false);
  EXPECT_EQ(MaskHeads(ReadFile(log.GetNomFitx())), "\xEF\xBB\xBF\r\n<H>text\r\n<H>c\r\n<H>-42\r\ncall");
}

TEST(LogFile, DatedNameUsesTheUtcDateOfTheRecord) {
  Fresh({"dated-2024-03-05.log"});
  {
    runtime_test::ManualClock clock(1709640000.0);  // 2024-03-05 12:00:00 UTC
    TRegistra log("dated-__DATE__.log", true);
    log.Reg("x", false);
  }
  EXPECT_EQ(ReadFile(InData("dated-2024-03-05.log")), "\xEF\xBB\xBF\r\nx");
}

// The limit is 500000 bytes less 3: a file of 499997 bytes stays, one of
// 499998 or more is moved to ".OLD".
TEST(LogFile, RotatesAtTheSizeLimit) {
  Fresh({"rot.log"});
  std::ofstream(InData("rot.OLD")) << "older";
  TRegistra log("rot.log", true);
  log.Reg("first", false);
  long long size = static_cast<long long>(fs::file_size(InData("rot.log")));
  std::string fill(static_cast<size_t>(499997 - size - 2), 'f');
  log.Reg(fill.c_str(), false);
  ASSERT_EQ(fs::file_size(InData("rot.log")), 499997u);
  EXPECT_EQ(ReadFile(InData("rot.OLD")), "older");

  log.Reg("x", false);
  EXPECT_EQ(fs::file_size(InData("rot.OLD")), 500000u);
  EXPECT_EQ(ReadFile(InData("rot.log")), "\xEF\xBB\xBF ");
  std::string old = ReadFile(InData("rot.OLD"));
  EXPECT_EQ(old.substr(old.size() - 3), "\r\nx");

  log.Reg("y", false);
  EXPECT_EQ(ReadFile(InData("rot.log")), "\xEF\xBB\xBF \r\ny");
}

TEST(LogFile, FailedMoveToOldKeepsEveryRecord) {
  // A folder in the way of the ".OLD" name makes the move fail.
  Fresh({"stuck.log"});
  fs::create_directories(InData("stuck.OLD/inside"));
  TRegistra log("stuck.log", true);
  std::string fill(499995, 'f');  // with BOM and CR LF: 500000 bytes
  log.Reg(fill.c_str(), false);
  log.Reg("after", false);
  std::string text = ReadFile(InData("stuck.log"));
  EXPECT_EQ(text.size(), 3 + 2 + fill.size() + 2 + 5);
  EXPECT_EQ(text.substr(text.size() - 7), "\r\nafter");
}

TEST(LogFile, NumberedFallbackWhenTheFileCannotBeOpened) {
  // A folder with the log's name cannot be opened as a file.
  Fresh({"busy-01.log", "busy-02.log", "busy-03.log", "busy-04.log"});
  fs::create_directories(InData("busy.log"));
  {
    TRegistra log("busy.log", true, false, false, true);
    log.Reg("one", false);
  }
  EXPECT_EQ(ReadFile(InData("busy-01.log")), "\xEF\xBB\xBF\r\none");

  for (const char* n : {"busy-02.log", "busy-03.log"}) std::ofstream(InData(n)) << "";
  TRegistra log("busy.log", true, false, false, true);
  log.Reg("two", false);
  EXPECT_EQ(ReadFile(InData("busy-03.log")), "\xEF\xBB\xBF\r\ntwo");
  EXPECT_FALSE(fs::exists(InData("busy-04.log")));

  TRegistra plain("busy.log", true);
  plain.Reg("dropped", false);  // not numbered: nowhere to go, no failure
}

TEST(LogFile, RecordsOfManyThreadsNeverInterleave) {
  Fresh({"threads.log"});
  TRegistra log("threads.log", true);
  constexpr int kThreads = 4, kRecords = 150;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kRecords; ++i)
        log.Reg(("record " + std::to_string(t) + "/" + std::to_string(i) + " " + std::string(40, 'a' + t)).c_str(),
                true);
    });
  for (auto& th : threads) th.join();
  std::string text = MaskHeads(ReadFile(log.GetNomFitx()));
  ASSERT_EQ(text.compare(0, 5, "\xEF\xBB\xBF\r\n"), 0);
  std::set<std::string> seen;
  size_t lines = 0;
  for (size_t at = 5; at <= text.size(); ++lines) {
    size_t end = std::min(text.find("\r\n", at), text.size());
    std::string line = text.substr(at, end - at);
    // "<H>record t/i " and 40 times the thread's letter.
    ASSERT_EQ(line.compare(0, 10, "<H>record "), 0) << line;
    int t = line[10] - '0';
    EXPECT_EQ(line.substr(line.size() - 41), " " + std::string(40, static_cast<char>('a' + t))) << line;
    seen.insert(line.substr(10, line.size() - 41 - 10));
    at = end + 2;
  }
  EXPECT_EQ(lines, static_cast<size_t>(kThreads * kRecords));
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kRecords));
}

TEST(LevelledLog, LevelFilterAndPrefixes) {
  LevelGuard keep;
  SetLogLevel(6);
  std::string m = MarkCommonLog();
  VLogG("Name", eLogDebug, eLogFile, 0, "hidden %d", 7);
  VLogG("Name", eLogInfo, eLogFile, 0, "shown %d", 6);
  SetLogLevel(7);
  VLogG("Name", eLogDebug, eLogFile, 0, "debug %s", "text");
  VLogG("Name", static_cast<eLogLevel>(9), eLogFile, 0, "never");
  LogC("100% done", eLogFile);
  EXPECT_EQ(MaskHeads(CommonLogSince(m)), "\r\n<H>[I] shown 6\r\n<H>[D] Name: debug text\r\n<H>[I] 100% done");
}

TEST(LevelledLog, InvalidLevelsAreLoggedAndIgnored) {
  LevelGuard keep;
  SetLogLevel(6);
  std::string m = MarkCommonLog();
  SetLogLevel(9);
  SetLogLevel(-1);
  EXPECT_EQ(GetLogLevel(), 6);
  std::string text = CommonLogSince(m);
  EXPECT_NE(text.find("[E] Invalid log level: 9 (ignored; current: 6 [I])"), std::string::npos) << text;
  EXPECT_NE(text.find("[E] Invalid log level: -1 (ignored; current: 6 [I])"), std::string::npos) << text;

  SetLogLevel(0);
  m = MarkCommonLog();
  VLogG("x", eLogAlert, eLogFile, 0, "alert");
  VLogG("x", eLogEmergency, eLogFile, 0, "emergency");
  EXPECT_EQ(MaskHeads(CommonLogSince(m)), "\r\n<H>[!] emergency");
}

TEST(LevelledLog, BothDestinationsWriteTheTextTwice) {
  std::string m = MarkCommonLog();
  VLogG("x", eLogWarning, eLogBoth, 5, "twice");
  std::thread([] { VLogG("x", eLogWarning, eLogFile | eLogReport, 5, "from worker"); }).join();
  EXPECT_EQ(MaskHeads(CommonLogSince(m)),
            "\r\n<H>[W] twice\r\n<H>[W] twice\r\n<H>[W] from worker\r\n<H>     th->[W] from worker");
}

TEST(LevelledLog, LongMessagesAreCutAtTheBuffer) {
  std::string m = MarkCommonLog();
  std::string big(40000, 'z');
  LogC(big.c_str(), eLogFile);
  std::string text = CommonLogSince(m);
  auto at = text.find("[I] ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.size() - at, 32767u);
}
