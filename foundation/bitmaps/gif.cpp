// GIF reader and writer. LZW as in the GIF89a document (section 22 and
// appendix F): codes of (minimum code size + 1) up to 12 bits, least
// significant bit first, in data sub-blocks of at most 255 bytes.

#include "foundation/bitmaps/gif.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

constexpr int kMaxCodes = 4096;

// One colour table: entries in palette order (blue in the low byte).
struct ColourTable {
  uint32_t entries[256] = {};
  int count = 0;
};

// All n bytes or false: a memory stream reports a short read as success.
bool GifReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  f.LeeTokenBin(p, n, nullptr, 0, &got);
  return got == n;
}

bool ReadByte(TFicheroQOR& f, uint8_t& b) { return GifReadAll(f, &b, 1); }

// 3 × 2^(size + 1) bytes of red, green, blue.
bool ReadTable(TFicheroQOR& f, int sizeBits, ColourTable& t) {
  const int n = 1 << ((sizeBits & 7) + 1);
  uint8_t rgb[768];
  if (!GifReadAll(f, rgb, 3 * n)) return false;
  for (int i = 0; i < n; ++i)
    t.entries[i] = uint32_t(rgb[3 * i + 2]) | uint32_t(rgb[3 * i + 1]) << 8 | uint32_t(rgb[3 * i]) << 16;
  t.count = n;
  return true;
}

// Skips data sub-blocks up to and including the zero-length terminator;
// false when the file ends first.
bool SkipSubBlocks(TFicheroQOR& f) {
  uint8_t len = 0, data[255];
  while (ReadByte(f, len)) {
    if (len == 0) return true;
    if (!GifReadAll(f, data, len)) return false;
  }
  return false;
}

int DepthForColours(int n) { return n > 16 ? 8 : n > 2 ? 4 : 1; }

// Index x of a row of 1, 4 or 8 bits.
int RowIndex(const uint8_t* row, int x, int bpp) {
  switch (bpp) {
    case 1: return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
  }
}

void SetRowIndex(uint8_t* row, int x, int bpp, int v) {
  switch (bpp) {
    case 1:
      if (v & 1) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
      else row[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
      break;
    case 4:
      if (x & 1) row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (v & 0x0F));
      else row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (v & 0x0F) << 4);
      break;
    default: row[x] = uint8_t(v);
  }
}

// Image rows in the order an interlaced image stores them: every 8th row
// from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> InterlaceOrder(int h) {
  std::vector<int> rows;
  rows.reserve(size_t(h));
  static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int p = 0; p < 4; ++p)
    for (int r = start[p]; r < h; r += step[p]) rows.push_back(r);
  return rows;
}

// Bit reader over the data sub-blocks of one image.
class CodeReader {
 public:
  explicit CodeReader(TFicheroQOR& f) : f_(f) {}
  // The next code of size bits; -1 when the data ends.
  int Next(int size) {
    while (bits_ < size) {
      const int b = NextByte();
      if (b < 0) return -1;
      acc_ |= uint32_t(b) << bits_;
      bits_ += 8;
    }
    const int code = int(acc_ & ((1u << size) - 1));
    acc_ >>= size;
    bits_ -= size;
    return code;
  }
  // Whether the terminator (or the end of the file) has been consumed.
  bool Ended() const { return ended_; }

 private:
  int NextByte() {
    if (pos_ == len_) {
      if (ended_) return -1;
      uint8_t n = 0;
      if (!ReadByte(f_, n) || n == 0) {
        ended_ = true;
        return -1;
      }
      int32_t got = 0;
      f_.LeeTokenBin(block_, n, nullptr, 0, &got);
      if (got < n) ended_ = true;  // truncated: decode what arrived
      if (got <= 0) return -1;
      len_ = got;
      pos_ = 0;
    }
    return block_[pos_++];
  }
  TFicheroQOR& f_;
  uint8_t block_[255] = {};
  int len_ = 0, pos_ = 0;
  uint32_t acc_ = 0;
  int bits_ = 0;
  bool ended_ = false;
};

