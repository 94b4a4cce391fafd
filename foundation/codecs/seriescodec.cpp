#include "foundation/codecs/seriescodec.h"

#include "foundation/text/textlog.h"
#include "platform/bytes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

const char* const kErrorFinBuffer = "Error reading packet bits: past the end of the buffer";

namespace {

const char* const kErrNegativo = "Error, negative value for not signed serie";
const char* const kErrNoAlgo = "Error writing packet bits serial. No algorithm found";
const char* const kErrEscritura = "Error writing packet bits serial";
const char* const kErrMalFormato = "Serie mal formateada";
const char* const kErrCodigo = "Codigo invalido";
const char* const kErrOverflow5 = "Algo 5 Buffer Overflow";
const char* const kErrNumValores = "Error writing packet bits serial. Values and size differ";
const char* const kErrAncho = "Error writing packet bits serial. Width out of range";
const char* const kErrLleno = "Error writing packet bits: buffer full";
const char* const kErrAnchoLectura = "Error reading packet bits: field width out of range";

// Significant bits of a magnitude.
int32_t Bits(uint64_t m) {
  int32_t b = 0;
  while (m) {
    m >>= 1;
    b++;
  }
  return b;
}

// CalcBitsDelta over 64 bits, so that differences of extreme values give a
// count above 32 (refused later) instead of overflowing.
int32_t BitsDelta(int64_t x, bool s) {
  if (x == 0) return 0;
  uint64_t mag = x < 0 ? uint64_t(-(x + 1)) + 1 : uint64_t(x);
  int32_t b = Bits(mag);
  if (x < 0) return (mag & (mag - 1)) == 0 ? b : b + 1;
  return s ? b + 1 : b;
}

int32_t BitsU(int64_t x) { return BitsDelta(x, false); }

inline int32_t Suma(int32_t a, int64_t b) { return static_cast<int32_t>(uint32_t(a) + uint32_t(uint64_t(b))); }

}  // namespace

int32_t CalcBitsDelta(int32_t x, bool is_signed) { return BitsDelta(x, is_signed); }

// ---- Encoder ----

TEncoderPacketBits::~TEncoderPacketBits() { Libera(); }

void TEncoderPacketBits::Libera() {
  if (owns_) delete[] buf_;
  buf_ = pos_ = nullptr;
  owns_ = false;
  bit_ = 0;
}

void TEncoderPacketBits::Init(uint32_t* words) {
  // A buffer owned before is released: left owned, the destructor would
  // free the caller's buffer instead.
  Libera();
  capacity_ = step_ = 0;
  pos_ = buf_ = words;
  bit_ = 0;
}

uint32_t* TEncoderPacketBits::Alloc(int32_t bytes) {
  Libera();
  int32_t words = std::max(bytes, 0) / 4 + 1;
  buf_ = pos_ = new uint32_t[words]();
  owns_ = true;
  capacity_ = words * 4;
  step_ = 0;
  return buf_;
}

void TEncoderPacketBits::InitDynamic(int32_t bytes) {
  Libera();
  bytes = (std::max(bytes, 4) + 3) / 4 * 4;
  capacity_ = step_ = bytes;
  buf_ = pos_ = new uint32_t[bytes / 4]();
  owns_ = true;
}

uint32_t* TEncoderPacketBits::EndDynamic(int32_t& size) {
  size = TotalSizeBytes();
  uint32_t* b = buf_;
  buf_ = pos_ = nullptr;
  owns_ = false;
  bit_ = 0;
  capacity_ = step_ = 0;
  return b;
}

int32_t TEncoderPacketBits::TotalSizeBytes() const {
  return static_cast<int32_t>(4 * (pos_ - buf_) + (bit_ + 7) / 8);
}

