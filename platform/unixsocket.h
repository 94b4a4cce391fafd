#pragma once
// Shared pieces of the program's private Unix sockets: the address of a
// socket path and the user id of the process at the other end.

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <string>

namespace platform {

// Fills addr and len for path; false when the path does not fit sun_path.
bool UnixSocketAddress(const std::string& path, sockaddr_un& addr, socklen_t& len);
// The user id of the connected peer (SO_PEERCRED); false when unknown.
bool UnixSocketPeerUid(int fd, uid_t& uid);

}  // namespace platform
