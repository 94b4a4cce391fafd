// Element blocks between threads: readers share an element, a writer is
// alone with it, and a block that cannot be had waits and reports instead
// of breaking another thread's hold.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/model/tree/element_globals.h"
#include "tests/model/tree/threads/thread_steps.h"

namespace {

// Another thread that takes a block on e and notes the counts it finds
// while it holds it.
struct TAsker {
  std::atomic<bool> got{false};
  int seenW = -1;
  int seenR = -1;
  std::thread t;
  TAsker(TElementoGPS& e, bool write)
      : t([this, &e, write] {
          TThreadBlockElem b(e, write, "asker");
          seenW = e.Nblw();
          seenR = e.Nblr();
          got = true;
        }) {}
  ~TAsker() {
    if (t.joinable()) t.join();
  }
};

struct HoldCase {
  const char* what;
  bool heldWrite;  // the main thread's block
  bool wantWrite;  // the other thread's
  bool waits;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.what; }

class BlockBetweenThreads : public ::testing::TestWithParam<HoldCase> {};

TEST_P(BlockBetweenThreads, ReadersShareAWriterIsAlone) {
  const HoldCase& c = GetParam();
  TElementGlobals g;
  TLeaf e(togBaliza, nullptr, "E");
  auto held = std::make_unique<TThreadBlockElem>(e, c.heldWrite, "holder");
  TAsker asker(e, c.wantWrite);
  if (c.waits) {
    SleepMs(100);
    EXPECT_FALSE(asker.got);
  } else {
    EXPECT_TRUE(WaitUntil([&] { return asker.got.load(); }));
  }
  held.reset();
  asker.t.join();
  ASSERT_TRUE(asker.got);
  if (c.waits) {
    EXPECT_EQ(asker.seenW, c.wantWrite ? 1 : 0);
    EXPECT_EQ(asker.seenR, c.wantWrite ? 0 : 1);
  } else {
    EXPECT_EQ(asker.seenR, 2);
  }
  EXPECT_FALSE(e.Blockeado());
  EXPECT_EQ(GetListBlockedElems()->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockBetweenThreads,
                         ::testing::Values(HoldCase{"ReadWithRead", false, false, false},
                                           HoldCase{"WriteAfterRead", false, true, true},
                                           HoldCase{"ReadAfterWrite", true, false, true},
                                           HoldCase{"WriteAfterWrite", true, true, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& i) { return i.param.what; });

struct LongHoldCase {
  const char* what;
  bool heldWrite;
  bool wantWrite;
  const char* report;
};

void PrintTo(const LongHoldCase& c, std::ostream* os) { *os << c.what; }

class LongHold : public ::testing::TestWithParam<LongHoldCase> {};

// However long the hold, the asker neither goes on without the element nor
// takes it from its holder: it keeps waiting and says so at every interval.
TEST_P(LongHold, TheAskerWaitsAndReportsAndNeverBreaksTheHold) {
  const LongHoldCase& c = GetParam();
  TElementGlobals g;
  TBlockReports reports;
  TThreadBlockElem::SetWaitReportMs(50);
  TLeaf e(togBaliza, nullptr, "E");
  auto held = std::make_unique<TThreadBlockElem>(e, c.heldWrite, "holder");
  TAsker asker(e, c.wantWrite);
  EXPECT_TRUE(WaitUntil([&] { return reports.CountWith(c.report) >= 3; }));
  EXPECT_FALSE(asker.got);
  EXPECT_EQ(held->Element(), &e);
  EXPECT_EQ(e.Nblw(), c.heldWrite ? 1 : 0);
  EXPECT_EQ(e.Nblr(), c.heldWrite ? 0 : 1);
  EXPECT_GE(reports.CountWith("[THIS IS THE ELEM] block<holder>"), 3);
  EXPECT_EQ(reports.CountWith("[re-entry]"), 0);

  held.reset();
  asker.t.join();
  ASSERT_TRUE(asker.got);
  EXPECT_EQ(asker.seenW, c.wantWrite ? 1 : 0);
  EXPECT_EQ(asker.seenR, c.wantWrite ? 0 : 1);
  EXPECT_FALSE(e.Blockeado());
}

INSTANTIATE_TEST_SUITE_P(Table, LongHold,
                         ::testing::Values(LongHoldCase{"WriteAfterWrite", true, true, "Block error W in TThreadBlockElem"},
                                           LongHoldCase{"WriteAfterRead", false, true, "Block error W in TThreadBlockElem"},
                                           LongHoldCase{"ReadAfterWrite", true, false, "Block R error in TThreadBlockElem"}),
                         [](const ::testing::TestParamInfo<LongHoldCase>& i) { return i.param.what; });

// A plain counter that only writers change: every increment must land, and
// a reader must never see it change under its read block.
TEST(ElementWriters, ChangeTheElementOneAtATime) {
  TElementGlobals g;
  TLeaf e(togBaliza, nullptr, "E");
  int counter = 0;
  constexpr int kWriters = 4;
  constexpr int kRounds = 15;
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        TThreadBlockElem b(e, true, "writer");
        const int v = counter;
        std::this_thread::yield();
        counter = v + 1;
      }
    });
  for (int r = 0; r < 2; ++r)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        TThreadBlockElem b(e, false, "reader");
        const int v = counter;
        std::this_thread::yield();
        if (counter != v) ++torn;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, kWriters * kRounds);
  EXPECT_EQ(torn, 0);
  EXPECT_FALSE(e.Blockeado());
  EXPECT_EQ(GetListBlockedElems()->Count(), 0);
}

}  // namespace