void TEncoderPacketBits::CodificaBits(uint32_t*& word, int32_t& bit, uint32_t value, int n) {
  if (n <= 0) return;
  if (n < 32) value &= (uint32_t(1) << n) - 1;
  *word |= value << bit;
  int libres = 32 - bit;
  if (n >= libres) {
    ++word;
    // The high bits that did not fit begin the next word.
    if (n > libres) *word |= value >> libres;
    bit = n - libres;
  } else {
    bit += n;
  }
}

void TEncoderPacketBits::Reserva(int n) {
  // An owned buffer that does not grow refuses a field past its end.
  if (!owns_ || step_ != 0) return;
  int64_t fin = int64_t(pos_ - buf_) * 32 + bit_ + n;
  if (fin > int64_t(capacity_) * 8) throw kErrLleno;
}

void TEncoderPacketBits::CodificaBits2(uint32_t value, int n, bool) {
  if (n < 0 || n > 32) throw kErrAncho;
  Reserva(n);
  CodificaBits(pos_, bit_, value, n);
  // Growth keeps at least 64 free bytes ahead, room for any next field.
  while (step_ != 0 && 4 * (pos_ - buf_) >= capacity_ - 64) Realloca();
}

void TEncoderPacketBits::Realloca() {
  if (!owns_ || step_ <= 0) return;
  int32_t nueva = capacity_ + step_;
  uint32_t* b = new uint32_t[nueva / 4]();
  std::memcpy(b, buf_, capacity_);
  pos_ = b + (pos_ - buf_);
  delete[] buf_;
  buf_ = b;
  capacity_ = nueva;
}

void TEncoderPacketBits::CodificaShort4o20(uint32_t value) {
  if (value > 32767) throw "Error, value out of range for CodificaShort4o20";
  if (value < 8) {
    CodificaBits2(value, 4, false);
    return;
  }
  int n = std::max(BitsU(value), 8);
  CodificaBits2(n, 4, false);
  CodificaBits2(value, n, false);
}

void TEncoderPacketBits::Codifica2o24dif(int32_t value, int32_t previous) {
  int64_t d = int64_t(value) - previous;
  if (d == 1) {
    CodificaBits2(0, 2, false);
  } else if (d == -1) {
    CodificaBits2(1, 2, false);
  } else if (d >= -2047 && d <= 2047) {
    CodificaBits2(2, 2, false);
    CodificaBits2(static_cast<uint32_t>(d), 12, true);
  } else {
    if (value < 0 || value > 16777215) throw "Error, value out of range for Codifica2o24dif";
    CodificaBits2(3, 2, false);
    CodificaBits2(static_cast<uint32_t>(value), 24, false);
  }
}

TEncoderPacketBits& TEncoderPacketBits::operator<<(TSerie& s) {
  s.SaveToPacketBits(*this);
  return *this;
}

// ---- Series writer ----

TEncoderPacketBits::TSerie::TSerie(int32_t n, int32_t w0, bool is_signed)
    : vec_(n > 0 ? new int32_t[n] : nullptr), n_(std::max(n, 0)), w_(w0), w0_(w0), signed_(is_signed) {}

TEncoderPacketBits::TSerie::~TSerie() { Vacia(); }

void TEncoderPacketBits::TSerie::Vacia() {
  delete[] vec_;
  vec_ = nullptr;
}

TEncoderPacketBits::TSerie& TEncoderPacketBits::TSerie::operator<<(int32_t value) {
  if (!vec_ || num_ >= n_) throw "Error, too many values for the serie";
  vec_[num_++] = value;
  return *this;
}

bool TEncoderPacketBits::TSerie::SerieAllTheSame() {
  if (num_ != n_ || n_ == 0) return false;
  int32_t mx = vec_[0], mn = vec_[0];
  for (int i = 1; i < n_; i++) {
    mx = std::max(mx, vec_[i]);
    mn = std::min(mn, vec_[i]);
  }
  if (mn < 0 && !signed_) throw kErrNegativo;
  return mx == mn;
}

namespace {

// The part of the width choice of algorithms 1 and 4 that depends on the
// differences: histogram of their bit counts.
struct Diferencias {
  int64_t maxd = 0;
  bool desc = false;
  int64_t hist[72] = {};
};

}  // namespace

