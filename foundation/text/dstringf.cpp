#include "foundation/text/dstringf.h"

#include "foundation/text/dstring_block.h"

DStringF::DStringF() { DStringFManager::Instance().Pop(*this); }

DStringF::~DStringF() { DStringFManager::Instance().Push(*this); }

void DStringF::Close() { DStringFManager::Instance().Close(); }
int DStringF::SizeCache() { return DStringFManager::Instance().SizeCache(); }
void DStringF::DisableManager() { DStringFManager::Instance().Disable(); }

DStringFManager::DStringFManager() : lock_(new std::mutex) {}

DStringFManager& DStringFManager::Instance() {
  // Never destroyed: strings destroyed during static destruction still
  // reach it (and find it closed or still working).
  static DStringFManager* manager = new DStringFManager;
  return *manager;
}

void DStringFManager::Pop(DString& s) {
  if (disabled_.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> guard(*lock_);
  if (s.s_ || count_ == 0) return;
  --count_;
  s.s_ = slots_[count_];
  slots_[count_] = nullptr;
  s.s_[0] = 0;
}

void DStringFManager::Push(DString& s) {
  if (disabled_.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> guard(*lock_);
  if (!s.s_ || s.clentot() > kMaxCapacity || count_ >= kSlots) return;
  slots_[count_++] = s.s_;
  s.s_ = nullptr;
}

void DStringFManager::Close() {
  // Shut-down: the workers have ended, so no lock is taken.
  disabled_.store(true, std::memory_order_relaxed);
  for (int i = 0; i < count_; ++i) {
    dstring_block::Free(slots_[i]);
    slots_[i] = nullptr;
  }
  count_ = 0;
  delete lock_;
  lock_ = nullptr;
}

int DStringFManager::SizeCache() {
  // After Close there is no lock and nothing cached.
  if (!lock_) return 0;
  std::lock_guard<std::mutex> guard(*lock_);
  int total = 0;
  for (int i = 0; i < count_; ++i) total += dstring_block::Hdr(slots_[i])->capacity;
  return total;
}
