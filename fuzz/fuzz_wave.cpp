// Fuzz target of the RIFF WAVE reader: the input is loaded from memory and
// played on an output that reads every byte it is handed, then paused,
// stopped and closed. A sound that loads never holds more samples than the
// input had, plays until stopped, and loads the same from a copy placed
// after a few leading bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/system/wave.h"
#include "fuzz_scratch.h"
#include "platform/audio/wave_out.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class ReadingOut : public platform::WaveOut {
 public:
  bool Open(int, uint32_t, int, std::function<void()>, std::string&) override { return open_ = true; }
  bool Write(const uint8_t* data, uint32_t n) override {
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) sum = sum + data[i];
    return open_;
  }
  bool Pause() override { return open_; }
  bool Reset() override { return open_; }
  bool Close() override {
    const bool was = open_;
    open_ = false;
    return was;
  }

 private:
  bool open_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  fuzz::Quiet();
  TWave wave(std::make_unique<ReadingOut>());
  TFicheroQORdatos file(FQ_READ | FQ_BINARY, data, static_cast<int32_t>(size));
  const bool played = wave.Play(file);
  Check(played == (wave.UltimoError() == TWave::ErrorWave::Ninguno));
  Check(wave.Muestras().size() <= size);
  Check(played == wave.IsPlaying());
  if (!played) Check(wave.Muestras().empty() && !wave.TextoError().IsEmpty());
  const std::vector<uint8_t> samples = wave.Muestras();

  std::vector<uint8_t> shifted(3, 'x');
  shifted.insert(shifted.end(), data, data + size);
  TWave again(std::make_unique<ReadingOut>());
  TFicheroQORdatos file2(FQ_READ | FQ_BINARY, shifted.data(), static_cast<int32_t>(shifted.size()));
  Check(file2.Posicionate64(3));
  Check(again.Load(file2) == played && again.Muestras() == samples);

  Check(wave.Pause() && !wave.IsPlaying());
  Check(wave.Stop() && !wave.IsPlaying());
  Check(wave.Close() && wave.Muestras().empty());
  return 0;
}