bool TEncoderPacketBits::TSerie::SetAlgorithIniData(int algorithm) {
  if (num_ != n_ || n_ == 0) return false;
  w_ = w0_;
  escape_ = false;
  we_ = 0;
  mid_ = 0;
  int32_t mx = vec_[0], mn = vec_[0];
  Diferencias d;
  for (int i = 0; i < n_; i++) {
    mx = std::max(mx, vec_[i]);
    mn = std::min(mn, vec_[i]);
    if (i) {
      int64_t di = int64_t(vec_[i]) - vec_[i - 1];
      if (di < 0) d.desc = true;
      int64_t mag = di < 0 ? -di : di;
      d.maxd = std::max(d.maxd, mag);
      d.hist[BitsDelta(mag, signed_)]++;
    }
  }
  if (mn < 0 && !signed_) throw kErrNegativo;
  max_ = mx;
  min_true_ = mn;
  min_ = (mn < 0) ? 0 : mn;
  desc_ = d.desc;
  algoritmo_ = algorithm;
  const int64_t R = int64_t(mx) - mn + 1;
  switch (algorithm) {
    case 1:
    case 4: {
      const int64_t nd = n_ - 1;
      const int32_t bd = BitsDelta(d.maxd, signed_);
      const int64_t total = bd * nd;
      int64_t rest = total, best = total, acumulado = 0;
      bool completo = true;
      for (int k = 0; k < w0_; k++) {
        rest -= bd * d.hist[k];
        acumulado += d.hist[k];
        int64_t cost = k * acumulado + rest;
        if (cost <= best) {
          best = cost;
          escape_ = true;
        } else {
          w_ = k - 1;
          completo = false;
          break;
        }
      }
      if (completo) w_ = w0_;
      if (w_ < 1) w_ = 1;
      if (w_ < bd && best + nd > total) {
        w_ = bd;
        escape_ = false;
      }
      we_ = bd;
      if (desc_) {
        w_++;
        we_++;
      }
      break;
    }
    case 2: {
      int32_t b = BitsDelta(R - 1, signed_);
      w_ = b > 0 ? b : w0_;
      break;
    }
    case 3: {
      // Half the range, not the minimum plus half the range: the reader takes
      // whatever middle value the stream holds.
      int64_t mid = R / 2;
      mid_ = static_cast<int32_t>(mid);
      w_ = BitsDelta(std::max(int64_t(mx) - mid, mid - mn), true);
      break;
    }
    case 5:
      w_ = BitsU(R);
      break;
    default:  // 0 and 7
      break;
  }
  return true;
}

