// VBMP, the program's own bitmap file. Little-endian, field by field:
//
//   0  20  "Vornalis Bitmap file" (no terminating zero)
//  20   2  version: 1 (16 bits), 2 (16 bits with text), 3 (any other depth)
//  22   4  width     26  4  stored height (negative: top-down)
//  30   4  bits per pixel     34  4  alpha bits (8: an alpha plane follows)
//  38   2  656 (not read)     40  2  1 (zlib)
//  42   4  text length with its zero (versions 2 and 3)
//  46   1  premultiplied (version 3; versions 1 and 2 always are)
//
// then the pixel block and, with alpha bits, the alpha block (each int32 raw
// size, int32 compressed size, zlib's `compress` output), then the text.
// Other subsystems embed it in their own containers, so the reader reads only
// from the stream's position and never past its own bytes.

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {
namespace vbmp {

constexpr char kMagic[] = "Vornalis Bitmap file";
constexpr int kMagicBytes = 20;
constexpr int kMaxHeader = 47;
// Compressed bytes are read and inflated in pieces of this size, so a size
// field cannot make the reader allocate more than the stream really holds.
constexpr int32_t kPiece = 1 << 16;

struct Header {
  int version = 0;
  int32_t width = 0, height = 0, bpp = 0, alphaBits = 0, textLength = 0;
  bool premultiplied = true;
};

bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &got) && got == n;
}

// Magic, version (3 or less) and the fields the version has.
bool ReadHeader(TFicheroQOR& f, Header& h) {
  uint8_t b[kMaxHeader];
  if (!ReadAll(f, b, kMagicBytes + 2) || std::memcmp(b, kMagic, kMagicBytes) != 0) return false;
  h.version = int16_t(platform::LoadLE16(b + kMagicBytes));
  if (h.version > 3) return false;
  const int rest = h.version >= 3 ? 25 : h.version == 2 ? 24 : 20;
  if (!ReadAll(f, b + kMagicBytes + 2, rest)) return false;
  platform::ByteReader r(b + kMagicBytes + 2, size_t(rest));
  h.width = r.I32();
  h.height = r.I32();
  h.bpp = r.I32();
  h.alphaBits = r.I32();
  r.Skip(4);  // reserved word and compression: zlib has one method
  if (h.version >= 2) h.textLength = r.I32();
  if (h.version >= 3) h.premultiplied = r.U8() != 0;
  return r.Ok();
}

// Deflate packs at most 1032 bytes into one (zlib's technical notes).
constexpr int64_t kMaxRatio = 1032;

struct Block {
  int32_t raw = 0, packed = 0;
};

// The sizes in front of a block. The raw size must be the `expected` size
// of the bitmap's pixels or plane, and the compressed bytes must be in the
// stream and able to inflate to it: checked before anything is allocated.
bool ReadBlockSizes(TFicheroQOR& f, int64_t expected, Block& b) {
  uint8_t s[8];
  if (!ReadAll(f, s, 8)) return false;
  platform::ByteReader r(s, 8);
  b.raw = r.I32();
  b.packed = r.I32();
  if (b.raw != expected || b.packed < 1 || b.raw > int64_t(b.packed) * kMaxRatio) return false;
  const int64_t size = f.FileSize64();
  return size <= 0 || b.packed <= size - f.PosActual64();
}

// Inflates the block's bytes into exactly b.raw bytes at `out`.
bool Inflate(TFicheroQOR& f, const Block& b, uint8_t* out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_out = out;
  z.avail_out = uInt(b.raw);
  std::vector<uint8_t> piece(size_t(std::min(b.packed, kPiece)));
  int status = Z_OK;
  for (int32_t left = b.packed; left > 0;) {
    const int32_t n = std::min(left, kPiece);
    if (!ReadAll(f, piece.data(), n)) {
      status = Z_DATA_ERROR;
      break;
    }
    left -= n;
    if (status == Z_STREAM_END) continue;  // bytes after the stream's end are skipped
    z.next_in = piece.data();
    z.avail_in = uInt(n);
    status = inflate(&z, Z_NO_FLUSH);
    // Input left with the output full: the block holds more than its raw size.
    if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_out == 0 && z.avail_in > 0)) status = Z_DATA_ERROR;
    if (status != Z_OK && status != Z_STREAM_END) break;
  }
  const bool ok = status == Z_STREAM_END && z.total_out == uLong(b.raw);
  inflateEnd(&z);
  return ok;
}

