// Element blocks taken by one thread: counting, nesting, the counters' limit,
// the list of blocks in force and the block report. The waits between
// threads are in threads/.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/runtime/thread_qor.h"
#include "tests/model/tree/element_globals.h"

namespace {

TEST(ElementLock, OwnBlocksNestAndAreCountedWithoutWaiting) {
  TElementGlobals g;
  TLeaf e(togBaliza, nullptr, "E");
  TListBlockedElems& list = *GetListBlockedElems();
  {
    TThreadBlockElem r1(e, false, "r1");
    TThreadBlockElem r2(e, false, "r2");
    EXPECT_EQ(e.Nblr(), 2);
    // A write over this thread's own reads goes on at once.
    TThreadBlockElem w(e, true, "w");
    EXPECT_EQ(w.Element(), &e);
    EXPECT_EQ(e.Nblw(), 1);
    EXPECT_EQ(e.Nblr(), 2);
    EXPECT_TRUE(e.Blockeado());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Busca(&e), 0);
    EXPECT_EQ(list.Busca(&w), 2);
    EXPECT_EQ(list.GetElemThreadId(&e), TThreadQOR::GetCurrentThreadId());
  }
  EXPECT_FALSE(e.Blockeado());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Busca(&e), -1);
  EXPECT_EQ(list.GetElemThreadId(&e), 0u);
  // The rest of the flags word is untouched.
  EXPECT_EQ(e.Tipo_Obj(), togBaliza);
  EXPECT_TRUE(e.BitVisible());
}

TEST(ElementLock, ABlockWithNothingToBlockDoesNothing) {
  TLeaf e(togBaliza, nullptr, "E");
  const uint32_t before = e.GetBits();
  {
    auto globals = std::make_unique<TElementGlobals>();
    TThreadBlockElem none(static_cast<const TElementoGPS*>(nullptr), true, "null");
    EXPECT_EQ(none.Element(), nullptr);
    EXPECT_EQ(GetListBlockedElems()->Count(), 0);
  }
  // After the program's end: no globals.
  TThreadBlockElem late(e, true, "late");
  EXPECT_EQ(late.Element(), nullptr);
  EXPECT_EQ(e.GetBits(), before);
}

TEST(ElementLock, ABlockThatOutlivesTheGlobalsStillGivesItsCountBack) {
  TLeaf e(togBaliza, nullptr, "E");
  auto globals = std::make_unique<TElementGlobals>();
  auto block = std::make_unique<TThreadBlockElem>(e, false, "kept");
  globals.reset();
  block.reset();
  EXPECT_FALSE(e.Blockeado());
}

// Three bits count each kind: an eighth block must neither wrap the counter
// to 0 (the element would look free) nor spill into the next field.
TEST(ElementLock, NestedBlocksBeyondTheCounterKeepTheCountsExact) {
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write ? "write" : "read");
    TElementGlobals g;
    TLeaf e(togBaliza, nullptr, "E");
    e.SetBitModificado(true);
    {
      std::vector<std::unique_ptr<TThreadBlockElem>> blocks;
      for (int i = 0; i < 9; ++i) blocks.push_back(std::make_unique<TThreadBlockElem>(e, write, "n"));
      EXPECT_EQ(write ? e.Nblw() : e.Nblr(), TThreadBlockElem::kMaxCount);
      EXPECT_EQ(write ? e.Nblr() : e.Nblw(), 0);
      EXPECT_EQ(blocks[6]->Element(), &e);
      EXPECT_EQ(blocks[7]->Element(), nullptr);
      EXPECT_EQ(e.Tipo_Obj(), togBaliza);
      EXPECT_TRUE(e.BitModificado());
      EXPECT_FALSE(e.SaveProhibido());
      // Ending the uncounted ones first leaves the element blocked.
      blocks.resize(3);
      EXPECT_TRUE(e.Blockeado());
    }
    EXPECT_FALSE(e.Blockeado());
    EXPECT_TRUE(e.BitModificado());
  }
}

TEST(ElementLock, TheListReusesFreeEntriesAndLimitsItself) {
  TElementGlobals g;
  TListBlockedElems& list = *GetListBlockedElems();
  std::vector<std::unique_ptr<TLeaf>> elems;
  std::vector<std::unique_ptr<TThreadBlockElem>> blocks;
  for (int i = 0; i < MAX_LIST_BLOCKED_ELEMS + 1; ++i) {
    elems.push_back(std::make_unique<TLeaf>(togBaliza, nullptr, "E"));
    blocks.push_back(std::make_unique<TThreadBlockElem>(*elems.back(), true, "b"));
  }
  EXPECT_EQ(list.Count(), MAX_LIST_BLOCKED_ELEMS);
  EXPECT_EQ(list.GetNextFree(), -1);
  // Not listed, still counted.
  EXPECT_EQ(list.Busca(blocks.back().get()), -1);
  EXPECT_EQ(elems.back()->Nblw(), 1);

  blocks[10].reset();
  EXPECT_EQ(list.GetNextFree(), 10);
  TThreadBlockElem again(*elems[10], false, "again");
  EXPECT_EQ(list.Busca(&again), 10);

  // The count falls past the free entries at the end only.
  blocks.resize(50);
  EXPECT_EQ(list.Count(), 50);
  blocks.clear();
  EXPECT_EQ(list.Count(), 11);
}

TEST(ElementLock, TheReportDumpsEveryBlockAndMarksTheElement) {
  TElementGlobals g;
  TBlockReports reports;
  TLeaf e(togBaliza, nullptr, "Wanted");
  TLeaf other(togTrack, nullptr, "Other");
  TThreadBlockElem be(e, true, "reader of e");
  TThreadBlockElem bo(other, false, "reader of other");
  be.SetTrace(4);
  TThreadBlockElem::RegistraBlockError(e, "what", "caller");
  ASSERT_EQ(reports.Count(), 1);
  const std::string text = reports.Texts()[0];
  EXPECT_NE(text.find("what nblw=1 nblr=0 typ=2 deb=caller trace=4"), std::string::npos) << text;
  EXPECT_NE(text.find("[THIS IS THE ELEM] block<reader of e> nom<Wanted>"), std::string::npos) << text;
  EXPECT_NE(text.find("block<reader of other> nom<Other>"), std::string::npos) << text;
  EXPECT_EQ(text.find("[THIS IS THE ELEM] block<reader of other>"), std::string::npos) << text;
}

// Re-entry by the holder is reported only where a trace asks for it.
TEST(ElementLock, AReentryIsReportedOnlyUnderATrace) {
  TElementGlobals g;
  TBlockReports reports;
  TLeaf e(togBaliza, nullptr, "E");
  TThreadBlockElem outer(e, false, "outer");
  { TThreadBlockElem quiet(e, true, "quiet"); }
  EXPECT_EQ(reports.Count(), 0);
  outer.SetTrace(1);
  EXPECT_EQ(GetListBlockedElems()->GetElemTrace(&e), 1);
  { TThreadBlockElem traced(e, true, "traced"); }
  EXPECT_EQ(reports.CountWith("[re-entry] Block error W in TThreadBlockElem"), 1);
  EXPECT_EQ(e.Nblr(), 1);
  EXPECT_EQ(e.Nblw(), 0);
}

}  // namespace