void TEncoderPacketBits::TSerie::Escribe(TEncoderPacketBits& enc) const {
  const bool S = signed_;
  if (w_ < 1 || w_ > 32 || w0_ < 1 || w0_ > 32 || we_ < 0 || we_ > 63) throw kErrAncho;
  enc.CodificaBits2(algoritmo_, 3, false);
  enc.CodificaBits2(w_ - 1, 5, false);
  enc.CodificaBits2(w_ != w0_ ? 1 : 0, 1, false);
  if (w_ != w0_) enc.CodificaBits2(w0_ - 1, 5, false);
  const int32_t* v = vec_;
  const int n = n_;
  switch (algoritmo_) {
    case 0:
      enc.CodificaBits2(min_, w0_, S);
      for (int i = 0; i < n; i++) enc.CodificaBits2(uint32_t(v[i]) - uint32_t(min_), w_, S);
      break;
    case 1:
    case 4: {
      enc.CodificaBits2(desc_, 1, false);
      enc.CodificaBits2(escape_, 1, false);
      if (escape_) enc.CodificaBits2(we_, 6, false);
      enc.CodificaBits2(v[0], w0_, S);
      const int64_t T = desc_ ? (int64_t(1) << (w_ - 1)) - 1 : (int64_t(1) << w_) - 1;
      for (int i = 1; i < n; i++) {
        int64_t d = int64_t(v[i]) - v[i - 1];
        int64_t mag = d < 0 ? -d : d;
        if (algoritmo_ == 1) {
          if (!escape_) {
            enc.CodificaBits2(uint32_t(d), w_, desc_);
          } else if (BitsDelta(mag, desc_) <= w_) {
            enc.CodificaBits2(1, 1, false);
            enc.CodificaBits2(uint32_t(d), w_, desc_);
          } else {
            enc.CodificaBits2(0, 1, false);
            enc.CodificaBits2(uint32_t(d), we_, desc_);
          }
        } else {
          if (!escape_ || mag < T) {
            enc.CodificaBits2(uint32_t(d), w_, desc_);
          } else {
            enc.CodificaBits2(uint32_t(T), w_, desc_);
            enc.CodificaBits2(uint32_t(d), we_, desc_);
          }
        }
      }
      break;
    }
    case 2: {
      const int32_t B = min_true_;
      enc.CodificaBits2(B, w0_, S);
      const int L = 4 / w_ + 1;
      auto cabeza = [&](bool rep, int c) {
        enc.CodificaBits2(rep ? 1 : 0, 1, false);
        enc.CodificaBits2(c, 3, false);
      };
      // A group of g values starting at `ini`: repeat groups carry one value.
      auto grupo = [&](bool rep, int ini, int g) {
        auto valores = [&](int desde, int cuantos) {
          if (rep)
            enc.CodificaBits2(uint32_t(v[ini]) - uint32_t(B), w_, S);
          else
            for (int k = 0; k < cuantos; k++) enc.CodificaBits2(uint32_t(v[desde + k]) - uint32_t(B), w_, S);
        };
        int c = std::min(g - 1, 7);
        cabeza(rep, c);
        if (c < 7) {
          valores(ini, g);
          return;
        }
        int pos = ini, left = g;
        while (left > 4096) {
          enc.CodificaBits2(4095, 12, false);
          valores(pos, 4096);
          cabeza(rep, 7);
          pos += 4096;
          left -= 4096;
        }
        enc.CodificaBits2(left - 1, 12, false);
        valores(pos, left);
      };
      int i = 0, lit = -1;
      while (i < n) {
        int j = i;
        while (j + 1 < n && v[j + 1] == v[i]) j++;
        int run = j - i + 1;
        if (run >= L) {
          if (lit >= 0) grupo(false, lit, i - lit);
          lit = -1;
          grupo(true, i, run);
        } else if (lit < 0) {
          lit = i;
        }
        i = j + 1;
      }
      if (lit >= 0) grupo(false, lit, n - lit);
      break;
    }
    case 3:
      enc.CodificaBits2(mid_, w0_, S);
      for (int i = 0; i < n; i++) enc.CodificaBits2(uint32_t(v[i]) - uint32_t(mid_), w_, true);
      break;
    case 5: {
      const int32_t M = min_, B = min_true_;
      enc.CodificaBits2(M, w0_, S);
      enc.CodificaBits2(max_, w0_, S);
      if (S) enc.CodificaBits2(B, w0_, S);
      const int64_t R = int64_t(max_) - B + 1;
      std::map<std::vector<int32_t>, int32_t> dic;
      std::vector<int32_t> cur;
      int64_t cur_code = 0;
      int ancho = w_;
      for (int i = 0; i < n; i++) {
        int32_t sym = static_cast<int32_t>(int64_t(v[i]) - M);
        cur.push_back(sym);
        if (cur.size() == 1) {
          cur_code = int64_t(v[i]) - B;
          continue;
        }
        auto it = dic.find(cur);
        if (it != dic.end()) {
          cur_code = R + it->second;
          continue;
        }
        int32_t numero = static_cast<int32_t>(dic.size());
        dic.emplace(cur, numero);
        enc.CodificaBits2(uint32_t(cur_code), ancho, false);
        cur.assign(1, sym);
        cur_code = int64_t(v[i]) - B;
        ancho = BitsU(R + int64_t(dic.size()));
        if (ancho > 32) throw kErrAncho;
      }
      enc.CodificaBits2(uint32_t(cur_code), ancho, false);
      break;
    }
    case 7:
      enc.CodificaBits2(min_true_, w0_, S);
      break;
    default:
      throw kErrNoAlgo;
  }
}

