#include "foundation/runtime/temps.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/runtime/temps_parse.h"
#include "platform/bytes.h"

// H. Hinnant, "chrono-compatible low-level date algorithms".
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

namespace {

// Seconds from 1899-12-30 (the day-count epoch of other programs) to 1970.
constexpr double kPascalEpoch = 2209161600.0;
// Stands for "far away" in differences with a null time.
constexpr double kNullDistance = 268435455.0;


int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The range the platform calendar records cover: 1601-01-01 to 30827-12-31.
const double kMinSecs = static_cast<double>(DaysFromCivil(1601, 1, 1)) * 86400.0;
const double kEndSecs = static_cast<double>(DaysFromCivil(30828, 1, 1)) * 86400.0;

}  // namespace

// ---------------------------------------------------------------- TTemps

TTemps::TTemps(int year, int month, int day, int hour, int minute, int second)
    : dia(day), mes(month), anyo(year), hora(hour), minuto(minute), segundo(static_cast<float>(second)) {
  if (anyo < 100) anyo += anyo < 50 ? 2000 : 1900;
}

TTemps::TTemps(const TTemps64_UTC& t) {
  if (t.segs > 0.01) SetSegs1970(t.segs);
}

void TTemps::CopyFields(const TTemps& t) {
  dia = t.dia;
  mes = t.mes;
  anyo = t.anyo;
  hora = t.hora;
  minuto = t.minuto;
  segundo = t.segundo;
}

void TTemps::Set_Fecha(const TTemps& t) {
  dia = t.dia;
  mes = t.mes;
  anyo = t.anyo;
}

void TTemps::Set_Hora(const TTemps& t) {
  hora = t.hora;
  minuto = t.minuto;
  segundo = t.segundo;
}

void TTemps::Set_NULL() {
  dia = mes = anyo = hora = minuto = 0;
  segundo = 0.0f;
}

void TTemps::Set_Temps_NULL() {
  hora = minuto = 0;
  segundo = 0.0f;
}

bool TTemps::Es_NULL() const {
  return dia == 0 && mes == 0 && anyo == 0 && hora == 0 && minuto == 0 && std::fabs(segundo) < 0.001f;
}

bool TTemps::Es_Valido() const {
  if (anyo < 1971 || anyo > 9998 || mes < 1 || mes > 12) return false;
  if (dia < 1 || dia > Dias_del_Mes(mes, anyo)) return false;
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59) return false;
  return segundo >= 0.0f && segundo <= 60.0f;
}

int TTemps::Dias_del_Mes(int month, int year) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    default: return -1;
  }
}

int TTemps::Dia_Semana() const {
  // 1970-01-01 was a Thursday; floor division keeps earlier dates right too.
  // Whole-second counts are exact here, so no second is added against
  // rounding (which would move the last second of a day into the next one).
  const int64_t days = static_cast<int64_t>(std::floor(Segs1970() / 86400.0));
  const int64_t w = ((days - 3) % 7 + 7) % 7;
  return w == 0 ? 7 : static_cast<int>(w);
}

void TTemps::SetSegs1970(double seconds) {
  if (!std::isfinite(seconds) || seconds < kMinSecs || seconds >= kEndSecs) {
    Set_NULL();
    return;
  }
  const int64_t totalMs = temps_parse::WholeMs(seconds);
  const int64_t days = FloorDiv(totalMs, 86400000);
  int64_t rest = totalMs - days * 86400000;
  CivilFromDays(days, anyo, mes, dia);
  hora = static_cast<int32_t>(rest / 3600000);
  rest %= 3600000;
  minuto = static_cast<int32_t>(rest / 60000);
  rest %= 60000;
  segundo = static_cast<float>(static_cast<double>(rest / 1000) + static_cast<double>(rest % 1000) / 1000.0);
}

