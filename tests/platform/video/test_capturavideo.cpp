// The video component over GStreamer and Qt Multimedia: a recording of
// GStreamer's test pattern plays back.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/video/capturavideo.h"
#include "tests/qt_app.h"

namespace {

// Runs the event loop until done says so or ms pass.
template <class F>
bool Espera(F done, int ms) {
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  tick.start(20);
  loop.exec();
  return done();
}

bool HayPatronPrueba() {
  if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
  GstElementFactory* f = gst_element_factory_find("videotestsrc");
  if (f) gst_object_unref(f);
  return f != nullptr;
}

class CapturaVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    dir_ = std::filesystem::temp_directory_path() / ("vornalis-video-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(CapturaVideoTest, TestPatternRecordingPlaysBack) {
  if (!HayPatronPrueba()) GTEST_SKIP() << "no video source: GStreamer's videotestsrc is missing (gstreamer1.0-plugins-base)";
  QWidget host;
  auto video = platform::CreaCapturaVideo(&host);
  int started = 0, completed = 0;
  bool ended = false;
  video->OnRecordingStarted = [&] { started++; };
  video->OnRecordingCompleted = [&] { completed++; };
  video->OnPlayerEndOfStream = [&] { ended = true; };
  video->SetVideoSource(platform::CapturaVideo::kPatronPrueba);
  video->SetFrameRate(15);
  video->SetCompressionQuality(0.5f);
  const std::string file = (dir_ / "video-2026-01-05-1.avi").string();
  video->SetRecordingFile(file);
  std::string error;
  ASSERT_TRUE(video->StartRecording(error)) << error;
  EXPECT_EQ(started, 1);
  Espera([] { return false; }, 800);
  video->StopRecording();
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto size = std::filesystem::file_size(file);
  EXPECT_GT(size, 1000u);

  // A second recording into the same file is refused and leaves it whole.
  EXPECT_FALSE(video->StartRecording(error));
  EXPECT_NE(error.find("already exists"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(started, 1);

  video->SetPlayerFile(file);
  video->SetPlayerAudioRendering(false);
  video->SetPlayerSpeedRatio(1.0);
  video->SetAutoStartPlayer(true);
  ASSERT_TRUE(video->OpenPlayer());
  EXPECT_TRUE(Espera([&] { return ended; }, 15000)) << "the recording never played to its end";
}

std::string Lee(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compressing after capture leaves the same kind of file as compressing
// while recording; no compression leaves raw pictures.
TEST_F(CapturaVideoTest, CompressionModesGiveMotionJpegOrRawPictures) {
  if (!HayPatronPrueba()) GTEST_SKIP() << "no video source: GStreamer's videotestsrc is missing (gstreamer1.0-plugins-base)";
  QWidget host;
  auto video = platform::CreaCapturaVideo(&host);
  video->SetVideoSource(platform::CapturaVideo::kPatronPrueba);
  struct Caso {
    platform::CapturaVideo::ModoCompresion mode;
    bool jpeg;
  };
  int n = 0;
  for (const Caso& c : {Caso{platform::CapturaVideo::kAlGrabar, true}, Caso{platform::CapturaVideo::kTrasGrabar, true},
                        Caso{platform::CapturaVideo::kSinCompresion, false}}) {
    video->SetCompressionMode(c.mode);
    const std::string file = (dir_ / ("m" + std::to_string(n++) + ".avi")).string();
    video->SetRecordingFile(file);
    std::string error;
    ASSERT_TRUE(video->StartRecording(error)) << error;
    Espera([] { return false; }, 400);
    video->StopRecording();
    const std::string bytes = Lee(file);
    ASSERT_GT(bytes.size(), 100u) << c.mode;
    EXPECT_EQ(bytes.find("MJPG") != std::string::npos, c.jpeg) << c.mode;
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
  }
}

TEST_F(CapturaVideoTest, FilesThatAreNotVideoDoNotOpen) {
  QWidget host;
  auto video = platform::CreaCapturaVideo(&host);
  video->SetPlayerFile((dir_ / "missing.avi").string());
  EXPECT_FALSE(video->OpenPlayer());
  const auto junk = dir_ / "junk.avi";
  std::ofstream(junk) << "this is no video at all";
  video->SetPlayerFile(junk.string());
  EXPECT_FALSE(video->OpenPlayer());
}

}  // namespace
