#include "foundation/text/vectors.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <cxxabi.h>

#include "foundation/text/textlog.h"

namespace {

// Misuse reports of the whole process; only limits logging, so no exactness needed.
std::atomic<int> g_misuseReports{0};

int ClampInt(int64_t v) { return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : int(v)); }

// A slot array of n empty slots, or misuse 15. calloc, so that a large array
// costs no page until it is used; freed with FreeSlots.
void** NewSlots(int n) {
  void** p = static_cast<void**>(std::calloc(size_t(n > 0 ? n : 1), sizeof(void*)));
  VectorIBase::Verifica_Ptr(p, 4, n);
  return p;
}

void FreeSlots(void** p) { std::free(p); }

}  // namespace

void VectorIBase::Error_Vectores_DG_x(int code, const char* typeName, int tot, int index, int max, int delta) {
  char thread[48];
  if (TextInMainThread())
    std::snprintf(thread, sizeof thread, "THREAD MAIN %u", unsigned(TextCurrentThreadId()));
  else
    std::snprintf(thread, sizeof thread, "THREAD %u", unsigned(TextCurrentThreadId()));

  // Type names from typeid are mangled; the log shows them as written in code.
  if (typeName == nullptr) typeName = "";
  int status = -1;
  char* readable = *typeName ? abi::__cxa_demangle(typeName, nullptr, nullptr, &status) : nullptr;
  char line[256];
  std::snprintf(line, sizeof line, "VDGerr:%d-%s-tot:%d,index:%d,max:%d,delta:%d %s", code,
                status == 0 && readable ? readable : typeName, tot, index, max, delta, thread);
  std::free(readable);

  if (g_misuseReports.fetch_add(1, std::memory_order_relaxed) + 1 < 256)
    TextLogWrite(TextLogRoute::Log, 0, line, 1);
  throw TXErrorVectoresDG(code);
}

void VectorIBase::Verifica_Ptr(const void* p, int kind, int n) {
  if (p == nullptr) Error_Vectores_DG_x(15, "", kind, n, -1, -1);
}

void VectorIBase::Misuse(int code, int64_t index, const char* typeName) const {
  Error_Vectores_DG_x(code, typeName, count_, ClampInt(index), capacity_, step_);
}

void VectorIBase::Init_VectorI(int capacity, int step, bool owns) {
  if (capacity < 0) capacity = 0;
  owns_ = owns;
  count_ = 0;
  base_ = 0;
  capacity_ = initCapacity_ = capacity;
  step_ = initStep_ = step;
  slots_ = capacity != 0 ? NewSlots(capacity) : nullptr;
}

void VectorIBase::ReleaseAll(Deleter del) {
  if (del != nullptr) {
    for (int k = 0; k < count_; ++k) {
      void* p = slots_[k];
      slots_[k] = nullptr;
      if (p != nullptr) del(p);
    }
  }
  FreeSlots(slots_);
  slots_ = nullptr;
  count_ = 0;
  capacity_ = -1;
}

void VectorIBase::Clear(Deleter del) {
  if (slots_ != nullptr) {
    for (int k = count_ - 1; k >= 0; --k) {
      void* p = slots_[k];
      slots_[k] = nullptr;
      if (del != nullptr && p != nullptr) del(p);
    }
  }
  FreeSlots(slots_);
  slots_ = nullptr;
  count_ = 0;
  capacity_ = initCapacity_;
  step_ = initStep_;
}

bool VectorIBase::HayAgujeros() const {
  for (int k = 0; k < count_; ++k)
    if (slots_[k] == nullptr) return true;
  return false;
}

void VectorIBase::VerificaNoAguneros() const {
  if (HayAgujeros()) TextDebugBreak();
}

void VectorIBase::GrowBy(int64_t n, const char* typeName) {
  if (n < 0) return;
  const int64_t newCount = count_ + n;
  // A count past 32 bits cannot be allocated: reported as memory refused.
  if (newCount > INT_MAX) Verifica_Ptr(nullptr, 4, ClampInt(newCount));
  if (newCount > capacity_ || slots_ == nullptr) {
    int64_t newCapacity;
    bool doubleStep = false;
    if (step_ != 0) {
      const int64_t magnitude = step_ < 0 ? -int64_t(step_) : int64_t(step_);
      newCapacity = newCount + magnitude + 2;
      if (newCapacity > INT_MAX) newCapacity = INT_MAX;
      doubleStep = step_ < 0 && newCapacity > magnitude && step_ >= INT_MIN / 2;
    } else if (slots_ == nullptr && capacity_ != 0 && newCount <= capacity_) {
      newCapacity = capacity_;
    } else {
      Misuse(6, n, typeName);
    }
    void** fresh = NewSlots(int(newCapacity));
    if (slots_ != nullptr) std::memcpy(fresh, slots_, sizeof(void*) * size_t(count_));
    FreeSlots(slots_);
    slots_ = fresh;
    capacity_ = int32_t(newCapacity);
    if (doubleStep) step_ *= 2;
  }
  count_ = int32_t(newCount);
}

void VectorIBase::Reserve(int n, bool exact, const char* typeName) {
  if (n <= count_) return;
  const int32_t savedCount = count_;
  const int32_t savedStep = step_;
  if (step_ > 0 || exact) step_ = 1;
  try {
    GrowBy(int64_t(n) - count_, typeName);
  } catch (...) {
    step_ = savedStep;
    throw;
  }
  if (savedStep > 0 || exact) step_ = savedStep;
  count_ = savedCount;
}

