// Fuzz target of the readers of dates, times and durations in text: every
// form is read from the same text. Dates read must lie in the ranges their
// readers check, and the GPX, ISO 8601 and duration forms must be stable:
// writing what was read and reading it again writes the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"

namespace {

void DayMonth(const TTemps& t) {
  if (t.dia < 1 || t.dia > 31 || t.mes < 1 || t.mes > 12) std::abort();
}

// A calendar time that the text forms can write and read back.
bool Writable(const TTemps& t) {
  return t.anyo >= 1601 && t.anyo <= 9999 && t.mes >= 1 && t.mes <= 12 && t.dia >= 1 && t.dia <= 28 &&
         t.hora >= 0 && t.hora <= 23 && t.minuto >= 0 && t.minuto <= 59 && t.segundo >= 0 && t.segundo < 59;
}

void StableGpx(const TTemps& t) {
  if (!Writable(t)) return;
  const DString first = Set_Temps_GPX(t, true);
  TTemps back;
  if (!Lee_Temps_GPX(first.c_str(), back)) std::abort();
  if (Set_Temps_GPX(back, true) != first) std::abort();
  TTemps iso;
  if (!iso.Lee_ISO8601(first.c_str()) || Set_Temps_GPX(iso, true) != first) std::abort();
}

void StableDuration(const TDifTemps& d) {
  if (!std::isfinite(d.segs) || std::fabs(d.segs) > 1e9) return;
  DString first;
  d.A_str_Hora(first, true, true, true, true, false);
  TDifTemps back;
  if (!back.Lee_Hora(first.c_str())) std::abort();
  DString second;
  back.A_str_Hora(second, true, true, true, true, false);
  if (second != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* s = text.c_str();  // a NUL inside ends the text

  TTemps t;
  if (Lee_Temps_GPX(s, t)) StableGpx(t);
  TTemps iso;
  if (iso.Lee_ISO8601(s)) StableGpx(iso);
  using Reader = bool (TTemps::*)(const char*);
  for (Reader read : {&TTemps::Lee_Fecha_aaaa_mm_dd, &TTemps::Lee_Fecha_aaaammdd, &TTemps::Lee_Fecha_aaaammddhhmmss,
                      &TTemps::Lee_Fecha_dd_mm_aaaa}) {
    TTemps date;
    if ((date.*read)(s)) DayMonth(date);
  }
  TTemps b;
  if (b.Lee_Fecha_aaaa_mm_dd_hora(s)) DayMonth(b);
  TTemps other;
  (void)other.Lee_Hora(s);
  (void)other.Lee_Fecha_mm_aa(s);
  (void)other.Lee_Fecha_mmm_aa(s);
  (void)other.Lee_Fecha_mmm_aaaa(s);
  (void)other.Lee_Fecha_mmm_Hora(s);
  (void)other.Lee_Fecha_mm_aa_Hora(s);
  (void)other.Lee_Fecha_X(s);
  int month = 0;
  if (Mes_a_int(s, month) && (month < 0 || month > 12)) std::abort();
  // Whatever was read can be shown.
  DString shown;
  other.A_str_dd_mmm_aaaa__hora(shown);
  other.A_str_ISO8601_RFC822(shown);

  TDifTemps dur;
  if (dur.Lee_Hora(s)) StableDuration(dur);
  dur.A_str_Simple(shown, 2);
  dur.A_str_2Puntos(shown, true, 3);
  return 0;
}
