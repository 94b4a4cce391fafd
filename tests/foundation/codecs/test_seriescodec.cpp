#include "foundation/codecs/seriescodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Serie = TEncoderPacketBits::TSerie;
using SerieRead = TDecoderPacketBits::TSerieRead;

std::vector<uint8_t> Bytes(TEncoderPacketBits& enc) {
  int32_t size = 0;
  uint32_t* b = enc.EndDynamic(size);
  std::vector<uint8_t> out(reinterpret_cast<uint8_t*>(b), reinterpret_cast<uint8_t*>(b) + size);
  delete[] b;
  return out;
}

// Writes one series through the full choice, returns the stream bytes.
std::vector<uint8_t> Escribe(const std::vector<int32_t>& v, int w0, bool s, int* algo = nullptr) {
  TEncoderPacketBits enc;
  enc.InitDynamic(100);
  Serie serie(static_cast<int32_t>(v.size()), w0, s);
  for (int32_t x : v) serie << x;
  enc << serie;
  if (algo) *algo = serie.Algoritmo();
  return Bytes(enc);
}

std::vector<int32_t> Lee(const std::vector<uint8_t>& bytes, int n, bool s, int64_t* bits = nullptr) {
  std::vector<uint32_t> words((bytes.size() + 3) / 4 + 1, 0);
  if (!bytes.empty()) std::memcpy(words.data(), bytes.data(), bytes.size());
  TDecoderPacketBits dec;
  dec.Init(words.data(), static_cast<int32_t>(bytes.size()));
  SerieRead r(n, s);
  dec >> r;
  if (bits) *bits = dec.BitsLeidos();
  return std::vector<int32_t>(r.items, r.items + n);
}

std::string Error(const std::vector<uint8_t>& bytes, int n, bool s) {
  try {
    Lee(bytes, n, s);
  } catch (const char* t) {
    return t;
  }
  return "";
}

}  // namespace

TEST(SeriesCodec, ExampleFiveNines) {
  int algo = -1;
  std::vector<uint8_t> b = Escribe({9, 9, 9, 9, 9}, 8, false, &algo);
  EXPECT_EQ(algo, 7);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], 0x3F);
  EXPECT_EQ(b[1], 0x12);
  EXPECT_EQ(b[2], 0x00);
  int64_t bits = 0;
  EXPECT_EQ(Lee(b, 5, false, &bits), std::vector<int32_t>(5, 9));
  EXPECT_EQ(bits, 17);
  std::vector<uint32_t> w(1);
  std::memcpy(w.data(), b.data(), 3);
  TDecoderPacketBits dec;
  dec.Init(w.data(), 3);
  SerieRead r(5, false);
  dec >> r;
  EXPECT_EQ(dec.BytesLeidos(), 4);  // whole words, unlike TotalSizeBytes
  dec.Init(w.data(), -1);             // no limit: the caller vouches for the stream
  SerieRead r2(5, false);
  dec >> r2;
  EXPECT_EQ(r2.items[4], 9);
}

TEST(SeriesCodec, FieldsStraddleWords) {
  uint32_t buf[2] = {0, 0};
  TEncoderPacketBits enc;
  enc.Init(buf);
  enc.CodificaBits2(0, 24, false);
  enc.CodificaBits2(0xABCDE, 20, false);
  EXPECT_EQ(buf[0] >> 24, 0xDEu);  // low 8 bits at the top of word 0
  EXPECT_EQ(buf[1], 0xABCu);        // high 12 bits at the bottom of word 1
  EXPECT_EQ(enc.TotalSizeBytes(), 6);
  TDecoderPacketBits dec;
  dec.Init(buf, 8);
  EXPECT_EQ(dec.DecodificaBits(24, false), 0);
  EXPECT_EQ(dec.DecodificaBits(20, true), static_cast<int32_t>(0xFFFABCDE));
  dec.Init(buf, 8);
  dec.DecodificaBits(24, false);
  EXPECT_EQ(dec.DecodificaBits(20, false), 0xABCDE);
  EXPECT_EQ(dec.DecodificaBits(0, true), 0);
}

