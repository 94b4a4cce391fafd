#include "foundation/runtime/timezones.h"

#include <sys/stat.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"
#include "platform/folders.h"

namespace {

struct TBuiltinZone {
  const char* name;
  float offset;
};

// Names are UTF-8, as every text of the program.
const TBuiltinZone kZones[] = {
    {"(UTC-12) Eniwetok ", -12.0f},
    {"(UTC-11) Midway Island, Samoa ", -11.0f},
    {"(UTC-10) Hawaii ", -10.0f},
    {"(UTC-9) Alaska ", -9.0f},
    {"(UTC-8) Vancouver, Las Vegas, Tijuana", -8.0f},
    {"(UTC-7) Edmonton, New Mexico, Chihuahua", -7.0f},
    {"(UTC-6) Chicago, Dallas, Guadalajara, Mexico City, Guatemala", -6.0f},
    {"(UTC-5) Antilles, Montr\xC3\xAB" "al, New-York, Panama, Kingston, Quito, Lima", -5.0f},
    {"(UTC-4:30) Caracas", -4.5f},
    {"(UTC-4) Bermuda, La Paz, Santiago", -4.0f},
    {"(UTC-3:30) Terre-Neuve, Saint Pierre et Miquelon", -3.5f},
    {"(UTC-3) Guyane, Groenland, Brasilia, Buenos Aires", -3.0f},
    {"(UTC-2) Atlantic", -2.0f},
    {"(UTC-1) A\xC3\xA7ores, Cabo Verde", -1.0f},
    {"(UTC) Greenwich : Reykjavik, London, Lisboa, Casablanca, Monrovia", 0.0f},
    {"(UTC+1) Paris, Oslo, Barcelona, Sarajevo, Tunis, Brazzaville", 1.0f},
    {"(UTC+2) Helsinki, Kiev, Bucuresti, Athina, Istanbul, Jerusalem, Cairo, Harare, Cape Town", 2.0f},
    {"(UTC+3) R\xC3\xA9union, Mayotte, Moskva, Aden, Addis-Abeba, Antananarivo", 3.0f},
    {"(UTC+3:30) Teheran", 3.5f},
    {"(UTC+4) Abu Dhabi, Erevan ", 4.0f},
    {"(UTC+4:30) Kabul", 4.5f},
    {"(UTC+5) Iekaterinburg, Islamabad, Karachi, Tachkent", 5.0f},
    {"(UTC+5:30)Calcutta, Chennai, Mumbai, New Delhi", 5.5f},
    {"(UTC+5:45) Katmandu", 5.75f},
    {"(UTC+6) Astana, Dhaka, Sri Jayawardenepura, Almaty, Novossibirsk", 6.0f},
    {"(UTC+6:30) Rangoon", 6.5f},
    {"(UTC+7) Bangkok, Hanoi, Jakarta, Krasnoyarsk", 7.0f},
    {"(UTC+8) Beijing, Chongqing, Hong Kong, Urumqi, Kuala Lumpur, Singapore, Taipei, Perth", 8.0f},
    {"(UTC+9) Seoul, Osaka, Sapporo, Tokyo, Iakoutsk", 9.0f},
    {"(UTC+9:30) Darwin, Adelaide", 9.5f},
    {"(UTC+10) Vladivostok, Guam, Port Moresby, Canberra, Melbourne, Sydney, Brisbane", 10.0f},
    {"(UTC+11) Magadan, Salomon Islands, Nouvelle Caledonie", 11.0f},
    {"(UTC+12) Fiji, Kamtchatka, Marshall", 12.0f},
    {"(UTC+12) Auckland, Wellington", 12.0f},
    {"(UTC+13) Nuku'alofa", 13.0f},
};
constexpr int kZoneCount = sizeof(kZones) / sizeof(kZones[0]);
static_assert(kZoneCount == 35);

// ---- Record reading and writing ----

// Why a read stopped: the end came too early, or a value is impossible.
using ReadFail = platform::ByteFail;

// The fields between a record's name and its texts: offset, daylight flag,
// daylight rule, value, standard rule.
constexpr size_t kFixedBytes = 4 + 4 + 16 + 4 + 16;

void ReadRule(platform::ByteReader& r, TSystemTime& st) {
  st.wYear = r.U16();
  st.wMonth = r.U16();
  st.wDayOfWeek = r.U16();
  st.wDay = r.U16();
  st.wHour = r.U16();
  st.wMinute = r.U16();
  st.wSecond = r.U16();
  st.wMilliseconds = r.U16();
}

struct TRecordReader {
  FILE* f;
  ReadFail fail = ReadFail::None;