// The text bytes, read piece by piece; a text without its zero ends at the
// end of its bytes.
bool ReadText(TFicheroQOR& f, int32_t length, DString& text) {
  const int64_t size = f.FileSize64();
  if (size > 0 && length > size - f.PosActual64()) return false;
  std::vector<char> bytes;
  for (int32_t left = length; left > 0;) {
    const int32_t n = std::min(left, kPiece);
    const size_t at = bytes.size();
    bytes.resize(at + size_t(n));
    if (!ReadAll(f, bytes.data() + at, n)) return false;
    left -= n;
  }
  bytes.push_back('\0');
  text = bytes.data();
  return true;
}

bool Write(TFicheroQOR& f, TStringErr& err, const void* p, size_t n) {
  if (n > size_t(INT_MAX) || !f.GuardaBytes(p, int32_t(n))) {
    TFicheroQOR::ComposeStringError(&err, true, f.nombre, nullptr);
    return false;
  }
  return true;
}

// Compresses and writes one block. A block that cannot be compressed gives
// false with no message.
bool WriteBlock(TFicheroQOR& f, TStringErr& err, const uint8_t* p, int64_t n) {
  if (n < 0 || n > INT_MAX) return false;
  uLongf packed = compressBound(uLong(n));
  if (packed > uLongf(INT_MAX)) return false;
  std::vector<uint8_t> block(8 + size_t(packed));
  if (compress(block.data() + 8, &packed, p, uLong(n)) != Z_OK) return false;
  platform::StoreLE32(block.data(), uint32_t(n));
  platform::StoreLE32(block.data() + 4, uint32_t(packed));
  return Write(f, err, block.data(), 8 + size_t(packed));
}

// A palette that a read gives back: the grey one of a new bitmap of the
// depth, whose first entries the bitmap's palette must be.
bool GreyAsRead(const TDibIG& d) {
  const int bpp = d.Bits_Per_Pixel(), n = d.GetNumColorsPallete();
  const uint32_t* pal = d.GetPallete();
  TDibIG grey;
  if (!grey.Crea(1, 1, bpp, 0, nullptr, false)) return false;
  if (!pal || n > grey.GetNumColorsPallete()) return n == 0;
  for (int i = 0; i < n; ++i)
    if ((pal[i] & 0x00FFFFFFu) != (grey.GetPallete()[i] & 0x00FFFFFFu)) return false;
  return true;
}

// The picture of a palette bitmap at 24 bits, red first as a read sees it.
bool Rgb24(const TDibIG& d, TDibIG& out) {
  if (!out.Crea(d.Width(), d.Height(), 24, 123, nullptr, false)) return false;
  for (int y = 0; y < d.AHeight(); ++y)
    for (int x = 0; x < d.Width(); ++x) out.SetPixel(x, y, d.GetPixel(x, y), -1);
  if (d.alpha_plane) {
    out.CreaAlphaBuffer();
    if (!out.alpha_plane) return false;
    std::memcpy(out.alpha_plane, d.alpha_plane, size_t(std::min(d.AlphaBytes(), out.AlphaBytes())));
  }
  out.premultiplied = d.premultiplied;
  return true;
}

}  // namespace vbmp
}  // namespace

