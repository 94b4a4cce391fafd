#include "devices/movingmap/bateria/battery.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr uint64_t kRefreshMs = 60000;

bool ReadLine(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p);
  return bool(std::getline(in, out));
}

bool ReadNumber(const std::filesystem::path& p, double& out) {
  std::string s;
  if (!ReadLine(p, s)) return false;
  try {
    out = std::stod(s);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

TBattery::TBattery(void* owner, int maxTemperature, bool managementOn, int aaType, bool useAA)
    : owner_(owner), maxTemperature_(maxTemperature), managementOn_(managementOn), aaType_(aaType), useAA_(useAA) {}

int TBattery::Level() const {
  if (!found_) return 0;
  if (level_ >= 95) return 4;
  if (level_ >= 20) return 3;
  if (level_ >= 5) return 2;
  return 1;
}

bool TBattery::GetType(int& type) const {
  type = !found_ ? kNone : useAA_ ? kAA : kLiPo;
  return type != kNone;
}

void TBattery::TimerBeat(uint64_t now_ms) {
  if (refreshed_ && now_ms - lastBeat_ < kRefreshMs) return;
  lastBeat_ = now_ms;
  Refresh();
}

void TBattery::Refresh() {
  refreshed_ = true;
  found_ = false;
  level_ = voltage_ = current_ = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(sysFolder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    std::string type;
    if (!ReadLine(entry.path() / "type", type) || type != "Battery") continue;
    double v = 0;
    if (!ReadNumber(entry.path() / "capacity", v)) continue;
    found_ = true;
    level_ = v;
    // The kernel gives microvolts and microamperes.
    if (ReadNumber(entry.path() / "voltage_now", v)) voltage_ = v / 1e6;
    if (ReadNumber(entry.path() / "current_now", v)) current_ = v / 1e6;
    return;
  }
}
