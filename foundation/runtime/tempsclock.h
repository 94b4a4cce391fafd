#pragma once
// Where time values get "now" and the local-time rules. Both are injectable
// so that tests never depend on, nor change, the machine's clock or zone.
//
// The objects installed are not owned: the caller keeps them alive until it
// installs another one or nullptr (which restores the system's own).

#include <cstdint>

// The current UTC time.
class TClockSource {
 public:
  virtual ~TClockSource() = default;
  // Seconds since 1970-01-01 00:00:00 UTC, with fraction.
  virtual double NowUtcSecs() const = 0;
};

// The local-time rules: the offset in force at a given instant, summer and
// winter alike.
class TTimeZoneRules {
 public:
  virtual ~TTimeZoneRules() = default;
  // Local time minus UTC, in seconds (+3600 for Central European winter time),
  // at the UTC instant utcSecs (whole seconds since 1970).
  virtual int32_t OffsetAtUtc(int64_t utcSecs) const = 0;
};

void SetClockSource(const TClockSource* clock);
const TClockSource& GetClockSource();
void SetTimeZoneRules(const TTimeZoneRules* rules);
const TTimeZoneRules& GetTimeZoneRules();
// What was installed; null while the system's own serves.
const TClockSource* InstalledClockSource();
const TTimeZoneRules* InstalledTimeZoneRules();

// Seconds since 1970 of the current UTC time, from the installed clock.
double NowUtcSecs();

// The local seconds count of a UTC instant, by the rules in force then.
double LocalSecsFromUtc(double utcSecs);
// The UTC instant of a local seconds count. A local time that occurs twice
// (the hour repeated when summer time ends) gives the earlier instant; one
// that does not occur (the hour skipped when it begins) is read with the
// offset in force before the change, so 02:30 becomes 03:30 summer time.
double UtcSecsFromLocal(double localSecs);

// Re-reads the system's zone information (after the zone or the clock was
// changed from outside). Injected rules are not affected.
void RefreshSystemTimeZone();
