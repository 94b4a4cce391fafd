#include "foundation/system/wave.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "platform/audio/wave_out.h"
#include "platform/bytes.h"

TWave::TWave() : TWave(platform::CreateSystemWaveOut()) {}

TWave::TWave(std::unique_ptr<platform::WaveOut> out) : out_(std::move(out)) {}

TWave::~TWave() { Close(); }

bool TWave::Falla(ErrorWave e, const char* texto) {
  error_ = e;
  textoError_ = texto;
  return false;
}

bool TWave::Load(TFicheroQOR& file) {
  Close();
  error_ = ErrorWave::Ninguno;
  textoError_ = "";
  if (!Lee(file) || !Open(static_cast<short>(canales_), muestrasSeg_, static_cast<short>(bitsMuestra_))) {
    std::vector<uint8_t>().swap(muestras_);
    return false;
  }
  return true;
}

// RIFF (Microsoft's "Multimedia Programming Interface and Data
// Specifications 1.0"): "RIFF", size of what follows, "WAVE", then chunks of
// a four-character identifier, a 32-bit size and the data, each padded to
// an even length. The pad byte is not counted in the size; writers of odd
// chunks ("LIST", "bext" with odd texts, 8-bit mono data) put it there, so
// the next chunk starts after it.
bool TWave::Lee(TFicheroQOR& file) {
  const int64_t base = file.PosActual64();
  const int64_t total = file.FileSize64() - base;  // bytes from where the sound starts
  char where[96];

  auto leeEn = [&](int64_t pos, void* p, uint32_t n) {
    return file.Posicionate64(base + pos) && file.LeeBytes(p, static_cast<int32_t>(n));
  };
  struct Trozo {
    char id[4];
    uint32_t tam;
    int64_t datos;  // where its data start
    int64_t Siguiente() const { return datos + tam + (tam & 1); }
    bool Es(const char* s, size_t n) const { return std::memcmp(id, s, n) == 0; }
  };
  // The chunk header at pos; its data must lie in the file.
  auto leeTrozo = [&](int64_t pos, Trozo& t) {
    uint8_t h[8];
    if (pos + 8 > total || !leeEn(pos, h, 8)) {
      std::snprintf(where, sizeof where, "WAVE chunk header at offset %lld cut short", static_cast<long long>(pos));
      return Falla(ErrorWave::Truncado, where);
    }
    std::memcpy(t.id, h, 4);
    t.tam = platform::LoadLE32(h + 4);
    t.datos = pos + 8;
    if (t.datos + t.tam > total) {
      std::snprintf(where, sizeof where, "WAVE chunk at offset %lld runs past the end of the file",
                    static_cast<long long>(pos));
      return Falla(ErrorWave::Truncado, where);
    }
    return true;
  };

  uint8_t h[12];
  if (total < 12 || !leeEn(0, h, 12)) return Falla(ErrorWave::Truncado, "RIFF header cut short");
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
    return Falla(ErrorWave::NoWave, "not a RIFF WAVE file");
  // A file shorter than its RIFF size says ends where the file ends.
  const int64_t fin = std::min<int64_t>(8 + int64_t{platform::LoadLE32(h + 4)}, total);

  Trozo t;
  if (!leeTrozo(12, t)) return false;
  if (t.Es("bext", 4) && !leeTrozo(t.Siguiente(), t)) return false;
  if (!t.Es("fmt", 3)) return Falla(ErrorWave::NoPcm, "WAVE file without a format chunk");
  uint8_t f[16];
  if (t.tam < 16 || !leeEn(t.datos, f, 16)) return Falla(ErrorWave::Corrupto, "WAVE format chunk too short");
  formato_ = platform::LoadLE16(f);
  canales_ = platform::LoadLE16(f + 2);
  muestrasSeg_ = platform::LoadLE32(f + 4);
  bytesSeg_ = platform::LoadLE32(f + 8);
  alineacion_ = platform::LoadLE16(f + 12);
  bitsMuestra_ = platform::LoadLE16(f + 14);
  if (formato_ != 1) return Falla(ErrorWave::NoPcm, "WAVE file not in PCM format");

  bool conDatos = false;
  for (int64_t pos = t.Siguiente(); pos + 8 <= fin; pos = t.Siguiente()) {
    if (!leeTrozo(pos, t)) return false;
    if (!t.Es("data", 4)) continue;
    conDatos = true;
    const size_t antes = muestras_.size();
    if (t.tam > kMaxMuestras - antes) return Falla(ErrorWave::Grande, "WAVE file with too many samples");
    muestras_.resize(antes + t.tam);
    if (t.tam && !leeEn(t.datos, muestras_.data() + antes, t.tam))
      return Falla(ErrorWave::Truncado, "WAVE samples cut short");
  }
  if (!conDatos) return Falla(ErrorWave::SinDatos, "WAVE file without samples");
  return true;
}

bool TWave::Open(short channels, unsigned long samplesPerSec, short bitsPerSample) {
  CierraSalida();
  parado_ = true;
  pausado_ = false;
  if (samplesPerSec > UINT32_MAX) return Falla(ErrorWave::Dispositivo, "Sound output: unsupported PCM format");
  std::string err;
  if (!out_ || !out_->Open(channels, static_cast<uint32_t>(samplesPerSec), bitsPerSample,
                           [this] { cabecera_.fetch_or(kHecho); }, err))
    return Falla(ErrorWave::Dispositivo, out_ ? err.c_str() : "Sound output is not available");
  abierto_ = true;
  return true;
}

bool TWave::Play(const TStringNomFitx& path) {
  TFicheroQOR file;
  TStringErr err;
  if (!file.Abre(path, FQ_READ | FQ_BINARY, &err)) {
    err.Reported();
    return Falla(ErrorWave::NoAbre, err.c_str());
  }
  const bool ok = Play(file);
  file.Cierra();
  return ok;
}

bool TWave::Play(TFicheroQOR& file) {
  if (!Load(file)) return false;
  cabecera_ = kPreparada;
  const bool ok = out_->Write(muestras_.data(), static_cast<uint32_t>(muestras_.size()));
  parado_ = false;
  pausado_ = false;
  return ok || Falla(ErrorWave::Dispositivo, "Sound output refused the samples");
}

bool TWave::Pause() {
  if (parado_ || pausado_) return true;
  pausado_ = true;
  return out_->Pause() || Falla(ErrorWave::Dispositivo, "Sound output did not pause");
}

bool TWave::Stop() {
  if (parado_) return true;
  parado_ = true;
  const bool ok = out_->Reset();
  // Released only now: the output no longer reads the samples.
  cabecera_ = 0;
  return ok || Falla(ErrorWave::Dispositivo, "Sound output did not stop");
}

bool TWave::IsPlaying() const {
  if (parado_ || pausado_) return false;
  const uint32_t c = cabecera_;
  return c != 0 && (c & kHecho) == 0;
}

bool TWave::CierraSalida() {
  bool ok = Stop();
  if (abierto_) {
    abierto_ = false;
    if (!out_->Close()) ok = Falla(ErrorWave::Dispositivo, "Sound output did not close");
  }
  return ok;
}

bool TWave::Close() {
  const bool ok = CierraSalida();
  std::vector<uint8_t>().swap(muestras_);
  return ok;
}
