#include "foundation/system/joystick/joystick.h"

#include <atomic>

#include "foundation/system/joystick/joystickplugin.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "platform/joystick.h"

constinit TJoystickVorna JoystickVorna;

namespace {

std::atomic<TJoystickVorna::FnPlugIn> plugInHook{nullptr};

double Axis(uint32_t raw) { return (double(raw) - 32767.0) / 32768.0; }

// The host's error text ("No Joystick PlugIn found") stays here: a missing
// plug-in only means the platform is tried.
bool AskPlugIn(TJoystickPlugIn& record) {
  const TJoystickVorna::FnPlugIn hook = plugInHook.load();
  if (!hook) return false;
  TStringErr_i err;
  return hook(record, err);
}

}  // namespace

bool UsarJoystick() { return Config && bool(Config->usar_Joystick); }

platform::JoystickDevices& TJoystickQOR::Devices() {
  if (devices_) return *devices_;
  static platform::LinuxJoysticks devices;
  return devices;
}

bool TJoystickQOR::Init() {
  if (!UsarJoystick()) return false;
  platform::JoystickDevices& devices = Devices();
  const int count = devices.Count();
  if (count >= 1) {
    platform::JoystickPosition p;
    int id = -1;
    if (devices.Position(0, p))
      id = 0;
    else if (count >= 2 && devices.Position(1, p))
      id = 1;
    if (id >= 0) {
      present = true;
      joystickId = id;
      int axes = 0, buttons = 0;
      if (!devices.Capabilities(id, axes, buttons)) axes = buttons = 0;
      numAxes = axes;
      numButtons = buttons;
      return true;
    }
  }
  present = false;
  return false;
}

bool TJoystickQOR::GetState(double& x, double& y, double& z, unsigned& buttons, unsigned& previousButtons) {
  if (!present || !UsarJoystick()) return false;
  platform::JoystickPosition p;
  if (!Devices().Position(joystickId, p)) return false;
  x = Axis(p.x);
  y = Axis(p.y);
  z = Axis(p.z);
  buttons = p.buttons;
  previousButtons = lastButtons;
  lastButtons = p.buttons;
  return true;
}

void TJoystickVorna::SetPlugInHook(FnPlugIn hook) { plugInHook.store(hook); }
TJoystickVorna::FnPlugIn TJoystickVorna::GetPlugInHook() { return plugInHook.load(); }

bool TJoystickVorna::Init() {
  if (!UsarJoystick()) return false;
  if (present) return true;
  TJoystickPlugIn record;
  record.SetRequest(TJoystickPlugIn::kCapabilities);
  int32_t axes = 0, buttons = 0;
  if (AskPlugIn(record) && record.LeeCapacidades(axes, buttons)) {
    viaPlugIn = true;
    numAxes = axes;
    numButtons = buttons;
    present = true;
    return true;
  }
  return TJoystickQOR::Init();
}

bool TJoystickVorna::GetStateEx(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6,
                                unsigned& buttons, unsigned& previousButtons) {
  if (!UsarJoystick()) return false;
  if (viaPlugIn) {
    TJoystickPlugIn record;
    record.SetRequest(TJoystickPlugIn::kState);
    double axes[TJoystickPlugIn::kAxes];
    uint32_t mask = 0;
    if (!AskPlugIn(record) || !record.LeeEstado(axes, mask)) return false;
    a1 = axes[0];
    a2 = axes[1];
    a3 = axes[2];
    a4 = axes[3];
    a5 = axes[4];
    a6 = axes[5];
    buttons = mask;
    previousButtons = lastButtons;
    lastButtons = mask;
    return true;
  }
  double x, y, z;
  if (!GetState(x, y, z, buttons, previousButtons)) return false;
  a1 = x;
  a2 = y;
  a3 = z;
  a4 = a5 = a6 = 0.0;
  return true;
}

bool TJoystickVorna::GetStateEx(double* axes, int, unsigned& buttons, unsigned& previousButtons) {
  if (!axes) return false;
  return GetStateEx(axes[0], axes[1], axes[2], axes[3], axes[4], axes[5], buttons, previousButtons);
}

bool TJoystickVorna::MovDetected() {
  if (!UsarJoystick()) return false;
  if (movementSeen) return true;
  double axes[TJoystickPlugIn::kAxes];
  unsigned buttons = 0, previous = 0;
  if (GetStateEx(axes, TJoystickPlugIn::kAxes, buttons, previous) && buttons != 0) movementSeen = true;
  return movementSeen;
}
