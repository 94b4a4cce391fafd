// Depth conversions, stretching and palette mapping of a 4096 × 4096 bitmap.
// Each run starts from a fresh copy of the source, made outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/bitmaps/dib.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int kSide = 4096;

// A deterministic picture: gradients plus a little noise in every channel.
void Fill(TDibIG& d, int bpp) {
  d.Crea(kSide, -kSide, bpp, bpp > 8 ? 321 : 0);
  uint32_t s = 12345;
  uint8_t* p = d.GetBits();
  const int64_t n = d.BitsSize();
  for (int64_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    p[i] = uint8_t((i >> 4) + (s >> 27));
  }
}

const TDibIG& Source(int bpp) {
  static TDibIG s8, s16, s24, s32;
  TDibIG& d = bpp == 8 ? s8 : bpp == 16 ? s16 : bpp == 24 ? s24 : s32;
  if (d.Es_Vacio(1)) Fill(d, bpp);
  return d;
}

void Convert(benchmark::State& state, int from, int to, int format) {
  TDibIG d;
  for (auto _ : state) {
    state.PauseTiming();
    d.Asigna(Source(from));
    state.ResumeTiming();
    d.ConvertDIB_Bits(to, format);
    benchmark::DoNotOptimize(d.GetBits());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(Source(from).BitsSize()));
}

void BM_Convert_24_32(benchmark::State& s) { Convert(s, 24, 32, -1); }
void BM_Convert_32_24(benchmark::State& s) { Convert(s, 32, 24, -1); }
void BM_Convert_24_16(benchmark::State& s) { Convert(s, 24, 16, -1); }
void BM_Convert_16_24(benchmark::State& s) { Convert(s, 16, 24, -1); }
void BM_Convert_16_32(benchmark::State& s) { Convert(s, 16, 32, -1); }
void BM_Convert_32_16(benchmark::State& s) { Convert(s, 32, 16, -1); }
void BM_Convert_8_32(benchmark::State& s) { Convert(s, 8, 32, -1); }
void BM_Convert_8_24(benchmark::State& s) { Convert(s, 8, 24, -1); }
void BM_Convert_565_555(benchmark::State& s) { Convert(s, 16, 16, 555); }

void BM_Copy_16_32b(benchmark::State& state) {
  Source(16);
  TDibIG d;
  for (auto _ : state) {
    Source(16).ConvertDIB_16_32b(d, -1);
    benchmark::DoNotOptimize(d.GetBits());
  }
}

// Stretch of the whole 32-bit picture to half, double (from a quarter) and
// an odd ratio; the same-size case is the row-copy path.
void Stretch(benchmark::State& state, int sw, int dw) {
  Source(32);  // made before the timing
  TDibIG d;
  d.Crea(dw, -dw, 32, 321);
  for (auto _ : state) {
    const bool ok = d.StretchDIBits(TRectIG(0, 0, dw, dw), TRectIG(0, 0, sw, sw), Source(32));
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(dw) * dw);
}
void BM_Stretch_Half(benchmark::State& s) { Stretch(s, kSide, kSide / 2); }
void BM_Stretch_Double(benchmark::State& s) { Stretch(s, kSide / 2, kSide); }
void BM_Stretch_Odd(benchmark::State& s) { Stretch(s, kSide, 3000); }
void BM_Stretch_Same(benchmark::State& s) { Stretch(s, kSide, kSide); }

void BM_Stretch_24_to_32(benchmark::State& state) {
  Source(24);
  TDibIG d;
  d.Crea(kSide, -kSide, 32, 123);
  for (auto _ : state) {
    const bool ok = d.StretchDIBits(TRectIG(0, 0, kSide, kSide), TRectIG(0, 0, kSide, kSide), Source(24));
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}

void BM_SubImage_Half(benchmark::State& state) {
  Source(32);
  TDibIG d;
  for (auto _ : state) {
    const bool ok =
        Source(32).Genera_SubTdib_dir(TRectIG(0, 0, kSide / 2, kSide / 2), TRectIG(0, 0, kSide, kSide), d, false,
                                      nullptr);
    benchmark::DoNotOptimize(ok);
  }
}

void BM_ReduceHalfSize_32(benchmark::State& state) {
  TDibIG d;
  for (auto _ : state) {
    state.PauseTiming();
    d.Asigna(Source(32));
    state.ResumeTiming();
    d.ReduceHalfSize(nullptr);
  }
}

void BM_Grey_24(benchmark::State& state) {
  Source(24);
  TDibIG d;
  for (auto _ : state) {
    Source(24).ConvertDIB_Grises(d);
    benchmark::DoNotOptimize(d.GetBits());
  }
}

// Mapping to a 256-entry palette, once with and once without the matrix
// (the matrix keeps its answers across iterations, as a map keeps it).
void Palette(benchmark::State& state, bool withMatrix) {
  static unsigned pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = unsigned(i * 0x010305) & 0xFFFFFFu;
  TMatrizDibPaleta matrix;
  TDibIG d;
  for (auto _ : state) {
    state.PauseTiming();
    d.Asigna(Source(24));
    state.ResumeTiming();
    d.ConvertDIB_a_Paleta(8, 256, pal, withMatrix ? &matrix : nullptr);
  }
}
void BM_Palette_Matrix(benchmark::State& s) { Palette(s, true); }
void BM_Palette_NoMatrix(benchmark::State& s) { Palette(s, false); }

}  // namespace

BENCHMARK(BM_Convert_24_32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_32_24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_24_16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_16_24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_16_32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_32_16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_8_32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_8_24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert_565_555)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_16_32b)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch_Half)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch_Double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch_Odd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch_Same)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch_24_to_32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubImage_Half)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceHalfSize_32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grey_24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette_Matrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette_NoMatrix)->Unit(benchmark::kMillisecond);
