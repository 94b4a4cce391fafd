// Meaning of particular EXIF tags: capture date, orientation, GPS position
// (EXIF 2.3, GPS attribute information), the program's mark point, tag names
// and value texts.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/bitmaps/exif.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

constexpr int kGpsLatRef = 1, kGpsLat = 2, kGpsLonRef = 3, kGpsLon = 4, kGpsAltRef = 5, kGpsAlt = 6,
              kGpsDatum = 18;

// A tag's data as text, up to its first zero and never past its length.
std::string TextoTag(const TTifTag& t) {
  const int n = t.LenData();
  const void* z = std::memchr(t.data, 0, static_cast<size_t>(n));
  return std::string(reinterpret_cast<const char*>(t.data),
                     z ? static_cast<const uint8_t*>(z) - t.data : static_cast<size_t>(n));
}

// Tag data is little-endian whatever the file had (Flipa_Data).
int32_t Int32LE(const uint8_t* p) { return static_cast<int32_t>(platform::LoadLE32(p)); }
int16_t Int16LE(const uint8_t* p) { return static_cast<int16_t>(platform::LoadLE16(p)); }

bool FirstByte(const TTifTag* t, char& c) {
  if (!t || t->LenData() < 1) return false;
  c = static_cast<char>(t->data[0]);
  return true;
}

}  // namespace

// ---- TTifTag values ----

int TTifTag::GetValue() const {
  const int n = LenData();
  switch (type) {
    case eTifByte:
    case eTifAscii:
      return n >= 1 ? static_cast<int8_t>(data[0]) : -1;
    case eTifShort:
      return n >= 2 ? Int16LE(data) : -1;
    case eTifLong:
    case eTifSLong:
      return n >= 4 ? Int32LE(data) : -1;
    default:
      return -1;
  }
}

int TTifTag::GetURationals(double* values, int max) const {
  int n = static_cast<int>(std::min<int64_t>(count, LenData64() / 8));
  if (n > max) n = max;
  for (int i = 0; i < n; ++i) {
    const int32_t num = Int32LE(data + 8 * i), den = Int32LE(data + 8 * i + 4);
    values[i] = den == 0 ? 0.0 : double(num) / double(den);
  }
  return n;
}

void TTifTag::SetURationals(const double* values) {
  const int n = static_cast<int>(std::min<int64_t>(count, LenData64() / 8));
  for (int i = 0; i < n; ++i) {
    const double v = values[i];
    int32_t num = 0, den = 1;
    if (std::isfinite(v)) {
      // Beyond what thousandths can hold, the whole part alone (saturated).
      if (std::fabs(v) >= 2147483.0) {
        num = static_cast<int32_t>(std::fmax(-2147483648.0, std::fmin(2147483647.0, std::trunc(v))));
      } else {
        const int32_t w = static_cast<int32_t>(v);
        if (std::fabs(v - w) < 0.000001) {
          num = w;
        } else {
          num = static_cast<int32_t>(v * 1000);
          den = 1000;
          // A fixed-point position leaves dust below the thousandth.
          if (num % 1000 == 0) {
            num /= 1000;
            den = 1;
          }
        }
      }
    }
    const uint32_t un = static_cast<uint32_t>(num), ud = static_cast<uint32_t>(den);
    platform::StoreLE32(data + 8 * i, un);
    platform::StoreLE32(data + 8 * i + 4, ud);
  }
}

