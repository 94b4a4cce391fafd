#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/runtime/timezones.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

namespace {

TSystemTime Rule(int year, int month, int dow, int day, int hour) {
  TSystemTime st;
  st.wYear = static_cast<uint16_t>(year);
  st.wMonth = static_cast<uint16_t>(month);
  st.wDayOfWeek = static_cast<uint16_t>(dow);
  st.wDay = static_cast<uint16_t>(day);
  st.wHour = static_cast<uint16_t>(hour);
  return st;
}

// Summer time from the last Sunday of March 02:00 to the last Sunday of
// October 03:00.
TTimezone CentralEurope() {
  TTimezone z(-1, "Europe", 1.0f);
  z.daylight = 1;
  z.daylightRule = Rule(0, 3, 0, 5, 2);
  z.standardRule = Rule(0, 10, 0, 5, 3);
  z.value = -60;
  z.text1 = "CET";
  z.text2 = "CEST";
  return z;
}

// A temporary file removed at the end of the test.
class ZoneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vornalis-tz-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Writes the zones one after another; returns their identifiers.
  std::vector<int> Write(std::vector<TTimezone> zones) {
    FILE* f = std::fopen(path_.c_str(), "wb");
    std::vector<int> ids;
    for (TTimezone& z : zones) {
      EXPECT_TRUE(z.OnSync(f, true));
      ids.push_back(z.id);
    }
    std::fclose(f);
    return ids;
  }
  void WriteBytes(const std::string& bytes, const char* mode = "wb") {
    FILE* f = std::fopen(path_.c_str(), mode);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string ReadBytes() {
    std::string s;
    FILE* f = std::fopen(path_.c_str(), "rb");
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
  }

  std::string path_;
};

}  // namespace

TEST(TimezoneList, BuiltInZonesInOrder) {
  VectorS<TTimezone> list(10, 10);
  list.Anyade(TTimezone(99, "stale", 0), -1);
  ASSERT_TRUE(TTimezones::GetList(list));
  ASSERT_EQ(list.Numero(), 35);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(list[i].id, i + 1);
  EXPECT_STREQ(list[0].name.c_str(), "(UTC-12) Eniwetok ");
  EXPECT_STREQ(list[7].name.c_str(), "(UTC-5) Antilles, Montr\xC3\xAB" "al, New-York, Panama, Kingston, Quito, Lima");
  EXPECT_FLOAT_EQ(list[23].offset, 5.75f);
  EXPECT_FLOAT_EQ(list[8].offset, -4.5f);
}

