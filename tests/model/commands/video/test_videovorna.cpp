// The camera recorder and player over a component that records its calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "model/commands/video/videovorna.h"
#include "model/config/config.h"
#include "platform/folders.h"

namespace {

class ComponenteFalso : public platform::CapturaVideo {
 public:
  std::vector<std::string>* log;
  int dispositivos = 1, audios = 0, codecsVideo = 1, codecsAudio = 0, entradas = 0;
  bool abre = true;
  bool graba = true;
  int64_t frame = 10;

  explicit ComponenteFalso(std::vector<std::string>* l) : log(l) {}
  void L(const std::string& s) { log->push_back(s); }
  int GetVideoDevicesCount() override { return dispositivos; }
  std::string GetVideoDevices() override { return "Cam\n"; }
  int GetVideoInputsCount() override { return entradas; }
  std::string GetVideoInputs() override { return ""; }
  int GetAudioDevicesCount() override { return audios; }
  std::string GetAudioDevices() override { return ""; }
  int GetVideoCompressorsCount() override { return codecsVideo; }
  std::string GetVideoCompressors() override { return ""; }
  int GetAudioCompressorsCount() override { return codecsAudio; }
  std::string GetAudioCompressors() override { return ""; }
  void SetVideoDevice(int i) override {
    L("device " + std::to_string(i));
    if (OnVideoDeviceSelected) OnVideoDeviceSelected();
  }
  void SetVideoInput(int i) override { L("input " + std::to_string(i)); }
  void SetAudioDevice(int i) override { L("audio device " + std::to_string(i)); }
  void SetAudioRecording(bool on) override { L(on ? "audio on" : "audio off"); }
  void SetVideoSource(Fuente) override {}
  void SetVideoCompressor(int i) override { L("vcodec " + std::to_string(i)); }
  void SetAudioCompressor(int i) override { L("acodec " + std::to_string(i)); }
  void SetCompressionMode(ModoCompresion m) override { L("mode " + std::to_string(m)); }
  void SetCompressionType(TipoCompresion t) override { L("type " + std::to_string(t)); }
  void SetFrameRate(int r) override { L("rate " + std::to_string(r)); }
  void SetCompressionQuality(float) override {}
  void SetNativeFormatRecording(bool on) override { L(on ? "native on" : "native off"); }
  void SetOverlay(const std::string& text, const std::string&, int, uint32_t colour, bool enabled) override {
    char c[16];
    snprintf(c, sizeof c, "%06X", colour);
    L("overlay '" + text + "' " + (enabled ? c : "off"));
  }
  void SetVisible(bool v) override { L(v ? "show" : "hide"); }
  bool StartPreview() override { L("preview"); return true; }
  void StopPreview() override { L("stop preview"); }
  void SetRecordingFile(const std::string& p) override { L("file " + p); }
  bool StartRecording(std::string& error) override {
    if (!graba) {
      error = "no device";
      return false;
    }
    if (OnRecordingStarted) OnRecordingStarted();
    return true;
  }
  void StopRecording() override {
    if (OnRecordingCompleted) OnRecordingCompleted();
  }
  void SetPlayerFile(const std::string& p) override { L("play " + p); }
  void SetPlayerAudioRendering(bool on) override { L(on ? "sound" : "no sound"); }
  void SetPlayerSpeedRatio(double r) override { L("speed " + std::to_string(r)); }
  void SetAutoStartPlayer(bool) override {}
  bool OpenPlayer() override { L("open"); return abre; }
  bool OpenPlayerAtTimePositions(int64_t start, int64_t stop) override {
    L("open at " + std::to_string(start) + " to " + std::to_string(stop));
    return abre;
  }
  void RunPlayer() override {}
  void RunPlayerBackwards() override {}
  void FastForwardPlayer() override {}
  void PausePlayer() override { L("pause"); }
  void StopPlayer() override {}
  void RewindPlayer() override {}
  int64_t GetPlayerFramePosition() override { return frame; }
  void SetPlayerFramePosition(int64_t f) override { L("frame " + std::to_string(f)); }
};

struct Aviso {
  std::string file;
  bool started;
};
std::vector<Aviso> avisos;
void Recoge(TVisor_Vornalis*, const TStringNomFitx& file, const TTempsUTC&, bool started) {
  avisos.push_back({file.c_str(), started});
}

class VideoVornaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(platform::DataFolder());
    std::filesystem::remove(platform::DataFolder() + "/gps.ini");
    dir_ = platform::DataFolder() + "/videos";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Init();
    Config->Recorded_Tracks7 = dir_.c_str();
    avisos.clear();
    TVideoVorna::Set_Aviso_Grabacion(Recoge);
  }
  void TearDown() override {
    TVideoVorna::Set_Aviso_Grabacion(nullptr);
    Config = nullptr;
    config_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<TVideoVorna> Crea(ComponenteFalso** out = nullptr) {
    auto c = std::make_unique<ComponenteFalso>(&log_);
    if (out) *out = c.get();
    return std::make_unique<TVideoVorna>(nullptr, nullptr, std::move(c));
  }
  bool Hay(const std::string& s) { return std::find(log_.begin(), log_.end(), s) != log_.end(); }
  std::string dir_;
  std::unique_ptr<TConfig> config_;
  std::vector<std::string> log_;
};

