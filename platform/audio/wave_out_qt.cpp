#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "platform/audio/wave_out.h"
#include "platform/bytes.h"

namespace platform {
namespace {

// A sink needs an event loop on the thread it lives on. Each open output
// runs a thread of its own, so the caller's thread needs none and a busy
// main loop cannot stall a sound; every call is carried to that thread and
// waited for, which is what lets Reset promise that no done notice follows.
class QtWaveOut final : public WaveOut {
 public:
  ~QtWaveOut() override { Close(); }

  bool Open(int channels, uint32_t samplesPerSec, int bitsPerSample, std::function<void()> done,
            std::string& error) override {
    Close();
    if (!QCoreApplication::instance()) {
      error = "Sound output is not available: the program runs no Qt application";
      return false;
    }
    if (channels < 1 || samplesPerSec < 1 || samplesPerSec > INT32_MAX ||
        (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)) {
      error = "Sound output: unsupported PCM format";
      return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      error = "Sound output is not available on this system: no output device";
      return false;
    }
    QAudioFormat format;
    format.setChannelCount(channels);
    format.setSampleRate(static_cast<int>(samplesPerSec));
    // Qt has no 24-bit samples: they are widened to 32 bits when written.
    format.setSampleFormat(bitsPerSample == 8    ? QAudioFormat::UInt8
                           : bitsPerSample == 16 ? QAudioFormat::Int16
                                                 : QAudioFormat::Int32);
    if (!device.isFormatSupported(format)) {
      error = "Sound output: the output device does not play this format";
      return false;
    }
    done_ = std::move(done);
    bits_ = bitsPerSample;
    thread_ = new QThread;
    thread_->setObjectName("vornalis-sound");
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start();
    const bool ok = Run([&] {
      sink_ = new QAudioSink(device, format, context_);
      buffer_ = new QBuffer(context_);
      QObject::connect(sink_, &QAudioSink::stateChanged, context_, [this](QAudio::State state) {
        if (state == QAudio::IdleState && playing_ && buffer_->atEnd()) {
          playing_ = false;
          sink_->stop();
          if (done_) done_();
        }
      });
      return true;
    });
    if (!ok) {
      Close();
      error = "Sound output: the output thread did not start";
    }
    return ok;
  }

  bool Write(const uint8_t* data, uint32_t n) override {
    if (!thread_) return false;
    return Run([&] {
      Drop();
      if (bits_ == 24) {
        const uint32_t samples = n / 3;
        bytes_.resize(static_cast<qsizetype>(samples) * 4);
        for (uint32_t i = 0; i < samples; ++i) {
          const uint8_t* s = data + 3 * static_cast<size_t>(i);
          StoreLE32(bytes_.data() + 4 * static_cast<size_t>(i),
                    (uint32_t{s[0]} << 8) | (uint32_t{s[1]} << 16) | (uint32_t{s[2]} << 24));
        }
      } else {
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
      }
      if (bytes_.isEmpty()) {
        // Nothing to play: done at once, as the device would say.
        if (done_) done_();
        return true;
      }
      buffer_->setBuffer(&bytes_);
      if (!buffer_->open(QIODevice::ReadOnly)) return false;
      playing_ = true;
      sink_->start(buffer_);
      if (sink_->error() != QAudio::NoError) {
        Drop();
        return false;
      }
      return true;
    });
  }

  bool Pause() override {
    if (!thread_) return false;
    return Run([&] {
      sink_->suspend();
      return sink_->error() == QAudio::NoError;
    });
  }

  bool Reset() override {
    if (!thread_) return false;
    return Run([&] {
      Drop();
      return true;
    });
  }

  bool Close() override {
    if (!thread_) return false;
    Run([&] {
      Drop();
      delete sink_;
      delete buffer_;
      sink_ = nullptr;
      buffer_ = nullptr;
      return true;
    });
    thread_->quit();
    thread_->wait();
    delete thread_;
    delete context_;
    thread_ = nullptr;
    context_ = nullptr;
    done_ = nullptr;
    return true;
  }

 private:
  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;  // lives on thread_; owns the sink and the buffer
  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
  QByteArray bytes_;  // over the caller's block, or its widened copy
  std::function<void()> done_;
  int bits_ = 0;
  bool playing_ = false;  // touched on thread_ only

  // Runs f on the output's thread and waits for it. Never called from that
  // thread (the done notice must not call the output).
  template <class F>
  bool Run(F f) {
    bool result = false;
    if (!QMetaObject::invokeMethod(context_, [&] { result = f(); }, Qt::BlockingQueuedConnection)) return false;
    return result;
  }

  // On thread_: stops the sink and forgets the block.
  void Drop() {
    playing_ = false;
    if (sink_) sink_->stop();
    if (buffer_) {
      buffer_->close();
      buffer_->setBuffer(nullptr);
    }
    bytes_.clear();
  }
};

}  // namespace

std::unique_ptr<WaveOut> CreateSystemWaveOut() { return std::make_unique<QtWaveOut>(); }

}  // namespace platform
