#include "foundation/maths/random.h"

#include <atomic>
#include <ctime>

#include "foundation/text/dstring.h"

namespace {
// 0 means not seeded yet.
std::atomic<uint32_t> g_state{0};
}  // namespace

int Rand::randReentrant(uint32_t* state) {
  uint32_t x = *state;
  x = x * 1103515245u + 12345u;
  uint32_t result = (x >> 16) % 2048;
  x = x * 1103515245u + 12345u;
  result = (result << 10) ^ ((x >> 16) % 1024);
  x = x * 1103515245u + 12345u;
  result = (result << 10) ^ ((x >> 16) % 1024);
  *state = x;
  return int(result);
}

uint32_t Rand::CurentTime() { return static_cast<uint32_t>(std::time(nullptr)); }

void Rand::init() { g_state.store(CurentTime()); }

int Rand::rand() {
  // Compare-and-swap keeps concurrent callers on the one sequence, each
  // taking a different step of it.
  uint32_t current = g_state.load();
  for (;;) {
    const uint32_t from = current ? current : CurentTime();
    uint32_t next = from;
    const int value = randReentrant(&next);
    if (g_state.compare_exchange_weak(current, next)) return value;
  }
}

int Rand::rand(int n) {
  if (n == 0) return 0;
  return rand() % n;
}

void Rand::RandomBytes(DString& s, int n) {
  if (n < 0) n = 0;
  char* w = s.pchar(n, false);
  for (int i = 0; i < n; ++i) w[i] = static_cast<char>(rand() & 0xFF);
  w[n] = 0;
}

void Rand::RandomText(DString& s, int n) {
  if (n < 0) n = 0;
  char* w = s.pchar(n, false);
  for (int i = 0; i < n; ++i) {
    const int v = rand() & 31;
    w[i] = static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10);
  }
  w[n] = 0;
}