TEST_F(VideoVornaTest, NextRecordingNumberSkipsExistingFiles) {
  const TTemps day(2026, 1, 5, 10, 0, 0);
  EXPECT_EQ(std::string(TVideoVorna::Nombre_Grabacion(dir_.c_str(), day).c_str()), dir_ + "/video-2026-01-05-1.avi");
  std::ofstream(dir_ + "/video-2026-01-05-1.avi") << "x";
  std::ofstream(dir_ + "/video-2026-01-05-2.avi") << "x";
  std::ofstream(dir_ + "/video-2026-01-04-3.avi") << "x";
  EXPECT_EQ(std::string(TVideoVorna::Nombre_Grabacion((dir_ + "/").c_str(), day).c_str()),
            dir_ + "/video-2026-01-05-3.avi");
}

TEST_F(VideoVornaTest, RecordingTellsTheControllerItsFile) {
  auto v = Crea();
  DString unused;
  ASSERT_TRUE(v->Start_Grabar_Camara_video(unused, false));
  EXPECT_TRUE(v->Grabando());
  const std::string file = v->Fichero_Grabacion().c_str();
  EXPECT_EQ(file.rfind(dir_ + "/video-", 0), 0u) << file;
  EXPECT_TRUE(Hay("hide"));
  v->Stop_Grabar_Camara_video();
  EXPECT_FALSE(v->Grabando());
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(avisos[0].file, file);
  EXPECT_TRUE(avisos[0].started);
  EXPECT_FALSE(avisos[1].started);
}

TEST_F(VideoVornaTest, RefusedRecordingIsNotReportedAsStarted) {
  ComponenteFalso* c = nullptr;
  auto v = Crea(&c);
  c->graba = false;
  DString unused;
  EXPECT_FALSE(v->Start_Grabar_Camara_video(unused, true));
  EXPECT_FALSE(v->Grabando());
  EXPECT_TRUE(avisos.empty());
}

TEST_F(VideoVornaTest, SettingsAreAppliedAndUnknownWordsRewritten) {
  Config->Modo_compresion = "zip";
  Config->Tipo_compresion = "both";
  Config->Capturadora_Video = -2;
  Config->Canal_capturadora_Audio = -1;
  Config->Frame_rate = 25;
  ComponenteFalso* c = nullptr;
  auto v = Crea(&c);
  EXPECT_STREQ(Config->Modo_compresion.c_str(), "onthefly");
  EXPECT_STREQ(Config->Tipo_compresion.c_str(), "AudioVideo");
  EXPECT_EQ(static_cast<int>(Config->Capturadora_Video), 0);
  EXPECT_TRUE(Hay("mode 0"));
  EXPECT_TRUE(Hay("type 0"));
  EXPECT_TRUE(Hay("rate 25"));
  EXPECT_TRUE(Hay("device 0"));
  EXPECT_FALSE(v->Cargando());
  // A device with inputs gets the stored one, negative as 0.
  c->entradas = 3;
  v->Set_Capturadora_Video(1, true);
  EXPECT_TRUE(Hay("input 0"));
  EXPECT_EQ(static_cast<int>(Config->Canal_capturadora_Audio), 0);
  // Without compressors nothing is compressed.
  log_.clear();
  c->codecsVideo = 0;
  v->Carregar_Configuracio();
  EXPECT_EQ(log_[0], "mode 0");
  EXPECT_EQ(log_[1], "mode 2");
  EXPECT_FALSE(Hay("vcodec 0"));
}