double TTemps::Segs1970() const {
  if (Es_NULL()) return 0.0;
  // The checks of the platform calendar record: a field it cannot hold
  // makes the time unconvertible.
  if (anyo < 1601 || anyo > 30827 || mes < 1 || mes > 12) return 0.0;
  if (dia < 1 || dia > Dias_del_Mes(mes, anyo)) return 0.0;
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59) return 0.0;
  // A leap second (60.x) counts as the first second of the next minute.
  if (!(segundo >= 0.0f) || segundo >= 61.0f) return 0.0;
  const double days = static_cast<double>(DaysFromCivil(anyo, mes, dia));
  return days * 86400.0 + hora * 3600.0 + minuto * 60.0 + static_cast<double>(segundo);
}

void TTemps::Lee_Systemtime(const TSystemTime& st) {
  anyo = st.wYear;
  mes = st.wMonth;
  dia = st.wDay;
  hora = st.wHour;
  minuto = st.wMinute;
  segundo = static_cast<float>(st.wSecond + st.wMilliseconds / 1000.0);
}

TSystemTime TTemps::AsSystemTime() const {
  TSystemTime st;
  st.wYear = static_cast<uint16_t>(anyo);
  st.wMonth = static_cast<uint16_t>(mes);
  st.wDay = static_cast<uint16_t>(dia);
  st.wHour = static_cast<uint16_t>(hora);
  st.wMinute = static_cast<uint16_t>(minuto);
  const int64_t ms = temps_parse::WholeMs(segundo);
  st.wSecond = static_cast<uint16_t>(ms / 1000);
  st.wMilliseconds = static_cast<uint16_t>(ms % 1000);
  return st;
}

void TTemps::Normalizate() {
  // Worked in 64 bits: fields read from a damaged record may be anywhere in
  // the 32-bit range, and carrying must not overflow.
  int64_t mi = minuto, h = hora, d = dia, mo = mes, y = anyo;
  if (segundo >= 60.0f && segundo < 1e9f) {
    const int n = static_cast<int>(segundo / 60.0f);
    mi += n;
    segundo -= 60.0f * static_cast<float>(n);
  }
  if (mi >= 60) {
    h += mi / 60;
    mi %= 60;
  }
  if (h >= 24) {
    d += h / 24;
    h %= 24;
  }
  if (h < 0) {
    const int64_t borrow = (-h + 23) / 24;
    d -= borrow;
    h += 24 * borrow;
  }
  auto carryMonths = [&] {
    if (mo >= 13) {
      y += (mo - 1) / 12;
      mo = (mo - 1) % 12 + 1;
    }
  };
  carryMonths();
  // The day steps need a real month to measure against.
  if (mo >= 1 && mo <= 12 && y >= INT32_MIN && y <= INT32_MAX) {
    const int dm = Dias_del_Mes(static_cast<int>(mo), static_cast<int>(y));
    if (d > dm) {
      mo += (d - 1) / dm;
      d = (d - 1) % dm + 1;
      carryMonths();
    }
    if (d < 1) {
      if (--mo < 1) {
        mo = 12;
        --y;
      }
      d += Dias_del_Mes(static_cast<int>(mo), static_cast<int>(y));
    }
  }
  auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
  };
  minuto = clamp32(mi);
  hora = clamp32(h);
  dia = clamp32(d);
  mes = clamp32(mo);
  anyo = clamp32(y);
}

void TTemps::SetInicioIntervalo(EIntervalosTemps kind) {
  switch (kind) {
    case eitAnyo:
      mes = 1;
      [[fallthrough]];
    case eitMes:
      dia = 1;
      [[fallthrough]];
    case eitSemana:
    case eitDia:
      Set_Temps_NULL();
      break;
  }
}

void TTemps::IncreIntervalo(EIntervalosTemps kind) {
  switch (kind) {
    case eitAnyo:
      if (anyo < INT32_MAX) ++anyo;
      break;
    case eitMes:
      if (mes < INT32_MAX && ++mes == 13) {
        mes = 1;
        if (anyo < INT32_MAX) ++anyo;
      }
      break;
    case eitSemana:
      if (dia <= INT32_MAX - 7) dia += 7;
      Normalizate();
      break;
    case eitDia:
      if (dia < INT32_MAX) ++dia;
      Normalizate();
      break;
  }
}

void TTemps::Get_Temps_Pascal(double& days) const {
  const double s = Segs1970();
  days = std::fabs(s) < 0.001 ? 0.0 : (s + kPascalEpoch) / 86400.0;
}