DString TTifTag::TagName(int key) {
  struct TNombre {
    int key;
    const char* nombre;
  };
  static const TNombre tabla[] = {
      {0, "GPS-Version"}, {1, "GPS-Lat. Ref"}, {2, "GPS-Latitude"}, {3, "GPS-Lon. Ref"}, {4, "GPS-Longitude"},
      {5, "GPS-Alt. Ref"}, {6, "GPS-Altitude"}, {7, "GPS-Timestamp"}, {18, "GPS-Datum"}, {144, "EXIF Version"},
      {160, "Make Value"}, {163, "File Source"}, {258, "JPEG Interchange Format"},
      {401, "Components configuration"}, {416, "Color Space"}, {419, "Scene Type"},
      {514, "JPEG Interchange Format Length"}, {657, "Compressed Bits per pixel"}, {672, "Pixel XDimension"},
      {676, "Strip Byte Counts"}, {769, "Compression"}, {912, "Date Time Original"}, {928, "Pixel YDimension"},
      {1168, "Date Time Digitized"}, {1170, "Exposure Bias Value"}, {1426, "MAX Aperture Ratio Value"},
      {1440, "Interoperability IFD Pointer"}, {1444, "Strip Offsets"}, {1682, "Subject Distance"},
      {1700, "Compression"}, {1938, "METERING Mode"}, {2194, "Light source"}, {2450, "Flash"},
      {2706, "Focal Length"}, {3585, "Image Description"}, {3841, "Make"}, {4097, "Model"},
      {4509, "TAG_VORNALIS_MARK"}, {4609, "Orientation"}, {4866, "YCBCRPositioning"},
      {5122, "Reference Black-White"}, {6657, "X Resolution"}, {6913, "Y Resolution"},
      {8840, "Exposure Program"}, {9608, "GPS IFD Offset"}, {10120, "ISO Speed ratings"},
      {10241, "Resolution Unit"}, {12545, "Software Used"}, {12801, "Date Time"}, {17991, "Rating"},
      {27015, "EXIF IFD Pointer"}, {31890, "Make RNote"}, {34450, "User comments"}, {39554, "ExposureTime"},
      {39836, "XP Tittle"}, {40092, "XP COMMENT"}, {40322, "Fnumber"}, {40604, "XP ETIQUETA"},
      {40860, "XP SUBJECT"},
  };
  for (const TNombre& e : tabla)
    if (e.key == key) return DString(e.nombre);
  DString s;
  s.Dsprintf("tagid = 0x%04X", key);
  return s;
}

DString TTifTag::StrDescriptDatos() const {
  DString s;
  const int n = LenData();
  if (key == 39836 || key == 40092 || key == 40604 || key == 40860) {
    // Windows' XP tags: UTF-16 little-endian, zero-terminated.
    std::vector<char16_t> u;
    for (int i = 0; i + 1 < n; i += 2) {
      const char16_t c = platform::LoadLE16(data + i);
      if (c == 0) break;
      u.push_back(c);
    }
    u.push_back(0);
    s.Lee_Unicode(u.data(), static_cast<int>(u.size()) - 1);
    return s;
  }
  const char* sep = "";
  switch (type) {
    case eTifByte:
      for (int i = 0; i < n; ++i, sep = ",") s << sep << static_cast<int>(static_cast<int8_t>(data[i]));
      break;
    case eTifAscii:
      s = TextoTag(*this).c_str();
      break;
    case eTifShort:
      for (int i = 0; i + 2 <= n; i += 2, sep = ",") s << sep << static_cast<int>(Int16LE(data + i));
      break;
    case eTifLong:
    case eTifSLong:
      for (int i = 0; i + 4 <= n; i += 4, sep = ",") s << sep << static_cast<int>(Int32LE(data + i));
      break;
    case eTifRational:
    case eTifSRational: {
      s.SetPrecision_Floats(4);
      const bool gps = key == kGpsLat || key == kGpsLon;
      for (int i = 0; i + 8 <= n; i += 8) {
        // 64 bits: INT32_MIN / -1 must not trap.
        const int64_t num = Int32LE(data + i), den = Int32LE(data + i + 4);
        if (den == 0)
          s << "0";
        else if (num % den != 0)
          s << static_cast<double>(num) / static_cast<double>(den);
        else
          s << static_cast<long long>(num / den);
        if (gps) {
          const int k = i / 8;
          if (k == 0) s << TPuntoGrados::CharGrados() << " ";
          else if (k == 1) s << "' ";
          else if (k == 2) s << "'' ";
        }
      }
      break;
    }
    default:
      break;
  }
  return s;
}

// ---- Dates ----

bool TJpegExif::GetDate(TTempsLocal& date, TStringErr& err) const {
  TTempsLocal original, fecha;
  for (int i = 0; i < Numero(); ++i) {
    const TTifTag& t = (*this)[i];
    if (t.key != kExifKeyDateTime && t.key != kExifKeyDateOriginal && t.key != kExifKeyDateDigitized) continue;
    TTempsLocal d;
    if (!d.Lee_Fecha_aaaa_mm_dd_hora(TextoTag(t).c_str(), " :")) continue;
    if (t.key == kExifKeyDateOriginal) original = d;
    if (t.key == kExifKeyDateTime) fecha = d;
  }
  if (!original.Es_NULL()) {
    date = original;
    return true;
  }
  if (!fecha.Es_NULL()) {
    date = fecha;
    return true;
  }
  err = "No se ha detecado la fecha 0x3201";
  return false;
}

