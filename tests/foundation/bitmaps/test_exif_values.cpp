// EXIF values: dates, orientation, GPS position, mark point and names, and
// cross-reading with exiftool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/bitmaps/exif.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "test_exif_jpeg.h"

using namespace exif_test;

namespace {

void Rationals(TJpegExif& e, int key, std::initializer_list<int32_t> v) {
  std::vector<int32_t> d(v);
  e.SetTag(2, key, eTifRational, static_cast<int>(d.size() / 2), reinterpret_cast<const char*>(d.data()));
}

// A GPS directory as cameras write it.
void Gps(TJpegExif& e, const char* latRef, std::initializer_list<int32_t> lat, const char* lonRef,
         std::initializer_list<int32_t> lon) {
  e.SetTag(2, 1, eTifAscii, 2, latRef);
  Rationals(e, 2, lat);
  e.SetTag(2, 3, eTifAscii, 2, lonRef);
  Rationals(e, 4, lon);
}

std::vector<int32_t> Raw(const TJpegExif& e, int key) {
  const TTifTag& t = e[e.BuscaTag(2, key)];
  std::vector<int32_t> v(t.count * 2);
  std::memcpy(v.data(), t.data, v.size() * 4);
  return v;
}

}  // namespace

TEST(ExifValues, DateOriginalWinsOverDateTime) {
  TJpegExif e;
  TTempsLocal d;
  TStringErr_i err;
  EXPECT_FALSE(e.GetDate(d, err));
  EXPECT_EQ(Msg(err), "No se ha detecado la fecha 0x3201");
  e.SetTag(0, kExifKeyDateTime, eTifAscii, 20, "2019:05:06 07:08:09");
  ASSERT_TRUE(e.GetDate(d, err));
  EXPECT_EQ(d, TTempsLocal(2019, 5, 6, 7, 8, 9));
  e.SetTag(1, kExifKeyDateDigitized, eTifAscii, 20, "2001:01:01 01:01:01");
  e.SetTag(1, kExifKeyDateOriginal, eTifAscii, 20, "2018:12:31 23:59:58");
  ASSERT_TRUE(e.GetDate(d, err));
  EXPECT_EQ(d, TTempsLocal(2018, 12, 31, 23, 59, 58));
  // A camera's blank date counts as none; an unterminated one is bounded.
  e.SetTag(1, kExifKeyDateOriginal, eTifAscii, 20, "0000:00:00 00:00:00");
  ASSERT_TRUE(e.GetDate(d, err));
  EXPECT_EQ(d, TTempsLocal(2019, 5, 6, 7, 8, 9));
  e.SetTag(1, kExifKeyDateOriginal, eTifByte, 16, "2017:01:02 03:04");
  ASSERT_TRUE(e.GetDate(d, err));
  EXPECT_EQ(d, TTempsLocal(2017, 1, 2, 3, 4, 0));

  TJpegExif s;
  ASSERT_TRUE(s.SetDate(TTempsLocal(2022, 2, 3, 4, 5, 6), err));
  EXPECT_STREQ(reinterpret_cast<const char*>(s[s.BuscaTag(0, kExifKeyDateOriginal)].data), "2022:02:03 04:05:06");
  ASSERT_TRUE(s.GetDate(d, err));
  EXPECT_EQ(d, TTempsLocal(2022, 2, 3, 4, 5, 6));
}

TEST(ExifValues, OrientationAndValues) {
  TJpegExif e;
  EXPECT_EQ(static_cast<unsigned char>(e.GetOrientation()), 255);
  e.SetOrientation(6);
  const TTifTag& t = e[e.BuscaTag(0, kExifKeyOrientation)];
  EXPECT_EQ(t.type, eTifShort);
  EXPECT_EQ(t.count, 1u);
  EXPECT_EQ(e.GetOrientation(), 6);
  // No data: no value, and no read past the array.
  TTifTag empty(0);
  empty.type = eTifLong;
  EXPECT_EQ(empty.GetValue(), -1);
}