TEST(TimezoneList, LookupByIdentifier) {
  struct Case {
    int id;
    bool found;
    const char* name;
    float offset;
  };
  const Case cases[] = {
      {1, true, "(UTC-12) Eniwetok ", -12.0f},
      {35, true, "(UTC+13) Nuku'alofa", 13.0f},
      {23, true, "(UTC+5:30)Calcutta, Chennai, Mumbai, New Delhi", 5.5f},
      {0, false, nullptr, 0},
      {36, false, nullptr, 0},
      {-1, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    TTimezone z(7, "unchanged", 2.0f);
    EXPECT_EQ(TTimezones::GetTimezone(z, c.id), c.found) << c.id;
    if (c.found) {
      EXPECT_EQ(z.id, c.id);
      EXPECT_STREQ(z.name.c_str(), c.name);
      EXPECT_FLOAT_EQ(z.offset, c.offset);
    } else {
      EXPECT_EQ(z.id, 7);
      EXPECT_STREQ(z.name.c_str(), "unchanged");
    }
  }
}

TEST(TimezoneList, FileLivesInTheProgramFolder) {
  DString name;
  TTimezones::GetFilename(name);
  EXPECT_TRUE(name.EndsWith("/timezones.dat")) << name.c_str();
  EXPECT_EQ(name.c_str()[0], '/');
}

TEST_F(ZoneFile, RecordsRoundTripIdentifiedByOffset) {
  TTimezone second(0, "(UTC+5:45) Katmandu", 5.75f);
  const std::vector<int> ids = Write({CentralEurope(), second});
  EXPECT_EQ(ids[0], 0);
  // name 2+6+1, offset 4, flag 4, rule 16, value 4, rule 16, texts 2+3+1 and 2+4+1
  EXPECT_EQ(ids[1], 9 + 4 + 4 + 16 + 4 + 16 + 6 + 7);

  VectorS<TTimezone> list(10, 10);
  list.Anyade(TTimezone(1, "kept", 0), -1);  // not emptied first
  TStringErr_i err;
  ASSERT_TRUE(TTimezones::GetListFromFile(path_.c_str(), list, &err)) << err.c_str();
  ASSERT_EQ(list.Numero(), 3);
  const TTimezone& a = list[1];
  EXPECT_EQ(a.id, 0);
  EXPECT_STREQ(a.name.c_str(), "Europe");
  EXPECT_FLOAT_EQ(a.offset, 1.0f);
  EXPECT_EQ(a.daylight, 1);
  EXPECT_EQ(a.daylightRule.wMonth, 3);
  EXPECT_EQ(a.daylightRule.wDay, 5);
  EXPECT_EQ(a.standardRule.wMonth, 10);
  EXPECT_EQ(a.standardRule.wHour, 3);
  EXPECT_EQ(a.value, -60);
  EXPECT_STREQ(a.text1.c_str(), "CET");
  EXPECT_STREQ(a.text2.c_str(), "CEST");
  EXPECT_TRUE(a.SupportsDaylightSave());
  EXPECT_EQ(list[2].id, ids[1]);
  EXPECT_FLOAT_EQ(list[2].offset, 5.75f);
  EXPECT_FALSE(list[2].SupportsDaylightSave());

  TTimezone z;
  ASSERT_TRUE(TTimezones::GetTimezoneFromFile(path_.c_str(), z, ids[1]));
  EXPECT_STREQ(z.name.c_str(), "(UTC+5:45) Katmandu");
  EXPECT_EQ(z.id, ids[1]);

  // Little-endian, field by field: the offset's float bits follow the name.
  const std::string bytes = ReadBytes();
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x06\x00" "Europe\x00", 9));
  EXPECT_EQ(bytes.substr(9, 4), std::string("\x00\x00\x80\x3F", 4));  // 1.0f
}

TEST_F(ZoneFile, BadFilesAreRefusedWithoutHalfRecords) {
  Write({CentralEurope(), CentralEurope()});
  const std::string good = ReadBytes();
  const size_t one = good.size() / 2;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string negative = good.substr(0, one) + std::string("\xFF\xFF", 2);
  std::string noZero = good.substr(0, one) + std::string("\x02\x00" "abX", 5) + good.substr(one + 9);
  std::string nanOffset = good;
  nanOffset.replace(one + 9, 4, std::string("\x00\x00\xC0\x7F", 4));
  std::string badMonth = good;
  badMonth[one + 9 + 4 + 4 + 2] = 13;  // month of the daylight rule
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() - 3)},
      {"negative length", negative},
      {"no zero after text", noZero},
      {"offset not a number", nanOffset},
      {"month 13", badMonth},
  };
  for (const Case& c : cases) {
    WriteBytes(c.bytes);
    VectorS<TTimezone> list(10, 10);
    TStringErr_i err;
    EXPECT_FALSE(TTimezones::GetListFromFile(path_.c_str(), list, &err)) << c.what;
    EXPECT_EQ(list.Numero(), 1) << c.what;
    EXPECT_FALSE(err.IsEmpty()) << c.what;
    TTimezone z(5, "unchanged", 0);
    EXPECT_FALSE(TTimezones::GetTimezoneFromFile(path_.c_str(), z, static_cast<int>(one))) << c.what;
    EXPECT_STREQ(z.name.c_str(), "unchanged") << c.what;
  }
}

