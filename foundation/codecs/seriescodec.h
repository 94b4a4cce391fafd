#pragma once
// Bit-packed series of 32-bit integers, the compact format inside map,
// elevation, road-network and index cells.
//
// A stream is a run of bits in little-endian 32-bit words: bit k is bit k%32
// of word k/32. Fields are written least significant bit first and may
// straddle words. A series records its packing algorithm and widths but not
// its count or signedness: the reader must be given the writer's.
//
// Errors are thrown as constant message texts (const char*). The reader is
// bounded by the size given to Init: a field reaching past it throws
// kErrorFinBuffer and nothing beyond the buffer is read.

#include <cstdint>
#include <cstdio>

// Bits needed for x: 0 for 0; b (significant bits of |x|) unsigned; b + 1
// signed, except b for a negative power of two. Negative x counts as signed.
int32_t CalcBitsDelta(int32_t x, bool is_signed);

extern const char* const kErrorFinBuffer;

class TEncoderPacketBits {
 public:
  class TSerie;

  TEncoderPacketBits() {}
  ~TEncoderPacketBits();
  TEncoderPacketBits(const TEncoderPacketBits&) = delete;
  TEncoderPacketBits& operator=(const TEncoderPacketBits&) = delete;

  // Writes into a caller's zeroed buffer, which must be large enough; an
  // owned buffer held before is freed.
  void Init(uint32_t* words);
  // An owned zeroed buffer of bytes/4 + 1 words that does not grow; writing
  // past it throws.
  uint32_t* Alloc(int32_t bytes);
  // An owned zeroed buffer of `bytes` that grows by `bytes` as it fills.
  void InitDynamic(int32_t bytes);
  // Hands the buffer over (free it with delete[]); size = TotalSizeBytes().
  uint32_t* EndDynamic(int32_t& size);
  // Bytes touched by the bits written.
  int32_t TotalSizeBytes() const;

  // ORs the low n bits (0-32) of value in at (word, bit) and advances both.
  static void CodificaBits(uint32_t*& word, int32_t& bit, uint32_t value, int n);
  // Appends the low n bits of value; is_signed does not change what is written.
  void CodificaBits2(uint32_t value, int n, bool is_signed);
  // 0-7 in 4 bits; else a 4-bit width (8-15) and the value. Throws above 32767.
  void CodificaShort4o20(uint32_t value);
  // A 2-bit code: +1, -1, a 12-bit signed difference, or the value itself in
  // 24 bits (which must then lie in 0-16777215, else it throws).
  void Codifica2o24dif(int32_t value, int32_t previous);
  // Chooses the series' algorithm and writes it (SaveToPacketBits).
  TEncoderPacketBits& operator<<(TSerie& s);
  void Realloca();

 private:
  void Libera();
  void Reserva(int n);

  uint32_t* pos_ = nullptr;
  uint32_t* buf_ = nullptr;
  int32_t bit_ = 0;
  bool owns_ = false;
  int32_t capacity_ = 0;  // bytes of an owned buffer (0: the caller's)
  int32_t step_ = 0;      // growth in bytes; 0 never grows
};

class TEncoderPacketBits::TSerie {
 public:
  // Room for n values of w0 bits; is_signed: values may be negative.
  TSerie(int32_t n, int32_t w0, bool is_signed);
  ~TSerie();
  TSerie(const TSerie&) = delete;
  TSerie& operator=(const TSerie&) = delete;
  void Vacia();

  // Appends a value; more than n throws.
  TSerie& operator<<(int32_t value);
  // Picks the smallest algorithm that decodes back exactly and writes header
  // and payload. Throws "Error, negative value for not signed serie",
  // "Error writing packet bits serial. No algorithm found" (encoder untouched)
  // or "Error writing packet bits serial". Frees the values afterwards.
  void SaveToPacketBits(TEncoderPacketBits& enc);
  bool SerieAllTheSame();
  // Parameters of one algorithm; false, nothing changed, unless exactly n
  // values were added.
  bool SetAlgorithIniData(int algorithm);
  // Header and payload with the current parameters.
  void SaveToPacketBits2(TEncoderPacketBits& enc);

  // Adds the series to a map-statistics record: the child `name`, and in it
  // the child "Algorithm<N>". TStats is the statistics record type, whose
  // Get(name, false, 5) returns a pointer to the child.
  template <class TStats>
  void SetStats(TStats& stats, const char* name) const {
    if (n_ < 1) return;
    char algo[32];
    std::snprintf(algo, sizeof algo, "Algorithm%d", algoritmo_);
    auto* rec = stats.Get(name, false, 5);
    auto* ra = rec->Get(algo, false, 5);
    rec->Add(bytes_);
    rec->AddOriginalSize(bytes_orig_);
    ra->Add(bytes_);
    ra->AddOriginalSize(bytes_orig_);
    ra->SetBits(static_cast<int16_t>(w_));
    ra->SetElements(n_);
  }

  int32_t Algoritmo() const { return algoritmo_; }
  int32_t BytesEscritos() const { return bytes_; }

 private:
  struct Params;
  void Escribe(TEncoderPacketBits& enc) const;
  bool Verifica(TEncoderPacketBits& scratch) const;

  int32_t* vec_ = nullptr;
  int32_t num_ = 0;  // values added
  int32_t n_ = 0;    // declared size
  int32_t max_ = 0, min_ = 0, min_true_ = 0;
  int32_t algoritmo_ = -1;
  int32_t w_ = 0, w0_ = 0, we_ = 0;
  bool signed_ = false, desc_ = false, escape_ = false;
  int32_t bytes_ = 0, bytes_orig_ = 0;
  int32_t mid_ = 0;
};

class TDecoderPacketBits {
 public:
  class TSerieRead {
   public:
    TSerieRead(int32_t n, bool is_signed);
    ~TSerieRead();
    TSerieRead(const TSerieRead&) = delete;
    TSerieRead& operator=(const TSerieRead&) = delete;
    void Vacia();

    int32_t* items = nullptr;
    int32_t n = 0;
    bool is_signed = false;  // may be changed between reads
  };

  // Reads from words; size is the buffer's length in bytes, below 0 for no
  // limit (then the caller guarantees that the stream is well formed: data
  // from outside must always be read with its real size).
  void Init(const uint32_t* words, int32_t size);
  // An n-bit field (0-32), sign-extended when is_signed.
  int32_t DecodificaBits(int n, bool is_signed);
  // A field lying inside the current word.
  uint32_t DecodificaBitsD(int n);
  uint32_t DecodificaShort4o20();
  int32_t Decodifica2o24dif(int32_t previous);
  // Reads one series of s.n values with s's signedness; n <= 0 reads nothing.
  // Throws "Undefined algorithm", "Serie mal formateada", "Codigo invalido",
  // "Algo 5 Buffer Overflow" or kErrorFinBuffer.
  TDecoderPacketBits& operator>>(TSerieRead& s);
  // Bytes consumed, rounded up to whole words.
  int32_t BytesLeidos() const;
  // Bits consumed so far.
  int64_t BitsLeidos() const { return bitpos_; }

 private:
  uint32_t Palabra(int64_t index) const;
  void LeeLZW(TSerieRead& s, int32_t w, int32_t w0);

  const uint8_t* buf_ = nullptr;
  int64_t size_ = 0;    // bytes
  int64_t bitpos_ = 0;  // bits consumed
};