TEST(SeriesCodec, BitCounts) {
  struct Case { int32_t x; bool s; int32_t bits; } cases[] = {
      {0, true, 0}, {1, false, 1}, {1, true, 2}, {255, false, 8}, {-4, false, 3},
      {-5, false, 4}, {-1, false, 1}, {INT32_MIN, true, 32}, {INT32_MAX, true, 32}};
  for (auto& c : cases) EXPECT_EQ(CalcBitsDelta(c.x, c.s), c.bits) << c.x;
}

TEST(SeriesCodec, CompactCodes) {
  struct Case { uint32_t v; int bits; } shorts[] = {{5, 4}, {200, 12}, {300, 13}, {32767, 19}};
  for (auto& c : shorts) {
    TEncoderPacketBits enc;
    enc.InitDynamic(100);
    enc.CodificaShort4o20(c.v);
    EXPECT_EQ(enc.TotalSizeBytes(), (c.bits + 7) / 8) << c.v;
    std::vector<uint8_t> b = Bytes(enc);
    std::vector<uint32_t> w(2);
    std::memcpy(w.data(), b.data(), b.size());
    TDecoderPacketBits dec;
    dec.Init(w.data(), static_cast<int32_t>(b.size()));
    EXPECT_EQ(dec.DecodificaShort4o20(), c.v);
    EXPECT_EQ(dec.BitsLeidos(), c.bits);
  }
  TEncoderPacketBits bad;
  bad.InitDynamic(100);
  EXPECT_THROW(bad.CodificaShort4o20(32768), const char*);

  struct Dif { int32_t v, prev; int bits; } difs[] = {
      {11, 10, 2}, {9, 10, 2}, {10, 10, 14}, {2057, 10, 14}, {-2037, 10, 14}, {2058, 10, 26}, {16777215, 0, 26}};
  for (auto& c : difs) {
    uint32_t buf[2] = {0, 0};
    TEncoderPacketBits enc;
    enc.Init(buf);
    enc.Codifica2o24dif(c.v, c.prev);
    TDecoderPacketBits dec;
    dec.Init(buf, 8);
    EXPECT_EQ(dec.Decodifica2o24dif(c.prev), c.v);
    EXPECT_EQ(dec.BitsLeidos(), c.bits) << c.v;
  }
}

// Every algorithm written with its own parameters and read back, on random
// series of several shapes (runs, ramps, noise, negatives).
TEST(SeriesCodec, RandomRoundTripsPerAlgorithm) {
  std::mt19937 rng(1234);
  for (int algo : {0, 1, 2, 3, 4, 5, 7}) {
    for (int trial = 0; trial < 40; trial++) {
      bool s = trial % 2;
      int n = 1 + static_cast<int>(rng() % 300);
      int w0 = 12 + static_cast<int>(rng() % 13);  // room for every value below
      std::vector<int32_t> v(n);
      int32_t base = s ? -int32_t(rng() % 100) : int32_t(rng() % 100);
      int32_t val = base;
      for (int i = 0; i < n; i++) {
        switch (trial % 4) {
          case 0: val = base + int32_t(rng() % 50); break;              // noise
          case 1: if (rng() % 5 == 0) val = base + int32_t(rng() % 8); break;  // runs
          case 2: val += int32_t(rng() % 7); break;                     // ramp
          default: val = base + int32_t(rng() % 3000) - (s ? 1500 : 0); break;
        }
        v[i] = algo == 7 ? base : val;
      }
      Serie serie(n, w0, s);
      for (int32_t x : v) serie << x;
      ASSERT_TRUE(serie.SetAlgorithIniData(algo));
      TEncoderPacketBits enc;
      enc.InitDynamic(120);
      enc.CodificaBits2(5, 3, false);  // a leading field: series need no alignment
      try {
        serie.SaveToPacketBits2(enc);
      } catch (const char* t) {
        // An algorithm may lack room for a series (LZW limits, widths); the
        // choice then skips it. Anything else is a fault.
        ASSERT_EQ(algo, 5) << t;
        continue;
      }
      int32_t total = enc.TotalSizeBytes();
      std::vector<uint8_t> b = Bytes(enc);
      std::vector<uint32_t> words(b.size() / 4 + 2);
      std::memcpy(words.data(), b.data(), b.size());
      TDecoderPacketBits dec;
      dec.Init(words.data(), total);
      ASSERT_EQ(dec.DecodificaBits(3, false), 5);
      SerieRead r(n, s);
      try {
        dec >> r;
      } catch (const char* t) {
        ASSERT_EQ(algo, 5) << t;  // the LZW reader's limits
        continue;
      }
      ASSERT_EQ(std::vector<int32_t>(r.items, r.items + n), v) << "algorithm " << algo << " trial " << trial;
    }
  }
}

