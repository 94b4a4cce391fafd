#pragma once
// Builds zip and tar archives for the archive tests, names and methods
// chosen freely (hostile names included).

#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct ZipEntry {
  std::string name;
  std::string data;
  int method = Z_DEFLATED;  // 0 stores
  int year = 2020, month0 = 2, day = 15, hour = 10, minute = 20, second = 30;
  ZipEntry(std::string n, std::string d, int m = Z_DEFLATED) : name(std::move(n)), data(std::move(d)), method(m) {}
};

inline bool MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  bool ok = true;
  for (const auto& e : entries) {
    zip_fileinfo zi;
    std::memset(&zi, 0, sizeof zi);
    zi.tmz_date.tm_year = static_cast<uInt>(e.year);
    zi.tmz_date.tm_mon = static_cast<uInt>(e.month0);
    zi.tmz_date.tm_mday = static_cast<uInt>(e.day);
    zi.tmz_date.tm_hour = static_cast<uInt>(e.hour);
    zi.tmz_date.tm_min = static_cast<uInt>(e.minute);
    zi.tmz_date.tm_sec = static_cast<uInt>(e.second);
    ok = ok && zipOpenNewFileInZip64(zf, e.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, e.method,
                                     e.method ? Z_DEFAULT_COMPRESSION : 0, 0) == ZIP_OK;
    if (ok && !e.data.empty())
      ok = zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
  }
  return zipClose(zf, nullptr) == ZIP_OK && ok;
}

struct TarEntry {
  std::string name;
  std::string data;
  char type = '0';
  std::string sizeField;  // overrides the octal size when set
  TarEntry(std::string n, std::string d = "", char t = '0', std::string sf = "")
      : name(std::move(n)), data(std::move(d)), type(t), sizeField(std::move(sf)) {}
};

// A tar image: headers and data blocks, then two empty blocks unless
// noEnd is set.
inline std::string TarImage(const std::vector<TarEntry>& entries, bool noEnd = false) {
  std::string out;
  for (const auto& e : entries) {
    std::string h(512, '\0');
    std::memcpy(&h[0], e.name.data(), std::min<size_t>(e.name.size(), 100));
    char sz[13];
    std::snprintf(sz, sizeof sz, "%011o", static_cast<unsigned>(e.data.size()));
    std::string f = e.sizeField.empty() ? std::string(sz) : e.sizeField;
    std::memcpy(&h[124], f.data(), std::min<size_t>(f.size(), 12));
    h[156] = e.type;
    out += h;
    if (e.type == '0' && !e.data.empty()) {
      std::string d = e.data;
      d.resize((d.size() + 511) / 512 * 512, '\0');
      out += d;
    }
  }
  if (!noEnd) out += std::string(1024, '\0');
  return out;
}

inline bool WriteGz(const std::string& path, const std::string& data) {
  gzFile g = gzopen(path.c_str(), "wb");
  if (!g) return false;
  bool ok = data.empty() || gzwrite(g, data.data(), static_cast<unsigned>(data.size())) == int(data.size());
  return gzclose(g) == Z_OK && ok;
}
