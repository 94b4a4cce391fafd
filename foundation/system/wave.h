#pragma once
// TWave: an uncompressed PCM sound in the RIFF WAVE format, loaded into
// memory and played once through the sound output, with pause, restart and
// stop. It reads through TFicheroQOR, so a sound may be a member of a
// container file.
//
// Failures return false and are never shown to the user; the reason stays
// in UltimoError() and TextoError() for a log. The object is used from one
// thread; only the output's done notice arrives on another.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/dstring.h"

class TFicheroQOR;
class TStringNomFitx;
namespace platform {
class WaveOut;
}

class TWave {
 public:
  enum class ErrorWave {
    Ninguno,
    NoAbre,       // the file could not be opened
    NoWave,       // not RIFF WAVE
    NoPcm,        // no format chunk, or a format other than PCM (tag 1)
    Truncado,     // a header or a chunk runs past the end of the file
    Corrupto,     // a value no sound can have
    Grande,       // more samples than kMaxMuestras
    SinDatos,     // no "data" chunk
    Dispositivo,  // the output refused
  };
  // Bound of the samples of one sound (bytes): a player of short sounds.
  static constexpr uint32_t kMaxMuestras = 256u << 20;

  // Plays on the system's default output.
  TWave();
  // Plays on `out` (tests give a fake).
  explicit TWave(std::unique_ptr<platform::WaveOut> out);
  virtual ~TWave();
  TWave(const TWave&) = delete;
  TWave& operator=(const TWave&) = delete;

  // Closes the previous sound, reads one from the file's position and opens
  // the output for its format. False, with nothing loaded, when the file is
  // not a PCM WAVE, is damaged, or the output cannot be opened.
  bool Load(TFicheroQOR& file);
  // Opens the output for PCM with these values. False, with the output
  // closed, on failure. Afterwards stopped and not paused.
  bool Open(short channels, unsigned long samplesPerSec, short bitsPerSample);
  // Loads the file and plays it from its beginning.
  bool Play(const TStringNomFitx& path);
  bool Play(TFicheroQOR& file);
  // True when stopped or already paused; otherwise whether the output paused.
  bool Pause();
  // True when already stopped; otherwise whether the output let the
  // samples go.
  bool Stop();
  // Playing: neither stopped nor paused, and the output still has the samples.
  bool IsPlaying() const;
  // Stops, closes the output and frees the samples. False when stopping or
  // closing failed.
  bool Close();

  ErrorWave UltimoError() const { return error_; }
  const DString& TextoError() const { return textoError_; }

  // What was read, for callers and tests.
  uint16_t Canales() const { return canales_; }
  uint32_t MuestrasPorSegundo() const { return muestrasSeg_; }
  uint16_t BitsPorMuestra() const { return bitsMuestra_; }
  const std::vector<uint8_t>& Muestras() const { return muestras_; }

 private:
  // The output's view of the samples while it plays. The done notice sets
  // kHecho from the output's thread.
  static constexpr uint32_t kPreparada = 2;
  static constexpr uint32_t kHecho = 1;

  std::unique_ptr<platform::WaveOut> out_;
  bool abierto_ = false;  // the output is open: the handle
  std::atomic<uint32_t> cabecera_{0};
  bool parado_ = true;
  bool pausado_ = false;

  uint16_t formato_ = 0;
  uint16_t canales_ = 0;
  uint32_t muestrasSeg_ = 0;
  uint32_t bytesSeg_ = 0;
  uint16_t alineacion_ = 0;
  uint16_t bitsMuestra_ = 0;
  std::vector<uint8_t> muestras_;

  ErrorWave error_ = ErrorWave::Ninguno;
  DString textoError_;

  bool Falla(ErrorWave e, const char* texto);
  bool Lee(TFicheroQOR& file);
  bool CierraSalida();
};
