#include "foundation/text/dstringf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The cache is process-wide: tests measure it relative to what it held
// before, and the ones that switch it off run in a child process.

TEST(DStringF, BufferIsRecycledWithItsHeader) {
  char* buffer;
  {
    DStringF a;
    a = "some text";
    a.Set_codepage(1252);
    a.SetPrecision_Floats(4);
    buffer = a.p();
  }
  DStringF b;
  EXPECT_EQ(b.p(), buffer);
  EXPECT_STREQ(b.c_str(), "");
  EXPECT_EQ(b.f_codepageC(), 1252);
  b << 0.5;
  EXPECT_STREQ(b.c_str(), "0.5000");
}

TEST(DStringF, OnlySmallBuffersAreCached) {
  // Empty the cache into strings that hold on to its buffers.
  std::vector<std::unique_ptr<DStringF>> holders;
  for (int i = 0; i < DStringFManager::kSlots; ++i) holders.push_back(std::make_unique<DStringF>());
  holders.clear();  // those with buffers refill it; drain again
  std::vector<std::unique_ptr<DStringF>> drained;
  for (int i = 0; i < DStringFManager::kSlots; ++i) drained.push_back(std::make_unique<DStringF>());
  const int before = DStringF::SizeCache();

  {
    DStringF big;  // the cache is empty: no buffer until text
    EXPECT_EQ(big.p(), nullptr);
    big.pcharF(257);
  }
  EXPECT_EQ(DStringF::SizeCache(), before);  // freed, not cached
  {
    DStringF fresh;
    fresh.pcharF(256);
    EXPECT_EQ(fresh.clentot(), 256);
  }
  EXPECT_EQ(DStringF::SizeCache(), before + 256);
  drained.clear();
}

TEST(DStringF, AFullCacheFreesFurtherBuffers) {
  std::vector<std::unique_ptr<DStringF>> many;
  for (int i = 0; i < DStringFManager::kSlots; ++i) many.push_back(std::make_unique<DStringF>());
  // The cache is empty now, so this one allocates a buffer of its own.
  auto extra = std::make_unique<DStringF>();
  extra->pcharF(30);
  for (auto& s : many) s->pcharF(20);
  many.clear();  // 256 buffers: the cache is full
  const int full = DStringF::SizeCache();
  extra.reset();
  EXPECT_EQ(DStringF::SizeCache(), full);
}

TEST(DStringF, SharedAcrossThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        DStringF s;
        s << "n" << i;
        if (s.strlen() < 2) std::abort();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_GE(DStringF::SizeCache(), 0);
}

TEST(DStringFDeathTest, DisabledCacheNeitherGivesNorTakes) {
  EXPECT_EXIT(
      {
        {
          DStringF warm;
          warm = "x";
        }
        const int before = DStringF::SizeCache();
        DStringF::DisableManager();
        bool ok = before > 0;
        {
          DStringF a;
          ok = ok && a.p() == nullptr;
          a = "text";
        }
        ok = ok && DStringF::SizeCache() == before;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DStringFDeathTest, AfterCloseStringsArePlain) {
  EXPECT_EXIT(
      {
        {
          DStringF warm;
          warm = "x";
        }
        DStringF::Close();
        bool ok = true;
        {
          DStringF a;
          ok = a.p() == nullptr;
          a << "still works";
          ok = ok && a == "still works";
        }
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
