#include "platform/dispositivos.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace platform {

bool Dispositivos_Lee(const char* data, size_t n, TEventoDispositivo& out) {
  out = TEventoDispositivo();
  if (!data || n == 0) return false;
  // The header "action@devpath" ends at the first NUL; udev's own messages
  // start with "libudev" and carry a binary header: not read.
  const std::string_view todo(data, n);
  const size_t fin = todo.find('\0');
  if (fin == std::string_view::npos) return false;
  const std::string_view cabecera = todo.substr(0, fin);
  const size_t arroba = cabecera.find('@');
  if (arroba == std::string_view::npos || arroba == 0) return false;
  std::string_view accion, subsistema;
  size_t i = fin + 1;
  while (i < n) {
    size_t j = todo.find('\0', i);
    if (j == std::string_view::npos) j = n;
    const std::string_view campo = todo.substr(i, j - i);
    if (campo.substr(0, 7) == "ACTION=") accion = campo.substr(7);
    if (campo.substr(0, 10) == "SUBSYSTEM=") subsistema = campo.substr(10);
    i = j + 1;
  }
  if (accion.empty() || accion != cabecera.substr(0, arroba)) return false;
  out.subsistema = std::string(subsistema);
  if (subsistema != "block" && subsistema != "tty" && subsistema != "usb") return true;
  if (accion == "add") out.accion = TEventoDispositivo::kLlega;
  if (accion == "remove") out.accion = TEventoDispositivo::kSeVa;
  return true;
}

int Dispositivos_Abre(std::string& error) {
  const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
  if (fd < 0) {
    error = std::string("No device messages: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_nl a{};
  a.nl_family = AF_NETLINK;
  a.nl_groups = 1;  // the kernel's group
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    error = std::string("No device messages: ") + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Dispositivos_Siguiente(int fd, TEventoDispositivo& out) {
  char buf[8192];
  sockaddr_nl origen{};
  iovec v{buf, sizeof buf};
  msghdr h{};
  h.msg_name = &origen;
  h.msg_namelen = sizeof origen;
  h.msg_iov = &v;
  h.msg_iovlen = 1;
  const ssize_t n = ::recvmsg(fd, &h, MSG_DONTWAIT);
  if (n <= 0) return false;
  // Only the kernel (port 0) speaks for devices; anything else is ignored.
  if (origen.nl_pid != 0 || (h.msg_flags & MSG_TRUNC) || !Dispositivos_Lee(buf, static_cast<size_t>(n), out))
    out = TEventoDispositivo();
  return true;
}

}  // namespace platform
