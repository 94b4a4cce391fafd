// A client of the command server in a process of its own. Arguments: the
// socket path, then one message each; "@long:N" is a text command of N
// bytes, "@nul" one holding a NUL byte. Prints one line per message: the
// answer (line feeds as "\n"), "<none>" when none came, "<closed>" when the
// server ended the connection.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, argv[1], sizeof a.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::puts("<noconnect>");
    return 1;
  }
  std::vector<char> buf(1 << 17);
  for (int i = 2; i < argc; ++i) {
    std::string m = argv[i];
    if (m.rfind("@long:", 0) == 0)
      m = "F|" + std::string(std::strtoul(m.c_str() + 6, nullptr, 10) - 2, '0');
    else if (m == "@nul")
      m = std::string("F|0\0x", 5);
    if (::send(fd, m.data(), m.size(), MSG_NOSIGNAL) < 0) {
      std::puts("<closed>");
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    // Posted kinds have no answer: a short wait tells so.
    const bool posted = std::strchr("MNPTbi", m[0]) != nullptr;
    if (::poll(&p, 1, posted ? 300 : 5000) <= 0) {
      std::puts("<none>");
      continue;
    }
    const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
    if (n <= 0) {
      std::puts("<closed>");
      continue;
    }
    std::string r(buf.data(), size_t(n));
    for (size_t k = 0; (k = r.find('\n', k)) != std::string::npos; k += 2) r.replace(k, 1, "\\n");
    std::puts(r.c_str());
  }
  ::close(fd);
  return 0;
}