// Where decoded rows go: image row r of a top-down bitmap is memory row r.
class CImageIterator {
 public:
  CImageIterator(TDibIG& dib, bool interlaced) : dib_(dib) {
    w_ = dib.Width();
    h_ = dib.AHeight();
    bpp_ = dib.Bits_Per_Pixel();
    line_ = dib.LineSizeBytes();
    if (interlaced) order_ = InterlaceOrder(h_);
  }
  bool ItOK() const { return y_ < h_; }
  // Stores n indices of the next row; false once every row is stored.
  bool SetRow(const uint8_t* px, int n) {
    if (!ItOK()) return false;
    const int r = order_.empty() ? y_ : order_[size_t(y_)];
    uint8_t* row = dib_.GetBits() + int64_t(r) * line_;
    for (int x = 0; x < n && x < w_; ++x) SetRowIndex(row, x, bpp_, px[x]);
    ++y_;
    return true;
  }

 private:
  TDibIG& dib_;
  int w_ = 0, h_ = 0, bpp_ = 8, line_ = 0, y_ = 0;
  std::vector<int> order_;
};

// Decodes one image's LZW data into the iterator's bitmap; returns the
// number of codes beyond the next free slot. Indices beyond the bitmap's
// depth become 0. A minimum code size outside 2..9 decodes nothing.
int Decode(TFicheroQOR& f, CImageIterator& it, int width, int bpp, CodeReader& in, bool& badSize) {
  badSize = false;
  uint8_t s = 0;
  if (!ReadByte(f, s)) return 0;
  if (s < 2 || s > 9) {
    badSize = true;
    return 0;
  }
  const int clear = 1 << s, end = clear + 1, first = clear + 2;
  const int maxIndex = (1 << bpp) - 1;
  int codeSize = s + 1, top = 1 << codeSize, slot = first;
  std::vector<uint16_t> prefix(kMaxCodes);
  // Roots reach 511 with a minimum code size of 9: 16-bit, not bytes.
  std::vector<uint16_t> suffix(kMaxCodes), stack(kMaxCodes + 1);
  std::vector<uint8_t> row(size_t(width) + 1);
  int filled = 0, bad = 0, old = -1, firstChar = 0;
  bool full = false;

  auto emit = [&](int v) {
    row[size_t(filled++)] = uint8_t(v > maxIndex ? 0 : v);
    if (filled == width) {
      full = !it.SetRow(row.data(), filled) || !it.ItOK();
      filled = 0;
    }
  };

  while (!full) {
    const int c = in.Next(codeSize);
    if (c < 0 || c == end) break;
    if (c == clear) {
      codeSize = s + 1;
      top = 1 << codeSize;
      slot = first;
      old = -1;
      continue;
    }
    if (old < 0) {
      // First code after a clear: a root, or nonsense taken as 0.
      int v = c;
      if (v >= slot) {
        ++bad;
        v = 0;
      }
      old = firstChar = v;
      emit(v);
      continue;
    }
    // A code beyond the next free slot is read as that slot, so table
    // entries always chain to smaller codes.
    int cur = c;
    if (cur > slot) {
      ++bad;
      cur = slot;
    }
    int code = cur, sp = 0;
    if (code == slot) {
      stack[size_t(sp++)] = uint16_t(firstChar);
      code = old;
    }
    // Table entries chain to strictly smaller codes, so this ends within
    // kMaxCodes steps.
    while (code >= first && sp < kMaxCodes) {
      stack[size_t(sp++)] = suffix[size_t(code)];
      code = prefix[size_t(code)];
    }
    if (code >= clear) code = 0;  // a corrupt chain; keep the pixels in range
    stack[size_t(sp++)] = uint16_t(code);
    firstChar = code;
    if (slot < top) {
      prefix[size_t(slot)] = uint16_t(old);
      suffix[size_t(slot)] = uint16_t(firstChar);
      ++slot;
      if (slot >= top && codeSize < 12) {
        ++codeSize;
        top <<= 1;
      }
    }
    old = cur;
    while (sp > 0 && !full) emit(stack[size_t(--sp)]);
  }
  if (filled > 0 && !full) it.SetRow(row.data(), filled);
  return bad;
}