TEST(ExifValues, RationalsReadAndWritten) {
  TTifTag t(2);
  const int32_t raw[] = {1, 100, 5, 0, -7, 2};
  t.ModificaTag(eTifRational, 3, reinterpret_cast<const char*>(raw));
  double v[3];
  ASSERT_EQ(t.GetURationals(v, 3), 3);
  EXPECT_DOUBLE_EQ(v[0], 0.01);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], -3.5);
  EXPECT_EQ(t.GetURationals(v, 1), 1);

  const double w[] = {12.3456, 41, -2.5};
  t.SetURationals(w);
  int32_t out[6];
  std::memcpy(out, t.data, sizeof out);
  EXPECT_EQ(out[0], 12345);
  EXPECT_EQ(out[1], 1000);
  EXPECT_EQ(out[2], 41);
  EXPECT_EQ(out[3], 1);
  EXPECT_EQ(out[4], -2500);
  // Values thousandths cannot hold saturate instead of overflowing.
  const double huge[] = {1e12, NAN, -1e12};
  t.SetURationals(huge);
  std::memcpy(out, t.data, sizeof out);
  EXPECT_EQ(out[0], 2147483647);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[4], -2147483647 - 1);
}

TEST(ExifValues, CoordinatesReadWithTheirHemispheres) {
  TJpegExif e;
  TPuntoCoord c;
  TStringErr_i err;
  EXPECT_FALSE(e.GetCoordinates(c, err));
  EXPECT_EQ(Msg(err), "Error in the exif-GPS sections...");

  Gps(e, "S", {41, 1, 23, 1, 6, 10}, "E", {2, 1, 10, 1, 12, 1});
  ASSERT_TRUE(e.GetCoordinates(c, err)) << Msg(err);
  EXPECT_NEAR(c.Get_y(), -41.3835, 1e-6);
  EXPECT_NEAR(c.Get_x(), 2.17, 1e-6);

  e.SetTag(2, 1, eTifAscii, 2, "s");
  ASSERT_TRUE(e.GetCoordinates(c, err));
  EXPECT_GT(c.Get_y(), 0);

  Gps(e, "N", {95, 1}, "W", {2, 1});
  EXPECT_FALSE(e.GetCoordinates(c, err));
  EXPECT_EQ(Msg(err), "Error in the GPS lat/lon values...");

  Gps(e, "N", {10, 1}, "W", {20, 1});
  e.SetTag(2, 18, eTifAscii, 8, "Mars 01");
  EXPECT_FALSE(e.GetCoordinates(c, err));
  EXPECT_EQ(Msg(err), "Unknown datum: Mars 01");

  // An empty datum text leaves the default WGS 84.
  e.SetTag(2, 18, eTifAscii, 1, "");
  ASSERT_TRUE(e.GetCoordinates(c, err)) << Msg(err);
  EXPECT_NEAR(c.Get_x(), -20, 1e-6);

  // A latitude of one rational and a reference of no bytes: read within bounds.
  TJpegExif f;
  f.SetTag(2, 1, eTifAscii, 0, nullptr);
  Rationals(f, 2, {10, 1});
  f.SetTag(2, 3, eTifAscii, 2, "E");
  Rationals(f, 4, {10, 1});
  EXPECT_FALSE(f.GetCoordinates(c, err));
}

TEST(ExifValues, CoordinatesWrittenAsDegreesMinutesSeconds) {
  TJpegExif e;
  TPuntoCoord p;
  p.Set_x(2.5);
  p.Set_y(41.25);
  p.SetAltura(120);
  ASSERT_TRUE(e.GuardaCoordinates(p));
  EXPECT_EQ(Raw(e, 2), (std::vector<int32_t>{41, 1, 15, 1, 0, 1}));
  EXPECT_EQ(Raw(e, 4), (std::vector<int32_t>{2, 1, 30, 1, 0, 1}));
  EXPECT_EQ(e[e.BuscaTag(2, 5)].GetValue(), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(e[e.BuscaTag(2, 18)].data), "WGS-84");
  EXPECT_GE(e.BuscaTag(0, kExifKeyGPSIFD), 0);

  // Below sea level: the depth with reference 1, read back negative.
  p.Set_x(-70.25);
  p.Set_y(-33.5);
  p.SetAltura(-25.5f);
  ASSERT_TRUE(e.GuardaCoordinates(p));
  EXPECT_EQ(e[e.BuscaTag(2, 5)].GetValue(), 1);
  EXPECT_EQ(Raw(e, 6), (std::vector<int32_t>{25500, 1000}));
  TPuntoCoord r;
  TStringErr_i err;
  ASSERT_TRUE(e.GetCoordinates(r, err)) << Msg(err);
  EXPECT_NEAR(r.Get_x(), -70.25, 1e-6);
  EXPECT_NEAR(r.Get_y(), -33.5, 1e-6);
  EXPECT_FLOAT_EQ(r.GetAltura(), -25.5f);

  // The unknown altitude is not written as a depth of 9999 m.
  p.SetAltura(-9999);
  ASSERT_TRUE(e.GuardaCoordinates(p));
  EXPECT_EQ(e.BuscaTag(2, 5), -1);
  EXPECT_EQ(e.BuscaTag(2, 6), -1);
  ASSERT_TRUE(e.GetCoordinates(r, err));
  EXPECT_EQ(r.GetAltura(), 0.0f);
}

