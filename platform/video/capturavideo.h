#pragma once
// The video component of the program: names of the capture devices and
// compressors, a camera preview, recording into AVI files and a player for
// recorded files, with a text laid over the picture. Qt-free header; the
// component lives in a widget it fills. Main thread; the events run on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class CapturaVideo {
 public:
  enum Fuente { kDispositivoCaptura = 0, kPatronPrueba = 1 };
  enum ModoCompresion { kAlGrabar = 0, kTrasGrabar = 1, kSinCompresion = 2 };
  enum TipoCompresion { kAudioVideo = 0, kSoloVideo = 1, kSoloAudio = 2 };

  virtual ~CapturaVideo() = default;

  // Names, one a line, numbered from 0 in that order.
  virtual int GetVideoDevicesCount() = 0;
  virtual std::string GetVideoDevices() = 0;
  virtual int GetVideoInputsCount() = 0;
  virtual std::string GetVideoInputs() = 0;
  virtual int GetAudioDevicesCount() = 0;
  virtual std::string GetAudioDevices() = 0;
  virtual int GetVideoCompressorsCount() = 0;
  virtual std::string GetVideoCompressors() = 0;
  virtual int GetAudioCompressorsCount() = 0;
  virtual std::string GetAudioCompressors() = 0;

  // The device-selected event follows, on the main thread.
  virtual void SetVideoDevice(int index) = 0;
  virtual void SetVideoInput(int index) = 0;
  virtual void SetAudioDevice(int index) = 0;
  virtual void SetAudioRecording(bool on) = 0;
  virtual void SetVideoSource(Fuente source) = 0;
  virtual void SetVideoCompressor(int index) = 0;
  virtual void SetAudioCompressor(int index) = 0;
  virtual void SetCompressionMode(ModoCompresion mode) = 0;
  virtual void SetCompressionType(TipoCompresion type) = 0;
  virtual void SetFrameRate(int perSecond) = 0;
  // 0 to 1.
  virtual void SetCompressionQuality(float quality) = 0;
  virtual void SetNativeFormatRecording(bool on) = 0;
  // Text laid over the picture; fontSize in points, colour 0xRRGGBB.
  virtual void SetOverlay(const std::string& text, const std::string& fontName, int fontSize, uint32_t colour,
                          bool enabled) = 0;

  virtual void SetVisible(bool visible) = 0;
  virtual bool StartPreview() = 0;
  virtual void StopPreview() = 0;
  virtual void SetRecordingFile(const std::string& path) = 0;
  // False, with the reason in error, when the recording could not start.
  virtual bool StartRecording(std::string& error) = 0;
  virtual void StopRecording() = 0;

  // The player. Times are in units of 100 ns.
  virtual void SetPlayerFile(const std::string& path) = 0;
  virtual void SetPlayerAudioRendering(bool on) = 0;
  virtual void SetPlayerSpeedRatio(double ratio) = 0;
  virtual void SetAutoStartPlayer(bool on) = 0;
  virtual bool OpenPlayer() = 0;
  // A stop at the start holds the player on that picture.
  virtual bool OpenPlayerAtTimePositions(int64_t start, int64_t stop) = 0;
  virtual void RunPlayer() = 0;
  virtual void RunPlayerBackwards() = 0;
  virtual void FastForwardPlayer() = 0;
  virtual void PausePlayer() = 0;
  virtual void StopPlayer() = 0;
  virtual void RewindPlayer() = 0;
  virtual int64_t GetPlayerFramePosition() = 0;
  virtual void SetPlayerFramePosition(int64_t frame) = 0;

  std::function<void()> OnRecordingStarted;
  std::function<void()> OnRecordingCompleted;
  std::function<void()> OnPlayerEndOfStream;
  std::function<void()> OnVideoDeviceSelected;
};

// The component inside parent (a QWidget, filling it), hidden.
std::unique_ptr<CapturaVideo> CreaCapturaVideo(void* parent);

}  // namespace platform

namespace platform {

// Encodes the numbered picture files of pattern (a printf pattern such as
// ".../img%03d.bmp", numbered from 0, count of them) at rate pictures a
// second into output, an MP4 file. False with the reason in error; an
// error ending in "not available" when this system lacks the encoder.
bool CodificaImagenesVideo(const std::string& pattern, int count, int rate, const std::string& output,
                           std::string& error);

}  // namespace platform
