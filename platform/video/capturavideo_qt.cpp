#include "platform/video/capturavideo.h"

#include <gst/gst.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCamera>
#include <QCameraDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

struct Codificador {
  const char* factory;  // GStreamer element
  const char* name;     // shown to the user
};
// Only what the AVI muxer takes; the first one present is the default.
const Codificador kCodecsVideo[] = {{"jpegenc", "Motion JPEG"}, {"x264enc", "H.264"}, {"vp8enc", "VP8"}};
const Codificador kCodecsAudio[] = {{"audioconvert", "PCM"}, {"lamemp3enc", "MP3"}};

bool IniciaGst() {
  static const bool ok = gst_init_check(nullptr, nullptr, nullptr);
  return ok;
}

template <size_t N>
std::vector<const Codificador*> Presentes(const Codificador (&table)[N]) {
  std::vector<const Codificador*> out;
  if (!IniciaGst()) return out;
  for (const Codificador& c : table) {
    if (GstElementFactory* f = gst_element_factory_find(c.factory)) {
      out.push_back(&c);
      gst_object_unref(f);
    }
  }
  return out;
}

std::string Lineas(const QStringList& names) {
  std::string out;
  for (const QString& n : names) out += n.toStdString() + "\n";
  return out;
}

class CapturaVideoQt : public CapturaVideo {
 public:
  explicit CapturaVideoQt(QWidget* parent) : host_(new QWidget(parent)) {
    auto* layout = new QVBoxLayout(host_);
    layout->setContentsMargins(0, 0, 0, 0);
    video_ = new QVideoWidget(host_);
    layout->addWidget(video_);
    overlay_ = new QLabel(video_);
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay_->hide();
    if (parent) {
      auto* parentLayout = parent->layout() ? parent->layout() : new QVBoxLayout(parent);
      parentLayout->setContentsMargins(0, 0, 0, 0);
      parentLayout->addWidget(host_);
    }
    host_->hide();
    player_ = new QMediaPlayer(host_);
    audio_ = new QAudioOutput(host_);
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, host_, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && OnPlayerEndOfStream) OnPlayerEndOfStream();
    });
  }
  ~CapturaVideoQt() override {
    StopRecording();
    // The parent may have taken the widgets, the player among them, already.
    if (host_) StopPlayer();
    StopPreview();
    delete host_.data();
  }

  int GetVideoDevicesCount() override { return static_cast<int>(QMediaDevices::videoInputs().size()); }
  std::string GetVideoDevices() override {
    QStringList names;
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) names << d.description();
    return Lineas(names);
  }
  // A camera of this system has one picture: no inputs to choose.
  int GetVideoInputsCount() override { return 0; }
  std::string GetVideoInputs() override { return std::string(); }
  int GetAudioDevicesCount() override { return static_cast<int>(QMediaDevices::audioInputs().size()); }
  std::string GetAudioDevices() override {
    QStringList names;
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) names << d.description();
    return Lineas(names);
  }
  int GetVideoCompressorsCount() override { return static_cast<int>(Presentes(kCodecsVideo).size()); }
  std::string GetVideoCompressors() override {
    QStringList names;
    for (const Codificador* c : Presentes(kCodecsVideo)) names << c->name;
    return Lineas(names);
  }
  int GetAudioCompressorsCount() override { return static_cast<int>(Presentes(kCodecsAudio).size()); }
  std::string GetAudioCompressors() override {
    QStringList names;
    for (const Codificador* c : Presentes(kCodecsAudio)) names << c->name;
    return Lineas(names);
  }

  void SetVideoDevice(int index) override {
    device_ = index;
    if (camera_) {
      StopPreview();
      StartPreview();
    }
    if (OnVideoDeviceSelected) OnVideoDeviceSelected();
  }
  void SetVideoInput(int) override {}
  void SetAudioDevice(int index) override { audioDevice_ = index; }
  void SetAudioRecording(bool on) override { audioRecording_ = on; }
  void SetVideoSource(Fuente source) override { source_ = source; }
  void SetVideoCompressor(int index) override { videoCodec_ = index; }
  void SetAudioCompressor(int index) override { audioCodec_ = index; }
  void SetCompressionMode(ModoCompresion mode) override { mode_ = mode; }
  void SetCompressionType(TipoCompresion type) override { type_ = type; }
  void SetFrameRate(int perSecond) override { frameRate_ = std::clamp(perSecond, 1, 120); }
  void SetCompressionQuality(float quality) override { quality_ = std::clamp(quality, 0.0f, 1.0f); }
  void SetNativeFormatRecording(bool) override {}
  void SetOverlay(const std::string& text, const std::string& fontName, int fontSize, uint32_t colour,
                  bool enabled) override {
    overlay_->setText(QString::fromStdString(text));
    QFont font(QString::fromStdString(fontName));
    if (fontSize > 0) font.setPointSize(fontSize);
    overlay_->setFont(font);
    overlay_->setStyleSheet(QString("color: #%1; background: transparent;").arg(colour & 0xFFFFFF, 6, 16, QChar('0')));
    overlay_->adjustSize();
    overlay_->move(8, 8);
    overlay_->setVisible(enabled);
  }

  void SetVisible(bool visible) override { host_->setVisible(visible); }

  bool StartPreview() override {
    if (source_ != kDispositivoCaptura || pipeline_) return false;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (device_ < 0 || device_ >= devices.size()) return false;
    if (!camera_) {
      camera_ = std::make_unique<QCamera>(devices[device_]);
      session_.setCamera(camera_.get());
      player_->setVideoOutput(nullptr);
      session_.setVideoOutput(video_);
    }
    camera_->start();
    return camera_->error() == QCamera::NoError;
  }
  void StopPreview() override {
    if (!camera_) return;
    camera_->stop();
    session_.setCamera(nullptr);
    camera_.reset();
  }

  void SetRecordingFile(const std::string& path) override { file_ = path; }

  bool StartRecording(std::string& error) override {
    if (pipeline_) StopRecording();
    if (!IniciaGst()) return Falla(error, "GStreamer could not be started");
    if (file_.empty()) return Falla(error, "no recording file");
    if (QFileInfo::exists(QString::fromStdString(file_))) return Falla(error, "file already exists: " + file_);
    std::string devicePath;
    if (source_ == kDispositivoCaptura) {
      const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
      if (device_ < 0 || device_ >= devices.size()) return Falla(error, "no video capture device");
      devicePath = devices[device_].id().toStdString();
    }
    const bool resume = camera_ != nullptr;
    // The camera cannot be opened twice.
    StopPreview();
    GError* gerror = nullptr;
    pipeline_ = gst_parse_launch(Descripcion().c_str(), &gerror);
    if (!pipeline_ || gerror) {
      std::string why = gerror ? gerror->message : "no pipeline";
      if (gerror) g_error_free(gerror);
      Libera();
      if (resume) StartPreview();
      return Falla(error, "the recorder could not be built: " + why);
    }
    // Outside names go in as properties, never into the description.
    SetPropiedad("sink", "location", file_);
    if (!devicePath.empty()) SetPropiedad("src", "device", devicePath);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE || ErrorEnBus(error)) {
      if (error.empty()) error = "the recording could not start";
      Libera();
      if (resume) StartPreview();
      return false;
    }
    previewAfter_ = resume;
    audioGrabado_ = ConAudio() && type_ != kSoloVideo;
    if (OnRecordingStarted) OnRecordingStarted();
    return true;
  }

  void StopRecording() override {
    if (!pipeline_) return;
    // The muxer writes the AVI index only at the end of the stream.
    gst_element_send_event(pipeline_, gst_event_new_eos());
    GstBus* bus = gst_element_get_bus(pipeline_);
    GstMessage* m = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                               static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (m) gst_message_unref(m);
    gst_object_unref(bus);
    Libera();
    if (mode_ == kTrasGrabar) Comprime();
    if (OnRecordingCompleted) OnRecordingCompleted();
    if (previewAfter_) StartPreview();
    previewAfter_ = false;
  }

  void SetPlayerFile(const std::string& path) override { playerFile_ = path; }
  void SetPlayerAudioRendering(bool on) override { player_->setAudioOutput(on ? audio_ : nullptr); }
  void SetPlayerSpeedRatio(double ratio) override {
    speed_ = ratio;
    player_->setPlaybackRate(ratio);
  }
  void SetAutoStartPlayer(bool on) override { autoStart_ = on; }
  bool OpenPlayer() override {
    if (!Abre()) return false;
    if (autoStart_) player_->play();
    return true;
  }
  bool OpenPlayerAtTimePositions(int64_t start, int64_t stop) override {
    if (!Abre()) return false;
    player_->setPosition(start / 10000);
    if (stop == start)
      player_->pause();
    else if (autoStart_)
      player_->play();
    return true;
  }
  void RunPlayer() override {
    player_->setPlaybackRate(speed_);
    player_->play();
  }
  void RunPlayerBackwards() override {
    player_->setPlaybackRate(-std::abs(speed_));
    player_->play();
  }
  void FastForwardPlayer() override {
    player_->setPlaybackRate(std::max(2.0, 2.0 * std::abs(speed_)));
    player_->play();
  }
  void PausePlayer() override { player_->pause(); }
  void StopPlayer() override { player_->stop(); }
  void RewindPlayer() override { player_->setPosition(0); }
  int64_t GetPlayerFramePosition() override {
    return static_cast<int64_t>(static_cast<double>(player_->position()) * Fps() / 1000.0);
  }
  void SetPlayerFramePosition(int64_t frame) override {
    player_->setPosition(static_cast<qint64>(static_cast<double>(std::max<int64_t>(frame, 0)) * 1000.0 / Fps()));
  }

 private:
  bool Falla(std::string& error, const std::string& why) {
    error = why;
    return false;
  }
  void SetPropiedad(const char* element, const char* property, const std::string& value) {
    if (GstElement* e = gst_bin_get_by_name(GST_BIN(pipeline_), element)) {
      g_object_set(e, property, value.c_str(), nullptr);
      gst_object_unref(e);
    }
  }
  bool ErrorEnBus(std::string& error) {
    gst_element_get_state(pipeline_, nullptr, nullptr, 5 * GST_SECOND);
    GstBus* bus = gst_element_get_bus(pipeline_);
    GstMessage* m = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!m) return false;
    GError* e = nullptr;
    gst_message_parse_error(m, &e, nullptr);
    error = e ? e->message : "recording error";
    if (e) g_error_free(e);
    gst_message_unref(m);
    return true;
  }
  void Libera() {
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
  // The recording pipeline without its file and device, which are set as
  // properties afterwards.
  std::string Descripcion() const {
    char caps[64];
    snprintf(caps, sizeof caps, "video/x-raw,framerate=%d/1", frameRate_);
    std::string src = source_ == kPatronPrueba ? "videotestsrc is-live=true name=src" : "v4l2src name=src";
    std::string encoder;
    const std::vector<const Codificador*> vcodecs = Presentes(kCodecsVideo);
    if (mode_ != kAlGrabar || vcodecs.empty()) {
      encoder = "videoconvert ! video/x-raw,format=I420";
    } else {
      const Codificador* c = vcodecs[std::clamp<size_t>(videoCodec_ < 0 ? 0 : videoCodec_, 0, vcodecs.size() - 1)];
      encoder = std::string(c->factory);
      if (encoder == "jpegenc") encoder += " quality=" + std::to_string(static_cast<int>(quality_ * 100.0f + 0.5f));
      if (encoder == "x264enc") encoder += " ! video/x-h264,stream-format=byte-stream";
    }
    std::string d;
    if (type_ != kSoloAudio || !ConAudio())
      d = src + " ! videoconvert ! videorate ! " + caps + " ! " + encoder + " ! queue ! avimux name=mux ! filesink name=sink";
    else
      d = "avimux name=mux ! filesink name=sink";
    if (ConAudio() && type_ != kSoloVideo) {
      const std::vector<const Codificador*> acodecs = Presentes(kCodecsAudio);
      std::string aenc = "audioconvert ! audio/x-raw,format=S16LE";
      if (mode_ != kSinCompresion && !acodecs.empty() && audioCodec_ > 0 && audioCodec_ < static_cast<int>(acodecs.size()))
        aenc += std::string(" ! ") + acodecs[audioCodec_]->factory;
      d += " autoaudiosrc ! " + aenc + " ! queue ! mux.";
    }
    return d;
  }
  // Compressing after capture: the raw recording is encoded into a file
  // beside it, which then takes its place. On failure the raw one stays.
  void Comprime() {
    const std::vector<const Codificador*> vcodecs = Presentes(kCodecsVideo);
    if (vcodecs.empty() || !QFileInfo::exists(QString::fromStdString(file_))) return;
    const Codificador* c = vcodecs[std::clamp<size_t>(videoCodec_ < 0 ? 0 : videoCodec_, 0, vcodecs.size() - 1)];
    std::string encoder = c->factory;
    if (encoder == "jpegenc") encoder += " quality=" + std::to_string(static_cast<int>(quality_ * 100.0f + 0.5f));
    if (encoder == "x264enc") encoder += " ! video/x-h264,stream-format=byte-stream";
    std::string d = "filesrc name=src ! avidemux name=demux demux.video_0 ! queue ! videoconvert ! " + encoder +
                    " ! avimux name=mux ! filesink name=sink";
    // The muxer waits for every stream it was given, so audio only when recorded.
    if (audioGrabado_) d += " demux.audio_0 ! queue ! mux.";
    GError* gerror = nullptr;
    GstElement* p = gst_parse_launch(d.c_str(), &gerror);
    if (gerror) g_error_free(gerror);
    if (!p) return;
    const std::string temp = file_ + ".part";
    pipeline_ = p;
    SetPropiedad("src", "location", file_);
    SetPropiedad("sink", "location", temp);
    bool ok = gst_element_set_state(p, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    if (ok) {
      GstBus* bus = gst_element_get_bus(p);
      GstMessage* m = gst_bus_timed_pop_filtered(bus, 120 * GST_SECOND,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
      ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
      if (m) gst_message_unref(m);
      gst_object_unref(bus);
    }
    Libera();
    if (ok && QFileInfo(QString::fromStdString(temp)).size() > 0)
      std::rename(temp.c_str(), file_.c_str());
    else
      std::remove(temp.c_str());
  }
  bool ConAudio() const { return audioRecording_ && !QMediaDevices::audioInputs().isEmpty(); }
  bool Abre() {
    if (!QFileInfo::exists(QString::fromStdString(playerFile_))) return false;
    StopPreview();
    session_.setVideoOutput(nullptr);
    player_->setVideoOutput(video_);
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(playerFile_)));
    // Opening is asynchronous; callers want to know at once.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus s) {
      if (s != QMediaPlayer::LoadingMedia) loop.quit();
    });
    if (player_->mediaStatus() == QMediaPlayer::LoadingMedia) {
      timer.start(10000);
      loop.exec();
    }
    const QMediaPlayer::MediaStatus s = player_->mediaStatus();
    return s != QMediaPlayer::InvalidMedia && s != QMediaPlayer::NoMedia && s != QMediaPlayer::LoadingMedia &&
           player_->error() == QMediaPlayer::NoError;
  }
  double Fps() const {
    const double fps = player_->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    return fps > 0 ? fps : static_cast<double>(frameRate_);
  }

  QPointer<QWidget> host_;
  QVideoWidget* video_ = nullptr;
  QLabel* overlay_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QMediaCaptureSession session_;
  std::unique_ptr<QCamera> camera_;
  GstElement* pipeline_ = nullptr;
  bool previewAfter_ = false;
  bool audioGrabado_ = false;
  int device_ = 0;
  int audioDevice_ = 0;
  bool audioRecording_ = false;
  Fuente source_ = kDispositivoCaptura;
  int videoCodec_ = 0;
  int audioCodec_ = 0;
  ModoCompresion mode_ = kAlGrabar;
  TipoCompresion type_ = kAudioVideo;
  int frameRate_ = 15;
  float quality_ = 1.0f;
  std::string file_;
  std::string playerFile_;
  double speed_ = 1.0;
  bool autoStart_ = true;
};

}  // namespace

std::unique_ptr<CapturaVideo> CreaCapturaVideo(void* parent) {
  return std::make_unique<CapturaVideoQt>(static_cast<QWidget*>(parent));
}

}  // namespace platform
