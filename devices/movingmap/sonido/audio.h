#pragma once
// The sound player: plays a sound file of a kind (data-field alarm,
// waypoint alarm...) unless sound is muted, and vibrates where a device can.
// This build has no sound decoder: a file handed to it is logged and not
// heard. Main thread.

#include "foundation/text/dstring.h"

class TAudio {
 public:
  // Sound kinds the callers use.
  static constexpr int kWaypointAlarm = 8;
  static constexpr int kDataFieldAlarm = 12;

  bool muted = false;

  TAudio() = default;
  TAudio(const TAudio&) = delete;
  TAudio& operator=(const TAudio&) = delete;
  virtual ~TAudio() = default;

  // Whether the file was handed to the output.
  virtual bool Ejecuta_WAV(const DString& file, int kind);
  virtual void Vibra(int /*ms*/) {}
};
