#pragma once
// The joystick that drives the map view and the 3D simulator: read through
// a map plug-in that offers a joystick, or else through the platform's
// joystick devices. Everything is off unless the setting "usar_Joystick" of
// section "General" is on: then no operation asks anything of anyone.
//
// No operation reports an error; every failure is a false result.

#include <cstdint>

namespace platform {
class JoystickDevices;
}
class TJoystickPlugIn;
class TStringErr;

// "usar_Joystick" of the settings object; false when there is none.
bool UsarJoystick();

// The joystick of the platform.
class TJoystickQOR {
 public:
  // `devices`, not owned, is where joysticks are asked; null: the Linux
  // joystick devices of /dev/input.
  constexpr explicit TJoystickQOR(platform::JoystickDevices* devices = nullptr) : devices_(devices) {}

  // With a joystick reported, takes joystick 0, or else 1 (when two slots
  // are reported), whichever answers a position query first; keeps its
  // numbers of axes and buttons. False, and absent, when none answers.
  bool Init();
  // Axes 1 to 3 as (raw − 32767) / 32768, about -1 to 1 and 0 centred; the
  // button mask, and the mask of the previous reading, which it replaces.
  // False when absent or when the position cannot be read.
  bool GetState(double& x, double& y, double& z, unsigned& buttons, unsigned& previousButtons);

  int32_t numAxes = 0;
  int32_t numButtons = 0;
  bool present = false;
  int32_t joystickId = 0;  // 0 or 1
  uint32_t lastButtons = 0;

 private:
  platform::JoystickDevices& Devices();
  platform::JoystickDevices* devices_;
};

class TJoystickVorna : public TJoystickQOR {
 public:
  using TJoystickQOR::TJoystickQOR;

  // The plug-in host's joystick request (TListaMapasPlugIn::GetJoystickState),
  // installed by the host at start; without it no plug-in answers.
  using FnPlugIn = bool (*)(TJoystickPlugIn& record, TStringErr& err);
  static void SetPlugInHook(FnPlugIn hook);
  static FnPlugIn GetPlugInHook();

  // True at once when present. Otherwise a plug-in that answers the
  // capabilities request is used from then on; else the platform's Init.
  bool Init();
  // Axes 1 to 6 (through the platform 4 to 6 are 0), the button mask and
  // the previous mask, which it replaces. False when nothing answers.
  bool GetStateEx(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6, unsigned& buttons,
                  unsigned& previousButtons);
  // The same into six values; n is not looked at.
  bool GetStateEx(double* axes, int n, unsigned& buttons, unsigned& previousButtons);
  // Whether a button has ever been seen pressed (the axes do not count);
  // reads the state until it has, then stays true.
  bool MovDetected();

  bool viaPlugIn = false;
  bool movementSeen = false;
};

// The program's one joystick, all zero until Init.
extern TJoystickVorna JoystickVorna;
