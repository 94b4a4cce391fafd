#pragma once
// DStringF: a DString for short-lived strings in hot loops. It takes a
// buffer from a process-wide cache when built and gives it back when
// destroyed, saving an allocation and a release per string.
//
// A recycled buffer keeps its header as its last owner left it (capacity,
// code page, precision, locale flag): a DStringF that formats floating-point
// values sets its precision itself.
#include <atomic>
#include <mutex>

#include "foundation/text/dstring.h"

class DStringF : public DString {
 public:
  DStringF();
  ~DStringF();
  // A copy allocates as a DString copy does; its buffer joins the cache
  // when it dies.
  DStringF(const DStringF& other) : DString(other) {}
  DStringF& operator=(const DStringF& other) {
    DString::operator=(other);
    return *this;
  }
  DStringF& operator=(const char* text) {
    DString::operator=(text);
    return *this;
  }

  // Frees the cached buffers and leaves the cache disabled (shut-down).
  static void Close();
  // Sum of the capacities of the cached buffers (headers not counted).
  static int SizeCache();
  // The cache neither gives nor takes buffers from now on.
  static void DisableManager();
};

// The cache behind DStringF: a stack of at most 256 buffers of at most 256
// bytes of text area; the buffer given back last is handed out first.
class DStringFManager {
 public:
  static constexpr int kSlots = 256;
  static constexpr int kMaxCapacity = 256;

  DStringFManager();

  // The process-wide cache, built on first use (so DStringF objects in
  // static initialisers of other units find it ready).
  static DStringFManager& Instance();

  // Gives s (which must have no buffer) the last cached buffer, emptied.
  void Pop(DString& s);
  // Takes s's buffer when it is at most kMaxCapacity bytes and a slot is
  // free; s is then without buffer.
  void Push(DString& s);
  void Close();
  int SizeCache();
  void Disable() { disabled_.store(true, std::memory_order_relaxed); }

 private:
  int count_ = 0;
  std::mutex* lock_;
  char* slots_[kSlots] = {};
  std::atomic<bool> disabled_{false};
};