TEST_F(VideoVornaTest, PlayingOpensAtTheStartInHundredNanoseconds) {
  struct Caso {
    float speed;
    double start;  // < 0: none
    std::vector<std::string> expected;
  };
  const Caso casos[] = {
      {2.0f, 12.5, {"no sound", "open", "open at 125000000 to -1", "show"}},
      {1.0f, -1, {"sound", "open", "show"}},
      {0.0f, 3.0, {"sound", "open", "open at 30000000 to 30000000", "show"}},
  };
  for (const Caso& c : casos) {
    auto v = Crea();
    log_.clear();
    TDifTemps start(c.start);
    ASSERT_TRUE(v->Play_video("clip.avi", c.start < 0 ? nullptr : &start, c.speed));
    EXPECT_TRUE(v->Reproduciendo());
    std::vector<std::string> seen;
    for (const std::string& s : log_)
      if (s == "sound" || s == "no sound" || s.rfind("open", 0) == 0 || s == "show") seen.push_back(s);
    EXPECT_EQ(seen, c.expected) << c.speed;
  }
}

TEST_F(VideoVornaTest, FileThatDoesNotOpenStaysHidden) {
  ComponenteFalso* c = nullptr;
  auto v = Crea(&c);
  c->abre = false;
  log_.clear();
  EXPECT_FALSE(v->Play_video("bad.avi", nullptr, 1.0f));
  EXPECT_FALSE(v->Reproduciendo());
  EXPECT_FALSE(Hay("show"));
}

TEST_F(VideoVornaTest, FrameSteppingPausesFirst) {
  auto v = Crea();
  ASSERT_TRUE(v->Play_video("clip.avi", nullptr, 1.0f));
  log_.clear();
  v->Avanzar_un_frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "frame 11"}));
  log_.clear();
  v->Retroceder_un_frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"frame 9"}));
}

TEST_F(VideoVornaTest, OverlayTextWithTabsAndEmptyText) {
  auto v = Crea();
  log_.clear();
  v->OverlayText("12:00\t45 km/h");
  EXPECT_STREQ(v->Texto().c_str(), "12:00 45 km/h");
  // The waypoint label colour, red by default.
  EXPECT_EQ(log_, (std::vector<std::string>{"native off", "overlay '12:00 45 km/h' FF0000"}));
  log_.clear();
  v->OverlayText("");
  EXPECT_EQ(log_, (std::vector<std::string>{"native on", "overlay '' off"}));
}

TEST_F(VideoVornaTest, NothingStartsWhileLoading) {
  auto v = Crea();
  v->Set_Capturadora_Video(0, false);
  EXPECT_FALSE(v->Cargando());
  // A component whose selection never reports back keeps the recorder loading.
  struct Mudo : ComponenteFalso {
    using ComponenteFalso::ComponenteFalso;
    void SetVideoDevice(int) override {}
  };
  auto m = std::make_unique<Mudo>(&log_);
  TVideoVorna w(nullptr, nullptr, std::move(m));
  w.Set_Capturadora_Video(0, false);
  log_.clear();
  DString unused;
  EXPECT_FALSE(w.Start_Grabar_Camara_video(unused, true));
  w.Start_Preview();
  EXPECT_TRUE(log_.empty());
}

}  // namespace