void TEncoderPacketBits::TSerie::SaveToPacketBits2(TEncoderPacketBits& enc) { Escribe(enc); }

// Writes the series alone into scratch and decodes it back: true when the
// reader stops exactly where the writer did and every value matches.
bool TEncoderPacketBits::TSerie::Verifica(TEncoderPacketBits& scratch) const {
  int32_t bytes = scratch.TotalSizeBytes();
  int64_t bits = int64_t(scratch.pos_ - scratch.buf_) * 32 + scratch.bit_;
  TDecoderPacketBits dec;
  dec.Init(scratch.buf_, bytes);
  TDecoderPacketBits::TSerieRead r(n_, signed_);
  dec >> r;
  if (dec.BitsLeidos() != bits) return false;
  return std::memcmp(r.items, vec_, sizeof(int32_t) * n_) == 0;
}

void TEncoderPacketBits::TSerie::SaveToPacketBits(TEncoderPacketBits& enc) {
  if (n_ == 0) return;
  if (num_ != n_) throw kErrNumValores;
  if (SerieAllTheSame()) {
    SetAlgorithIniData(7);
  } else {
    int mejor = -1;
    int32_t mejor_size = INT32_MAX;
    for (int a = 0; a <= 5; a++) {
      try {
        SetAlgorithIniData(a);
        TEncoderPacketBits scratch;
        scratch.InitDynamic(64000);
        Escribe(scratch);
        int32_t size = scratch.TotalSizeBytes();
        if (size < mejor_size && Verifica(scratch)) {
          mejor = a;
          mejor_size = size;
        }
      } catch (const char* t) {
        // A negative value in an unsigned series is the caller's error, not
        // a failed trial.
        if (t == kErrNegativo) throw;
      }
    }
    if (mejor < 0) throw kErrNoAlgo;
    SetAlgorithIniData(mejor);
  }
  int32_t antes = enc.TotalSizeBytes();
  Escribe(enc);
  bytes_ = enc.TotalSizeBytes() - antes;
  bytes_orig_ = static_cast<int32_t>(int64_t(n_) * w0_ / 8 + 1);

  // Final check of what was written, logged value by value when it differs.
  TEncoderPacketBits scratch;
  scratch.InitDynamic(64000);
  Escribe(scratch);
  TDecoderPacketBits dec;
  dec.Init(scratch.buf_, scratch.TotalSizeBytes());
  TDecoderPacketBits::TSerieRead r(n_, signed_);
  bool mal = false;
  try {
    dec >> r;
  } catch (const char*) {
    mal = true;
  }
  for (int i = 0; i < n_ && !mal; i++) {
    if (r.items[i] == vec_[i]) continue;
    std::string t = "Error Algo==" + std::to_string(algoritmo_) + "posicion " + std::to_string(i) +
                    " valor vec: " + std::to_string(vec_[i]) + " valor SerieRead.vec:" + std::to_string(r.items[i]);
    TextLogWrite(TextLogRoute::Log, 0, t.c_str(), 0);
    mal = true;
  }
  if (mal) {
    TextLogWrite(TextLogRoute::Log, 0, "\r\n", 0);
    Vacia();
    throw kErrEscritura;
  }
  Vacia();
}

// ---- Decoder ----

TDecoderPacketBits::TSerieRead::TSerieRead(int32_t count, bool s)
    : items(count > 0 ? new int32_t[count]() : nullptr), n(std::max(count, 0)), is_signed(s) {}

TDecoderPacketBits::TSerieRead::~TSerieRead() { Vacia(); }

