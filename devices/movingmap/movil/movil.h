#pragma once
// TDatosMovilRivezoRud: one moving object of the moving map: the own GPS, a
// friend, or a replay of a recorded track or route
// (TDatosMovilRivezoRudPlayTrack). This is the part the document and its
// operations use: identity, last position, heading and distances, the
// recording track and the element it replays. Receiving positions, guidance
// and alarms come with the live navigation.
//
// The position is written by the thread that receives it and read by the
// main thread: Ultimo and SetUltimo take the mobile's lock.

#include <mutex>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class TBaliza;
class TContenedor;
class TTrack;
class TTrackRutaBase;

class TDatosMovilRivezoRud : public TElementoGPS {
 public:
  // The settings field that holds a mobile's icon file.
  static constexpr TEnumCampo kCampoIcono = 903;

  explicit TDatosMovilRivezoRud(TElementoGPS* parent);
  ~TDatosMovilRivezoRud() override;

  DString id;       // identifier text (device or friend id)
  DString texto2;   // second text shown with it (the friend's name)
  DString icono;    // icon file
  float rumbo = 0;  // heading, degrees
  double distRecorrida = 0, distRestante = 0;  // metres
  double velocidadPlay = 0;                    // playback speed when the last attachment ran
  int ultimoAdjunto = -1;                      // index of the last attachment run
  TTrack* track = nullptr;                     // the track that records it; not owned
  TTrack* trackExtra = nullptr;                // the extra-segment recording; not owned
  TElementoGPS* balizaActual = nullptr;        // waypoint it heads for; not owned
  bool activo = false;
  bool navegando = false;

  virtual bool EsActivo() const { return activo; }
  bool Navegacion_Activada() const { return navegando; }
  virtual bool Puede_Navegar_Atras() const { return false; }
  virtual bool Puede_Navegar_Siguiente() const { return false; }
  // The element a mobile replays; null for live ones.
  virtual TTrackRutaBase* GetAnimationTrack() { return nullptr; }
  void Configura_Vuelo_Moving_Map(TTrack* t) { track = t; }

  // The last position received; false before any. Any thread.
  bool Ultimo(TPuntoCoord& out, TTemps64_UTC* when = nullptr) const;
  void SetUltimo(const TPuntoCoord& p, const TTemps64_UTC& when);

  // Field 903 with a text sets the icon file.
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;

  // The home waypoint, made at the last position on first demand; owned.
  TBaliza* Crea_Wpt_Home();
  TBaliza* Home() const { return home_; }
  // The attachment playback ran last for this mobile; not owned, only
  // compared.
  TContenedor* adjuntoPlay = nullptr;

 private:
  mutable std::mutex lock_;
  TPuntoCoord ultimo_;
  TTemps64_UTC cuando_;
  bool tienePos_ = false;
  TBaliza* home_ = nullptr;
};

// A mobile that replays a recorded track or route as a simulated live
// position.
class TDatosMovilRivezoRudPlayTrack : public TDatosMovilRivezoRud {
 public:
  TDatosMovilRivezoRudPlayTrack(TElementoGPS* parent, TTrackRutaBase* replayed)
      : TDatosMovilRivezoRud(parent), replayed_(replayed) {}
  TTrackRutaBase* GetAnimationTrack() override { return replayed_; }
  void SetAnimationTrack(TTrackRutaBase* e) { replayed_ = e; }

 private:
  TTrackRutaBase* replayed_;
};
