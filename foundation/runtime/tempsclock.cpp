#include "foundation/runtime/tempsclock.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace {

class TSystemClock final : public TClockSource {
 public:
  double NowUtcSecs() const override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
  }
};

class TSystemZone final : public TTimeZoneRules {
 public:
  int32_t OffsetAtUtc(int64_t utcSecs) const override {
    const time_t t = static_cast<time_t>(utcSecs);
    tm parts{};
    if (!localtime_r(&t, &parts)) return 0;
    return static_cast<int32_t>(parts.tm_gmtoff);
  }
};

const TSystemClock kSystemClock;
const TSystemZone kSystemZone;
std::atomic<const TClockSource*> gClock{nullptr};
std::atomic<const TTimeZoneRules*> gZone{nullptr};

inline int64_t FloorSecs(double s) { return static_cast<int64_t>(std::floor(s)); }

}  // namespace

void SetClockSource(const TClockSource* clock) { gClock.store(clock); }

const TClockSource& GetClockSource() {
  const TClockSource* c = gClock.load();
  return c ? *c : kSystemClock;
}

void SetTimeZoneRules(const TTimeZoneRules* rules) { gZone.store(rules); }

const TClockSource* InstalledClockSource() { return gClock.load(); }
const TTimeZoneRules* InstalledTimeZoneRules() { return gZone.load(); }

const TTimeZoneRules& GetTimeZoneRules() {
  const TTimeZoneRules* z = gZone.load();
  return z ? *z : kSystemZone;
}

double NowUtcSecs() { return GetClockSource().NowUtcSecs(); }

double LocalSecsFromUtc(double utcSecs) {
  if (!std::isfinite(utcSecs)) return utcSecs;
  return utcSecs + GetTimeZoneRules().OffsetAtUtc(FloorSecs(utcSecs));
}

double UtcSecsFromLocal(double localSecs) {
  if (!std::isfinite(localSecs)) return localSecs;
  const TTimeZoneRules& z = GetTimeZoneRules();
  // The offsets in force a day before and a day after bracket any change
  // near this time (zones change at most once within two days).
  const int64_t l = FloorSecs(localSecs);
  const int32_t before = z.OffsetAtUtc(l - 86400);
  const int32_t after = z.OffsetAtUtc(l + 86400);
  const bool beforeFits = z.OffsetAtUtc(l - before) == before;
  const bool afterFits = z.OffsetAtUtc(l - after) == after;
  int32_t offset = before;
  if (beforeFits && afterFits)
    offset = before > after ? before : after;  // the larger offset is the earlier instant
  else if (afterFits)
    offset = after;
  return localSecs - offset;
}

void RefreshSystemTimeZone() { tzset(); }
