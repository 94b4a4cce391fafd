#pragma once
// One running instance of the program per user, and the hand-over of paths
// to it from a later start.
//
// The instance holds an exclusive flock on "instance.lock" and listens on
// the Unix socket "instance.sock", both in the runtime folder:
// $XDG_RUNTIME_DIR/vornalis, or /tmp/vornalis-<uid> when XDG_RUNTIME_DIR is
// unset or not absolute. The folder is made with mode 0700 when missing; a
// folder that is a link, not the user's, or open to group or others is
// refused, and nothing is read from or written into it. The process at the
// other end of a connection must run as the same user (SO_PEERCRED); the
// server drops any other peer unanswered and the client refuses to talk to
// one.
//
// A connection carries one request and its answer, little-endian:
//   request  "VNI1", kind u32 (1 open paths, 2 come to the front),
//            count u32, then count times (length u32, that many bytes)
//   answer   int32: 0 when the instance took the request
// Paths are UTF-8 as the client gave them, any bytes but NUL; the list form
// lets names hold ";" or any other separator.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a reader takes from the socket at the most.
constexpr uint32_t kInstanceMaxPaths = 1024;
constexpr uint32_t kInstanceMaxPathBytes = 16384;
constexpr uint32_t kInstanceMaxRequestBytes = 1u << 20;
// A peer that has not sent its whole request by then is dropped.
constexpr int kInstanceReadTimeoutMs = 2000;

enum InstanceKind : uint32_t {
  kInstanceOpen = 1,
  kInstanceShow = 2,
};

// Answers. Anything but kInstanceTaken means the request was not taken.
constexpr int32_t kInstanceTaken = 0;
constexpr int32_t kInstanceNotReached = -1;  // no instance, no connection or no answer in time
constexpr int32_t kInstanceMalformed = -2;   // the instance could not read the request

struct InstanceRequest {
  uint32_t kind = kInstanceOpen;
  std::vector<std::string> paths;  // none for kInstanceShow
};

enum class InstanceParse { kIncomplete, kComplete, kMalformed };

// Reads one request from the first size bytes. kComplete fills out and sets
// used to the bytes it took; kIncomplete asks for more bytes; kMalformed
// (error says why) for a wrong magic, an unknown kind, a show request with
// paths, a count or length above the limits, an empty path or a NUL in one.
InstanceParse ParseInstanceRequest(const uint8_t* data, size_t size, InstanceRequest& out, size_t& used,
                                   std::string& error);
// The bytes of a request; false, with error, when it breaks a rule that
// ParseInstanceRequest enforces.
bool EncodeInstanceRequest(const InstanceRequest& request, std::vector<uint8_t>& out, std::string& error);

// The runtime folder, checked as above and made when missing; false with
// error when it is refused or cannot be made.
bool InstanceFolder(std::string& folder, std::string& error);

// True when a process holds the instance lock (this one too, through an
// InstanceServer). False when there is no usable runtime folder or lock file.
bool InstanceRunning();

// The instance's side. The handler runs on the server's own thread, one
// request at a time, and its result is the answer the client gets: a
// handler that hands work to the main thread should only queue it there.
class InstanceServer {
 public:
  using Handler = std::function<int32_t(const InstanceRequest&)>;

  InstanceServer();
  ~InstanceServer();  // Stop()
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Takes the instance lock, replaces a socket left by an instance that
  // died, listens and starts the thread. False, with error, when another
  // process holds the lock (heldElsewhere set) or the folder, lock or socket
  // cannot be set up; nothing is left running then.
  bool Start(Handler handler, std::string& error, bool* heldElsewhere = nullptr);
  // Stops the thread (a request being served is finished first), removes
  // the socket and releases the lock. Nothing when not started.
  void Stop();
  bool Running() const;

  // How long a peer may take to send its request; kInstanceReadTimeoutMs
  // unless set before Start.
  void SetReadTimeoutMs(int ms);
  // Test hook: the user id peers must have; by default this process's.
  void SetPeerUidForTest(uid_t uid);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// A later start's side: Init, then OpenFiles, then Show when the files
// were taken. Each request is one connection.
class InstanceClient {
 public:
  // Finds the runtime folder; true when an instance holds the lock there.
  bool Init(std::string& error);
  // How long a call waits for the instance to accept and answer.
  void SetTimeoutMs(int ms) { timeoutMs_ = ms; }
  // Hands the paths over; the instance's answer (kInstanceTaken when it
  // took them), or kInstanceNotReached / kInstanceMalformed with error.
  int32_t OpenFiles(const std::vector<std::string>& paths, std::string& error) const;
  // Asks the instance to come to the front; its answer as above.
  int32_t Show(std::string& error) const;

 private:
  int32_t Send(const InstanceRequest& request, std::string& error) const;
  std::string folder_;
  int timeoutMs_ = 5000;
};

}  // namespace platform