TEST(ExifValues, MarkPointFollowsResizing) {
  TJpegExif e;
  TPointIG m;
  EXPECT_FALSE(e.LeeMarkPoint(m));
  EXPECT_FALSE(e.CancelMarkPoint());
  ASSERT_TRUE(e.SetMarkPoint(TPointIG(300, 200)));
  e.Resize(1000, 800, 500, 400, false);
  ASSERT_TRUE(e.LeeMarkPoint(m));
  EXPECT_EQ(m, TPointIG(150, 100));
  e.SetMarkPoint(TPointIG(300, 200));
  e.Resize(1000, 800, 1000, 400, false);
  e.LeeMarkPoint(m);
  EXPECT_EQ(m, TPointIG(300, 100));
  // An empty old size moves nothing (and divides by nothing).
  e.Resize(0, 0, 10, 10, false);
  e.LeeMarkPoint(m);
  EXPECT_EQ(m, TPointIG(300, 100));
  e.SetMarkPoint(TPointIG(-300, 32000));
  e.Resize(1, 1, 100000, 1, false);  // no 32-bit overflow on the way
  ASSERT_TRUE(e.LeeMarkPoint(m));
  EXPECT_EQ(m.y, 32000);
  EXPECT_TRUE(e.CancelMarkPoint());
  EXPECT_FALSE(e.LeeMarkPoint(m));
}

TEST(ExifValues, NamesAndTexts) {
  EXPECT_STREQ(TTifTag::TagName(4609).c_str(), "Orientation");
  EXPECT_STREQ(TTifTag::TagName(1).c_str(), "GPS-Lat. Ref");
  EXPECT_STREQ(TTifTag::TagName(4660).c_str(), "tagid = 0x1234");
  EXPECT_STREQ(TTifTag::TagName(40860).c_str(), "XP SUBJECT");

  struct Caso {
    int key, type, count;
    std::vector<uint8_t> data;
    std::string text;
  };
  const std::string deg = TPuntoGrados::CharGrados();
  auto le32 = [](std::initializer_list<int32_t> v) {
    std::vector<uint8_t> b(v.size() * 4);
    std::memcpy(b.data(), std::data(v), b.size());
    return b;
  };
  const std::vector<Caso> casos = {
      {0x0001, eTifByte, 3, {1, 0xFF, 7}, "1,-1,7"},
      {0x0F01, eTifAscii, 4, {'a', 'b', 'c', 0}, "abc"},
      {0x1201, eTifShort, 2, {6, 0, 0xFE, 0xFF}, "6,-2"},
      {0x1234, eTifSLong, 2, le32({-5, 70000}), "-5,70000"},
      {2, eTifRational, 3, le32({41, 1, 23, 1, 6, 10}), "41" + deg + " 23' 0.6000'' "},
      {0x1234, eTifRational, 2, le32({1, 100, 5, 0}), "0.01000"},
      {0x1234, eTifSRational, 1, le32({-2147483647 - 1, -1}), "2147483648"},
      {0x1234, eTifUndefined, 2, {1, 2}, ""},
      {40092, eTifByte, 6, {'h', 0, 'i', 0, 0, 0}, "hi"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.text);
    TTifTag t(c.key == 2 ? 2 : 0);
    t.key = static_cast<uint16_t>(c.key);
    t.ModificaTag(static_cast<short>(c.type), c.count, reinterpret_cast<const char*>(c.data.data()));
    EXPECT_EQ(std::string(t.StrDescriptDatos().c_str()), c.text);
  }
}

// ---- With exiftool ----

namespace {

class ExifTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool is not installed";
  }
  TempFolder tmp;
};

}  // namespace