void TDecoderPacketBits::TSerieRead::Vacia() {
  delete[] items;
  items = nullptr;
}

void TDecoderPacketBits::Init(const uint32_t* words, int32_t size) {
  buf_ = reinterpret_cast<const uint8_t*>(words);
  size_ = size < 0 ? (int64_t(1) << 56) : size;
  bitpos_ = 0;
}

uint32_t TDecoderPacketBits::Palabra(int64_t index) const {
  const int64_t at = index * 4;
  if (at + 4 <= size_) return platform::LoadLE32(buf_ + at);
  // The last word of the buffer may be partial: the bytes beyond are zero.
  uint8_t b[4] = {0, 0, 0, 0};
  if (at < size_) std::memcpy(b, buf_ + at, static_cast<size_t>(size_ - at));
  return platform::LoadLE32(b);
}

uint32_t TDecoderPacketBits::DecodificaBitsD(int n) {
  int bit = static_cast<int>(bitpos_ % 32);
  if (n < 0 || bit + n > 32) throw kErrAnchoLectura;
  if (n == 0) return 0;
  if (bitpos_ + n > size_ * 8) throw kErrorFinBuffer;
  uint32_t w = Palabra(bitpos_ / 32) >> bit;
  bitpos_ += n;
  return n == 32 ? w : (w & ((uint32_t(1) << n) - 1));
}

int32_t TDecoderPacketBits::DecodificaBits(int n, bool is_signed) {
  if (n < 0 || n > 32) throw kErrAnchoLectura;
  if (bitpos_ + n > size_ * 8) throw kErrorFinBuffer;
  if (n == 0) return 0;
  int bit = static_cast<int>(bitpos_ % 32);
  uint32_t v;
  if (bit + n <= 32) {
    v = DecodificaBitsD(n);
  } else {
    int bajos = 32 - bit;
    uint32_t lo = DecodificaBitsD(bajos);
    uint32_t hi = DecodificaBitsD(n - bajos);
    v = lo | (hi << bajos);
  }
  if (is_signed && n < 32 && (v >> (n - 1)) & 1) v |= ~((uint32_t(1) << n) - 1);
  return static_cast<int32_t>(v);
}

uint32_t TDecoderPacketBits::DecodificaShort4o20() {
  uint32_t x = DecodificaBits(4, false);
  if (x < 8) return x;
  return DecodificaBits(x, false);
}

int32_t TDecoderPacketBits::Decodifica2o24dif(int32_t previous) {
  switch (DecodificaBits(2, false)) {
    case 0:
      return Suma(previous, 1);
    case 1:
      return Suma(previous, -1);
    case 2:
      return Suma(previous, DecodificaBits(12, true));
    default:
      return DecodificaBits(24, false);
  }
}

int32_t TDecoderPacketBits::BytesLeidos() const { return static_cast<int32_t>((bitpos_ + 31) / 32 * 4); }