  bool Bytes(void* out, size_t n) {
    if (fail != ReadFail::None) return false;
    if (n && std::fread(out, 1, n, f) != n) fail = ReadFail::Truncated;
    return fail == ReadFail::None;
  }
  void Fixed(TTimezone& z) {
    uint8_t b[kFixedBytes];
    if (!Bytes(b, sizeof b)) return;
    platform::ByteReader r(b, sizeof b);
    z.offset = r.F32();
    z.daylight = r.I32();
    ReadRule(r, z.daylightRule);
    z.value = r.I32();
    ReadRule(r, z.standardRule);
  }
  void Text(DString& out);
};

bool IsUtf8(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    size_t extra;
    if (c < 0x80)
      extra = 0;
    else if ((c & 0xE0) == 0xC0)
      extra = 1;
    else if ((c & 0xF0) == 0xE0)
      extra = 2;
    else if ((c & 0xF8) == 0xF0)
      extra = 3;
    else
      return false;
    if (i + extra >= n && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

void TRecordReader::Text(DString& out) {
  uint8_t n[2];
  if (!Bytes(n, 2)) return;
  const int16_t len = static_cast<int16_t>(platform::LoadLE16(n));
  if (len < 0) {
    fail = ReadFail::Corrupt;
    return;
  }
  std::string bytes(static_cast<size_t>(len) + 1, '\0');
  if (!Bytes(bytes.data(), bytes.size())) return;
  if (bytes.back() != '\0' || std::memchr(bytes.data(), 0, len) != nullptr) {
    fail = ReadFail::Corrupt;
    return;
  }
  bytes.pop_back();
  const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
  if (IsUtf8(u, bytes.size())) {
    out = bytes.c_str();
    return;
  }
  // Texts written on Windows are 8-bit Latin text.
  std::string utf8;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out = utf8.c_str();
}

struct TRecordWriter {
  FILE* f;
  bool ok = true;

  void Bytes(const void* p, size_t n) {
    if (ok && n && std::fwrite(p, 1, n, f) != n) ok = false;
  }
  void U16(uint16_t v) {
    unsigned char b[2];
    platform::StoreLE16(b, v);
    Bytes(b, 2);
  }
  void U32(uint32_t v) {
    unsigned char b[4];
    platform::StoreLE32(b, v);
    Bytes(b, 4);
  }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void Rule(const TSystemTime& st) {
    for (uint16_t v : {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond,
                       st.wMilliseconds})
      U16(v);
  }
  void Text(const DString& t) {
    const int n = t.strlen();
    if (n > 32767) {
      ok = false;
      return;
    }
    U16(static_cast<uint16_t>(n));
    Bytes(t.c_str(), static_cast<size_t>(n) + 1);
  }
};

bool RuleIsEmpty(const TSystemTime& st) { return st.wYear == 0 && st.wMonth == 0 && st.wDay == 0; }

// A rule that a calendar time can hold: an empty rule, or month 1 to 12,
// weekday 0 to 6 and a time of day.
bool RuleIsSound(const TSystemTime& st) {
  if (RuleIsEmpty(st)) return true;
  return st.wMonth >= 1 && st.wMonth <= 12 && st.wDayOfWeek <= 6 && st.wDay <= 31 && st.wHour <= 23 &&
         st.wMinute <= 59 && st.wSecond <= 59 && st.wMilliseconds <= 999;
}

bool SetErr(TStringErr* err, const char* message) {
  if (err) err->Set(TStringErr::eGenericError, nullptr, message);
  return false;
}

bool ReportReadFailure(TStringErr* err, const char* path, long offset, ReadFail why) {
  if (!err) return false;
  DString m;
  m << (why == ReadFail::Truncated ? "Truncated" : "Corrupt") << " time-zone record at offset "
    << static_cast<int>(offset);
  if (path) m << " of " << path;
  err->Set(TStringErr::eGenericError, nullptr, m.c_str());
  return false;
}

// One record at the current position into z (whose identifier becomes that
// position); z is left partly filled on failure.
ReadFail ReadRecord(FILE* f, long pos, TTimezone& z) {
  z.id = static_cast<int32_t>(pos);
  TRecordReader r{f};
  r.Text(z.name);
  r.Fixed(z);
  r.Text(z.text1);
  r.Text(z.text2);
  if (r.fail == ReadFail::None &&
      (!std::isfinite(z.offset) || std::fabs(z.offset) > 24.0f || !RuleIsSound(z.daylightRule) ||
       !RuleIsSound(z.standardRule)))
    r.fail = ReadFail::Corrupt;
  return r.fail;
}

std::string ZoneFilePath() { return platform::ProgramFolder() + "/timezones.dat"; }

// The size of an open file; -1 when unknown or beyond 32-bit positions.
long FileSizeOf(FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || st.st_size > INT32_MAX) return -1;
  return static_cast<long>(st.st_size);
}

}  // namespace

TTimezone::TTimezone(int32_t identifier, const char* text, float hours)
    : id(identifier), name(text), offset(hours) {}

bool TTimezone::SupportsDaylightSave() const {
  return daylight != 0 && !RuleIsEmpty(daylightRule) && !RuleIsEmpty(standardRule);
}

bool TTimezone::OnSync(FILE* f, bool writing, TStringErr* err) {
  const long pos = std::ftell(f);
  if (pos < 0 || pos > INT32_MAX) return SetErr(err, "Time-zone file position out of range");
  if (writing) {
    id = static_cast<int32_t>(pos);
    TRecordWriter w{f};
    w.Text(name);
    w.F32(offset);
    w.U32(static_cast<uint32_t>(daylight));
    w.Rule(daylightRule);
    w.U32(static_cast<uint32_t>(value));
    w.Rule(standardRule);
    w.Text(text1);
    w.Text(text2);
    return w.ok ? true : SetErr(err, "Time-zone record could not be written");
  }
  TTimezone z;
  const ReadFail why = ReadRecord(f, pos, z);
  if (why != ReadFail::None) return ReportReadFailure(err, nullptr, pos, why);
  *this = z;
  return true;
}

bool TTimezones::GetList(VectorS<TTimezone>& list) {
  list.Vacia();
  for (int i = 0; i < kZoneCount; ++i) list.Anyade(TTimezone(i + 1, kZones[i].name, kZones[i].offset), -1);
  return true;
}

bool TTimezones::GetTimezone(TTimezone& zone, int identifier) {
  if (identifier < 1 || identifier > kZoneCount) return false;
  zone = TTimezone(identifier, kZones[identifier - 1].name, kZones[identifier - 1].offset);
  return true;
}

bool TTimezones::GetFilename(DString& name) {
  const std::string path = ZoneFilePath();
  name = path.c_str();
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TTimezones::GetListFromFile(VectorS<TTimezone>& list, TStringErr* err) {
  return GetListFromFile(ZoneFilePath().c_str(), list, err);
}

bool TTimezones::GetListFromFile(const char* path, VectorS<TTimezone>& list, TStringErr* err) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const long size = FileSizeOf(f);
  if (size < 0) {
    std::fclose(f);
    return SetErr(err, "Time-zone file too large");
  }
  bool ok = true;
  for (long at = std::ftell(f); at >= 0 && at < size; at = std::ftell(f)) {
    TTimezone z;
    const ReadFail why = ReadRecord(f, at, z);
    if (why != ReadFail::None) {
      ok = ReportReadFailure(err, path, at, why);
      break;
    }
    list.Anyade(z, -1);
  }
  std::fclose(f);
  return ok;
}

bool TTimezones::GetTimezoneFromFile(TTimezone& zone, int position, TStringErr* err) {
  return GetTimezoneFromFile(ZoneFilePath().c_str(), zone, position, err);
}

bool TTimezones::GetTimezoneFromFile(const char* path, TTimezone& zone, int position, TStringErr* err) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const long size = FileSizeOf(f);
  bool ok;
  if (position < 0 || size < 0 || position >= size || std::fseek(f, position, SEEK_SET) != 0) {
    ok = SetErr(err, "Time-zone record position outside the file");
  } else {
    TTimezone z;
    const ReadFail why = ReadRecord(f, position, z);
    ok = why == ReadFail::None ? true : ReportReadFailure(err, path, position, why);
    if (ok) zone = z;
  }
  std::fclose(f);
  return ok;
}

