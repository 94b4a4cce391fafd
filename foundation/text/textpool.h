#pragma once
// Bump-allocated storage for the many small objects of one document tree
// (nodes, their child lists, their texts), so that reading a large file
// does not cost a heap allocation and a free per node.
//
// Every block, pooled or not, carries one pointer in front of it naming the
// chunk it came from (null for a plain heap block), so a block is freed the
// same way wherever it came from and whoever frees it: a node taken out of a
// pooled tree stays deletable on its own, in any thread. A chunk goes back to
// the heap when its pool has moved on from it and its last block was freed.
#include <new>
#include <cstddef>
#include <cstdint>

class DString;

namespace textpool {

// Bytes in front of every block; blocks are 8-byte aligned, as the
// objects kept in them need.
constexpr size_t kPrefix = 8;

class Pool {
 public:
  Pool() = default;
  // Blocks already given out stay valid: only the pool's hold on its current
  // chunk is dropped.
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // bytes of storage, 8-byte aligned; throws std::bad_alloc.
  void* Alloc(size_t bytes) {
    const size_t need = (bytes + kPrefix + 7) & ~size_t(7);
    if (static_cast<size_t>(end_ - at_) < need) return AllocSlow(bytes);
    char* b = at_;
    at_ += need;
    ++given_;
    *reinterpret_cast<void**>(b) = chunk_;
    return b + kPrefix;
  }

 private:
  void* AllocSlow(size_t bytes);
  void Retire();

  void* chunk_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
  int64_t given_ = 0;       // blocks of the current chunk, counted there on leaving it
  size_t nextSize_ = 2048;  // chunks grow to 64 KB
};

// While one is open on a thread (the first opened counts), frees of that
// thread are counted against their chunks in one step per run of blocks of
// the same chunk instead of one each: for deleting a whole tree. Everything
// is counted when the first one closes.
class Lote {
 public:
  Lote() noexcept;
  ~Lote();
  Lote(const Lote&) = delete;
  Lote& operator=(const Lote&) = delete;

 private:
  bool abre_;
};

// A plain heap block with the same prefix; throws std::bad_alloc.
void* HeapAlloc(size_t bytes);
// The same; null when there is no memory.
void* HeapAllocNoThrow(size_t bytes) noexcept;
// Frees a block of Pool::Alloc or HeapAlloc; nothing for null.
void Free(void* block) noexcept;

// d = the n bytes at src (not inside d), in d's buffer when it holds them,
// else in a buffer of exactly n + 1 from pool, which d then frees as any
// buffer of its own.
void Copia(DString& d, Pool& pool, const char* src, int n);
// d's writable buffer of at least capacity bytes: its own when large
// enough, else a new one from pool (the text then empty).
char* Reserva(DString& d, Pool& pool, int capacity);

// A base whose objects come from a pool with `new (pool) T`, or from the
// heap with a plain new; delete frees either, alone, in any thread.
struct EnPool {
  static void* operator new(size_t n) { return HeapAlloc(n); }
  static void* operator new(size_t n, Pool& pool) { return pool.Alloc(n); }
  static void operator delete(void* p) noexcept { Free(p); }
  static void operator delete(void* p, Pool&) noexcept { Free(p); }
  static void* operator new(size_t n, const std::nothrow_t&) noexcept { return HeapAllocNoThrow(n); }
  static void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
  static void* operator new(size_t, void* at) noexcept { return at; }
  static void operator delete(void*, void*) noexcept {}
};

}  // namespace textpool
