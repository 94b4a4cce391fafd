#pragma once
// Mounted file systems and disk figures (/proc/mounts, statvfs).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MountEntry {
  std::string device;  // "/dev/sda1", "tmpfs"...
  std::string folder;  // mount point, escapes decoded
  std::string type;    // "ext4", "iso9660"...
};

// Every entry of a mounts table (default /proc/mounts); empty when it cannot
// be read.
std::vector<MountEntry> ReadMounts(const std::string& table = "/proc/mounts");

// Whether an entry is a storage volume a user keeps files on: a block device
// or a network share, not a kernel or memory file system.
bool IsStorageVolume(const MountEntry& m);

// A CD or DVD: an optical file system or a /dev/sr* device.
bool IsOpticalVolume(const MountEntry& m);

// The entry whose mount point holds path (the longest matching mount point);
// false when none does.
bool MountOf(const std::vector<MountEntry>& mounts, const std::string& path, MountEntry& out);

// Free bytes of the file system holding path (all of them, not only those
// left to unprivileged users). False when the query fails.
bool DiskFreeBytes(const std::string& path, int64_t& bytes);

}  // namespace platform
