// Windows BMP files: reading (1, 4, 8, 16, 24 and 32 bits, 8-bit run-length
// data, OS/2 1.x core headers) and writing. Every field is little-endian and
// is read field by field; every count, size and offset from the file is
// checked before it is used.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kBitFields = 3;
constexpr int kMonitorStep = 10000;

using platform::LoadLE16;
using platform::LoadLE32;
using platform::StoreLE16;
using platform::StoreLE32;

bool Fail(TStringErr& err, const char* detail) {
  DString msg("Error reading the BMP file.");
  msg << detail;
  return err.Set(TStringErr::eGenericError, detail, msg.c_str());
}

// The BITMAPINFOHEADER fields the reader uses (a core header is widened).
struct Header {
  uint32_t size = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bit_count = 0;
  uint32_t compression = 0, image_size = 0, clr_used = 0;
};

// All n bytes or false: some streams answer a read that meets the end
// with the bytes they had.
bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &got) && got == n;
}

// Reads n bytes in blocks, telling the monitor every kMonitorStep bytes.
bool ReadBlock(TFicheroQOR& f, uint8_t* p, int64_t n, TMonitorProc* monitor) {
  if (monitor) monitor->total = n;
  for (int64_t done = 0; done < n;) {
    const int32_t k = int32_t(std::min<int64_t>(kMonitorStep, n - done));
    if (!ReadAll(f, p + done, k)) return false;
    done += k;
    if (monitor) {
      monitor->position = done;
      if (monitor->HayStop()) return false;
    }
  }
  return true;
}

// 8-bit run-length data into rows of `stride` bytes (the first row is the
// first in the stream). Runs that pass the end of their row or of the image
// are corrupt data and refused; a jump (00 02) ends the decoding, the rest
// staying index 0. Returns the detail of the fault, or null.
const char* DecodeRle8(const uint8_t* in, int64_t n, uint8_t* out, int width, int stride, int rows) {
  int64_t p = 0;
  int line = 0, x = 0;
  while (p + 2 <= n) {
    const unsigned count = in[p], value = in[p + 1];
    p += 2;
    if (count > 0) {
      if (line >= rows || x + int(count) > width) return " Run-length run past the end of the row";
      std::memset(out + int64_t(line) * stride + x, int(value), count);
      x += int(count);
    } else if (value == 0) {  // end of line
      ++line;
      x = 0;
    } else if (value == 1 || value == 2) {  // end of bitmap; jumps are not supported
      break;
    } else {  // absolute run of `value` bytes, padded to an even count
      if (line >= rows || x + int(value) > width) return " Run-length run past the end of the row";
      if (p + value > n) return " Run-length data ends inside a run";
      std::memcpy(out + int64_t(line) * stride + x, in + p, value);
      x += int(value);
      p += (value + 1) & ~1u;
    }
  }
  return nullptr;
}

// Spreads the bits of a channel mask to `bits` bits (0 for an empty mask;
// only the lowest run of set bits counts, up to all 32).
unsigned Channel(unsigned v, uint32_t mask, int bits) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::countr_one(mask >> shift);
  const uint64_t c = ((v & mask) >> shift) & ((uint64_t(1) << width) - 1), max = (uint64_t(1) << width) - 1;
  return unsigned((c * ((1u << bits) - 1) + max / 2) / max);
}

// 16-bit pixels with the file's masks become 5-6-5 words: red at the top
// (bgr set) or at the bottom (bgr clear) are kept as they are, any other
// layout (5-5-5 above all) is repacked with red at the top.
void To565(TDibIG& d, const uint32_t masks[3]) {
  const uint32_t r = masks[0], g = masks[1], b = masks[2];
  if (g == 0x07E0 && ((r == 0xF800 && b == 0x001F) || (r == 0x001F && b == 0xF800))) {
    d.bgr = r == 0xF800;
    return;
  }
  d.bgr = true;
  const int scan = TDibIG::ScanBytes(d.Width(), 16);
  for (int y = 0; y < d.AHeight(); ++y) {
    uint8_t* row = d.GetBits() + int64_t(y) * scan;
    for (int x = 0; x < d.Width(); ++x) {
      const unsigned v = LoadLE16(row + 2 * x);
      StoreLE16(row + 2 * x, uint16_t(Channel(v, r, 5) << 11 | Channel(v, g, 6) << 5 | Channel(v, b, 5)));
    }
  }
}

}  // namespace

