#pragma once
// Photos for the EXIF tests: small JPEGs made with libjpeg, TIFF blocks laid
// out by hand in either byte order, and exiftool as an outside reader.
#include <jpeglib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "tests/temp_folder.h"

namespace exif_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A 16 x 16 colour JPEG with libjpeg's JFIF APP0 and the given application
// segments (marker, payload) behind it.
inline void MakeJpeg(const std::string& path, const std::vector<std::pair<int, Bytes>>& segments = {}) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = 16;
  c.image_height = 16;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  for (const auto& s : segments)
    jpeg_write_marker(&c, s.first, s.second.data(), static_cast<unsigned>(s.second.size()));
  uint8_t row[16 * 3];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      row[3 * x] = static_cast<uint8_t>(x * 16);
      row[3 * x + 1] = static_cast<uint8_t>(y * 16);
      row[3 * x + 2] = 128;
    }
    JSAMPROW r = row;
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// The bytes from the first quantization table on: the compressed image,
// which writing EXIF must leave as it was.
inline Bytes ImageData(const Bytes& jpeg) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) return Bytes(jpeg.begin() + static_cast<long>(i), jpeg.end());
  return {};
}

// One directory entry before layout; data of more than 4 bytes go behind
// the directories.
struct Entry {
  uint16_t tag;
  uint16_t type;
  uint32_t count;
  Bytes data;          // in the block's byte order
  int32_t forcedValue = -1;  // written as the value instead of data or offset
};

// A TIFF block: IFD0 at 8, then the other directories in order, each
// followed by its long data. Pointers are filled by the caller through
// forcedValue, using Offset() of a previous layout, or left to Layout's
// automatic links (exif, gps, ifd1 given by directory index).
class Tiff {
 public:
  explicit Tiff(bool le) : le_(le) {}
  bool le() const { return le_; }
  platform::ByteOrder Order() const { return le_ ? platform::ByteOrder::Little : platform::ByteOrder::Big; }
  Bytes U16(uint16_t v) const {
    Bytes b;
    platform::ByteWriter(b, Order()).U16(v);
    return b;
  }
  Bytes U32(uint32_t v) const {
    Bytes b;
    platform::ByteWriter(b, Order()).U32(v);
    return b;
  }
  Bytes Rationals(std::initializer_list<std::pair<uint32_t, uint32_t>> r) const {
    Bytes b;
    for (auto& p : r) platform::ByteWriter(b, Order()).U32(p.first).U32(p.second);
    return b;
  }
  static Bytes Ascii(const std::string& s) { Bytes b(s.begin(), s.end()); b.push_back(0); return b; }

  // Directory k: 0 IFD0, then sub-directories. ptrs: (tag in IFD0, index
  // of the directory it points at); ifd1: index of IFD1 or -1.
  std::vector<std::vector<Entry>> dirs;
  std::vector<std::pair<uint16_t, int>> ptrs;
  int ifd1 = -1;
  uint32_t nextOfLast = 0;  // next-directory offset of IFD1
  Bytes tail;               // raw bytes after everything (thumbnail)
  uint32_t tailOffset = 0;  // known after Build

  Bytes Build() {
    // Pointer entries first, so that every size is known before layout.
    std::vector<std::vector<Entry>> ds = dirs;
    if (!ds.empty())
      for (auto& p : ptrs) ds[0].push_back({p.first, 4, 1, U32(0)});
    std::vector<uint32_t> at(ds.size());
    uint32_t pos = 8;
    for (size_t k = 0; k < ds.size(); ++k) {
      at[k] = pos;
      pos += 2 + 12 * static_cast<uint32_t>(ds[k].size()) + 4;
      for (auto& e : ds[k])
        if (e.data.size() > 4) pos += static_cast<uint32_t>((e.data.size() + 1) & ~size_t(1));
    }
    if (!ds.empty())
      for (size_t i = 0; i < ptrs.size(); ++i) ds[0][dirs[0].size() + i].data = U32(at[ptrs[i].second]);
    tailOffset = pos;
    Bytes out = le_ ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    Append(out, U16(42));
    Append(out, U32(8));
    for (size_t k = 0; k < ds.size(); ++k) {
      auto& d = ds[k];
      Append(out, U16(static_cast<uint16_t>(d.size())));
      uint32_t data = at[k] + 2 + 12 * static_cast<uint32_t>(d.size()) + 4;
      Bytes longData;
      for (auto& e : d) {
        Append(out, U16(e.tag));
        Append(out, U16(e.type));
        Append(out, U32(e.count));
        if (e.forcedValue >= 0) {
          Append(out, U32(static_cast<uint32_t>(e.forcedValue)));
        } else if (e.data.size() <= 4) {
          Bytes v = e.data;
          v.resize(4, 0);
          Append(out, v);
        } else {
          Append(out, U32(data + static_cast<uint32_t>(longData.size())));
          Append(longData, e.data);
          if (e.data.size() & 1) longData.push_back(0);
        }
      }
      uint32_t next = 0;
      if (k == 0 && ifd1 >= 0) next = at[ifd1];
      if (static_cast<int>(k) == ifd1) next = nextOfLast;
      Append(out, U32(next));
      Append(out, longData);
    }
    Append(out, tail);
    return out;
  }

  static void Append(Bytes& a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); }

 private:
  bool le_;
};

inline Bytes App1(const Bytes& tiff) {
  Bytes p{'E', 'x', 'i', 'f', 0, 0};
  p.insert(p.end(), tiff.begin(), tiff.end());
  return p;
}

// A raw JPEG head: SOI, the APP1 segment with the payload (its length field
// as given, or the true one), a quantization table and EOI.
inline Bytes RawJpeg(const Bytes& payload, int lengthField = -1) {
  Bytes b{0xFF, 0xD8, 0xFF, 0xE1};
  const int l = lengthField >= 0 ? lengthField : static_cast<int>(payload.size()) + 2;
  platform::ByteWriter(b, platform::ByteOrder::Big).U16(uint16_t(l));
  b.insert(b.end(), payload.begin(), payload.end());
  const Bytes tail{0xFF, 0xDB, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9};
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

inline bool HaveExiftool() { return access("/usr/bin/exiftool", X_OK) == 0; }

// exiftool's output for the arguments (file names from mkdtemp only).
inline std::string Exiftool(const std::string& args) {
  std::string out;
  FILE* p = popen(("/usr/bin/exiftool " + args + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// An error's text, for messages of failed expectations.
inline std::string Msg(const TStringErr& e) { return e.c_str(); }

}  // namespace exif_test