bool TJpegExif::SetDate(const TTempsLocal& date, TStringErr&) {
  DString text;
  date.A_str_aaaa_mm_dd_hora(text, true, ':');
  text.Sustituye('-', ':');
  SetTag(eExifIFD0, kExifKeyDateOriginal, eTifAscii, text.strlen() + 1, text.c_str());
  return true;
}

bool Get_JPG_Exif_Date(const TStringNomFitx& jpeg, TTempsLocal& date, TStringErr& err) {
  TJpegExif e;
  if (!e.Abre(jpeg, err)) return false;
  return e.GetDate(date, err);
}

// ---- Orientation ----

char TJpegExif::GetOrientation() const {
  const TTifTag* t = Tag(eExifIFD0, kExifKeyOrientation);
  return t ? static_cast<char>(t->GetValue()) : static_cast<char>(255);
}

void TJpegExif::SetOrientation(char v) {
  const int16_t s = v;
  SetTag(eExifIFD0, kExifKeyOrientation, eTifShort, 1, reinterpret_cast<const char*>(&s));
}

// ---- GPS position ----

bool TJpegExif::GetCoordinates(TPuntoCoord& position, TStringErr& err) const {
  char refLat = 'X', refLon = 'X', refAlt = 0;
  double lat[3] = {-99999, 0, 0}, lon[3] = {-99999, 0, 0}, alt = 0;
  std::string datum = "WGS-84";
  FirstByte(Tag(eExifGPS, kGpsLatRef), refLat);
  FirstByte(Tag(eExifGPS, kGpsLonRef), refLon);
  FirstByte(Tag(eExifGPS, kGpsAltRef), refAlt);
  if (const TTifTag* t = Tag(eExifGPS, kGpsLat)) t->GetURationals(lat, 3);
  if (const TTifTag* t = Tag(eExifGPS, kGpsLon)) t->GetURationals(lon, 3);
  if (const TTifTag* t = Tag(eExifGPS, kGpsAlt)) t->GetURationals(&alt, 1);
  // An empty datum text names no datum: the default stands.
  if (const TTifTag* t = Tag(eExifGPS, kGpsDatum))
    if (!TextoTag(*t).empty()) datum = TextoTag(*t);

  if (refLat == 'X' || refLon == 'X' || lat[0] < -999 || lon[0] < -999) {
    err = "Error in the exif-GPS sections...";
    return false;
  }
  double y = lat[0] + lat[1] / 60 + lat[2] / 3600;
  double x = lon[0] + lon[1] / 60 + lon[2] / 3600;
  if (std::fabs(x) > 180 || std::fabs(y) > 90) {
    err = "Error in the GPS lat/lon values...";
    return false;
  }
  if (refLon == 'W' && x > 0) x = -x;
  if (refLat == 'S' && y > 0) y = -y;
  // GPSAltitudeRef 1: the altitude is a depth below sea level.
  if (refAlt == 1 && alt > 0) alt = -alt;

  const int d = Datum_Provider().Obten_Datum_Str(datum.c_str());
  if (d < 0) {
    err = "Unknown datum: ";
    err << datum.c_str();
    return false;
  }
  TPuntoGrados g(x, y);
  g.altura = static_cast<float>(alt);
  // Into the working datum; near the poles the shift is unreliable.
  const int working = Datum_Configurado_Valido();
  if (d != working && std::fabs(y) <= 89.9) {
    TStringErr_i ignorado;
    TPuntoGrados s(g);
    if (Datum_Provider().Transforma_Grados(s, d, working, ignorado)) g = s;
  }
  position.Set_x(g.x);
  position.Set_y(g.y);
  position.SetAltura(g.altura);
  return true;
}

