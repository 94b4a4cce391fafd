// Sound files: the RIFF WAVE reader (chunk order, pad bytes, hostile sizes)
// and the player's state rules, played on a fake output that reads the
// samples it holds on every call, so ASan shows samples freed while the
// output still had them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/system/wave.h"
#include "platform/audio/wave_out.h"
#include "platform/bytes.h"
#include "tests/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using E = TWave::ErrorWave;

void Pon32(Bytes& b, uint32_t v) {
  const size_t n = b.size();
  b.resize(n + 4);
  platform::StoreLE32(b.data() + n, v);
}
void Pon16(Bytes& b, uint16_t v) {
  const size_t n = b.size();
  b.resize(n + 2);
  platform::StoreLE16(b.data() + n, v);
}

// A chunk with its size as stated, padded to even length unless told not to.
Bytes Trozo(const char* id, const Bytes& data, bool pad = true) {
  Bytes b(id, id + 4);
  Pon32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (pad && data.size() % 2) b.push_back(0);
  return b;
}
Bytes Fmt(uint16_t tag = 1, uint16_t channels = 1, uint32_t rate = 8000, uint16_t bits = 8, size_t extra = 0) {
  Bytes f;
  Pon16(f, tag);
  Pon16(f, channels);
  Pon32(f, rate);
  Pon32(f, rate * channels * bits / 8);
  Pon16(f, static_cast<uint16_t>(channels * bits / 8));
  Pon16(f, bits);
  f.resize(f.size() + extra, 0);
  return f;
}
// "RIFF", the size of what follows (or riffSize), "WAVE", the chunks.
Bytes Riff(const std::vector<Bytes>& chunks, int64_t riffSize = -1) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Pon32(b, riffSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(riffSize));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// What the fake output saw; the test keeps it after the player owns the fake.
struct Salida {
  bool fallaOpen = false;
  bool abierta = false;
  int opens = 0, writes = 0, pauses = 0, resets = 0, closes = 0;
  int canales = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* bloque = nullptr;  // held from Write to Reset or Close
  uint32_t n = 0;
  Bytes escrito;  // the last block, as written
  std::function<void()> done;
};

class FakeWaveOut : public platform::WaveOut {
 public:
  explicit FakeWaveOut(std::shared_ptr<Salida> s) : s_(std::move(s)) {}
  bool Open(int channels, uint32_t rate, int bits, std::function<void()> done, std::string& error) override {
    ++s_->opens;
    if (s_->fallaOpen) {
      error = "no output device";
      return false;
    }
    s_->abierta = true;
    s_->canales = channels;
    s_->rate = rate;
    s_->bits = bits;
    s_->done = std::move(done);
    return true;
  }
  bool Write(const uint8_t* data, uint32_t n) override {
    if (!s_->abierta) return false;
    ++s_->writes;
    s_->bloque = data;
    s_->n = n;
    s_->escrito.assign(data, data + n);
    return true;
  }
  bool Pause() override {
    Toca();
    ++s_->pauses;
    return s_->abierta;
  }
  bool Reset() override {
    Toca();
    ++s_->resets;
    s_->bloque = nullptr;
    return s_->abierta;
  }
  bool Close() override {
    Toca();
    ++s_->closes;
    s_->bloque = nullptr;
    const bool was = s_->abierta;
    s_->abierta = false;
    return was;
  }

 private:
  std::shared_ptr<Salida> s_;
  // A device reads the block while it holds it.
  void Toca() {
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; s_->bloque && i < s_->n; ++i) sum = sum + s_->bloque[i];
  }
};

struct Reproductor {
  std::shared_ptr<Salida> s = std::make_shared<Salida>();
  TWave wave{std::make_unique<FakeWaveOut>(s)};

  bool Load(const Bytes& b) {
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
    return wave.Load(f);
  }
  bool Play(const Bytes& b) {
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
    return wave.Play(f);
  }
  // The output says the block has been played, from a thread of its own.
  void Termina() { std::thread([this] { s->done(); }).join(); }
};