void TTemps::Set_Temps_Pascal(double days) {
  TTemps64_UTC t;
  t.Set_Temps_Pascal(days);
  SetSegs1970(t.segs);
}

bool TTemps::operator==(const TTemps& o) const {
  return anyo == o.anyo && mes == o.mes && dia == o.dia && hora == o.hora && minuto == o.minuto &&
         segundo == o.segundo;
}

bool TTemps::operator<(const TTemps& o) const {
  if (anyo != o.anyo) return anyo < o.anyo;
  if (mes != o.mes) return mes < o.mes;
  if (dia != o.dia) return dia < o.dia;
  if (hora != o.hora) return hora < o.hora;
  if (minuto != o.minuto) return minuto < o.minuto;
  return segundo < o.segundo;
}

TDifTemps TTemps::operator-(const TTemps& b) const {
  const bool an = Es_NULL();
  const bool bn = b.Es_NULL();
  if (an && bn) return TDifTemps(0.0);
  if (an) return TDifTemps(-kNullDistance);
  if (bn) return TDifTemps(kNullDistance);
  return TDifTemps(Segs1970() - b.Segs1970());
}

void TTemps::AddSecs(double d) {
  SetSegs1970(Segs1970() + d);
  Normalizate();
}

TTemps TTemps::operator+(TDifTemps d) const {
  TTemps r(*this);
  r.AddSecs(d.segs);
  return r;
}

TTemps TTemps::operator-(TDifTemps d) const {
  TTemps r(*this);
  r -= d;
  return r;
}

TTemps& TTemps::operator+=(TDifTemps d) {
  AddSecs(d.segs);
  return *this;
}

TTemps& TTemps::operator-=(TDifTemps d) {
  if (std::fabs(d.segs) >= 0.00001) AddSecs(-d.segs);
  return *this;
}

void TTemps::EscribeRegistro(uint8_t out[kRecordSize]) const {
  // The first 8 bytes once held the object's type word; writing zeros keeps
  // the layout without putting a memory address into files.
  std::memset(out, 0, 8);
  platform::StoreLE32(out + 8, static_cast<uint32_t>(dia));
  platform::StoreLE32(out + 12, static_cast<uint32_t>(mes));
  platform::StoreLE32(out + 16, static_cast<uint32_t>(anyo));
  platform::StoreLE32(out + 20, static_cast<uint32_t>(hora));
  platform::StoreLE32(out + 24, static_cast<uint32_t>(minuto));
  platform::StoreLE32(out + 28, std::bit_cast<uint32_t>(segundo));
}

void TTemps::LeeRegistro(const uint8_t in[kRecordSize]) {
  platform::ByteReader r(in, kRecordSize);
  r.Skip(8);
  dia = r.I32();
  mes = r.I32();
  anyo = r.I32();
  hora = r.I32();
  minuto = r.I32();
  segundo = r.F32();
}

bool Mismo_Dia(const TTemps& a, const TTemps& b) { return a.dia == b.dia && a.mes == b.mes && a.anyo == b.anyo; }

// ---------------------------------------------------------------- TTempsUTC

TTempsUTC& TTempsUTC::operator=(const TTemps64_UTC& t) {
  if (t.segs > 0.01)
    SetSegs1970(t.segs);
  else
    Set_NULL();
  return *this;
}

void TTempsUTC::Set_Ahora() { SetSegs1970(NowUtcSecs()); }

TTempsUTC TTempsUTC::operator+(TDifTemps d) const {
  TTempsUTC r(*this);
  r += d;
  return r;
}

TTempsUTC TTempsUTC::operator-(TDifTemps d) const {
  TTempsUTC r(*this);
  r -= d;
  return r;
}

// ---------------------------------------------------------------- TTempsLocal

TTempsLocal::TTempsLocal(const TTempsUTC& utc) {
  if (utc.Es_NULL()) return;
  const double s = utc.Segs1970();
  // Fields the calendar refuses have no instant to convert.
  if (s == 0.0) return;
  SetSegs1970(LocalSecsFromUtc(s));
}

