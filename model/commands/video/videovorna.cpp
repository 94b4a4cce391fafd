#include "model/commands/video/videovorna.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/files/fitx_utils.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"

namespace {

TVideoVorna::TAvisoGrabacion avisoGrabacion = nullptr;

std::string Utf8(const char16_t* s, size_t max) {
  std::string out;
  for (size_t i = 0; i < max && s[i]; i++) {
    const char16_t c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A negative stored index means "the first" and is stored as such.
int IndiceGuardado(TintConfig& setting) {
  if (static_cast<int>(setting) < 0) setting = 0;
  return static_cast<int>(setting);
}

}  // namespace

TVideoVorna::TVideoVorna(void* parent, TVisor_Vornalis* controller, std::unique_ptr<platform::CapturaVideo> component)
    : visor_(controller), video_(component ? std::move(component) : platform::CreaCapturaVideo(parent)) {
  video_->OnRecordingStarted = [this] { OnRecordingStarted(); };
  video_->OnRecordingCompleted = [this] { OnRecordingCompleted(); };
  video_->OnPlayerEndOfStream = [this] {
    reproduciendo_ = false;
    acabado_ = true;
  };
  video_->OnVideoDeviceSelected = [this] { OnVideoDeviceSelected(); };
  video_->SetVisible(false);
  Carregar_Configuracio();
}

TVideoVorna::~TVideoVorna() {
  // The events must not reach a recorder that is going.
  video_->OnRecordingStarted = nullptr;
  video_->OnRecordingCompleted = nullptr;
  video_->OnPlayerEndOfStream = nullptr;
  video_->OnVideoDeviceSelected = nullptr;
  video_.reset();
}

void TVideoVorna::Carregar_Configuracio() {
  if (!video_ || !Config) return;
  cargando_ = true;
  video_->SetVideoSource(platform::CapturaVideo::kDispositivoCaptura);
  const char* modo = Config->Modo_compresion.c_str();
  if (strcmp(modo, "aftercapture") == 0) {
    video_->SetCompressionMode(platform::CapturaVideo::kTrasGrabar);
  } else if (strcmp(modo, "nocompress") == 0) {
    video_->SetCompressionMode(platform::CapturaVideo::kSinCompresion);
  } else {
    if (strcmp(modo, "onthefly") != 0) Config->Modo_compresion = "onthefly";
    video_->SetCompressionMode(platform::CapturaVideo::kAlGrabar);
  }
  if (video_->GetVideoCompressorsCount() == 0)
    video_->SetCompressionMode(platform::CapturaVideo::kSinCompresion);
  else
    video_->SetVideoCompressor(IndiceGuardado(Config->Codec_video));
  if (video_->GetAudioCompressorsCount() > 0) video_->SetAudioCompressor(IndiceGuardado(Config->Codec_audio));
  const char* tipo = Config->Tipo_compresion.c_str();
  if (strcmp(tipo, "Video") == 0) {
    video_->SetCompressionType(platform::CapturaVideo::kSoloVideo);
  } else if (strcmp(tipo, "Audio") == 0) {
    video_->SetCompressionType(platform::CapturaVideo::kSoloAudio);
  } else {
    if (strcmp(tipo, "AudioVideo") != 0) Config->Tipo_compresion = "AudioVideo";
    video_->SetCompressionType(platform::CapturaVideo::kAudioVideo);
  }
  video_->SetFrameRate(static_cast<int>(Config->Frame_rate));
  video_->SetCompressionQuality(static_cast<float>(Config->Calidad_video));
  if (video_->GetVideoDevicesCount() == 0) {
    cargando_ = false;
    return;
  }
  if (video_->GetAudioDevicesCount() > 0) {
    video_->SetAudioDevice(IndiceGuardado(Config->Capturadora_Audio));
    video_->SetAudioRecording(true);
  }
  Set_Capturadora_Video(IndiceGuardado(Config->Capturadora_Video), true);
  OverlayText(texto_);
  cargando_ = false;
}

void TVideoVorna::Start_Preview() {
  if (cargando_) return;
  video_->SetVisible(true);
  video_->StartPreview();
  AplicaTexto();
}

void TVideoVorna::Stop_Preview() { video_->StopPreview(); }

TStringNomFitx TVideoVorna::Nombre_Grabacion(const char* folder, const TTemps& day) {
  std::string base = folder ? folder : "";
  if (!base.empty() && base.back() != '/') base += '/';
  char name[64];
  for (int n = 1;; n++) {
    snprintf(name, sizeof name, "video-%04d-%02d-%02d-%d.avi", day.anyo, day.mes, day.dia, n);
    TStringNomFitx path((base + name).c_str());
    if (!TFitxUtils::Verifica_Existencia_Archivo(path)) return path;
  }
}

bool TVideoVorna::Start_Grabar_Camara_video(DString&, bool visible) {
  if (cargando_) return false;
  video_->SetVisible(visible);
  TTempsLocal today;
  today.Set_Ahora();
  fichero_ = Nombre_Grabacion(Config ? Config->Recorded_Tracks7.c_str() : ".", today);
  video_->SetRecordingFile(fichero_.c_str());
  AplicaTexto();
  std::string error;
  // A recording that did not start is not reported as one.
  if (!video_->StartRecording(error)) return false;
  grabando_ = true;
  return true;
}

void TVideoVorna::Stop_Grabar_Camara_video() {
  grabando_ = false;
  video_->StopRecording();
}

bool TVideoVorna::Play_video(const TStringNomFitx& file, TDifTemps* start, float speed) {
  video_->SetPlayerFile(file.c_str());
  video_->SetPlayerAudioRendering(speed <= 1.0f);
  video_->SetPlayerSpeedRatio(speed);
  video_->SetAutoStartPlayer(true);
  bool ok = video_->OpenPlayer();
  if (ok && start) {
    const int64_t at = static_cast<int64_t>(start->segs * 10000000.0);
    ok = video_->OpenPlayerAtTimePositions(at, speed > 0 ? -1 : at);
  }
  if (ok) {
    video_->SetVisible(true);
    reproduciendo_ = true;
    acabado_ = false;
    AplicaTexto();
  }
  return ok;
}

void TVideoVorna::Stop_Play_video() {
  reproduciendo_ = false;
  video_->StopPlayer();
}

void TVideoVorna::Set_velocidad(float speed) { video_->SetPlayerSpeedRatio(speed); }

void TVideoVorna::Pause() {
  reproduciendo_ = false;
  video_->PausePlayer();
}

void TVideoVorna::Resume() {
  reproduciendo_ = true;
  video_->RunPlayer();
}

void TVideoVorna::PlayBackwards() {
  reproduciendo_ = true;
  video_->RunPlayerBackwards();
}

void TVideoVorna::Avanzar() {
  reproduciendo_ = true;
  video_->FastForwardPlayer();
}

void TVideoVorna::Rebobinar() { video_->RewindPlayer(); }

void TVideoVorna::Avanzar_un_frame() {
  if (reproduciendo_) Pause();
  video_->SetPlayerFramePosition(video_->GetPlayerFramePosition() + 1);
}

void TVideoVorna::Retroceder_un_frame() {
  if (reproduciendo_) Pause();
  video_->SetPlayerFramePosition(video_->GetPlayerFramePosition() - 1);
}

void TVideoVorna::Set_Capturadora_Video(int device, bool selectInput) {
  cargando_ = true;
  selectInput_ = selectInput;
  video_->SetVideoDevice(device);
}

void TVideoVorna::Stop_All() {
  Stop_Preview();
  Stop_Play_video();
  Stop_Grabar_Camara_video();
}

void TVideoVorna::OverlayText(DString text) {
  std::string t = text.c_str();
  for (char& c : t)
    if (c == '\t') c = ' ';
  texto_ = t.c_str();
  AplicaTexto();
}

void TVideoVorna::AplicaTexto() {
  if (texto_.c_str()[0] == '\0') {
    video_->SetNativeFormatRecording(true);
    video_->SetOverlay("", "", 0, 0, false);
    return;
  }
  video_->SetNativeFormatRecording(false);
  std::string face;
  int size = 0;
  uint32_t rgb = 0xFF0000;
  if (Config) {
    LOGFONTW lf = Config->Balizas_Fuente.f();
    face = Utf8(lf.lfFaceName, sizeof lf.lfFaceName / sizeof lf.lfFaceName[0]);
    size = std::abs(static_cast<int>(lf.lfHeight));
    const uint32_t c = static_cast<TColorIG>(Config->Color).valor;
    // Stored as blue, green, red from the high byte down.
    rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  video_->SetOverlay(texto_.c_str(), face, size, rgb, true);
}

void TVideoVorna::OnRecordingStarted() {
  if (!avisoGrabacion) return;
  TTempsUTC now;
  now.Set_Ahora();
  avisoGrabacion(visor_, fichero_, now, true);
}

void TVideoVorna::OnRecordingCompleted() {
  if (!avisoGrabacion) return;
  TTempsUTC now;
  now.Set_Ahora();
  avisoGrabacion(visor_, fichero_, now, false);
}

void TVideoVorna::OnVideoDeviceSelected() {
  if (selectInput_ && video_->GetVideoInputsCount() > 0 && Config)
    video_->SetVideoInput(IndiceGuardado(Config->Canal_capturadora_Audio));
  cargando_ = false;
}

void TVideoVorna::Set_Aviso_Grabacion(TAvisoGrabacion aviso) { avisoGrabacion = aviso; }