const Bytes kA{1, 2, 3, 4, 5, 6}, kB{7, 8, 9};

TEST(WaveLoad, ChunkLayoutsLoadTheSamplesInFileOrder) {
  const Bytes bext(603, 'x');  // odd: padded
  const Bytes list{'I', 'N', 'F', 'O', 'a'};
  struct Caso {
    const char* nombre;
    Bytes file;
    Bytes muestras;
  } casos[] = {
      {"plain", Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)}), kA},
      {"bext first", Riff({Trozo("bext", bext), Trozo("fmt ", Fmt()), Trozo("data", kA)}), kA},
      {"two data chunks", Riff({Trozo("fmt ", Fmt()), Trozo("data", kA), Trozo("data", kB)}), Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}},
      // The pad byte after an odd chunk belongs to it.
      {"odd LIST between", Riff({Trozo("fmt ", Fmt()), Trozo("LIST", list), Trozo("data", kA)}), kA},
      {"odd data then data", Riff({Trozo("fmt ", Fmt()), Trozo("data", kB), Trozo("data", kA)}), Bytes{7, 8, 9, 1, 2, 3, 4, 5, 6}},
      {"long format chunk", Riff({Trozo("fmt ", Fmt(1, 1, 8000, 8, 2)), Trozo("data", kA)}), kA},
      {"empty data chunk", Riff({Trozo("fmt ", Fmt()), Trozo("data", {})}), Bytes{}},
      // A file shorter than its RIFF size: the loop stops at the file's end.
      {"RIFF size beyond the file", Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)}, 0x7fffffff), kA},
      {"RIFF size 0xffffffff", Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)}, 0xffffffff), kA},
      {"odd last chunk without its pad", Riff({Trozo("fmt ", Fmt()), Trozo("data", kB, false)}), kB},
      {"a few stray bytes at the end", [] {
         Bytes b = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
         b.insert(b.end(), {'j', 'u', 'n', 'k'});
         platform::StoreLE32(b.data() + 4, static_cast<uint32_t>(b.size() - 8));
         return b;
       }(), kA},
      // Chunks after the RIFF size belong to no sound.
      {"chunk beyond the RIFF size", [] {
         Bytes b = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
         const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
         const Bytes mas = Trozo("data", kB);
         b.insert(b.end(), mas.begin(), mas.end());
         platform::StoreLE32(b.data() + 4, riff);
         return b;
       }(), kA},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reproductor r;
    ASSERT_TRUE(r.Load(c.file)) << r.wave.TextoError().c_str();
    EXPECT_EQ(r.wave.Muestras(), c.muestras);
    EXPECT_EQ(r.s->opens, 1);
    EXPECT_TRUE(r.s->abierta);
  }
}

TEST(WaveLoad, TheOutputOpensForTheFileFormat) {
  Reproductor r;
  ASSERT_TRUE(r.Load(Riff({Trozo("fmt ", Fmt(1, 2, 44100, 16)), Trozo("data", kA)})));
  EXPECT_EQ(r.s->canales, 2);
  EXPECT_EQ(r.s->rate, 44100u);
  EXPECT_EQ(r.s->bits, 16);
}

TEST(WaveLoad, ReadsFromTheStreamPosition) {
  Bytes b{'h', 'e', 'a', 'd'};
  const Bytes w = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
  b.insert(b.end(), w.begin(), w.end());
  Reproductor r;
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, b.data(), static_cast<int32_t>(b.size()));
  ASSERT_TRUE(f.Posicionate64(4));
  ASSERT_TRUE(r.wave.Load(f)) << r.wave.TextoError().c_str();
  EXPECT_EQ(r.wave.Muestras(), kA);
}

