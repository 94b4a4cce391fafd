#pragma once
// The program's own pseudo-random source: glibc's rand_r recurrence over one
// process-wide state, seeded from the clock. Not for secrets: cipher
// vectors, salts and nonces come from the system's random source.

#include <cstdint>

class DString;

class Rand {
 public:
  // glibc rand_r: three steps of x = 1103515245 x + 12345 (mod 2^32) from
  // *state, giving 11 + 10 + 10 bits; *state becomes the third x. [0, 2^31).
  static int randReentrant(uint32_t* state);
  // The calendar time in seconds, truncated to 32 bits.
  static uint32_t CurentTime();
  // Seeds the shared state from the clock.
  static void init();
  // The next value of the shared sequence, [0, 2^31); seeds first when the
  // state is 0. Safe from any thread: every caller gets values of the one
  // sequence.
  static int rand();
  // 0 for n == 0 (state untouched); otherwise rand() % n, in [0, |n|).
  static int rand(int n);
  // s = n bytes, each the low 8 bits of one rand(), then a zero byte.
  static void RandomBytes(DString& s, int n);
  // s = n characters of "0-9A-V" chosen by the low 5 bits of one rand(),
  // then a zero byte.
  static void RandomText(DString& s, int n);
};
