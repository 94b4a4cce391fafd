#include "devices/movingmap/sonido/audio.h"

#include "foundation/runtime/logfile.h"

bool TAudio::Ejecuta_WAV(const DString& file, int kind) {
  if (muted) return false;
  DString s;
  s << "sound not played (no sound output): " << file << " kind " << kind;
  LogC(s.c_str());
  return false;
}