TEST(SeriesCodec, ChoiceKeepsTheSmallestThatDecodes) {
  std::mt19937 rng(99);
  std::vector<std::vector<int32_t>> series;
  std::vector<int32_t> ramp, runs, noise, lzw, neg;
  for (int i = 0; i < 500; i++) ramp.push_back(100000 + 3 * i);
  for (int i = 0; i < 500; i++) runs.push_back((i / 50) % 3);
  for (int i = 0; i < 500; i++) noise.push_back(int32_t(rng() % 1000));
  for (int i = 0; i < 600; i++) lzw.push_back(i % 7 == 3 ? 5 : i % 3);
  for (int i = 0; i < 200; i++) neg.push_back(int32_t(rng() % 200) - 100);
  std::vector<int> algos;
  for (auto* v : {&ramp, &runs, &noise, &lzw, &neg}) {
    bool s = v == &neg;
    int algo = -1;
    std::vector<uint8_t> b = Escribe(*v, 24, s, &algo);
    int64_t bits = 0;
    EXPECT_EQ(Lee(b, static_cast<int>(v->size()), s, &bits), *v);
    EXPECT_EQ((bits + 7) / 8, static_cast<int64_t>(b.size()));
    algos.push_back(algo);
    // Every other algorithm that decodes is at least as large.
    for (int a = 0; a <= 5; a++) {
      Serie t(static_cast<int32_t>(v->size()), 24, s);
      for (int32_t x : *v) t << x;
      t.SetAlgorithIniData(a);
      TEncoderPacketBits enc;
      enc.InitDynamic(64000);
      try {
        t.SaveToPacketBits2(enc);
      } catch (const char*) {
        continue;
      }
      if (a < algo) {
        EXPECT_GT(enc.TotalSizeBytes(), static_cast<int32_t>(b.size())) << a;
      } else {
        EXPECT_GE(enc.TotalSizeBytes(), static_cast<int32_t>(b.size())) << a;
      }
    }
  }
  EXPECT_EQ(algos[0], 1);  // constant step: differences
  EXPECT_EQ(algos[1], 2);  // long runs
}

TEST(SeriesCodec, SeriesFollowOneAnother) {
  TEncoderPacketBits enc;
  enc.InitDynamic(100);
  Serie a(3, 16, false), empty(0, 16, false), c(4, 16, true);
  a << 1 << 5 << 9;
  c << -3 << -3 << -3 << -3;
  enc << a << empty;
  int32_t before = enc.TotalSizeBytes();
  enc << c;
  EXPECT_EQ(enc.TotalSizeBytes() - before, 3);  // constant signed: 9 + 16 bits, after a's tail
  enc.CodificaShort4o20(7);
  std::vector<uint8_t> b = Bytes(enc);
  std::vector<uint32_t> w(b.size() / 4 + 1);
  std::memcpy(w.data(), b.data(), b.size());
  TDecoderPacketBits dec;
  dec.Init(w.data(), static_cast<int32_t>(b.size()));
  SerieRead ra(3, false), re(0, false), rc(4, true);
  dec >> ra >> re >> rc;
  EXPECT_EQ(ra.items[2], 9);
  EXPECT_EQ(rc.items[3], -3);
  EXPECT_EQ(dec.DecodificaShort4o20(), 7u);
}

