#include "foundation/text/textpool.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/text/dstring.h"
#include "foundation/text/dstring_block.h"
#include "foundation/text/dustring.h"

namespace textpool {

namespace {

// A chunk's blocks follow its header. `live` is the number of blocks given
// out minus those freed; the pool adds what it gave out only when it leaves
// the chunk, so until then the count is never positive and frees alone
// cannot bring it to 0: the chunk is freed by whoever brings it to exactly
// 0 after that.
struct PoolChunk {
  std::atomic<int64_t> live{0};
};

constexpr size_t kMaxChunk = 64 * 1024;

void Drop(PoolChunk* c, int64_t n) {
  if (c->live.fetch_add(n, std::memory_order_acq_rel) + n == 0) {
    c->~PoolChunk();
    std::free(c);
  }
}

}  // namespace

Pool::~Pool() { Retire(); }

void Pool::Retire() {
  if (!chunk_) return;
  PoolChunk* c = static_cast<PoolChunk*>(chunk_);
  const int64_t n = given_;
  chunk_ = nullptr;
  at_ = end_ = nullptr;
  given_ = 0;
  Drop(c, n);
}

void* Pool::AllocSlow(size_t bytes) {
  const size_t need = (bytes + kPrefix + 7) & ~size_t(7);
  // A large block is a heap block of its own, not the end of a chunk.
  if (need > kMaxChunk / 4) return HeapAlloc(bytes);
  Retire();
  size_t size = nextSize_;
  while (size < need + sizeof(PoolChunk)) size *= 2;
  if (nextSize_ < kMaxChunk) nextSize_ *= 2;
  void* raw = std::malloc(size);
  if (!raw) throw std::bad_alloc();
  chunk_ = new (raw) PoolChunk;
  at_ = static_cast<char*>(raw) + sizeof(PoolChunk);
  end_ = static_cast<char*>(raw) + size;
  return Alloc(bytes);
}

void* HeapAlloc(size_t bytes) {
  void* raw = std::malloc(bytes + kPrefix);
  if (!raw) throw std::bad_alloc();
  *static_cast<void**>(raw) = nullptr;
  return static_cast<char*>(raw) + kPrefix;
}

void* HeapAllocNoThrow(size_t bytes) noexcept {
  void* raw = std::malloc(bytes + kPrefix);
  if (!raw) return nullptr;
  *static_cast<void**>(raw) = nullptr;
  return static_cast<char*>(raw) + kPrefix;
}

namespace {

// Frees of this thread not yet counted against their chunk.
struct LoteHilo {
  bool abierto = false;
  PoolChunk* chunk = nullptr;
  int64_t pendientes = 0;

  void Cuenta() {
    if (chunk) Drop(chunk, -pendientes);
    chunk = nullptr;
    pendientes = 0;
  }
};
thread_local LoteHilo tLote;

}  // namespace

Lote::Lote() noexcept : abre_(!tLote.abierto) { tLote.abierto = true; }

Lote::~Lote() {
  if (!abre_) return;
  tLote.Cuenta();
  tLote.abierto = false;
}

void Free(void* block) noexcept {
  if (!block) return;
  char* b = static_cast<char*>(block) - kPrefix;
  PoolChunk* c = *reinterpret_cast<PoolChunk**>(b);
  if (!c) {
    std::free(b);
    return;
  }
  LoteHilo& l = tLote;
  if (!l.abierto) {
    Drop(c, -1);
    return;
  }
  // Counted late: the chunk stays until then, as if the block were still in
  // use, so no other thread can free it in between.
  if (c != l.chunk) {
    l.Cuenta();
    l.chunk = c;
  }
  ++l.pendientes;
}

char* Reserva(DString& d, Pool& pool, int capacity) {
  if (capacity < 1) capacity = 1;
  // A new node's texts have no buffer yet.
  if (d.c_ptr()) {
    if (d.clentot() >= capacity) return d.p();
    d.Deletea();
  }
  char* block = static_cast<char*>(pool.Alloc(static_cast<size_t>(capacity) + dstring_block::kHeaderSize));
  new (block) dstring_block::Header{static_cast<int32_t>(capacity), static_cast<uint16_t>(DUString::default_codepage), 1,
                                    dstring_block::kPooled};
  char* text = block + dstring_block::kHeaderSize;
  text[0] = 0;
  // The string takes the block as its own buffer.
  CDString adopted(text);
  d.Swap(adopted);
  return text;
}

void Copia(DString& d, Pool& pool, const char* src, int n) {
  if (n < 0) n = 0;
  // A buffer that holds the text is kept, as by the plain copy; src is never
  // inside a buffer that has to be replaced.
  char* s = Reserva(d, pool, n + 1);
  if (n) std::memmove(s, src, static_cast<size_t>(n));
  s[n] = 0;
}

}  // namespace textpool
