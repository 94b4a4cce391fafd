#pragma once
// Sound output: one stream of PCM samples to the system's default output
// device, shaped like the wave output the sound player was written for
// (open a format, write one block, pause, reset, close, a notice when the
// block has been played). The player talks to the WaveOut interface, so
// tests hand it a fake and no test needs a sound device.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class WaveOut {
 public:
  virtual ~WaveOut() = default;

  // Opens the default output device for PCM with these values (block
  // alignment channels × bits / 8). `done` runs, on a thread of the
  // output's own, each time a written block has been played to its end; it
  // must not call the output. False, with the reason in `error` (text for a
  // log), when there is no device, the device refuses the format, or sound
  // cannot be played in this process at all.
  virtual bool Open(int channels, uint32_t samplesPerSec, int bitsPerSample, std::function<void()> done,
                    std::string& error) = 0;
  // Starts playing the n bytes at data from their beginning. The bytes stay
  // the caller's and must not change or go until Reset or Close returned or
  // the done notice came. False when not open.
  virtual bool Write(const uint8_t* data, uint32_t n) = 0;
  // Holds the playing block where it is. False when not open.
  virtual bool Pause() = 0;
  // Stops playing and lets go of the block: when it returns, the output
  // reads no more of it and no done notice for it will come. False when
  // not open.
  virtual bool Reset() = 0;
  // Resets and lets go of the device. False when it was not open.
  virtual bool Close() = 0;
};

// The output over the system's default device (Qt Multimedia). Opening
// needs a Qt application object (QCoreApplication) in the process; without
// one, or without an output device, Open fails with a message.
std::unique_ptr<WaveOut> CreateSystemWaveOut();

}  // namespace platform
