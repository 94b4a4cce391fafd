#include "foundation/runtime/clockset.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/dstring.h"
#include "platform/clock.h"

namespace {

// ---- PC clock ----

bool SetClockFromSecs(double secs1970, const char* who) {
  platform::ClockSetResult r = platform::ClockSetResult::Invalid;
  int sysError = 0;
  if (secs1970 > 0.01 && std::isfinite(secs1970)) {
    const double whole = std::floor(secs1970);
    // A small allowance keeps 9.3 (read from a float) from becoming 9.299.
    int ms = static_cast<int>(std::floor((secs1970 - whole) * 1000.0 + 1e-3));
    if (ms > 999) ms = 999;
    r = platform::SetSystemClockUtc(static_cast<int64_t>(whole), ms, &sysError);
  }
  Calcula_Hora_Local();
  if (r == platform::ClockSetResult::Ok) return true;
  DString text;
  text << who << ": PC clock not set: ";
  switch (r) {
    case platform::ClockSetResult::Disabled: text << "clock setting is not enabled"; break;
    case platform::ClockSetResult::Invalid: text << "invalid time"; break;
    default: text << "refused by the system, errno " << sysError; break;
  }
  LogC(text);
  return false;
}

// ---- GPS-kept clock ----

// Reference and tick stamp are read and written together, so a reader never
// pairs a new reference with an old stamp.
std::mutex g_gpsLock;
double g_gpsRef = 0.0;
uint32_t g_gpsTicks = 0;
std::atomic<TNetworkTimeFn> g_networkTime{nullptr};

double GpsNow() {
  double ref;
  uint32_t stamp;
  {
    std::lock_guard<std::mutex> l(g_gpsLock);
    ref = g_gpsRef;
    stamp = g_gpsTicks;
  }
  if (!(ref > 1.0)) return NowUtcSecs();
  // Unsigned: a tick counter that wrapped still gives the elapsed time.
  const uint32_t elapsed = GetTickCountAdv() - stamp;
  return ref + static_cast<double>(elapsed / 1000u);
}

// ---- Time zone ----

constexpr int64_t kQuarterYear = 91 * 86400;

// Offsets at five instants spread over a year around t: the least is the
// standard offset (summer time only ever adds), and they differ when the
// rules change during the year.
void OffsetsAround(const TTimeZoneRules& rules, int64_t t, int32_t& standard, bool& changes) {
  standard = rules.OffsetAtUtc(t);
  changes = false;
  for (int k = -2; k <= 2; ++k) {
    if (k == 0) continue;
    const int32_t o = rules.OffsetAtUtc(t + k * kQuarterYear);
    if (o != standard) changes = true;
    if (o < standard) standard = o;
  }
}

// The program's zone: a standard offset of its own, plus the summer-time
// shift of the rules that were in force when it was chosen (when kept).
class TProgramZoneRules final : public TTimeZoneRules {
 public:
  std::atomic<int32_t> standard{0};
  std::atomic<const TTimeZoneRules*> daylightFrom{nullptr};
  // The standard offset of daylightFrom, measured once when it was chosen.
  std::atomic<int32_t> baseStandard{0};

  int32_t OffsetAtUtc(int64_t utcSecs) const override {
    int32_t off = standard.load();
    if (const TTimeZoneRules* base = daylightFrom.load()) off += base->OffsetAtUtc(utcSecs) - baseStandard.load();
    return off;
  }
};

TProgramZoneRules g_programZone;
std::atomic<int> g_zoneId{-1};
std::atomic<bool> g_zoneDaylight{false};

}  // namespace

bool Set_Hora_PC(const TTempsUTC& time) { return SetClockFromSecs(time.Segs1970(), "Set_Hora_PC"); }

bool Set_Hora_PC(const TTemps64_UTC& time) {
  // TTempsUTC(TTemps64_UTC) turns a count of 0.01 or less into the null time.
  return Set_Hora_PC(TTempsUTC(time));
}

bool Set_Hora_PC(const TTempsLocal& time) {
  TTempsUTC utc;
  Pasa_a_UTC(time, utc);
  return SetClockFromSecs(utc.Segs1970(), "Set_Hora_PC local");
}

void AutoAjusta_HoraGPS(const TTemps& gpsTime) {
  if (!gpsTime.Es_Valido()) return;
  const double gps = gpsTime.Segs1970();
  std::lock_guard<std::mutex> l(g_gpsLock);
  if (g_gpsRef > 1.0) {
    const uint32_t elapsed = GetTickCountAdv() - g_gpsTicks;
    const TTempsUTC now(TTemps64_UTC(g_gpsRef + static_cast<double>(elapsed / 1000u)));
    const TDifTemps d = now - gpsTime;
    if (d.AbsSegs() <= 20.0) return;
  }
  g_gpsRef = gps;
  g_gpsTicks = GetTickCountAdv();
}

void Set_AhoraGPS(TTemps64_UTC& time) { time.segs = GpsNow(); }

void Set_AhoraNTPGPS(TTemps64_UTC& time) {
  const TNetworkTimeFn fn = g_networkTime.load();
  const uint32_t secs = fn ? fn() : 0;
  if (secs != 0)
    time.segs = static_cast<double>(secs);
  else
    Set_AhoraGPS(time);
}

void SetNetworkTimeSource(TNetworkTimeFn fn) { g_networkTime.store(fn); }
TNetworkTimeFn GetNetworkTimeSource() { return g_networkTime.load(); }

void ResetGpsClockForTests() {
  std::lock_guard<std::mutex> l(g_gpsLock);
  g_gpsRef = 0.0;
  g_gpsTicks = 0;
}

bool Get_HoraLocal_Data(TDifTemps& bias, bool& daylight) {
  const int64_t now = static_cast<int64_t>(std::floor(NowUtcSecs()));
  int32_t standard = 0;
  OffsetsAround(GetTimeZoneRules(), now, standard, daylight);
  bias.Set_Minutos(-(standard / 60));
  return true;
}

void Set_HoraLocal_Dif(TDifTemps bias) {
  const TTimeZoneRules* current = &GetTimeZoneRules();
  const TTimeZoneRules* base = current == &g_programZone ? g_programZone.daylightFrom.load() : current;
  const int32_t standard = -bias.Minutos() * 60;
  int32_t baseStandard = 0;
  bool changes = false;
  if (base) OffsetsAround(*base, static_cast<int64_t>(std::floor(NowUtcSecs())), baseStandard, changes);
  // Stores ordered so that a reader on another thread sees at worst the
  // old zone or the new standard offset without summer time for one call.
  g_programZone.daylightFrom.store(nullptr);
  g_programZone.standard.store(standard);
  g_programZone.baseStandard.store(baseStandard);
  if (changes) g_programZone.daylightFrom.store(base);
  SetTimeZoneRules(&g_programZone);
  Calcula_Hora_Local();
}

void Set_HoraLocal_Verano(bool) {}

bool Set_HoraLocal_ID(int zone, bool daylight, int biasSeconds) {
  g_zoneId.store(zone);
  g_zoneDaylight.store(daylight);
  g_programZone.standard.store(-biasSeconds);
  g_programZone.daylightFrom.store(nullptr);
  SetTimeZoneRules(&g_programZone);
  return daylight;
}

int Get_HoraLocal_ID(bool* daylight) {
  if (daylight) *daylight = g_zoneDaylight.load();
  return g_zoneId.load();
}