TEST(SeriesCodec, WriterErrors) {
  TEncoderPacketBits enc;
  enc.InitDynamic(100);
  Serie neg(3, 8, false);
  neg << 1 << -2 << 3;
  try {
    enc << neg;
    FAIL();
  } catch (const char* t) {
    EXPECT_STREQ(t, "Error, negative value for not signed serie");
  }
  EXPECT_EQ(enc.TotalSizeBytes(), 0);
  Serie corta(3, 8, false);
  corta << 1;
  EXPECT_FALSE(corta.SetAlgorithIniData(0));
  EXPECT_THROW(enc << corta, const char*);
  Serie llena(1, 8, false);
  llena << 1;
  EXPECT_THROW(llena << 2, const char*);
  // A non-growing owned buffer refuses a field past its end.
  TEncoderPacketBits fijo;
  fijo.Alloc(4);
  fijo.CodificaBits2(0, 32, false);
  fijo.CodificaBits2(0, 32, false);
  EXPECT_THROW(fijo.CodificaBits2(0, 1, false), const char*);
  // Switching an owning encoder to a caller's buffer must not free the
  // caller's buffer later (the sanitiser would report it).
  uint32_t propio[2] = {0, 0};
  fijo.Init(propio);
  fijo.CodificaBits2(3, 2, false);
  EXPECT_EQ(propio[0], 3u);
}

TEST(SeriesCodec, LongLiteralStretchIsChunked) {
  std::vector<int32_t> v;
  for (int i = 0; i < 5000; i++) v.push_back(i % 2);  // no run reaches length 5 at W = 1
  Serie s(5000, 1, false);
  for (int32_t x : v) s << x;
  ASSERT_TRUE(s.SetAlgorithIniData(2));
  TEncoderPacketBits enc;
  enc.InitDynamic(100);
  s.SaveToPacketBits2(enc);
  // Header 9 + B 1, then head 4 + K 12 + 4096 values, head 4 + K 12 + 904 values.
  EXPECT_EQ(enc.TotalSizeBytes(), (9 + 1 + 16 + 4096 + 16 + 904 + 7) / 8);
  std::vector<uint8_t> b = Bytes(enc);
  EXPECT_EQ(Lee(b, 5000, false), v);
}