TEST(WaveLoad, RefusesBrokenAndHostileFiles) {
  const Bytes fmt = Trozo("fmt ", Fmt()), data = Trozo("data", kA);
  auto conTam = [](Bytes b, size_t at, uint32_t tam) {
    platform::StoreLE32(b.data() + at, tam);
    return b;
  };
  const Bytes ok = Riff({fmt, data});
  const size_t tamFmt = 16, tamData = 12 + fmt.size() + 4;  // offsets of the sizes
  struct Caso {
    const char* nombre;
    Bytes file;
    E error;
  } casos[] = {
      {"empty file", {}, E::Truncado},
      {"header cut short", Bytes(ok.begin(), ok.begin() + 8), E::Truncado},
      {"not RIFF", conTam(ok, 0, 0x46464952u + 1), E::NoWave},
      {"RIFF but not WAVE", [&] { Bytes b = ok; std::memcpy(b.data() + 8, "AVI ", 4); return b; }(), E::NoWave},
      {"nothing after the header", Riff({}), E::Truncado},
      {"chunk header cut short", Bytes(ok.begin(), ok.begin() + 16), E::Truncado},
      {"compressed format", Riff({Trozo("fmt ", Fmt(3, 1, 8000, 32)), data}), E::NoPcm},
      {"ADPCM format", Riff({Trozo("fmt ", Fmt(2)), data}), E::NoPcm},
      {"data before the format", Riff({data, fmt}), E::NoPcm},
      {"two bext chunks", Riff({Trozo("bext", kA), Trozo("bext", kA), fmt, data}), E::NoPcm},
      {"zero-length format chunk", Riff({Trozo("fmt ", {}), data}), E::Corrupto},
      {"format chunk too short", Riff({Trozo("fmt ", Bytes(10, 1)), data}), E::Corrupto},
      {"huge format size", conTam(ok, tamFmt, 0xffffffffu), E::Truncado},
      {"format size beyond the file", conTam(ok, tamFmt, static_cast<uint32_t>(ok.size())), E::Truncado},
      {"huge data size", conTam(ok, tamData, 0xffffffffu), E::Truncado},
      {"data size beyond the file", conTam(ok, tamData, 7), E::Truncado},
      {"data cut short", Bytes(ok.begin(), ok.end() - 1), E::Truncado},
      {"huge bext size", Riff({conTam(Trozo("bext", kA), 4, 0xfffffff0u), fmt, data}), E::Truncado},
      {"no data chunk", Riff({fmt, Trozo("LIST", kA)}), E::SinDatos},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reproductor r;
    EXPECT_FALSE(r.Load(c.file));
    EXPECT_EQ(r.wave.UltimoError(), c.error) << r.wave.TextoError().c_str();
    EXPECT_FALSE(r.wave.TextoError().IsEmpty());
    EXPECT_TRUE(r.wave.Muestras().empty());
    EXPECT_EQ(r.s->opens, 0);
    EXPECT_FALSE(r.Play(c.file));
    EXPECT_FALSE(r.wave.IsPlaying());
    EXPECT_EQ(r.s->writes, 0);
  }
}

