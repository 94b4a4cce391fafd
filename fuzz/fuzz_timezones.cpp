// Fuzz target of the time-zone file "timezones.dat": the records listed,
// each checked against its documented ranges, found again by its position,
// asked whether summer time applies on a few dates, and written back by the
// record writer: what it writes must read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/runtime/timezones.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "fuzz_scratch.h"

namespace {

bool SameRule(const TSystemTime& a, const TSystemTime& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
         a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond &&
         a.wMilliseconds == b.wMilliseconds;
}

bool Same(const TTimezone& a, const TTimezone& b) {
  return a.name == b.name && a.offset == b.offset && a.daylight == b.daylight && a.value == b.value &&
         SameRule(a.daylightRule, b.daylightRule) && SameRule(a.standardRule, b.standardRule) &&
         a.text1 == b.text1 && a.text2 == b.text2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  const std::string path = fuzz::ScratchFile("timezones.dat", data, size);
  VectorS<TTimezone> list(10, 10);
  TStringErr_i err;
  if (!TTimezones::GetListFromFile(path.c_str(), list, &err) && err.IsEmpty()) std::abort();

  FILE* out = std::tmpfile();
  if (!out) std::abort();
  for (int i = 0; i < list.Numero() && i < 256; ++i) {
    const TTimezone& z = list[i];
    if (!std::isfinite(z.offset) || std::fabs(z.offset) > 24.0f) std::abort();
    TTimezone again;
    if (!TTimezones::GetTimezoneFromFile(path.c_str(), again, z.id, &err) || !Same(z, again)) std::abort();
    for (int month : {1, 4, 7, 10, 12}) (void)IsDaylightSave(TTemps(2024, month, 15, 12, 0, 0), z);
    TTimezone copy = z;
    if (!copy.OnSync(out, true, &err)) std::abort();
  }
  std::rewind(out);
  for (int i = 0; i < list.Numero() && i < 256; ++i) {
    TTimezone back;
    if (!back.OnSync(out, false, &err) || !Same(list[i], back)) std::abort();
  }
  std::fclose(out);
  return 0;
}