// Nearest entry of a palette to a colour in palette order.
int NearestIndex(const uint32_t* pal, int n, uint32_t colour) {
  int best = 0, bestD = 1 << 30;
  for (int i = 0; i < n; ++i) {
    if ((pal[i] & 0xFFFFFFu) == (colour & 0xFFFFFFu)) return i;
    int d = 0;
    for (int k = 0; k < 24; k += 8) d += std::abs(int(pal[i] >> k & 0xFF) - int(colour >> k & 0xFF));
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// The next frame shows this frame through its transparent pixels; frames of
// other depths or palettes take the nearest colour of their own palette.
void FusionaFotogramasGif(const TDibIG& frame, TDibIG& next) {
  const int t = next.transparent_index;
  if (t < 0 || frame.Width() != next.Width() || frame.AHeight() != next.AHeight() || !frame.GetBits() ||
      !next.GetBits())
    return;
  const int w = frame.Width(), h = frame.AHeight();
  const int bpa = frame.Bits_Per_Pixel(), bpb = next.Bits_Per_Pixel();
  const int la = frame.LineSizeBytes(), lb = next.LineSizeBytes();
  const uint32_t* pa = frame.GetPallete();
  const uint32_t* pb = next.GetPallete();
  const int na = frame.GetNumColorsPallete(), nb = next.GetNumColorsPallete();
  int map[256];
  for (int i = 0; i < 256; ++i) {
    const uint32_t ca = pa && i < na ? pa[i] & 0xFFFFFFu : 0, cb = pb && i < nb ? pb[i] & 0xFFFFFFu : 0;
    map[i] = (ca == cb && i < nb) || !pb ? i : NearestIndex(pb, nb, ca);
  }
  for (int y = 0; y < h; ++y) {
    const uint8_t* ra = frame.GetBits() + int64_t(y) * la;
    uint8_t* rb = next.GetBits() + int64_t(y) * lb;
    for (int x = 0; x < w; ++x)
      if (RowIndex(rb, x, bpb) == t) SetRowIndex(rb, x, bpb, map[RowIndex(ra, x, bpa)]);
  }
}

// A frame smaller than (or placed inside) the first is drawn at its place on
// a canvas of the first frame's size, clipped to it; the rest of the canvas
// holds the transparent index so that fusion shows the frame before.
bool PlaceOnCanvas(const TDibIG& first, TDibIG& frame, int left, int top) {
  const int bpp = frame.Bits_Per_Pixel();
  TDibIG canvas;
  if (!canvas.Crea(first.Width(), -first.AHeight(), bpp, frame.GetNumColorsPallete(),
                   reinterpret_cast<const unsigned*>(frame.GetPallete())))
    return false;
  const int limit = 1 << bpp;
  int fill = frame.transparent_index;
  if (fill < 0 || fill >= limit) fill = first.transparent_index;
  if (fill < 0 || fill >= limit) fill = 0;
  const int cw = canvas.Width(), ch = canvas.AHeight(), cline = canvas.LineSizeBytes();
  const int fw = frame.Width(), fh = frame.AHeight(), fline = frame.LineSizeBytes();
  const uint8_t pattern = bpp == 8 ? uint8_t(fill) : bpp == 4 ? uint8_t(fill * 0x11) : fill ? 0xFF : 0;
  for (int y = 0; y < ch; ++y) {
    uint8_t* row = canvas.GetBits() + int64_t(y) * cline;
    std::memset(row, pattern, size_t(cline));
    const int sy = y - top;
    if (sy < 0 || sy >= fh) continue;
    const uint8_t* src = frame.GetBits() + int64_t(sy) * fline;
    const int x0 = std::max(0, left), x1 = std::min(cw, left + fw);
    for (int x = x0; x < x1; ++x) SetRowIndex(row, x, bpp, RowIndex(src, x - left, bpp));
  }
  frame.Swap(canvas);  // the frame keeps its own chain link (null here)
  std::swap(frame.next_frame, canvas.next_frame);
  return true;
}

// ---- Writer ----

class LzwWriter {
 public:
  explicit LzwWriter(TFicheroQOR& f) : f_(f) {}

  // Compresses n indices given by pixel(i) with codes of initBits bits.
  template <class Pixel>
  bool Compress(int initBits, int64_t n, Pixel pixel) {
    constexpr int kHashSize = 5003, kShift = 4;
    init_bits_ = initBits;
    n_bits_ = initBits;
    maxcode_ = (1 << n_bits_) - 1;
    clear_code_ = 1 << (initBits - 1);
    eof_code_ = clear_code_ + 1;
    free_ent_ = clear_code_ + 2;
    clear_flg_ = false;
    std::vector<int32_t> htab(kHashSize, -1);
    std::vector<uint16_t> codetab(kHashSize, 0);
    Output(clear_code_);
    if (n <= 0) {
      Output(eof_code_);
      return ok_;
    }
    int ent = pixel(0);
    for (int64_t k = 1; k < n; ++k) {
      const int c = pixel(k);
      const int32_t fcode = (int32_t(c) << 12) + ent;
      int i = (c << kShift) ^ ent;
      bool found = false;
      if (htab[size_t(i)] == fcode) {
        found = true;
      } else if (htab[size_t(i)] >= 0) {
        const int disp = i == 0 ? 1 : kHashSize - i;
        do {
          i -= disp;
          if (i < 0) i += kHashSize;
          if (htab[size_t(i)] == fcode) {
            found = true;
            break;
          }
        } while (htab[size_t(i)] > 0);
      }
      if (found) {
        ent = codetab[size_t(i)];
        continue;
      }
      Output(ent);
      ent = c;
      if (free_ent_ < kMaxCodes) {
        codetab[size_t(i)] = uint16_t(free_ent_++);
        htab[size_t(i)] = fcode;
      } else {
        std::fill(htab.begin(), htab.end(), -1);
        free_ent_ = clear_code_ + 2;
        clear_flg_ = true;
        Output(clear_code_);
      }
    }
    Output(ent);
    Output(eof_code_);
    return ok_;
  }

 private:
  void Output(int code) {
    acc_ &= (1u << bits_) - 1;
    acc_ |= uint32_t(code) << bits_;
    bits_ += n_bits_;
    while (bits_ >= 8) {
      Byte(uint8_t(acc_));
      acc_ >>= 8;
      bits_ -= 8;
    }
    if (free_ent_ > maxcode_ || clear_flg_) {
      if (clear_flg_) {
        n_bits_ = init_bits_;
        maxcode_ = (1 << n_bits_) - 1;
        clear_flg_ = false;
      } else {
        ++n_bits_;
        maxcode_ = n_bits_ == 12 ? kMaxCodes : (1 << n_bits_) - 1;
      }
    }
    if (code == eof_code_) {
      while (bits_ > 0) {
        Byte(uint8_t(acc_));
        acc_ >>= 8;
        bits_ -= 8;
      }
      bits_ = 0;
      Flush();
    }
  }
  void Byte(uint8_t b) {
    packet_[packet_len_++] = b;
    if (packet_len_ >= 254) Flush();
  }
  void Flush() {
    if (packet_len_ == 0) return;
    const uint8_t len = uint8_t(packet_len_);
    ok_ = f_.GuardaBytes(&len, 1) && f_.GuardaBytes(packet_, packet_len_) && ok_;
    packet_len_ = 0;
  }

  TFicheroQOR& f_;
  int init_bits_ = 0, n_bits_ = 0, maxcode_ = 0, clear_code_ = 0, eof_code_ = 0, free_ent_ = 0;
  bool clear_flg_ = false, ok_ = true;
  uint32_t acc_ = 0;
  int bits_ = 0;
  uint8_t packet_[256] = {};
  int packet_len_ = 0;
};

// The colour table of a frame: its palette as red, green, blue, padded with
// black to the 2^bpp entries the packed byte announces.
std::vector<uint8_t> TableBytes(const TDibIG& dib) {
  const int n = 1 << dib.Bits_Per_Pixel();
  std::vector<uint8_t> t(size_t(3 * n), 0);
  const uint32_t* pal = dib.GetPallete();
  const int have = std::min(n, dib.GetNumColorsPallete());
  for (int i = 0; pal && i < have; ++i) {
    t[size_t(3 * i)] = uint8_t(pal[i] >> 16);
    t[size_t(3 * i + 1)] = uint8_t(pal[i] >> 8);
    t[size_t(3 * i + 2)] = uint8_t(pal[i]);
  }
  return t;
}

bool Writable(const TDibIG& d) {
  const int b = d.Bits_Per_Pixel();
  return (b == 1 || b == 4 || b == 8) && d.GetBits() && d.Width() > 0 && d.AHeight() > 0 &&
         d.Width() <= 0xFFFF && d.AHeight() <= 0xFFFF;
}

bool WriteFrame(TFicheroQOR& f, const TDibIG& d, int delay, bool localTable) {
  const int b = d.Bits_Per_Pixel(), w = d.Width(), h = d.AHeight();
  uint8_t gce[8] = {0x21, 0xF9, 0x04, uint8_t(d.transparent_index != -1 ? 1 : 0), 0, 0,
                    uint8_t(d.transparent_index), 0x00};
  platform::StoreLE16(gce + 4, uint16_t(delay));
  uint8_t desc[10] = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  platform::StoreLE16(desc + 5, uint16_t(w));
  platform::StoreLE16(desc + 7, uint16_t(h));
  if (localTable) desc[9] = uint8_t(0x80 | (b - 1));
  if (!f.GuardaBytes(gce, 8) || !f.GuardaBytes(desc, 10)) return false;
  if (localTable) {
    const std::vector<uint8_t> t = TableBytes(d);
    if (!f.GuardaBytes(t.data(), int32_t(t.size()))) return false;
  }
  const uint8_t m = uint8_t(std::max(b, 2));
  if (!f.GuardaBytes(&m, 1)) return false;
  // GIF rows run top-down: a bottom-up bitmap is read from its last row.
  const bool topDown = d.Height() < 0;
  const int line = d.LineSizeBytes(), scan = TDibIG::ScanBytes(w, b);
  const bool direct = line == scan;
  const uint8_t* bits = d.GetBits();
  auto pixel = [&](int64_t k) {
    const int y = int(k / w), x = int(k % w);
    const int r = topDown ? y : h - 1 - y;
    return direct ? RowIndex(bits + int64_t(r) * line, x, b) : std::max(0, d.GetPixelIndex(x, r));
  };
  LzwWriter lzw(f);
  if (!lzw.Compress(m + 1, int64_t(w) * h, pixel)) return false;
  const uint8_t zero = 0;
  return f.GuardaBytes(&zero, 1);
}

}  // namespace

bool TGIFFormat2::Lee_DIB(const TStringNomFitx& name, TDibIG& dib, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY | FQ_CACHE, nullptr)) {
    err = (DString("Error opening gif:") << name.c_str()).c_str();
    return false;
  }
  bool ok = false;
  try {
    ok = Lee_DIB(f, dib, err);
  } catch (...) {
    f.Cierra();
    err = (DString("Error 3 opening gif") << name.c_str()).c_str();
    return false;
  }
  f.Cierra();
  if (!ok) {
    if (err.IsEmpty()) err = "Error 2 opening gif";
    err = (DString(err.c_str()) << " " << name.c_str()).c_str();
  } else {
    dib.file_name = name;
  }
  return ok;
}

