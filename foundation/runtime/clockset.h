#pragma once
// Setting the PC clock, the GPS-kept clock, and the program's time zone.
//
// Setting the PC clock goes through platform/clock.h, which refuses unless
// clock setting is enabled; tests never enable it.
//
// The time zone chosen in the settings is the program's own: it installs
// time-zone rules (tempsclock.h) that every local-time conversion of the
// program follows, and never changes the machine's zone, which on this
// system belongs to its administrator.

#include <cstdint>

#include "foundation/runtime/temps.h"

// ---- PC clock ----

// Sets the system's UTC clock from the calendar fields (whole seconds, the
// fraction truncated to milliseconds), then reads the local-time rules again
// (Calcula_Hora_Local) whatever the outcome. True when the clock was set; a
// refusal is logged.
bool Set_Hora_PC(const TTempsUTC& time);
// The same through TTempsUTC(time); a null count is refused.
bool Set_Hora_PC(const TTemps64_UTC& time);
// A local time, turned into UTC by the rules in force on its date.
bool Set_Hora_PC(const TTempsLocal& time);

// ---- GPS-kept clock ----
// Once a GPS time has been accepted as reference, "now" is that time plus
// the whole seconds of ticks (GetTickCountAdv) elapsed since, whatever the
// PC clock says.

// Offers a GPS time (UTC calendar time) as reference. It replaces the
// reference only when there is none yet or the kept clock is more than 20 s
// away from it. A time that is not valid (Es_Valido) is ignored.
void AutoAjusta_HoraGPS(const TTemps& gpsTime);
// Sets `time` to the GPS-kept current time; to the system's current UTC time
// while there is no reference.
void Set_AhoraGPS(TTemps64_UTC& time);
// The network time when the network time service has one, else
// Set_AhoraGPS.
void Set_AhoraNTPGPS(TTemps64_UTC& time);

// The network time service lives above this layer and registers itself
// here: it gives seconds since 1970, 0 when it has none. Without one, no
// network time is asked for.
using TNetworkTimeFn = uint32_t (*)();
void SetNetworkTimeSource(TNetworkTimeFn fn);
TNetworkTimeFn GetNetworkTimeSource();

// Forgets the GPS reference (the kept clock falls back to the system time).
// For tests.
void ResetGpsClockForTests();

// ---- Time zone ----

// The standard offset of the local-time rules in force: bias = UTC minus
// local standard time, in whole minutes (as seconds); daylight: the rules
// change the offset during the year. Always true.
bool Get_HoraLocal_Data(TDifTemps& bias, bool& daylight);
// Makes local standard time UTC minus `bias` (whole minutes, rounded as
// TDifTemps::Minutos does) for the program, keeping the summer-time changes
// of the rules in force before, then reads the rules again.
void Set_HoraLocal_Dif(TDifTemps bias);
// The daylight switch of the settings; it changes nothing.
void Set_HoraLocal_Verano(bool daylight);
// Records the zone identifier and the daylight flag and makes local time
// UTC minus biasSeconds all year round. Returns daylight.
bool Set_HoraLocal_ID(int zone, bool daylight, int biasSeconds);
// The zone identifier recorded by Set_HoraLocal_ID (-1 before), and its
// daylight flag.
int Get_HoraLocal_ID(bool* daylight = nullptr);