TEST_F(ZoneFile, PositionsOutsideAndMissingFile) {
  Write({CentralEurope()});
  TTimezone z;
  EXPECT_FALSE(TTimezones::GetTimezoneFromFile(path_.c_str(), z, -1));
  EXPECT_FALSE(TTimezones::GetTimezoneFromFile(path_.c_str(), z, 1 << 20));
  VectorS<TTimezone> list(10, 10);
  EXPECT_FALSE(TTimezones::GetListFromFile("/nonexistent/timezones.dat", list));
  WriteBytes("");
  EXPECT_TRUE(TTimezones::GetListFromFile(path_.c_str(), list));
  EXPECT_EQ(list.Numero(), 0);
}

TEST_F(ZoneFile, EightBitTextsBecomeUtf8) {
  WriteBytes(std::string("\x08\x00" "Montr\xEB" "al\x00", 11) + std::string(4 + 4 + 16 + 4 + 16, '\0') +
             std::string("\x00\x00\x00\x00\x00\x00", 6));
  VectorS<TTimezone> list(10, 10);
  ASSERT_TRUE(TTimezones::GetListFromFile(path_.c_str(), list));
  ASSERT_EQ(list.Numero(), 1);
  EXPECT_STREQ(list[0].name.c_str(), "Montr\xC3\xAB" "al");
}

TEST(NthWeekday, DayOfTheMonth) {
  struct Case {
    int year, month, n, weekday, day;
  };
  const Case cases[] = {
      {2024, 3, 5, 0, 31},   // last Sunday of March
      {2024, 10, 5, 0, 27},  // last Sunday of October
      {2024, 3, 2, 0, 10},   // second Sunday
      {2024, 1, 1, 1, 1},    // first Monday, the 1st itself
      {2024, 1, 1, 0, 7},    // first Sunday after a Monday 1st
      {2024, 2, 5, 4, 29},   // a fifth Thursday exists in February 2024
      {2024, 2, 5, 5, 23},   // no fifth Friday: the last one
      {2023, 2, 5, 3, 22},   // common year
      {2024, 6, 9, 6, 29},   // far past the end: still the last Saturday
  };
  for (const Case& c : cases) {
    TTemps t(c.year, c.month, 17, 2, 30, 0);
    Calculate_NthOccurrenceOfWeekday(t, c.n, c.weekday);
    EXPECT_EQ(t.dia, c.day) << c.year << "-" << c.month << " n=" << c.n << " wd=" << c.weekday;
    EXPECT_EQ(t.mes, c.month);
    EXPECT_EQ(t.hora, 2);
    EXPECT_EQ(t.minuto, 30);
  }
}

TEST(DaylightSave, YearlyRulesBothHemispheres) {
  const TTimezone north = CentralEurope();
  TTimezone south(-1, "South", -3.0f);
  south.daylight = 1;
  south.daylightRule = Rule(0, 10, 0, 1, 0);  // first Sunday of October
  south.standardRule = Rule(0, 2, 0, 3, 0);   // third Sunday of February
  struct Case {
    TTemps time;
    bool north, south;
  };
  const Case cases[] = {
      {TTemps(2024, 7, 1, 12, 0, 0), true, false},
      {TTemps(2024, 1, 15, 12, 0, 0), false, true},
      {TTemps(2024, 3, 31, 1, 0, 0), false, false},  // before the change at 02:00
      {TTemps(2024, 3, 31, 3, 0, 0), true, false},
      {TTemps(2024, 10, 27, 4, 0, 0), false, true},  // after the change at 03:00
      {TTemps(2024, 12, 31, 23, 0, 0), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDaylightSave(c.time, north), c.north) << c.time.mes << "/" << c.time.dia;
    EXPECT_EQ(IsDaylightSave(c.time, south), c.south) << c.time.mes << "/" << c.time.dia;
  }
  TTimezone off = north;
  off.daylight = 0;
  EXPECT_FALSE(IsDaylightSave(TTemps(2024, 7, 1, 12, 0, 0), off));
  TTimezone noRule = north;
  noRule.standardRule = TSystemTime();
  EXPECT_FALSE(IsDaylightSave(TTemps(2024, 7, 1, 12, 0, 0), noRule));
}
