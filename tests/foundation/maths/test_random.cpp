#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "foundation/maths/random.h"
#include "foundation/text/dstring.h"

namespace {

TEST(Rand, ReentrantStepMatchesGlibcRandR) {
  for (uint32_t seed : {0u, 1u, 12345u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 1700000000u}) {
    uint32_t ours = seed;
    unsigned int theirs = seed;
    for (int i = 0; i < 50; ++i) {
      const int value = Rand::randReentrant(&ours);
      ASSERT_EQ(value, rand_r(&theirs)) << seed << " step " << i;
      ASSERT_EQ(ours, theirs);
      ASSERT_GE(value, 0);
    }
  }
}

// Runs f right after seeding, retrying when the clock's second turns
// meanwhile; returns the seed the sequence started from.
template <class F>
uint32_t SeededRun(F f) {
  for (;;) {
    const uint32_t before = Rand::CurentTime();
    Rand::init();
    f();
    if (Rand::CurentTime() == before) return before;
  }
}

TEST(Rand, SeededFromTheClockSoEqualSecondsGiveEqualSequences) {
  std::vector<int> got;
  const uint32_t seed = SeededRun([&] {
    got.clear();
    for (int i = 0; i < 20; ++i) got.push_back(Rand::rand());
  });
  uint32_t state = seed;
  for (int v : got) EXPECT_EQ(v, Rand::randReentrant(&state));
}

TEST(Rand, RangeForms) {
  std::vector<int> got;
  const uint32_t seed = SeededRun([&] {
    got.clear();
    got.push_back(Rand::rand(0));  // no step taken
    got.push_back(Rand::rand(1));
    got.push_back(Rand::rand(-7));
    got.push_back(Rand::rand());
  });
  uint32_t state = seed;
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(got[1], 0);
  Rand::randReentrant(&state);  // the step taken by rand(1)
  EXPECT_EQ(got[2], Rand::randReentrant(&state) % 7);
  EXPECT_EQ(got[3], Rand::randReentrant(&state));
  for (int i = 0; i < 1000; ++i) {
    const int v = Rand::rand(-10);
    EXPECT_TRUE(v >= 0 && v < 10) << v;
  }
}

TEST(Rand, BytesAndText) {
  DString s("previous text, longer than what follows");
  Rand::RandomBytes(s, 16);
  EXPECT_EQ(s.c_ptr()[16], 0);
  Rand::RandomText(s, 32);
  ASSERT_EQ(s.strlen(), 32);
  for (int i = 0; i < 32; ++i) {
    const char c = s.c_str()[i];
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'V')) << c;
  }
  Rand::RandomText(s, 0);
  EXPECT_EQ(s.strlen(), 0);
}

TEST(Rand, ThreadsShareOneSequence) {
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<int> got;
  const uint32_t seed = SeededRun([&] {
    std::vector<std::vector<int>> parts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&parts, t] {
        for (int i = 0; i < kEach; ++i) parts[size_t(t)].push_back(Rand::rand());
      });
    for (auto& t : threads) t.join();
    got.clear();
    for (auto& p : parts) got.insert(got.end(), p.begin(), p.end());
  });
  std::vector<int> expected;
  uint32_t state = seed;
  for (int i = 0; i < kThreads * kEach; ++i) expected.push_back(Rand::randReentrant(&state));
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

}  // namespace
