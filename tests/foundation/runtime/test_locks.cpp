#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/dstring.h"

namespace {

// Constant-initialised: ready before any static initialiser of any file runs
// (constinit fails to compile otherwise).
constinit TCriticalSectionQOR g_earlyLock;

// A static initialiser enters the lock twice before main; the entries must
// still be there when the tests run.
const bool g_heldAtStart = [] {
  g_earlyLock.Entra();
  g_earlyLock.Entra();
  return true;
}();

// Whether another thread could take the lock right now.
bool OtherThreadCanEnter(TCriticalSectionQOR& lock) {
  bool entered = false;
  std::thread t([&] {
    TCriticalSectionQOREntra g(lock, false);
    entered = g.TryEntra();
  });
  t.join();
  return entered;
}

DString Info(const TCriticalSectionQOR& lock) {
  DString s;
  lock.DebugInfo(s);
  return s;
}

}  // namespace

TEST(CriticalSection, StaticLockEnteredDuringStaticInitKeepsItsEntries) {
  ASSERT_TRUE(g_heldAtStart);
  static bool firstRun = true;
  if (!firstRun) GTEST_SKIP() << "the entries of the static initialiser were left in the first run";
  firstRun = false;
  EXPECT_EQ(Info(g_earlyLock), "cs.OwningThread=1");
  EXPECT_FALSE(OtherThreadCanEnter(g_earlyLock));
  g_earlyLock.Sale();
  EXPECT_FALSE(OtherThreadCanEnter(g_earlyLock)) << "one entry is left";
  g_earlyLock.Sale();
  EXPECT_TRUE(OtherThreadCanEnter(g_earlyLock));
  EXPECT_EQ(Info(g_earlyLock), "cs.OwningThread=0");
}

TEST(CriticalSection, LockUsedAfterItsDestructorInitialisesItselfAgain) {
  // Static destructors at exit run in no fixed order: a log may still be
  // written after its lock was destroyed.
  alignas(TCriticalSectionQOR) unsigned char storage[sizeof(TCriticalSectionQOR)];
  auto* lock = new (storage) TCriticalSectionQOR;
  lock->~TCriticalSectionQOR();
  EXPECT_FALSE(lock->IsInit());
  {
    TCriticalSectionQOREntra g(*lock);
    EXPECT_TRUE(lock->IsInit());
    EXPECT_TRUE(g.Entered());
    EXPECT_FALSE(OtherThreadCanEnter(*lock));
  }
  EXPECT_TRUE(OtherThreadCanEnter(*lock));
  lock->~TCriticalSectionQOR();
}

TEST(CriticalSection, GuardsNestAndEachLeavesOnlyItsOwnEntry) {
  TCriticalSectionQOR lock;
  {
    TCriticalSectionQOREntra outer(lock);
    {
      TCriticalSectionQOREntra inner(lock);
      EXPECT_TRUE(inner.Entered());
      EXPECT_TRUE(inner.Entra()) << "a held guard answers true at once";
    }
    EXPECT_FALSE(OtherThreadCanEnter(lock));
    outer.Sale();
    EXPECT_TRUE(OtherThreadCanEnter(lock));
    outer.Sale();  // a second Sale leaves nothing
    EXPECT_TRUE(outer.Entra());
    EXPECT_FALSE(OtherThreadCanEnter(lock));
  }
  EXPECT_TRUE(OtherThreadCanEnter(lock));
}

TEST(CriticalSection, GuardBuiltWithoutEnteringHoldsNothing) {
  TCriticalSectionQOR lock;
  {
    TCriticalSectionQOREntra g(lock, false);
    EXPECT_FALSE(g.Entered());
    EXPECT_TRUE(OtherThreadCanEnter(lock));
    EXPECT_TRUE(g.TryEntra());
    EXPECT_FALSE(OtherThreadCanEnter(lock));
  }
  EXPECT_TRUE(OtherThreadCanEnter(lock));
}

TEST(CriticalSection, TryEntraFailsWhileAnotherThreadHoldsTheLock) {
  TCriticalSectionQOR lock;
  TEventQOR held, release;
  std::thread holder([&] {
    TCriticalSectionQOREntra g(lock);
    held.SetEvent();
    release.WaitForSingleObject(5000);
  });
  ASSERT_EQ(held.WaitForSingleObject(5000), TEventQOR::kWaitSignalled);
  TCriticalSectionQOREntra g(lock, false);
  EXPECT_FALSE(g.TryEntra());
  EXPECT_FALSE(g.Entered());
  EXPECT_EQ(Info(lock), "cs.OwningThread=1");
  release.SetEvent();
  holder.join();
  EXPECT_TRUE(g.TryEntra());
}

