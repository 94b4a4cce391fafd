#include "platform/serialports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/sysinfo.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A sysfs attribute: one short line.
std::string SysAttribute(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string line;
  std::getline(in, line);
  if (line.size() > 256) line.resize(256);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  size_t b = 0;
  while (b < line.size() && std::isspace(static_cast<unsigned char>(line[b]))) ++b;
  return line.substr(b);
}

// A USB serial tty's device is the interface ("1-1:1.0", ACM) or a child of
// it ("1-1:1.0/ttyUSB0"); manufacturer and product belong to the USB device
// above the interface, so at most two levels up are looked at.
std::string SysfsDescription(const fs::path& deviceLink, const fs::path& sysRoot) {
  std::error_code ec;
  fs::path dir = fs::canonical(deviceLink, ec);
  if (ec) return {};
  const std::string top = fs::weakly_canonical(sysRoot, ec).string();
  for (int level = 0; level < 3; ++level, dir = dir.parent_path()) {
    if (dir.string().compare(0, top.size(), top) != 0) break;
    const std::string product = SysAttribute(dir / "product");
    if (product.empty()) continue;
    const std::string maker = SysAttribute(dir / "manufacturer");
    if (maker.empty() || product.compare(0, maker.size(), maker) == 0) return product;
    return maker + " " + product;
  }
  return {};
}

// "ttyUSB10" after "ttyUSB2": the name's letters, then its number.
bool TtyBefore(const SerialPort& a, const SerialPort& b) {
  auto split = [](const std::string& device) {
    const std::string name = fs::path(device).filename().string();
    size_t d = name.size();
    while (d > 0 && std::isdigit(static_cast<unsigned char>(name[d - 1]))) --d;
    const std::string digits = name.substr(d);
    return std::make_pair(name.substr(0, d), digits.empty() || digits.size() > 9 ? -1L : std::stol(digits));
  };
  const auto ka = split(a.device), kb = split(b.device);
  return ka != kb ? ka < kb : a.device < b.device;
}

bool EndsWithNumberedSuffix(const std::string& name, const std::string& tag, size_t& at) {
  const size_t pos = name.rfind(tag);
  if (pos == std::string::npos || pos + tag.size() == name.size()) return false;
  for (size_t i = pos + tag.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  at = pos;
  return true;
}

}  // namespace

std::string DescriptionFromById(const std::string& name) {
  std::string text = name;
  for (const char* prefix : {"usb-", "pci-", "platform-"}) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (text.compare(0, n, prefix) == 0) {
      text.erase(0, n);
      break;
    }
  }
  size_t at = 0;
  if (EndsWithNumberedSuffix(text, "-port", at)) text.erase(at);
  if (EndsWithNumberedSuffix(text, "-if", at)) text.erase(at);
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::vector<SerialPort> ListSerialPorts(const std::string& root, bool* ok) {
  std::vector<SerialPort> ports;
  const fs::path sysRoot = UnderRoot(root, "/sys");
  std::error_code ec;
  fs::directory_iterator ttys(UnderRoot(root, "/sys/class/tty"), ec);
  if (ok) *ok = !ec;
  for (; !ec && ttys != fs::directory_iterator(); ttys.increment(ec)) {
    const fs::path entry = ttys->path();
    std::error_code linkErr;
    if (!fs::exists(fs::symlink_status(entry / "device", linkErr))) continue;
    if (SysAttribute(entry / "type") == "0") continue;
    SerialPort port;
    port.device = "/dev/" + entry.filename().string();
    port.description = SysfsDescription(entry / "device", sysRoot);
    ports.push_back(std::move(port));
  }

  std::vector<fs::path> links;
  std::error_code idErr;
  for (fs::directory_iterator it(UnderRoot(root, "/dev/serial/by-id"), idErr);
       !idErr && it != fs::directory_iterator(); it.increment(idErr))
    links.push_back(it->path());
  std::sort(links.begin(), links.end());
  for (const fs::path& link : links) {
    std::error_code readErr;
    const fs::path target = fs::read_symlink(link, readErr);
    if (readErr || target.filename().empty()) continue;
    const std::string device = "/dev/" + target.filename().string();
    auto it = std::find_if(ports.begin(), ports.end(), [&](const SerialPort& p) { return p.device == device; });
    if (it == ports.end()) {
      ports.push_back(SerialPort{device, {}, {}});
      it = ports.end() - 1;
    }
    if (!it->by_id.empty()) continue;
    it->by_id = "/dev/serial/by-id/" + link.filename().string();
    if (it->description.empty()) it->description = DescriptionFromById(link.filename().string());
  }
  std::sort(ports.begin(), ports.end(), TtyBefore);
  return ports;
}

}  // namespace platform
