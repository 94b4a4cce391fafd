#pragma once
// Steps between the threads of a test: a condition polled until it holds
// or a generous limit passes (a stuck test fails instead of hanging).

#include <chrono>
#include <thread>

template <class F>
bool WaitUntil(F cond, int limitMs = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
