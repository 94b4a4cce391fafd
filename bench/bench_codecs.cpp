// Cipher throughput on 64 MB: AES-128-CTR through libcrypto (compare with
// `openssl speed -evp aes-128-ctr`) and the own Twofish in CBC mode.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "foundation/codecs/cryptopenssl.h"
#include "foundation/codecs/twofish.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kSize = 64 << 20;

std::string RandomBytes(int n) {
  std::string s(size_t(n), '\0');
  std::mt19937 gen(1);
  for (auto& c : s) c = char(gen());
  return s;
}

void BM_AesCtrEncrypt(benchmark::State& state) {
  const std::string plain = RandomBytes(kSize);
  std::string out;
  TCrypOpenSSL crypt;
  TStringErr_i err;
  for (auto _ : state) {
    if (!crypt.EncryptBytes(plain.data(), plain.size(), out, err)) state.SkipWithError("Encrypt failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_AesCtrEncrypt)->Unit(benchmark::kMillisecond);

void BM_AesCtrDecrypt(benchmark::State& state) {
  const std::string plain = RandomBytes(kSize);
  std::string code, out;
  TCrypOpenSSL crypt;
  TStringErr_i err;
  crypt.EncryptBytes(plain.data(), plain.size(), code, err);
  for (auto _ : state) {
    if (!crypt.DecryptBytes(code.data(), code.size(), out, err)) state.SkipWithError("Decrypt failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_AesCtrDecrypt)->Unit(benchmark::kMillisecond);

void BM_TwofishCbcEncipher(benchmark::State& state) {
  std::string buf = RandomBytes(kSize);
  TCryptTwoFish tf("a key of 31 characters for it.", 31, nullptr);
  for (auto _ : state) {
    tf.EncriptaB(buf.data(), kSize);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_TwofishCbcEncipher)->Unit(benchmark::kMillisecond);

void BM_TwofishCbcDecipher(benchmark::State& state) {
  std::string buf = RandomBytes(kSize);
  TCryptTwoFish tf("a key of 31 characters for it.", 31, nullptr);
  for (auto _ : state) {
    tf.DesencriptaB(buf.data(), kSize);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_TwofishCbcDecipher)->Unit(benchmark::kMillisecond);

}  // namespace
