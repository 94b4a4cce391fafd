#pragma once
// Setting the computer's clock. Changing the machine's time affects every
// program on it, so it stays refused until a setting enables it (off by
// default); and it needs the privilege to set the system time.

#include <cstdint>

namespace platform {

enum class ClockSetResult {
  Ok = 0,
  Disabled,  // clock setting is not enabled
  Invalid,   // the time given is not a valid instant
  Refused,   // the system refused (no privilege, or another error)
};

// The setting that allows SetSystemClockUtc; off at start.
void SetClockSettingEnabled(bool enabled);
bool ClockSettingEnabled();

// Sets the system's UTC clock to `secs` seconds plus `millis` milliseconds
// since 1970-01-01 00:00:00 UTC. The reason of a refusal by the system (an
// errno value) goes to `sysError` when given.
ClockSetResult SetSystemClockUtc(int64_t secs, int millis, int* sysError = nullptr);

}  // namespace platform
