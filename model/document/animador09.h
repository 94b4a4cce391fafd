#pragma once
// TAnimador09: the clock of track and route playback, one plain record of
// the document. The controller sets its fields directly (the played
// element, the time, the flags), the document's timer tick advances the
// current time, and views read it to paint the played position. It owns
// nothing. Main thread only.

#include "foundation/runtime/temps.h"

class TFuncEvent;
class TTrackRutaBase;

class TAnimador09 {
 public:
  // Fast-forward and rewind run this many times the playing speed.
  static constexpr float kFactorBobinado = 20.0f;

  TTemps64_UTC ara;     // "now" on the played element
  TTemps64_UTC limite;  // when set and passed, evento_limite runs once
  bool pausa = false;
  bool rebobinando = false;
  bool avanzando = false;
  TTrackRutaBase* vuelo = nullptr;      // null: no playback
  TFuncEvent* evento_limite = nullptr;  // cleared by the tick that runs it
  // The configured speed is divided by it (a 3-D video of a track plays at
  // half speed).
  float escala_tiempo = 1.0f;
  // Above 0, every tick advances exactly this much track time.
  int paso_fijo_ms = -1;
  int reservado = -1;

  TAnimador09() = default;

  TTempsUTC Ara() const { return TTempsUTC(ara); }
  bool Activado() const { return vuelo != nullptr; }
  // "Play"/"Velocidad" over the time scale; 20 times that while winding,
  // negative while rewinding, 0 while paused whatever else is set.
  float Get_Velocidad_Anim() const;
  // The playback time on another track. With "Play"/"Animation_Time_Mode"
  // set every track starts with the played one: its own departure plus the
  // time played since the played element's departure. Otherwise, and for
  // the played element itself, the current time.
  TTemps64_UTC TempsVol(const TTrackRutaBase& track) const;
  // The current time to the played element's previous or next mark;
  // nothing without a played element.
  void Rew_Previus();
  void FF_Next();
};