TEST(CriticalSection, NullLockNeverBlocks) {
  TCriticalSectionQOREntra g(static_cast<const TCriticalSectionQOR*>(nullptr));
  EXPECT_FALSE(g.Entered());
  EXPECT_FALSE(g.Entra());
  EXPECT_TRUE(g.TryEntra());
  g.Sale();
  TCriticalSectionQORSale s(static_cast<const TCriticalSectionQOR*>(nullptr));
}

TEST(CriticalSection, WaitedMsOfAFreeLockIsSmall) {
  TCriticalSectionQOR lock;
  int waited = -1;
  TCriticalSectionQOREntra g(lock, true, nullptr, &waited);
  EXPECT_TRUE(g.Entered());
  EXPECT_GE(waited, 0);
  EXPECT_LT(waited, 1000);
}

TEST(CriticalSection, WaitUnderMonitorEndsWithFalseWhenCancelled) {
  TCriticalSectionQOR lock;
  TEventQOR held, release;
  std::thread holder([&] {
    TCriticalSectionQOREntra g(lock);
    held.SetEvent();
    release.WaitForSingleObject(10000);
  });
  ASSERT_EQ(held.WaitForSingleObject(5000), TEventQOR::kWaitSignalled);
  TMonitorProc monitor;
  monitor.text = "reading";
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    monitor.Cancelar();
  });
  TCriticalSectionQOREntra g(lock, true, &monitor);
  EXPECT_FALSE(g.Entered());
  // Far fewer than 101 attempts: the caller's text stays.
  EXPECT_EQ(DString(monitor.text), "reading");
  canceller.join();
  release.SetEvent();
  holder.join();
}

TEST(CriticalSection, WaitUnderMonitorEntersWhenTheLockIsFreed) {
  TCriticalSectionQOR lock;
  TEventQOR held;
  std::thread holder([&] {
    TCriticalSectionQOREntra g(lock);
    held.SetEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  ASSERT_EQ(held.WaitForSingleObject(5000), TEventQOR::kWaitSignalled);
  TMonitorProc monitor;
  TCriticalSectionQOREntra g(lock, true, &monitor);
  EXPECT_TRUE(g.Entered());
  holder.join();
}

TEST(CriticalSection, SaleGuardLeavesForItsScopeAndEntersAgain) {
  TCriticalSectionQOR lock;
  TCriticalSectionQOREntra g(lock);
  {
    TCriticalSectionQORSale out(lock);
    EXPECT_TRUE(OtherThreadCanEnter(lock));
  }
  EXPECT_FALSE(OtherThreadCanEnter(lock));
}

TEST(EventQOR, AutoResetConsumesOneSignal) {
  TEventQOR e;
  EXPECT_EQ(e.WaitForSingleObject(0), TEventQOR::kWaitTimeout);
  e.SetEvent();
  e.SetEvent();  // not counted
  EXPECT_EQ(e.WaitForSingleObject(0), TEventQOR::kWaitSignalled);
  EXPECT_EQ(e.WaitForSingleObject(0), TEventQOR::kWaitTimeout);
  e.SetEvent();
  e.ResetEvent();
  EXPECT_EQ(e.WaitForSingleObject(10), TEventQOR::kWaitTimeout);
}

TEST(EventQOR, WakesAWaitingThreadAndSurvivesItsDestruction) {
  // The waiter destroys its event as soon as it wakes; the signalling thread
  // must not touch it afterwards.
  for (int i = 0; i < 50; ++i) {
    auto* e = new TEventQOR;
    std::thread t([e] { e->SetEvent(); });
    EXPECT_EQ(e->WaitForSingleObject(TEventQOR::kInfinite), TEventQOR::kWaitSignalled);
    delete e;
    t.join();
  }
}

TEST(NoReentrar, ClearsTheFlagEvenIfItWasSetBefore) {
  bool busy = true;
  { TNoReentrar g(busy); EXPECT_TRUE(busy); }
  EXPECT_FALSE(busy);
}
