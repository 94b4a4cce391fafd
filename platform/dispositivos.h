#pragma once
// Device arrivals and removals as the kernel announces them (its uevent
// netlink group), read without libudev. Only the devices a user plugs in
// count: storage (block), serial ports (tty) and USB devices.
#include <cstddef>
#include <string>

namespace platform {

struct TEventoDispositivo {
  enum TAccion { kNinguna, kLlega, kSeVa };
  TAccion accion = kNinguna;
  std::string subsistema;
};

// Reads one kernel message "add@/devices/...\0ACTION=add\0SUBSYSTEM=usb\0...".
// False for anything else (udev's own re-broadcasts, truncated or
// malformed bytes); a message of another action or subsystem reads with
// kNinguna.
bool Dispositivos_Lee(const char* data, size_t n, TEventoDispositivo& out);

// A non-blocking socket on the kernel's device messages; -1 with the
// reason in error. The caller closes it.
int Dispositivos_Abre(std::string& error);
// The next waiting message of the socket; false when none waits. Messages
// that do not read come back with kNinguna; only the kernel's are read.
bool Dispositivos_Siguiente(int fd, TEventoDispositivo& out);

}  // namespace platform
