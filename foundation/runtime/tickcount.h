#pragma once
// The interval clock of the whole system: milliseconds since the first call
// in the process, from a monotonic source (not a time of day). A stopwatch
// and a filter for periodic beats rest on it.

#include <cstdint>

#include "foundation/runtime/diftemps.h"

// A source of milliseconds for the tick functions; tests install one they
// step by hand. Not owned: keep it alive until another one (or nullptr, the
// system's monotonic clock) is installed.
class TTickSource {
 public:
  virtual ~TTickSource() = default;
  // Milliseconds, with fraction, from any fixed zero point.
  virtual double NowMs() const = 0;
};

void SetTickSource(const TTickSource* source);
// The source installed; null while the monotonic clock serves.
const TTickSource* InstalledTickSource();

// Milliseconds since the first call (an injected source gives its own
// value as it is).
double GetTickCountAdvD();
// The same in whole milliseconds, wrapping to 0 after 2^32 ms (49.7 days):
// subtract two values in unsigned 32-bit arithmetic.
uint32_t GetTickCountAdv();

// A stopwatch that adds up running time over several starts and stops.
class TCronometro {
 public:
  TCronometro(bool startNow, bool restartable);

  void Reset();
  // Not restartable and running: nothing. Otherwise a new running interval
  // begins (a running restartable one loses the time run so far).
  void Start();
  void Stop();
  void AnyadeMs(double ms) { total_ += ms; }
  // Total time; while running, up to the last Mark when toMark is set and
  // a mark was taken, up to now otherwise.
  TDifTemps TiempoPasado(bool toMark = false) const;
  float TiempoPasadoMs(bool toMark = false) const;
  double Mark();
  bool Usado() const { return used_; }

 private:
  double start_ = 0.0;  // tick when the running interval began
  double total_ = 0.0;  // earlier runs and AnyadeMs
  double mark_ = 0.0;
  bool restartable_ = false;
  bool used_ = false;
  // Kept apart from start_: a run begun at tick 0 is still a run.
  bool running_ = false;
  bool marked_ = false;
};

// Lets a periodic beat through only when a minimum interval has passed
// since the last one that got through.
class TTimerBeatEaser {
 public:
  // firstBeat: the first beat gets through at once.
  TTimerBeatEaser(unsigned interval, bool firstBeat);
  virtual ~TTimerBeatEaser() = default;
  TTimerBeatEaser(const TTimerBeatEaser&) = default;
  TTimerBeatEaser& operator=(const TTimerBeatEaser&) = default;

  void Reset() { last_ = GetSystemTickCount(); }
  // True when the caller should handle this beat.
  bool IsBeatToBeProcessed();
  static uint32_t GetSystemTickCount() { return GetTickCountAdv(); }

 private:
  uint32_t last_ = 0;
  uint32_t interval_ = 0;
  bool pending_ = false;
};