void Calculate_NthOccurrenceOfWeekday(TTemps& time, int n, int weekday) {
  const int days = TTemps::Dias_del_Mes(time.mes, time.anyo);
  if (days < 0) return;
  time.dia = 1;
  const int w = time.Dia_Semana() % 7;  // Monday 1 .. Sunday 7 to Sunday 0
  int f = w > weekday ? w - weekday : weekday - w;
  if (weekday < w) f = 7 - f;
  if (n < 1) n = 1;
  int day = 1 + f + 7 * (n - 1);
  while (day > days) day -= 7;
  time.dia = day;
}

bool IsDaylightSave(const TTemps& time, const TTimezone& zone) {
  if (!zone.SupportsDaylightSave()) return false;
  TTemps start;
  TTemps end;
  start.Lee_Systemtime(zone.daylightRule);
  end.Lee_Systemtime(zone.standardRule);
  if (zone.daylightRule.wYear == 0) {
    start.anyo = time.anyo;
    end.anyo = time.anyo;
    Calculate_NthOccurrenceOfWeekday(start, zone.daylightRule.wDay, zone.daylightRule.wDayOfWeek);
    Calculate_NthOccurrenceOfWeekday(end, zone.standardRule.wDay, zone.standardRule.wDayOfWeek);
  }
  if (start < end) return start < time && time < end;
  return time >= start || time <= end;
}
