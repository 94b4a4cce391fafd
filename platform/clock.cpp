#include "platform/clock.h"

#include <cerrno>
#include <ctime>

#include <atomic>

namespace platform {
namespace {
std::atomic<bool> g_enabled{false};
}

void SetClockSettingEnabled(bool enabled) { g_enabled.store(enabled); }

bool ClockSettingEnabled() { return g_enabled.load(); }

ClockSetResult SetSystemClockUtc(int64_t secs, int millis, int* sysError) {
  if (sysError) *sysError = 0;
  if (!g_enabled.load()) return ClockSetResult::Disabled;
  // Before 1970 or with a bad fraction the system would either refuse or
  // land somewhere unintended.
  if (secs <= 0 || millis < 0 || millis > 999) return ClockSetResult::Invalid;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(secs);
  ts.tv_nsec = static_cast<long>(millis) * 1000000L;
  if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
    if (sysError) *sysError = errno;
    return ClockSetResult::Refused;
  }
  return ClockSetResult::Ok;
}

}  // namespace platform
