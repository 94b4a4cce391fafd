#pragma once
// Time values. TTemps and its tagged forms TTempsUTC and TTempsLocal hold a
// calendar time as six fields; TTemps64_UTC and TTemps64_Local hold seconds
// since 1970-01-01 00:00:00 as one double (the compact form of track points
// and stored time stamps). Calendar fields and seconds counts convert through
// the proleptic Gregorian calendar, valid from 1601 to 30827.
//
// Local time follows the installed time-zone rules (tempsclock.h): every
// conversion between UTC and local time uses the offset in force on the
// date converted, so a summer date converted in winter still gets the summer
// offset. Conversions that take an explicit bias use that bias as given.

#include <cstdint>

#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/tempsclock.h"

class DString;
class TTemps64_UTC;
class TTemps64_Local;
class TTempsUTC;

// The platform's broken-down calendar record, field order as stored in
// time-zone rule records.
struct TSystemTime {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

// Kinds of calendar step for period statistics.
enum EIntervalosTemps { eitAnyo = 0, eitMes = 1, eitSemana = 2, eitDia = 3 };

class TTemps {
 public:
  int32_t dia = 0;
  int32_t mes = 0;
  int32_t anyo = 0;
  int32_t hora = 0;
  int32_t minuto = 0;
  float segundo = 0.0f;  // whole seconds plus the milliseconds as fraction

  // Size of the binary record of a calendar time.
  static constexpr int kRecordSize = 32;

  TTemps() = default;
  // A year below 100 is completed: below 50 to 20yy, otherwise 19yy.
  TTemps(int year, int month, int day, int hour, int minute, int second);
  // A null seconds count (0.01 or less) gives the null time.
  explicit TTemps(const TTemps64_UTC& t);
  TTemps(const TTemps&) = default;
  TTemps& operator=(const TTemps&) = default;
  virtual ~TTemps() = default;

  // Carries the dynamic type (UTC, local or untagged); does nothing.
  virtual void ParaSerPolimorfico() {}

  void Asigna(const TTemps& t) { CopyFields(t); }
  void Set_Fecha(const TTemps& t);  // day, month, year
  void Set_Hora(const TTemps& t);   // hour, minute, second
  void Set_NULL();
  void Set_Temps_NULL();  // clears the time of day, keeps the date

  bool Es_NULL() const;
  bool Es_Fecha_NULL() const { return dia == 0 && mes == 0 && anyo == 0; }
  // Every field in range, the day within its month (Gregorian), the year
  // 1971 to 9998, the seconds 0 to 60.
  bool Es_Valido() const;
  // Monday 1 to Sunday 7.
  int Dia_Semana() const;
  // Days of a month of the Gregorian calendar; -1 for a month outside 1 to 12.
  static int Dias_del_Mes(int month, int year);

  // The fields of a seconds count since 1970, truncated to the millisecond.
  // A count outside 1601 to 30827 (or not finite) gives the null time.
  void SetSegs1970(double seconds);
  // The seconds count of the fields; 0 for a null time and for fields the
  // calendar refuses (31 April, 29 February of a common year, an hour of 24,
  // a negative second). A leap second 60.x counts into the next minute.
  double Segs1970() const;
  TDifTemps SegsTot() const { return TDifTemps(Segs1970()); }
  void Set_SegsTot(TDifTemps t) { SetSegs1970(t.segs); }

  void Lee_Systemtime(const TSystemTime& st);
  TSystemTime AsSystemTime() const;

  // Brings out-of-range fields back into range (calendar stepping).
  void Normalizate();
  void SetInicioIntervalo(EIntervalosTemps kind);
  void IncreIntervalo(EIntervalosTemps kind);

  // Days since 1899-12-30 with the time as fraction (other programs' files).
  void Get_Temps_Pascal(double& days) const;
  void Set_Temps_Pascal(double days);

  // Lexicographic on year, month, day, hour, minute, seconds (exact).
  bool operator==(const TTemps& o) const;
  bool operator!=(const TTemps& o) const { return !(*this == o); }
  bool operator<(const TTemps& o) const;
  bool operator>(const TTemps& o) const { return o < *this; }
  bool operator<=(const TTemps& o) const { return *this == o || *this < o; }
  bool operator>=(const TTemps& o) const { return *this == o || *this > o; }

