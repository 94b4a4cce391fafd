// Deferred deletion of elements that a worker still holds.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "model/tree/garbage.h"
#include "tests/model/tree/element_globals.h"
#include "tests/model/tree/threads/thread_steps.h"

namespace {

// The worker reads the element after the beats: were it destroyed, the
// address sanitiser would stop the test there.
TEST(GarbageBetweenThreads, AnElementAWorkerHoldsEndsOnlyAfterTheWorkerLetsGo) {
  TElementGlobals g;
  TManualTicks ticks(1000.0);
  std::vector<TEndRecord> ends;
  TGarbage_TElementoGPS list;
  auto* held = new TEndingLeaf(nullptr, "held", ends);
  std::atomic<bool> holding{false}, release{false};
  std::string seen;
  std::thread worker([&] {
    TThreadBlockElem b(*held, false, "worker");
    holding = true;
    WaitUntil([&] { return release.load(); });
    seen = held->nom.c_str();
  });
  ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
  list.Push(*held);
  list.Push(*new TEndingLeaf(nullptr, "free", ends));

  ticks.Set(40000.0);
  list.TimerBeat();
  list.TimerBeat();
  // A held element does not hold back the ones behind it.
  EXPECT_EQ(EndedNames(ends), std::vector<std::string>{"free"});
  EXPECT_EQ(list.Numero(), 1);

  release = true;
  worker.join();
  EXPECT_EQ(seen, "held");
  list.TimerBeat();
  EXPECT_EQ(EndedNames(ends), (std::vector<std::string>{"free", "held"}));
  EXPECT_EQ(list.Numero(), 0);
}

TEST(GarbageBetweenThreads, EmptyingWaitsForTheWorkerAndSaysSo) {
  TElementGlobals g;
  TBlockReports reports;
  TThreadBlockElem::SetWaitReportMs(50);
  std::vector<TEndRecord> ends;
  TGarbage_TElementoGPS list;
  auto* held = new TEndingLeaf(nullptr, "held", ends);
  std::atomic<bool> holding{false}, release{false}, doneReading{false};
  std::thread worker([&] {
    TThreadBlockElem b(*held, true, "worker");
    holding = true;
    WaitUntil([&] { return release.load(); });
    if (std::string(held->nom.c_str()) == "held") doneReading = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
  list.Push(*held);
  std::thread releaser([&] {
    WaitUntil([&] { return reports.CountWith("Deletion waits") >= 2; });
    release = true;
  });
  list.Vacia();
  EXPECT_TRUE(doneReading);
  EXPECT_EQ(EndedNames(ends), std::vector<std::string>{"held"});
  EXPECT_GE(reports.CountWith("block<worker>"), 2);
  releaser.join();
  worker.join();
}

}  // namespace
