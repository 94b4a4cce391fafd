#pragma once
// The battery monitor. On Linux it reads the first battery of the kernel's
// power-supply folder; AA batteries (the constant setting "useAABatteries")
// report their own type. Without a battery reader the type is -1 and the
// numbers are 0. Main thread.

#include <cstdint>
#include <string>

class TBattery {
 public:
  static constexpr int kNone = -1;
  static constexpr int kLiPo = 0;
  static constexpr int kAA = 1;

  // owner: the viewer controller, kept for the monitor's own requests.
  TBattery(void* owner, int maxTemperature, bool managementOn, int aaType, bool useAA);

  // Level in percent (0 when unknown).
  double GetLiPoFormattedLevel() const { return level_; }
  double GetAAFormattedLevel() const { return useAA_ ? level_ : 0.0; }
  // 0 unknown, 1 critical (below 5%), 2 low (below 20%), 3 medium, 4 full (95% and up).
  int Level() const;
  double GetCurrent() const { return current_; }
  double GetVoltage() const { return voltage_; }
  // The battery's type (kNone, kLiPo or kAA) into `type`; false for kNone.
  bool GetType(int& type) const;
  void UpdateAAType(int aaType) { aaType_ = aaType; }
  int AAType() const { return aaType_; }
  // Refreshes the readings when a minute has passed since the last, or at
  // the first beat. now_ms: a monotonic millisecond clock.
  void TimerBeat(uint64_t now_ms);
  // Reads at once.
  void Refresh();

  // The folder of the kernel's power supplies; tests point it elsewhere.
  std::string sysFolder = "/sys/class/power_supply";

 private:
  void* owner_;
  int maxTemperature_;
  bool managementOn_;
  int aaType_;
  bool useAA_;
  bool found_ = false;
  double level_ = 0, voltage_ = 0, current_ = 0;
  bool refreshed_ = false;
  uint64_t lastBeat_ = 0;
};