TEST_F(ExifTool, ReadsWhatWeWrite) {
  struct Caso {
    double lon, lat;
    float alt;
  };
  const Caso casos[] = {{2.17, 41.3835, 150.5f}, {-70.6483, -33.4569, -12.25f}, {151.2093, -33.8688, 0.0f},
                        {-0.1276, 51.5072, -3.0f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lat);
    const std::string p = tmp / "w.jpg";
    MakeJpeg(p);
    TJpegExif e;
    TStringErr_i err;
    ASSERT_TRUE(e.Abre(p.c_str(), err));
    TPuntoCoord pos;
    pos.Set_x(c.lon);
    pos.Set_y(c.lat);
    pos.SetAltura(c.alt);
    e.GuardaCoordinates(pos);
    e.SetOrientation(8);
    e.SetDate(TTempsLocal(2023, 10, 11, 12, 13, 14), err);
    ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);

    const std::string out = Exiftool("-m -n -s3 -Composite:GPSLatitude -Composite:GPSLongitude "
                                     "-Composite:GPSAltitude -Orientation -DateTimeOriginal -Software " + p);
    double lat = 0, lon = 0, alt = 0;
    int orient = 0;
    char date[32] = {0}, time[32] = {0}, sw[32] = {0};
    ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf %lf %d %31s %31s %31s", &lat, &lon, &alt, &orient, date, time, sw), 7)
        << out;
    EXPECT_NEAR(lat, c.lat, 1e-6);
    EXPECT_NEAR(lon, c.lon, 1e-6);
    EXPECT_NEAR(alt, c.alt, 1e-3);
    EXPECT_EQ(orient, 8);
    EXPECT_STREQ(date, "2023:10:11");
    EXPECT_STREQ(time, "12:13:14");
    EXPECT_STREQ(sw, "Vornalis");
    // exiftool finds nothing wrong in the block.
    const std::string v = Exiftool("-validate -warning -error -a -s " + p);
    EXPECT_EQ(v.find("Error"), std::string::npos) << v;
    EXPECT_EQ(v.find("out of order"), std::string::npos) << v;
  }
}

TEST_F(ExifTool, WeReadWhatItWrites) {
  struct Caso {
    const char* args;
    double lon, lat, alt;
  };
  const Caso casos[] = {
      {"-GPSLatitude=41.3835 -GPSLatitudeRef=N -GPSLongitude=2.17 -GPSLongitudeRef=E -GPSAltitude=150 "
       "-GPSAltitudeRef#=0",
       2.17, 41.3835, 150},
      {"-GPSLatitude=33.4569 -GPSLatitudeRef=S -GPSLongitude=70.6483 -GPSLongitudeRef=W -GPSAltitude=12.5 "
       "-GPSAltitudeRef#=1",
       -70.6483, -33.4569, -12.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.args);
    const std::string p = tmp / "x.jpg";
    MakeJpeg(p);
    Exiftool(std::string("-q -overwrite_original -Orientation#=3 -DateTimeOriginal=\"2015:06:07 08:09:10\" ") +
             c.args + " " + p);
    TJpegExif e;
    TStringErr_i err;
    ASSERT_TRUE(e.Abre(p.c_str(), err)) << Msg(err);
    TPuntoCoord pos;
    ASSERT_TRUE(e.GetCoordinates(pos, err)) << Msg(err);
    EXPECT_NEAR(pos.Get_x(), c.lon, 1e-5);
    EXPECT_NEAR(pos.Get_y(), c.lat, 1e-5);
    EXPECT_NEAR(pos.GetAltura(), c.alt, 1e-3);
    EXPECT_EQ(e.GetOrientation(), 3);
    TTempsLocal d;
    ASSERT_TRUE(e.GetDate(d, err));
    EXPECT_EQ(d, TTempsLocal(2015, 6, 7, 8, 9, 10));

    // Written back by us, still what exiftool wrote.
    const Bytes image = ImageData(ReadFile(p));
    ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
    EXPECT_EQ(ImageData(ReadFile(p)), image);
    const std::string out = Exiftool("-n -s3 -Composite:GPSLatitude -Composite:GPSLongitude " + p);
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf", &lat, &lon), 2) << out;
    EXPECT_NEAR(lat, c.lat, 1e-5);
    EXPECT_NEAR(lon, c.lon, 1e-5);
  }
}