bool TGIFFormat2::Lee_DIB(TFicheroQOR& f, TDibIG& first, TStringErr& err) {
  bad_codes_ = 0;
  first.Deletea();
  first.transparent_index = -1;
  first.frame_time_ms = 0;
  uint8_t head[13];
  if (!GifReadAll(f, head, 13) || std::memcmp(head, "GIF8", 4) != 0) {
    err = "error in GIF start section file";
    return false;
  }
  ColourTable global;
  if ((head[10] & 0x80) && !ReadTable(f, head[10], global)) {
    err = "Error 2 opening gif";
    return false;
  }

  TDibIG* target = &first;
  int frames = 0, delay = 10, stateTransparent = -1, frameTransparent = -1;
  int64_t chainBytes = 0;
  bool lastStray = false;
  for (;;) {
    uint8_t c = 0;
    if (!ReadByte(f, c)) break;
    if (c == 0x21) {
      lastStray = false;
      uint8_t label = 0;
      if (!ReadByte(f, label)) break;
      if (label == 0xF9) {
        uint8_t size = 0, g[4];
        if (!ReadByte(f, size) || size != 4 || !GifReadAll(f, g, 4)) break;
        if (g[0] & 1) frameTransparent = stateTransparent = g[3];
        delay = platform::LoadLE16(g + 1);
        if (delay == 0) delay = 10;
      }
      if (!SkipSubBlocks(f)) break;
      continue;
    }
    if (c == 0x3B) break;  // trailer
    if (c != 0x2C) {
      // Padding after image data; two stray bytes mean the file is not GIF.
      if (lastStray) {
        err = "giff error sig_imagen";
        return false;
      }
      lastStray = true;
      continue;
    }
    lastStray = false;

    uint8_t d[9];
    if (!GifReadAll(f, d, 9)) break;
    const int left = platform::LoadLE16(d), top = platform::LoadLE16(d + 2);
    const int w = platform::LoadLE16(d + 4), h = platform::LoadLE16(d + 6);
    ColourTable local;
    if ((d[8] & 0x80) && !ReadTable(f, d[8], local)) break;
    const ColourTable& table = local.count ? local : global;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
      err = "Giff file err, w,h wrong";
      return false;
    }
    if (frames >= kMaxFrames) {
      err = "numero excesivo de frames de animacion";
      return false;
    }
    if (frames > 0) {
      auto* next = new (std::nothrow) TDibIG;
      if (!next) {
        err = "no memory for gif frame";
        return false;
      }
      target->next_frame = next;
      target = next;
    }
    // No table at all: the indices are shown as greys.
    const int n = table.count ? table.count : 256;
    const int bpp = DepthForColours(n);
    const int full = 1 << bpp;
    uint32_t pal[256];
    for (int i = 0; i < full; ++i) {
      if (!table.count) pal[i] = uint32_t(i) * 0x010101u;
      else if (i < table.count) pal[i] = table.entries[i];
      else pal[i] = stateTransparent >= 0 ? 0xFFFFFFu : 0;  // white as the transparent padding
    }
    // A later frame is also laid on a canvas of the first frame's size.
    int64_t bytes = int64_t(TDibIG::ScanBytes(w, bpp)) * h;
    if (frames > 0) bytes += int64_t(TDibIG::ScanBytes(first.Width(), bpp)) * first.AHeight();
    chainBytes += bytes;
    if (chainBytes > kMaxChainBytes) {
      err = "gif animation too large";
      return false;
    }
    if (!target->Crea(w, -h, bpp, full, pal)) {
      err = "no memory for gif image";
      return false;
    }
    target->transparent_index = frameTransparent;
    frameTransparent = -1;
    ++frames;

    CImageIterator it(*target, (d[8] & 0x40) != 0);
    CodeReader in(f);
    bool badSize = false;
    bad_codes_ = Decode(f, it, w, bpp, in, badSize);
    // Rest of the image data, to its terminator; a file that ends there
    // still keeps this frame, placed like the others.
    const bool more = (!badSize && in.Ended()) || SkipSubBlocks(f);

    if (target != &first && (target->Width() != first.Width() || target->AHeight() != first.AHeight() ||
                             left != 0 || top != 0)) {
      if (!PlaceOnCanvas(first, *target, left, top)) {
        err = "no memory for gif image";
        return false;
      }
    }
    if (!more) break;
  }
  if (frames == 0) {
    err = "Error 2 opening gif";
    return false;
  }
  for (TDibIG* fr = &first; fr->next_frame; fr = fr->next_frame) {
    if (fr == &first) first.frame_time_ms = delay * 10;
    FusionaFotogramasGif(*fr, *fr->next_frame);
  }
  return true;
}

