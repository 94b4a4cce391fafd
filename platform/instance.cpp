#include "platform/instance.h"
#include "platform/unixsocket.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/bytes.h"

namespace platform {

// Not an anonymous namespace: the library compiles in unity batches, where
// file-local helpers of other files share the scope.
namespace instance_impl {

constexpr uint8_t kMagic[4] = {'V', 'N', 'I', '1'};
constexpr size_t kHeaderBytes = 12;
constexpr char kLockName[] = "instance.lock";
constexpr char kSocketName[] = "instance.sock";
// An instance that has the lock but is not listening yet is waited for
// this long before the hand-over gives up.
constexpr int kConnectWindowMs = 1000;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

std::string ErrnoText(const char* what, const std::string& path, int e) {
  return std::string(what) + " " + path + ": " + std::strerror(e);
}

// An open descriptor, closed with its owner.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      Reset();
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// The checked runtime folder, held open so that what is made in it lands in
// the folder that was checked.
struct Folder {
  std::string path;
  Fd fd;
};

bool OpenFolder(Folder& f, std::string& error) {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  // XDG says a relative value is invalid and must be ignored.
  if (xdg && xdg[0] == '/') {
    f.path = std::string(xdg) + "/vornalis";
  } else {
    char name[64];
    std::snprintf(name, sizeof name, "/tmp/vornalis-%u", static_cast<unsigned>(geteuid()));
    f.path = name;
  }
  if (::mkdir(f.path.c_str(), 0700) != 0 && errno != EEXIST) {
    error = ErrnoText("Cannot make the folder", f.path, errno);
    return false;
  }
  // O_NOFOLLOW: a link put in the folder's place is not followed.
  f.fd.Reset(::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!f.fd.ok()) {
    error = ErrnoText("Cannot open the folder", f.path, errno);
    return false;
  }
  struct stat st;
  if (::fstat(f.fd.get(), &st) != 0) {
    error = ErrnoText("Cannot read the folder", f.path, errno);
    return false;
  }
  if (st.st_uid != geteuid()) {
    error = "The folder " + f.path + " belongs to another user";
    return false;
  }
  if (st.st_mode & 077) {
    error = "The folder " + f.path + " is open to other users";
    return false;
  }
  return true;
}

// The socket's address. A folder too deep for sun_path is reached through
// the descriptor held open on it.
bool SocketAddress(const Folder& f, sockaddr_un& addr, socklen_t& len, std::string& error) {
  std::string path = f.path + "/" + kSocketName;
  if (UnixSocketAddress(path, addr, len)) return true;
  path = "/proc/self/fd/" + std::to_string(f.fd.get()) + "/" + kSocketName;
  if (UnixSocketAddress(path, addr, len)) return true;
  error = "The socket path is too long: " + path;
  return false;
}

// Writes all n bytes before the deadline; never raises SIGPIPE.
bool SendAll(int fd, const uint8_t* p, size_t n, Clock::time_point deadline) {
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w > 0) {
      p += w;
      n -= static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd = {fd, POLLOUT, 0};
      int left = MsLeft(deadline);
      if (left == 0 || ::poll(&pfd, 1, left) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Reads what is there, waiting until the deadline for something: the count
// read, 0 at the peer's end, -1 on timeout or error.
ssize_t RecvSome(int fd, uint8_t* p, size_t n, Clock::time_point deadline) {
  for (;;) {
    ssize_t r = ::recv(fd, p, n, MSG_DONTWAIT);
    if (r >= 0) return r;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd pfd = {fd, POLLIN, 0};
    int left = MsLeft(deadline);
    if (left == 0) return -1;
    int k = ::poll(&pfd, 1, left);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return -1;
  }
}

void PutAnswer(int fd, int32_t answer, Clock::time_point deadline) {
  uint8_t b[4];
  StoreLE32(b, static_cast<uint32_t>(answer));
  SendAll(fd, b, sizeof b, deadline);
}

}  // namespace instance_impl

using namespace instance_impl;

// ---- Wire format ----

InstanceParse ParseInstanceRequest(const uint8_t* data, size_t size, InstanceRequest& out, size_t& used,
                                   std::string& error) {
  used = 0;
  // The whole request must fit the limit, so a reader never holds more.
  const size_t limit = size < kInstanceMaxRequestBytes ? size : kInstanceMaxRequestBytes;
  ByteReader r(data, limit);
  const uint8_t* magic = r.Take(sizeof kMagic);
  if (magic && std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    error = "not a hand-over request";
    return InstanceParse::kMalformed;
  }
  const uint32_t kind = r.U32();
  if (r.Ok() && kind != kInstanceOpen && kind != kInstanceShow) {
    error = "unknown request kind " + std::to_string(kind);
    return InstanceParse::kMalformed;
  }
  const uint32_t count = r.U32();
  if (r.Ok() && count > kInstanceMaxPaths) {
    error = "too many paths: " + std::to_string(count);
    return InstanceParse::kMalformed;
  }
  if (r.Ok() && kind == kInstanceShow && count != 0) {
    error = "a show request carries no paths";
    return InstanceParse::kMalformed;
  }
  std::vector<std::string> paths;
  for (uint32_t i = 0; r.Ok() && i < count; ++i) {
    const uint32_t len = r.U32();
    if (!r.Ok()) break;
    if (len == 0 || len > kInstanceMaxPathBytes) {
      error = "path " + std::to_string(i) + " has length " + std::to_string(len);
      return InstanceParse::kMalformed;
    }
    const uint8_t* p = r.Take(len);
    if (!p) break;
    if (std::memchr(p, 0, len)) {
      error = "path " + std::to_string(i) + " holds a NUL byte";
      return InstanceParse::kMalformed;
    }
    paths.emplace_back(reinterpret_cast<const char*>(p), len);
  }
  if (!r.Ok()) {
    // Out of bytes: more may come, unless the limit is what stopped it.
    if (size >= kInstanceMaxRequestBytes) {
      error = "request larger than " + std::to_string(kInstanceMaxRequestBytes) + " bytes";
      return InstanceParse::kMalformed;
    }
    return InstanceParse::kIncomplete;
  }
  out.kind = kind;
  out.paths = std::move(paths);
  used = r.Position();
  return InstanceParse::kComplete;
}

bool EncodeInstanceRequest(const InstanceRequest& request, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (request.kind != kInstanceOpen && request.kind != kInstanceShow) {
    error = "unknown request kind";
    return false;
  }
  if (request.paths.size() > kInstanceMaxPaths || (request.kind == kInstanceShow && !request.paths.empty())) {
    error = "too many paths to hand over";
    return false;
  }
  size_t total = kHeaderBytes;
  for (size_t i = 0; i < request.paths.size(); ++i) {
    const std::string& p = request.paths[i];
    // The path itself stays out of the message: a link may carry a token.
    if (p.empty() || p.size() > kInstanceMaxPathBytes || p.find('\0') != std::string::npos) {
      error = "path " + std::to_string(i) + " is empty, too long or holds a NUL byte";
      return false;
    }
    total += 4 + p.size();
  }
  if (total > kInstanceMaxRequestBytes) {
    error = "the paths are too long to hand over together";
    return false;
  }
  out.reserve(total);
  ByteWriter w(out);
  w.Bytes(kMagic, sizeof kMagic).U32(request.kind).U32(static_cast<uint32_t>(request.paths.size()));
  for (const std::string& p : request.paths) w.U32(static_cast<uint32_t>(p.size())).Bytes(p.data(), p.size());
  return true;
}

// ---- Folder and lock ----

bool InstanceFolder(std::string& folder, std::string& error) {
  Folder f;
  if (!OpenFolder(f, error)) return false;
  folder = f.path;
  return true;
}

bool InstanceRunning() {
  Folder f;
  std::string error;
  if (!OpenFolder(f, error)) return false;
  Fd lock(::openat(f.fd.get(), kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!lock.ok()) return false;
  // A shared probe: it never keeps the instance from its exclusive lock for
  // longer than these two calls, and Start waits that out.
  if (::flock(lock.get(), LOCK_SH | LOCK_NB) == 0) {
    ::flock(lock.get(), LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

// ---- Server ----

struct InstanceServer::State {
  Folder folder;
  Fd lock;
  Fd listener;
  Fd wakeRead, wakeWrite;
  Handler handler;
  std::thread thread;
  uid_t peerUid = geteuid();
  int readTimeoutMs = kInstanceReadTimeoutMs;
  mutable std::mutex mutex;

  void Serve(int fd);
  void Loop();
};

void InstanceServer::State::Serve(int fd) {
  uid_t uid;
  if (!UnixSocketPeerUid(fd, uid) || uid != peerUid) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs);
  std::vector<uint8_t> buf;
  uint8_t chunk[16384];
  for (;;) {
    InstanceRequest request;
    size_t used = 0;
    std::string error;
    InstanceParse p = ParseInstanceRequest(buf.data(), buf.size(), request, used, error);
    if (p == InstanceParse::kComplete && used != buf.size()) p = InstanceParse::kMalformed;
    if (p == InstanceParse::kMalformed) {
      PutAnswer(fd, kInstanceMalformed, deadline);
      return;
    }
    if (p == InstanceParse::kComplete) {
      PutAnswer(fd, handler(request), Clock::now() + std::chrono::milliseconds(readTimeoutMs));
      return;
    }
    ssize_t n = RecvSome(fd, chunk, sizeof chunk, deadline);
    if (n <= 0) return;  // silent, slow or gone: dropped
    buf.insert(buf.end(), chunk, chunk + n);
  }
}

void InstanceServer::State::Loop() {
  for (;;) {
    pollfd p[2] = {{listener.get(), POLLIN, 0}, {wakeRead.get(), POLLIN, 0}};
    int k = ::poll(p, 2, -1);
    if (k < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    Fd conn(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (conn.ok()) Serve(conn.get());
  }
}

InstanceServer::InstanceServer() : s_(std::make_unique<State>()) {}

InstanceServer::~InstanceServer() { Stop(); }

void InstanceServer::SetReadTimeoutMs(int ms) { s_->readTimeoutMs = ms; }

void InstanceServer::SetPeerUidForTest(uid_t uid) { s_->peerUid = uid; }

bool InstanceServer::Running() const {
  std::lock_guard<std::mutex> g(s_->mutex);
  return s_->thread.joinable();
}

bool InstanceServer::Start(Handler handler, std::string& error, bool* heldElsewhere) {
  if (heldElsewhere) *heldElsewhere = false;
  std::lock_guard<std::mutex> g(s_->mutex);
  if (s_->thread.joinable()) {
    error = "The instance server is running already";
    return false;
  }
  Folder folder;
  if (!OpenFolder(folder, error)) return false;
  Fd lock(::openat(folder.fd.get(), kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!lock.ok()) {
    error = ErrnoText("Cannot open the lock file in", folder.path, errno);
    return false;
  }
  // A later start's shared probe holds the lock for a moment only.
  bool locked = false;
  for (int attempt = 0; attempt < 20 && !locked; ++attempt) {
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
      locked = true;
    } else if (errno == EWOULDBLOCK) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
      error = ErrnoText("Cannot lock the lock file in", folder.path, errno);
      return false;
    }
  }
  if (!locked) {
    if (heldElsewhere) *heldElsewhere = true;
    error = "Another instance is running";
    return false;
  }
  // Holding the lock makes a socket already there a leftover.
  ::unlinkat(folder.fd.get(), kSocketName, 0);
  sockaddr_un addr;
  socklen_t len;
  if (!SocketAddress(folder, addr, len, error)) return false;
  Fd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.ok() || ::bind(listener.get(), reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(listener.get(), 16) != 0) {
    error = ErrnoText("Cannot listen in", folder.path, errno);
    ::unlinkat(folder.fd.get(), kSocketName, 0);
    return false;
  }
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) {
    error = ErrnoText("Cannot start the instance server in", folder.path, errno);
    ::unlinkat(folder.fd.get(), kSocketName, 0);
    return false;
  }
  s_->wakeRead.Reset(wake[0]);
  s_->wakeWrite.Reset(wake[1]);
  s_->folder = std::move(folder);
  s_->lock = std::move(lock);
  s_->listener = std::move(listener);
  s_->handler = std::move(handler);
  s_->thread = std::thread([st = s_.get()] { st->Loop(); });
  return true;
}

void InstanceServer::Stop() {
  std::lock_guard<std::mutex> g(s_->mutex);
  if (!s_->thread.joinable()) return;
  const char c = 0;
  while (::write(s_->wakeWrite.get(), &c, 1) < 0 && errno == EINTR) {
  }
  s_->thread.join();
  // Removed while the lock is still ours: after its release the name may
  // already be the next instance's.
  ::unlinkat(s_->folder.fd.get(), kSocketName, 0);
  s_->listener.Reset();
  s_->wakeRead.Reset();
  s_->wakeWrite.Reset();
  s_->lock.Reset();
  s_->folder.fd.Reset();
  s_->handler = nullptr;
}

// ---- Client ----

bool InstanceClient::Init(std::string& error) {
  if (!InstanceFolder(folder_, error)) return false;
  if (!InstanceRunning()) {
    error = "No instance is running";
    return false;
  }
  return true;
}

int32_t InstanceClient::OpenFiles(const std::vector<std::string>& paths, std::string& error) const {
  InstanceRequest r;
  r.kind = kInstanceOpen;
  r.paths = paths;
  return Send(r, error);
}

int32_t InstanceClient::Show(std::string& error) const {
  InstanceRequest r;
  r.kind = kInstanceShow;
  return Send(r, error);
}

int32_t InstanceClient::Send(const InstanceRequest& request, std::string& error) const {
  std::vector<uint8_t> bytes;
  if (!EncodeInstanceRequest(request, bytes, error)) return kInstanceNotReached;
  Folder folder;
  if (!OpenFolder(folder, error)) return kInstanceNotReached;
  if (!folder_.empty() && folder.path != folder_) {
    error = "The runtime folder changed";
    return kInstanceNotReached;
  }
  sockaddr_un addr;
  socklen_t len;
  if (!SocketAddress(folder, addr, len, error)) return kInstanceNotReached;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs_);
  Fd sock;
  for (;;) {
    sock.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!sock.ok()) {
      error = ErrnoText("Cannot make a socket for", folder.path, errno);
      return kInstanceNotReached;
    }
    if (::connect(sock.get(), reinterpret_cast<sockaddr*>(&addr), len) == 0) break;
    const int e = errno;
    // A full backlog, or an instance that holds the lock but listens not
    // yet: worth a short wait.
    const bool busy = e == EAGAIN || e == EINTR;
    const bool starting = (e == ENOENT || e == ECONNREFUSED) &&
                          Clock::now() - start < std::chrono::milliseconds(kConnectWindowMs) && InstanceRunning();
    if ((!busy && !starting) || MsLeft(deadline) == 0) {
      error = ErrnoText("Cannot reach the instance in", folder.path, e);
      return kInstanceNotReached;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  uid_t uid;
  if (!UnixSocketPeerUid(sock.get(), uid) || uid != geteuid()) {
    error = "The instance socket in " + folder.path + " belongs to another user";
    return kInstanceNotReached;
  }
  if (!SendAll(sock.get(), bytes.data(), bytes.size(), deadline)) {
    error = "The instance did not take the request in time";
    return kInstanceNotReached;
  }
  uint8_t answer[4];
  size_t got = 0;
  while (got < sizeof answer) {
    ssize_t n = RecvSome(sock.get(), answer + got, sizeof answer - got, deadline);
    if (n <= 0) {
      error = "The instance did not answer";
      return kInstanceNotReached;
    }
    got += static_cast<size_t>(n);
  }
  const int32_t result = static_cast<int32_t>(LoadLE32(answer));
  if (result == kInstanceMalformed) error = "The instance could not read the request";
  return result;
}

}  // namespace platform