bool TJpegExif::GuardaCoordinates(const TPuntoCoord& position) {
  TPuntoGrados g;
  position.A_Grados(g, -1);
  const int working = Datum_Configurado_Valido();
  if (working != 0 && std::fabs(g.y) <= 89.9) {
    TStringErr_i ignorado;
    TPuntoGrados s(g);
    if (Datum_Provider().Transforma_Grados(s, working, 0, ignorado)) {
      s.altura = g.altura;
      g = s;
    }
  }
  const char refLat[2] = {g.y < 0 ? 'S' : 'N', 0};
  const char refLon[2] = {g.x < 0 ? 'W' : 'E', 0};
  auto gms = [](double a, double* v) {
    a = std::fabs(a);
    v[0] = std::trunc(a);
    const double f = (a - v[0]) * 60;
    v[1] = std::trunc(f);
    v[2] = (f - v[1]) * 60;
  };
  double vlat[3], vlon[3];
  gms(g.y, vlat);
  gms(g.x, vlon);
  const char version[4] = {2, 0, 0, 0};
  SetTag(eExifGPS, 0, eTifByte, 4, version);
  SetTag(eExifGPS, kGpsLatRef, eTifAscii, 2, refLat);
  if (TTifTag* t = SetTag(eExifGPS, kGpsLat, eTifRational, 3, nullptr)) t->SetURationals(vlat);
  SetTag(eExifGPS, kGpsLonRef, eTifAscii, 2, refLon);
  if (TTifTag* t = SetTag(eExifGPS, kGpsLon, eTifRational, 3, nullptr)) t->SetURationals(vlon);
  // -9999 is the unknown altitude: no altitude is better than a false one.
  if (g.altura <= -9999.0f) {
    int i;
    while ((i = BuscaTag(eExifGPS, kGpsAltRef)) >= 0) Elimina(i);
    while ((i = BuscaTag(eExifGPS, kGpsAlt)) >= 0) Elimina(i);
  } else {
    // Below sea level: the depth with reference 1, as EXIF has no signs here.
    const char refAlt = g.altura < 0 ? 1 : 0;
    const double alt = std::fabs(static_cast<double>(g.altura));
    SetTag(eExifGPS, kGpsAltRef, eTifByte, 1, &refAlt);
    if (TTifTag* t = SetTag(eExifGPS, kGpsAlt, eTifRational, 1, nullptr)) t->SetURationals(&alt);
  }
  SetTag(eExifGPS, kGpsDatum, eTifAscii, 7, "WGS-84");
  if (BuscaTag(eExifIFD0, kExifKeyGPSIFD) < 0) {
    THeaderTag h;
    h.key = kExifKeyGPSIFD;
    h.type = eTifLong;
    h.count = 1;
    Anyade(new TTifTag(eExifIFD0, h));
  }
  return true;
}

// ---- Mark point ----

bool TJpegExif::LeeMarkPoint(TPointIG& p) const {
  const TTifTag* t = Tag(eExifSub, kExifKeyMarkPoint);
  if (!t || t->type != eTifShort || t->LenData() < 4) return false;
  p.x = Int16LE(t->data);
  p.y = Int16LE(t->data + 2);
  return true;
}

bool TJpegExif::SetMarkPoint(const TPointIG& p) {
  const int16_t v[2] = {static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
  SetTag(eExifSub, kExifKeyMarkPoint, eTifShort, 2, reinterpret_cast<const char*>(v));
  return true;
}

bool TJpegExif::CancelMarkPoint() {
  const int i = BuscaTag(eExifSub, kExifKeyMarkPoint);
  return i >= 0 && Elimina(i);
}

void TJpegExif::Resize(int oldWidth, int oldHeight, int newWidth, int newHeight, bool) {
  const int i = BuscaTag(eExifSub, kExifKeyMarkPoint);
  // An empty picture has no scale to carry the mark by.
  if (i < 0 || oldWidth == 0 || oldHeight == 0) return;
  TTifTag& t = (*this)[i];
  if (t.type != eTifShort || t.LenData() < 4) return;
  // 64 bits: a mark times a large new size must not overflow.
  const int64_t x = int64_t(Int16LE(t.data)) * newWidth / oldWidth;
  const int64_t y = int64_t(Int16LE(t.data + 2)) * newHeight / oldHeight;
  const int16_t v[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  std::memcpy(t.data, v, 4);
}
