#pragma once
// Asks systemd-logind to power the computer off, as the user: logind checks
// the right (polkit may ask for a password) and may refuse. Nothing here
// needs or asks for more privileges.
#include <string>

namespace platform {

// True when logind took the request. False, with the reason in error, when
// there is no system bus or logind, or logind refused (no right, another
// session blocks it).
bool ApagaEquipo(std::string& error);

}  // namespace platform