bool TDibIG::Guarda_VBMP(TFicheroQOR& f, TStringErr& err, const DString* text) const {
  const int bpp = Bits_Per_Pixel();
  if (!GetBits() || !RowsInBlock()) return false;
  if (bpp <= 8 && !vbmp::GreyAsRead(*this)) {
    TDibIG rgb;
    return vbmp::Rgb24(*this, rgb) && rgb.Guarda_VBMP(f, err, text);
  }
  const int version = bpp != 16 ? 3 : text ? 2 : 1;
  std::vector<uint8_t> head;
  platform::ByteWriter w(head);
  w.Bytes(vbmp::kMagic, vbmp::kMagicBytes).U16(uint16_t(version));
  w.U32(uint32_t(Width())).U32(uint32_t(Height())).U32(uint32_t(bpp)).U32(alpha_plane ? 8 : 0);
  w.U16(656).U16(1);
  const size_t textBytes = text ? size_t(text->strlen()) + 1 : 0;
  if (textBytes > size_t(INT_MAX)) return false;
  if (version >= 2) w.U32(uint32_t(textBytes));
  if (version == 3) w.U8(premultiplied ? 1 : 0);
  if (!vbmp::Write(f, err, head.data(), head.size())) return false;

  // The rows are stored packed, whatever stride they have in memory.
  const int scan = ScanBytes(Width(), bpp), line = LineSizeBytes();
  const int64_t raw = int64_t(scan) * AHeight();
  const uint8_t* pixels = GetBits();
  std::vector<uint8_t> packed;
  if (line != scan) {
    packed.resize(size_t(raw));
    for (int y = 0; y < AHeight(); ++y)
      std::memcpy(packed.data() + size_t(y) * scan, GetBits() + size_t(y) * line, size_t(scan));
    pixels = packed.data();
  }
  if (!vbmp::WriteBlock(f, err, pixels, raw)) return false;
  if (alpha_plane && !vbmp::WriteBlock(f, err, alpha_plane, AlphaBytes())) return false;
  return version < 2 || !text || vbmp::Write(f, err, text->c_str(), textBytes);
}

bool TDibIG::Lee_VBMP(TFicheroQOR& f, TStringErr&, DString* text) {
  vbmp::Header h;
  if (!vbmp::ReadHeader(f, h) || h.textLength < 0) return false;
  const int64_t scan = ScanBytes(h.width, h.bpp), rows = h.height < 0 ? -int64_t(h.height) : h.height;
  if (h.width < 1 || scan < 1 || rows < 1 || scan * rows > INT_MAX) return false;
  vbmp::Block pixels;
  if (!vbmp::ReadBlockSizes(f, scan * rows, pixels)) return false;
  TDibIG t;
  // Palette depths take the grey palette (the file has none); deeper ones
  // read red first with 5-6-5 words at 16 bits.
  if (!t.Crea(h.width, h.height, h.bpp, h.bpp <= 8 ? 0 : 565, nullptr, false)) return false;
  if (!vbmp::Inflate(f, pixels, t.GetBits())) return false;
  if (h.alphaBits != 0) {
    const int64_t room = h.bpp == 16 ? t.BitsSize() / 2 : int64_t(t.Width()) * t.AHeight();
    vbmp::Block alpha;
    if (!vbmp::ReadBlockSizes(f, room, alpha)) return false;
    std::vector<uint8_t> plane(size_t(room), 0);
    if (!vbmp::Inflate(f, alpha, plane.data())) return false;
    // A plane of zeros says nothing: the bitmap goes without one.
    if (std::any_of(plane.begin(), plane.end(), [](uint8_t a) { return a != 0; })) {
      t.CreaAlphaBuffer();
      if (!t.alpha_plane || t.AlphaBytes() != room) return false;
      std::memcpy(t.alpha_plane, plane.data(), plane.size());
    }
  }
  if (h.textLength > 0 && text && !vbmp::ReadText(f, h.textLength, *text)) return false;
  t.premultiplied = h.premultiplied;
  t.pure_alpha = pure_alpha;
  t.file_name = file_name;
  const bool wantNative = native;
  Deletea();
  Swap(t);
  order_code = t.order_code;  // Swap leaves it
  return !wantNative || SetNative();
}

bool TDibIG::Lee_Cabecera_File_VBMP(const TStringNomFitx& name, int& width, int& height, int& bpp) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY)) return false;
  vbmp::Header h;
  if (!vbmp::ReadHeader(f, h)) return false;
  width = h.width;
  height = h.height;
  bpp = h.bpp;
  return true;
}

bool TDibIGformat::Lee_VBMP(const TStringNomFitx& name, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
  return TDibIG::Lee_VBMP(f, err, nullptr);
}

bool TDibIGformat::Guarda_VBMP(const TStringNomFitx& name, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &err)) return false;
  const bool ok = TDibIG::Guarda_VBMP(f, err, nullptr);
  // Only a complete file replaces the old one.
  return f.CierraEx(ok, ok ? &err : nullptr) && ok;
}
