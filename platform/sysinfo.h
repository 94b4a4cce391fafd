#pragma once
// The identity of the running system: the kernel, as uname reports it, and
// the distribution, as os-release(5) describes it. Each reader takes the
// root of the tree it reads so that tests can hand it a fake one; the
// program passes "/".

#include <string>

namespace platform {

// path (absolute, "/etc/os-release") inside the tree at root.
std::string UnderRoot(const std::string& root, const char* path);

struct KernelVersion {
  std::string release;  // "6.1.0-18-amd64"
  std::string machine;  // "x86_64"
  int major = 0, minor = 0, patch = 0;
};

// Root "/": uname. Any other root stands for another system's tree, whose
// kernel is read from proc/sys/kernel/osrelease and proc/sys/kernel/arch,
// the files that mirror uname. False, with out partly filled, when the
// release cannot be read or does not begin with "major.minor".
bool ReadKernelVersion(const std::string& root, KernelVersion& out);
// "6.1.0-18-amd64" gives 6, 1, 0; a missing patch level is 0. False when
// the text does not begin with two numbers joined by a dot.
bool ParseKernelRelease(const std::string& release, int& major, int& minor, int& patch);
// The word size of a uname machine name: 64 ("x86_64", "aarch64",
// "ppc64le", "s390x"), 32 for any other name, 0 for an empty one.
int MachineWordBits(const std::string& machine);

struct OsRelease {
  std::string name = "Linux";  // NAME; os-release(5) gives "Linux" when it is missing
  std::string version;         // VERSION, "12 (bookworm)"; may be empty
  std::string version_id;      // VERSION_ID, "12"; may be empty (rolling releases)
  std::string pretty_name;     // PRETTY_NAME
  std::string id;              // ID, "debian"
};

// etc/os-release under root, else usr/lib/os-release. Quoted values lose
// their quotes and backslash escapes; comments and lines without "=" are
// skipped. False, out left as it was, when neither file can be read.
bool ReadOsRelease(const std::string& root, OsRelease& out);

}  // namespace platform