TTempsLocal::TTempsLocal(const TTempsUTC& utc, TDifTemps bias) {
  if (utc.Es_NULL()) return;
  CopyFields(utc);
  *this -= bias;
}

TTempsLocal::TTempsLocal(const TTemps64_Local& t) {
  if (t.segs > 0.01) SetSegs1970(t.segs);
}

TTempsLocal& TTempsLocal::operator=(const TTemps64_Local& t) {
  if (t.segs > 0.01)
    SetSegs1970(t.segs);
  else
    Set_NULL();
  return *this;
}

void TTempsLocal::Set_Ahora() { SetSegs1970(LocalSecsFromUtc(NowUtcSecs())); }

bool TTempsLocal::Es_Hoy() const {
  TTempsLocal now;
  now.Set_Ahora();
  return Mismo_Dia(*this, now);
}

TTempsLocal TTempsLocal::operator+(TDifTemps d) const {
  TTempsLocal r(*this);
  r += d;
  return r;
}

TTempsLocal TTempsLocal::operator-(TDifTemps d) const {
  TTempsLocal r(*this);
  r -= d;
  return r;
}

// ---------------------------------------------------------------- seconds counts

void TTemps64_UTC::Set_Ahora() { segs = NowUtcSecs(); }

void TTemps64_UTC::LeeSoloFecha(const TTemps& date, int hour) {
  TTemps t;
  t.Set_Fecha(date);
  t.hora = hour;
  segs = t.Segs1970();
}

void TTemps64_UTC::Set_Temps_Pascal(double days) {
  segs = std::fabs(days) < 0.001 ? 0.0 : days * 24 * 60 * 60 - kPascalEpoch;
}

bool TTemps64_UTC::CambioDeDia(const TTemps64_UTC& o) const { return std::fabs(segs - o.segs) == 86400.0; }

bool TTemps64_UTC::IgualA(const TTemps64_UTC& o) const { return std::fabs(segs - o.segs) < 0.001; }

void TTemps64_UTC::A_str_adv(DString& text) const {
  TTempsUTC t(*this);
  t.A_str_adv(text, true);
}

void TTemps64_Local::Set_Ahora() { segs = LocalSecsFromUtc(NowUtcSecs()); }

bool TTemps64_Local::IgualA(const TTemps64_Local& o) const { return std::fabs(segs - o.segs) < 0.001; }

// ---------------------------------------------------------------- UTC and local

void Pasa_a_Local(const TTempsUTC& utc, TTempsLocal& local, TDifTemps bias) { local = TTempsLocal(utc, bias); }

void Pasa_a_UTC(const TTempsLocal& local, TTempsUTC& utc, TDifTemps bias) {
  if (local.Es_NULL()) {
    utc.Set_NULL();
    return;
  }
  utc.LeeDirectoTTemps(local);
  utc += bias;
}

void Pasa_a_Local(const TTemps64_UTC& utc, TTemps64_Local& local, TDifTemps bias) {
  local.segs = utc.Es_NULL() ? 0.0 : utc.segs - bias.segs;
}

void Pasa_a_UTC(const TTemps64_Local& local, TTemps64_UTC& utc, TDifTemps bias) {
  utc.segs = local.Es_NULL() ? 0.0 : local.segs + bias.segs;
}

void Pasa_a_UTC(const TTempsLocal& local, TTempsUTC& utc) {
  const double s = local.Es_NULL() ? 0.0 : local.Segs1970();
  if (s == 0.0) {
    utc.Set_NULL();
    return;
  }
  utc.SetSegs1970(UtcSecsFromLocal(s));
}

TDifTemps GetLocalTimeBias() { return GetLocalTimeBiasAt(TTemps64_UTC(NowUtcSecs())); }

TDifTemps GetLocalTimeBiasAt(const TTemps64_UTC& when) {
  return TDifTemps(-static_cast<double>(GetTimeZoneRules().OffsetAtUtc(static_cast<int64_t>(std::floor(when.segs)))));
}

TDifTemps Calcula_Hora_Local() {
  RefreshSystemTimeZone();
  return GetLocalTimeBias();
}