TEST(WavePlay, PlaysOnceUntilTheOutputIsDone) {
  Reproductor r;
  EXPECT_FALSE(r.wave.IsPlaying());
  ASSERT_TRUE(r.Play(Riff({Trozo("fmt ", Fmt()), Trozo("data", kA), Trozo("data", kB)})));
  EXPECT_EQ(r.s->writes, 1);
  EXPECT_EQ(r.s->escrito, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(r.wave.IsPlaying());
  r.Termina();
  EXPECT_FALSE(r.wave.IsPlaying());
  EXPECT_TRUE(r.wave.Stop());
  EXPECT_EQ(r.s->resets, 1);
}

// Pause and Stop end the sound for IsPlaying; Play starts it again from its
// beginning, after the output let the old block go.
TEST(WavePlay, PauseOrStopThenPlayStartsAgain) {
  const Bytes file = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
  for (const bool pausa : {true, false}) {
    SCOPED_TRACE(pausa ? "pause" : "stop");
    Reproductor r;
    ASSERT_TRUE(r.Play(file));
    if (pausa) {
      EXPECT_TRUE(r.wave.Pause());
      EXPECT_EQ(r.s->pauses, 1);
      EXPECT_TRUE(r.wave.Pause());  // already paused: the output is not asked again
      EXPECT_EQ(r.s->pauses, 1);
    } else {
      EXPECT_TRUE(r.wave.Stop());
      EXPECT_EQ(r.s->resets, 1);
      EXPECT_EQ(r.s->bloque, nullptr);
      EXPECT_TRUE(r.wave.Stop());
      EXPECT_TRUE(r.wave.Pause());  // stopped: nothing to pause
      EXPECT_EQ(r.s->resets, 1);
      EXPECT_EQ(r.s->pauses, 0);
    }
    EXPECT_FALSE(r.wave.IsPlaying());
    ASSERT_TRUE(r.Play(file));
    EXPECT_TRUE(r.wave.IsPlaying());
    EXPECT_EQ(r.s->writes, 2);
    EXPECT_EQ(r.s->escrito, kA);
    EXPECT_EQ(r.s->opens, 2);
    EXPECT_EQ(r.s->closes, 1);
  }
}

// The output holds the samples until Reset or Close; the fake reads them in
// both, so freeing them first would be a use after free.
TEST(WavePlay, SamplesOutliveTheOutputsHoldOnThem) {
  Reproductor r;
  ASSERT_TRUE(r.Play(Riff({Trozo("fmt ", Fmt()), Trozo("data", Bytes(4000, 9))})));
  ASSERT_NE(r.s->bloque, nullptr);
  // A new sound replaces the playing one.
  ASSERT_TRUE(r.Play(Riff({Trozo("fmt ", Fmt()), Trozo("data", kB)})));
  EXPECT_EQ(r.s->escrito, kB);
  EXPECT_EQ(r.s->resets, 1);
  EXPECT_TRUE(r.wave.Close());
  EXPECT_EQ(r.s->bloque, nullptr);
  EXPECT_FALSE(r.s->abierta);
  EXPECT_TRUE(r.wave.Muestras().empty());
  EXPECT_FALSE(r.wave.IsPlaying());
}

TEST(WavePlay, AnOutputThatCannotOpenFailsCleanly) {
  Reproductor r;
  r.s->fallaOpen = true;
  EXPECT_FALSE(r.Play(Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)})));
  EXPECT_EQ(r.wave.UltimoError(), E::Dispositivo);
  EXPECT_STREQ(r.wave.TextoError().c_str(), "no output device");
  EXPECT_EQ(r.s->writes, 0);
  EXPECT_FALSE(r.wave.IsPlaying());
  EXPECT_TRUE(r.wave.Pause());
  EXPECT_TRUE(r.wave.Stop());
  EXPECT_TRUE(r.wave.Close());
  EXPECT_EQ(r.s->closes, 0);
}

TEST(WavePlay, PlaysAFileByName) {
  TempFolder dir;
  ASSERT_TRUE(dir.ok());
  const Bytes file = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
  std::ofstream(dir / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  Reproductor r;
  ASSERT_TRUE(r.wave.Play(TStringNomFitx((dir / "beep.wav").c_str())));
  EXPECT_EQ(r.s->escrito, kA);
  EXPECT_FALSE(r.wave.Play(TStringNomFitx((dir / "missing.wav").c_str())));
  EXPECT_EQ(r.wave.UltimoError(), E::NoAbre);
  // A name that does not open leaves the sound playing alone.
  EXPECT_TRUE(r.wave.IsPlaying());
}

// Without a Qt application (as in this program) the system output says so.
TEST(WavePlay, TheSystemOutputFailsCleanlyWithoutAnApplication) {
  TWave w;
  const Bytes file = Riff({Trozo("fmt ", Fmt()), Trozo("data", kA)});
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, file.data(), static_cast<int32_t>(file.size()));
  EXPECT_FALSE(w.Play(f));
  EXPECT_EQ(w.UltimoError(), E::Dispositivo);
  EXPECT_FALSE(w.TextoError().IsEmpty());
  EXPECT_FALSE(w.IsPlaying());
}

}  // namespace
