#pragma once
// Child processes started from an argument vector (posix_spawn), never
// through a shell: no argument is ever interpreted as a command line.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

struct ChildProcess {
  pid_t pid = -1;
  int outFd = -1;  // read end of the child's joined standard output and error; -1 when not captured
};

// Starts argv[0] (searched on PATH when it has no '/') with argv, in folder
// when not empty, standard input from /dev/null, in a process group of its
// own. With captureOutput the
// child's standard output and error go to one pipe whose read end is
// outFd (non-blocking, close-on-exec); otherwise they are inherited.
// False with errnoOut set when the process could not be started.
bool SpawnProcess(const std::vector<std::string>& argv, const std::string& folder, bool captureOutput,
                  ChildProcess& child, int& errnoOut);

// Waits up to timeoutMs (negative: without limit) for the child to end.
// True when it ended; exitCode gets its exit status, or 128 + the signal
// that ended it.
bool WaitProcess(ChildProcess& child, int timeoutMs, int& exitCode);

// Bytes waiting in the pipe, 0 when none; -1 at its end (every writer closed).
int PipeAvailable(int fd);
// Reads up to n bytes without blocking; 0 when none are waiting, -1 at the end.
int PipeRead(int fd, char* buf, int n);

// Ends a child and its process group: SIGTERM, then SIGKILL when the child
// is still running after graceMs; the child is reaped.
void TerminateProcess(ChildProcess& child, int graceMs);

void ClosePipe(ChildProcess& child);

// A regular file this process may run.
bool IsExecutableFile(const std::string& path);
// The program's full path in the first folder of $PATH (without PATH:
// "/bin:/usr/bin", as a spawn searches) that holds it runnable; "" when
// none does. Empty and relative entries, which mean the current folder, are
// passed over.
std::string FindProgramOnPath(const char* program);

// The host's name; "" when the system call fails.
std::string HostName();

// The process's current folder; "" when it cannot be read.
std::string CurrentFolder();

}  // namespace platform