  // a - b; a null operand counts as far away (+-268435455 s), both null 0.
  TDifTemps operator-(const TTemps& b) const;
  TTemps operator+(TDifTemps d) const;
  TTemps operator-(TDifTemps d) const;
  TTemps& operator+=(TDifTemps d);
  TTemps& operator-=(TDifTemps d);

  // Binary record: 8 bytes of zeros (readers ignore them), then day, month,
  // year, hour, minute as signed 32-bit and the seconds as a 32-bit float,
  // all little-endian. Reading keeps the dynamic type of this object.
  void EscribeRegistro(uint8_t out[kRecordSize]) const;
  void LeeRegistro(const uint8_t in[kRecordSize]);

  // ---- Text forms (tempstext.cpp). Writers replace the text; readers set
  // the fields their form carries and return true on success. ----

  void A_str_Hora(DString& text, bool hours, bool minutes, bool seconds, bool milliseconds,
                  bool separators) const;
  void A_str_dd_mm_aaaa(DString& text) const;               // 05-03-2024
  void A_str_dd_mm_aaaa_hora(DString& text) const;          // 05-03-2024   08:05:09
  void A_str_dd_mm_aa(DString& text, char separator) const; // 05.03.24, 050324 for 0
  void A_str_mm_aa(DString& text, char separator) const;    // 03-24
  void A_str_dd_mmm_aa(DString& text) const;                // 05-MAR-24
  void A_str_dd_mmm_aaaa(DString& text) const;              // 05-MAR-2024
  void A_str_dd_mmm_aa__hora(DString& text) const;          // 05-MAR-24 08:05:09
  void A_str_dd_mmm_aa__hora_mseg(DString& text) const;     // 05-MAR-24 08:05:09.250
  void A_str_dd_mmm_aaaa__hora(DString& text) const;        // 05-MAR-2024 08:05:09
  void A_str_aaaa_mm_dd(DString& text) const;               // 2024-03-05
  // 2024-03-05 08:05[:09]; a separator other than ':' replaces the colons
  // (0 writes none).
  void A_str_aaaa_mm_dd_hora(DString& text, bool seconds, char separator) const;
  void A_str_aaaammdd(DString& text) const;                 // 20240305
  void A_str_aaaammdd_horamin(DString& text) const;         // 20240305_0805
  void A_str_ISO8601_RFC822(DString& text) const;           // 2024-03-05T08:05:09.000000Z
  void A_str_GPX(DString& text) const;                      // 2024-03-05T08:05:09Z
  void A_str_dd_mm_aa_hora(DString& text) const;            // 05-03-24  08:05:09
  void A_str_ddmmaaaa_hora(DString& text) const;            // 05032024 08:05:09
  void A_str_aammddhora(DString& text) const;               // 240305080509
  void A_str_dd_mm_aaaa_hora_notification(DString& text) const;  // 05/03/2024 - 08:05:09 h
  // Relative to the current local time: the time alone today, date and time
  // when less than two days ahead (or in the past), the date otherwise.
  void A_str_adv(DString& text, bool seconds) const;

  bool Lee_Hora(const char* text);
  bool Lee_Fecha_mm_aa(const char* text);
  bool Lee_Fecha_mmm_aa(const char* text);
  bool Lee_Fecha_mmm_aaaa(const char* text);
  bool Lee_Fecha_mmm_Hora(const char* text);
  bool Lee_Fecha_mm_aa_Hora(const char* text);
  bool Lee_Fecha_aaaa_mm_dd(const char* text);
  // separators null: "-/.: _".
  bool Lee_Fecha_aaaa_mm_dd_hora(const char* text, const char* separators = nullptr);
  // ISO 8601 "y-m-dTh:m:s[.f]" with Z or a numeric offset (+02:00, -0500,
  // +01), which is applied: the fields hold UTC.
  bool Lee_ISO8601(const char* text);
  bool Lee_Fecha_aaaammdd(const char* text);
  bool Lee_Fecha_aaaammddhhmmss(const char* text);
  bool Lee_Fecha_dd_mm_aaaa(const char* text);
  // Lenient reader for dates of outside sources, RFC 822 dates included.
  bool Lee_Fecha_X(const char* text);

