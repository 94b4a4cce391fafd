// The kernel's device messages: which ones read, and which of those are
// an arrival or a removal the program cares about.
#include <gtest/gtest.h>

#include <string>

#include "platform/dispositivos.h"

namespace {

std::string Mensaje(const char* cabecera, std::initializer_list<const char*> campos) {
  std::string m(cabecera);
  m.push_back('\0');
  for (const char* c : campos) {
    m += c;
    m.push_back('\0');
  }
  return m;
}

}  // namespace

TEST(Dispositivos, KernelMessagesReadAndOnlyPluggedDevicesCount) {
  using A = platform::TEventoDispositivo;
  struct Caso {
    std::string bytes;
    bool lee;
    A::TAccion accion;
  } const casos[] = {
      {Mensaje("add@/devices/usb1/1-1", {"ACTION=add", "DEVPATH=/devices/usb1/1-1", "SUBSYSTEM=usb"}), true,
       A::kLlega},
      {Mensaje("remove@/devices/sdb", {"ACTION=remove", "SUBSYSTEM=block"}), true, A::kSeVa},
      {Mensaje("add@/devices/ttyUSB0", {"SUBSYSTEM=tty", "ACTION=add"}), true, A::kLlega},
      // Other subsystems and actions read but do not count.
      {Mensaje("add@/devices/net/eth0", {"ACTION=add", "SUBSYSTEM=net"}), true, A::kNinguna},
      {Mensaje("change@/devices/sdb", {"ACTION=change", "SUBSYSTEM=block"}), true, A::kNinguna},
      // The header and the action must agree; udev's re-broadcasts, a
      // missing action, a header without "@" or without a NUL do not read.
      {Mensaje("add@/devices/sdb", {"ACTION=remove", "SUBSYSTEM=block"}), false, A::kNinguna},
      {Mensaje("libudev", {"ACTION=add", "SUBSYSTEM=usb"}), false, A::kNinguna},
      {Mensaje("add@/devices/sdb", {"SUBSYSTEM=block"}), false, A::kNinguna},
      {Mensaje("@/devices/sdb", {"ACTION=", "SUBSYSTEM=block"}), false, A::kNinguna},
      {std::string("add@/devices/sdb"), false, A::kNinguna},
      {std::string(), false, A::kNinguna},
  };
  for (const Caso& c : casos) {
    A ev;
    ev.accion = A::kLlega;
    EXPECT_EQ(platform::Dispositivos_Lee(c.bytes.data(), c.bytes.size(), ev), c.lee) << c.bytes.c_str();
    EXPECT_EQ(ev.accion, c.accion) << c.bytes.c_str();
  }
  // Truncated in the middle of a field: still bounded by the size given.
  const std::string m = Mensaje("add@/x", {"ACTION=add", "SUBSYSTEM=usb"});
  A ev;
  EXPECT_FALSE(platform::Dispositivos_Lee(m.data(), m.find("ACTION=a") + 8, ev));
}