bool VectorIBase::Remove(int i, bool shift, Deleter del) {
  const int64_t k = int64_t(i) - base_;
  if (k < 0 || k >= count_) return false;
  void* p = slots_[k];
  if (shift) {
    std::memmove(slots_ + k, slots_ + k + 1, sizeof(void*) * size_t(count_ - k - 1));
    --count_;
    slots_[count_] = nullptr;
  } else {
    slots_[k] = nullptr;
    if (k == count_ - 1)
      while (count_ > 0 && slots_[count_ - 1] == nullptr) --count_;
  }
  // Deleted last, so a destructor that looks at the vector finds it consistent.
  if (del != nullptr && p != nullptr) del(p);
  return true;
}

void VectorIBase::Eliminado_Objeto(int slot) {
  if (slot < 0 || slot >= count_) return;
  std::memmove(slots_ + slot, slots_ + slot + 1, sizeof(void*) * size_t(count_ - slot - 1));
  --count_;
  slots_[count_] = nullptr;
}

void VectorIBase::Compact(bool force, const char* typeName) {
  (void)typeName;
  if (!force && count_ >= capacity_) return;
  void** fresh = count_ > 0 ? NewSlots(count_) : nullptr;
  int kept = 0;
  for (int k = 0; k < count_; ++k)
    if (slots_[k] != nullptr) fresh[kept++] = slots_[k];
  FreeSlots(slots_);
  slots_ = fresh;
  capacity_ = count_;
  count_ = kept;
  step_ = initStep_;
}

int VectorIBase::PlaceAt(int64_t k, void* p, bool fillHole, Deleter onFail, const char* typeName) {
  try {
    if (k < count_) {
      if (fillHole && slots_[k] == nullptr) {
        slots_[k] = p;
        return int(k);
      }
      GrowBy(1, typeName);
      std::memmove(slots_ + k + 1, slots_ + k, sizeof(void*) * size_t(count_ - 1 - k));
    } else {
      GrowBy(k + 1 - count_, typeName);
    }
  } catch (...) {
    if (onFail != nullptr) onFail(p);
    throw;
  }
  slots_[k] = p;
  return int(k);
}

bool VectorIBase::Swap(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= count_ || b >= count_) return false;
  void* t = slots_[a];
  slots_[a] = slots_[b];
  slots_[b] = t;
  return true;
}

bool VectorIBase::Intercambia(int a, int b) {
  const int64_t ka = int64_t(a) - base_, kb = int64_t(b) - base_;
  if (ka < 0 || kb < 0 || ka >= count_ || kb >= count_) return false;
  void* t = slots_[ka];
  slots_[ka] = slots_[kb];
  slots_[kb] = t;
  return true;
}

bool VectorIBase::Desplaza(int from, int to) {
  const int64_t f = int64_t(from) - base_, t = int64_t(to) - base_;
  if (f < 0 || t < 0 || f >= count_ || t >= count_) return false;
  void* p = slots_[f];
  if (f < t)
    std::memmove(slots_ + f, slots_ + f + 1, sizeof(void*) * size_t(t - f));
  else if (t < f)
    std::memmove(slots_ + t + 1, slots_ + t, sizeof(void*) * size_t(f - t));
  slots_[t] = p;
  return true;
}

void VectorIBase::Invierte() {
  for (int a = 0, b = count_ - 1; a < b; ++a, --b) Intercambia(a + base_, b + base_);
}

void VectorIBase::SortSlots(int lo, int hi, SlotCompare cmp, void* ctx, const char* typeName) {
  if (lo >= hi) return;
  if (lo < 0) Misuse(7, lo, typeName);
  if (hi >= count_) Misuse(7, hi, typeName);
  for (int k = lo; k <= hi; ++k)
    if (slots_[k] == nullptr) Misuse(8, int64_t(k) + base_, typeName);
  SortRange(lo, hi, cmp, ctx);
}

// Hoare partition around the middle element. The scans are bounded by the
// range, so a comparison that is not a consistent order cannot run them off
// the array; the smaller side recurses and the larger one loops, so the depth
// stays logarithmic.
void VectorIBase::SortRange(int lo, int hi, SlotCompare cmp, void* ctx) {
  while (lo < hi) {
    void* pivot = slots_[lo + (hi - lo) / 2];
    int i = lo, j = hi;
    while (i <= j) {
      while (i < hi && cmp(slots_[i], pivot, ctx) < 0) ++i;
      while (j > lo && cmp(slots_[j], pivot, ctx) > 0) --j;
      if (i <= j) {
        void* t = slots_[i];
        slots_[i] = slots_[j];
        slots_[j] = t;
        ++i;
        --j;
      }
    }
    if (j - lo < hi - i) {
      SortRange(lo, j, cmp, ctx);
      lo = i;
    } else {
      SortRange(i, hi, cmp, ctx);
      hi = j;
    }
  }
}

void VectorIBase::SwapFields(VectorIBase& o) {
  std::swap(owns_, o.owns_);
  std::swap(count_, o.count_);
  std::swap(capacity_, o.capacity_);
  std::swap(initCapacity_, o.initCapacity_);
  std::swap(initStep_, o.initStep_);
  std::swap(step_, o.step_);
  std::swap(base_, o.base_);
  std::swap(slots_, o.slots_);
}

int VectorIBase::FindPointer(const void* p) const {
  if (p == nullptr) return -1;
  for (int k = 0; k < count_; ++k)
    if (slots_[k] == p) return k + base_;
  return -1;
}

int64_t VectorIBase::MemoryUsed(int elementSize) const {
  return int64_t(capacity_) * int64_t(sizeof(void*)) + int64_t(count_) * elementSize;
}
