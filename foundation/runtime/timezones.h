#pragma once
// The time-zone list of the settings pages: 35 built-in zones, and zone
// records read from the file "timezones.dat" in the program folder.
//
// A record of the file, all little-endian, texts in the binary string form
// (signed 16-bit length, the bytes, one zero byte):
//   name, offset (32-bit float, hours east), daylight flag (int32),
//   daylight rule (eight uint16: year, month, day of week, day, hour,
//   minute, second, milliseconds), a 32-bit value, standard rule (eight
//   uint16), two texts.
// A record read from the file is identified by its offset in the file.

#include <cstdint>
#include <cstdio>

#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"

template <class T>
class VectorS;
class TStringErr;

class TTimezone {
 public:
  int32_t id = -1;     // built-in: position counted from 1; file: record offset
  DString name;        // display text, offset spelled out
  float offset = 0.0f;  // local standard time minus UTC, hours (5.75 for +5:45)
  int32_t daylight = 0;
  TSystemTime daylightRule;  // when summer time begins
  int32_t value = 0;         // carried, not interpreted
  TSystemTime standardRule;  // when it ends
  DString text1;
  DString text2;

  TTimezone() = default;
  TTimezone(int32_t id, const char* name, float offset);

  // The daylight flag is set and neither rule is empty (a rule is empty when
  // its year, month and day are all 0).
  bool SupportsDaylightSave() const;

  // Reads (writing false) or writes one record at the current position of
  // `f`. The identifier first becomes that position. Reading checks every
  // length; false with the reason in `err` (when given) for a truncated or
  // corrupt record or a failed write; this zone is then unchanged when
  // reading.
  bool OnSync(FILE* f, bool writing, TStringErr* err = nullptr);
};

class TTimezones {
 public:
  // Empties the list and appends the 35 built-in zones in order. True.
  static bool GetList(VectorS<TTimezone>& list);
  // The built-in zone with that identifier; false (zone unchanged) when none.
  static bool GetTimezone(TTimezone& zone, int identifier);

  // "timezones.dat" in the program folder; returns whether it exists.
  static bool GetFilename(DString& name);
  // Appends the records of the file (the list is not emptied first). False
  // when the file cannot be opened, or, with the reason in `err`, when a
  // record is truncated or corrupt: the records before it stay appended.
  static bool GetListFromFile(VectorS<TTimezone>& list, TStringErr* err = nullptr);
  static bool GetListFromFile(const char* path, VectorS<TTimezone>& list, TStringErr* err = nullptr);
  // Reads the record at `position` (a record's identifier). False when the
  // file cannot be opened, the position is outside it, or the record is bad.
  static bool GetTimezoneFromFile(TTimezone& zone, int position, TStringErr* err = nullptr);
  static bool GetTimezoneFromFile(const char* path, TTimezone& zone, int position, TStringErr* err = nullptr);
};

// Moves `time` to the n-th `weekday` (0 Sunday to 6 Saturday) of its month,
// keeping year, month and time of day; an n past the last such weekday
// gives the last one (n = 5 means the last), an n below 1 the first.
void Calculate_NthOccurrenceOfWeekday(TTemps& time, int n, int weekday);

// Whether `time` lies in the summer-time period of the zone: false unless
// the zone supports it. A rule whose year is 0 recurs yearly (its day field
// is the week of the month, 5 the last) and is taken in the year of `time`.
// A period that spans the turn of the year is handled.
bool IsDaylightSave(const TTemps& time, const TTimezone& zone);
