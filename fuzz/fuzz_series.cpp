// Fuzz target of the bit-packed series decoder. The first three bytes give
// the count (1 to 4096) and signedness a caller would pass; the rest is the
// stream, read series after series until it is refused. Each series read is
// written again and must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/codecs/seriescodec.h"
#include "fuzz_scratch.h"

namespace {

using Serie = TEncoderPacketBits::TSerie;
using SerieRead = TDecoderPacketBits::TSerieRead;

void RoundTrip(const SerieRead& r) {
  std::vector<uint32_t> words;
  {
    TEncoderPacketBits enc;
    enc.InitDynamic(256);
    try {
      Serie s(r.n, 32, r.is_signed);
      for (int i = 0; i < r.n; ++i) s << r.items[i];
      enc << s;
    } catch (const char*) {
      return;  // values this series cannot hold (negative when unsigned)
    }
    int32_t size = 0;
    uint32_t* b = enc.EndDynamic(size);
    words.assign((size_t(size) + 3) / 4, 0);
    if (size > 0) std::memcpy(words.data(), b, size_t(size));
    delete[] b;
  }
  TDecoderPacketBits dec;
  dec.Init(words.data(), int32_t(words.size() * 4));
  SerieRead back(r.n, r.is_signed);
  try {
    dec >> back;
  } catch (const char*) {
    std::abort();  // the writer's own stream refused
  }
  if (std::memcmp(back.items, r.items, sizeof(int32_t) * size_t(r.n)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1 << 16)) return 0;
  fuzz::Quiet();
  const int n = 1 + ((data[0] | data[1] << 8) & 0xFFF);
  const bool is_signed = data[2] & 1;
  // Aligned words, as the callers hold them; the size stays the real one.
  const size_t bytes = size - 3;
  std::vector<uint32_t> words((bytes + 3) / 4 + 1, 0);
  if (bytes) std::memcpy(words.data(), data + 3, bytes);
  TDecoderPacketBits dec;
  dec.Init(words.data(), int32_t(bytes));
  for (int k = 0; k < 8; ++k) {
    SerieRead r(n, is_signed);
    const int64_t before = dec.BitsLeidos();
    try {
      dec >> r;
    } catch (const char* e) {
      if (!e || !*e) std::abort();  // every refusal says why
      break;
    }
    if (dec.BitsLeidos() <= before || dec.BitsLeidos() > int64_t(bytes) * 8) std::abort();
    RoundTrip(r);
  }
  return 0;
}
