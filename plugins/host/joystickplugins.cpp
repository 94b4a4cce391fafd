#include <mutex>
#include <vector>

#include "foundation/system/joystick/joystick.h"
#include "foundation/system/joystick/joystickplugin.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "plugins/host/stringplugin.h"

namespace {

// A plug-in's export VornaPlugIn_GetJoystickState.
using FnGetJoystickState = bool (*)(TJoystickPlugIn* record, TStringPlugIn* error);

struct JoystickPlugIns {
  std::mutex mutex;
  // The bound exports of the loaded plug-ins that have one, in load order.
  std::vector<FnGetJoystickState> exports;
  FnGetJoystickState chosen = nullptr;
};

JoystickPlugIns& Joysticks() {
  static JoystickPlugIns j;
  return j;
}

void SetTexto(TStringPlugIn& sink, const char* text) {
  static_cast<DString*>(sink.contexto)->operator=(text ? text : "");
}

}  // namespace

TStringPlugInPriv::TStringPlugInPriv() : TStringPlugIn{&SetTexto, &texto} {}

void TListaMapasPlugIn::AnyadePlugInJoystick(FnBuscaExport busca, void* library) {
  if (!busca || !UsarJoystick()) return;
  void* fn = busca(library, "_VornaPlugIn_GetJoystickState");
  if (!fn) fn = busca(library, "VornaPlugIn_GetJoystickState");
  if (!fn) return;
  JoystickPlugIns& j = Joysticks();
  std::lock_guard<std::mutex> lock(j.mutex);
  j.exports.push_back(reinterpret_cast<FnGetJoystickState>(fn));
}

void TListaMapasPlugIn::DescargaPlugInsJoystick() {
  JoystickPlugIns& j = Joysticks();
  std::lock_guard<std::mutex> lock(j.mutex);
  j.exports.clear();
  j.chosen = nullptr;
}

bool TListaMapasPlugIn::GetJoystickState(TJoystickPlugIn& record, TStringErr& err) {
  if (!UsarJoystick()) return false;
  FnGetJoystickState fn;
  {
    JoystickPlugIns& j = Joysticks();
    std::lock_guard<std::mutex> lock(j.mutex);
    if (!j.chosen && record.GetRequest() == TJoystickPlugIn::kCapabilities && !j.exports.empty())
      j.chosen = j.exports.back();
    fn = j.chosen;
  }
  if (!fn) {
    err = "No Joystick PlugIn found";
    return false;
  }
  TStringPlugInPriv sink;
  const bool ok = fn(&record, &sink);
  err = sink.texto;
  return ok;
}

void InstalaJoystickPlugIns() { TJoystickVorna::SetPlugInHook(&TListaMapasPlugIn::GetJoystickState); }

void QuitaJoystickPlugIns() { TJoystickVorna::SetPlugInHook(nullptr); }
