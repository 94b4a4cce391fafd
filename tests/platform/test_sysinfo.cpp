// The system's identity: kernel release numbers, os-release values as the
// shell would read them, and the file each reader falls back to.
#include <gtest/gtest.h>

#include "platform/sysinfo.h"
#include "tests/platform/fake_system_tree.h"

namespace {

using platform::OsRelease;

TEST(SysInfo, KernelReleaseNumbers) {
  struct Case {
    const char* release;
    bool ok;
    int major, minor, patch;
  };
  const Case cases[] = {
      {"6.1.0-18-amd64", true, 6, 1, 0},
      {"6.18.44-fc-v2771", true, 6, 18, 44},
      {"5.10", true, 5, 10, 0},
      {"4.19.0+", true, 4, 19, 0},
      {"6", false, 0, 0, 0},
      {"6.", false, 0, 0, 0},
      {"v6.1", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int major = -1, minor = -1, patch = -1;
    EXPECT_EQ(platform::ParseKernelRelease(c.release, major, minor, patch), c.ok) << c.release;
    if (!c.ok) continue;
    EXPECT_EQ(major, c.major) << c.release;
    EXPECT_EQ(minor, c.minor) << c.release;
    EXPECT_EQ(patch, c.patch) << c.release;
  }
  EXPECT_EQ(platform::MachineWordBits("x86_64"), 64);
  EXPECT_EQ(platform::MachineWordBits("aarch64"), 64);
  EXPECT_EQ(platform::MachineWordBits("s390x"), 64);
  EXPECT_EQ(platform::MachineWordBits("i686"), 32);
  EXPECT_EQ(platform::MachineWordBits(""), 0);
}

TEST(SysInfo, KernelOfAFakeTreeAndOfThisMachine) {
  FakeSystemTree tree;
  ASSERT_TRUE(tree.ok());
  platform::KernelVersion k;
  EXPECT_FALSE(platform::ReadKernelVersion(tree.root(), k));
  tree.Kernel("6.1.0-18-amd64", "x86_64");
  ASSERT_TRUE(platform::ReadKernelVersion(tree.root(), k));
  EXPECT_EQ(k.release, "6.1.0-18-amd64");
  EXPECT_EQ(k.machine, "x86_64");
  EXPECT_EQ(k.major, 6);
  EXPECT_EQ(k.minor, 1);

  platform::KernelVersion here;
  ASSERT_TRUE(platform::ReadKernelVersion("/", here));
  EXPECT_GT(here.major, 0);
  EXPECT_FALSE(here.machine.empty());
}

TEST(SysInfo, OsReleaseValuesAreUnquotedAsByTheShell) {
  FakeSystemTree tree;
  ASSERT_TRUE(tree.ok());
  tree.Write("etc/os-release",
             "# comment\n"
             "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
             "NAME=\"Debian GNU/Linux\"\n"
             "VERSION_ID=\"12\"\n"
             "VERSION='12 (bookworm) \\n'\n"
             "not a pair\n"
             "  ID=debian  \n"
             "BUG_REPORT_URL=\"https://bugs.debian.org/\"\n");
  OsRelease r;
  ASSERT_TRUE(platform::ReadOsRelease(tree.root(), r));
  EXPECT_EQ(r.name, "Debian GNU/Linux");
  EXPECT_EQ(r.pretty_name, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(r.version_id, "12");
  EXPECT_EQ(r.version, "12 (bookworm) \\n");  // single quotes keep backslashes
  EXPECT_EQ(r.id, "debian");

  tree.Write("etc/os-release", "NAME=\"Say \\\"hi\\\"\"\n");
  ASSERT_TRUE(platform::ReadOsRelease(tree.root(), r));
  EXPECT_EQ(r.name, "Say \"hi\"");
  EXPECT_EQ(r.version_id, "");  // a new reading forgets the last one
}

TEST(SysInfo, OsReleaseFallsBackAndMissingLeavesOutAlone) {
  FakeSystemTree tree;
  ASSERT_TRUE(tree.ok());
  OsRelease r;
  r.version_id = "untouched";
  EXPECT_FALSE(platform::ReadOsRelease(tree.root(), r));
  EXPECT_EQ(r.version_id, "untouched");

  tree.Write("usr/lib/os-release", "ID=arch\n");
  ASSERT_TRUE(platform::ReadOsRelease(tree.root(), r));
  EXPECT_EQ(r.name, "Linux");  // os-release(5)'s default NAME
  EXPECT_EQ(r.id, "arch");
  EXPECT_EQ(r.version_id, "");

  tree.Write("etc/os-release", "ID=debian\n");  // etc wins over usr/lib
  ASSERT_TRUE(platform::ReadOsRelease(tree.root(), r));
  EXPECT_EQ(r.id, "debian");
}

}  // namespace
