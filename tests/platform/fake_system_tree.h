#pragma once
// A fake system tree (sys, dev, etc, proc) in a private folder, for the
// readers of platform/sysinfo.h and platform/serialports.h.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"

class FakeSystemTree {
 public:
  bool ok() const { return dir_.ok(); }
  const std::string& root() const { return dir_.path(); }

  void Write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = root() + "/" + rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }
  void Remove(const std::string& rel) const {
    std::error_code ec;
    std::filesystem::remove_all(root() + "/" + rel, ec);
  }

  void Kernel(const std::string& release, const std::string& arch) const {
    Write("proc/sys/kernel/osrelease", release + "\n");
    if (!arch.empty()) Write("proc/sys/kernel/arch", arch + "\n");
  }

  // A tty class entry; with a device folder (relative to sys/devices) it
  // gets the "device" link that real serial ports have. type < 0: no type file.
  void Tty(const std::string& name, const std::string& device, int type = -1) const {
    const std::string entry = "sys/class/tty/" + name;
    std::filesystem::create_directories(root() + "/" + entry);
    if (!device.empty()) {
      std::filesystem::create_directories(root() + "/sys/devices/" + device);
      std::filesystem::create_directory_symlink(root() + "/sys/devices/" + device, root() + "/" + entry + "/device");
    }
    if (type >= 0) Write(entry + "/type", std::to_string(type) + "\n");
  }
  // A USB device folder (below sys/devices) with its identity files.
  void UsbDevice(const std::string& folder, const std::string& maker, const std::string& product) const {
    if (!maker.empty()) Write("sys/devices/" + folder + "/manufacturer", maker + "\n");
    if (!product.empty()) Write("sys/devices/" + folder + "/product", product + "\n");
  }
  // dev/serial/by-id/<name> -> ../../<tty>, as udev links it.
  void ById(const std::string& name, const std::string& tty) const {
    std::filesystem::create_directories(root() + "/dev/serial/by-id");
    std::filesystem::create_symlink("../../" + tty, root() + "/dev/serial/by-id/" + name);
  }

 private:
  TempFolder dir_;
};
