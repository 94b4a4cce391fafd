#include <gtest/gtest.h>

#include <string>

#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "test_temps_zone.h"

using temps_test::CentralEuropeTest;

namespace {

// What a form carries back when it is read.
enum Carried { kNone, kTime, kTimeMs, kDate, kDateHM, kDateHMS, kDateHMSms };

struct Form {
  const char* name;
  void (*write)(const TTemps&, DString&);
  bool (*read)(TTemps&, const char*);  // null: no reader for this form
  Carried carried;
  bool utc;  // an exchange form that holds UTC (GPX, ISO 8601)
  const char* text[5];
};

// The times written, one per column: the example time of the forms, then
// Central European local times either side of the 2024 changes (for the
// UTC forms, the UTC instants behind them).
struct Column {
  TTempsUTC utc;
  TTempsLocal local;
};

Column MakeColumn(int y, int mo, int d, int h, int mi, float s, bool fromUtc) {
  Column c;
  c.utc = TTempsUTC(y, mo, d, h, mi, 0);
  c.utc.segundo = s;
  c.local = fromUtc ? TTempsLocal(c.utc) : TTempsLocal(static_cast<const TTemps&>(c.utc));
  return c;
}

const Form kForms[] = {
    {"A_str_Hora", [](const TTemps& t, DString& s) { t.A_str_Hora(s, true, true, true, false, true); },
     [](TTemps& t, const char* s) { return t.Lee_Hora(s); }, kTime, false,
     {"08:05:09", "01:59:59", "03:00:00", "01:59:59", "03:00:00"}},
    {"A_str_Hora ms", [](const TTemps& t, DString& s) { t.A_str_Hora(s, true, true, true, true, true); },
     [](TTemps& t, const char* s) { return t.Lee_Hora(s); }, kTimeMs, false,
     {"08:05:09.250", "01:59:59.250", "03:00:00.500", "01:59:59.000", "03:00:00.000"}},
    {"A_str_Hora bare", [](const TTemps& t, DString& s) { t.A_str_Hora(s, true, true, true, false, false); },
     nullptr, kNone, false, {"080509", "015959", "030000", "015959", "030000"}},
    {"A_str_dd_mm_aaaa", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aaaa(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_dd_mm_aaaa(s); }, kDate, false,
     {"05-03-2024", "31-03-2024", "31-03-2024", "27-10-2024", "27-10-2024"}},
    {"A_str_dd_mm_aaaa_hora", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aaaa_hora(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mm_aa_Hora(s); }, kDateHMS, false,
     {"05-03-2024   08:05:09", "31-03-2024   01:59:59", "31-03-2024   03:00:00", "27-10-2024   01:59:59",
      "27-10-2024   03:00:00"}},
    {"A_str_dd_mm_aa .", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aa(s, '.'); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mm_aa(s); }, kDate, false,
     {"05.03.24", "31.03.24", "31.03.24", "27.10.24", "27.10.24"}},
    {"A_str_dd_mm_aa -", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aa(s, '-'); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mm_aa(s); }, kDate, false,
     {"05-03-24", "31-03-24", "31-03-24", "27-10-24", "27-10-24"}},
    {"A_str_dd_mm_aa NMEA", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aa(s, 0); }, nullptr, kNone, false,
     {"050324", "310324", "310324", "271024", "271024"}},
    {"A_str_mm_aa", [](const TTemps& t, DString& s) { t.A_str_mm_aa(s, '-'); }, nullptr, kNone, false,
     {"03-24", "03-24", "03-24", "10-24", "10-24"}},
    {"A_str_dd_mmm_aa", [](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_aa(s); }, kDate, false,
     {"05-MAR-24", "31-MAR-24", "31-MAR-24", "27-OCT-24", "27-OCT-24"}},
    {"A_str_dd_mmm_aaaa", [](const TTemps& t, DString& s) { t.A_str_dd_mmm_aaaa(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_aaaa(s); }, kDate, false,
     {"05-MAR-2024", "31-MAR-2024", "31-MAR-2024", "27-OCT-2024", "27-OCT-2024"}},
    {"A_str_dd_mmm_aa__hora", [](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa__hora(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_Hora(s); }, kDateHMS, false,
     {"05-MAR-24 08:05:09", "31-MAR-24 01:59:59", "31-MAR-24 03:00:00", "27-OCT-24 01:59:59",
      "27-OCT-24 03:00:00"}},
    {"A_str_dd_mmm_aa__hora_mseg", [](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa__hora_mseg(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_Hora(s); }, kDateHMSms, false,
     {"05-MAR-24 08:05:09.250", "31-MAR-24 01:59:59.250", "31-MAR-24 03:00:00.500", "27-OCT-24 01:59:59.000",
      "27-OCT-24 03:00:00.000"}},
    {"A_str_dd_mmm_aaaa__hora", [](const TTemps& t, DString& s) { t.A_str_dd_mmm_aaaa__hora(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_Hora(s); }, kDateHMS, false,
     {"05-MAR-2024 08:05:09", "31-MAR-2024 01:59:59", "31-MAR-2024 03:00:00", "27-OCT-2024 01:59:59",
      "27-OCT-2024 03:00:00"}},
    {"A_str_aaaa_mm_dd", [](const TTemps& t, DString& s) { t.A_str_aaaa_mm_dd(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaa_mm_dd(s); }, kDate, false,
     {"2024-03-05", "2024-03-31", "2024-03-31", "2024-10-27", "2024-10-27"}},
    {"A_str_aaaa_mm_dd_hora :", [](const TTemps& t, DString& s) { t.A_str_aaaa_mm_dd_hora(s, true, ':'); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaa_mm_dd_hora(s); }, kDateHMS, false,
     {"2024-03-05 08:05:09", "2024-03-31 01:59:59", "2024-03-31 03:00:00", "2024-10-27 01:59:59",
      "2024-10-27 03:00:00"}},
    {"A_str_aaaa_mm_dd_hora .", [](const TTemps& t, DString& s) { t.A_str_aaaa_mm_dd_hora(s, false, '.'); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaa_mm_dd_hora(s); }, kDateHM, false,
     {"2024-03-05 08.05", "2024-03-31 01.59", "2024-03-31 03.00", "2024-10-27 01.59", "2024-10-27 03.00"}},
    {"A_str_aaaammdd", [](const TTemps& t, DString& s) { t.A_str_aaaammdd(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaammdd(s); }, kDate, false,
     {"20240305", "20240331", "20240331", "20241027", "20241027"}},
    {"A_str_aaaammdd_horamin", [](const TTemps& t, DString& s) { t.A_str_aaaammdd_horamin(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaammdd(s); }, kDate, false,
     {"20240305_0805", "20240331_0159", "20240331_0300", "20241027_0159", "20241027_0300"}},
    {"A_str_ISO8601_RFC822", [](const TTemps& t, DString& s) { t.A_str_ISO8601_RFC822(s); },
     [](TTemps& t, const char* s) { return t.Lee_ISO8601(s); }, kDateHMS, true,
     {"2024-03-05T08:05:09.000000Z", "2024-03-31T00:59:59.000000Z", "2024-03-31T01:00:00.000000Z",
      "2024-10-26T23:59:59.000000Z", "2024-10-27T02:00:00.000000Z"}},
    {"Set_Temps_GPX ms", [](const TTemps& t, DString& s) { s = Set_Temps_GPX(t, true); },
     [](TTemps& t, const char* s) { return Lee_Temps_GPX(s, t); }, kDateHMSms, true,
     {"2024-03-05T08:05:09.250Z", "2024-03-31T00:59:59.250Z", "2024-03-31T01:00:00.500Z",
      "2024-10-26T23:59:59.000Z", "2024-10-27T02:00:00.000Z"}},
    {"A_str_GPX", [](const TTemps& t, DString& s) { t.A_str_GPX(s); },
     [](TTemps& t, const char* s) { return Lee_Temps_GPX(s, t); }, kDateHMS, true,
     {"2024-03-05T08:05:09Z", "2024-03-31T00:59:59Z", "2024-03-31T01:00:00Z", "2024-10-26T23:59:59Z",
      "2024-10-27T02:00:00Z"}},
    {"A_str_dd_mm_aa_hora", [](const TTemps& t, DString& s) { t.A_str_dd_mm_aa_hora(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_mm_aa_Hora(s); }, kDateHMS, false,
     {"05-03-24  08:05:09", "31-03-24  01:59:59", "31-03-24  03:00:00", "27-10-24  01:59:59",
      "27-10-24  03:00:00"}},
    {"operator<< / >>",
     [](const TTemps& t, DString& s) {
       s = "old text";
       s << t;
     },
     [](TTemps& t, const char* s) {
       DString d(s);
       d >> t;
       return true;
     },
     kDateHMS, false,
     {"05-03-24  08:05:09", "31-03-24  01:59:59", "31-03-24  03:00:00", "27-10-24  01:59:59",
      "27-10-24  03:00:00"}},
    {"A_str_ddmmaaaa_hora", [](const TTemps& t, DString& s) { t.A_str_ddmmaaaa_hora(s); }, nullptr, kNone, false,
     {"05032024 08:05:09", "31032024 01:59:59", "31032024 03:00:00", "27102024 01:59:59", "27102024 03:00:00"}},
    {"A_str_aammddhora", [](const TTemps& t, DString& s) { t.A_str_aammddhora(s); }, nullptr, kNone, false,
     {"240305080509", "240331015959", "240331030000", "241027015959", "241027030000"}},
    {"A_str_dd_mm_aaaa_hora_notification",
     [](const TTemps& t, DString& s) { t.A_str_dd_mm_aaaa_hora_notification(s); },
     [](TTemps& t, const char* s) { return t.Lee_Fecha_X(s); }, kDate, false,
     {"05/03/2024 - 08:05:09 h", "31/03/2024 - 01:59:59 h", "31/03/2024 - 03:00:00 h",
      "27/10/2024 - 01:59:59 h", "27/10/2024 - 03:00:00 h"}},
};

void ExpectCarried(const TTemps& got, const TTemps& want, Carried c, const std::string& where) {
  const bool date = c == kDate || c == kDateHM || c == kDateHMS || c == kDateHMSms;
  const bool hm = c != kDate;
  if (date) {
    EXPECT_EQ(got.anyo, want.anyo) << where;
    EXPECT_EQ(got.mes, want.mes) << where;
    EXPECT_EQ(got.dia, want.dia) << where;
  }
  if (hm) {
    EXPECT_EQ(got.hora, want.hora) << where;
    EXPECT_EQ(got.minuto, want.minuto) << where;
  }
  if (c == kTime || c == kDateHMS) {
    EXPECT_EQ(got.segundo, static_cast<float>(static_cast<int>(want.segundo))) << where;
  } else if (c == kTimeMs || c == kDateHMSms) {
    EXPECT_NEAR(got.segundo, want.segundo, 0.0005) << where;
  } else if (c == kDateHM) {
    EXPECT_EQ(got.segundo, 0.0f) << where;
  }
}

}  // namespace

TEST_F(CentralEuropeTest, EveryTextFormWrittenAndReadBack) {
  const Column cols[5] = {
      MakeColumn(2024, 3, 5, 8, 5, 9.25f, false),     // the example of the forms
      MakeColumn(2024, 3, 31, 0, 59, 59.25f, true),   // last second of winter time
      MakeColumn(2024, 3, 31, 1, 0, 0.5f, true),      // first second of summer time
      MakeColumn(2024, 10, 26, 23, 59, 59.0f, true),  // summer time, the night of the change
      MakeColumn(2024, 10, 27, 2, 0, 0.0f, true),     // winter time again
  };
  for (const Form& f : kForms) {
    for (int c = 0; c < 5; ++c) {
      const std::string where = std::string(f.name) + " column " + std::to_string(c);
      const TTemps& written = f.utc ? static_cast<const TTemps&>(cols[c].utc) : cols[c].local;
      DString text;
      f.write(written, text);
      EXPECT_STREQ(text.c_str(), f.text[c]) << where;
      if (!f.read) continue;

      TTemps back;
      ASSERT_TRUE(f.read(back, text.c_str())) << where;
      ExpectCarried(back, written, f.carried, where);

      // A full local time read back goes to the same UTC instant it came from.
      if (c > 0 && !f.utc && (f.carried == kDateHMS || f.carried == kDateHMSms)) {
        TTempsUTC utc;
        Pasa_a_UTC(TTempsLocal(back), utc);
        EXPECT_NEAR(utc.Segs1970(), cols[c].utc.Segs1970(), f.carried == kDateHMS ? 0.5 : 0.0005) << where;
      }
    }
  }
}

TEST(TTempsText, NullTimeAndOddMonths) {
  DString s;
  TTemps null;
  null.A_str_dd_mmm_aa__hora(s);
  EXPECT_STREQ(s.c_str(), "00-NUL-00 00:00:00");
  TTemps back(2024, 3, 5, 8, 5, 9);
  EXPECT_TRUE(back.Lee_Fecha_mmm_Hora(s.c_str()));
  EXPECT_TRUE(back.Es_NULL());

  TTemps odd(2024, 13, 1, 0, 0, 0);
  odd.A_str_dd_mmm_aa(s);
  EXPECT_STREQ(s.c_str(), "01-XX1-24");
  odd.mes = 14;
  odd.A_str_dd_mmm_aaaa(s);
  EXPECT_STREQ(s.c_str(), "01-XX2-2024");

  TTemps early;
  early.anyo = 999;
  early.mes = 1;
  early.dia = 2;
  early.A_str_aaaa_mm_dd(s);
  EXPECT_STREQ(s.c_str(), "999-01-02");
}

TEST(TTempsText, GpxSecondsWithMilliseconds) {
  TTemps t(2024, 3, 5, 8, 5, 9);
  t.segundo = 9.25f;
  EXPECT_STREQ(Set_Temps_GPX(t, true).c_str(), "2024-03-05T08:05:09.250Z");
  t.segundo = 9.9996f;  // rounded like "%06.03f"
  EXPECT_STREQ(Set_Temps_GPX(t, true).c_str(), "2024-03-05T08:05:10.000Z");
  t.segundo = 0.233f;  // 0.2329999 in binary: still 233 ms
  EXPECT_STREQ(Set_Temps_GPX(t, true).c_str(), "2024-03-05T08:05:00.233Z");
  DString s;
  t.A_str_Hora(s, true, true, true, true, true);
  EXPECT_STREQ(s.c_str(), "08:05:00.233");
}

TEST(TTempsText, DayFirstDatesAndMonthFirstSwap) {
  struct Case {
    const char* text;
    bool ok;
    int d, m, y;
  };
  const Case cases[] = {
      {"12/25/24", true, 25, 12, 2024}, {"13/12/24", true, 13, 12, 2024}, {"12/13/24", true, 13, 12, 2024},
      {"5/6/51", true, 5, 6, 1951},     {"5.6.50", true, 5, 6, 2050},     {"05-03-2024", true, 5, 3, 2024},
      {"0/5/24", false, 0, 0, 0},       {"5/6", false, 0, 0, 0},          {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TTemps t;
    EXPECT_EQ(t.Lee_Fecha_mm_aa(c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t.dia, c.d) << c.text;
      EXPECT_EQ(t.mes, c.m) << c.text;
      EXPECT_EQ(t.anyo, c.y) << c.text;
    } else {
      EXPECT_TRUE(t.Es_NULL()) << c.text;
    }
  }
  EXPECT_FALSE(TTemps().Lee_Fecha_mm_aa(nullptr));
}

TEST(TTempsText, TimeOfDayReader) {
  struct Case {
    const char* text;
    bool ok;
    int h, m;
    float s;
  };
  const Case cases[] = {
      {"-05:30", true, -5, 30, 0.0f}, {"8:05", true, 8, 5, 0.0f},     {"  08:05:09.5", true, 8, 5, 9.5f},
      {"24:00", false, 24, 0, 0.0f},  {"123:45", true, 12, 45, 0.0f}, {"10:60", false, 10, 60, 0.0f},
      {"10:59:60", false, 10, 59, 60.0f},
  };
  for (const Case& c : cases) {
    TTemps t;
    EXPECT_EQ(t.Lee_Hora(c.text), c.ok) << c.text;
    EXPECT_EQ(t.hora, c.h) << c.text;
    EXPECT_EQ(t.minuto, c.m) << c.text;
    EXPECT_FLOAT_EQ(t.segundo, c.s) << c.text;
  }
  TTemps kept(2024, 3, 5, 8, 5, 9);
  EXPECT_FALSE(kept.Lee_Hora("0800"));
  EXPECT_EQ(kept.hora, 8);
  EXPECT_EQ(kept.minuto, 5);
}

TEST(TTempsText, GpxAndIsoZoneOffsetsAreApplied) {
  struct Case {
    const char* text;
    int y, mo, d, h, mi;
    float s;
  };
  const Case gpx[] = {
      {"2024-03-05T08:05:09Z", 2024, 3, 5, 8, 5, 9.0f},
      {"2024-03-05T08:05:09.25Z", 2024, 3, 5, 8, 5, 9.25f},
      {"2024-03-05T08:05:09+02:00", 2024, 3, 5, 6, 5, 9.0f},
      {"2024-03-05T08:05:09-05:00", 2024, 3, 5, 13, 5, 9.0f},
      {"2024-03-05T08:05:09.5+0530", 2024, 3, 5, 2, 35, 9.5f},
      {"2024-03-05T08:05:09+01", 2024, 3, 5, 7, 5, 9.0f},
      {"2024-03-01T01:00:00+02:00", 2024, 2, 29, 23, 0, 0.0f},
      // A summer-time local clock with its offset: the first second of
      // summer time 2024.
      {"2024-03-31T03:00:00+02:00", 2024, 3, 31, 1, 0, 0.0f},
      {"2024-03-05T08:05:09", 2024, 3, 5, 8, 5, 9.0f},
  };
  for (const Case& c : gpx) {
    TTempsUTC t;
    ASSERT_TRUE(Lee_Temps_GPX(c.text, t)) << c.text;
    EXPECT_EQ(t.anyo, c.y) << c.text;
    EXPECT_EQ(t.mes, c.mo) << c.text;
    EXPECT_EQ(t.dia, c.d) << c.text;
    EXPECT_EQ(t.hora, c.h) << c.text;
    EXPECT_EQ(t.minuto, c.mi) << c.text;
    EXPECT_FLOAT_EQ(t.segundo, c.s) << c.text;

    TTemps iso;
    ASSERT_TRUE(iso.Lee_ISO8601(c.text)) << c.text;
    EXPECT_EQ(iso, t) << c.text;
  }

  const TTempsUTC before(2020, 1, 1, 0, 0, 0);
  for (const char* bad : {"2024-03-05", "2024-03-05 08:05:09", "2024-13-05T08:05:09Z", "", "T:Z"}) {
    TTempsUTC t = before;
    EXPECT_FALSE(Lee_Temps_GPX(bad, t)) << bad;
    EXPECT_EQ(t, before) << bad;
  }
  // A date the calendar refuses cannot be moved by its offset.
  TTempsUTC t = before;
  EXPECT_FALSE(Lee_Temps_GPX("2024-02-30T08:05:09+02:00", t));
  EXPECT_EQ(t, before);
  EXPECT_FALSE(TTemps().Lee_ISO8601("2024-03-05"));
  EXPECT_FALSE(TTemps().Lee_ISO8601(nullptr));
}

TEST(TTempsText, FixedColumnAndLenientReaders) {
  TTemps t;
  EXPECT_TRUE(t.Lee_Fecha_aaaammddhhmmss("20240305080509"));
  EXPECT_EQ(t, TTemps(2024, 3, 5, 8, 5, 9));
  EXPECT_FALSE(t.Lee_Fecha_aaaammddhhmmss("20240305250509"));
  EXPECT_FALSE(t.Lee_Fecha_aaaammddhhmmss("2024030508050"));
  EXPECT_FALSE(t.Lee_Fecha_aaaammdd("20241305"));
  EXPECT_FALSE(t.Lee_Fecha_aaaammdd("2024030"));

  EXPECT_TRUE(t.Lee_Fecha_mmm_aa("05-mar-24"));
  EXPECT_EQ(t.mes, 3);
  EXPECT_FALSE(t.Lee_Fecha_mmm_aa("05-XYZ-24"));
  EXPECT_EQ(t.mes, 0);
  EXPECT_FALSE(t.Lee_Fecha_mmm_aa("05-MA"));

  EXPECT_TRUE(t.Lee_Fecha_dd_mm_aaaa("05.03.24"));
  EXPECT_EQ(t.anyo, 2024);
  EXPECT_FALSE(t.Lee_Fecha_dd_mm_aaaa("32-01-2024"));
  EXPECT_FALSE(t.Lee_Fecha_aaaa_mm_dd("2024-00-05"));
  EXPECT_FALSE(t.Lee_Fecha_aaaa_mm_dd_hora("2024-03-05 0a:05"));
  EXPECT_FALSE(t.Lee_Fecha_mm_aa_Hora("05-03-2024"));  // no blank, no time

  int m = -1;
  EXPECT_TRUE(Mes_a_int("dec", m));
  EXPECT_EQ(m, 12);
  EXPECT_FALSE(Mes_a_int("DECEMBER", m));
  EXPECT_EQ(m, 0);

  // RFC 822, the form of web-service dates.
  TTemps x;
  EXPECT_TRUE(x.Lee_Fecha_X("Tue, 05 Mar 2024 08:05:09 GMT"));
  EXPECT_EQ(x, TTemps(2024, 3, 5, 8, 5, 9));
  EXPECT_FALSE(TTemps().Lee_Fecha_X("Tue, 05 Foo 2024 08:05:09 GMT"));
  // A bare date keeps the time fields.
  TTemps kept(2020, 1, 1, 17, 18, 19);
  EXPECT_TRUE(kept.Lee_Fecha_X("2024-03-05"));
  EXPECT_EQ(kept, TTemps(2024, 3, 5, 17, 18, 19));
  EXPECT_TRUE(kept.Lee_Fecha_X("2024-03-05 08:05"));
  EXPECT_EQ(kept, TTemps(2024, 3, 5, 8, 5, 0));
  EXPECT_TRUE(kept.Lee_Fecha_X("05-MAR-2024"));
  EXPECT_FALSE(TTemps().Lee_Fecha_X("not a date"));
}

TEST_F(CentralEuropeTest, RelativeFormAgainstTheLocalClock) {
  SetNow(1719835200.0);  // 2024-07-01 12:00 UTC, 14:00 local
  DString s;
  TTempsLocal(2024, 7, 1, 8, 5, 9).A_str_adv(s, false);
  EXPECT_STREQ(s.c_str(), "08:05");
  TTempsLocal(2024, 7, 1, 8, 5, 9).A_str_adv(s, true);
  EXPECT_STREQ(s.c_str(), "08:05:09");
  TTempsLocal(2024, 7, 2, 10, 0, 0).A_str_adv(s, true);
  EXPECT_STREQ(s.c_str(), "2024-07-02 10:00:00");
  TTempsLocal(2024, 6, 20, 10, 0, 0).A_str_adv(s, true);
  EXPECT_STREQ(s.c_str(), "2024-06-20 10:00:00");
  TTempsLocal(2024, 7, 10, 10, 0, 0).A_str_adv(s, true);
  EXPECT_STREQ(s.c_str(), "2024-07-10");
  // The seconds count is shown in UTC, not converted.
  TTemps64_UTC(1719876600.0).A_str_adv(s);  // 2024-07-01 23:30 UTC
  EXPECT_STREQ(s.c_str(), "23:30:00");
}
