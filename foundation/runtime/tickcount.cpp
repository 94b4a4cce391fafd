#include "foundation/runtime/tickcount.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace {

class TMonotonicTicks final : public TTickSource {
 public:
  double NowMs() const override {
    // The zero point is the first call; a function-local static is
    // initialised once even when threads race for the first call.
    static const auto base = std::chrono::steady_clock::now();
    const auto d = std::chrono::steady_clock::now() - base;
    return std::chrono::duration<double, std::milli>(d).count();
  }
};

const TMonotonicTicks kMonotonic;
std::atomic<const TTickSource*> gTicks{nullptr};

}  // namespace

void SetTickSource(const TTickSource* source) { gTicks.store(source); }
const TTickSource* InstalledTickSource() { return gTicks.load(); }

double GetTickCountAdvD() {
  const TTickSource* s = gTicks.load();
  return (s ? s : &kMonotonic)->NowMs();
}

uint32_t GetTickCountAdv() {
  const double ms = GetTickCountAdvD();
  // Low 32 bits of the whole milliseconds.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(std::floor(ms))));
}

// ---------------------------------------------------------------- TCronometro

TCronometro::TCronometro(bool startNow, bool restartable) : restartable_(restartable) {
  Reset();
  if (startNow) Start();
}

void TCronometro::Reset() {
  start_ = total_ = mark_ = 0.0;
  running_ = used_ = marked_ = false;
}

void TCronometro::Start() {
  if (!restartable_ && running_) return;
  start_ = GetTickCountAdvD();
  running_ = true;
  used_ = true;
}

void TCronometro::Stop() {
  if (!running_) return;
  total_ += GetTickCountAdvD() - start_;
  start_ = 0.0;
  running_ = false;
}

TDifTemps TCronometro::TiempoPasado(bool toMark) const {
  double ms = total_;
  if (running_) ms += ((toMark && marked_) ? mark_ : GetTickCountAdvD()) - start_;
  return TDifTemps(ms / 1000.0);
}

float TCronometro::TiempoPasadoMs(bool toMark) const {
  return static_cast<float>(TiempoPasado(toMark).segs * 1000.0);
}

double TCronometro::Mark() {
  mark_ = GetTickCountAdvD();
  marked_ = true;
  return mark_;
}

// ---------------------------------------------------------------- TTimerBeatEaser

TTimerBeatEaser::TTimerBeatEaser(unsigned interval, bool firstBeat) : interval_(interval), pending_(firstBeat) {
  Reset();
}

bool TTimerBeatEaser::IsBeatToBeProcessed() {
  const uint32_t now = GetSystemTickCount();
  const uint32_t elapsed = now - last_;
  if (elapsed < interval_ && !pending_) return false;
  last_ = now;
  pending_ = false;
  return true;
}
