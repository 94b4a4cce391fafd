// Deferred deletion on the main thread: the 30 s delay by the tick clock,
// what a push does to the element, emptying at the end. A worker's hold is
// in threads/.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/tree/garbage.h"
#include "tests/model/tree/element_globals.h"

namespace {

// The root as the main controller is: deletion requests go to the
// document's list.
class TGarbageRoot : public TFakeRoot {
 public:
  TGarbage_TElementoGPS pending;
  bool GarbageDelete(TElementoGPS& e) override {
    pending.Push(e);
    return true;
  }
};

struct DelayCase {
  const char* what;
  double start;                                      // ms of the first push
  std::vector<std::pair<const char*, double>> pushes;  // name, ms after start
  std::vector<std::pair<double, std::vector<std::string>>> beats;  // ms after start, ended so far
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.what; }

class GarbageDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(GarbageDelay, ElementsEndAtTheFirstBeatPastThirtySeconds) {
  const DelayCase& c = GetParam();
  TElementGlobals g;
  TManualTicks ticks(c.start);
  std::vector<TEndRecord> ends;
  TGarbage_TElementoGPS list;
  for (const auto& [name, at] : c.pushes) {
    ticks.Set(c.start + at);
    list.Push(*new TEndingLeaf(nullptr, name, ends));
  }
  for (const auto& [at, ended] : c.beats) {
    ticks.Set(c.start + at);
    list.TimerBeat();
    EXPECT_EQ(EndedNames(ends), ended) << "beat at +" << at << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GarbageDelay,
    ::testing::Values(DelayCase{"one", 5000.0, {{"A", 0.0}}, {{29900.0, {}}, {30000.0, {}}, {30001.0, {"A"}}}},
                      DelayCase{"three in order",
                                5000.0,
                                {{"A", 0.0}, {"B", 1000.0}, {"C", 40000.0}},
                                {{35000.0, {"A", "B"}}, {69000.0, {"A", "B"}}, {70001.0, {"A", "B", "C"}}}},
                      // Where a 32-bit millisecond count wraps.
                      DelayCase{"past 2^32 ms",
                                4294967295.0 - 1000.0,
                                {{"A", 0.0}},
                                {{29000.0, {}}, {31000.0, {"A"}}}}),
    [](const ::testing::TestParamInfo<DelayCase>& i) {
      std::string n = i.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Garbage, ADeletionRequestDetachesTheElementAtOnce) {
  TElementGlobals g;
  TManualTicks ticks(1000.0);
  std::vector<TEndRecord> ends;
  TGarbageRoot root;
  auto* folder = new TElementoGPSvec(togManagerFiles, &root, true);
  root.hijos.Anyade(folder, -1);
  auto* a = new TEndingLeaf(folder, "A", ends);
  folder->hijos.Anyade(a, -1);
  const int64_t id = g.links.NewLink(a);

  ASSERT_TRUE(folder->Saca_Hijo(*a));
  EXPECT_TRUE(a->GarbageDelete(*a));
  EXPECT_EQ(root.pending.Numero(), 1);
  EXPECT_TRUE(a->BorradoPendiente());
  EXPECT_EQ(a->GetPadre(), nullptr);
  EXPECT_EQ(root.destroying, std::vector<TElementoGPS*>{a});
  // Unreachable 30 s before it ends, yet still whole.
  EXPECT_EQ(g.links.GetElem(id), nullptr);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(std::string(a->nom.c_str()), "A");

  // A second request for it changes nothing.
  root.pending.Push(*a);
  EXPECT_EQ(root.pending.Numero(), 1);
  ticks.Set(31001.0);
  root.pending.TimerBeat();
  EXPECT_EQ(EndedNames(ends), std::vector<std::string>{"A"});
  EXPECT_EQ(root.pending.Numero(), 0);
  EXPECT_EQ(root.destroying.size(), 1u);
}

TEST(Garbage, EmptyingEndsEveryElementWhateverItsAge) {
  TElementGlobals g;
  TManualTicks ticks(1000.0);
  std::vector<TEndRecord> ends;
  {
    TGarbage_TElementoGPS list;
    TLeaf parent(togManagerFiles, nullptr, "P");
    list.Push(*new TEndingLeaf(&parent, "old", ends));
    ticks.Set(60000.0);
    list.Push(*new TEndingLeaf(&parent, "new", ends));
    list.Vacia();
    EXPECT_EQ(list.Numero(), 0);
    ASSERT_EQ(EndedNames(ends), (std::vector<std::string>{"old", "new"}));
    for (const TEndRecord& r : ends) {
      EXPECT_FALSE(r.pending) << r.name;
      EXPECT_FALSE(r.hadParent) << r.name;
    }
    // The list's own end empties it too.
    list.Push(*new TEndingLeaf(nullptr, "last", ends));
  }
  EXPECT_EQ(EndedNames(ends), (std::vector<std::string>{"old", "new", "last"}));
}

}  // namespace
