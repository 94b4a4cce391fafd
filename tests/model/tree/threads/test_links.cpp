// Links made and resolved from several threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "tests/model/tree/element_globals.h"

namespace {

TEST(LinksBetweenThreads, EveryThreadGetsIdentifiersNoOtherHasOrHad) {
  TElementGlobals g;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 150;
  std::vector<std::vector<int64_t>> ids(kThreads);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::vector<std::unique_ptr<TLeaf>> mine;
      for (int i = 0; i < kPerThread; ++i) {
        mine.push_back(std::make_unique<TLeaf>(togBaliza, nullptr, "L"));
        const int64_t id = g.links.NewLink(mine.back().get());
        ids[t].push_back(id);
        if (g.links.GetElem(id) != mine.back().get() || g.links.GetIdElem(mine.back().get()) != id) ++wrong;
        // Every other one ends at once, so purges run among the others' links.
        if (i % 2) mine.back().reset();
        if (i % 2 && g.links.GetElem(id) != nullptr) ++wrong;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
  std::set<int64_t> all;
  for (const auto& v : ids) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), size_t{kThreads * kPerThread});
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kThreads * kPerThread);
}

}  // namespace