TDecoderPacketBits& TDecoderPacketBits::operator>>(TSerieRead& s) {
  const int n = s.n;
  if (n <= 0 || !s.items) return *this;
  const bool S = s.is_signed;
  int32_t* out = s.items;
  const int algo = DecodificaBits(3, false);
  const int w = DecodificaBits(5, false) + 1;
  int w0 = w;
  if (DecodificaBits(1, false)) w0 = DecodificaBits(5, false) + 1;
  switch (algo) {
    case 0: {
      int32_t M = DecodificaBits(w0, S);
      for (int i = 0; i < n; i++) out[i] = Suma(M, DecodificaBits(w, S));
      break;
    }
    case 1:
    case 4: {
      const bool D = DecodificaBits(1, false);
      const bool E = DecodificaBits(1, false);
      const int we = E ? DecodificaBits(6, false) : 0;
      out[0] = DecodificaBits(w0, S);
      const int64_t T = D ? (int64_t(1) << (w - 1)) - 1 : (int64_t(1) << w) - 1;
      for (int i = 1; i < n; i++) {
        int32_t d;
        if (algo == 1) {
          int ancho = (E && !DecodificaBits(1, false)) ? we : w;
          d = DecodificaBits(ancho, D);
        } else {
          d = DecodificaBits(w, D);
          int64_t x = D ? int64_t(d) : int64_t(uint32_t(d));
          if (x == T) d = DecodificaBits(we, D);
        }
        out[i] = Suma(out[i - 1], d);
      }
      break;
    }
    case 2: {
      int32_t B = DecodificaBits(w0, S);
      int hechos = 0;
      while (hechos < n) {
        bool rep = DecodificaBits(1, false);
        int c = DecodificaBits(3, false);
        int cuantos = c == 7 ? DecodificaBits(12, false) + 1 : c + 1;
        if (cuantos > n - hechos) throw kErrMalFormato;
        if (rep) {
          int32_t val = Suma(B, DecodificaBits(w, S));
          for (int k = 0; k < cuantos; k++) out[hechos++] = val;
        } else {
          for (int k = 0; k < cuantos; k++) out[hechos++] = Suma(B, DecodificaBits(w, S));
        }
      }
      break;
    }
    case 3: {
      int32_t mid = DecodificaBits(w0, S);
      for (int i = 0; i < n; i++) out[i] = Suma(mid, DecodificaBits(w, true));
      break;
    }
    case 5:
      LeeLZW(s, w, w0);
      break;
    case 7: {
      int32_t B = DecodificaBits(w0, S);
      for (int i = 0; i < n; i++) out[i] = B;
      break;
    }
    default:
      throw "Undefined algorithm";
  }
  return *this;
}

void TDecoderPacketBits::LeeLZW(TSerieRead& s, int32_t w, int32_t w0) {
  const int n = s.n;
  const bool S = s.is_signed;
  const int32_t M = DecodificaBits(w0, S);
  const int32_t Max = DecodificaBits(w0, S);
  const int32_t B = S ? DecodificaBits(w0, S) : M;
  const int64_t R = int64_t(Max) - B + 1;
  if (R < 1) throw kErrCodigo;
  // Entries live in one pool of 3n symbols; an entry longer than 255 symbols
  // or a word longer than 500 is refused, as the format's readers allow no
  // more.
  const int64_t pool_max = int64_t(3) * n;
  int64_t pool = 0;
  std::vector<std::vector<int32_t>> dic;
  int hechos = 0;
  auto simbolo = [&](int64_t c) { return static_cast<int32_t>(M == B ? c : int64_t(B) + c); };
  auto emite = [&](const std::vector<int32_t>& pal) {
    if (static_cast<int64_t>(pal.size()) > n - hechos) throw kErrMalFormato;
    for (int32_t o : pal) s.items[hechos++] = Suma(M, o);
  };
  int64_t c = static_cast<uint32_t>(DecodificaBits(w, false));
  if (c >= R) throw kErrCodigo;
  std::vector<int32_t> prev(1, simbolo(c)), cur;
  emite(prev);
  for (int64_t k = 1; hechos < n; k++) {
    int ancho = BitsU(R + k);
    if (ancho > 32) throw kErrCodigo;
    c = static_cast<uint32_t>(DecodificaBits(ancho, false));
    const int64_t tam = static_cast<int64_t>(dic.size());
    if (c < R) {
      cur.assign(1, simbolo(c));
    } else if (c < R + tam) {
      cur = dic[c - R];
    } else if (c == R + tam) {
      cur = prev;
      cur.push_back(prev[0]);
    } else {
      throw kErrCodigo;
    }
    emite(cur);
    std::vector<int32_t> entrada = prev;
    entrada.push_back(cur[0]);
    pool += static_cast<int64_t>(entrada.size());
    if (cur.size() > 500 || entrada.size() > 255 || pool >= pool_max) throw kErrOverflow5;
    dic.push_back(std::move(entrada));
    prev.swap(cur);
  }
}
