#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "foundation/text/dstring.h"
#include "foundation/text/textpool.h"

// Leaks and double frees of chunks are what these look for: the sanitizer
// build reports either.
TEST(TextPool, ChunksGoWhenTheirLastBlockGoesInAnyOrderAndThread) {
  std::vector<void*> blocks;
  {
    textpool::Pool pool;
    for (int i = 0; i < 20000; ++i) {
      auto* b = static_cast<char*>(pool.Alloc(static_cast<size_t>(i % 90)));
      std::memset(b, 0x5A, static_cast<size_t>(i % 90));
      blocks.push_back(b);
    }
    // Some freed while the pool still fills its last chunk.
    for (size_t i = blocks.size() - 10; i < blocks.size(); ++i) textpool::Free(blocks[i]);
    blocks.resize(blocks.size() - 10);
  }
  // Odd blocks here, even ones in another thread, after the pool is gone.
  for (size_t i = 1; i < blocks.size(); i += 2) textpool::Free(blocks[i]);
  std::thread t([&] {
    for (size_t i = 0; i < blocks.size(); i += 2) textpool::Free(blocks[i]);
  });
  t.join();
}

TEST(TextPool, LargeAndHeapBlocksFreeTheSameWay) {
  textpool::Pool pool;
  void* big = pool.Alloc(1 << 20);
  std::memset(big, 1, 1 << 20);
  void* plain = textpool::HeapAlloc(40);
  void* small = pool.Alloc(8);
  textpool::Free(big);
  textpool::Free(plain);
  textpool::Free(small);
  textpool::Free(nullptr);
}

TEST(TextPool, PooledTextBehavesAsAnyText) {
  DString s;
  {
    textpool::Pool pool;
    textpool::Copia(s, pool, "abc", 3);
    EXPECT_STREQ(s.c_str(), "abc");
    // Settings of the header are kept apart from the pool's mark.
    s.SetPrecision_Floats(3, false);
    int decimals = 0;
    char sep = 0;
    s.prec_floatC(decimals, sep);
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(sep, '.');
    // A shorter text stays in place; a longer one moves to the heap.
    textpool::Copia(s, pool, "xy", 2);
    EXPECT_STREQ(s.c_str(), "xy");
  }
  s << " and a much longer tail that cannot fit";
  EXPECT_STREQ(s.c_str(), "xy and a much longer tail that cannot fit");
  DString copy(s);
  EXPECT_STREQ(copy.c_str(), s.c_str());
}

TEST(TextPool, FreesCountedTogetherStillFreeEachChunkOnce) {
  for (int round = 0; round < 20; ++round) {
    std::vector<void*> blocks;
    {
      textpool::Pool pool;
      for (int i = 0; i < 6000; ++i) blocks.push_back(pool.Alloc(24));
    }
    // One thread frees the even blocks as a whole tree would (nested), the
    // other the odd ones one by one, at the same time.
    std::thread other([&] {
      for (size_t i = 1; i < blocks.size(); i += 2) textpool::Free(blocks[i]);
    });
    {
      textpool::Lote outer;
      textpool::Lote inner;
      for (size_t i = 0; i < blocks.size(); i += 2) textpool::Free(blocks[i]);
    }
    other.join();
  }
}