// Hostile streams: every one must fail with an error and read nothing
// outside the buffer (the test runs under AddressSanitizer).
TEST(SeriesCodec, HostileInput) {
  auto bits = [](std::initializer_list<std::pair<uint32_t, int>> fields) {
    uint32_t buf[64] = {};
    TEncoderPacketBits enc;
    enc.Init(buf);
    for (auto& f : fields) enc.CodificaBits2(f.first, f.second, false);
    int32_t n = enc.TotalSizeBytes();
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(buf), reinterpret_cast<uint8_t*>(buf) + n);
  };
  const std::string fin = kErrorFinBuffer;
  struct Case { const char* what; std::vector<uint8_t> bytes; int n; bool s; std::string error; } cases[] = {
      {"empty buffer", {}, 3, false, fin},
      {"header cut", {0x07}, 3, false, fin},
      {"count past the end", Escribe({9, 9, 9, 9, 9}, 8, false), 5, false, ""},
      {"algorithm 0 values missing", bits({{0, 3}, {7, 5}, {0, 1}, {1, 8}, {2, 8}}), 4, false, fin},
      {"algorithm 6", bits({{6, 3}, {7, 5}, {0, 1}, {0, 32}}), 2, false, "Undefined algorithm"},
      {"escape width 40", bits({{4, 3}, {3, 5}, {0, 1}, {0, 1}, {1, 1}, {40, 6}, {1, 4}, {15, 4}, {0, 32}, {0, 32}}),
       2, false, "Error reading packet bits: field width out of range"},
      {"runs past n", bits({{2, 3}, {3, 5}, {0, 1}, {0, 4}, {1, 1}, {7, 3}, {4095, 12}, {1, 4}}), 10, false,
       "Serie mal formateada"},
      {"runs cut short", bits({{2, 3}, {3, 5}, {0, 1}, {0, 4}, {1, 1}, {2, 3}, {1, 4}}), 10, false, fin},
      {"LZW code beyond the dictionary",
       bits({{5, 3}, {1, 5}, {1, 1}, {3, 5}, {0, 4}, {1, 4}, {0, 1}, {3, 2}}), 4, false, "Codigo invalido"},
      {"LZW range inverted", bits({{5, 3}, {1, 5}, {1, 1}, {3, 5}, {9, 4}, {1, 4}, {0, 2}}), 4, false,
       "Codigo invalido"},
      {"LZW first code out of range", bits({{5, 3}, {1, 5}, {1, 1}, {3, 5}, {0, 4}, {1, 4}, {3, 2}}), 4, false,
       "Codigo invalido"},
  };
  for (auto& c : cases) {
    std::string got;
    if (c.error.empty()) {
      // A longer count than the writer's: algorithm 7 needs no more bits, so
      // this one reads; it is the format's blind spot, not an overrun.
      EXPECT_EQ(Lee(c.bytes, 50, c.s).size(), 50u) << c.what;
      continue;
    }
    EXPECT_EQ(Error(c.bytes, c.n, c.s), c.error) << c.what;
  }
  // A size that is not a whole number of words is honoured to the byte.
  std::vector<uint8_t> b = Escribe({1, 2, 3, 40, 5, 6, 70}, 8, false);
  for (size_t cut = 0; cut < b.size(); cut++) {
    std::vector<uint8_t> part(b.begin(), b.begin() + cut);
    EXPECT_EQ(Error(part, 7, false), fin) << cut;
  }
}

TEST(SeriesCodec, RandomGarbageNeverOverruns) {
  std::mt19937 rng(5);
  for (int t = 0; t < 2000; t++) {
    std::vector<uint8_t> b(rng() % 40);
    for (auto& x : b) x = uint8_t(rng());
    try {
      Lee(b, 1 + int(rng() % 64), rng() % 2);
    } catch (const char*) {
    }
  }
}

namespace {

struct StatsFake {
  std::string name;
  int64_t bytes = 0, orig = 0;
  int16_t bits = 0;
  int32_t elements = 0;
  std::vector<StatsFake*> hijos;
  explicit StatsFake(const char* n = "") : name(n) {}
  ~StatsFake() {
    for (auto* h : hijos) delete h;
  }
  StatsFake* Get(const char* n, bool, int) {
    for (auto* h : hijos)
      if (h->name == n) return h;
    hijos.push_back(new StatsFake(n));
    return hijos.back();
  }
  void Add(int64_t b) { bytes += b; }
  void AddOriginalSize(int64_t b) { orig += b; }
  void SetBits(int16_t b) { bits = b; }
  void SetElements(int32_t n) { elements = n; }
};

}  // namespace

TEST(SeriesCodec, Statistics) {
  TEncoderPacketBits enc;
  enc.InitDynamic(100);
  Serie s(5, 8, false);
  s << 9 << 9 << 9 << 9 << 9;
  enc << s;
  StatsFake root;
  s.SetStats(root, "Alturas");
  StatsFake* rec = root.Get("Alturas", false, 5);
  StatsFake* algo = rec->Get("Algorithm7", false, 5);
  EXPECT_EQ(rec->bytes, 3);
  EXPECT_EQ(rec->orig, 5 * 8 / 8 + 1);
  EXPECT_EQ(algo->bits, 8);
  EXPECT_EQ(algo->elements, 5);
}