 protected:
  void CopyFields(const TTemps& t);
  void AddSecs(double d);
};

class TTempsUTC : public TTemps {
 public:
  TTempsUTC() = default;
  TTempsUTC(int year, int month, int day, int hour, int minute, int second)
      : TTemps(year, month, day, hour, minute, second) {}
  // Copies the six fields; no conversion.
  explicit TTempsUTC(const TTemps& t) { CopyFields(t); }
  explicit TTempsUTC(const TTemps64_UTC& t) : TTemps(t) {}
  TTempsUTC(const TTempsUTC&) = default;
  TTempsUTC& operator=(const TTempsUTC&) = default;
  TTempsUTC& operator=(const TTemps& t) { CopyFields(t); return *this; }
  TTempsUTC& operator=(const TTemps64_UTC& t);

  void Set_Ahora();
  void LeeDirectoTTemps(const TTemps& t) { CopyFields(t); }

  using TTemps::operator-;
  TTempsUTC operator+(TDifTemps d) const;
  TTempsUTC operator-(TDifTemps d) const;
  TTempsUTC& operator+=(TDifTemps d) { TTemps::operator+=(d); return *this; }
  TTempsUTC& operator-=(TDifTemps d) { TTemps::operator-=(d); return *this; }
};

class TTempsLocal : public TTemps {
 public:
  TTempsLocal() = default;
  TTempsLocal(int year, int month, int day, int hour, int minute, int second)
      : TTemps(year, month, day, hour, minute, second) {}
  // Copies the six fields; no conversion.
  explicit TTempsLocal(const TTemps& t) { CopyFields(t); }
  // UTC to local time by the rules in force at that instant; null stays null.
  explicit TTempsLocal(const TTempsUTC& utc);
  // UTC minus the given bias; null stays null.
  TTempsLocal(const TTempsUTC& utc, TDifTemps bias);
  // The fields of the local seconds count, no offset.
  explicit TTempsLocal(const TTemps64_Local& t);
  TTempsLocal(const TTempsLocal&) = default;
  TTempsLocal& operator=(const TTempsLocal&) = default;
  TTempsLocal& operator=(const TTemps& t) { CopyFields(t); return *this; }
  TTempsLocal& operator=(const TTemps64_Local& t);

  void Set(const TTemps& t) { CopyFields(t); }
  void Set_Ahora();
  bool Es_Hoy() const;
  void LeeDirectoTTemps(const TTemps& t) { CopyFields(t); }
  // The same six fields tagged as UTC, without conversion.
  TTempsUTC AsTTempsUTC() const { return TTempsUTC(static_cast<const TTemps&>(*this)); }

  using TTemps::operator-;
  TTempsLocal operator+(TDifTemps d) const;
  TTempsLocal operator-(TDifTemps d) const;
  TTempsLocal& operator+=(TDifTemps d) { TTemps::operator+=(d); return *this; }
  TTempsLocal& operator-=(TDifTemps d) { TTemps::operator-=(d); return *this; }
};

bool Mismo_Dia(const TTemps& a, const TTemps& b);
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);
void CivilFromDays(int64_t z, int& y, int& m, int& d);

class TTemps64_UTC {
 public:
  double segs = 0.0;

  TTemps64_UTC() = default;
  explicit TTemps64_UTC(double seconds) : segs(seconds) {}
  explicit TTemps64_UTC(const TTemps& t) : segs(t.Segs1970()) {}
  TTemps64_UTC& operator=(const TTemps& t) { segs = t.Segs1970(); return *this; }

  void SetSegs1970(double s) { segs = s; }
  double Segs1970() const { return segs; }
  TDifTemps SegsTot() const { return TDifTemps(segs); }
  void Normalizate() {}
  void Set_NULL() { segs = 0.0; }
  bool Es_NULL() const { return segs < 1.0; }
  bool Es_Valido() const { return segs > 1.0; }

  void Set_Ahora();
  // The seconds count of the day of date at hour:00:00.
  void LeeSoloFecha(const TTemps& date, int hour);
  void Set_Temps_Pascal(double days);
  // True when the counts are exactly one day apart.
  bool CambioDeDia(const TTemps64_UTC& o) const;
  // A_str_adv of the UTC calendar time (no conversion to local time).
  void A_str_adv(DString& text) const;

  bool IgualA(const TTemps64_UTC& o) const;  // within 0.001 s
  bool operator==(const TTemps64_UTC& o) const { return IgualA(o); }
  bool operator!=(const TTemps64_UTC& o) const { return !IgualA(o); }
  bool operator<(const TTemps64_UTC& o) const { return segs < o.segs; }
  bool operator>(const TTemps64_UTC& o) const { return segs > o.segs; }
  bool operator<=(const TTemps64_UTC& o) const { return segs < o.segs || IgualA(o); }
  bool operator>=(const TTemps64_UTC& o) const { return segs > o.segs || IgualA(o); }
  bool operator<(const TTemps& t) const { return segs < t.Segs1970(); }
  bool operator>(const TTemps& t) const { return segs > t.Segs1970(); }

