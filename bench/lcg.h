#pragma once
// The benchmarks' own pseudo-random numbers: the same data in every run and
// on every machine.

#include <cstdint>

struct TLcg {
  uint32_t seed;
  explicit TLcg(uint32_t s) : seed(s) {}
  // 24 random bits.
  uint32_t Next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  // Uniform in [-0.5, 0.5).
  double Centred() { return double(Next()) / double(1 << 24) - 0.5; }
};
