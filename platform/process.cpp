#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int StatusToCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

bool SpawnProcess(const std::vector<std::string>& argv, const std::string& folder, bool captureOutput,
                  ChildProcess& child, int& errnoOut) {
  child = ChildProcess();
  errnoOut = 0;
  if (argv.empty() || argv[0].empty()) {
    errnoOut = EINVAL;
    return false;
  }
  int fds[2] = {-1, -1};
  if (captureOutput && pipe2(fds, O_CLOEXEC) != 0) {
    errnoOut = errno;
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  }
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // A group of its own: ending a cancelled program ends what it started too.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  // posix_spawnp searches PATH only for a name without '/'.
  int rc = posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  if (captureOutput) close(fds[1]);
  if (rc != 0) {
    if (captureOutput) close(fds[0]);
    errnoOut = rc;
    return false;
  }
  child.pid = pid;
  if (captureOutput) {
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    child.outFd = fds[0];
  }
  return true;
}

bool WaitProcess(ChildProcess& child, int timeoutMs, int& exitCode) {
  if (child.pid <= 0) return true;
  const int64_t end = timeoutMs < 0 ? INT64_MAX : NowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(child.pid, &status, timeoutMs < 0 ? 0 : WNOHANG);
    if (r == child.pid) {
      exitCode = StatusToCode(status);
      child.pid = -1;
      return true;
    }
    if (r < 0 && errno != EINTR) {
      exitCode = -1;
      child.pid = -1;
      return true;
    }
    if (timeoutMs >= 0) {
      int64_t left = end - NowMs();
      if (left <= 0) return false;
      // A short sleep keeps the wait responsive without a signal handler.
      struct timespec ts = {0, static_cast<long>(std::min<int64_t>(left, 5) * 1000000)};
      nanosleep(&ts, nullptr);
    }
  }
}

int PipeAvailable(int fd) {
  if (fd < 0) return -1;
  int n = 0;
  if (ioctl(fd, FIONREAD, &n) == 0 && n > 0) return n;
  pollfd p = {fd, POLLIN, 0};
  if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) return -1;
  return 0;
}

int PipeRead(int fd, char* buf, int n) {
  if (fd < 0) return -1;
  for (;;) {
    ssize_t r = read(fd, buf, static_cast<size_t>(n));
    if (r > 0) return static_cast<int>(r);
    if (r == 0) return -1;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

void TerminateProcess(ChildProcess& child, int graceMs) {
  if (child.pid <= 0) return;
  const pid_t group = child.pid;
  kill(-group, SIGTERM);
  int code = 0;
  if (!WaitProcess(child, graceMs, code)) {
    kill(-group, SIGKILL);
    WaitProcess(child, -1, code);
  }
  // Whatever else of the group outlived the grace time.
  kill(-group, SIGKILL);
}

void ClosePipe(ChildProcess& child) {
  if (child.outFd >= 0) close(child.outFd);
  child.outFd = -1;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindProgramOnPath(const char* program) {
  const char* env = std::getenv("PATH");
  const std::string dirs = env ? env : "/bin:/usr/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::string();
}

std::string HostName() {
  char buf[256];
  if (gethostname(buf, sizeof buf) != 0) return std::string();
  buf[sizeof buf - 1] = 0;
  return buf;
}

std::string CurrentFolder() {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) return std::string();
  return buf;
}

}  // namespace platform