bool TGIFFormat2::Guarda_DIB(TFicheroQOR& f, const TDibIG& dib) {
  for (const TDibIG* d = &dib; d; d = d->next_frame)
    if (!Writable(*d)) return false;
  const int b = dib.Bits_Per_Pixel();
  uint8_t head[13] = {'G', 'I', 'F', '8', '7', 'a', 0, 0, 0, 0, 0, 0, 0};
  platform::StoreLE16(head + 6, uint16_t(dib.Width()));
  platform::StoreLE16(head + 8, uint16_t(dib.AHeight()));
  head[10] = uint8_t(0x80 | (b - 1) << 5 | (b - 1));
  const std::vector<uint8_t> table = TableBytes(dib);
  if (!f.GuardaBytes(head, 13) || !f.GuardaBytes(table.data(), int32_t(table.size()))) return false;
  // A single image carries no delay; frames carry the animation's.
  const int delay = dib.next_frame ? std::clamp(dib.frame_time_ms / 10, 0, 0xFFFF) : 0;
  for (const TDibIG* d = &dib; d; d = d->next_frame)
    if (!WriteFrame(f, *d, delay, d != &dib)) return false;
  const uint8_t trailer = 0x3B;
  if (!f.GuardaBytes(&trailer, 1)) return false;
  f.Flush();
  return true;
}

bool TGIFFormat2::Guarda_DIB(const TStringNomFitx& name, const TDibIG& dib) {
  for (const TDibIG* d = &dib; d; d = d->next_frame)
    if (!Writable(*d)) return false;
  TFicheroQOR f;
  if (!f.Abre(name, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, nullptr)) return false;
  const bool ok = Guarda_DIB(f, dib);
  return f.CierraEx(ok, nullptr) && ok;
}

bool Lee_GIF2(const TStringNomFitx& name, TDibIG& dib, TStringErr& err) {
  TGIFFormat2 gif;
  return gif.Lee_DIB(name, dib, err);
}

bool Guarda_GIF2(const TStringNomFitx& name, const TDibIG& dib) {
  TGIFFormat2 gif;
  return gif.Guarda_DIB(name, dib);
}