bool TDibIG::Read_BMP_FicheroQOR(TFicheroQOR& f, bool with_file_header, TStringErr& err, TMonitorProc* monitor,
                                 TSizeIG* size) {
  int64_t dataStart = 0;
  uint8_t b[40 + 12];
  if (with_file_header) {
    if (!ReadAll(f, b, 14) || b[0] != 'B' || b[1] != 'M') return Fail(err, " 1");
    dataStart = LoadLE32(b + 10);
  }
  if (!ReadAll(f, b, 4)) return Fail(err, " 2");
  Header h;
  h.size = LoadLE32(b);
  if (h.size != 12 && h.size != 40) return Fail(err, " 3");
  if (!ReadAll(f, b + 4, int32_t(h.size - 4))) return Fail(err, " Invalid PM 1.x DIB Header");
  if (h.size == 12) {
    h.width = LoadLE16(b + 4);
    h.height = LoadLE16(b + 6);
    h.planes = LoadLE16(b + 8);
    h.bit_count = LoadLE16(b + 10);
  } else {
    h.width = int32_t(LoadLE32(b + 4));
    h.height = int32_t(LoadLE32(b + 8));
    h.planes = LoadLE16(b + 12);
    h.bit_count = LoadLE16(b + 14);
    h.compression = LoadLE32(b + 16);
    h.image_size = LoadLE32(b + 20);
    h.clr_used = LoadLE32(b + 32);
  }
  if (h.planes != 1) return Fail(err, " Invalid number of planes in DIB");
  if (size) {
    h.width = size->width;
    h.height = size->height;
  }
  const int bpp = h.bit_count;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(err, " Unsupported number of bits per pixel");
  // Only what can be decoded: run-length data at 8 bits, masks from 16 bits up.
  if (!(h.compression == kRgb || (h.compression == kRle8 && bpp == 8) || (h.compression == kBitFields && bpp >= 16)))
    return Fail(err, " Unsupported compression");
  if (h.clr_used == 0) h.clr_used = uint32_t(NColors(uint16_t(bpp)));
  if (h.clr_used > 256) return Fail(err, " Too many colours in the DIB color table");
  // Sizes are refused before anything is allocated.
  const int scan = ScanBytes(h.width, bpp);
  const int64_t rows = h.height < 0 ? -int64_t(h.height) : h.height;
  if (h.width < 1 || rows < 1 || rows > INT_MAX || scan < 1 || rows * scan > INT_MAX)
    return Fail(err, " Invalid DIB size");
  const int64_t pixelBytes = rows * scan;
  if (h.compression != kRle8) h.image_size = uint32_t(pixelBytes);
  const int64_t fileSize = f.FileSize64();

  TDibIG t;
  uint32_t masks[3] = {0, 0, 0};
  if (h.compression == kBitFields) {
    uint8_t m[12];
    if (!ReadAll(f, m, 12)) return Fail(err, " Could not read DIB color mask");
    for (int i = 0; i < 3; ++i) masks[i] = LoadLE32(m + 4 * i);
  } else if (bpp == 16) {
    masks[0] = 0x7C00;  // plain 16-bit files are 5-5-5
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  const int entry = h.size == 12 ? 3 : 4;
  uint32_t palette[256] = {};
  if (h.clr_used > 0) {
    uint8_t raw[256 * 4];
    if (!ReadAll(f, raw, int32_t(h.clr_used) * entry)) return Fail(err, " Could not read DIB color table");
    for (uint32_t i = 0; i < h.clr_used; ++i) palette[i] = LoadLE32(raw + i * entry) & 0x00FFFFFFu;
  }
  // A palette behind a 16, 24 or 32-bit header is read and not used; one
  // longer than the depth needs keeps its first entries.
  const int entries = bpp <= 8 ? int(std::min<uint32_t>(h.clr_used, 1u << bpp)) : 0;
  if (dataStart > 0) {
    const int64_t skip = dataStart - 14 - h.size - int64_t(h.clr_used) * entry - (h.compression == kBitFields ? 12 : 0);
    if (skip > 0) {
      const int64_t at = f.PosActual64() + skip;
      if ((fileSize > 0 && at > fileSize) || !f.Posicionate64(at)) return Fail(err, " Could not read DIB bits");
    }
  }
  const int64_t left = fileSize > 0 ? fileSize - f.PosActual64() : -1;
  // Pixel rows that are not in the file are refused before they are allocated.
  if (left >= 0 && int64_t(h.image_size) > left) return Fail(err, " Could not read DIB bits");
  if (!t.Crea(h.width, int32_t(h.height), bpp, entries, entries ? palette : nullptr, false))
    return Fail(err, "  Error alocating memory for the bitmap.");
  if (h.compression == kRle8) {
    // Decoded in file order, before the rows are flipped below.
    if (h.image_size > INT_MAX) return Fail(err, " Could not read DIB bits");
    std::vector<uint8_t> packed(h.image_size);
    if (!ReadBlock(f, packed.data(), int64_t(packed.size()), monitor)) return Fail(err, " Could not read DIB bits");
    if (const char* fault = DecodeRle8(packed.data(), int64_t(packed.size()), t.GetBits(), h.width, scan, int(rows)))
      return Fail(err, fault);
  } else if (!ReadBlock(f, t.GetBits(), pixelBytes, monitor)) {
    return Fail(err, " Could not read DIB bits");
  }
  if (bpp == 16) {
    To565(t, masks);
  } else {
    t.Calc_rgbOrder(321);
    // A red mask in the low byte: red is the first byte of each pixel.
    if (h.compression == kBitFields && masks[0] == 0x000000FFu) t.bgr = false;
  }
  t.SetYDirection(false, t.Height());
  t.file_name = file_name;
  const bool wantNative = native;
  Deletea();
  Swap(t);
  return !wantNative || SetNative();
}

bool TDibIG::ReadFile_BMP(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
  if (!Read_BMP_FicheroQOR(f, true, err, monitor, nullptr)) return false;
  file_name = name;
  return true;
}

bool TDibIG::Save_BMP_FicheroQOR(TFicheroQOR& f, bool with_file_header, TMonitorProc* monitor) const {
  const int bpp = Bits_Per_Pixel();
  if (!GetBits() || Es_Vacio(1)) return false;
  if (bpp == 16) {
    // 16-bit images are written as 24-bit, blue first like every BMP.
    TDibIG t;
    if (!t.Asigna(*this, true)) return false;
    t.ConvertDIB_16_24(-1);
    t.bgr = bgr;  // the low five bits become the first byte: the order stays the source's
    return t.GetBits() && t.Save_BMP_FicheroQOR(f, with_file_header, monitor);
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  const int w = Width(), rows = AHeight(), scan = ScanBytes(w, bpp), line = LineSizeBytes();
  const uint32_t imageSize = uint32_t(int64_t(rows) * scan);
  const int colours = bpp <= 8 ? std::max(0, std::min(GetNumColorsPallete(), 1 << bpp)) : 0;
  const bool masks = bpp == 32;
  const uint32_t headerBytes = 40 + (masks ? 12 : 0) + 4 * uint32_t(colours);

  std::vector<uint8_t> head(14 + headerBytes, 0);
  uint8_t* p = head.data();
  if (with_file_header) {
    p[0] = 'B';
    p[1] = 'M';
    StoreLE32(p + 2, 14 + headerBytes + imageSize);
    StoreLE32(p + 10, 14 + headerBytes);
    p += 14;
  }
  StoreLE32(p, 40);
  StoreLE32(p + 4, uint32_t(w));
  StoreLE32(p + 8, uint32_t(Height()));
  StoreLE16(p + 12, 1);
  StoreLE16(p + 14, uint16_t(bpp));
  StoreLE32(p + 16, masks ? kBitFields : kRgb);
  StoreLE32(p + 20, imageSize);
  StoreLE32(p + 32, uint32_t(colours));
  p += 40;
  if (masks) {
    // The masks say where red is, so a red-first image keeps its colours.
    StoreLE32(p, bgr ? 0x00FF0000u : 0x000000FFu);
    StoreLE32(p + 4, 0x0000FF00u);
    StoreLE32(p + 8, bgr ? 0x000000FFu : 0x00FF0000u);
    p += 12;
  }
  const uint32_t* pal = GetPallete();
  for (int i = 0; i < colours; ++i, p += 4) StoreLE32(p, pal ? pal[i] & 0x00FFFFFFu : 0);
  if (!f.GuardaBytes(head.data(), int32_t(p - head.data()))) return false;

  // 24-bit rows of a red-first image are written blue first.
  const bool swap = bpp == 24 && !bgr;
  std::vector<uint8_t> row(size_t(scan), 0);
  if (monitor) monitor->total = imageSize;
  int64_t done = 0, told = 0;
  for (int y = 0; y < rows; ++y) {
    const int64_t at = int64_t(y) * line;
    if (at + scan > BlockBytes()) return false;
    const uint8_t* src = GetBits() + at;
    if (swap) {
      std::memcpy(row.data(), src, size_t(scan));
      for (int x = 0; x < w; ++x) std::swap(row[size_t(3 * x)], row[size_t(3 * x + 2)]);
      src = row.data();
    }
    if (!f.GuardaBytes(src, scan)) return false;
    done += scan;
    if (monitor && done - told >= kMonitorStep) {
      told = done;
      monitor->position = done;
      if (monitor->HayStop()) return false;
    }
  }
  if (monitor) monitor->position = done;
  return true;
}

bool TDibIG::SaveFile_BMP(const TStringNomFitx& name, TMonitorProc* monitor) const {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE)) return false;
  const bool ok = Save_BMP_FicheroQOR(f, true, monitor);
  // Only a complete file replaces the old one.
  return f.CierraEx(ok, nullptr) && ok;
}

bool TDibIG::Lee_Cabecera_File_BMP(const TStringNomFitx& name, int& width, int& height, int& bpp) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY)) return false;
  uint8_t b[18 + 36];
  if (!ReadAll(f, b, 18) || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t size = LoadLE32(b + 14);
  if (size == 12) {
    if (!ReadAll(f, b + 18, 8)) return false;
    width = LoadLE16(b + 18);
    height = LoadLE16(b + 20);
    bpp = LoadLE16(b + 24);
    return true;
  }
  if (size == 40) {
    if (!ReadAll(f, b + 18, 36)) return false;
    width = int32_t(LoadLE32(b + 18));
    height = int32_t(LoadLE32(b + 22));
    bpp = LoadLE16(b + 28);
    return true;
  }
  return false;
}
