// Fuzz target of the alarm settings in gps.ini, which users edit: the text
// is read as one alarm's setting and as the list of activated alarms. An
// alarm read must write a text that reads back the same alarm, and the
// list holds each field once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "devices/movingmap/alarmas/alarmas.h"
#include "devices/movingmap/sonido/audio.h"
#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"
#include "model/commands/viewers/viewer.h"
#include "model/config/config.h"
#include "model/config/configconst.h"

namespace {

bool Igual(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > 1e15) return true;  // no round trip promised
  return std::fabs(a - b) <= 1e-8 + 1e-12 * std::fabs(a);
}

void Alarma(TConfig& config, TConfigConst& cc, const std::string& text) {
  config.SetValorStr("Alarms", "5", text.c_str(), false);
  TAlarmDataField a(5, true, "Alarms", nullptr, config, cc);
  a.Guarda();
  TAlarmDataField b(5, true, "Alarms", nullptr, config, cc);
  if (a.maximoOn != b.maximoOn || a.minimoOn != b.minimoOn || a.sonidoOn != b.sonidoOn || a.vibrar != b.vibrar)
    std::abort();
  if (a.Intervalo() != b.Intervalo() || !Igual(a.maximo, b.maximo) || !Igual(a.minimo, b.minimo)) std::abort();
  // Names with double quotes of their own are not promised to come back.
  if (a.fichero.memchr('"', a.fichero.strlen()) < 0 && a.fichero != b.fichero.c_str()) std::abort();
}

void Lista(TConfig& config, TConfigConst& cc, const std::string& text) {
  TViewerController visor;
  TAudio audio;
  audio.muted = true;
  TAlarmDataFieldsList lista(visor, config, cc, audio);
  lista.ReadObject(DString(text.c_str()));
  for (int i = 0; i < lista.NumeroAlarmas(); ++i)
    for (int j = i + 1; j < lista.NumeroAlarmas(); ++j)
      if (lista.Alarma(i)->campo == lista.Alarma(j)->campo) std::abort();
  DString escrito;
  lista.WriteObject(escrito);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  fuzz::Quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  static TConfig* config = [] {
    auto* c = new TConfig();
    Config = c;
    return c;
  }();
  static TConfigConst* cc = new TConfigConst();
  Alarma(*config, *cc, text);
  Lista(*config, *cc, text);
  return 0;
}