  TTemps64_UTC operator+(TDifTemps d) const { return TTemps64_UTC(segs + d.segs); }
  TTemps64_UTC& operator+=(TDifTemps d) { segs += d.segs; return *this; }
  TDifTemps operator-(const TTemps64_UTC& o) const { return TDifTemps(segs - o.segs); }
};

class TTemps64_Local {
 public:
  double segs = 0.0;

  TTemps64_Local() = default;
  explicit TTemps64_Local(double seconds) : segs(seconds) {}
  // The local fields as a count, no offset.
  explicit TTemps64_Local(const TTempsLocal& t) : segs(t.Segs1970()) {}
  TTemps64_Local& operator=(const TTempsLocal& t) { segs = t.Segs1970(); return *this; }

  void SetSegs1970(double s) { segs = s; }
  double Segs1970() const { return segs; }
  TDifTemps SegsTot() const { return TDifTemps(segs); }
  void Set_NULL() { segs = 0.0; }
  bool Es_NULL() const { return segs < 1.0; }
  bool Es_Valido() const { return segs > 1.0; }

  // The current UTC time in local time, by the rules in force now.
  void Set_Ahora();

  bool IgualA(const TTemps64_Local& o) const;  // within 0.001 s
  bool operator==(const TTemps64_Local& o) const { return IgualA(o); }
  bool operator!=(const TTemps64_Local& o) const { return !IgualA(o); }
  bool operator<(const TTemps64_Local& o) const { return segs < o.segs; }
  bool operator>(const TTemps64_Local& o) const { return segs > o.segs; }
  bool operator<=(const TTemps64_Local& o) const { return segs < o.segs || IgualA(o); }
  bool operator>=(const TTemps64_Local& o) const { return segs > o.segs || IgualA(o); }

  TTemps64_Local operator+(TDifTemps d) const { return TTemps64_Local(segs + d.segs); }
  TTemps64_Local& operator+=(TDifTemps d) { segs += d.segs; return *this; }
  TDifTemps operator-(const TTemps64_Local& o) const { return TDifTemps(segs - o.segs); }
};

// UTC and local time with an explicit bias (UTC minus local, -3600 for one
// hour east of Greenwich); a null value stays null.
void Pasa_a_Local(const TTempsUTC& utc, TTempsLocal& local, TDifTemps bias);
void Pasa_a_UTC(const TTempsLocal& local, TTempsUTC& utc, TDifTemps bias);
void Pasa_a_Local(const TTemps64_UTC& utc, TTemps64_Local& local, TDifTemps bias);
void Pasa_a_UTC(const TTemps64_Local& local, TTemps64_UTC& utc, TDifTemps bias);
// Local to UTC by the rules in force on that date (see UtcSecsFromLocal for
// the repeated and the skipped hour); null stays null.
void Pasa_a_UTC(const TTempsLocal& local, TTempsUTC& utc);

// The bias (UTC minus local) in force now, and at a given instant.
TDifTemps GetLocalTimeBias();
TDifTemps GetLocalTimeBiasAt(const TTemps64_UTC& when);
// To be called after the PC clock or the zone changed: the system's zone
// information is read again. Returns the bias in force now.
TDifTemps Calcula_Hora_Local();

// Text forms of the GPX time (tempstext.cpp): "2024-03-05T08:05:09Z", or
// with milliseconds "2024-03-05T08:05:09.250Z".
DString Set_Temps_GPX(const TTemps& time, bool milliseconds);
// Reads a GPX time; a numeric offset (+02:00) is applied, so the result is
// UTC. False (time unchanged) when the text is not such a time.
bool Lee_Temps_GPX(const char* text, TTemps& time);
// Month abbreviation (JAN..DEC, NUL for 0), any letter case.
bool Mes_a_int(const char* text, int& month);

// A_str_dd_mm_aa_hora of the time; replaces the text.
DString& operator<<(DString& text, const TTemps& t);
// Lee_Fecha_mm_aa_Hora of the text.
DString& operator>>(DString& text, TTemps& t);
