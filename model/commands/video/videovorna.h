#pragma once
// TVideoVorna: the program's camera recorder and video player. Previews and
// records the capture device into numbered AVI files of the recorded-tracks
// folder, tells the controller when a recording starts and ends (so the
// video is tied to the own track), plays recorded files from a time at a
// speed with frame stepping, and lays a text over the picture. Settings:
// section "Video" of gps.ini. Main thread.

#include <memory>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "platform/video/capturavideo.h"

class TVisor_Vornalis;

class TVideoVorna {
 public:
  // The component fills parent (a QWidget; may be null) and starts hidden.
  // component replaces the platform's one (tests).
  TVideoVorna(void* parent, TVisor_Vornalis* controller,
              std::unique_ptr<platform::CapturaVideo> component = nullptr);
  ~TVideoVorna();
  TVideoVorna(const TVideoVorna&) = delete;
  TVideoVorna& operator=(const TVideoVorna&) = delete;

  void Carregar_Configuracio();

  void Start_Preview();
  void Stop_Preview();
  // Records into the next free "video-yyyy-mm-dd-N.avi" of the recorded
  // tracks folder. False while loading or when the component refuses.
  bool Start_Grabar_Camara_video(DString& unused, bool visible);
  void Stop_Grabar_Camara_video();

  // Plays file from start (none: the beginning) at speed; with a speed of
  // 0 or less it holds on the start picture. False when the file cannot be
  // opened; the component then stays hidden.
  bool Play_video(const TStringNomFitx& file, TDifTemps* start, float speed);
  void Stop_Play_video();
  void Set_velocidad(float speed);
  void Pause();
  void Resume();
  void PlayBackwards();
  void Avanzar();
  void Rebobinar();
  void Avanzar_un_frame();
  void Retroceder_un_frame();

  // Selects the video device; with selectInput the stored input too.
  void Set_Capturadora_Video(int device, bool selectInput);
  void Stop_All();
  // Tabs become blanks; an empty text switches the overlay off.
  void OverlayText(DString text);

  platform::CapturaVideo* Capturadora() { return video_.get(); }
  TVisor_Vornalis* Visor() const { return visor_; }
  bool Cargando() const { return cargando_; }
  void Fin_Seleccion() { cargando_ = false; }
  bool Reproduciendo() const { return reproduciendo_; }
  bool ReproduccionAcabada() const { return acabado_; }
  bool Grabando() const { return grabando_; }
  const DString& Texto() const { return texto_; }
  const TStringNomFitx& Fichero_Grabacion() const { return fichero_; }

  // The first "video-yyyy-mm-dd-N.avi" of folder, N from 1, that does not
  // exist, for the local date of day.
  static TStringNomFitx Nombre_Grabacion(const char* folder, const TTemps& day);

  // Told when a recording starts (started true) and ends, with the file and
  // the UTC time: the controller ties the video to its own moving object.
  using TAvisoGrabacion = void (*)(TVisor_Vornalis* controller, const TStringNomFitx& file, const TTempsUTC& now,
                                   bool started);
  static void Set_Aviso_Grabacion(TAvisoGrabacion aviso);

 private:
  void AplicaTexto();
  void OnRecordingStarted();
  void OnRecordingCompleted();
  void OnVideoDeviceSelected();

  bool selectInput_ = false;
  DString texto_;
  TStringNomFitx fichero_;
  TVisor_Vornalis* visor_;
  bool reproduciendo_ = false;
  bool acabado_ = false;
  bool grabando_ = false;
  bool cargando_ = false;
  std::unique_ptr<platform::CapturaVideo> video_;
};
